#pragma once

// A data file with the lists' tables, scripted transfer option dialogs and
// a scripted file chooser, for the transfer tasks' tests.

#include "core/FileChooser.h"
#include "support/ScriptedChooser.h"
#include "core/Prefs.h"
#include "core/WriteFailure.h"
#include "data/QueriesTestFile.h"
#include "support/TempFolders.h"
#include "transfer/DataExport.h"
#include "transfer/TransferDialogs.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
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
    // Writes the bytes as the out folder's file of that name; its path.
    QString WriteOutFile(const QString& name, const QByteArray& bytes) const
    {
        const QString file = OutFile(name);
        EXPECT_TRUE(TempFolders::WriteAll(file, bytes));
        return file;
    }

    // The first column of each row the query gives, as text, in its order.
    [[nodiscard]] QStringList Rows(const QString& sql) const
    {
        QStringList rows;
        auto rs = db->DBSelect(sql);
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows << rs->IdxField(0).toString();
        return rows;
    }

    // The entries waiting for export.
    [[nodiscard]] int Unexported() const
    {
        return Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 0"));
    }

    // The ids of the entries marked exported, read from the data file on
    // disk through a connection of its own, so only committed marks count.
    [[nodiscard]] QList<qint64> ExportedOnDisk() const
    {
        QList<qint64> ids;
        sqlite3* reader = nullptr;
        if (sqlite3_open_v2(db->FilePath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "the data file does not open";
            sqlite3_close(reader);
            return ids;
        }
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(reader, "SELECT de_ID FROM DataEntryTable WHERE de_Exported <> 0 ORDER BY de_ID", -1,
                               &query, nullptr) == SQLITE_OK) {
            while (sqlite3_step(query) == SQLITE_ROW)
                ids << sqlite3_column_int64(query, 0);
        } else {
            ADD_FAILURE() << sqlite3_errmsg(reader);
        }
        sqlite3_finalize(query);
        sqlite3_close(reader);
        return ids;
    }

    // Runs the main window's export of time data into the file, with a
    // launcher that opens nothing.
    void ExportThroughMainWindow(const QString& file)
    {
        chooser->answers.push_back(file);
        DataExport exporter(dialogs, [](const QString&, const QString&) { return true; });
        exporter.ExportData();
    }

    // Refuses every exported mark, then runs exportTo into a file holding an
    // earlier export and into a new one (names ending in extension): each
    // run tells message alone, leaves unexported entries waiting and no
    // transaction open, and afterEach checks what else it must; the earlier
    // file keeps its bytes and the new one is never made.
    // What an exporter tells when the trigger of ExpectRefusedMarksLeaveNoFile
    // refuses its marks; kind names the export's file.
    [[nodiscard]] QString RefusedMarksText(const QString& kind) const
    {
        return WriteFailure::Text({{QStringLiteral("data file"), db->FilePath()}}, QStringLiteral("refused"),
                                  QStringLiteral("The entries could not be marked as exported, so no %1 was saved "
                                                 "and nothing was exported.")
                                      .arg(kind));
    }

    void ExpectRefusedMarksLeaveNoFile(const QString& extension, const QByteArray& before, const QString& message,
                                       int unexported, const std::function<void(const QString& file)>& exportTo,
                                       const std::function<void()>& afterEach = {}) const
    {
        Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE OF de_Exported ON DataEntryTable "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QString kept = OutFile(QStringLiteral("kept") + extension);
        ASSERT_TRUE(TempFolders::WriteAll(kept, before));
        const QString fresh = OutFile(QStringLiteral("fresh") + extension);
        for (const QString& file : {kept, fresh}) {
            SCOPED_TRACE(file.toStdString());
            ScriptedPrompter::Scope scope;

            exportTo(file);

            EXPECT_EQ(scope->Messages(), QStringList{message});
            EXPECT_EQ(Unexported(), unexported);
            if (afterEach)
                afterEach();
            EXPECT_FALSE(db->InTransaction());
        }
        EXPECT_EQ(TempFolders::ReadAll(kept), before);
        EXPECT_FALSE(QFile::exists(fresh));
    }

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
