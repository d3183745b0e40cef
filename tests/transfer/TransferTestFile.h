#pragma once

// A data file with the lists' tables, scripted transfer option dialogs and
// a scripted file chooser, for the transfer tasks' tests.

#include "core/FileChooser.h"
#include "support/ScriptedChooser.h"
#include "core/Prefs.h"
#include "data/QueriesTestFile.h"
#include "transfer/TransferDialogs.h"

#include <QDir>
#include <QStringList>
#include <deque>
#include <functional>

// Answers the option dialogs from the test's functions (Cancel when none),
// noting each dialog asked for.
class ScriptedTransferDialogs final : public TransferDialogs {
public:
    QStringList asked;
    std::function<bool()> dataExport;
    std::function<bool()> listExport;
    std::deque<std::function<bool()>> listImport;

    bool DataExportOptions() override { return answer(QStringLiteral("DataExport"), dataExport); }
    bool ListExportOptions() override { return answer(QStringLiteral("ListExport"), listExport); }
    bool ListImportOptions() override
    {
        std::function<bool()> next;
        if (!listImport.empty()) {
            next = listImport.front();
            listImport.pop_front();
        }
        return answer(QStringLiteral("ListImport"), next);
    }

private:
    bool answer(const QString& what, const std::function<bool()>& script)
    {
        asked << what;
        return script ? script() : false;
    }
};

class TransferTestFile : public QueriesTestFile {
protected:
    TransferTestFile()
    {
        auto owned = std::make_unique<ScriptedChooser>();
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        EXPECT_TRUE(QDir().mkpath(OutFolder()));
    }
    ~TransferTestFile() override { Utilities::SetFileChooser(nullptr); }

    // A folder for the files the tests write and read.
    [[nodiscard]] QString OutFolder() const { return folders.Root() + QStringLiteral("/out"); }
    [[nodiscard]] QString OutFile(const QString& name) const { return OutFolder() + QLatin1Char('/') + name; }

    int AddCategoryRow(const QString& name, double rate = 100, const QString& alias = {}) const
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_Name, bc_Rate, bc_Alias, bc_Type, bc_NoRate, bc_ExtrnRef) "
                            "VALUES (?, ?, ?, 0, 0, 'X')"),
             {name, rate, alias.isEmpty() ? name : alias});
        return static_cast<int>(db->LastInsertRowID());
    }

    ScriptedTransferDialogs dialogs;
    ScriptedChooser* chooser = nullptr;
};
