// The AccountEdge list import over a real data file: which lines are
// records, what each record becomes, what a stored item keeps, and the
// counts.
#include "TransferTestFile.h"

#include "platform/TextEncoding.h"
#include "support/TempFolders.h"
#include "transfer/ListFileLines.h"
#include "transfer/MYOBListImporter.h"

#include <QMap>

namespace {

// A record line of count fields, the given ones filled (those beyond the
// count left out), the others empty.
QString Record(int count, const QMap<int, QString>& filled)
{
    // The list starts as count null strings, which join writes as nothing between its tabs, so an
    // unfilled record still has count - 1 tabs and keeps its field positions.
    QStringList fields(count);
    // QMap walks its keys in ascending order, so the loop can stop at the first key at or past
    // count. A job record cut to 11 fields thus loses its status at index 11 instead of writing
    // past the end of the list.
    for (auto it = filled.begin(); it != filled.end() && it.key() < count; ++it)
        fields[it.key()] = it.value();
    return fields.join(QLatin1Char('\t'));
}

// Builds a customer card of 124 fields: name at 0, code at 2, status at 3. The map is taken by
// value, so the inserts leave the caller's map alone.
QString Card(const QString& name, const QString& code, QMap<int, QString> more = {})
{
    // These inserts replace whatever the caller put at 0, 2 or 3. A card with another status
    // therefore cannot be made here; the tests that need one call Record directly.
    more.insert(0, name);
    more.insert(2, code);
    more.insert(3, QStringLiteral("N"));
    return Record(124, more);
}

// Builds a job of 12 fields, the client's name at 10 and the status N at 11, the last field.
QString Job(const QString& number, const QString& name, const QString& client, const QString& description = {})
{
    return Record(12, {{0, number}, {1, name}, {4, description}, {10, client}, {11, QStringLiteral("N")}});
}

// Builds an activity of 12 fields: key at 0, name at 1, rate at 7, status N at 11. The tests pass
// fields 4, 8 and 9 in more; keys 0, 1, 7 and 11 given there would be replaced.
QString Activity(const QString& key, const QString& name, const QString& rate, QMap<int, QString> more = {})
{
    more.insert(0, key);
    more.insert(1, name);
    more.insert(7, rate);
    more.insert(11, QStringLiteral("N"));
    return Record(12, more);
}

// The last name comes before the first in the record, while the stored us_Name has the first name
// in front. The status sits at 3, as in a customer card.
QString Employee(const QString& last, const QString& first, const QString& card)
{
    return Record(118, {{0, last}, {1, first}, {2, card}, {3, QStringLiteral("N")}});
}

// Runs one import per call of Import against the fixture's database, which stays as it is between
// calls. A test that loops over cases must clear the tables itself, unless it wants to see what a
// second run does.
class MYOBListImporterTest : public TransferTestFile {
protected:
    // Imports the text, written as UTF-8 with its mark or as Windows Latin
    // 1, as the list's file.
    MYOBListImporter Import(ListKind kind, const QString& text, bool overwrite, bool latin = false)
    {
        // The preference is the opposite of overwrite: true keeps what is stored. It is set on
        // each call, so a case never inherits the choice of the case before it.
        Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = !overwrite;
        const QString file = OutFile(QStringLiteral("list.txt"));
        // Only the UTF-8 form carries the three mark bytes; the Latin form starts straight with
        // the text. An empty text in UTF-8 still makes a file of three bytes.
        const QByteArray bytes = latin ? TextEncoding(TextEncoding::Kind::Windows1252).Encode(text)
                                       : QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
        EXPECT_TRUE(TempFolders::WriteAll(file, bytes));
        MYOBListImporter importer(file);
        // EXPECT is used here, not ASSERT, because the fatal form returns without a value and
        // cannot stand in a function that returns one. After a failed import the caller still gets
        // the importer and goes on to its own checks.
        EXPECT_TRUE(importer.Import(kind));
        // Checked after each import made through here, whatever its counts: a transaction left
        // open would take in the statements the test runs next.
        EXPECT_FALSE(db->InTransaction());
        // The importer is handed back so that its counts and messages can be read once the import
        // is over.
        return importer;
    }

    // The first column of the rows, as UTF-8 so that a failure shows them.
    std::vector<std::string> Rows(const QString& sql) const
    {
        // A null result set gives an empty vector, the same as a query without rows. Several
        // columns are compared by joining them with || in the SQL; in SQLite one NULL makes the
        // whole joined value NULL, so columns that may be NULL are wrapped in IFNULL.
        std::vector<std::string> rows;
        auto rs = db->DBSelect(sql);
        for (; rs && !rs->AtEnd(); rs->MoveNext())
            rows.push_back(rs->IdxField(0).toString().toStdString());
        return rows;
    }

    // added, updated, unchanged, skipped, failed
    static std::vector<int> Counts(const MYOBListImporter& importer)
    {
        // The order matters, since the tests compare bare lists: {2, 0, 0, 1, 0} means two added
        // and one skipped. Lines passed over as short, inactive or too long are in none of the
        // five; they have members of their own.
        return {importer.Added, importer.Updated, importer.Unchanged, importer.Skipped, importer.Failed};
    }
};

} // namespace

// Puts the same six kinds of line through four lists, each with its own field count and status
// position. Two of the lines, Alpha and Omega, must come out as records.
TEST_F(MYOBListImporterTest, OnlyLinesWithEveryFieldAndStatusNAreRecords)
{
    // The job records name this client, and a job whose client is not found is skipped. It has to
    // be stored first, and the client query leaves it out by name.
    AddClient(QStringLiteral("Client A"));
    const struct {
        ListKind kind;
        const char* header;
        int fields;
        int status;
        QMap<int, QString> record;
        // Fields that carry the name (for jobs the number too).
        std::vector<int> named;
        const char* names;
    } cases[] = {
        {ListKind::Clients, "Co./Last Name\tFirst Name\tCard ID\tCard Status\tAddress", 124, 3, {{2, QStringLiteral("C1")}}, {0},
         "SELECT cl_Name FROM ClientTable WHERE cl_Name <> 'Client A' ORDER BY 1"},
        {ListKind::Projects, "Job Number\tJob Name\tSub Job Of\tHeader\tDescription\tStart Date", 12, 11,
         {{10, QStringLiteral("Client A")}}, {0, 1}, "SELECT pr_Name FROM ProjectTable ORDER BY 1"},
        {ListKind::Categories, "Activity ID\tActivity Name\tDescription\tUse Desc. On Sale\tNon-Hourly\tType", 12,
         11, {}, {0, 1}, "SELECT bc_Name FROM BillCatTable WHERE bc_ID > 0 ORDER BY 1"},
        {ListKind::Timekeepers, "Co./Last Name\tFirst Name\tCard ID\tCard Status\tCurrency Code\tAddress", 118, 3,
         {{2, QStringLiteral("E1")}}, {0}, "SELECT us_Name FROM UserTable ORDER BY 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(ListKinds::Name(c.kind).toStdString());
        // The name tells the lines apart.
        auto line = [&](const QString& name, int fields, const QString& status) {
            // A copy is filled, because c.record is shared by all the lines of the case.
            QMap<int, QString> record = c.record;
            for (int field : c.named)
                record.insert(field, name);
            // For jobs and activities the status is the last field, index 11 of 12. The short line
            // has 11 fields, so Record drops its status; a short customer card of 123 fields keeps
            // its N at index 3 and is still no record.
            record.insert(c.status, status);
            return Record(fields, record);
        };
        // Mixed line ends, a blank line, the header in the middle and a last
        // record without a line end.
        const QString text = line(QStringLiteral("Short"), c.fields - 1, QStringLiteral("N")) + QStringLiteral("\r\n") +
                             QString::fromLatin1(c.header) + QStringLiteral("\n") +
                             line(QStringLiteral("Inactive"), c.fields, QStringLiteral("I")) + QStringLiteral("\r") +
                             line(QStringLiteral("Blank"), c.fields, QString()) + QStringLiteral("\n\n") +
                             line(QStringLiteral("Alpha"), c.fields, QStringLiteral("N")) + QStringLiteral("\r\n") +
                             line(QStringLiteral("Omega"), c.fields + 3, QStringLiteral("N"));
        // The text ends lines with CR LF, LF and a lone CR, and each must count as one line end.
        // Omega has three fields more than needed and no line end, and is still a record.
        const MYOBListImporter importer = Import(c.kind, text, false);
        EXPECT_EQ(Rows(QString::fromLatin1(c.names)), (std::vector<std::string>{"Alpha", "Omega"}));
        EXPECT_EQ(Counts(importer), (std::vector<int>{2, 0, 0, 0, 0}));
        // The short line is named, never passed over in silence.
        EXPECT_EQ(importer.TooFewFields, 1);
        // The line is told by its first field, which is all a user has to find it by in the file.
        EXPECT_TRUE(importer.CountsText().contains(QStringLiteral("not imported: \"Short\".")))
            << importer.CountsText().toStdString();
    }
}

// Covers the full mapping of a customer card, the reading of a Latin file, and the two ways a card
// is incomplete: no name, or no code.
TEST_F(MYOBListImporterTest, ACustomerCardBecomesAClientAndIncompleteCardsAreCounted)
{
    const QString text =
        Card(QStringLiteral("Acme Ltd"), QStringLiteral("C100"),
             {{1, QStringLiteral("Wile")}, {5, QStringLiteral("1 Main St")}, {6, QStringLiteral("Suite 2")}, {9, QStringLiteral("Springfield")}, {10, QStringLiteral("IL")}, {11, QStringLiteral("62704")},
              {12, QStringLiteral("USA")}, {13, QStringLiteral("555-1234")}, {17, QStringLiteral("a@acme.com")}, {19, QStringLiteral("Wile E. Coyote")}, {94, QStringLiteral("$85.00")},
              {123, QStringLiteral("EXT-7")}}) +
        QStringLiteral("\n") + Card(QStringLiteral("Müller: Söhne & Cie"), QStringLiteral("MS"), {{9, QStringLiteral("Zürich")}, {94, QStringLiteral("€ 1,234.50")}}) +
        QStringLiteral("\n") + Card(QString(), QStringLiteral("X1")) + QStringLiteral("\n") + Card(QStringLiteral("No Code"), QString()) + QStringLiteral("\n");
    // The text is written as Windows-1252, which has the euro sign as well as the umlauts, so €
    // 1,234.50 has to be decoded before it can be read as 1234.5.
    const MYOBListImporter importer = Import(ListKind::Clients, text, false, true);
    // No IFNULL is used, so the second row also shows that blank fields of a new client are stored
    // as empty strings: one NULL would empty the whole row. The company is filled from the card's
    // name, after its colon became a hyphen.
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Company || '|' || cl_Code || '|' || cl_BillRate || '|' "
                                  "|| cl_Address1 || '|' || cl_Address2 || '|' || cl_City || '|' || cl_State || '|' || "
                                  "cl_Zip || '|' || cl_Country || '|' || cl_Phone || '|' || cl_Email || '|' || "
                                  "cl_Contact || '|' || cl_ExtrnRef FROM ClientTable ORDER BY cl_Name")),
              (std::vector<std::string>{"Acme Ltd|Acme Ltd|C100|85.0|1 Main St|Suite 2|Springfield|IL|62704|USA|"
                                        "555-1234|a@acme.com|Wile E. Coyote|EXT-7",
                                        "Müller- Söhne & Cie|Müller- Söhne & Cie|MS|1234.5|||Zürich|||||||"}));
    // The two are the card without a name and the card without a code. They are also the 2 under
    // skipped in the counts below.
    EXPECT_EQ(importer.ClientSkipCount, 2);
    EXPECT_EQ(Counts(importer), (std::vector<int>{2, 0, 0, 2, 0}));
    // The whole text is compared, so it also shows that notes with nothing to tell, such as those
    // on inactive cards or short lines, are left out.
    EXPECT_EQ(importer.CountsText(),
              QStringLiteral("Client list: 2 added, 0 updated, 0 unchanged, 2 skipped, 0 could not be saved. In 1 "
                             "name a colon was changed to a hyphen."));
}

// The stored name is ACME LTD and the card says Acme Ltd, so each case relies on names being
// matched without regard to case. Were they not, a second client would be added and the single
// expected row would not match.
TEST_F(MYOBListImporterTest, AStoredClientGetsItsCodeOrTheWholeCardAndKeepsWhatTheCardLacks)
{
    // When keeping, at most the code changes: c100 against C100 counts as the same code, C200
    // replaces C100, and a stored *None stays. When overwriting, name, code, city and rate come
    // from the card, while calendar and exclusion, which a card does not carry, stay.
    const struct {
        bool overwrite;
        const char* storedCode;
        const char* cardCode;
        const char* after;
        std::vector<int> counts;
    } cases[] = {
        {false, "C100", "c100", "ACME LTD|C100|Old Town|50.0|Work|1", {0, 0, 1, 0, 0}},
        {false, "C100", "C200", "ACME LTD|C200|Old Town|50.0|Work|1", {0, 1, 0, 0, 0}},
        {false, "*None", "C200", "ACME LTD|*None|Old Town|50.0|Work|1", {0, 0, 1, 0, 0}},
        {true, "C100", "C200", "Acme Ltd|C200|Springfield|85.0|Work|1", {0, 1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.storedCode) + " " + c.cardCode + (c.overwrite ? " overwrite" : " keep"));
        // The cases share one database, so the client left by the case before has to go; otherwise
        // the query would return two rows.
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code, cl_City, cl_BillRate, cl_Calendar, cl_Exclude) "
                            "VALUES ('ACME LTD', ?, 'Old Town', 50, 'Work', 1)"),
             {QString::fromLatin1(c.storedCode)});
        const MYOBListImporter importer = Import(
            ListKind::Clients,
            Card(QStringLiteral("Acme Ltd"), QString::fromLatin1(c.cardCode), {{9, QStringLiteral("Springfield")}, {94, QStringLiteral("$85.00")}}),
            c.overwrite);
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code || '|' || cl_City || '|' || cl_BillRate || "
                                      "'|' || cl_Calendar || '|' || cl_Exclude FROM ClientTable")),
                  std::vector<std::string>{c.after});
        EXPECT_EQ(Counts(importer), c.counts);
    }
}

// Each rate form gets an activity of its own, named Rate 0 to Rate 4, so a wrong reading points to
// the text that caused it.
TEST_F(MYOBListImporterTest, ActivitiesBecomeCategoriesWithTheirRatesRead)
{
    // A blank rate is read as 0 and does not refuse the activity. The minus may stand before the
    // currency sign, and a currency code may follow the amount.
    const struct {
        const char* rate;
        double read;
    } rates[] = {{"$85.00", 85}, {"$1,234.50", 1234.5}, {"", 0}, {"-$12.5", -12.5}, {"90 USD", 90}};
    QString text = Activity(QStringLiteral("CONSULT"), QStringLiteral("Consulting"), QStringLiteral("$85.00"),
                            {{4, QStringLiteral("X")}, {8, QStringLiteral("OT")}, {9, QStringLiteral("Y")}}) +
                   QStringLiteral("\n") + Activity(QStringLiteral("InvoiceCategory"), QStringLiteral("Invoice"), QString()) + QStringLiteral("\n") +
                   Activity(QString(), QStringLiteral("No key"), QString()) + QStringLiteral("\n");
    for (int i = 0; i < int(std::size(rates)); ++i)
        text += Activity(QStringLiteral("R%1").arg(i), QStringLiteral("Rate %1").arg(i),
                         QString::fromLatin1(rates[i].rate)) +
                QStringLiteral("\n");
    const MYOBListImporter importer = Import(ListKind::Categories, text, false);
    // A new category takes its name as its alias and the activity's key as its external reference.
    // The X, OT and Y given in fields 4, 8 and 9 go with the type 1, the LEDES type OT and the
    // taxable 1 of this row.
    EXPECT_EQ(Rows(QStringLiteral("SELECT bc_Name || '|' || bc_Alias || '|' || bc_Type || '|' || bc_Rate || '|' || "
                                  "bc_LEDESType || '|' || bc_Taxable1 || '|' || bc_ExtrnRef FROM BillCatTable "
                                  "WHERE bc_Name = 'Consulting'")),
              std::vector<std::string>{"Consulting|Consulting|1|85.0|OT|1|CONSULT"});
    for (int i = 0; i < int(std::size(rates)); ++i) {
        SCOPED_TRACE(rates[i].rate);
        EXPECT_DOUBLE_EQ(
            Value(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_Name = ?"), {QStringLiteral("Rate %1").arg(i)})
                .toDouble(),
            rates[i].read);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_Name IN ('Invoice', 'No key')")), 0);
    // Six added are Consulting and the five rates. Two skipped are the activity with the key
    // InvoiceCategory and the one with no key.
    EXPECT_EQ(Counts(importer), (std::vector<int>{6, 0, 0, 2, 0}));
}

// The category is found by name without regard to case. Each case imports the file twice, once to
// see the change and once to see that nothing is left to change.
TEST_F(MYOBListImporterTest, AStoredCategoryGetsItsKeyOrTheActivityAndKeepsWhatTheFileLacks)
{
    const QString text = Activity(QStringLiteral("RES"), QStringLiteral("Research"), QStringLiteral("$120.00"),
                                  {{4, QStringLiteral("X")}, {8, QStringLiteral("L1")}, {9, QStringLiteral("Y")}});
    // When keeping, only the external reference is written, and that alone counts as an update.
    // When overwriting, name, type, rate, LEDES type and tax flag follow the file; the alias, the
    // markup and the exclusion stay as stored.
    const struct {
        bool overwrite;
        const char* after;
    } cases[] = {
        {false, "RESEARCH|Res|0|100.0||0|RES|Rush|10|1"},
        {true, "Research|Res|1|120.0|L1|1|RES|Rush|10|1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overwrite);
        // Rows with a bc_ID of 0 or less are left in place here and filtered out in the queries,
        // so that only the test's own categories are counted and compared.
        Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
        const int id = AddCategoryRow(QStringLiteral("RESEARCH"), 100, QStringLiteral("Res"));
        // The columns are given values other than the file's, so that a kept value and an imported
        // one can be told apart. The empty LEDES type also keeps the joined row from becoming
        // NULL.
        Exec(QStringLiteral("UPDATE BillCatTable SET bc_MarkupName = 'Rush', bc_MarkupPct = 10, bc_Exclude = 1, "
                            "bc_LEDESType = '', bc_Taxable1 = 0 WHERE bc_ID = ?"),
             {id});
        const char* row = "SELECT bc_Name || '|' || bc_Alias || '|' || bc_Type || '|' || bc_Rate || '|' || "
                          "bc_LEDESType || '|' || bc_Taxable1 || '|' || bc_ExtrnRef || '|' || bc_MarkupName || '|' || "
                          "bc_MarkupPct || '|' || bc_Exclude FROM BillCatTable WHERE bc_ID > 0";
        EXPECT_EQ(Counts(Import(ListKind::Categories, text, c.overwrite)), (std::vector<int>{0, 1, 0, 0, 0}));
        EXPECT_EQ(Rows(QString::fromLatin1(row)), std::vector<std::string>{c.after});
        // The query returns the ID itself, not a number of rows. An equal ID shows that the row
        // was updated in place; deleting and inserting it again could break what refers to the
        // category.
        EXPECT_EQ(Count(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_ID > 0")), id);
        // The same file again finds the category and has nothing to change.
        EXPECT_EQ(Counts(Import(ListKind::Categories, text, c.overwrite)), (std::vector<int>{0, 0, 1, 0, 0}));
    }
}

// Unlike the client cases, the two runs build on each other: the second, with overwrite, meets the
// timekeepers that the first one added.
TEST_F(MYOBListImporterTest, EmployeeCardsBecomeTimekeepersAndFailedSavesAreCounted)
{
    Exec(QStringLiteral("INSERT INTO UserTable (us_Name, us_FirstName, us_LastName, us_ExtrnRef, us_LEDESRole, "
                        "us_Exclude) VALUES ('mary smith', 'mary', 'smith', 'E00', 'Partner', 1)"));
    // The trigger makes SQLite abort the insert of this one name, which gives a failed save
    // without harming the database. The other cards must still be stored, so one failure may not
    // undo or stop the rest.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON UserTable WHEN NEW.us_Name = 'Broken Card' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QString text = Employee(QStringLiteral("Smith"), QStringLiteral("Mary"), QStringLiteral("E01")) + QStringLiteral("\n") +
                         Employee(QStringLiteral("Öberg"), QStringLiteral("Åsa"), QStringLiteral("E02")) + QStringLiteral("\n") +
                         Employee(QStringLiteral("Tempco"), QString(), QStringLiteral("E03")) + QStringLiteral("\n") +
                         Employee(QStringLiteral("Card"), QStringLiteral("Broken"), QStringLiteral("E04")) + QStringLiteral("\n");
    const char* rows = "SELECT us_Name || '|' || us_FirstName || '|' || us_LastName || '|' || us_ExtrnRef || '|' || "
                       "IFNULL(us_LEDESRole, '') || '|' || IFNULL(us_Exclude, 0) FROM UserTable ORDER BY us_ID";
    // The first run adds two, updates the stored timekeeper's reference from E00 to E01 and fails
    // on one. The second changes only the spelling of that name, finds the two added ones
    // unchanged and fails on the refused card again. Both runs account for all four cards.
    const struct {
        bool overwrite;
        const char* mary;
        std::vector<int> counts;
    } cases[] = {
        {false, "mary smith|mary|smith|E01|Partner|1", {2, 1, 0, 0, 1}},
        {true, "Mary Smith|Mary|Smith|E01|Partner|1", {0, 1, 2, 0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overwrite);
        const MYOBListImporter importer = Import(ListKind::Timekeepers, text, c.overwrite);
        // A card with only a last name, Tempco, has that name stored as the full name, the first
        // name and the last name. Role and exclusion are not in the file, so the existing row
        // keeps Partner and 1 even when overwritten.
        EXPECT_EQ(Rows(QString::fromLatin1(rows)),
                  (std::vector<std::string>{c.mary, "Åsa Öberg|Åsa|Öberg|E02||0", "Tempco|Tempco|Tempco|E03||0"}));
        EXPECT_EQ(Counts(importer), c.counts);
        EXPECT_EQ(importer.UserSaveFailure, 1);
    }
}

// A job is matched by its client and its name, not by its number: the last import brings new
// numbers for a known name and must add no project.
TEST_F(MYOBListImporterTest, JobsFindTheirProjectByClientAndNameSoARunAgainAddsNothing)
{
    // Stored directly, this client keeps its colon, unlike one that comes from a card. A job must
    // find it in this form too, and in another case: the file says smith: jones.
    const int smith = AddClient(QStringLiteral("Smith: Jones"));
    const int cafe = AddClient(QStringLiteral("Café Noël"));
    const QString text = Job(QStringLiteral("J1"), QStringLiteral("Phase: 1"), QStringLiteral("smith: jones"),
                             QStringLiteral("First")) +
                         QStringLiteral("\n") + Job(QStringLiteral("J2"), QStringLiteral("Étude"), QStringLiteral("Café Noël")) +
                         QStringLiteral("\n") + Job(QStringLiteral("J3"), QStringLiteral("Orphan"), QStringLiteral("Nobody")) + QStringLiteral("\n") +
                         Job(QStringLiteral("J4"), QString(), QStringLiteral("Café Noël")) + QStringLiteral("\n");
    const char* rows = "SELECT pr_Client || '|' || pr_Name || '|' || pr_JobNum || '|' || pr_ExtrnRef || '|' || "
                       "IFNULL(pr_Description, '') || '|' || IFNULL(pr_Estimate, 0) FROM ProjectTable ORDER BY pr_ID";
    // The job's number goes into both pr_JobNum and pr_ExtrnRef. A colon in a project's name
    // stays, while one in an imported client's name is changed.
    const std::vector<std::string> expected = {std::to_string(smith) + "|Phase: 1|J1|J1|First|500.0",
                                               std::to_string(cafe) + "|Étude|J2|J2||0.0"};
    // The first run adds J1 and J2, and later runs find them unchanged in either mode. J3 has no
    // known client and J4 has no name, so two are skipped each time, but only J3 counts as a
    // missed client.
    const struct {
        bool overwrite;
        std::vector<int> counts;
    } runs[] = {{false, {2, 0, 0, 2, 0}}, {false, {0, 0, 2, 2, 0}}, {true, {0, 0, 2, 2, 0}}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.overwrite);
        const MYOBListImporter importer = Import(ListKind::Projects, text, run.overwrite, true);
        // The update comes after the import, because the first run has no J1 before it. It also
        // leaves an estimate of 500 in place for the last import, which has no such update after
        // it and so shows that overwriting keeps the value.
        Exec(QStringLiteral("UPDATE ProjectTable SET pr_Estimate = 500 WHERE pr_JobNum = 'J1'"));
        EXPECT_EQ(Rows(QString::fromLatin1(rows)), expected);
        EXPECT_EQ(Counts(importer), run.counts);
        EXPECT_EQ(importer.ClientMissCount, 1);
    }
    // Overwriting takes the later of two lines of a job, and keeps what the
    // file does not carry.
    const MYOBListImporter importer =
        Import(ListKind::Projects,
               Job(QStringLiteral("J1a"), QStringLiteral("PHASE: 1"), QStringLiteral("Smith: Jones"),
                   QStringLiteral("Second")) +
                   QStringLiteral("\n") +
                   Job(QStringLiteral("J1b"), QStringLiteral("Phase: 1"), QStringLiteral("Smith: Jones"),
                       QStringLiteral("Third")),
               true);
    // The first line matches through PHASE: 1 and is written, then the second line is written over
    // it, so J1b and Third remain. Customer cards differ: there a second card of the same name is
    // refused.
    EXPECT_EQ(Rows(QString::fromLatin1(rows)).at(0), std::to_string(smith) + "|Phase: 1|J1b|J1b|Third|500.0");
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ProjectTable")), 2);
    // Both lines count as updates, although they end in the same row.
    EXPECT_EQ(Counts(importer), (std::vector<int>{0, 2, 0, 0, 0}));
}

TEST_F(MYOBListImporterTest, AFileThatCannotBeReadIsToldAndAnEmptyOneImportsNothing)
{
    // The importer is made directly, since the Import helper would write the file first and expect
    // success. The problem is told through the return value and LoadProblem together.
    MYOBListImporter missing(OutFile(QStringLiteral("Customers.txt")));
    EXPECT_FALSE(missing.Import(ListKind::Clients));
    EXPECT_FALSE(missing.LoadProblem.isEmpty());

    for (ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Timekeepers,
                          ListKind::Markups}) {
        SCOPED_TRACE(ListKinds::Name(kind).toStdString());
        // The file is not quite empty: it holds the UTF-8 mark and nothing else. The mark may not
        // be taken for a line, or it would show up in a count or as a load problem.
        const MYOBListImporter importer = Import(kind, QString(), true);
        EXPECT_EQ(Counts(importer), (std::vector<int>{0, 0, 0, 0, 0}));
        EXPECT_TRUE(importer.LoadProblem.isEmpty());
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM ClientTable) + (SELECT COUNT(*) FROM ProjectTable) + "
                                   "(SELECT COUNT(*) FROM UserTable) + (SELECT COUNT(*) FROM BillCatTable WHERE "
                                   "bc_ID > 0)")),
              0);
    EXPECT_TRUE(Integrity());
}

// A blank field on a card means nothing is known, not that the stored value should be cleared.
// This matters for overwriting, where every filled field does replace the stored one.
TEST_F(MYOBListImporterTest, AnOverwriteOfAStoredClientKeepsWhatTheCardLeavesBlank)
{
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code, cl_Contact, cl_Company, cl_Address1, cl_Address2, "
                        "cl_City, cl_State, cl_Zip, cl_Country, cl_Phone, cl_Email, cl_BillRate, cl_ExtrnRef) VALUES "
                        "('Acme Ltd', 'C100', 'Wile', 'Acme Holdings', '1 Main St', 'Suite 2', 'Springfield', 'IL', "
                        "'62704', 'USA', '555-1234', 'a@acme.com', 85, 'EXT-7')"));
    // All thirteen columns are read as one string, so a change in any of them shows, not just in
    // the field the card fills.
    const auto stored = [&] {
        return Rows(QStringLiteral("SELECT cl_Code || '|' || cl_Contact || '|' || cl_Company || '|' || cl_Address1 || "
                                   "'|' || cl_Address2 || '|' || cl_City || '|' || cl_State || '|' || cl_Zip || '|' || "
                                   "cl_Country || '|' || cl_Phone || '|' || cl_Email || '|' || cl_BillRate || '|' || "
                                   "cl_ExtrnRef FROM ClientTable"));
    };
    // A blank card changes nothing; a filled field replaces its value alone.
    Import(ListKind::Clients, Card(QStringLiteral("Acme Ltd"), QStringLiteral("C100")), true);
    // Two values would be easy to lose here: the company, which a new client takes from its name,
    // and the rate, where a blank could be stored as 0. Both stay, Acme Holdings and 85.
    EXPECT_EQ(stored(), (std::vector<std::string>{"C100|Wile|Acme Holdings|1 Main St|Suite 2|Springfield|IL|62704|USA|"
                                                  "555-1234|a@acme.com|85.0|EXT-7"}));
    Import(ListKind::Clients, Card(QStringLiteral("Acme Ltd"), QStringLiteral("C100"), {{9, QStringLiteral("Shelbyville")}}), true);
    EXPECT_EQ(stored(), (std::vector<std::string>{"C100|Wile|Acme Holdings|1 Main St|Suite 2|Shelbyville|IL|62704|USA|"
                                                  "555-1234|a@acme.com|85.0|EXT-7"}));
}

// Which separator marks the decimals is taken from the amount, not from the currency sign:
// 1.250,00 and 1,250.00 both give 1250, and 12,50 gives 12.5. Spaces may group digits too, as in
// CHF 1 250,75.
TEST_F(MYOBListImporterTest, AmountsAreReadInTheFilesOwnFormWhateverTheCurrencySign)
{
    const struct {
        const char* text;
        double read;
    } amounts[] = {
        {"\u20ac1.250,00", 1250}, {"$1,250.00", 1250},     {"1.234.567,89 \u20ac", 1234567.89},
        {"\u00a31,234,567.89", 1234567.89}, {"12,50", 12.5}, {"$85.00", 85},
        {"CHF 1 250,75", 1250.75}, {"1250", 1250},          {"", 0},
    };
    QString text;
    // The texts are decoded as UTF-8 here because some hold a euro or pound sign. The index in the
    // name ties each stored rate back to its row in the table above.
    for (int i = 0; i < int(std::size(amounts)); ++i)
        text += Activity(QStringLiteral("R%1").arg(i), QStringLiteral("Rate %1").arg(i),
                         QString::fromUtf8(amounts[i].text)) +
                QStringLiteral("\n");
    Import(ListKind::Categories, text, false);
    for (int i = 0; i < int(std::size(amounts)); ++i) {
        SCOPED_TRACE(amounts[i].text);
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_Name = ?"),
                               {QStringLiteral("Rate %1").arg(i)})
                             .toDouble(),
                         amounts[i].read);
    }
}

// The two lists have to agree: the client is stored under a changed name, while the job file still
// has the name with its colon. The clients must be imported first, since a job without a stored
// client is skipped.
TEST_F(MYOBListImporterTest, AColonInAClientsNameBecomesAHyphenSoItsJobsFindIt)
{
    const MYOBListImporter clients =
        Import(ListKind::Clients, Card(QStringLiteral("Smith: Jones"), QStringLiteral("SJ")), false);
    Import(ListKind::Projects, Job(QStringLiteral("J1"), QStringLiteral("Audit"), QStringLiteral("Smith: Jones")),
           false);
    // The inner join gives a row only if pr_Client holds the ID of a stored client, so the one row
    // shows that the job was tied to Smith- Jones.
    EXPECT_EQ(Rows(QStringLiteral("SELECT c.cl_Name || '|' || p.pr_Name FROM ProjectTable p JOIN ClientTable c ON "
                                  "c.cl_ID = p.pr_Client")),
              std::vector<std::string>{"Smith- Jones|Audit"});
    EXPECT_EQ(clients.ColonChanges, 1);
}

// Each kind of line that is passed over has its own member and its own sentence, so that a count
// lower than the file's number of cards can be explained.
TEST_F(MYOBListImporterTest, InactiveCardsAndLinesTooLongToBeCardsAreCountedAndTold)
{
    // The two inactive cards are made with Record, because Card would set their status to N. The
    // last card is complete and active; its field of 1,048,576 characters alone makes the line too
    // long.
    const QString text = Card(QStringLiteral("Acme Ltd"), QStringLiteral("C1")) + QStringLiteral("\n") +
                         Record(124, {{0, QStringLiteral("Gone")}, {2, QStringLiteral("G1")}, {3, QStringLiteral("Y")}}) +
                         QStringLiteral("\n") + Record(124, {{0, QStringLiteral("Blank")}, {2, QStringLiteral("B1")}}) + QStringLiteral("\n") +
                         Card(QStringLiteral("Huge"), QStringLiteral("H1"), {{19, QString(1024 * 1024, QLatin1Char('x'))}}) +
                         QStringLiteral("\n");
    const MYOBListImporter importer = Import(ListKind::Clients, text, false);
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name FROM ClientTable")), std::vector<std::string>{"Acme Ltd"});
    // The card with status Y and the one with a blank status both count as inactive.
    EXPECT_EQ(importer.Inactive, 2);
    EXPECT_EQ(importer.TooLong, 1);
    EXPECT_EQ(importer.CountsText(),
              QStringLiteral("Client list: 1 added, 0 updated, 0 unchanged, 0 skipped, 0 could not be saved. 2 "
                             "inactive cards were passed over. 1 line was too long to be read."));
}

// Runs in both modes because the rule does not depend on the choice: overwriting applies to what
// was stored before the import, not to a card of the same file.
TEST_F(MYOBListImporterTest, ASecondCardOfANameIsRefusedWithItsCardIDAndAShortLineIsNamed)
{
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        // Without this the second pass would find the client of the first, and its first card
        // would count as unchanged instead of added.
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        const QString text =
            Card(QStringLiteral("Delgado Partners"), QStringLiteral("DLG1"),
                 {{9, QStringLiteral("Austin")}, {19, QStringLiteral("Rosa Delgado")}, {94, QStringLiteral("$200.00")}}) +
            QStringLiteral("\n") +
            Card(QStringLiteral("Delgado Partners"), QStringLiteral("DLG2"),
                 {{9, QStringLiteral("Dallas")}, {19, QStringLiteral("Luis Delgado")}, {94, QStringLiteral("$250.00")}}) +
            QStringLiteral("\n") + Record(40, {{0, QStringLiteral("Cut Short")}, {2, QStringLiteral("CS1")}}) +
            QStringLiteral("\n");
        const MYOBListImporter importer = Import(ListKind::Clients, text, overwrite);
        const auto rows = db->DBSelect(
            QStringLiteral("SELECT cl_Name || '|' || cl_Code || '|' || cl_City || '|' || cl_Contact || '|' || "
                           "cl_BillRate FROM ClientTable"));
        // The checks are fatal here, as the lines after them read through the pointer and from the
        // first row.
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->RecordCount(), 1);
        // City, contact and rate differ between the two cards, so this also shows that nothing of
        // DLG2 was mixed into the stored client, not even in a field of its own.
        EXPECT_EQ(rows->IdxField(0).toString(), QStringLiteral("Delgado Partners|DLG1|Austin|Rosa Delgado|200.0"));
        // The second card counts as skipped. The short line does not; it is counted in
        // TooFewFields alone.
        EXPECT_EQ(Counts(importer), (std::vector<int>{1, 0, 0, 1, 0}));
        EXPECT_EQ(importer.TooFewFields, 1);
        EXPECT_EQ(importer.CountsText(),
                  QStringLiteral("Client list: 1 added, 0 updated, 0 unchanged, 1 skipped, 0 could not be saved. 1 "
                                 "line had fewer fields than a record of this list and was not imported: \"Cut "
                                 "Short\". The card \"Delgado Partners\" (card ID DLG2) was not imported: an earlier "
                                 "card of the file has the same name, and a second card is never written over the "
                                 "first."));
    }
}

// A fault where two pieces meet would show as a short line, a damaged letter or a lost card, so
// the test compares every name and city, not just the number of clients.
TEST_F(MYOBListImporterTest, ALongCardFileGivesEveryCardWholeWhereverItsLinesAreCut)
{
    // Long enough to be read in several pieces: card lines, their CR LF and
    // their letters beyond ASCII are cut between pieces somewhere.
    constexpr int kCards = 1500;
    // The card with index 1000 takes 164 bytes in UTF-8, 123 of them tabs, and the whole file
    // comes to about 244,000. Names hold letters of two and three bytes, and the line length
    // varies with the index, so the cuts fall at different places in a line.
    QString text = QStringLiteral("Co./Last Name\tFirst Name\tCard ID\tCard Status\tCurrency Code\r\n");
    std::vector<std::string> expected;
    for (int i = 0; i < kCards; ++i) {
        const QString name = QString::fromUtf8("Müller & Søn 北京 ") + QString::number(i);
        text += Card(name, QStringLiteral("C") + QString::number(i), {{9, QString::fromUtf8("Zürich")}}) +
                QStringLiteral("\r\n");
        expected.push_back((name + QString::fromUtf8("|Zürich")).toStdString());
    }
    // Guards the premise of the test: if the piece size grew until the file fitted into a few
    // pieces, this fails and kCards has to be raised.
    ASSERT_GT(text.toUtf8().size(), 3 * ListFileLines::kPieceBytes);
    const MYOBListImporter importer = Import(ListKind::Clients, text, false);
    EXPECT_EQ(importer.Added, kCards);
    EXPECT_EQ(importer.TooFewFields + importer.TooLong, 0);
    // std::string and SQLite's default collation both compare bytes, so the two orders agree. It
    // is not the numeric order: the card ending in 10 comes before the one ending in 1, because 0
    // sorts before the bar that follows the name.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_City FROM ClientTable ORDER BY 1")), expected);
}

// A rate is read whole and bounded, as the text list import reads an
// amount: an activity or customer card whose rate is no amount, or one
// larger than the bound, is refused and told by name; nothing of it is
// stored, and a rate at the bound is.
TEST_F(MYOBListImporterTest, ARateBeyondTheBoundOrNotReadWholeRefusesItsCard)
{
    // 300 nines still fit into a double, whose limit is about 1.8e308. Reading the number
    // therefore succeeds, and it is the bound that has to refuse it.
    const QString nines = QStringLiteral("$") + QString(300, QLatin1Char('9'));
    // The bound itself is allowed: 1,000,000,000,000.00 is stored, and one hundredth more is
    // refused. Text after the amount refuses the card too when it is more than a currency, as in
    // 12.50 / hour; it is not cut off and the 12.50 taken.
    const struct Case {
        QString rate;
        std::optional<double> read; // none when refused
    } cases[] = {
        {nines, std::nullopt},
        {QStringLiteral("1,000,000,000,000.01"), std::nullopt},
        {QStringLiteral("$1e300"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("12.50 / hour"), std::nullopt},
        {QStringLiteral("$1,000,000,000,000.00"), 1e12},
        {QStringLiteral("CHF 1 250,75"), 1250.75},
    };
    for (const Case& c : cases) {
        // Cut to 30 characters, or the case of 300 nines would fill the trace.
        SCOPED_TRACE(c.rate.left(30).toStdString());
        Exec(QStringLiteral("DELETE FROM BillCatTable WHERE bc_ID > 0"));
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        // The same rate goes through both lists, once as an activity's rate and once as a card's
        // billing rate, as both must follow the same rule.
        const MYOBListImporter activities =
            Import(ListKind::Categories, Activity(QStringLiteral("RES"), QStringLiteral("Research"), c.rate) + u'\n',
                   false);
        const MYOBListImporter cards =
            Import(ListKind::Clients, Card(QStringLiteral("Acme"), QStringLiteral("A1"), {{94, c.rate}}) + u'\n',
                   false);
        const auto stored = [&](const QString& sql) { return Rows(sql); };
        if (c.read) {
            EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_Name = 'Research'"), {})
                                 .toDouble(),
                             *c.read);
            EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT cl_BillRate FROM ClientTable WHERE cl_Name = 'Acme'"), {})
                                 .toDouble(),
                             *c.read);
            EXPECT_TRUE(activities.Refused.isEmpty());
            EXPECT_TRUE(cards.Refused.isEmpty());
        } else {
            // No row at all may be there. A category or client stored with a rate of 0 would look
            // like a valid import with a blank rate.
            EXPECT_TRUE(stored(QStringLiteral("SELECT bc_Rate FROM BillCatTable WHERE bc_ID > 0")).empty());
            EXPECT_TRUE(stored(QStringLiteral("SELECT cl_BillRate FROM ClientTable")).empty());
            EXPECT_EQ(Counts(activities), (std::vector<int>{0, 0, 0, 1, 0}));
            // Fatal, because front() on an empty list is undefined.
            ASSERT_EQ(activities.Refused.size(), 1);
            EXPECT_TRUE(activities.Refused.front().startsWith(
                QStringLiteral("The activity \"Research\" (activity ID RES) was not imported: its rate \"")))
                << activities.Refused.front().toStdString();
            // The refusal has to reach the text shown to the user, not only the list in the
            // importer.
            EXPECT_TRUE(activities.CountsText().contains(activities.Refused.front()));
            ASSERT_EQ(cards.Refused.size(), 1);
            EXPECT_TRUE(cards.Refused.front().startsWith(
                QStringLiteral("The card \"Acme\" (card ID A1) was not imported: its billing rate \"")))
                << cards.Refused.front().toStdString();
            // One ending serves both reasons, so a rate of abc and a rate above the bound are told
            // in the same words.
            EXPECT_TRUE(cards.Refused.front().endsWith(QStringLiteral("is not an amount, or is larger than "
                                                                      "1,000,000,000,000.")));
        }
    }
}
