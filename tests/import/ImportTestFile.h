#pragma once

// A data file with clients, projects, billing categories and timekeepers,
// the application object over it, a source folder in the test's temporary
// folder and helpers that write source files and run the import.

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryCache.h"
#include "data/EntryType.h"
#include "import/ImportRun.h"
#include "lists/ListsTestFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <functional>

// Answers the missing items from the test: records what it was shown and
// runs the test's function (which may add the listings) before answering.
class ScriptedResolver final : public MissingItemsResolver {
public:
    bool Resolve(const MissingItems& items) override
    {
        ++calls;
        shown = items;
        if (act)
            act(items);
        return answer;
    }
    int calls = 0;
    MissingItems shown;
    bool answer = true;
    std::function<void(const MissingItems&)> act;
};

class ImportTestFile : public ListsTestFile {
protected:
    ImportTestFile()
    {
        source = folders.Root() + QStringLiteral("/Source");
        QDir().mkpath(source);
        Prefs::BoolPrefs(Prefs::kSkipDuplicates) = true;
        acme = AddClient(kClient);
        AddProject(7, acme, QStringLiteral("J-7"), kProject);
        Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 90 WHERE cl_ID = ?"), {acme});
        consulting = AddCategory(QStringLiteral("Consulting"), EntryType::Activity, 120);
        travel = AddCategory(QStringLiteral("Travel"), EntryType::Expense, 0);
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_NoRate = 1 WHERE bc_ID = ?"), {travel});
        CategoryCache::Invalidate();
        zoe = AddUser(kUser);
    }

    // The client, project and timekeeper names are awkward on purpose.
    static inline const QString kClient = QStringLiteral("O'Brien \"& Söhne\" 100%_A:B");
    static inline const QString kProject = QStringLiteral("Audit: 50%_x");
    static inline const QString kUser = QStringLiteral("Zoë O'Neil");

    // The header block naming the client, project and timekeeper.
    static QString Header(const QString& client = kClient, const QString& project = kProject,
                          const QString& user = kUser)
    {
        return QStringLiteral("Client:\t%1\tH\nProject:\t%2\tH\nUser:\t%3\tH\n").arg(client, project, user);
    }
    static inline const QString kTitles = QStringLiteral("ID\tDate\tCategory\tHours\tNotes\tL\n");

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = source + QLatin1Char('/') + name;
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }
    QString Write(const QString& name, const QString& text) const { return Write(name, text.toUtf8()); }

    ImportSummary Import(MissingItemsResolver* resolver = nullptr, ImportRun::Progress progress = {})
    {
        ImportRun run(source);
        run.SetResolver(resolver);
        run.SetProgress(std::move(progress));
        return run.Run();
    }

    [[nodiscard]] int Entries() const { return Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")); }
    [[nodiscard]] QVariant EntryValue(const QString& importID, const QString& column) const
    {
        return Value(QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ImportID = ?").arg(column), {importID});
    }
    [[nodiscard]] static QString TrashFile(const QString& name)
    {
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files/")
               + name;
    }

    QString source;
    int acme = 0;
    int consulting = 0;
    int travel = 0;
    int zoe = 0;
};
