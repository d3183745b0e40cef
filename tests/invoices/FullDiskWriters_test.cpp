// The QuickInvoice settings and the LEDES code lists on a small disk that
// fills up: each keeps its own first words, names the file it could not
// write, says the disk is full and what was kept, and the files read back
// (the data file through a connection of its own) as they were, with
// nothing half-written left beside them.
#include "core/Globals.h"
#include "core/WriteFailure.h"
#include "data/FixtureDatabase.h"
#include "data/QueriesTestFile.h"
#include "invoices/QuickInvoiceSettings.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"
#include "transfer/LEDESCodeList.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>
#include <memory>

namespace {

class FullDiskSettingsTest : public QueriesTestFile {
protected:
    FullDiskSettingsTest() : disk(folders.Root() + QStringLiteral("/small"))
    {
        if (!disk.Ready())
            return;
        dataFile = disk.Path() + QStringLiteral("/Quillmark Manager Data.qm7m");
        const QString old = DBOps::gDataFile();
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        EXPECT_TRUE(QFile::copy(old, dataFile));
        EXPECT_TRUE(DBOps::OpenDataFile(dataFile));
        db = DBOps::DataDB();
    }

    // Every file on the small disk but the filler, with its bytes.
    [[nodiscard]] QMap<QString, QByteArray> DiskFiles() const
    {
        QMap<QString, QByteArray> found;
        QDirIterator it(disk.Path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (QFileInfo(path).fileName() != QStringLiteral(".filler"))
                found.insert(path, TempFolders::ReadAll(path));
        }
        return found;
    }

    SmallDisk disk;
    QString dataFile;
};

} // namespace

TEST_F(FullDiskSettingsTest, EachWriterNamesItsFileSaysTheDiskIsFullAndKeepsWhatWasThere)
{
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    for (const QString& name : {QStringLiteral("Acme"), QStringLiteral("Beta")})
        AddClient(name);
    QuickInvoiceSettings settings;
    settings.Title = QStringLiteral("Monthly");
    const QString keptSettings = disk.Path() + QStringLiteral("/Monthly.xml");
    ASSERT_TRUE(settings.Save(keptSettings));
    const QString freshSettings = disk.Path() + QStringLiteral("/Weekly.xml");

    struct Case {
        const char* writer;
        QString first;
        QString role;
        QString file;
        QString kept;
        std::function<void()> write;
        std::function<QString()> read;
    };
    const auto codes = [this] {
        return FixtureDatabase::Value(dataFile, QStringLiteral("SELECT GROUP_CONCAT(IFNULL(cl_Code, '-'), '|') "
                                                               "FROM ClientTable"))
            .toString();
    };
    const auto settingsWrite = [&](const QString& file) {
        return [&, file] {
            QuickInvoiceSettings changed = settings;
            changed.Title = QStringLiteral("Changed");
            const QString told = changed.SaveFailure(file);
            ASSERT_FALSE(told.isEmpty());
            Globals::MyAlert(told, true);
        };
    };
    const std::vector<Case> cases{
        {"QuickInvoiceSettings over a file", QStringLiteral("There is a problem creating the QuickInvoice settings file."),
         QStringLiteral("QuickInvoice settings file"), keptSettings,
         QStringLiteral("Nothing was saved: the file keeps the settings it held before."), settingsWrite(keptSettings),
         [&] { return QString::fromUtf8(TempFolders::ReadAll(keptSettings)); }},
        {"QuickInvoiceSettings as a new file",
         QStringLiteral("There is a problem creating the QuickInvoice settings file."),
         QStringLiteral("QuickInvoice settings file"), freshSettings, QStringLiteral("Nothing was saved."),
         settingsWrite(freshSettings), [&] { return QString::number(QFile::exists(freshSettings)); }},
        {"LEDESCodeList.Save", QStringLiteral("The codes could not be saved."), QStringLiteral("data file"), dataFile,
         QStringLiteral("None of them was changed. Please try again."),
         [&] {
             LEDESCodeList list(LEDESCodeList::Kind::Clients, true, db);
             const auto rows =
                 db->DBSelect(QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable ORDER BY cl_ID"));
             ASSERT_TRUE(rows);
             list.Fill(rows.get());
             ASSERT_EQ(list.RowCount(), 2);
             EXPECT_EQ(list.LeaveCode(0, QStringLiteral("A1")), LEDESCodeList::Outcome::Stored);
             EXPECT_EQ(list.LeaveCode(1, QStringLiteral("B1")), LEDESCodeList::Outcome::Stored);
             EXPECT_FALSE(list.Save());
         },
         codes},
    };

    std::vector<QString> before;
    for (const Case& c : cases)
        before.push_back(c.read());
    const QMap<QString, QByteArray> filesBefore = DiskFiles();
    ASSERT_TRUE(disk.Fill());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.writer);
        const qsizetype told = prompter->Messages().size();
        c.write();
        const QStringList messages = prompter->Messages().mid(told);
        ASSERT_FALSE(messages.isEmpty());
        const QString message = messages.last();
        EXPECT_EQ(message, WriteFailure::Text(c.first, {{c.role, c.file}}, WriteFailure::DiskFull(), c.kept))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("the disk is full")));
        EXPECT_EQ(c.read(), before[i]);
        EXPECT_FALSE(db->InTransaction());
        EXPECT_EQ(DiskFiles().keys(), filesBefore.keys());
    }
    EXPECT_EQ(DiskFiles(), filesBefore);

    // With room again, both land.
    disk.Free();
    EXPECT_TRUE(settings.SaveFailure(freshSettings).isEmpty());
    EXPECT_TRUE(QFile::exists(freshSettings));
    DBOps::SetDataDB(nullptr);
}
