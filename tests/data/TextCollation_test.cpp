/*
 * Checks that names compare the same way wherever it is done: in SQL through the QMNOCASE
 * collation, in byte sort keys, and in name look-ups in memory. The rule throughout is that letter
 * case and the encoding of an accent do not matter, while the accent itself does. Tests on a data
 * file call Create() first, then open the file, mostly with DBOps::OpenDataFile, and work on the
 * connection from DBOps::DataDB. The later tests cover names that are alike under this rule:
 * finding the right one, and adding a code or number to tell them apart when shown.
 */
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/DataFileTest.h"
#include "data/EntryType.h"
#include "data/ListNames.h"
#include "data/ListTwins.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/TextCollation.h"
#include "data/UserListing.h"

#include <QProcess>
#include <QStandardPaths>
#include <optional>
#include <sqlite3.h>

namespace {

// The names in the order a query sorts them with the collation.
QStringList sortedNames(OBDataBase& db)
{
    QStringList names;
    // cl_ID settles ties, so names the collation finds equal come back in the order they were
    // inserted. std::stable_sort also keeps equal names in their order, which is why the tests can
    // compare the two lists directly.
    auto rows = db.DBSelect(QStringLiteral("SELECT cl_Name FROM ClientTable ORDER BY cl_Name COLLATE QMNOCASE, cl_ID"));
    if (rows) {
        for (const QVariantList& row : rows->Rows())
            names << row.value(0).toString();
    }
    return names;
}

} // namespace

TEST_F(DataFileTest, NameLookupsFoldLetterCaseInEveryAlphabet)
{
    Create();
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    const QStringList stored = {QStringLiteral("Émile Zola"), QStringLiteral("Ørsted"), QStringLiteral("ΣΟΦΙΑ"),
                                QStringLiteral("acme"), QStringLiteral("Ähnlich"), QStringLiteral("Straße")};
    for (const QString& name : stored)
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES (?)"), {name}));

    const struct {
        const char* asked;
        const char* found; // empty: none
    } cases[] = {
        {"émile zola", "Émile Zola"},
        {"ÉMILE ZOLA", "Émile Zola"},
        {"ørsted", "Ørsted"},
        {"σοφια", "ΣΟΦΙΑ"},
        {"ACME", "acme"},
        {"ähnlich", "Ähnlich"},
        {"emile zola", ""}, // an accent is more than letter case
        {"Acme ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        auto rows = db->DBSelect(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_Name = ? COLLATE QMNOCASE"),
                                 {QString::fromUtf8(c.asked)});
        ASSERT_NE(rows, nullptr) << db->ErrorMessage().toStdString();
        const QString expected = QString::fromUtf8(c.found);
        // For "ÉMILE ZOLA" the count must be 1 and the name must come back as it was stored,
        // "Émile Zola"; for "emile zola" the count is 0.
        EXPECT_EQ(rows->RecordCount(), expected.isEmpty() ? 0 : 1) << c.asked;
        if (!expected.isEmpty() && rows->RecordCount() == 1) {
            EXPECT_EQ(rows->Field(QStringLiteral("cl_Name")).toString(), expected) << c.asked;
        }
        // The same answer as the program's own comparison of texts.
        const bool same = std::any_of(stored.cbegin(), stored.cend(), [&](const QString& name) {
            return QString::compare(name, QString::fromUtf8(c.asked), Qt::CaseInsensitive) == 0;
        });
        // `same` tells whether some stored name equals the asked one apart from letter case. It
        // must be true exactly for the cases with a `found` text; otherwise the database and the
        // program would disagree on which names are the same.
        EXPECT_EQ(same, !expected.isEmpty()) << c.asked;
    }

    // Sorting agrees with the program's comparison too.
    QStringList expected = stored;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(sortedNames(*db), expected);
    // The uniqueness check folds case as well: "Émile Zola" is stored, so its small-letter
    // spelling is not free.
    EXPECT_FALSE(DBOps::IsUniqueName(QStringLiteral("émile zola"), ListKind::Clients));
}

TEST_F(DataFileTest, PlainAsciiNamesSortAsTheProgramComparesThem)
{
    Create();
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    // Chosen for places where the order depends on how case is folded. '_' (0x5F) lies between 'Z'
    // (0x5A) and 'a' (0x61), so "_x" comes before the letters when they are folded to small ones,
    // but after them when folded to capitals. '~' (0x7E) lies above every ASCII letter, so "ab~"
    // follows "AB". "Alpha" and "ALPHA" tie and keep their insertion order.
    const QStringList stored = {QStringLiteral("beta"),  QStringLiteral("Alpha"), QStringLiteral("alpha2"),
                                QStringLiteral("ALPHA"), QStringLiteral("Zed"),   QStringLiteral("a"),
                                QStringLiteral("_x"),    QStringLiteral("Äpfel"), QStringLiteral("apfel"),
                                QStringLiteral("Ab"),    QStringLiteral("ab~"),   QStringLiteral("AB")};
    for (const QString& name : stored)
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES (?)"), {name}));
    QStringList expected = stored;
    std::stable_sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    EXPECT_EQ(sortedNames(*db), expected);
}

// Names stored decomposed sort in the data file as their composed forms
// sort with the program's comparison (ListNames::Compare): a combining mark
// after a letter makes it another letter, so "Müller" comes after "Mz"
// however it is encoded, and beside the composed "Müller".
TEST_F(DataFileTest, DecomposedNamesSortAsTheirComposedForms)
{
    Create();
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    // The names go in by plain INSERT, which keeps their encoding, so the file really holds both
    // forms.
    const QStringList stored = {QStringLiteral("Mu\u0308ller GmbH"), QStringLiteral("Mz Holdings"),
                                QStringLiteral("M\u00FCller GmbH"),  QStringLiteral("Munro"),
                                QStringLiteral("Mu"),                QStringLiteral("MU\u0308LLER AG"),
                                QStringLiteral("Chloe\u0301"),       QStringLiteral("Chloez"),
                                QStringLiteral("Chloe"),             QStringLiteral("Chlo\u00E9 Partners")};
    for (const QString& name : stored)
        ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES (?)"), {name}));
    QStringList expected = stored;
    // QString::compare would not do here: it takes the characters as they are encoded, and would
    // put a decomposed "Müller" before "Mz" because of its plain u.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return ListNames::Compare(a, b) < 0; });
    EXPECT_EQ(sortedNames(*db), expected);
    // The two Müllers GmbH stand together, after Mz.
    EXPECT_EQ(sortedNames(*db).mid(6, 4),
              (QStringList{QStringLiteral("Mz Holdings"), QStringLiteral("MU\u0308LLER AG"),
                           QStringLiteral("Mu\u0308ller GmbH"), QStringLiteral("M\u00FCller GmbH")}));
}

TEST_F(DataFileTest, TheCollationStaysOutOfTheFile)
{
    Create();
    ASSERT_TRUE(Open());
    // A table or index declared with QMNOCASE could not be used properly on a connection that has
    // not registered it. The collation may therefore be named in queries, but not in the schema.
    EXPECT_EQ(Value(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE sql LIKE '%QMNOCASE%'")).toInt(), 0);

    // A connection without the collation reads every table.
    sqlite3* bare = nullptr;
    // Opened directly with the C interface, without registering the collation, and read-only so
    // that the check cannot change the file.
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &bare, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(Value(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    sqlite3_stmt* tables = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(bare, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &tables, nullptr),
              SQLITE_OK);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        // Copied into a QByteArray because the column's text is valid only until the statement is
        // stepped again or finalized.
        const QByteArray table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        // Without a callback sqlite3_exec still steps through all the rows and drops them, so an
        // error in the middle of a table is noticed too. The double quotes make SQL read the name
        // as an identifier.
        EXPECT_EQ(sqlite3_exec(bare, QByteArray("SELECT * FROM \"" + table + "\"").constData(), nullptr, nullptr,
                               nullptr),
                  SQLITE_OK)
            << table.constData();
    }
    // The statement has to go first: sqlite3_close refuses with SQLITE_BUSY while one is still
    // open.
    sqlite3_finalize(tables);
    sqlite3_close(bare);

    // And so does the sqlite3 shell, when it is installed.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        return;
    QProcess process;
    process.start(shell, {path, QStringLiteral("PRAGMA integrity_check; SELECT bc_Name FROM BillCatTable;")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The shell prints one value per line: "ok" from the integrity check, then the one category
    // that a newly created file holds. trimmed() removes the last line break.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("ok\nStandard Hourly Rate"));
}

TEST(TextCollation, RegistersOnAConnectionOnly)
{
    EXPECT_FALSE(RegisterTextCollation(nullptr));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // A collation belongs to the connection it was registered on, so the name is still unknown
    // here and the statement cannot be prepared. The same statement succeeds after the
    // registration below, which shows that this call made the difference.
    EXPECT_NE(sqlite3_exec(db, "SELECT 'a' = 'A' COLLATE QMNOCASE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(RegisterTextCollation(db));
    EXPECT_EQ(sqlite3_exec(db, "SELECT 'a' = 'A' COLLATE QMNOCASE", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(TextCollation, SortKeysOrderAndTieAsTheComparison)
{
    // Covers the null text, texts that begin with another one such as "ab" and "ab~", digits, and
    // letters with unusual case forms. U+E000 and U+FFFD lie above the surrogates: as a number
    // U+10400 is larger than U+E000, but its first UTF-16 unit, 0xD801, is smaller. The keys have
    // to follow whichever order QString::compare uses.
    QStringList texts = {QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"),
                         QStringLiteral("Ab"), QStringLiteral("AB"), QStringLiteral("ab~"), QStringLiteral("_x"),
                         QStringLiteral("Zed"), QStringLiteral("zed "), QStringLiteral("Matter 10"),
                         QStringLiteral("matter 9"), QStringLiteral("Émile"), QStringLiteral("émile"),
                         QStringLiteral("emile"), QStringLiteral("Ørsted"), QStringLiteral("ΣΟΦΙΑ"),
                         QStringLiteral("σοφια"), QStringLiteral("σοφιας"), QStringLiteral("σοφιaς"),
                         QStringLiteral("Straße"), QStringLiteral("STRASSE"), QStringLiteral("İstanbul"),
                         QStringLiteral("istanbul"), QStringLiteral("ǅ"), QStringLiteral("ǆ"),
                         QStringLiteral("\uE000"), QStringLiteral("\uFFFD")};
    // Beyond the first plane (a capital and its small letter), and lone
    // halves of a pair.
    texts << QString::fromUcs4(U"\U00010400") << QString::fromUcs4(U"\U00010428")
          << QString::fromUcs4(U"x\U00010400y") << QString(QChar(0xD801)) << QString(QChar(0xDC00))
          << QString(QChar(0xD801)) + QChar(0xE000) << QString(QChar(0xDC28)) + QChar(0xD801);
    // Both compare functions promise only the sign of their result, not its size, so both are
    // reduced to -1, 0 or 1.
    const auto sign = [](int value) { return value < 0 ? -1 : value > 0 ? 1 : 0; };
    // AppendSortKey adds to the end of the string it is given, hence a new string for each key.
    const auto key = [](const QString& text, bool wide) {
        std::string keys;
        TextCollation::AppendSortKey(text, wide, keys);
        return keys;
    };
    // Accents as combining marks key as the letters they compose.
    texts << QStringLiteral("E\u0301mile") << QStringLiteral("e\u0301mile") << QStringLiteral("e\u0301")
          << QStringLiteral("e\u0331") << QStringLiteral("\u212Bngstr\u00F6m");
    // Each text meets each other one in both orders, and itself, where the result must be 0. Of
    // the last texts added, the angstrom sign U+212B composes to U+00C5, while e with U+0331 has
    // no composed letter and stays two characters.
    for (const QString& a : texts) {
        for (const QString& b : texts) {
            // The keys treat both encodings of an accent alike, so the expected sign is taken from
            // the composed texts. E with U+0301 and the single letter É must tie, for example.
            const int expected = sign(QString::compare(a.normalized(QString::NormalizationForm_C),
                                                       b.normalized(QString::NormalizationForm_C), Qt::CaseInsensitive));
            EXPECT_EQ(sign(key(a, true).compare(key(b, true))), expected) << a.toStdString() << " " << b.toStdString();
            // Keys made with `wide` off are compared only with each other, and only for plain
            // ASCII texts. No order between a narrow and a wide key is checked, so one sort should
            // use one setting for all its texts.
            if (TextCollation::IsPlainAscii(a) && TextCollation::IsPlainAscii(b)) {
                EXPECT_EQ(sign(key(a, false).compare(key(b, false))), expected)
                    << a.toStdString() << " " << b.toStdString();
            }
        }
    }
    EXPECT_TRUE(TextCollation::IsPlainAscii(QStringLiteral("Matter ~10")));
    EXPECT_FALSE(TextCollation::IsPlainAscii(QStringLiteral("Émile")));
    EXPECT_TRUE(TextCollation::IsPlainAscii(QString()));
}

// Bytes of the name column as the data file holds them, read with the
// engine's C interface on a connection of the test's own.
namespace {
// Returns the first column of the first row without decoding it, so that two encodings of an
// accent stay different. A failed open or query, or a result without rows, gives an empty array.
QByteArray storedBytes(const QString& path, const char* sql)
{
    QByteArray bytes;
    sqlite3* reader = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(reader, sql, -1, &query, nullptr) == SQLITE_OK && sqlite3_step(query) == SQLITE_ROW)
            bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(query, 0)),
                               sqlite3_column_bytes(query, 0));
        // The bytes were copied above because finalizing frees them. Finalizing a null statement
        // does nothing, and a connection has to be closed even when opening it failed, so neither
        // call needs a check of its own.
        sqlite3_finalize(query);
    }
    sqlite3_close(reader);
    return bytes;
}
} // namespace

TEST_F(DataFileTest, NamesAreStoredComposedAndAreOneNameHoweverTheirAccentsAreEncoded)
{
    Create();
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    // "Chloé" pasted with an e and a combining acute accent.
    const QString pasted = QStringLiteral("Chloe\u0301 Martin");
    // U+00E9 is C3 A9 in UTF-8, where the pasted e with its accent would be 65 CC 81. The space
    // after A9 also ends the escape, since a \x escape takes in every hex digit that follows it.
    const QByteArray composed = "Chlo\xC3\xA9 Martin";
    ClientListing client(db, pasted, QStringLiteral("CM"));
    ASSERT_TRUE(client.Save());
    ProjectListing project(db, QStringLiteral("J1"));
    project.Name(pasted);
    project.client = client.GetID();
    ASSERT_TRUE(project.Save());
    CategoryListing category(db, pasted, 100, EntryType::Activity, false, pasted);
    ASSERT_TRUE(category.Save());
    MarkupItem markup(pasted, 10);
    ASSERT_TRUE(markup.Save());
    UserListing user(db, pasted, QStringLiteral("CM"));
    ASSERT_TRUE(user.Save());
    // Each of the five kinds of item must compose the name when it is saved. storedBytes reads one
    // row only, so the bc_ID condition keeps out the category that a new file already holds.
    for (const char* sql : {"SELECT cl_Name FROM ClientTable", "SELECT pr_Name FROM ProjectTable",
                            "SELECT bc_Name FROM BillCatTable WHERE bc_ID > 0", "SELECT mu_Name FROM MarkupTable",
                            "SELECT us_Name FROM UserTable"}) {
        EXPECT_EQ(storedBytes(path, sql), composed) << sql;
    }

    // An older file's decomposed name and a typed composed one, in either
    // letter case, are one name to every look-up and to the uniqueness check.
    ASSERT_TRUE(db->Execute(QStringLiteral("INSERT INTO ClientTable (cl_Name) VALUES (?)"),
                            {QStringLiteral("Rene\u0301e Dubois")}));
    // The Renée row above was written by a plain INSERT, not through ClientListing, so it is still
    // decomposed, while Chloé was composed by Save. Each is asked for in both encodings.
    const struct {
        QString asked;
        QString found;
    } cases[] = {
        {QStringLiteral("CHLO\u00C9 MARTIN"), QString::fromUtf8(composed)},
        {QStringLiteral("chloe\u0301 martin"), QString::fromUtf8(composed)},
        {QStringLiteral("Ren\u00E9e Dubois"), QStringLiteral("Rene\u0301e Dubois")},
        {QStringLiteral("RENE\u0301E DUBOIS"), QStringLiteral("Rene\u0301e Dubois")},
        {QStringLiteral("Renee Dubois"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.toStdString());
        auto rows = db->DBSelect(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_Name = ? COLLATE QMNOCASE"),
                                 {c.asked});
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rows->RecordCount(), c.found.isEmpty() ? 0 : 1);
        if (!c.found.isEmpty()) {
            EXPECT_EQ(rows->Field(QStringLiteral("cl_Name")).toString(), c.found);
        }
        // The query, the uniqueness check and ListNames::Same have to agree: a name is unique
        // exactly when the query finds nothing. For "Renee Dubois" `found` is empty, and Same must
        // say no.
        EXPECT_EQ(DBOps::IsUniqueName(c.asked, ListKind::Clients), c.found.isEmpty());
        EXPECT_EQ(ListNames::Same(c.asked, c.found), !c.found.isEmpty());
    }
}

TEST(ListNames, ANameFindsItsOwnSpellingFirstAndNeverGuessesBetweenTwoOthers)
{
    // Add takes a group, a name and an ID, and optionally a mark that Find gives back as addedNow.
    // Names match within their group only. An identical spelling wins; otherwise a name that
    // differs just in case or accent encoding is taken, provided there is only one.
    ListNameTable names;
    names.Add(0, QStringLiteral("Nguyen Trust 0005"), 1);
    names.Add(0, QStringLiteral("NGUYEN TRUST 0005"), 2);
    names.Add(0, QStringLiteral("Chlo\u00E9"), 3);
    names.Add(0, QStringLiteral("Cr\u00E8me"), 9);
    names.Add(0, QStringLiteral("Cre\u0300me"), 10);
    names.Add(7, QStringLiteral("Matter 01"), 4);
    names.Add(0, QStringLiteral("Baker"), 5, true);
    // Letters beyond ASCII, and beyond the first plane (Deseret capitals).
    names.Add(0, QStringLiteral("\u00C6r\u00F8sk\u00F8bing"), 6);
    names.Add(0, QString::fromUcs4(U"\U00010400\U00010401 Holdings"), 8);
    // An `id` of 0 stands both for no match and for an undecided one. `ambiguous` tells them
    // apart: it is filled only in the second case, with the candidates in the order they were
    // added.
    const struct {
        int group;
        QString name;
        int id;
        bool exact;
        QStringList ambiguous;
    } cases[] = {
        {0, QStringLiteral("Nguyen Trust 0005"), 1, true, {}},
        {0, QStringLiteral("NGUYEN TRUST 0005"), 2, true, {}},
        {0, QStringLiteral("nguyen trust 0005"), 0, false,
         {QStringLiteral("Nguyen Trust 0005"), QStringLiteral("NGUYEN TRUST 0005")}},
        // Spelled so in the other Unicode form: found, not as spelled so.
        {0, QStringLiteral("Chloe\u0301"), 3, false, {}},
        // One name stored composed and decomposed: each form finds its own,
        // another spelling neither.
        {0, QStringLiteral("Cre\u0300me"), 10, true, {}},
        {0, QStringLiteral("Cr\u00E8me"), 9, true, {}},
        {0, QStringLiteral("CR\u00C8ME"), 0, false, {QStringLiteral("Cr\u00E8me"), QStringLiteral("Cre\u0300me")}},
        {0, QStringLiteral("CHLOE\u0301"), 3, false, {}},
        {0, QStringLiteral("Chloe"), 0, false, {}},
        {7, QStringLiteral("matter 01"), 4, false, {}},
        {0, QStringLiteral("Matter 01"), 0, false, {}},
        {0, QStringLiteral("\u00E6R\u00D8SK\u00D8BING"), 6, false, {}},
        {0, QStringLiteral("\u00C6r\u00F8sk\u00F8bing"), 6, true, {}},
        {0, QStringLiteral("\u00C6r\u00F8sk\u00F8bin"), 0, false, {}},
        {0, QString::fromUcs4(U"\U00010428\U00010429 HOLDINGS"), 8, false, {}},
        {0, QString::fromUcs4(U"\U00010428\U00010428 HOLDINGS"), 0, false, {}},
        {0, QStringLiteral("Strasse"), 0, false, {}},
    };
    // "nguyen trust 0005" fits IDs 1 and 2 and gets 0 with both names, while "NGUYEN TRUST 0005"
    // is ID 2 by its own spelling. U+10428 U+10429 are the small letters of the stored U+10400
    // U+10401 and find ID 8; with U+10428 twice the second letter differs and nothing is found.
    // "Matter 01" was added to group 7, so group 0 does not have it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ListNameTable::Match match = names.Find(c.group, c.name);
        EXPECT_EQ(match.id, c.id);
        EXPECT_EQ(match.exact, c.exact);
        EXPECT_EQ(match.ambiguous, c.ambiguous);
        EXPECT_FALSE(match.addedNow);
    }
    // The mark comes back even when the name is found by another spelling.
    EXPECT_TRUE(names.Find(0, QStringLiteral("BAKER")).addedNow);
}

TEST(ListNames, ACopiedTableFindsItsNamesAfterTheOriginalGoesAndEachAddsItsOwn)
{
    // Many names, so that their letters fill more than one of the table's
    // blocks; the copy is taken between two names of one block.
    std::optional<ListNameTable> original(std::in_place);
    // i % 3 spreads the names over groups 0, 1 and 2; "Client é 4", for example, has ID 4 in group
    // 1.
    for (int i = 1; i <= 3000; ++i)
        original->Add(i % 3, QStringLiteral("Client \u00E9 %1").arg(i), i);
    ListNameTable copy = *original;
    // Both tables add a name after the copy was made. If they wrote these letters to the same
    // place in a shared block, one name would spoil the other.
    copy.Add(0, QStringLiteral("Only In The Copy"), 5001);
    original->Add(0, QStringLiteral("Only In The Original"), 5002);
    // Destroys the first table while the copy is still in use, which is why it is held in an
    // optional. The copy must own, or keep alive, the letters of all the names it took over.
    original.reset();
    for (int i = 1; i <= 3000; ++i)
        ASSERT_EQ(copy.Find(i % 3, QStringLiteral("CLIENT \u00C9 %1").arg(i)).id, i);
    EXPECT_EQ(copy.Find(0, QStringLiteral("only in the copy")).id, 5001);
    // ID 5002 was added to the original after the copy was taken, so the copy must not know it.
    EXPECT_EQ(copy.Find(0, QStringLiteral("Only In The Original")).id, 0);
    copy.Clear();
    EXPECT_EQ(copy.Find(1, QStringLiteral("Client \u00E9 1")).id, 0);
}

TEST(ListNames, NamesThatReadAlikeShowTheirCodeOrNumberAndOthersStayAsStored)
{
    using ListNames::Shown;
    const QString composed = QStringLiteral("Chlo\u00E9");
    const QString decomposed = QStringLiteral("Chloe\u0301");
    // A listing is a name, a code and an ID, and `shown` holds the resulting texts in the same
    // order. A twin gets its code in parentheses, or # and its ID when the code is blank or
    // another twin has it too. A code of spaces counts as blank, and letter case is ignored: J-01
    // and j-01 clash and give (#5) and (#7), while J-02 is still shown.
    const struct {
        const char* what;
        QList<Shown> listings;
        QStringList shown;
    } cases[] = {
        {"no twins: names unchanged",
         {{QStringLiteral("Acme"), QStringLiteral("ACM"), 1}, {QStringLiteral("Baker"), QString(), 2},
          {composed, QString(), 3}},
         {QStringLiteral("Acme"), QStringLiteral("Baker"), composed}},
        {"case twins show their codes",
         {{QStringLiteral("Nguyen Trust 0005"), QStringLiteral("NGU5"), 4},
          {QStringLiteral("Acme"), QStringLiteral("ACM"), 1},
          {QStringLiteral("NGUYEN TRUST 0005"), QStringLiteral("NT05"), 9}},
         {QStringLiteral("Nguyen Trust 0005 (NGU5)"), QStringLiteral("Acme"), QStringLiteral("NGUYEN TRUST 0005 (NT05)")}},
        {"composed and decomposed twins without codes show their numbers",
         {{composed, QString(), 3}, {decomposed, QStringLiteral("  "), 12}},
         {composed + QStringLiteral(" (#3)"), decomposed + QStringLiteral(" (#12)")}},
        {"one twin without a code",
         {{QStringLiteral("Matter 01"), QStringLiteral("J-01"), 5}, {QStringLiteral("Matter 01"), QString(), 6}},
         {QStringLiteral("Matter 01 (J-01)"), QStringLiteral("Matter 01 (#6)")}},
        {"three alike, two sharing a code",
         {{QStringLiteral("Matter 01"), QStringLiteral("J-01"), 5}, {QStringLiteral("MATTER 01"), QStringLiteral("j-01"), 7},
          {QStringLiteral("matter 01"), QStringLiteral("J-02"), 8}},
         {QStringLiteral("Matter 01 (#5)"), QStringLiteral("MATTER 01 (#7)"), QStringLiteral("matter 01 (J-02)")}},
        {"empty names stay empty",
         {{QString(), QStringLiteral("A"), 1}, {QString(), QStringLiteral("B"), 2}},
         {QString(), QString()}},
        {"nothing to show", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ListNames::Distinguished(c.listings), c.shown);
    }
}

// An older file's twins, found in the file with one statement, for printed
// pages: each shows its code, one without a code of its own keeps its name
// (a page never shows a record number); projects read alike within their
// client only, active and archived counted together; a name alone stays as
// it is.
TEST_F(DataFileTest, TwinsOfAListAreFoundInTheFileAndToldApart)
{
    Create();
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    // Plain statements put the twins and the decomposed names into the file as they are. Projects
    // 6 and 8 are an active and an archived one of client 3; 5 and 7 have like names but different
    // clients; 9 and 10 are one name in two encodings, and 9 has no code.
    const struct {
        const char* sql;
        QVariantList values;
    } rows[] = {
        {"INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (?, ?, ?)", {1, QStringLiteral("Chlo\u00E9 Martin"), QStringLiteral("CM1")}},
        {"INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (?, ?, ?)", {2, QStringLiteral("CHLOE\u0301 MARTIN"), QString()}},
        {"INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (?, ?, ?)", {3, QStringLiteral("Baker"), QStringLiteral("BK")}},
        {"INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)", {5, 1, QStringLiteral("J-01"), QStringLiteral("Matter 01")}},
        {"INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)", {6, 3, QStringLiteral("J-02"), QStringLiteral("Audit")}},
        {"INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (?, ?, ?, ?)", {7, 3, QStringLiteral("J-07"), QStringLiteral("MATTER 01")}},
        {"INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (?, ?, ?, ?)", {8, 3, QStringLiteral("J-08"), QStringLiteral("audit")}},
        {"INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)", {9, 1, QString(), QStringLiteral("Re\u0301vision")}},
        {"INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)", {10, 1, QStringLiteral("J-10"), QStringLiteral("R\u00E9vision")}},
    };
    for (const auto& row : rows)
        ASSERT_TRUE(db->Execute(QString::fromLatin1(row.sql), row.values)) << row.sql;
    const ListTwins clients = ListTwins::Read(db, ListKind::Clients);
    EXPECT_EQ(clients.Shown(QStringLiteral("Chlo\u00E9 Martin")), QStringLiteral("Chlo\u00E9 Martin (CM1)"));
    // This client has a twin but an empty code, so its name stays bare. ListNames::Distinguished
    // would add "(#2)" in the same case.
    EXPECT_EQ(clients.Shown(QStringLiteral("CHLOE\u0301 MARTIN")), QStringLiteral("CHLOE\u0301 MARTIN"));
    EXPECT_EQ(clients.Shown(QStringLiteral("Baker")), QStringLiteral("Baker"));
    // Projects are asked for with their ID as well, because a name alone does not say which
    // client's project is meant.
    const ListTwins projects = ListTwins::Read(db, ListKind::Projects);
    // Two clients' "Matter 01" are each named with their client.
    EXPECT_EQ(projects.Shown(QStringLiteral("Matter 01"), 5), QStringLiteral("Matter 01"));
    EXPECT_EQ(projects.Shown(QStringLiteral("MATTER 01"), 7), QStringLiteral("MATTER 01"));
    EXPECT_EQ(projects.Shown(QStringLiteral("Audit"), 6), QStringLiteral("Audit (J-02)"));
    EXPECT_EQ(projects.Shown(QStringLiteral("audit"), 8), QStringLiteral("audit (J-08)"));
    EXPECT_EQ(projects.Shown(QStringLiteral("Re\u0301vision"), 9), QStringLiteral("Re\u0301vision"));
    EXPECT_EQ(projects.Shown(QStringLiteral("R\u00E9vision"), 10), QStringLiteral("R\u00E9vision (J-10)"));
    // A name given that is not the item's own (a saved invoice's) stays.
    EXPECT_EQ(projects.Shown(QStringLiteral("Old name"), 5), QStringLiteral("Old name"));
    EXPECT_TRUE(ListTwins::Read(db, ListKind::Timekeepers).IsEmpty());
    // A null database reads as a list without twins, not as an error.
    EXPECT_TRUE(ListTwins::Read(nullptr, ListKind::Clients).IsEmpty());
}

// Twins read again only once their list may have changed: a project's
// archived twin renamed, a new active twin, a client's new twin.
TEST_F(DataFileTest, TwinsAreReadAgainOnceTheirListChanges)
{
    Create();
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    OBDataBase* db = DBOps::DataDB();
    // ASSERT_TRUE returns from the lambda only, so a failed statement is reported but the test
    // goes on.
    const auto exec = [&](const char* sql, const QVariantList& values) {
        ASSERT_TRUE(db->Execute(QString::fromLatin1(sql), values)) << sql;
    };
    const char* client = "INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (?, ?, ?)";
    const char* project = "INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name) VALUES (?, ?, ?, ?)";
    exec(client, {3, QStringLiteral("Baker"), QStringLiteral("BK")});
    exec(project, {6, 3, QStringLiteral("J-02"), QStringLiteral("Audit")});
    exec("INSERT INTO ArchiveTable (ar_ID, ar_Client, ar_JobNum, ar_Name) VALUES (?, ?, ?, ?)",
         {8, 3, QStringLiteral("J-08"), QStringLiteral("audit")});
    // Calls Read each time, so an answer kept from an earlier state of the file would show up as a
    // wrong text.
    const auto audit = [&] { return ListTwins::Read(db, ListKind::Projects).Shown(QStringLiteral("Audit"), 6); };
    EXPECT_EQ(audit(), QStringLiteral("Audit (J-02)"));
    // Nothing has changed since the call before, so the answer must be the same, whether or not
    // the file is read again.
    EXPECT_EQ(audit(), QStringLiteral("Audit (J-02)"));
    // "Audit 2019" is no twin of "Audit", so the code must go. The change is in ArchiveTable, so
    // watching ProjectTable alone would not notice it.
    exec("UPDATE ArchiveTable SET ar_Name = ? WHERE ar_ID = ?", {QStringLiteral("Audit 2019"), 8});
    EXPECT_EQ(audit(), QStringLiteral("Audit"));
    exec(project, {11, 3, QStringLiteral("J-11"), QStringLiteral("AUDIT")});
    // Project 11 belongs to client 3 as well and makes "Audit" a twin again. The code shown is
    // still that of project 6, J-02.
    EXPECT_EQ(audit(), QStringLiteral("Audit (J-02)"));

    // Read once before the twin exists, so that the second read has an earlier answer it must not
    // repeat.
    EXPECT_EQ(ListTwins::Read(db, ListKind::Clients).Shown(QStringLiteral("Baker")), QStringLiteral("Baker"));
    exec(client, {4, QStringLiteral("baker"), QStringLiteral("BK2")});
    EXPECT_EQ(ListTwins::Read(db, ListKind::Clients).Shown(QStringLiteral("Baker")), QStringLiteral("Baker (BK)"));
}
