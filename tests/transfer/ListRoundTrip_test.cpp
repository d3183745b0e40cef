// Every list exported by the list manager's Export and imported into a
// fresh data file comes back column for column, read with the engine's own
// C interface on both files.
#include "support/FileRows.h"
#include "TransferTestFile.h"

#include "app/ExcludedCategories.h"
#include "app/StoredLocations.h"
#include "transfer/ListExport.h"
#include "transfer/ListImport.h"
#include "transfer/ListImporter.h"

#include <sqlite3.h>

#include <QMap>

namespace {

// The rows of the query on the data file at path, each row its columns as
// text joined by "|" ("NULL" for a null), in the query's order.
QStringList ReadRows(const QString& path, const char* sql)
{
    return FileRows(path, QString::fromUtf8(sql));
}

class ListRoundTripTest : public TransferTestFile {};

} // namespace

TEST_F(ListRoundTripTest, EveryListExportedImportsIntoAFreshDataFileColumnForColumn)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    Prefs::BoolPrefs(Prefs::kPromptForEstimate) = true;
    Prefs::BoolPrefs(Prefs::kPromptForUserField) = true;
    // Billing by project: the hidden standard-rate row is among the
    // categories the list gives, and must still stay home.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    // The timekeepers' list files' options are not the list export's: it
    // writes no lock line and every hidden listing.
    Prefs::BoolPrefs(Prefs::kListExportLock) = true;
    Prefs::BoolPrefs(Prefs::kListExportHidden) = false;
    Exec(QStringLiteral(
        "INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_BillRate, cl_Contact, cl_Company, cl_Address1, "
        "cl_Address2, cl_City, cl_State, cl_Zip, cl_Country, cl_Phone, cl_Email, cl_Calendar, cl_ExtrnRef, "
        "cl_Exclude) VALUES "
        "(1, 'Müller & Söhne \"AG\"', 'MS:1', 1234.5, 'Zoë \"Z\" Ång', 'Müller & Co', 'Straße 1', 'Hof: 2', "
        "'Zürich', 'ZH', '8001', 'Schweiz', '+41 1', 'a@b.ch', 'Work', 'QB-7', 0), "
        "(2, 'Hidden & Co', 'HC', 0.575, '', '', '', '', '', '', '', '', '', '', '', '', 1), "
        "(3, 'Tab\tName: Ltd', 'TN', 95, 'Pat\nLee', '', '', '', '', '', '', '', '', '', '', '', 0)"));
    Exec(QStringLiteral(
        "INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Estimate, pr_CustomData, pr_BillRate, "
        "pr_PONum, pr_Description, pr_Archive, pr_ExtrnRef, pr_Launcher, pr_Exclude) VALUES "
        "(1, 1, 'J:1', 'Merger: Phase \"2\"', 1500, 'Ünïcode & \"x\"', 256.52, 'PO:9', 'Due diligence', 0, "
        "'QB-J1', '/home/pat/Matters/Merger: Phase 2.ods', 0), "
        "(2, 2, 'J2', 'Quiet', 0, '', 0, '', '', 0, '', '', 1)"));
    Exec(QStringLiteral(
        "INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate, bc_ExtrnRef, bc_LEDESType, "
        "bc_MarkupName, bc_MarkupPct, bc_Taxable1, bc_Taxable2, bc_Taxable3, bc_RetainerDefault, bc_Exclude) VALUES "
        "('Invoice preparation', 'Billing: invoices', 1250.25, 0, 0, 'L110', 'A103', 'Rush & Copies', 12, 1, 0, 1, "
        "0, 0), "
        "('Recherche générale', 'Recherche \"R\"', 0, 1, 1, 'E101', 'E', '', 0, 0, 1, 0, 0, 0), "
        "('Mileage', 'Mileage', 0.575, 1, 0, 'E109', 'E', '', 0, 0, 0, 0, 0, 1), "
        "('Retainer', 'Retainer', 0, -4, 1, 'RET', '', '', 0, 0, 0, 0, 1, 0), "
        "('Courtesy', 'Courtesy', 0, 0, 1, 'C1', 'A', '', 0, 0, 0, 0, 0, 0), "
        "('Left out', 'Left out', 10, 0, 0, 'X', '', '', 0, 0, 0, 0, 0, 0)"));
    ASSERT_TRUE(ExcludedCategories::Store({QStringLiteral("left out")}));
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage, mu_Exclude) VALUES "
                        "('Rush & Copies', 12.5, 0), ('Kopien: €', 15, 1), ('Seven and a half', 7.5, 0)"));
    Exec(QStringLiteral(
        "INSERT INTO UserTable (us_Name, us_FirstName, us_LastName, us_ExtrnRef, us_LEDESRole, us_Exclude) VALUES "
        "('Ann Adams', 'Ann', 'Adams', 'AA', 'PT', 0), ('Mary Ann Smith', 'Mary Ann', 'Smith', 'MS', 'AS', 0), "
        "('Dr. Zoë O''Brien', 'Zoë', 'O''Brien', 'ZO:1', 'SR', 1)"));

    const char* const clients = "SELECT cl_Name, cl_Code, cl_BillRate, cl_Contact, cl_Company, cl_Address1, "
                                "cl_Address2, cl_City, cl_State, cl_Zip, cl_Country, cl_Phone, cl_Email, cl_Calendar, "
                                "cl_ExtrnRef, cl_Exclude FROM ClientTable ORDER BY cl_Name";
    const char* const projects = "SELECT c.cl_Name, p.pr_JobNum, p.pr_Name, p.pr_Estimate, p.pr_CustomData, "
                                 "p.pr_BillRate, p.pr_PONum, p.pr_Description, p.pr_Archive, p.pr_ExtrnRef, "
                                 "p.pr_Exclude, p.pr_Launcher FROM ProjectTable p JOIN ClientTable c ON c.cl_ID = p.pr_Client "
                                 "ORDER BY p.pr_Name";
    const char* const categories = "SELECT bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate, bc_ExtrnRef, "
                                   "bc_LEDESType, bc_MarkupName, bc_MarkupPct, bc_Taxable1, bc_Taxable2, bc_Taxable3, "
                                   "bc_RetainerDefault, bc_Exclude FROM BillCatTable WHERE bc_ID > 0 AND bc_Name <> "
                                   "'Left out' ORDER BY bc_Name";
    const char* const markups = "SELECT mu_Name, mu_Percentage, mu_Exclude FROM MarkupTable ORDER BY mu_Name";
    const char* const timekeepers = "SELECT us_Name, us_FirstName, us_LastName, us_ExtrnRef, us_LEDESRole, "
                                    "us_Exclude FROM UserTable ORDER BY us_Name";
    const QString original = db->FilePath();
    // What a list file cannot carry: a tab or line end in a value is a space,
    // and a colon in a client's name a hyphen.
    const auto carried = [](QStringList rows) {
        for (QString& row : rows) {
            row.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            row.replace(QStringLiteral("Tab Name: Ltd"), QStringLiteral("Tab Name- Ltd"));
        }
        return rows;
    };
    const struct {
        ListKind kind;
        const char* query;
        int rows;
    } lists[] = {
        {ListKind::Clients, clients, 3},       {ListKind::Projects, projects, 2},
        {ListKind::Categories, categories, 5}, {ListKind::Markups, markups, 3},
        {ListKind::Timekeepers, timekeepers, 3},
    };
    QMap<int, QStringList> before;
    QMap<int, QString> listFiles;
    for (const auto& list : lists) {
        const QString name = ListKinds::Name(list.kind);
        before[int(list.kind)] = carried(ReadRows(original, list.query));
        ASSERT_EQ(before[int(list.kind)].size(), list.rows) << name.toStdString();
        listFiles[int(list.kind)] = OutFile(name + QStringLiteral(" list.txt"));
        chooser->answers.push_back(listFiles[int(list.kind)]);
        ListExport(dialogs, this->files).ExportList(list.kind);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('\n')).toStdString();
    for (const QString& file : std::as_const(listFiles)) {
        const QByteArray bytes = TempFolders::ReadAll(file);
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << file.toStdString();
        EXPECT_FALSE(bytes.contains("\alock\a")) << file.toStdString();
    }
    const QByteArray categoryFile = TempFolders::ReadAll(listFiles[int(ListKind::Categories)]);
    EXPECT_FALSE(categoryFile.contains("Standard Hourly Rate"));
    EXPECT_FALSE(categoryFile.contains("Left out"));
    // Money in the plain form, whatever the preferences show.
    EXPECT_TRUE(TempFolders::ReadAll(listFiles[int(ListKind::Clients)]).contains("\t1234.50\t"));

    // A fresh data file, opened as the program opens it.
    const QString fresh = folders.DataFile(QStringLiteral("Fresh Data.qm7m"));
    ASSERT_TRUE(DBOps::NewDataFile(fresh));
    DBOps::SetDataDB(nullptr);
    ASSERT_TRUE(DBOps::OpenDataFile(fresh));
    db = DBOps::DataDB();
    for (const char* table : {"UserTable", "MarkupTable", "BillingRates", "ArchiveTable"})
        ASSERT_TRUE(DBOps::VerifyTable(QString::fromLatin1(table), db)) << table;

    for (const auto& list : lists) {
        SCOPED_TRACE(ListKinds::Name(list.kind).toStdString());
        ListImporter importer(listFiles[int(list.kind)], false);
        ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        importer.ImportList(list.kind, false);
        EXPECT_EQ(importer.Added, list.rows) << importer.ImportResult.toStdString();
        EXPECT_EQ(ReadRows(fresh, list.query), before[int(list.kind)]);
    }
}

TEST_F(ListRoundTripTest, ListingsOfOneNameInTwoSpellingsComeBackEachWithItsOwn)
{
    // Two clients whose names differ only in letter case, each with a
    // matter of the same name, and two markups whose names differ only in
    // how an accent is encoded (an older file holds both).
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_City) VALUES "
                        "(1, 'Nguyen Trust 0005', 'NT5A', 'Austin'), (2, 'NGUYEN TRUST 0005', 'NT5B', 'Dallas')"));
    Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES "
                        "(1, 1, 'J-A', 'Matter 01'), (2, 2, 'J-B', 'Matter 01'), (3, 2, 'J-C', 'MATTER 01')"));
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage, mu_Exclude) VALUES (?, 10, 0), (?, 20, 0)"),
         {QStringLiteral("Chlo\u00E9"), QStringLiteral("CHLOE\u0301")});
    const char* const clients = "SELECT cl_Name, cl_Code, cl_City FROM ClientTable ORDER BY cl_Code";
    const char* const projects = "SELECT c.cl_Code, p.pr_JobNum, p.pr_Name FROM ProjectTable p JOIN ClientTable c "
                                 "ON c.cl_ID = p.pr_Client ORDER BY p.pr_JobNum";
    const char* const markups = "SELECT mu_Percentage, mu_Name FROM MarkupTable ORDER BY mu_Percentage";
    const struct {
        ListKind kind;
        const char* query;
    } lists[] = {{ListKind::Clients, clients}, {ListKind::Projects, projects}, {ListKind::Markups, markups}};
    const QString original = db->FilePath();
    QMap<int, QStringList> before;
    QMap<int, QString> listFiles;
    for (const auto& list : lists) {
        before[int(list.kind)] = ReadRows(original, list.query);
        listFiles[int(list.kind)] = OutFile(ListKinds::Name(list.kind) + QStringLiteral(" list.txt"));
        chooser->answers.push_back(listFiles[int(list.kind)]);
        ListExport(dialogs, this->files).ExportList(list.kind);
    }
    // The file's names are composed: the second markup comes back as CHLOÉ.
    before[int(ListKind::Markups)].last() = QStringLiteral("20.0|CHLO\u00C9");

    const QString fresh = folders.DataFile(QStringLiteral("Fresh Data.qm7m"));
    ASSERT_TRUE(DBOps::NewDataFile(fresh));
    DBOps::SetDataDB(nullptr);
    ASSERT_TRUE(DBOps::OpenDataFile(fresh));
    db = DBOps::DataDB();
    for (const auto& list : lists) {
        SCOPED_TRACE(ListKinds::Name(list.kind).toStdString());
        ListImporter importer(listFiles[int(list.kind)], false);
        ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
        importer.ImportList(list.kind, false);
        EXPECT_EQ(importer.Added, before[int(list.kind)].size()) << importer.ImportResult.toStdString();
        EXPECT_EQ(importer.Updated, 0) << importer.ImportResult.toStdString();
        EXPECT_EQ(ReadRows(fresh, list.query), before[int(list.kind)]);
    }

    // Imported again, each row finds the listing spelled just so and
    // changes nothing else; a third spelling matches neither and is told
    // with both named, and nothing is merged.
    const QString again = OutFile(QStringLiteral("Again.txt"));
    ASSERT_TRUE(TempFolders::WriteAll(again, "Nguyen Trust 0005\tNT5A\t\t\t\t\t\tHouston\n"
                                             "nguyen trust 0005\tNT5C\t\t\t\t\t\tEl Paso\n"));
    ListImporter importer(again, false);
    ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
    importer.ImportList(ListKind::Clients, false);
    EXPECT_EQ(importer.Updated, 1);
    EXPECT_EQ(importer.Skipped, 1);
    const QString told = importer.ImportResult;
    EXPECT_TRUE(told.contains(QStringLiteral("The client \"nguyen trust 0005\" was skipped: the data file holds \"")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("\"Nguyen Trust 0005\"")) && told.contains(QStringLiteral("\"NGUYEN TRUST 0005\"")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral(", the same name spelled differently, and it matches none of them exactly.")))
        << told.toStdString();
    EXPECT_EQ(ReadRows(fresh, clients), (QStringList{QStringLiteral("Nguyen Trust 0005|NT5A|Houston"),
                                                     QStringLiteral("NGUYEN TRUST 0005|NT5B|Dallas")}));
}

// An older file holds one name composed and decomposed: the round trip,
// back into the file itself and into a fresh file, keeps both listings, each
// with its own code and its own matter, the decomposed one spelled as
// stored, read back with the engine's C interface.
TEST_F(ListRoundTripTest, OneNameInTwoUnicodeFormsComesBackAsTwoListings)
{
    const QString composed = QStringLiteral("Chlo\u00E9 Partners");
    const QString decomposed = QStringLiteral("Chloe\u0301 Partners");
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_City) VALUES (1, ?, 'CH1', 'Lyon'), "
                        "(2, ?, 'CH2', 'Nice')"),
         {composed, decomposed});
    Exec(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES "
                        "(1, 1, 'CH1-01', 'Dossier'), (2, 2, 'CH2-01', 'Dossier'), (3, 2, 'CH2-02', ?)"),
         {QStringLiteral("Re\u0301vision")});
    Exec(QStringLiteral("INSERT INTO MarkupTable (mu_Name, mu_Percentage, mu_Exclude) VALUES (?, 10, 0), (?, 20, 0)"),
         {QStringLiteral("Cr\u00E8me"), QStringLiteral("Cre\u0300me")});
    const char* const clients = "SELECT cl_Name, cl_Code, cl_City FROM ClientTable ORDER BY cl_Code";
    const char* const projects = "SELECT c.cl_Code, p.pr_JobNum, p.pr_Name FROM ProjectTable p JOIN ClientTable c "
                                 "ON c.cl_ID = p.pr_Client ORDER BY p.pr_JobNum";
    const char* const markups = "SELECT mu_Percentage, mu_Name FROM MarkupTable ORDER BY mu_Percentage";
    const struct {
        ListKind kind;
        const char* query;
    } lists[] = {{ListKind::Clients, clients}, {ListKind::Projects, projects}, {ListKind::Markups, markups}};
    const QString original = db->FilePath();
    QMap<int, QStringList> before;
    QMap<int, QString> listFiles;
    for (const auto& list : lists) {
        before[int(list.kind)] = ReadRows(original, list.query);
        listFiles[int(list.kind)] = OutFile(ListKinds::Name(list.kind) + QStringLiteral(" list.txt"));
        chooser->answers.push_back(listFiles[int(list.kind)]);
        ListExport(dialogs, this->files).ExportList(list.kind);
    }
    ASSERT_EQ(before[int(ListKind::Clients)],
              (QStringList{composed + QStringLiteral("|CH1|Lyon"), decomposed + QStringLiteral("|CH2|Nice")}));
    const auto importAll = [&](const QString& file, int added, int updated) {
        for (const auto& list : lists) {
            SCOPED_TRACE(ListKinds::Name(list.kind).toStdString());
            ListImporter importer(listFiles[int(list.kind)], false);
            ASSERT_EQ(importer.LoadFile(), ListImporter::LoadStatus::Loaded);
            importer.ImportList(list.kind, false);
            const bool projectList = list.kind == ListKind::Projects;
            EXPECT_EQ(importer.Added, projectList ? (added ? 3 : 0) : added) << importer.ImportResult.toStdString();
            EXPECT_EQ(importer.Updated, projectList ? 0 : updated) << importer.ImportResult.toStdString();
            EXPECT_EQ(ReadRows(file, list.query), before[int(list.kind)]);
        }
    };
    // Back into the file itself: each row finds its own listing.
    importAll(original, 0, 2);

    const QString fresh = folders.DataFile(QStringLiteral("Fresh Data.qm7m"));
    ASSERT_TRUE(DBOps::NewDataFile(fresh));
    DBOps::SetDataDB(nullptr);
    ASSERT_TRUE(DBOps::OpenDataFile(fresh));
    db = DBOps::DataDB();
    // A name without a twin is stored composed, as every name is.
    before[int(ListKind::Projects)].last() = QStringLiteral("CH2|CH2-02|R\u00E9vision");
    importAll(fresh, 2, 0);
}

// The billing categories the timekeepers' list files carry (Export Lists,
// in the five columns the timekeepers' program reads) and an import of
// them into a new data file: each category the file can bring back comes
// with its kind, and the summary names every one it skips with why (a
// retainer has no rate of its own and no "NR" in that file) and tells that
// the categories added have no taxes, which the file does not hold. The
// program's own list export carries them whole (above).
TEST_F(ListRoundTripTest, TheTimekeepersCategoryFileBringsEveryCategorysKindOrNamesItsSkips)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    StoredLocations::SetFileAlias(OutFolder(), Prefs::kExportFolder);
    Prefs::BoolPrefs(Prefs::kListExportClients) = false;
    Prefs::BoolPrefs(Prefs::kListExportProjects) = false;
    Prefs::BoolPrefs(Prefs::kListExportCategories) = true;
    Prefs::BoolPrefs(Prefs::kListExportMarkups) = false;
    Prefs::BoolPrefs(Prefs::kListExportLock) = true;
    dialogs.listExport = [] { return true; };
    // A retainer as the category editor saves one: no rate of its own, its
    // no-rate mark not set.
    Exec(QStringLiteral(
        "INSERT INTO BillCatTable (bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate, bc_ExtrnRef, bc_Taxable1, "
        "bc_Taxable2, bc_Taxable3, bc_RetainerDefault) VALUES "
        "('Research', 'Research', 150, 0, 0, 'A102', 1, 0, 1, 0), "
        "('Drafting', 'Drafting', 175, 0, 0, 'A103', 0, 1, 0, 0), "
        "('Retainer', 'Retainer', 0, -4, 0, 'RET', 1, 0, 0, 1), "
        "('Filing fees', 'Filing fees', 0, 1, 1, 'E112', 0, 0, 1, 0), "
        "('Mileage', 'Mileage', 0.575, 1, 0, 'E109', 0, 1, 1, 0)"));
    const char* const categories = "SELECT bc_Name, bc_Type, bc_NoRate OR bc_Type = -4, printf('%.3f', bc_Rate), "
                                   "bc_Taxable1, bc_Taxable2, bc_Taxable3, bc_ExtrnRef, bc_RetainerDefault "
                                   "FROM BillCatTable WHERE bc_ID > 0 ORDER BY bc_Name";
    ASSERT_EQ(ReadRows(db->FilePath(), categories).size(), 5);
    const QString listFile = OutFile(QStringLiteral("Category Export.txt"));

    // The timekeepers' files with rates shown, then with rates left out.
    struct Case {
        bool obscure;
        QStringList after;
        const char* told;
    };
    const QString filingFees = QStringLiteral("Filing fees|1|1|0.000|0|0|0||0");
    const Case cases[] = {
        {false,
         {QStringLiteral("Drafting|0|0|175.000|0|0|0||0"), filingFees, QStringLiteral("Mileage|1|0|0.575|0|0|0||0"),
          QStringLiteral("Research|0|0|150.000|0|0|0||0")},
         "Billing category list: 4 added, 0 overwritten, 1 skipped, 0 could not be saved. Skipped, with no rate "
         "in the file and no \"NR\" mark: \"Retainer\". 4 categories were added without taxes: the file holds "
         "none."},
        {true,
         {filingFees},
         "Billing category list: 1 added, 0 overwritten, 4 skipped, 0 could not be saved. Skipped, with no rate "
         "in the file and no \"NR\" mark: \"Drafting\", \"Mileage\", \"Research\", \"Retainer\". 1 category was "
         "added without taxes: the file holds none."},
    };
    const QString original = db->FilePath();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.obscure ? "rates left out" : "rates shown");
        DBOps::SetDataDB(nullptr);
        ASSERT_TRUE(DBOps::OpenDataFile(original));
        db = DBOps::DataDB();
        Prefs::BoolPrefs(Prefs::kObscureRates) = c.obscure;
        ListExport(dialogs, this->files).HandleExportListsTask();
        ASSERT_TRUE(QFile::exists(listFile));

        // The timekeeper's new data file, and the list import they run.
        const QString fresh = folders.DataFile(QStringLiteral("Timekeeper %1.qm7m").arg(++n));
        ASSERT_TRUE(DBOps::NewDataFile(fresh));
        DBOps::SetDataDB(nullptr);
        ASSERT_TRUE(DBOps::OpenDataFile(fresh));
        db = DBOps::DataDB();
        ListImport import(dialogs);
        ASSERT_TRUE(import.HandleAutoTextListImport(listFile, ListKind::Categories));

        EXPECT_EQ(ReadRows(fresh, categories).join(QLatin1Char('\n')).toStdString(),
                  c.after.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(import.importResult.trimmed().toStdString(), c.told);
    }
}
