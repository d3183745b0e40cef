/*
 * Drives whole runs of the program over temporary folders: a start reads the preferences and opens
 * or makes the data file, a quit closes it, and the next start must find what the last one left. A
 * scripted chooser answers the file dialogs and a scripted prompter collects the alerts. The tests
 * judge a run by those alerts, by the process-wide preferences and open-file names, and by the
 * files read back on separate connections. A restart therefore goes through a quit first, so that
 * two application objects do not overlap. The last tests leave the fixture and check page setup,
 * stored locations and volumes directly.
 */
#include "app/App.h"
#include "app/InvoiceFileInitDlg.h"
#include "app/InvoiceFiles.h"
#include "app/MainWindow.h"
#include "app/StoredLocations.h"
#include "ui/AppMenuBar.h"
#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/FileChooser.h"
#include "support/ScriptedChooser.h"
#include "core/SupportFolders.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/PendingExport.h"
#include "data/FixtureDatabase.h"
#include "core/WriteFailure.h"
#include "support/SmallDisk.h"
#include "platform/Volumes.h"
#include "support/ScriptedPrompter.h"
#include "support/StoredEntryMoney.h"
#include "support/TempFolders.h"
#include "ui/PrintDialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <deque>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {


// What `PRAGMA integrity_check` says of a file, read on a connection of its own.
QString integrity(const QString& file)
{
    sqlite3* db = nullptr;
    // Stays empty when the file cannot be opened or the check gives no row, so a caller comparing
    // with "ok" fails in those cases too.
    QString result;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        // The text belongs to the statement, so it is copied into the QString before the statement
        // is finalized.
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            result = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        // Finalizing comes before closing, because sqlite3_close refuses a connection that still
        // has a statement. A null statement, left by a failed prepare, is harmless here.
        sqlite3_finalize(statement);
    }
    // Reached after a failed open as well: SQLite usually hands back a handle even then, and it
    // has to be released. Closing null does nothing.
    sqlite3_close(db);
    return result;
}

// One start of the program after another over the same folders: each run
// makes a fresh application object that reads the preferences file, and
// ends as a quit would (the preferences written, the files closed).
class AppFilesTest : public ::testing::Test {
protected:
    // Puts the process-wide chooser and preferences into a known state. Nothing is started here,
    // so a test can still lay files in the folders before its first Start.
    void SetUp() override
    {
        auto owned = std::make_unique<ScriptedChooser>();
        // The plain pointer is taken before ownership moves away. Tests script their answers
        // through it, and it must not be used once TearDown has replaced the chooser.
        chooser = owned.get();
        Utilities::SetFileChooser(std::move(owned));
        // A user who has started the program before.
        Prefs::ResetArrays();
        Prefs::StringPrefs(Prefs::kAdministratorName) = QStringLiteral("Pat");
        // Start empties the preferences in memory, so the name can reach the application only
        // through the file written here.
        ASSERT_TRUE(Prefs::WritePrefs());
    }
    // Quits first, while the chooser is still in place. This also ends a run left open by a failed
    // ASSERT, and does no harm after a test that has quit already, since Quit then finds no window
    // and an empty pointer.
    void TearDown() override
    {
        Quit();
        Utilities::SetFileChooser(nullptr);
    }

    // Gives back what Startup gives: false means the run ended before it was usable. The App
    // object still exists then, so Quit is needed after a failed start too.
    bool Start()
    {
        Prefs::ResetArrays();
        // The new App is built before the assignment destroys an old one. Calling Quit beforehand
        // keeps two from being alive together.
        app = std::make_unique<App>();
        app->SetSplashEnabled(false);
        return app->Startup();
    }

    // Ends a run in the order window, pending deletions, application object. It may be called with
    // no window or no App, and the QPointer turns null by itself if the window is destroyed.
    void Quit()
    {
        if (QPointer<MainWindow> main = MainWindow::Existing()) {
            main->close();
            // No event loop runs between the starts of a test, so objects waiting for deleteLater
            // are deleted by hand here, while the App still exists.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
    }

    // Runs SQL on the open data file.
    static bool Exec(const QString& sql) { return DBOps::DataDB()->Execute(sql, {}); }

    // Declared first and so destroyed last: the folders outlast the prompter and any App still
    // held.
    TempFolders folders;
    // Lives as long as the test, so its messages add up over all the starts. That is why later
    // checks compare running totals or count from a remembered number.
    ScriptedPrompter::Scope prompter;
    ScriptedChooser* chooser = nullptr;
    std::unique_ptr<App> app;
};

} // namespace

TEST_F(AppFilesTest, FirstStartCreatesTheDataFileAndTheNextStartReopensIt)
{
    // The test gives no name anywhere; this is the one the first start chooses by itself in the
    // data folder.
    const QString file = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    ASSERT_FALSE(QFileInfo::exists(file));
    ASSERT_TRUE(Start());
    EXPECT_EQ(App::GetDBFile(), file);
    EXPECT_EQ(DBOps::gDataFile(), file);
    ASSERT_NE(app->gFiles(), nullptr);
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES ('Kept between runs')")));
    Quit();

    // Read after Quit, when the program no longer holds the file open.
    EXPECT_EQ(integrity(file), QStringLiteral("ok"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(DBOps::gDataFile(), file);
    auto rows = DBOps::DataDB()->SQLSelect(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_Name = ?"),
                                           {QStringLiteral("Kept between runs")});
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->RecordCount(), 1) << "the same file was opened again, not made anew";
    EXPECT_TRUE(prompter->Messages().filter(QStringLiteral("problem")).isEmpty())
        << prompter->Messages().join(u'\n').toStdString();
}

TEST_F(AppFilesTest, StartUpReratesTheEntriesFromTheirCategories)
{
    // The first start on an empty data folder makes the file and re-rates
    // its (empty) entries without a failure.
    const QString sqlLog = folders.DataFile(Globals::SQLErrorLogName());
    ASSERT_TRUE(Start());
    // The log of SQL errors serves as the witness: a failed statement in the first start would
    // have left this file behind.
    EXPECT_FALSE(QFileInfo::exists(sqlLog));

    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                    "VALUES (5, 'Research', 'R', 100, 0), (6, 'Court', 'C', 250, 0)")));
    // Each entry holds 2 hours at its stored rate. Category, stored rate,
    // invoice number, rate and charges after the next start: the rate and
    // the charges always come from the same rate.
    const struct {
        // Also stored as the entry's note, which is how the row is found again after the restart.
        const char* name;
        int category;
        double stored;
        // Zero stands for not invoiced. The entry with 12 has the same category and stored rate as
        // the first one, so the invoice number alone makes the difference.
        int invoice;
        double rate;
        double charges;
    } cases[] = {
        {"takes its category's current rate", 5, 80, 0, 100, 200},
        {"already right", 6, 250, 0, 250, 500},
        {"invoiced: keeps what it was billed at", 5, 80, 12, 80, 160},
        {"the standard rate stays", 0, 65, 0, 65, 130},
        {"a retainer (no category above 0) stays", -4, 10, 0, 10, 20},
        {"its category is gone: keeps its rate", 77, 90, 0, 90, 180},
    };
    // Charges and total go in as twice the stored rate, which agrees with the 2 hours. The first
    // case enters as 80 and 160 and has to come back as 100 and 200.
    for (const auto& c : cases) {
        ASSERT_TRUE(DBOps::DataDB()->Execute(
            QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Hours, "
                           "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_InvoiceNumber, "
                           "de_Note) VALUES (1, 1, ?, ?, 2, ?, 1, ?, 1, 0, ?, ?)"),
            {c.category, c.stored, c.stored * 2, c.stored * 2, c.invoice, QString::fromLatin1(c.name)}));
    }
    // A timekeeper's own rate for the client and category (the first row of
    // BillingRates) comes before the category's.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillingRates (brt_id, brt_userID, brt_clientID, brt_categoryID, "
                                    "brt_rate) VALUES (101, 2, 1, 5, 120), (102, 2, 1, 5, 130)")))
        << DBOps::DataDB()->ErrorMessage().toStdString();
    // Timekeeper 2 is used here alone, so the two rates above leave the cases of timekeeper 1
    // untouched. The first rate gives 120 x 2 = 240; the second would give 260 and the category's
    // own 200.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                    "de_Hours, de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, "
                                    "de_Note) VALUES (1, 1, 5, 80, 2, 160, 1, 160, 2, 0, 'own rate')")));
    // Retainer money under a category of the retainer type keeps its amount.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                    "VALUES (7, 'Retainer', 'Ret', 0, -4)")));
    // Rate and hours are both 0, so figuring this entry like the others would wipe out its 500.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                    "de_Hours, de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, "
                                    "de_Note) VALUES (1, 1, 7, 0, 0, 500, 1, 500, 1, -4, 'retainer')")));
    // Entries are re-rated during start-up, so the rows just inserted show nothing until the
    // program has been closed and started again.
    Quit();

    ASSERT_TRUE(Start());
    auto retainer = DBOps::DataDB()->SQLSelect(
        QStringLiteral("SELECT de_Charges FROM DataEntryTable WHERE de_Note = 'retainer'"), {});
    ASSERT_TRUE(retainer && retainer->RecordCount() == 1);
    EXPECT_EQ(retainer->Field(QStringLiteral("de_Charges")).toDouble(), 500);
    auto own = DBOps::DataDB()->SQLSelect(
        QStringLiteral("SELECT de_BillingRate, de_Charges FROM DataEntryTable WHERE de_Note = 'own rate'"), {});
    ASSERT_TRUE(own && own->RecordCount() == 1);
    EXPECT_EQ(own->Field(QStringLiteral("de_BillingRate")).toDouble(), 120);
    EXPECT_EQ(own->Field(QStringLiteral("de_Charges")).toDouble(), 240);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto rows = DBOps::DataDB()->SQLSelect(
            QStringLiteral("SELECT de_BillingRate, de_Charges, de_EntryTotal FROM DataEntryTable WHERE de_Note = ?"),
            {QString::fromLatin1(c.name)});
        ASSERT_TRUE(rows && rows->RecordCount() == 1);
        EXPECT_EQ(rows->Field(QStringLiteral("de_BillingRate")).toDouble(), c.rate);
        EXPECT_EQ(rows->Field(QStringLiteral("de_Charges")).toDouble(), c.charges);
        // These entries carry no tax or markup, so the total has to move together with the
        // charges.
        EXPECT_EQ(rows->Field(QStringLiteral("de_EntryTotal")).toDouble(), c.charges);
    }
    EXPECT_FALSE(QFileInfo::exists(sqlLog)) << "the re-rate ran without a failure";
}

// Tax 1 set, entries taxed, then the rate changed: the next start figures
// again only the entries whose money is still in the program, to the cent,
// and says how many; a start with nothing to figure says nothing.
TEST_F(AppFilesTest, AChangedTaxRateRefiguresOnlyEntriesNeitherInvoicedNorExported)
{
    const QString file = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    ASSERT_TRUE(Start());
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    // Written at once, because the next Start clears the preferences in memory and reads them from
    // the file.
    ASSERT_TRUE(Prefs::WritePrefs());
    // The rates are picked for their rounding. 256.52 with 12.5 % markup gives 32.065, which lies
    // on the half cent, and 1.5 hours at 125 give 187.50, whose 5 % tax is 9.375.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_Taxable1) "
                                    "VALUES (5, 'Research', 'R', 100, 0, 1), (6, 'Court', 'C', 256.52, 0, 1), "
                                    "(7, 'Drafting', 'D', 125, 0, 1)")));
    // Each entry as Tax 1 at 5 % figured it: category, hours, markup
    // percent, net, tax, total; then invoiced or exported.
    const struct {
        // Kept as the entry's note and used to match the stored row with its case.
        const char* name;
        int category;
        // Markup is a percentage, the other amounts are money. The tax is taken on the net without
        // the markup: 5 % of 256.52 is 12.83, and 256.52 + 32.07 + 12.83 = 301.42.
        double hours, markup, net, tax, total;
        int invoice;
        bool exported;
        // For the invoiced and exported cases these repeat the old tax and total, since their
        // money must not move.
        double newTax, newTotal; // at 7.5 %
    } cases[] = {
        {"open", 5, 2, 0, 200, 10, 210, 0, false, 15, 215},
        {"open, a half-cent markup", 6, 1, 12.5, 256.52, 12.83, 301.42, 0, false, 19.24, 307.83},
        // Left by an older recomputation: a tax below the cent.
        {"open, a tax below the cent", 7, 1.5, 0, 187.50, 9.375, 196.88, 0, false, 14.06, 201.56},
        {"invoiced", 5, 2, 0, 200, 10, 210, 1002, false, 10, 210},
        {"exported", 5, 2, 0, 200, 10, 210, 0, true, 10, 210},
        {"exported, a half-cent markup", 6, 1, 12.5, 256.52, 12.83, 301.42, 0, true, 12.83, 301.42},
        {"invoiced and exported", 6, 1, 0, 256.52, 12.83, 269.35, 1003, true, 12.83, 269.35},
    };
    // The billing rate is net divided by hours, for example 200 / 2 = 100, which equals the
    // category's rate. The re-rating by category thus has nothing to do, and what moves comes from
    // the tax alone.
    for (const auto& c : cases) {
        ASSERT_TRUE(DBOps::DataDB()->Execute(
            QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Hours, "
                           "de_Charges, de_MarkupAmt, de_HasTax1, de_Tax1, de_Tax2, de_Tax3, de_WriteoffAmount, "
                           "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_InvoiceNumber, de_Exported, "
                           "de_Note) VALUES (1, 1, ?, ?, ?, ?, ?, 1, ?, 0, 0, 0, 1, ?, 1, 0, ?, ?, ?)"),
            {c.category, c.net / c.hours, c.hours, c.net, c.markup, c.tax, c.total, c.invoice, c.exported ? 1 : 0,
             QString::fromLatin1(c.name)}));
    }
    Quit();
    // The same rates: only the entry that does not hold what the entry
    // itself stores is figured again.
    ASSERT_TRUE(Start());
    // One message in all up to here, so the very first start on the empty file said nothing.
    ASSERT_EQ(prompter->Messages().size(), 1) << prompter->Messages().join(u'\n').toStdString();
    EXPECT_TRUE(prompter->Messages().first().startsWith(QStringLiteral("1 entry ")));
    for (const auto& [id, row] : StoredEntryMoney::Read(file)) {
        if (row.note == QLatin1String("open, a tax below the cent")) {
            // 9.375 becomes 9.38. The total was already rounded, and 187.50 + 9.38 = 196.88, so it
            // stays.
            EXPECT_EQ(row.tax1, 9.38);
            EXPECT_EQ(row.total, 196.88);
        }
    }

    // Changed while the program runs. Nothing is figured at this moment; the new rate takes effect
    // on the entries at the next start.
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 7.5;
    ASSERT_TRUE(Prefs::WritePrefs());
    Quit();
    ASSERT_TRUE(Start());
    const QStringList told = prompter->Messages();
    // The prompter still holds the message of the start before, so the second one belongs to this
    // start. Its three entries are the open ones; the other four are invoiced, exported or both.
    ASSERT_EQ(told.size(), 2) << told.join(u'\n').toStdString();
    EXPECT_TRUE(told.last().startsWith(QStringLiteral("3 entries "))) << told.last().toStdString();

    const auto rows = StoredEntryMoney::Read(file);
    // Checked before the loop, which goes over the rows found and would not notice a case whose
    // row is missing.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (const auto& [id, row] : rows) {
        SCOPED_TRACE(row.note.toStdString());
        const QString note = row.note;
        // Rows are matched by note instead of by position, so the test does not depend on the
        // order in which they are read.
        const auto c = std::find_if(std::begin(cases), std::end(cases),
                                    [&note](const auto& known) { return note == QLatin1String(known.name); });
        ASSERT_NE(c, std::end(cases));
        // Money is compared in whole cents. Rounding after the multiplication keeps a product a
        // hair below 1924 from counting as 1923.
        EXPECT_EQ(StoredEntryMoney::Cents(row.net), std::llround(c->net * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(row.tax1), std::llround(c->newTax * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(row.total), std::llround(c->newTotal * 100));
        // Each part can be right by itself and the sum still be a cent off. With the half-cent
        // markup the parts are 25652 + 3207 + 1924 = 30783 cents, which is the stored total.
        EXPECT_TRUE(row.CrossFoots()) << row.total << " against " << row.PartsCents() << " cents";
    }
    Quit();

    // The refigured values now agree with the 7.5 % rate, so this start finds nothing to change.
    ASSERT_TRUE(Start());
    EXPECT_EQ(prompter->Messages().size(), 2) << "the start after says nothing more";
}

// The data file remembers what its entries were figured with: a start with
// nothing moved reads no entry (a row set by hand stays as it is), a file
// from before the mark is figured once, and a changed category rate is
// figured at the next start.
TEST_F(AppFilesTest, StartUpFiguresEntriesOnlyWhenTheirRatesOrTaxesMoved)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                    "VALUES (5, 'Research', 'R', 100, 0)")));
    // Both entries hold 80 x 2 = 160 under a category that asks 100, so the next start has to
    // raise both to 200.
    for (const char* note : {"first", "second"}) {
        ASSERT_TRUE(DBOps::DataDB()->Execute(
            QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Hours, "
                           "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note) "
                           "VALUES (1, 1, 5, 80, 2, 160, 1, 160, 1, 0, ?)"),
            {QString::fromLatin1(note)}));
    }
    Quit();
    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter->Messages().size(), 1) << prompter->Messages().join(u'\n').toStdString();
    EXPECT_TRUE(prompter->Messages().last().startsWith(QStringLiteral("2 entries ")));
    // Gives -1 when the query fails or finds no row, an amount none of the checks expects.
    const auto charges = [](const char* note) {
        auto rows = DBOps::DataDB()->SQLSelect(QStringLiteral("SELECT de_Charges FROM DataEntryTable WHERE de_Note = ?"),
                                               {QString::fromLatin1(note)});
        return rows && !rows->AtEnd() ? rows->Field(QStringLiteral("de_Charges")).toDouble() : -1.0;
    };
    EXPECT_EQ(charges("first"), 200);
    // A value no rate could produce. As long as it survives, start-up has not gone through the
    // entries; once it turns into 200, it has.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE DataEntryTable SET de_Charges = 7 WHERE de_Note = 'first'")));
    Quit();

    ASSERT_TRUE(Start());
    EXPECT_EQ(prompter->Messages().size(), 1) << "nothing moved: nothing said";
    EXPECT_EQ(charges("first"), 7) << "nothing moved: no entry read";
    // What an older program leaves: a file without the mark.
    ASSERT_TRUE(Exec(QStringLiteral("DROP TABLE FileSettingsTable")));
    Quit();

    ASSERT_TRUE(Start());
    // The message counts entries changed, not entries read. Without the mark both are gone
    // through, but the second already holds 200, so one is reported.
    ASSERT_EQ(prompter->Messages().size(), 2);
    EXPECT_TRUE(prompter->Messages().last().startsWith(QStringLiteral("1 entry "))) << prompter->Messages().last().toStdString();
    EXPECT_EQ(charges("first"), 200);
    // Raises the right charges of both entries to 120 x 2 = 240.
    ASSERT_TRUE(Exec(QStringLiteral("UPDATE BillCatTable SET bc_Rate = 120 WHERE bc_ID = 5")));
    Quit();

    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter->Messages().size(), 3);
    EXPECT_TRUE(prompter->Messages().last().startsWith(QStringLiteral("2 entries ")));
    EXPECT_EQ(charges("second"), 240);
    Quit();
    // The start before must have stored its mark again after figuring, or this one would have a
    // reason to go through the entries.
    ASSERT_TRUE(Start());
    EXPECT_EQ(prompter->Messages().size(), 3);
}

// An entry saved in place after the start, figured from its category's rate,
// takes the rate of its client and timekeeper at the next start, which says
// so; the start after that figures nothing.
TEST_F(AppFilesTest, AnEntrySavedInPlaceTakesItsBillingRateAtTheNextStart)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) "
                                    "VALUES (5, 'Research', 'R', 100, 0)")));
    // For client 1, category 5 and timekeeper 1 the rate is 150, not the category's 100. The entry
    // below already holds 150 x 2 = 300, so the next start has no need to change it.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO BillingRates (brt_clientID, brt_categoryID, brt_userID, brt_rate, "
                                    "brt_isDefault) VALUES (1, 5, 1, 150, 0)")));
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                    "de_Hours, de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type) "
                                    "VALUES (1, 1, 5, 150, 2, 300, 1, 300, 1, 0)")));
    Quit();
    ASSERT_TRUE(Start());
    // A starting count, so that the checks below look at later starts alone, whatever has been
    // said up to here.
    const size_t told = prompter->Messages().size();
    // Shows the newest entry as rate and charges in one text, such as "150/300", so one comparison
    // covers both. A failed or empty query gives an empty text, which matches none of the
    // expectations.
    const auto money = [] {
        auto rows = DBOps::DataDB()->SQLSelect(
            QStringLiteral("SELECT de_BillingRate, de_Charges FROM DataEntryTable ORDER BY de_ID DESC LIMIT 1"));
        if (!rows || rows->AtEnd())
            return QString();
        return QStringLiteral("%1/%2").arg(rows->Double(0)).arg(rows->Double(1));
    };
    ASSERT_EQ(money(), QStringLiteral("150/300"));
    {
        // The block ends the life of the query result and the entry before Quit closes the data
        // file they came from.
        auto rows = DBOps::DataDB()->SQLSelect(QStringLiteral("SELECT MAX(de_ID) FROM DataEntryTable"));
        ASSERT_TRUE(rows && !rows->AtEnd());
        const std::unique_ptr<DataEntry> entry = DataEntry::NewDataEntry(rows->IdxField(0).toInt());
        ASSERT_NE(entry, nullptr);
        // Saving figures 3 x 100 = 300 from the category's rate and leaves the stored rate of 150
        // alone. The text below therefore looks the same as before, when 300 came from 2 x 150.
        entry->Hours(3);
        ASSERT_TRUE(entry->Save());
    }
    // Three hours at the category's rate, whatever rate the row holds.
    EXPECT_EQ(money(), QStringLiteral("150/300"));
    Quit();

    ASSERT_TRUE(Start());
    ASSERT_EQ(prompter->Messages().size(), told + 1);
    EXPECT_TRUE(prompter->Messages().last().startsWith(QStringLiteral("1 entry "))) << prompter->Messages().last().toStdString();
    // The three hours saved before are now charged at the billing rate: 3 x 150 = 450.
    EXPECT_EQ(money(), QStringLiteral("150/450"));
    Quit();
    ASSERT_TRUE(Start());
    EXPECT_EQ(prompter->Messages().size(), told + 1);
}

TEST_F(AppFilesTest, ADataFileThatCannotBeOpenedEndsStartUp)
{
    // A file of that name that is no database.
    ASSERT_TRUE(TempFolders::WriteAll(folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m")),
                                      QByteArray("not a database, and long enough to be read as one")));
    // The file already lies under the default name, so start-up tries to open it instead of making
    // a new one.
    EXPECT_FALSE(Start());
    // One alert, which says why: not a database.
    ASSERT_EQ(prompter->Messages().size(), 1) << prompter->Messages().join(u'\n').toStdString();
    EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("it is not a database")))
        << prompter->Messages().first().toStdString();
    // Start-up gave up before any main window was left standing.
    EXPECT_EQ(MainWindow::Existing(), nullptr);
}

// An export cut short whose settling cannot be written (the data file's
// disk full) is told, naming both files and the cause; the start goes no
// further with entries marked for a file that was never made, and the next
// start with room settles it.
TEST_F(AppFilesTest, AnExportCutShortThatCannotBeSettledEndsStartUpAndIsSettledNextTime)
{
    // Put over the data folder before the first start, so that the data file itself is created on
    // the disk that is filled later. Where such a disk cannot be set up, the test is skipped.
    SmallDisk disk(folders.DataFolder());
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString file = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
    // No step of the test creates this file. That is what makes the recorded export one that was
    // cut short.
    const QString exportFile = folders.Root() + QStringLiteral("/never made.txt");
    ASSERT_TRUE(Start());
    QList<qint64> marked;
    // The entries are inserted as already exported, and their row numbers are collected for the
    // record of the pending export.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                        "de_Hours, de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, "
                                        "de_Note, de_Exported) VALUES (1, 1, 0, 80, 2, 160, 1, 160, 1, 0, 'sent', 1)")))
            << DBOps::DataDB()->ErrorMessage().toStdString();
        marked << DBOps::DataDB()->LastInsertRowID();
    }
    // Leaves the state of an export stopped between marking its entries and putting its file in
    // place. The record lists the entries whose marks have to be taken back.
    ASSERT_TRUE(PendingExport::Record(DBOps::DataDB(), exportFile, "0123", marked));
    Quit();
    // Asks the closed file, not the running program, how many exports are still unsettled.
    const auto pending = [&] {
        return FixtureDatabase::Value(file, QStringLiteral("SELECT COUNT(*) FROM PendingExportTable")).toInt();
    };
    // Counts the entries that still carry the exported mark; the three inserted above are the only
    // entries in the file.
    const auto exported = [&] {
        return FixtureDatabase::Value(file, QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1"))
            .toInt();
    };

    // Filled after the quit, so the data file is complete and readable, and it is the next start's
    // own writing that runs out of room.
    ASSERT_TRUE(disk.Fill());
    const qsizetype before = prompter->Messages().size();
    EXPECT_FALSE(Start());
    const QStringList told = prompter->Messages().mid(before);
    // The expected text comes from the program's own function. The checks on the file names and
    // the cause below make sure that this text says something useful, since comparing it with
    // itself would not.
    const QString failed = App::SettleFailedText(file, {QDir::toNativeSeparators(exportFile)}, WriteFailure::DiskFull());
    // One alert, which says what happened.
    EXPECT_EQ(told, QStringList{failed});
    EXPECT_TRUE(failed.contains(QStringLiteral("\"%1\"").arg(file)));
    EXPECT_TRUE(failed.contains(QStringLiteral("\"%1\"").arg(exportFile)));
    EXPECT_TRUE(failed.contains(QStringLiteral("the disk is full")));
    EXPECT_EQ(MainWindow::Existing(), nullptr);
    Quit();
    // A settling that failed must leave both halves as they were: the record and all three marks.
    // Losing the record alone would leave the entries marked with nothing to tell the next start.
    EXPECT_EQ(pending(), 1);
    EXPECT_EQ(exported(), 3);

    // Tried again, with room: the marks are taken back and told.
    disk.Free();
    // Remembers the count so that the alert of the failed start is not looked at again.
    const qsizetype again = prompter->Messages().size();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(prompter->Messages().mid(again).filter(QStringLiteral("cut short before its file")).size() == 1)
        << prompter->Messages().mid(again).join(u'\n').toStdString();
    Quit();
    // The record and the marks go together. The entries can now be exported again.
    EXPECT_EQ(pending(), 0);
    EXPECT_EQ(exported(), 0);
}

TEST_F(AppFilesTest, InvoiceFileIsCreatedAndReopenedAtTheNextStart)
{
    ASSERT_TRUE(Start());
    const QString invoices = folders.Root() + QStringLiteral("/elsewhere/Quillmark Manager Invoices.qmmi");
    // The folder has to exist beforehand; the scripted chooser gives back a path and no more.
    QDir().mkpath(QFileInfo(invoices).absolutePath());
    chooser->answers = {invoices};
    // The location lies away from the data folder, so the next start can find the file only
    // through what is stored here.
    EXPECT_TRUE(app->Invoices().NewInvoiceFile());
    EXPECT_EQ(chooser->prompts, QStringList{QStringLiteral("Create new Quillmark Manager invoice file.")});
    EXPECT_EQ(DBOps::gInvoiceFile(), invoices);
    // The stored location has to lead back to the same path, since the next start has nothing else
    // to go by.
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kInvoiceFile), invoices);
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'\n').toStdString();
    Quit();

    EXPECT_EQ(integrity(invoices), QStringLiteral("ok"));
    ASSERT_TRUE(Start());
    EXPECT_EQ(DBOps::gInvoiceFile(), invoices) << "reopened silently at start-up";
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'\n').toStdString();

    // Closing forgets it: the next start opens none.
    app->Invoices().CloseInvoiceFile(true);
    // The argument true makes the closing drop the stored location too, as the start below
    // confirms.
    EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
    Quit();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
}

TEST_F(AppFilesTest, PicksThatAreNoInvoiceFilesAreRefusedAndChangeNothing)
{
    ASSERT_TRUE(Start());
    const QString invoices = folders.Root() + QStringLiteral("/Invoices.qmmi");
    chooser->answers = {invoices};
    ASSERT_TRUE(app->Invoices().NewInvoiceFile());
    // Kept to show that a refused pick leaves the stored location exactly as it was.
    const QString stored = Prefs::StringPrefs(Prefs::kInvoiceFile);

    const QString dataFile = App::GetDBFile();
    const QString text = folders.Root() + QStringLiteral("/notes.qmmi");
    // The line is 27 bytes long and repeated 40 times, 1080 bytes in all. That is well over the
    // 100 bytes of an SQLite header, so the file is refused for its content, not for being short.
    ASSERT_TRUE(TempFolders::WriteAll(text, QByteArray("plain text, not a database\n").repeated(40)));
    const QString otherData = folders.Root() + QStringLiteral("/Copy of data.qm7m");
    // A readable database with the tables of a data file. Being an SQLite file is not enough to be
    // taken as an invoice file.
    ASSERT_TRUE(QFile::copy(dataFile, otherData));

    struct Case {
        const char* what;
        QString file;
        // Chooses the way in: true goes through making a new file, false through opening one.
        bool viaNew;
        QString message;
    };
    // Each of the three files goes through both ways. The open data file has a message of its own
    // for each way; the others share one.
    const Case cases[] = {
        {"the data file, new", dataFile, true, QStringLiteral("You cannot use your data file as an invoice file.")},
        {"the data file, open", dataFile, false, QStringLiteral("You cannot open your data file as an invoice file.")},
        {"a text file, new", text, true, QStringLiteral("There was a problem opening the invoice file.")},
        {"a text file, open", text, false, QStringLiteral("There was a problem opening the invoice file.")},
        {"another data file, new", otherData, true, QStringLiteral("There was a problem opening the invoice file.")},
        {"another data file, open", otherData, false, QStringLiteral("There was a problem opening the invoice file.")},
    };
    for (const Case& c : cases) {
        // A prompter for this case alone, so that a message from an earlier case cannot satisfy
        // the check.
        ScriptedPrompter::Scope local;
        // Taken before the attempt, because making a new invoice file in the chosen place could
        // overwrite or add tables to what lies there.
        const QByteArray before = TempFolders::ReadAll(c.file);
        chooser->answers = {c.file};
        const bool opened = c.viaNew ? app->Invoices().NewInvoiceFile() : app->Invoices().OpenInvoiceFile();
        EXPECT_FALSE(opened) << c.what;
        EXPECT_TRUE(local->Messages().contains(c.message))
            << c.what << ": " << local->Messages().join(u'\n').toStdString();
        EXPECT_EQ(TempFolders::ReadAll(c.file), before) << c.what << ": nothing written";
        EXPECT_EQ(DBOps::gInvoiceFile(), invoices) << c.what << ": the open invoice file stays";
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceFile), stored) << c.what;
    }
    // A pick cancelled keeps it too.
    chooser->answers = {QString()};
    // An empty path from the chooser means the user cancelled.
    EXPECT_FALSE(app->Invoices().OpenInvoiceFile());
    EXPECT_EQ(DBOps::gInvoiceFile(), invoices);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceFile), stored);
    // The data file was offered twice as an invoice file and has to come through whole.
    EXPECT_EQ(integrity(dataFile), QStringLiteral("ok"));
}

// A new invoice file made whole that another program takes for writing
// before it is opened: one alert names the new file and says why and what
// stays; the invoice file open before stays open and stored. Read back on a
// connection of the test's own the new file is a sound invoice file of the
// current version with no journal beside it, and once let go it opens.
TEST_F(AppFilesTest, AnInvoiceFileMadeButNotOpenedIsToldOnceWithWhyAndTheOpenOneStays)
{
    ASSERT_TRUE(Start());
    const QString first = folders.Root() + QStringLiteral("/First.qmmi");
    chooser->answers = {first};
    ASSERT_TRUE(app->Invoices().NewInvoiceFile());
    const QString stored = Prefs::StringPrefs(Prefs::kInvoiceFile);
    const QString made = folders.Root() + QStringLiteral("/Made.qmmi");

    // The other program takes the file the moment it holds something.
    sqlite3* other = nullptr;
    // An InvoiceFiles object with callbacks of the test's own. The first is asked while a file is
    // being made and answers true each time, which gives the test a moment to step in between the
    // making and the opening.
    InvoiceFiles files(
        [&] {
            // A file that does not exist has size 0, so the lock waits until something has been
            // written. Testing the handle as well keeps the lock from being taken twice.
            if (!other && QFileInfo(made).size() > 0) {
                EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(made).constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                          SQLITE_OK);
                // BEGIN IMMEDIATE takes SQLite's write lock at once, without a change being made.
                // Other connections can still read the file but cannot begin to write to it.
                EXPECT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
            }
            return true;
        },
        [] {});
    chooser->answers = {made};
    {
        ScriptedPrompter::Scope local;
        EXPECT_FALSE(files.NewInvoiceFile());
        const QStringList told = local->Messages();
        // Asserted before the text is looked at, since told[0] needs a message to be there.
        ASSERT_EQ(told.size(), 1) << told.join(u'\n').toStdString();
        EXPECT_TRUE(told[0].startsWith(QStringLiteral("The invoice file \"%1\" was made, but it could not be opened. ")
                                           .arg(QDir::toNativeSeparators(made))))
            << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(QStringLiteral("is locked by another program"))) << told[0].toStdString();
        EXPECT_TRUE(told[0].endsWith(QStringLiteral("The invoice file \"%1\" stays open.")
                                         .arg(QDir::toNativeSeparators(first))))
            << told[0].toStdString();
    }
    EXPECT_EQ(DBOps::gInvoiceFile(), first);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceFile), stored);
    // Proves that the callback did take the file. Without this the failure above could have had
    // another cause.
    ASSERT_NE(other, nullptr);
    // Nothing was changed, so rolling back simply gives up the lock. This has to come before the
    // last open, which would otherwise be refused again.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(integrity(made), QStringLiteral("ok"));
    // The query joins the number of rows and the highest version into one text, so "1:3.0" means
    // exactly one row, of version 3.0.
    EXPECT_EQ(FixtureDatabase::Value(made, QStringLiteral("SELECT COUNT(*) || ':' || MAX(fi_Version) FROM "
                                                          "InvoiceFileDataTable"))
                  .toString(),
              QStringLiteral("1:3.0"));
    // A journal left beside the file would be a sign of a transaction that had not been finished.
    EXPECT_FALSE(QFileInfo::exists(made + QStringLiteral("-journal")));
    // The same object that failed before opens the file now, so the failure left nothing behind
    // that blocks it.
    EXPECT_TRUE(files.HandleOpenInvoiceFile(made));
    EXPECT_EQ(DBOps::gInvoiceFile(), made);
}

TEST_F(AppFilesTest, AnExistingInvoiceFileChosenAsNewIsOpenedNotEmptied)
{
    ASSERT_TRUE(Start());
    const QString first = folders.Root() + QStringLiteral("/First.qmmi");
    chooser->answers = {first};
    ASSERT_TRUE(app->Invoices().NewInvoiceFile());
    // Closed first, so that the pick below meets a file that exists but is not the open one.
    app->Invoices().CloseInvoiceFile(true);
    const QByteArray before = TempFolders::ReadAll(first);

    chooser->answers = {first};
    // The path goes through the dialog for a new file although something is there; the existing
    // invoice file is opened in its place.
    EXPECT_TRUE(app->Invoices().NewInvoiceFile());
    EXPECT_EQ(DBOps::gInvoiceFile(), first);
    // The size is compared, not every byte. A file made anew over a longer one would show here.
    EXPECT_EQ(TempFolders::ReadAll(first).size(), before.size());
}

TEST_F(AppFilesTest, StartUpReopensNothingWhenTheStoredInvoiceFileIsGone)
{
    ASSERT_TRUE(Start());
    const QString gone = folders.Root() + QStringLiteral("/Gone.qmmi");
    const QString folder = folders.Root() + QStringLiteral("/AFolder.qmmi");
    // A folder whose name ends like an invoice file's: it exists, but it is nothing to open.
    QDir().mkpath(folder);
    const QString broken = folders.Root() + QStringLiteral("/Broken.qmmi");
    // The 16 characters repeated 64 times make 1024 bytes, enough to be read and found to be no
    // database.
    ASSERT_TRUE(TempFolders::WriteAll(broken, QByteArray("no database here").repeated(64)));

    struct Case {
        QString stored;
        // Whether the user hears of it. Of these cases, only the broken file is both there and
        // unusable; the others pass in silence.
        bool told;
    };
    // The fourth location names a volume, then a NUL, then the path. Since nothing is mounted at
    // that place, the path behind it is not used.
    const Case cases[] = {
        {QString(), false},
        {StoredLocations::SaveInfo(gone), false},
        {StoredLocations::SaveInfo(folder), false},
        {QStringLiteral("Volumes//no/such/mount") + QChar(0) + gone, false},
        {StoredLocations::SaveInfo(broken), true},
    };
    for (const Case& c : cases) {
        ScriptedPrompter::Scope local;
        Prefs::StringPrefs(Prefs::kInvoiceFile) = c.stored;
        // Calls the check on the running program, so the locations can be tried one after another
        // without a restart for each.
        app->Invoices().CheckInvoiceFile();
        EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty()) << c.stored.toStdString();
        // A file that is no database is told so, by that alert alone.
        EXPECT_EQ(local->Messages().size(), c.told ? 1 : 0) << local->Messages().join(u'\n').toStdString();
        if (c.told)
            EXPECT_TRUE(local->Messages().first().contains(QStringLiteral("Broken.qmmi")))
                << local->Messages().first().toStdString();
        // A location may become reachable again, for instance when its volume is mounted, so
        // failing to open it does not erase it.
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kInvoiceFile), c.stored) << "the stored location stays";
    }
}

TEST_F(AppFilesTest, NoInvoiceFileWithoutADataFile)
{
    Prefs::ResetArrays();
    // Startup is not called, so this App has no data file open.
    app = std::make_unique<App>();
    // An answer is ready, so a dialog shown by mistake would go on with a usable path, and the
    // list of prompts would give it away.
    chooser->answers = {folders.Root() + QStringLiteral("/x.qmmi")};
    EXPECT_FALSE(app->Invoices().NewInvoiceFile());
    EXPECT_FALSE(app->Invoices().OpenInvoiceFile());
    EXPECT_FALSE(app->Invoices().HandleOpenInvoiceFile(folders.Root() + QStringLiteral("/x.qmmi")));
    EXPECT_TRUE(chooser->prompts.isEmpty()) << "no dialog is shown";
}

TEST_F(AppFilesTest, InvoiceTaskCreatesTheFileFromTheTasksMenu)
{
    ASSERT_TRUE(Start());
    MainWindow* main = MainWindow::Existing();
    ASSERT_TRUE(main);
    // Cancelling the choice ends the task before a file dialog comes up.
    EXPECT_FALSE(main->RunInvoiceTask(InvoiceFileInitDlg::Cancelled));
    EXPECT_TRUE(chooser->prompts.isEmpty());

    const QString invoices = folders.Root() + QStringLiteral("/Tasks.qmmi");
    chooser->answers = {invoices};
    int shown = 0;
    AppWindows windows;
    // Takes the place of the real invoice window and counts how often the task asks for it.
    windows.showInvoiceWindow = [&] { ++shown; };
    app->SetWindows(windows);
    EXPECT_TRUE(main->RunInvoiceTask(InvoiceFileInitDlg::New));
    EXPECT_EQ(DBOps::gInvoiceFile(), invoices);
    // The task makes the file and then goes on to the invoice window, once.
    EXPECT_EQ(shown, 1);

    // The menu state is worked out on request, so it is refreshed after each change before an item
    // is looked at.
    AppMenuBar::UpdateMenuItems(nullptr, main);
    EXPECT_TRUE(AppMenuBar::Item(QStringLiteral("FileCloseInvoiceFile"))->isEnabled());
    // The item is run by its name, the way a menu choice arrives, and closes the file just made.
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileCloseInvoiceFile"), nullptr, main));
    EXPECT_TRUE(DBOps::gInvoiceFile().isEmpty());
    AppMenuBar::UpdateMenuItems(nullptr, main);
    EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("FileCloseInvoiceFile"))->isEnabled());

    chooser->answers = {invoices};
    // The file closed above is still on disk, so the open command can bring it back.
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileOpenInvoiceFile"), nullptr, main));
    EXPECT_EQ(chooser->prompts.last(), QStringLiteral("Open Invoice"));
    EXPECT_EQ(DBOps::gInvoiceFile(), invoices);
}

TEST_F(AppFilesTest, QuickInvoicesAreListedWhileAnInvoiceFileIsOpen)
{
    ASSERT_TRUE(Start());
    // A quick invoice is an XML file in this folder, and its name without the ending becomes the
    // menu item.
    ASSERT_TRUE(TempFolders::WriteAll(Globals::GetQuickInvoicesFolder() + QStringLiteral("/Monthly.xml"), "<x/>"));
    app->UpdateQuickInvoiceMenu();
    // Although the file is there, the list stays empty as long as no invoice file is open.
    EXPECT_TRUE(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickInvoices")).isEmpty());

    chooser->answers = {folders.Root() + QStringLiteral("/Quick.qmmi")};
    ASSERT_TRUE(app->Invoices().NewInvoiceFile());
    // Making the invoice file has refreshed the menu by itself. The "-" stands for a separator
    // before the delete command.
    EXPECT_EQ(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickInvoices")),
              (QStringList{QStringLiteral("Monthly"), QStringLiteral("-"), QStringLiteral("Delete Quick Invoice")}));
    app->Invoices().CloseInvoiceFile(true);
    EXPECT_TRUE(AppMenuBar::SubmenuItems(QStringLiteral("ViewQuickInvoices")).isEmpty());
}

TEST_F(AppFilesTest, TheBackupTimerCopiesTheOpenFilesOnceADay)
{
    ASSERT_TRUE(Start());
    // The invoice file lies in another folder, yet its copy is expected in the data folder beside
    // that of the data file.
    const QString invoices = folders.Root() + QStringLiteral("/elsewhere/Quillmark Manager Invoices.qmmi");
    QDir().mkpath(QFileInfo(invoices).absolutePath());
    chooser->answers = {invoices};
    ASSERT_TRUE(app->Invoices().NewInvoiceFile());
    // A row to look for in the copy, which shows that the backup holds current data and not merely
    // a sound database.
    ASSERT_TRUE(Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES ('In the copy')")));
    const QString dataCopy = folders.DataFile(QStringLiteral("Quillmark Manager Data BU1.qm7m"));
    const QString invoiceCopy = folders.DataFile(QStringLiteral("Quillmark Manager Invoices BU1.qmmi"));

    MainWindow* main = MainWindow::Existing();
    ASSERT_TRUE(main);
    // A reference into the stored preferences, so assigning to it moves the time of the last
    // backup that the program sees.
    double& last = Prefs::DoublePrefs(Prefs::kLastAutoBackup);
    // One hour ago, counted in seconds: too soon for the next backup.
    last = FileBackup::SecondsSince1904() - 3600;
    main->BackupTimer_Action();
    EXPECT_FALSE(QFileInfo::exists(dataCopy)) << "not a day yet";

    // A day has 86400 seconds; one more puts the last backup just past the limit.
    last = FileBackup::SecondsSince1904() - 86401;
    main->BackupTimer_Action();
    EXPECT_EQ(integrity(dataCopy), QStringLiteral("ok"));
    EXPECT_EQ(integrity(invoiceCopy), QStringLiteral("ok"));
    sqlite3* copy = nullptr;
    // Opened read-only, so that looking at the copy cannot change it.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(dataCopy).constData(), &copy, SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT COUNT(*) FROM ClientTable WHERE cl_Name = 'In the copy'", -1, &statement,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // The row was added before the timer ran, while the data file was open, and has to be in the
    // copy.
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1);
    sqlite3_finalize(statement);
    sqlite3_close(copy);

    // The backup just made has set the time of the last one forward. The same call a moment later
    // must therefore find nothing due and leave no second copy.
    main->BackupTimer_Action();
    EXPECT_FALSE(QFileInfo::exists(folders.DataFile(QStringLiteral("Quillmark Manager Data BU2.qm7m"))))
        << "one backup a day";
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'\n').toStdString();
}

namespace {

// Answers the page setup from a script and records the text it was given.
class ScriptedPrintDialogs final : public PrintDialogs {
public:
    // Used up from the front, one for each page setup.
    std::deque<QString> answers;
    QStringList given;
    // Gives an empty text both for an empty answer and when no answers are left; either counts as
    // a cancelled dialog.
    QString PageSetup(const QString& setupText, QWidget*) override
    {
        // Recorded before the answer is chosen, so a cancelled dialog leaves its trace too.
        given.append(setupText);
        QString answer = answers.empty() ? QString() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    // Reports that nothing was confirmed, so no print job can start from these tests.
    bool Print(QPrinter&, QWidget*) override { return false; }
};

} // namespace

TEST(AppPrinting, PageSetupKeepsTheConfirmedTextAndPrinterCheckTellsAMissingPrinter)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    // Empties the stored page setup, which the first case relies on.
    Prefs::ResetArrays();
    auto owned = std::make_unique<ScriptedPrintDialogs>();
    ScriptedPrintDialogs* dialogs = owned.get();
    // The dialogs in use before are kept so they can be put back at the end; ownership of the
    // scripted ones moves away here, and the plain pointer stays for the script.
    std::unique_ptr<PrintDialogs> previous = PrintDialogs::Set(std::move(owned));
    App app;

    const QString letter = QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");
    const QString a4 = QStringLiteral("qm-page-setup;595.276x841.89;landscape;20,20,20,20");
    // Text given, dialog's answer (empty: cancelled), text the dialog was
    // opened on, result, stored text afterwards.
    const struct {
        QString text;
        QString answer;
        QString opened;
        QString result;
        QString stored;
    } cases[] = {
        {QString(), letter, QString(), letter, letter}, // nothing stored yet: the default page
        {QString(), QString(), letter, QString(), letter}, // cancelled: the stored one stays
        {a4, a4, a4, a4, a4},
    };
    // The order matters, since each case starts from the text stored by the one before. The second
    // is given no text and opens on the letter page stored by the first; the third brings its own
    // text, which goes before the stored one.
    for (const auto& c : cases) {
        dialogs->answers = {c.answer};
        dialogs->given.clear();
        EXPECT_EQ(app.PrintSetup(c.text), c.result) << c.text.toStdString();
        // Comparing the whole list also shows that the dialog came up exactly once in each case.
        EXPECT_EQ(dialogs->given, QStringList{c.opened});
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageSetup), c.stored);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());

    QPrinter printer;
    EXPECT_TRUE(App::PrinterCheck(printer)) << "PDF output is always there";
    // A resolution below zero is what the check takes as a sign that there is no usable printer.
    printer.setResolution(-1);
    EXPECT_FALSE(App::PrinterCheck(printer));
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("There appears to be no printer selected. Please select a printer and try again.")});
    // The working printer before made no sound, so the single beep belongs to the missing one.
    EXPECT_EQ(prompter->Beeps(), 1);

    // Puts the earlier dialogs back for tests that run later in the same process. The pointer to
    // the scripted ones must not be used after this.
    PrintDialogs::Set(std::move(previous));
    Prefs::ResetArrays();
}

TEST(StoredLocations, ReadBackOnlyWhileTheirVolumeIsMounted)
{
    TempFolders folders;
    // The space in the folder name makes sure that a path is not cut at blanks.
    const QString file = folders.Root() + QStringLiteral("/a b/Invoices.qmmi");
    // A string of one character, the NUL that divides the volume from the path in a stored
    // location.
    const QString nul = QString(QChar(0));
    struct Case {
        QString stored;
        QString expected;
    };
    // A volume is recognised at the very start of the text, so a folder called Volumes further
    // along is ordinary. In the third case the part between "Volumes/" and the NUL is "/", which
    // is mounted, so the file's path comes back. A bare file name is looked for in the data
    // folder.
    const Case cases[] = {
        {QString(), QString()},
        {QStringLiteral("/home/x/Volumes/Invoices.qmmi"), QStringLiteral("/home/x/Volumes/Invoices.qmmi")},
        {QStringLiteral("Volumes//") + nul + file, file},
        {QStringLiteral("Volumes//no/such/mount") + nul + file, QString()},
        {QStringLiteral("Volumes//") + file, QString()}, // no NUL: no volume name
        {QStringLiteral("Invoices.qmmi"), folders.DataFile(QStringLiteral("Invoices.qmmi"))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredLocations::Resolve(c.stored), c.expected) << c.stored.toStdString();
    // A path that names no volume counts as available without the file having to exist.
    EXPECT_TRUE(StoredLocations::FolderItemAvailable(QStringLiteral("/plain/path")));
    EXPECT_FALSE(StoredLocations::FolderItemAvailable(QStringLiteral("Volumes//no/such/mount") + nul + file));
}

TEST(StoredLocations, SurviveThePreferencesFile)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    // The blank and the quotation marks would break a preferences file that did not protect them
    // in its text values.
    const QString folder = folders.Root() + QStringLiteral("/Source \"files\"");
    QDir().mkpath(folder);
    StoredLocations::SetSourceFolder(folder);
    // A location naming its volume keeps the NUL through the file.
    Prefs::StringPrefs(Prefs::kExportFolder) = QStringLiteral("Volumes//") + QChar(0) + folder;
    // Copied before the reset, to compare with what comes back from the file.
    const QString stored = Prefs::StringPrefs(Prefs::kExportFolder);
    ASSERT_TRUE(Prefs::WritePrefs());
    // Wipes the values in memory, so what is found after reading can come only from the file.
    Prefs::ResetArrays();
    ASSERT_TRUE(Prefs::ReadPrefs());
    EXPECT_EQ(StoredLocations::SourceFolder(), folder);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kExportFolder), stored);
    // Resolved through its volume "/", which is mounted, so the plain folder comes back.
    EXPECT_EQ(StoredLocations::GetFileAlias(Prefs::kExportFolder), folder);
    StoredLocations::SetSourceFolder(QString());
    // The source folder is kept under this preference, and setting an empty path clears it.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kMergeImportFolder).isEmpty());
    EXPECT_TRUE(StoredLocations::SourceFolder().isEmpty());
    // Preferences are shared by the whole process, so they are left empty for the next test.
    Prefs::ResetArrays();
}

TEST(Volumes, NetworkFileSystemsAreRemote)
{
    // Upper and lower case make no difference, as "NFS" shows.
    for (const char* type : {"nfs", "nfs4", "cifs", "smb3", "fuse.sshfs", "sshfs", "9p", "NFS"})
        EXPECT_TRUE(Volumes::IsRemoteType(type)) << type;
    // A type beginning with "fuse." is not remote for that reason alone: fuse.sshfs is,
    // fuse.portal is not. An empty type counts as local.
    for (const char* type : {"ext4", "btrfs", "xfs", "tmpfs", "overlay", "fuse.portal", "vfat", ""})
        EXPECT_FALSE(Volumes::IsRemoteType(type)) << type;
    // The root is mounted on any running system, which makes it a sure example beside a path that
    // is no mount.
    EXPECT_TRUE(Volumes::IsMounted(QStringLiteral("/")));
    EXPECT_FALSE(Volumes::IsMounted(QStringLiteral("/no/such/mount")));
    EXPECT_FALSE(Volumes::MountRoot(QDir::tempPath() + QStringLiteral("/not/yet/there.qmmi")).isEmpty())
        << "a file not made yet is judged by its nearest folder";
}
