/*
 * Loads lists from a test database with DataViewRows::Load and compares each as one short string,
 * so that a single comparison covers the choice of entries, their order, the grouping and the
 * subtotals. A table of settings is run twice over the same entries, first with cleared flags
 * stored as 0 and then as NULL, and both passes must give the same lists. A separate test makes
 * the query fail after a good load and checks that the earlier list survives.
 */
#include "entries/DataViewRows.h"

#include "DataViewTestFile.h"

#include "core/FailureLogs.h"

#include <QFile>
#include <QStringList>

namespace {

// The list in short: "[group]" for a header row, the entry id for an entry
// row and "=hours/charges" for a subtotal row.
QString shape(const DataViewRows& rows)
{
    // Without rows the joined text is empty, which is what the case of a subset without entries
    // expects.
    QStringList parts;
    for (const DataViewRows::Row& row : rows.Rows()) {
        switch (row.kind) {
        case DataViewRows::Kind::Header:
            switch (rows.Group()) {
            case DataViewSettings::ByProject:
                // A project header carries its client's name as well, as in "[Acme:Alpha]".
                parts << QStringLiteral("[%1:%2]").arg(rows.Name(row.client), rows.Name(row.project));
                break;
            case DataViewSettings::ByCategory:
                parts << QStringLiteral("[%1]").arg(rows.Name(row.category));
                break;
            case DataViewSettings::ByTimekeeper:
                parts << QStringLiteral("[%1]").arg(rows.Name(row.timekeeper));
                break;
            case DataViewSettings::ByDate:
                // The row holds its date as an integer; ISO text keeps the expected strings
                // independent of the locale.
                parts << QStringLiteral("[%1]").arg(Utilities::DateFromInteger(row.entryDate).toString(Qt::ISODate));
                break;
            // Grouping by client ends up here.
            default:
                parts << QStringLiteral("[%1]").arg(rows.Name(row.client));
                break;
            }
            break;
        case DataViewRows::Kind::Entry:
            parts << QString::number(row.entryID);
            break;
        case DataViewRows::Kind::Subtotal:
            parts << QStringLiteral("=%1/%2").arg(row.hours).arg(row.total);
            break;
        }
    }
    return parts.join(QLatin1Char(' '));
}

class DataViewRowsTest : public DataViewTestFile {};

TEST_F(DataViewRowsTest, ListsTheChosenEntriesGroupedWithSubtotalsOfTheRowsShown)
{
    using S = DataViewSettings;
    struct ShownCase {
        const char* what;
        S settings;
        bool hideMarked;
        const char* expected;
    };
    const QDate jan31(2024, 1, 31);
    const QDate feb29(2024, 2, 29);
    // Baker's charges leave out entry 4, applied to its retainer; Acme has
    // no retainer money, so its applied entry 2 stays in.
    const QString dates = QStringLiteral("[2024-01-15] 5 =0/500 [2024-01-30] 6 =1/100 [2024-01-31] 1 =1.5/150 "
                                         "[2024-02-01] 2 =0/5 [2024-02-29] 3 =2/200 [2024-03-01] 4 =0.5/50");
    // Entries with no sub-sort, or equal in it, follow by date: Consulting lists 6, 1, 3, 4 from
    // 30 January to 1 March. A range counts only with both ends set, so a lone first day of 1
    // February still lists January's entries; both end days belong to it. An empty subset means no
    // restriction, while {99} matches nothing. A group left without entries gets neither header
    // nor subtotal. Only client and project groups leave out entry 4's 50: Baker has 600, but
    // Consulting has 150 + 200 + 100 + 50 = 500.
    const std::vector<ShownCase> cases{
        {"all entries", View(S::AllEntries, S::ByClient), false,
         "[Acme] 1 2 3 =3.5/355 [Baker] 5 6 4 =1.5/600"},
        {"not exported", View(S::NotExported, S::ByClient), false, "[Acme] 1 3 =3.5/350 [Baker] 5 4 =0.5/500"},
        {"exported", View(S::Exported, S::ByClient), false, "[Acme] 2 =0/5 [Baker] 6 =1/100"},
        {"marked hidden", View(S::AllEntries, S::ByClient), true, "[Acme] 1 2 =1.5/155 [Baker] 5 6 4 =1.5/600"},
        {"one end of a range", View(S::AllEntries, S::ByClient, {}, QDate(2024, 2, 1)), false,
         "[Acme] 1 2 3 =3.5/355 [Baker] 5 6 4 =1.5/600"},
        {"month ends", View(S::AllEntries, S::ByClient, {}, jan31, feb29), false, "[Acme] 1 2 3 =3.5/355"},
        {"one day", View(S::AllEntries, S::ByClient, {}, jan31, jan31), false, "[Acme] 1 =1.5/150"},
        {"client subset", View(S::AllEntries, S::ByClient, {}, {}, {}, {baker}), false, "[Baker] 5 6 4 =1.5/600"},
        {"subset without entries", View(S::AllEntries, S::ByClient, {}, {}, {}, {99}), false, ""},
        {"by project", View(S::AllEntries, S::ByProject), false,
         "[Acme:Alpha] 1 2 =1.5/155 [Acme:Beta] 3 =2/200 [Baker:Gamma] 5 6 4 =1.5/600"},
        {"project subset", View(S::AllEntries, S::ByProject, {}, {}, {}, {Beta}), false, "[Acme:Beta] 3 =2/200"},
        {"by category, then timekeeper", View(S::AllEntries, S::ByCategory, S::SubSort::Timekeeper), false,
         "[Consulting] 1 4 6 3 =5/500 [Copies] 2 =0/5 [Retainer] 5 =0/500"},
        {"by category, then client", View(S::AllEntries, S::ByCategory, S::SubSort::Client), false,
         "[Consulting] 1 3 6 4 =5/500 [Copies] 2 =0/5 [Retainer] 5 =0/500"},
        {"by category, no sub-sort", View(S::AllEntries, S::ByCategory), false,
         "[Consulting] 6 1 3 4 =5/500 [Copies] 2 =0/5 [Retainer] 5 =0/500"},
        {"by timekeeper, then charges", View(S::AllEntries, S::ByTimekeeper, S::SubSort::Charges), false,
         "[Ann] 4 1 5 =2/700 [Bob] 2 6 3 =3/305"},
        {"by client, then category", View(S::AllEntries, S::ByClient, S::SubSort::Category), false,
         "[Acme] 1 3 2 =3.5/355 [Baker] 6 4 5 =1.5/600"},
        {"by date", View(S::AllEntries, S::ByDate, S::SubSort::Project), false, "%dates"},
        {"by date, a subset has no column", View(S::AllEntries, S::ByDate, S::SubSort::Date, {}, {}, {acme}), false,
         "%dates"},
    };
    // A file of an older version leaves the flags of its entries unset
    // (NULL) rather than 0: such an entry is unexported and unmarked.
    for (const bool unset : {false, true}) {
        // The stored flags must come first: the update below changes the table for good, and
        // nothing sets the zeros back.
        SCOPED_TRACE(unset ? "flags unset" : "flags stored as 0");
        if (unset) {
            // Only zeros become NULL; flags set to 1 stay, so the expected lists hold for both
            // passes. QString::arg fills both places of %1 with the column name.
            for (const char* flag : {"de_Exported", "de_HasMark", "de_ApplyToRetainer"})
                Exec(QStringLiteral("UPDATE DataEntryTable SET %1 = NULL WHERE %1 = 0").arg(QLatin1String(flag)));
            // Entries 1, 4 and 5 are the three both unexported and unmarked; 2 and 6 are exported
            // and 3 is marked. This proves that the update took effect before the cases rely on
            // it.
            ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported IS NULL "
                                           "AND de_HasMark IS NULL")),
                      3);
        }
        for (const ShownCase& c : cases) {
            DataViewRows rows;
            ASSERT_TRUE(rows.Load(*db, c.settings, c.hideMarked)) << c.what;
            const QString expected = QString::fromUtf8(c.expected);
            // "%dates" stands for the long text above, shared by the two cases grouped by date.
            EXPECT_EQ(shape(rows), expected == QLatin1String("%dates") ? dates : expected) << c.what;
            for (const DataViewRows::Row& row : rows.Rows()) {
                if (row.kind == DataViewRows::Kind::Entry) {
                    // Entry 3 alone carries the mark, so a NULL flag must read as unmarked. With
                    // marked entries hidden, row 3 is absent and the rest must all be unmarked.
                    EXPECT_EQ(row.Has(DataViewRows::Marked), row.entryID == 3) << c.what;
                }
            }
            EXPECT_EQ(rows.MarkCount(), rows.MarkedEntryIDs().size()) << c.what;
        }
    }
}

TEST_F(DataViewRowsTest, AFailedQueryKeepsTheRowsAndIsLogged)
{
    DataViewRows rows;
    // The first load has to succeed, or the comparison below would hold for a list that was empty
    // all along.
    ASSERT_TRUE(rows.Load(*db, {}, false));
    const QString before = shape(rows);
    // Loading needs the timekeepers' table, so without it the next query fails.
    Exec(QStringLiteral("DROP TABLE UserTable"));
    EXPECT_FALSE(rows.Load(*db, {}, false));
    EXPECT_EQ(shape(rows), before);
    EXPECT_TRUE(QFile::exists(folders.DataFile(Globals::SQLErrorLogName())));
}

} // namespace
