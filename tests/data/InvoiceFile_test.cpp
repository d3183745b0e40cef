/*
 * Checks how invoice files are created, opened and brought up to date through DBOps, and reads the
 * results back over separate SQLite connections. Most tests build an old or damaged file from
 * fixture SQL, call DBOps::OpenInvoiceFile, then compare the version stamp, rows, column lists and
 * the "Obsolete" copies on disk. The open invoice file and the data file are shared state inside
 * DBOps, so the test class releases both after a test, and loops that open several files close one
 * before the next. Refusals are read from the returned OpenOutcome, while the prompter log and the
 * notice recorder show what the user would have seen.
 */
#include "core/Prefs.h"
#include "data/DBOps.h"
#include "data/InvoiceDBBase.h"
#include "data/NoticeRecorder.h"
#include "data/OBDataBase.h"
#include "data/ReadOnlyFile.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {


// In creation order: the test of a new file compares this list with sqlite_master sorted by rowid,
// so reordering the names here makes that test fail. Elsewhere the list only drives loops over the
// tables.
const QStringList kInvoiceTables = {QStringLiteral("InvoiceDataTable"), QStringLiteral("InvoiceTable"),
                                    QStringLiteral("InvoiceTotalsTable"), QStringLiteral("InvoiceProjectTable"),
                                    QStringLiteral("InvoiceFileDataTable")};

// Builds a database file from SQL text.
bool buildInvoiceFile(const QString& path, const QString& sql)
{
    // The file need not exist yet, hence true here where the reading helpers pass false. The
    // semicolon put before COMMIT ends a script whose last statement has none; after a script that
    // has one it is an empty statement, which SQLite accepts.
    OBDataBase db(path);
    if (!db.Connect(true))
        return false;
    // One transaction: thousands of single-statement commits would be slow.
    db.DBExecute(QStringLiteral("BEGIN;") + sql + QStringLiteral(";COMMIT;"));
    // Callers assert on this result, so a faulty script shows up as a failed setup and not as a
    // puzzling upgrade result.
    return !db.Error();
}

// extraSql runs after the fixture and in the same transaction, which lets a test damage or restamp
// the file before it is first opened. It is appended directly to the fixture's text, so the
// fixture has to end its last statement with a semicolon.
bool buildFromFixture(const QString& path, const QString& fixture, const QString& extraSql = {})
{
    // QM_TEST_FIXTURES must be a string literal, as it is joined to the folder name at compile
    // time. A fixture that cannot be read gives empty bytes, and the build then stops before a
    // database file is created.
    const QByteArray sql = TempFolders::ReadAll(QStringLiteral(QM_TEST_FIXTURES "/invoice/") + fixture);
    return !sql.isEmpty() && buildInvoiceFile(path, QString::fromUtf8(sql) + extraSql);
}

// Every row of a query, read through a connection of its own.
std::vector<QVariantList> rowsOf(const QString& path, const QString& sql)
{
    // A separate connection sees committed data only, so what the tests read here is also proof
    // that the code under test has committed its work.
    OBDataBase db(path);
    if (!db.Connect(false))
        return {};
    // A failed connection, a failed query and a query without rows all come back as an empty
    // vector. Tests for which that matters check the size first or compare with rows that must be
    // there.
    auto rows = db.DBSelect(sql);
    return rows ? rows->Rows() : std::vector<QVariantList>{};
}

// Gives the first column of the first row, or an invalid QVariant when there is no row. The checks
// that tempDataEntryTable is gone rely on this: SELECT 1 finds no row, so isValid() is false.
QVariant valueOf(const QString& path, const QString& sql)
{
    const auto rows = rowsOf(path, sql);
    return rows.empty() ? QVariant() : rows.front().value(0);
}

// The columns as they stand in the file, in table order, to be set against currentColumns, which
// gives the columns as the program defines them.
QStringList columnsOf(const QString& path, const QString& table)
{
    OBDataBase db(path);
    return db.Connect(false) ? db.ColumnNames(table) : QStringList();
}

// The names of a table's current column list.
QStringList currentColumns(const QString& table)
{
    QStringList names;
    // Cuts the specification at its commas and keeps the first word of each piece: "a Integer, b
    // Double" gives a and b. This holds as long as no piece contains a comma of its own; a type
    // such as DECIMAL(10,2) would be cut in two and add a false name.
    for (const QString& item : DBOps::GetTableSpecs(table).split(QLatin1Char(',')))
        names << item.trimmed().section(QLatin1Char(' '), 0, 0);
    return names;
}

// Picks the alerts out of everything the prompter was asked. Nothing here clears the log, so a
// test that must judge a single open sets up a ScriptedPrompter::Scope of its own around it.
QStringList invoiceAlerts(ScriptedPrompter& prompter)
{
    QStringList out;
    for (const auto& asked : prompter.Log()) {
        if (asked.kind == QLatin1String("Alert"))
            out << asked.message;
    }
    return out;
}

// The number of status texts recorded so far. The cast to int lets the tests compare it with plain
// integer literals without a signed/unsigned mismatch.
int statusCount(const NoticeRecorder& notices)
{
    return static_cast<int>(notices.waits.size());
}

QStringList obsoleteBeside(const QString& folder, const QString& base)
{
    // The base name must be followed directly by " Obsolete", so "Version 1" does not pick up
    // "Version 1.4 Obsolete.qmmi" from the same folder. The star covers both the extension and a
    // number, as in "Empty Obsolete1.qmmi". QDir sorts by name unless told otherwise, which gives
    // the tests a fixed order.
    return QDir(folder).entryList({base + QStringLiteral(" Obsolete*")}, QDir::Files);
}

QStringList obsoleteInTrash(const QString& base)
{
    // The home trash folder as freedesktop.org defines it, with the trashed files themselves under
    // "files". The name pattern is the one used beside the file, so copies are recognised after
    // the move and also when a number was added to the name.
    const QString trash =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Trash/files");
    return QDir(trash).entryList({base + QStringLiteral(" Obsolete*")}, QDir::Files);
}

// Shared ground for the tests: a temporary data folder, a prompter that answers in place of a
// user, and a recorder for status notices. Each test gets a fresh object, but the databases held
// by DBOps outlive it and have to be released by hand.
class InvoiceFile : public testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, since it would otherwise wipe the two labels. The indexes 47 and
        // 54 reappear as the type codes that the upgrade test expects on payment and adjustment
        // lines, so the labels have to be in place before a file is opened.
        Prefs::ResetArrays();
        Prefs::StringPrefs(47) = QStringLiteral("Payment");
        Prefs::StringPrefs(54) = QStringLiteral("Adjustment");
    }
    void TearDown() override
    {
        // GoogleTest runs this after a failed ASSERT as well, so a test that stops halfway does
        // not leave its files open for the next one. It also runs before the members are
        // destroyed, so the databases are closed while their folder still exists.
        DBOps::CloseInvoiceBase();
        DBOps::SetDataDB(nullptr);
    }

    [[nodiscard]] QString path(const QString& name) const { return folders.DataFile(name); }

    // Declared first and therefore destroyed last, after the prompter and the recorder.
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    NoticeRecorder notices;
};

} // namespace

// A new file must be complete from the start: the same tables, columns and version that an
// upgraded file ends up with, so that opening it afterwards has nothing to do.
TEST_F(InvoiceFile, NewFileHasFiveTablesAtVersionThree)
{
    const QString file = path(QStringLiteral("Firm Invoices.qmmi"));
    ASSERT_TRUE(DBOps::NewInvoiceFile(file));
    ASSERT_NE(DBOps::InvoiceDB(), nullptr);
    EXPECT_EQ(DBOps::InvoiceDB()->FilePath(), file);

    // Sorting by rowid lists the tables in the order they were created. The name filter leaves out
    // SQLite's own tables, such as sqlite_sequence, which appear by themselves when a table uses
    // AUTOINCREMENT.
    QStringList tables;
    for (const auto& row : rowsOf(file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite%' ORDER BY rowid")))
        tables << row.value(0).toString();
    EXPECT_EQ(tables, kInvoiceTables);
    for (const QString& table : kInvoiceTables)
        EXPECT_EQ(columnsOf(file, table), currentColumns(table)) << table.toStdString();
    // All rows are fetched, not just the first, because the table must hold exactly one version
    // row. The value 3.0 has an exact binary form, so comparing doubles for equality is sound.
    const auto versions = rowsOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable"));
    ASSERT_EQ(versions.size(), 1U);
    EXPECT_EQ(versions.front().value(0).toDouble(), 3.0);
    EXPECT_EQ(valueOf(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // Opened right after, as the application does: no step, no status.
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    EXPECT_EQ(statusCount(notices), 0);
    EXPECT_TRUE(invoiceAlerts(*prompter).isEmpty());
}

TEST_F(InvoiceFile, NewFileOnTopOfSomethingElseFails)
{
    // Forty repeats make 1320 bytes of text. SQLite takes an empty file for a new database, but
    // content this long without its header is refused, which is the case wanted here.
    const QString file = path(QStringLiteral("notes.qmmi"));
    ASSERT_TRUE(TempFolders::WriteAll(file, QByteArray("These are notes, not a database.\n").repeated(40)));
    EXPECT_FALSE(DBOps::NewInvoiceFile(file));
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
}

TEST_F(InvoiceFile, EveryOldVersionReachesThreeWithEveryRowKept)
{
    const struct {
        const char* fixture;
        const char* base;
        int projectRows; // InvoiceProjectTable rows after the upgrade
        int copiesLeft;  // safety copies of steps that found nothing to do
    } cases[] = {
        // No data file is open, so the step to 1.5 finds no project. The
        // rebuilds before the step to 2 already bring its columns, so that
        // step ends early and leaves its copy beside the file.
        {"v1.sql", "Version 1", 0, 1},
        {"v1.4.sql", "Version 1.4", 0, 1},
        {"v1.5.sql", "Version 1.5", 2, 1},
        {"v1.8.sql", "Version 1.8", 2, 0},
        {"v2.sql", "Version 2", 2, 0},
    };
    // The cases share one folder and one recorder, so each uses its own base name for the file and
    // its copies, and the end of the loop puts the shared state back.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString base = QString::fromUtf8(c.base);
        const QString file = path(base + QStringLiteral(".qmmi"));
        ASSERT_TRUE(buildFromFixture(file, QString::fromUtf8(c.fixture)));
        // Taken before the open, and only from columns that the oldest fixture and the current
        // tables have in common, so the same query can be run again after the upgrade. Sorting by
        // ID matters because a rebuilt table need not return its rows in the old order.
        const auto invoicesBefore = rowsOf(file, QStringLiteral("SELECT in_ID, in_Number, in_Balance, in_Description "
                                                                "FROM InvoiceTable ORDER BY in_ID"));
        const auto linesBefore = rowsOf(file, QStringLiteral("SELECT ind_ID, ind_InvoiceNum, ind_Category, ind_Total "
                                                             "FROM InvoiceDataTable ORDER BY ind_ID"));
        const auto totalsBefore = rowsOf(file, QStringLiteral("SELECT int_ID, int_InvoiceNumber, int_ProjectTotal "
                                                              "FROM InvoiceTotalsTable ORDER BY int_ID"));

        ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
        EXPECT_TRUE(invoiceAlerts(*prompter).isEmpty());
        // Upgrade steps put up a status text; by the time the open returns, it must have been
        // taken down again.
        EXPECT_FALSE(notices.waiting);

        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(), 3.0);
        EXPECT_EQ(valueOf(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(invoicesBefore, rowsOf(file, QStringLiteral("SELECT in_ID, in_Number, in_Balance, in_Description "
                                                              "FROM InvoiceTable ORDER BY in_ID")));
        EXPECT_EQ(linesBefore, rowsOf(file, QStringLiteral("SELECT ind_ID, ind_InvoiceNum, ind_Category, ind_Total "
                                                           "FROM InvoiceDataTable ORDER BY ind_ID")));
        EXPECT_EQ(totalsBefore, rowsOf(file, QStringLiteral("SELECT int_ID, int_InvoiceNumber, int_ProjectTotal "
                                                            "FROM InvoiceTotalsTable ORDER BY int_ID")));
        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT count(*) FROM InvoiceProjectTable")).toInt(), c.projectRows);
        for (const QString& table : kInvoiceTables)
            EXPECT_EQ(columnsOf(file, table), currentColumns(table)) << table.toStdString();
        // The work table of a rebuild must not outlive it. Rows left in it would be taken for an
        // interrupted rebuild at a later open.
        EXPECT_FALSE(valueOf(file, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'tempDataEntryTable'")).isValid());

        // Payment and adjustment lines are typed by their exact label.
        QList<int> types;
        for (const auto& row : rowsOf(file, QStringLiteral("SELECT ind_TypeCode FROM InvoiceDataTable ORDER BY ind_ID")))
            types << row.value(0).toInt();
        // In order of ind_ID the third line is the payment and the fourth the adjustment. The
        // other four match neither label and get 0.
        EXPECT_EQ(types, (QList<int>{0, 0, 47, 54, 0, 0}));

        // Layout texts hold the character 7 where the Mac's line ends were.
        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT in_FieldInfo FROM InvoiceTable WHERE in_ID = 1")).toString(),
                  QStringLiteral("Name\aStreet\aCity"));
        // This text also holds an apostrophe, so a conversion that pasted the text into its SQL
        // without quoting it would break on this row.
        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT in_FieldInfo FROM InvoiceTable WHERE in_ID = 3")).toString(),
                  QStringLiteral("It's\aquoted"));
        // char(13) is the carriage return. The count runs over the whole table, so a single row
        // left unconverted is enough to fail.
        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT count(*) FROM InvoiceTable WHERE in_ColumnInfo LIKE '%'||char(13)||'%'")).toInt(), 0);

        // Every other safety copy went to the Trash once its step had finished.
        EXPECT_EQ(obsoleteBeside(folders.DataFolder(), base).size(), c.copiesLeft);
        // An expectation that fails does not end the loop, so the file is closed and the waiting
        // flag cleared by hand; otherwise one bad case would spoil the checks of the next.
        DBOps::CloseInvoiceBase();
        notices.waiting = false;
    }
}

TEST_F(InvoiceFile, VersionOneGetsTheLayoutDefaults)
{
    // The oldest fixture passes through the whole chain of steps, so values added by an early step
    // must also survive the table rebuilds of the later ones.
    const QString file = path(QStringLiteral("Old.qmmi"));
    ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v1.sql")));
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    const auto rows = rowsOf(file, QStringLiteral("SELECT in_Hide, in_FirstGroupOffset, in_InterProjectOffset, "
                                                  "in_ShowHeaderLine, in_TitleBackFill, in_Version FROM InvoiceTable"));
    // Checked first because the loop below would pass without testing anything if the query had
    // returned no rows.
    ASSERT_EQ(rows.size(), 3U);
    for (const auto& row : rows)
        EXPECT_EQ(row, (QVariantList{0, 12, 30, QStringLiteral("true"), QStringLiteral("false"), 0}));
    // Nine steps, each with its status text.
    EXPECT_EQ(statusCount(notices), 8); // the step to 3 had nothing left to do
    EXPECT_FALSE(obsoleteInTrash(QStringLiteral("Old")).isEmpty());
}

TEST_F(InvoiceFile, ProjectBlocksComeFromTheDataFile)
{
    // The data file gets three projects, one for each case. Project 1 is complete, with spaces
    // around its name and contact to be trimmed and an apostrophe to be kept; project 2 names
    // client 99, who does not exist; project 3 has an empty name.
    const QString dataFile = path(QStringLiteral("data.qm7m"));
    ASSERT_TRUE(buildInvoiceFile(dataFile,
                          QStringLiteral("CREATE TABLE ProjectTable (") + DBOps::GetTableSpecs(QStringLiteral("ProjectTable"))
                              + QStringLiteral("); CREATE TABLE ClientTable (")
                              + DBOps::GetTableSpecs(QStringLiteral("ClientTable")) + QStringLiteral(");")
                              + QStringLiteral(
                                  "INSERT INTO ClientTable (cl_ID, cl_Name, cl_Contact, cl_Company, cl_Address1, "
                                  "cl_Address2, cl_City, cl_State, cl_Zip, cl_Country) VALUES (5, 'Acme', ' Ann Lee ', "
                                  "'Acme Inc', '1 Main St', '', 'Springfield', 'IL', '62701', 'USA');"
                                  "INSERT INTO ProjectTable (pr_ID, pr_Client, pr_Name, pr_JobNum, pr_Description, "
                                  "pr_PONum, pr_Estimate, pr_CustomData) VALUES (1, 5, ' O''Hara Build ', 'J-1', "
                                  "'New site', 'PO-7', 1500.675, 'x');"
                                  "INSERT INTO ProjectTable (pr_ID, pr_Client, pr_Name, pr_JobNum) "
                                  "VALUES (2, 99, 'Orphan', 'J-2');"
                                  "INSERT INTO ProjectTable (pr_ID, pr_Client, pr_Name, pr_JobNum) "
                                  "VALUES (3, 5, '', 'J-3');")));
    // The connection is handed over to DBOps, which owns it from then on until TearDown sets it to
    // null. This has to happen before the invoice file is opened: the step to 1.5 looks the
    // projects up there, and without a data file it adds no project rows.
    auto data = std::make_unique<OBDataBase>(dataFile);
    ASSERT_TRUE(data->Connect(false));
    DBOps::SetDataDB(std::move(data));

    // Version 1.4 is the last one before the step that fills InvoiceProjectTable, so the rows
    // checked below are all made by this open.
    const QString file = path(QStringLiteral("Projects.qmmi"));
    ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v1.4.sql")));
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));

    // Invoice 100 bills jobs 1 (twice) and 2; invoice 101 jobs 1 and 3 (no
    // name: not found); job 0 carries no project.
    const auto rows = rowsOf(file, QStringLiteral("SELECT inp_InvoiceNum, inp_JobID, inp_Client, inp_Project, "
                                                  "inp_Description, inp_PONum, inp_JobNum, inp_Estimate, inp_Contact, "
                                                  "inp_Company, inp_Address, inp_Custom, inp_GridNum "
                                                  "FROM InvoiceProjectTable ORDER BY inp_InvoiceNum, inp_JobID"));
    // Seven parts joined by tabs: company, two address lines, city, state, zip and country. The
    // empty second address line keeps its tab, so the later parts stay in place, and the state is
    // followed by a space.
    const QString address = QStringLiteral("Acme Inc\t1 Main St\t\tSpringfield\tIL \t62701\tUSA");
    // Stands for a text that has nothing to show. It is an empty string, unlike the unset QVariant
    // expected for inp_GridNum, which the upgrade leaves without a value.
    const QString empty;
    // The estimate as money rounds: a half cent up.
    const std::vector<QVariantList> expected = {
        {100, 1, QStringLiteral("Acme"), QStringLiteral("O'Hara Build"), QStringLiteral("New site"),
         QStringLiteral("PO-7"), QStringLiteral("J-1"), 1500.68, QStringLiteral("Ann Lee"), QStringLiteral("Acme Inc"),
         address, QStringLiteral("x"), QVariant()},
        // The client is missing: its texts are empty.
        {100, 2, empty, QStringLiteral("Orphan"), empty, empty, QStringLiteral("J-2"), 0.0, empty, empty, empty, empty,
         QVariant()},
        {101, 1, QStringLiteral("Acme"), QStringLiteral("O'Hara Build"), QStringLiteral("New site"),
         QStringLiteral("PO-7"), QStringLiteral("J-1"), 1500.68, QStringLiteral("Ann Lee"), QStringLiteral("Acme Inc"),
         address, QStringLiteral("x"), QVariant()},
    };
    // Comparing the whole list also proves what must be absent: job 1 appears once on invoice 100
    // although two lines bill it, and neither job 3 nor job 0 has a row.
    EXPECT_EQ(rows, expected);

    // The link tables now exist in the data file.
    EXPECT_EQ(columnsOf(dataFile, QStringLiteral("InvoiceIDMasterTable")), currentColumns(QStringLiteral("InvoiceIDMasterTable")));
    // The setup above created only ProjectTable and ClientTable, so the link tables must have been
    // added to the data file by the code under test.
    EXPECT_EQ(columnsOf(dataFile, QStringLiteral("InvoiceFileIDTable")), currentColumns(QStringLiteral("InvoiceFileIDTable")));
}

TEST_F(InvoiceFile, FailedStepRollsBackAndKeepsItsCopy)
{
    // A 1.5 file without its project table: the step to 1.6 rebuilds the
    // totals table first, then cannot go on.
    const QString file = path(QStringLiteral("Broken.qmmi"));
    // The table is dropped while the file is built, so the file still claims version 1.5 and the
    // lack of the table comes to light only in the middle of a step.
    ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v1.5.sql"), QStringLiteral("DROP TABLE InvoiceProjectTable;")));
    const OpenOutcome opened = DBOps::OpenInvoiceFile(file);
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.failure, OpenOutcome::Failure::UpgradeFailed);
    EXPECT_TRUE(invoiceAlerts(*prompter).isEmpty());
    EXPECT_FALSE(notices.waiting);
    // Nothing was open before this attempt, so nothing may be open after it. When a file was open,
    // it stays, as FailedOpenKeepsThePreviousFileOpen shows.
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);

    EXPECT_EQ(valueOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(), 1.5);
    // The step had already rebuilt this table when it failed. Eleven columns and two rows are its
    // 1.5 state, so the rollback must have covered the rebuild and not just the version stamp.
    EXPECT_EQ(columnsOf(file, QStringLiteral("InvoiceTotalsTable")).size(), 11);
    EXPECT_EQ(valueOf(file, QStringLiteral("SELECT count(*) FROM InvoiceTotalsTable")).toInt(), 2);
    EXPECT_FALSE(valueOf(file, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'tempDataEntryTable'")).isValid());
    EXPECT_EQ(valueOf(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));

    // After a failure the copy stays beside the file instead of going to the Trash, under the
    // file's base name with " Obsolete" added and the extension kept.
    const QStringList copies = obsoleteBeside(folders.DataFolder(), QStringLiteral("Broken"));
    ASSERT_EQ(copies, QStringList{QStringLiteral("Broken Obsolete.qmmi")});
    // The copy is the file as it was before the step.
    EXPECT_EQ(valueOf(folders.DataFile(copies.front()), QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(), 1.5);
}

TEST_F(InvoiceFile, SuccessfulStepSendsItsCopyToTheTrash)
{
    // Starting at 1.8 leaves just two steps to run, and both have real work to do, so neither copy
    // stays behind in the folder.
    const QString file = path(QStringLiteral("Trashed.qmmi"));
    ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v1.8.sql")));
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    // Steps to 2 and to 3 each made a copy and discarded it.
    EXPECT_TRUE(obsoleteBeside(folders.DataFolder(), QStringLiteral("Trashed")).isEmpty());
    // Both copies come from the same base name, so a count of 2 also shows that the second did not
    // replace the first in the Trash.
    EXPECT_EQ(obsoleteInTrash(QStringLiteral("Trashed")).size(), 2);
}

TEST_F(InvoiceFile, VersionsWithoutAStep)
{
    // Each version is stamped on a file with the version 2 layout. The value 1.61 lies right
    // beside 1.6, which the upgrade does pass through, so a near match is not enough to find a
    // step. Version 4 is newer than the current one and still opens.
    const struct {
        const char* version;
        bool opens;
    } cases[] = {
        {"0", false}, {"2.5", false}, {"1.61", false}, {"-1", false}, {"3", true}, {"4", true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        // The counter gives each version a file of its own, odd1.qmmi to odd6.qmmi, so no round
        // builds on top of an earlier one.
        const QString file = path(QStringLiteral("odd%1.qmmi").arg(++n));
        ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v2.sql"),
                                     QStringLiteral("UPDATE InvoiceFileDataTable SET fi_Version = %1;")
                                         .arg(QString::fromUtf8(c.version))));
        // A prompter for this round only, so an alert is blamed on the version that caused it.
        ScriptedPrompter::Scope local;
        const OpenOutcome opened = DBOps::OpenInvoiceFile(file);
        EXPECT_EQ(opened.Opened(), c.opens);
        EXPECT_EQ(opened.failure, c.opens ? OpenOutcome::Failure::None : OpenOutcome::Failure::UpgradeFailed);
        EXPECT_TRUE(invoiceAlerts(*local).isEmpty());
        // The version stays; a file that opens has every column of its
        // tables, one that does not is left as it was.
        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(),
                  QString::fromUtf8(c.version).toDouble());
        // The version 2 layout lacks ind_TypeCode. Files stamped 3 or 4 run no step, yet they have
        // the column after the open, so missing columns are filled in apart from the steps; for a
        // refused file the column must still be missing.
        EXPECT_EQ(columnsOf(file, QStringLiteral("InvoiceDataTable")).contains(QStringLiteral("ind_TypeCode")), c.opens);
        DBOps::CloseInvoiceBase();
    }
}

TEST_F(InvoiceFile, FailedOpenKeepsThePreviousFileOpen)
{
    const QString good = path(QStringLiteral("Good.qmmi"));
    ASSERT_TRUE(DBOps::NewInvoiceFile(good));
    ASSERT_TRUE(DBOps::OpenInvoiceFile(good));
    // Kept to compare addresses later: a failed open has to leave this very connection in place,
    // not close it and open the same file again.
    OBDataBase* before = DBOps::InvoiceDB();

    const QString bad = path(QStringLiteral("Bad.qmmi"));
    // Without a version row there is no version to start from, so the open fails before this file
    // can take the place of the good one.
    ASSERT_TRUE(buildFromFixture(bad, QStringLiteral("v2.sql"), QStringLiteral("DELETE FROM InvoiceFileDataTable;")));
    EXPECT_EQ(DBOps::OpenInvoiceFile(bad).failure, OpenOutcome::Failure::UpgradeFailed);
    EXPECT_EQ(DBOps::InvoiceDB(), before);
    // The remembered path has to agree with the connection; if only one of them changed, the
    // program would name one file while working in another.
    EXPECT_EQ(DBOps::gInvoiceFile(), good);

    // A missing file: no message, and nothing changes either.
    EXPECT_EQ(DBOps::OpenInvoiceFile(path(QStringLiteral("missing.qmmi"))).failure, OpenOutcome::Failure::Silent);
    EXPECT_TRUE(invoiceAlerts(*prompter).isEmpty());
    EXPECT_EQ(DBOps::InvoiceDB(), before);
}

TEST_F(InvoiceFile, LockedAndForeignFilesAreToldApart)
{
    const QString locked = path(QStringLiteral("Locked.qmmi"));
    ASSERT_TRUE(DBOps::NewInvoiceFile(locked));
    // NewInvoiceFile leaves its file open, so it is closed here to make the holder below the only
    // connection to the file.
    DBOps::CloseInvoiceBase();
    OBDataBase holder(locked);
    ASSERT_TRUE(holder.Connect(false));
    // An exclusive lock keeps out readers too, under SQLite's default journal, so not even the
    // version can be read. The busy file in the next test takes the weaker lock that only stops
    // writers.
    holder.DBExecute(QStringLiteral("BEGIN EXCLUSIVE"));
    ASSERT_FALSE(holder.Error());
    EXPECT_EQ(DBOps::OpenInvoiceFile(locked).failure, OpenOutcome::Failure::Locked);
    // Ends the transaction and with it the lock.
    holder.Rollback();

    const QString foreign = path(QStringLiteral("Foreign.qmmi"));
    ASSERT_TRUE(TempFolders::WriteAll(foreign, QByteArray("Not an SQLite file at all.\n").repeated(64)));
    ScriptedPrompter::Scope local;
    // Without its key, an encrypted database as a rule looks to SQLite just like a file of some
    // other kind, since neither starts with the expected header. Both therefore share this one
    // failure.
    EXPECT_EQ(DBOps::OpenInvoiceFile(foreign).failure, OpenOutcome::Failure::Encrypted);
    EXPECT_TRUE(invoiceAlerts(*local).isEmpty());
    EXPECT_EQ(DBOps::InvoiceDB(), nullptr);
}

// A file held by another program in the middle of writing to it is refused
// at the open, not first at the next invoice. A file the user may read but
// not write (an archived year) opens for reading only, when it is current as
// it stands; one an open would have to update is refused by name. Neither
// is written to.
TEST_F(InvoiceFile, ABusyFileIsRefusedAndAReadOnlyFileOpensForReadingOnly)
{
    const QString busy = path(QStringLiteral("Busy.qmmi"));
    const QString readOnly = path(QStringLiteral("ReadOnly.qmmi"));
    const QString old = path(QStringLiteral("Old.qmmi"));
    const QString good = path(QStringLiteral("Good.qmmi"));
    // Each call opens the file it creates, so the last in the list, good, is the one left open. It
    // has to stay last: the other two are opened or locked below as files the program does not
    // hold.
    for (const QString& file : {busy, readOnly, good})
        ASSERT_TRUE(DBOps::NewInvoiceFile(file));
    ASSERT_TRUE(buildFromFixture(old, QStringLiteral("v1.4.sql")));
    // The connection to good. Building the old file used a connection of its own and did not
    // change this one.
    OBDataBase* before = DBOps::InvoiceDB();

    sqlite3* writer = nullptr;
    ASSERT_EQ(sqlite3_open(busy.toUtf8().constData(), &writer), SQLITE_OK);
    // Takes the write lock at once but still lets others read. An open that only read the version
    // would succeed here, so the refusal shows that the open also tries whether it could write.
    ASSERT_EQ(sqlite3_exec(writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(DBOps::OpenInvoiceFile(busy).failure, OpenOutcome::Failure::Locked);
    sqlite3_exec(writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(writer);
    EXPECT_EQ(DBOps::InvoiceDB(), before);
    EXPECT_FALSE(before->IsReadOnly());

    // The content is compared byte for byte afterwards, because a changed version or a half-done
    // step could go unnoticed in a query for a few columns.
    const QByteArray oldBytes = TempFolders::ReadAll(old);
    {
        // The file is read-only for the length of this block. The inner braces matter: the
        // comparison and the later opens expect the normal permissions to be back.
        ReadOnlyFile locked(old);
        // The skip leaves the whole test, including the part on the current file below. A
        // privileged user, for instance, may write in spite of the file's permissions.
        if (!locked.Done())
            GTEST_SKIP() << "this file system cannot make a file read-only for this user";
        const OpenOutcome outcome = DBOps::OpenInvoiceFile(old);
        EXPECT_EQ(outcome.failure, OpenOutcome::Failure::ReadOnlyOld);
        EXPECT_EQ(outcome.kind, FileKind::Invoice);
        EXPECT_EQ(DBOps::InvoiceDB(), before);
    }
    EXPECT_EQ(TempFolders::ReadAll(old), oldBytes);
    // SQLite creates this file when it starts to change a database in its default mode, so one
    // left here would mean that a write had begun.
    EXPECT_FALSE(QFileInfo::exists(old + QStringLiteral("-journal")));

    const QByteArray bytes = TempFolders::ReadAll(readOnly);
    {
        ReadOnlyFile locked(readOnly);
        // An ASSERT and no skip this time: the same kind of lock has just worked in this folder.
        ASSERT_TRUE(locked.Done());
        const OpenOutcome outcome = DBOps::OpenInvoiceFile(readOnly);
        EXPECT_TRUE(outcome.Opened()) << static_cast<int>(outcome.failure);
        ASSERT_NE(DBOps::InvoiceDB(), nullptr);
        EXPECT_EQ(DBOps::gInvoiceFile(), readOnly);
        EXPECT_TRUE(DBOps::InvoiceDB()->IsReadOnly());
        // The connection must be usable and not merely open, so a query is run through it and
        // checked for a row before the field is read.
        const auto version = DBOps::InvoiceDB()->DBSelect(QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable"));
        ASSERT_TRUE(version && !version->AtEnd());
        EXPECT_EQ(version->IdxField(0).toDouble(), InvoiceDBBase::kCurrentVersion);
        // Closed while the file is still read-only, so that closing cannot write to it either; the
        // byte comparison that follows would show it.
        DBOps::CloseInvoiceBase();
    }
    EXPECT_EQ(TempFolders::ReadAll(readOnly), bytes);
    // Writable again, it opens for writing.
    ASSERT_TRUE(DBOps::OpenInvoiceFile(readOnly));
    EXPECT_FALSE(DBOps::InvoiceDB()->IsReadOnly());
}

TEST_F(InvoiceFile, FileWithoutInvoiceLinesKeepsTheCopiesOfItsEmptySteps)
{
    const QString file = path(QStringLiteral("Empty.qmmi"));
    // The projects of an invoice are found through its lines, so without lines the step to 1.5 has
    // nothing to add.
    ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v1.4.sql"), QStringLiteral("DELETE FROM InvoiceDataTable;")));
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    EXPECT_EQ(valueOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(), 3.0);
    EXPECT_EQ(valueOf(file, QStringLiteral("SELECT count(*) FROM InvoiceProjectTable")).toInt(), 0);
    // The step to 1.5 had no invoice to fill in and the step to 2 found its
    // columns: both copies stay, the second under the next free name.
    EXPECT_EQ(obsoleteBeside(folders.DataFolder(), QStringLiteral("Empty")),
              (QStringList{QStringLiteral("Empty Obsolete.qmmi"), QStringLiteral("Empty Obsolete1.qmmi")}));
}

TEST_F(InvoiceFile, StampChangesOnlyTheFirstVersionRow)
{
    const QString file = path(QStringLiteral("Stamp.qmmi"));
    // The table is made by hand because it needs two version rows, 1.2 and 7, whereas a file made
    // by NewInvoiceFile has one.
    ASSERT_TRUE(buildInvoiceFile(file, QStringLiteral("CREATE TABLE InvoiceFileDataTable (fi_Version Double NOT NULL, "
                                               "fi_FileIdentifier Double); INSERT INTO InvoiceFileDataTable VALUES "
                                               "(1.2, NULL); INSERT INTO InvoiceFileDataTable VALUES (7, NULL);")));
    InvoiceDBBase db(file);
    ASSERT_TRUE(db.Connect(false));
    // The first row goes from 1.2 to 1.3 while 7 stays. An UPDATE without a condition would set
    // both to 1.3.
    EXPECT_TRUE(db.SetInvoiceVersion(&db, 1.3));
    QList<double> versions;
    for (const auto& row : rowsOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable ORDER BY rowid")))
        versions << row.value(0).toDouble();
    EXPECT_EQ(versions, (QList<double>{1.3, 7}));

    // Without a row, the row is inserted with exactly the version given.
    db.DBExecute(QStringLiteral("DELETE FROM InvoiceFileDataTable"));
    EXPECT_TRUE(db.SetInvoiceVersion(&db, 1.3));
    EXPECT_EQ(valueOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(), 1.3);
    // A null database is reported as failure instead of being used.
    EXPECT_FALSE(db.SetInvoiceVersion(nullptr, 2));
}

TEST_F(InvoiceFile, RowsLeftOnlyInTheWorkTableComeBack)
{
    // Three states in which a rebuild may have been cut off: the rows are in tempDataEntryTable
    // while the original table is empty (v1, v2) or gone altogether (v1.5). CREATE TABLE AS copies
    // columns and rows but no keys, so the rows have to go back into a properly defined table.
    const struct {
        const char* fixture;
        const char* sql;
        const char* query;
    } cases[] = {
        {"v1.sql", "CREATE TABLE tempDataEntryTable AS SELECT * FROM InvoiceTable; DELETE FROM InvoiceTable;",
         "SELECT in_ID, in_Number, in_Balance, in_Description FROM InvoiceTable ORDER BY in_ID"},
        {"v1.5.sql", "CREATE TABLE tempDataEntryTable AS SELECT * FROM InvoiceTotalsTable; DROP TABLE InvoiceTotalsTable;",
         "SELECT int_ID, int_InvoiceNumber, int_ProjectTotal FROM InvoiceTotalsTable ORDER BY int_ID"},
        {"v2.sql", "CREATE TABLE tempDataEntryTable AS SELECT * FROM InvoiceDataTable; DELETE FROM InvoiceDataTable;",
         "SELECT ind_ID, ind_InvoiceNum, ind_Category, ind_Total FROM InvoiceDataTable ORDER BY ind_ID"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QString file = path(QStringLiteral("Interrupted%1.qmmi").arg(++n));
        ASSERT_TRUE(buildFromFixture(file, QString::fromUtf8(c.fixture)));
        // Read before the rows are moved, to have the true content to compare with after the open.
        const auto before = rowsOf(file, QString::fromUtf8(c.query));
        // Without rows here, the comparison after the open would hold even if everything had been
        // lost.
        ASSERT_FALSE(before.empty());
        OBDataBase raw(file);
        ASSERT_TRUE(raw.Connect(false));
        raw.DBExecute(QString::fromUtf8(c.sql));
        ASSERT_FALSE(raw.Error()) << raw.ErrorMessage().toStdString();
        // Closed before the open, so that this connection cannot get in the way of the upgrade.
        raw.Close();

        ASSERT_TRUE(DBOps::OpenInvoiceFile(file)) << invoiceAlerts(*prompter).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(rowsOf(file, QString::fromUtf8(c.query)), before);
        EXPECT_EQ(valueOf(file, QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable")).toDouble(), 3.0);
        EXPECT_FALSE(valueOf(file, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'tempDataEntryTable'")).isValid());
        EXPECT_EQ(valueOf(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        DBOps::CloseInvoiceBase();
    }
}

TEST_F(InvoiceFile, RowsInBothTheTableAndTheWorkTableStopTheOpenAndChangeNothing)
{
    // Here the original table still has its rows while the work table holds them too, so it is not
    // clear which set is complete. The open refuses rather than choose one and lose the other.
    const QString file = path(QStringLiteral("Both.qmmi"));
    ASSERT_TRUE(buildFromFixture(file, QStringLiteral("v1.sql"),
                                 QStringLiteral("CREATE TABLE tempDataEntryTable AS SELECT * FROM InvoiceTable;")));
    const QByteArray before = TempFolders::ReadAll(file);
    const OpenOutcome opened = DBOps::OpenInvoiceFile(file);
    EXPECT_EQ(opened.failure, OpenOutcome::Failure::UpgradeFailed);
    EXPECT_TRUE(opened.detail.contains(QStringLiteral("InvoiceTable"))) << opened.detail.toStdString();
    EXPECT_EQ(TempFolders::ReadAll(file), before);
    // No copy exists, so the refusal came before the first step had begun its work.
    EXPECT_TRUE(obsoleteBeside(folders.DataFolder(), QStringLiteral("Both")).isEmpty());
}

TEST_F(InvoiceFile, ACurrentFileGetsTheTablesAndColumnsItLacks)
{
    const QString file = path(QStringLiteral("Short.qmmi"));
    ASSERT_TRUE(DBOps::NewInvoiceFile(file));
    // Releases the file before another connection changes its tables.
    DBOps::CloseInvoiceBase();
    {
        // The block ends the life of this connection, so the file is free again when DBOps opens
        // it.
        OBDataBase raw(file);
        ASSERT_TRUE(raw.Connect(false));
        raw.DBExecute(QStringLiteral("DROP TABLE InvoiceProjectTable; ALTER TABLE InvoiceTable DROP COLUMN in_Title;"
                                     "ALTER TABLE InvoiceTotalsTable DROP COLUMN int_Label;"));
        ASSERT_FALSE(raw.Error()) << raw.ErrorMessage().toStdString();
    }
    ASSERT_TRUE(DBOps::OpenInvoiceFile(file));
    for (const QString& table : kInvoiceTables) {
        // Sorted on both sides because SQLite adds a new column at the end of a table: in_Title
        // comes back in another place than the specification gives it. Here only the set of names
        // counts.
        QStringList actual = columnsOf(file, table);
        QStringList expected = currentColumns(table);
        actual.sort();
        expected.sort();
        EXPECT_EQ(actual, expected) << table.toStdString();
    }
    // The stamp already was the current version, so filling in what is missing runs no upgrade
    // step and shows no status.
    EXPECT_EQ(statusCount(notices), 0);
    EXPECT_EQ(valueOf(file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
}
