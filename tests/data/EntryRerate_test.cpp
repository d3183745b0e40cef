// The re-rate of many entries at once, and the mark that lets a start-up
// skip it when nothing it reads has moved, on a small real data file.

#include "data/EntryRerate.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/CategoryListing.h"
#include "data/DataEntry.h"
#include "data/RerateMark.h"
#include "data/Transaction.h"
#include "QueriesTestFile.h"
#include "support/StoredEntryMoney.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Every column of every entry row of a file, as text, read on a connection
// of the test's own in id order.
std::vector<QStringList> entryRows(const QString& file)
{
    std::vector<QStringList> rows;
    sqlite3* engine = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &engine, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(engine);
        ADD_FAILURE() << "cannot open " << file.toStdString();
        return rows;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(engine, "SELECT * FROM DataEntryTable ORDER BY de_ID", -1, &statement, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                const char* name = sqlite3_column_name(statement, column);
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                row << QStringLiteral("%1=%2").arg(QString::fromUtf8(name),
                                                   text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(engine);
    return rows;
}

class EntryRerateTest : public QueriesTestFile {
protected:
    EntryRerateTest()
    {
        path = folders.DataFile(QStringLiteral("Quillmark Manager Data.qm7m"));
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type, bc_NoRate) VALUES "
                            "(5, 'Research', 'R', 100, 0, 0), (6, 'Court', 'C', 256.52, 0, 0), "
                            "(7, 'Drafting', 'D', 187.5, 0, 0), (8, 'Filing fees', 'F', 0, 1, 1), "
                            "(9, 'Retainer', 'Ret', 0, -4, 1), (10, '', 'E', 90, 0, 0)"));
        // The first row of a combination counts; a rate of 0 stands for none.
        Exec(QStringLiteral("INSERT INTO BillingRates (brt_id, brt_clientID, brt_categoryID, brt_userID, brt_rate) "
                            "VALUES (101, 1, 5, 2, 120), (102, 1, 5, 2, 130), (103, 2, 6, 1, 0)"));
    }

    struct Row {
        const char* note;
        int category, client, timekeeper;
        double hours, rate, net, markup;
        bool t1, t2, t3;
        double tax1, tax2, tax3, writeoff, total;
        int invoice = 0;
        bool exported = false;
        int type = 0;
    };

    // Entries as a file may hold them: figured at older rates, by an older
    // rule, right already, or never to be figured again.
    static const std::vector<Row>& Rows()
    {
        static const std::vector<Row> rows{
            {"an older rate", 5, 1, 1, 2, 80, 160, 0, false, false, false, 0, 0, 0, 0, 160},
            {"the timekeeper's own rate", 5, 1, 2, 1.5, 100, 150, 0, false, false, false, 0, 0, 0, 0, 150},
            {"a half-cent markup, taxed", 6, 1, 1, 1, 256.52, 256.52, 12.5, true, false, false, 12.83, 0, 0, 0,
             301.42},
            {"a tax below the cent", 7, 1, 1, 1.5, 187.5, 281.25, 0, true, true, false, 14.0625, 6.328, 0, 0, 301.64},
            {"twenty minutes", 7, 1, 1, 0.3333, 150, 50, 0, false, false, false, 0, 0, 0, 0, 50},
            {"three taxes and a write-off", 6, 1, 1, 2.25, 250, 562.5, 5, true, true, true, 1, 1, 1, 10.005, 580},
            {"right already", 5, 1, 1, 2, 100, 200, 0, false, false, false, 0, 0, 0, 0, 200},
            {"a rate row of 0", 6, 2, 1, 1, 200, 200, 0, false, false, false, 0, 0, 0, 0, 200},
            {"a correction", 5, 1, 1, -1, 80, -80, 0, true, false, false, 0, 0, 0, 0, -80},
            {"a markup percent below the cent", 5, 1, 1, 3, 90, 270, 12.345, false, false, false, 0, 0, 0, 0, 270},
            {"invoiced", 5, 1, 1, 2, 80, 160, 0, true, false, false, 0, 0, 0, 0, 160, 1002},
            {"exported", 5, 1, 1, 2, 80, 160, 0, true, false, false, 0, 0, 0, 0, 160, 0, true},
            {"an amount without a rate", 8, 1, 1, 0, 0, 45.5, 0, true, false, false, 0, 0, 0, 0, 45.5, 0, false, 1},
            {"retainer money", 9, 1, 1, 0, 0, 500, 0, false, false, false, 0, 0, 0, 0, 500, 0, false, -4},
            {"a retainer entry under a rated category", 5, 1, 1, 1, 0, 300, 0, false, false, false, 0, 0, 0, 0, 300, 0,
             false, -4},
            {"its category is gone", 77, 1, 1, 2, 80, 160, 0, false, false, false, 0, 0, 0, 0, 160},
            {"a category without a name", 10, 1, 1, 2, 80, 160, 0, false, false, false, 0, 0, 0, 0, 160},
            {"the standard rate", 0, 1, 1, 2, 65, 130, 0, false, false, false, 0, 0, 0, 0, 130},
        };
        return rows;
    }

    void AddRows() const
    {
        for (const Row& r : Rows()) {
            Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                "de_Charges, de_EntryDate, de_ElapsedSecs, de_EntryTotal, de_Timekeeper, de_HasMark, "
                                "de_ApplyToRetainer, de_iCalImport, de_HasTax1, de_HasTax2, de_HasTax3, "
                                "de_MarkupName, de_MarkupAmt, de_Note, de_Hours, de_Tax1, de_Tax2, de_Tax3, "
                                "de_StartTime, de_EndTime, de_WriteoffAmount, de_ImportID, de_InvoiceNumber, "
                                "de_InvoiceDate, de_EntryID, de_extraData, de_Exported, de_Type, de_InitialID, "
                                "de_Archived) VALUES (1, ?, ?, ?, ?, 40000, 0, ?, ?, 0, 0, 0, ?, ?, ?, '', ?, ?, ?, "
                                "?, ?, ?, 0, 0, ?, '', ?, 0, '', '', ?, ?, 0, 0)"),
                 {r.client, r.category, r.rate, r.net, r.total, r.timekeeper, r.t1 ? 1 : 0, r.t2 ? 1 : 0,
                  r.t3 ? 1 : 0, r.markup, QString::fromLatin1(r.note), r.hours, r.tax1, r.tax2, r.tax3, r.writeoff,
                  r.invoice, r.exported ? 1 : 0, r.type});
        }
    }

    // Makes the file the open data file.
    static void OpenAs(const QString& file)
    {
        auto database = std::make_unique<OBDataBase>(file);
        ASSERT_TRUE(database->Connect(false));
        DBOps::SetDataDB(std::move(database));
    }

    // The re-rate as every entry was re-rated before: each one loaded whole,
    // figured by its own arithmetic and saved whole when it changed.
    static int RerateEntryByEntry(OBDataBase* database)
    {
        std::vector<std::unique_ptr<DataEntry>> changed;
        EXPECT_TRUE(DataEntry::ForEachEntry(
            database,
            QStringLiteral("SELECT * FROM DataEntryTable WHERE de_Category > 0 AND IFNULL(de_InvoiceNumber, 0) = 0 "
                           "AND IFNULL(de_Exported, 0) = 0 ORDER BY de_ID"),
            {}, QStringLiteral("de_"), [&](std::unique_ptr<DataEntry> entry) {
                bool moved = false;
                EXPECT_TRUE(EntryRerate::Rerate(database, *entry, moved));
                if (moved)
                    changed.push_back(std::move(entry));
            }));
        for (const auto& entry : changed)
            EXPECT_TRUE(entry->Save());
        return static_cast<int>(changed.size());
    }

    // One re-rate through the start-up's road, in a transaction of its own.
    int StartUpRerate() const
    {
        Transaction change(DBOps::DataDB());
        EXPECT_TRUE(change.Begun());
        int refigured = -1;
        EXPECT_TRUE(EntryRerate::RerateWhereChanged(DBOps::DataDB(), &refigured));
        EXPECT_TRUE(change.Commit());
        return refigured;
    }

    [[nodiscard]] double Stored(const char* note, const char* column) const
    {
        return Value(QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_Note = ?").arg(QString::fromLatin1(column)),
                     {QString::fromLatin1(note)})
            .toDouble();
    }

    // An entry's charges set by hand, as no rule figures them.
    void Tamper(const char* note) const
    {
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Charges = 1.234 WHERE de_Note = ?"),
             {QString::fromLatin1(note)});
    }

    QString path;
};

} // namespace

// The re-rate of many rows writes exactly what loading, figuring and saving
// each entry on its own writes, column for column, under every tax rule.
TEST_F(EntryRerateTest, WritesWhatEachEntryFiguredOnItsOwnWrites)
{
    const struct {
        const char* name;
        int base;
        bool cumulative;
        double r1, r2, r3;
    } rules[] = {
        {"taxes on the net charges", 0, false, 5, 2.25, 1},
        {"cumulative taxes", 0, true, 10, 5, 2},
        {"taxes on the marked-up charges", 1, false, 7.5, 3, 0},
        {"no taxes figured", 2, false, 10, 5, 2},
    };
    AddRows();
    const QString seed = folders.DataFile(QStringLiteral("seed.qm7m"));
    Exec(QStringLiteral("VACUUM INTO ?"), {seed});
    for (const auto& rule : rules) {
        SCOPED_TRACE(rule.name);
        Prefs::BytePrefs(Prefs::kTaxBase) = rule.base;
        Prefs::BoolPrefs(Prefs::kCumulativeTaxes) = rule.cumulative;
        Prefs::DoublePrefs(Prefs::kTax1Rate) = rule.r1;
        Prefs::DoublePrefs(Prefs::kTax2Rate) = rule.r2;
        Prefs::DoublePrefs(Prefs::kTax3Rate) = rule.r3;
        const QString streamed = folders.DataFile(QStringLiteral("streamed-%1.qm7m").arg(rule.base * 2 + rule.cumulative));
        const QString oneByOne = folders.DataFile(QStringLiteral("one-%1.qm7m").arg(rule.base * 2 + rule.cumulative));
        ASSERT_TRUE(QFile::copy(seed, streamed));
        ASSERT_TRUE(QFile::copy(seed, oneByOne));

        OpenAs(streamed);
        int refigured = -1;
        ASSERT_TRUE(EntryRerate::RerateAll(DBOps::DataDB(), &refigured));
        OpenAs(oneByOne);
        EXPECT_EQ(refigured, RerateEntryByEntry(DBOps::DataDB()));
        DBOps::SetDataDB(nullptr);

        const auto expected = entryRows(oneByOne);
        const auto got = entryRows(streamed);
        ASSERT_EQ(got.size(), Rows().size());
        ASSERT_EQ(got.size(), expected.size());
        for (size_t n = 0; n < got.size(); ++n)
            EXPECT_EQ(got[n].join(QLatin1Char(' ')).toStdString(), expected[n].join(QLatin1Char(' ')).toStdString());
    }
    OpenAs(path);
}

// The figures themselves, to the cent, under Tax 1 at 5 % on the net charges.
TEST_F(EntryRerateTest, FiguresEachPartToTheCentAndTheTotalAsTheirSum)
{
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    Prefs::DoublePrefs(Prefs::kTax2Rate) = 2.25;
    AddRows();
    int refigured = -1;
    ASSERT_TRUE(EntryRerate::RerateAll(db, &refigured));
    const struct {
        const char* note;
        double rate, net, tax1, tax2, total;
    } cases[] = {
        {"an older rate", 100, 200, 0, 0, 200},
        {"the timekeeper's own rate", 120, 180, 0, 0, 180},
        {"a half-cent markup, taxed", 256.52, 256.52, 12.83, 0, 301.42},
        {"a tax below the cent", 187.5, 281.25, 14.06, 6.33, 301.64},
        {"twenty minutes", 187.5, 62.5, 0, 0, 62.5},
        {"a rate row of 0", 256.52, 256.52, 0, 0, 256.52},
        {"a correction", 100, -100, -5, 0, -105},
        {"a markup percent below the cent", 100, 300, 0, 0, 337.05},
        {"invoiced", 80, 160, 0, 0, 160},
        {"exported", 80, 160, 0, 0, 160},
        // Its taxes follow the settings as any charge's: 45.50 at 5 % is 2.275.
        {"an amount without a rate", 0, 45.5, 2.28, 0, 47.78},
        {"retainer money", 0, 500, 0, 0, 500},
        {"its category is gone", 80, 160, 0, 0, 160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(StoredEntryMoney::Cents(Stored(c.note, "de_BillingRate")), std::llround(c.rate * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(Stored(c.note, "de_Charges")), std::llround(c.net * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(Stored(c.note, "de_Tax1")), std::llround(c.tax1 * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(Stored(c.note, "de_Tax2")), std::llround(c.tax2 * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(Stored(c.note, "de_EntryTotal")), std::llround(c.total * 100));
    }
    for (const auto& [id, row] : StoredEntryMoney::Read(path)) {
        SCOPED_TRACE(row.note.toStdString());
        EXPECT_TRUE(row.WholeCents() || row.note == QLatin1String("three taxes and a write-off"));
        if (row.WholeCents()) {
            EXPECT_TRUE(row.CrossFoots()) << row.total << " against " << row.PartsCents() << " cents";
        }
    }
}

// Amounts entered as such (filing fees, photocopies) carry their taxes by
// the same rule as charges from a rate, under every tax base, and keep the
// rate and amount they were entered with; money that has left the program
// keeps its taxes as they left. Read back on a connection of the test's own.
TEST_F(EntryRerateTest, AmountsWithoutARateHaveTheirTaxesFiguredAtStartUp)
{
    Prefs::DoublePrefs(Prefs::kTax1Rate) = 5;
    Prefs::DoublePrefs(Prefs::kTax2Rate) = 2;
    const struct {
        const char* note;
        int base;
        double net, markup;
        bool t1, t2;
        int invoice;
        bool exported;
        // Expected, in cents.
        std::int64_t tax1, tax2, total;
    } cases[] = {
        {"taxed on the amount", 0, 38, 0, true, false, 0, false, 190, 0, 3990},
        {"a half cent of tax", 0, 45.5, 0, true, false, 0, false, 228, 0, 4778},
        {"two taxes", 0, 100, 0, true, true, 0, false, 500, 200, 10700},
        {"taxed on the marked-up amount", 1, 38, 10, true, false, 0, false, 209, 0, 4389},
        {"not taxed", 0, 38, 0, false, false, 0, false, 0, 0, 3800},
        {"invoiced", 0, 38, 0, true, false, 1002, false, 0, 0, 3800},
        {"exported", 0, 38, 0, true, false, 0, true, 0, 0, 3800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        Prefs::BytePrefs(Prefs::kTaxBase) = c.base;
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                            "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours, de_HasTax1, de_HasTax2, "
                            "de_MarkupAmt, de_Tax1, de_Tax2, de_InvoiceNumber, de_Exported, de_Note) "
                            "VALUES (1, 1, 8, 0, ?, 40000, ?, 1, 1, 0, ?, ?, ?, 0, 0, ?, ?, ?)"),
             {c.net, c.net, c.t1 ? 1 : 0, c.t2 ? 1 : 0, c.markup, c.invoice, c.exported ? 1 : 0,
              QString::fromLatin1(c.note)});
        StartUpRerate();
        const auto rows = StoredEntryMoney::Read(path);
        ASSERT_EQ(rows.size(), 1u);
        const StoredEntryMoney::Row& row = rows.begin()->second;
        EXPECT_EQ(StoredEntryMoney::Cents(row.net), std::llround(c.net * 100));
        EXPECT_EQ(StoredEntryMoney::Cents(row.tax1), c.tax1);
        EXPECT_EQ(StoredEntryMoney::Cents(row.tax2), c.tax2);
        EXPECT_EQ(StoredEntryMoney::Cents(row.total), c.total);
        if (!c.invoice && !c.exported) {
            EXPECT_TRUE(row.CrossFoots());
        }
        EXPECT_EQ(Stored(c.note, "de_BillingRate"), 0);
        EXPECT_EQ(Stored(c.note, "de_Type"), 1);
    }
}

// A file never marked is figured whole once; after that only what moved is:
// a changed rate, rate row or tax setting figures every entry again, an
// entry added since is figured on its own, and nothing moved figures
// nothing (an entry changed by hand stays as it is, for nothing reads it).
TEST_F(EntryRerateTest, FiguresAgainOnlyWhenWhatTheEntriesWereFiguredWithMoved)
{
    AddRows();
    const int firstTime = StartUpRerate();
    EXPECT_GT(firstTime, 0);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 200);

    Tamper("an older rate");
    EXPECT_EQ(StartUpRerate(), 0);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 1.234) << "nothing moved, nothing was read";

    // Each move figures the entries it touches again, and the one set by
    // hand with them.

    const struct {
        const char* name;
        std::function<void()> change;
        int refigured;
        double charges;
    } moves[] = {
        {"a category's rate", [&] { Exec(QStringLiteral("UPDATE BillCatTable SET bc_Rate = 110 WHERE bc_ID = 5")); },
         // The entries of Research at the category's own rate: the one of
         // the timekeeper with a rate row of his own keeps it.
         3, 220},
        {"a rate row", [&] { Exec(QStringLiteral("UPDATE BillingRates SET brt_rate = 125 WHERE brt_id = 101")); }, 1,
         220},
        // Every entry with Tax 1, the amount without a rate among them.
        {"a tax rate", [&] { Prefs::DoublePrefs(Prefs::kTax1Rate) = 6; }, 5, 220},
        // Tax 2 and Tax 3 are at 0: nothing to add.
        {"taxes made cumulative", [&] { Prefs::BoolPrefs(Prefs::kCumulativeTaxes) = true; }, 0, 220},
        // The taxed entries with a markup.
        {"the tax base", [&] { Prefs::BytePrefs(Prefs::kTaxBase) = 1; }, 2, 220},
        {"a category made one without a rate",
         [&] { Exec(QStringLiteral("UPDATE BillCatTable SET bc_NoRate = 1 WHERE bc_ID = 7")); }, 0, 220},
    };
    for (const auto& move : moves) {
        SCOPED_TRACE(move.name);
        Tamper("an older rate");
        move.change();
        EXPECT_EQ(StartUpRerate(), move.refigured + 1);
        EXPECT_EQ(Stored("an older rate", "de_Charges"), move.charges);
        EXPECT_EQ(StartUpRerate(), 0);
    }

    // An entry added since: figured on its own, the others not read.
    Tamper("right already");
    Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours, de_Note) "
                        "VALUES (1, 1, 5, 50, 50, 40000, 50, 1, 0, 1, 'added since')"));
    EXPECT_EQ(StartUpRerate(), 1);
    EXPECT_EQ(Stored("added since", "de_Charges"), 110);
    EXPECT_EQ(Stored("right already", "de_Charges"), 1.234);

    // Money that has left the program stays, whatever moved.
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Rate = 300"));
    EXPECT_GT(StartUpRerate(), 0);
    EXPECT_EQ(Stored("invoiced", "de_Charges"), 160);
    EXPECT_EQ(Stored("exported", "de_Charges"), 160);
    EXPECT_EQ(Stored("invoiced", "de_BillingRate"), 80);
}

// The mark is kept in the file: a file opened again figures nothing until
// something moves, and one from before marks were kept is figured once.
TEST_F(EntryRerateTest, TheMarkSurvivesReopeningAndAnUnmarkedFileIsFiguredOnce)
{
    AddRows();
    EXPECT_GT(StartUpRerate(), 0);
    Tamper("an older rate");
    DBOps::SetDataDB(nullptr);

    ASSERT_TRUE(DBOps::OpenDataFile(path));
    db = DBOps::DataDB();
    EXPECT_EQ(StartUpRerate(), 0);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 1.234);

    // A file as an older program leaves it: no mark.
    Exec(QStringLiteral("DROP TABLE FileSettingsTable"));
    DBOps::SetDataDB(nullptr);
    ASSERT_TRUE(DBOps::OpenDataFile(path));
    db = DBOps::DataDB();
    EXPECT_EQ(StartUpRerate(), 1);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 200);
    EXPECT_EQ(StartUpRerate(), 0);
}

// A re-rate given up leaves no mark: the next start figures the entries.
TEST_F(EntryRerateTest, ARerateRolledBackLeavesNoMark)
{
    AddRows();
    {
        Transaction change(db);
        ASSERT_TRUE(change.Begun());
        int refigured = 0;
        ASSERT_TRUE(EntryRerate::RerateWhereChanged(db, &refigured));
        EXPECT_GT(refigured, 0);
        change.Fail();
    }
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 160);
    EXPECT_GT(StartUpRerate(), 0);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 200);
}

// A long re-rate tells how far it has read, in entry ids, now and then.
TEST_F(EntryRerateTest, ALongRerateTellsHowFarItHasRead)
{
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9000) "
                        "INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                        "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours) "
                        "SELECT 1, 1, 5, 80, 80, 40000, 80, 1, 0, 1 FROM n"));
    const qint64 last = Value(QStringLiteral("SELECT MAX(de_ID) FROM DataEntryTable")).toLongLong();
    std::vector<std::pair<qint64, qint64>> told;
    int refigured = 0;
    // In one transaction, as the start-up runs it.
    ASSERT_TRUE(db->Begin());
    ASSERT_TRUE(EntryRerate::RerateAll(db, &refigured, [&](qint64 reached, qint64 highest) {
        told.emplace_back(reached, highest);
    }));
    db->Commit();
    EXPECT_EQ(refigured, 9000);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_LT(told[0].first, told[1].first);
    EXPECT_LE(told[1].first, last);
    for (const auto& [reached, highest] : told)
        EXPECT_EQ(highest, last);
}

// An entry saved in place is figured at the next start by the rates it is
// owed (its timekeeper's own rate here, which a save alone does not look
// up), and only it: the others are not read, money that has left the
// program stays as saved, and the next start after that figures nothing.
TEST_F(EntryRerateTest, AnEntrySavedInPlaceIsFiguredAtTheNextStartAndOnlyIt)
{
    AddRows();
    ASSERT_GT(StartUpRerate(), 0);
    struct Case {
        const char* note;
        // Figured at the next start: to these; else as the save left them.
        bool figured;
        double rate, charges;
    };
    std::vector<Case> cases{
        {"the timekeeper's own rate", true, 120, 360},
        {"invoiced", false, 0, 0},
        {"exported", false, 0, 0},
    };
    Tamper("right already");
    for (Case& c : cases) {
        SCOPED_TRACE(c.note);
        const int id = Value(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_Note = ?"),
                             {QString::fromLatin1(c.note)})
                           .toInt();
        const std::unique_ptr<DataEntry> entry = DataEntry::NewDataEntry(id);
        ASSERT_NE(entry, nullptr);
        entry->Hours(3);
        ASSERT_TRUE(entry->Save());
        EXPECT_EQ(Stored(c.note, "de_Hours"), 3);
        if (!c.figured) {
            c.rate = Stored(c.note, "de_BillingRate");
            c.charges = Stored(c.note, "de_Charges");
        }
    }
    EXPECT_NE(Stored("the timekeeper's own rate", "de_Charges"), 360) << "the save figured the owed rate itself";
    EXPECT_EQ(StartUpRerate(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        EXPECT_EQ(Stored(c.note, "de_BillingRate"), c.rate);
        EXPECT_EQ(Stored(c.note, "de_Charges"), c.charges);
    }
    EXPECT_EQ(Stored("right already", "de_Charges"), 1.234) << "an entry not saved was read";

    // Forgotten once figured.
    Tamper("the timekeeper's own rate");
    EXPECT_EQ(StartUpRerate(), 0);
    EXPECT_EQ(Stored("the timekeeper's own rate", "de_Charges"), 1.234);
}

// An entry saved in place while the rates moved too is figured with the
// rest, and forgotten with them.
TEST_F(EntryRerateTest, AnEntrySavedWhileTheRatesMovedIsForgottenWithTheWholeRerate)
{
    AddRows();
    ASSERT_GT(StartUpRerate(), 0);
    const int id = Value(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_Note = 'an older rate'")).toInt();
    const std::unique_ptr<DataEntry> entry = DataEntry::NewDataEntry(id);
    ASSERT_NE(entry, nullptr);
    entry->Hours(1);
    ASSERT_TRUE(entry->Save());
    Exec(QStringLiteral("UPDATE BillCatTable SET bc_Rate = 110 WHERE bc_ID = 5"));
    EXPECT_GT(StartUpRerate(), 1);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 110);
    Tamper("an older rate");
    EXPECT_EQ(StartUpRerate(), 0);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 1.234);
}

// An entry re-rated on its own and saved is figured already: the next start
// does not figure it again.
TEST_F(EntryRerateTest, AnEntryRerateOnItsOwnLeavesNothingForTheNextStart)
{
    AddRows();
    ASSERT_GT(StartUpRerate(), 0);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_BillingRate = 80, de_Charges = 160, de_EntryTotal = 160 "
                        "WHERE de_Note = 'an older rate'"));
    const int id = Value(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_Note = 'an older rate'")).toInt();
    ASSERT_TRUE(EntryRerate::RerateEntry(db, id));
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 200);
    Tamper("an older rate");
    EXPECT_EQ(StartUpRerate(), 0);
    EXPECT_EQ(Stored("an older rate", "de_Charges"), 1.234);
}

// A record of saved entries grown past its bound gives way to a whole
// re-rate at the next start, after which nothing is left to figure.
TEST_F(EntryRerateTest, TooManySavedEntriesFigureEveryEntryAtTheNextStart)
{
    AddRows();
    ASSERT_GT(StartUpRerate(), 0);
    Tamper("right already");
    const int id = Value(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_Note = 'an older rate'")).toInt();
    const std::unique_ptr<DataEntry> entry = DataEntry::NewDataEntry(id);
    ASSERT_NE(entry, nullptr);
    {
        Transaction change(db);
        ASSERT_TRUE(change.Begun());
        // Entries saved and deleted since: their ids stay on record.
        for (qint64 gone = 1000; gone < 1000 + RerateMark::kMostSaved; ++gone)
            ASSERT_TRUE(RerateMark::NoteSaved(db, gone, "test"));
        ASSERT_TRUE(entry->Save());
        ASSERT_TRUE(change.Commit());
    }
    EXPECT_EQ(StartUpRerate(), 1);
    EXPECT_EQ(Stored("right already", "de_Charges"), 200);
    Tamper("right already");
    EXPECT_EQ(StartUpRerate(), 0);
}

// A save that cannot be noted for the next start is not made: no entry is
// left with money the rates would not give it and no start would correct.
TEST_F(EntryRerateTest, ASaveThatCannotBeNotedIsNotMade)
{
    AddRows();
    ASSERT_GT(StartUpRerate(), 0);
    const int id = Value(QStringLiteral("SELECT de_ID FROM DataEntryTable WHERE de_Note = ?"),
                         {QStringLiteral("the timekeeper's own rate")})
                       .toInt();
    const std::unique_ptr<DataEntry> entry = DataEntry::NewDataEntry(id);
    ASSERT_NE(entry, nullptr);
    // Saved as it was, it is figured from its category's rate, and the
    // start sets it right again.
    ASSERT_TRUE(entry->Save());
    EXPECT_EQ(StartUpRerate(), 1);
    Exec(QStringLiteral("CREATE TRIGGER refuseNote BEFORE INSERT ON RefigureTable "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    entry->Hours(3);
    EXPECT_FALSE(entry->Save());
    EXPECT_EQ(Stored("the timekeeper's own rate", "de_Hours"), 1.5);
    EXPECT_EQ(Stored("the timekeeper's own rate", "de_Charges"), 180);
}
