// The streamed rest of a group is read through statements made from the
// group's query parts: each form of it selects the very rows of the whole
// statement, in its order, whatever text the select carries.

#include "data/QueriesTestFile.h"
#include "reports/engine/ReportCriteria.h"
#include "reports/engine/ReportRowSource.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QVariantList>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>

namespace {

class ReportRowSourceTest : public QueriesTestFile {
protected:
    // The first column of every row the statement selects, read straight
    // from the data file.
    [[nodiscard]] QList<qint64> Ids(const QString& sql, const QVariantList& values) const
    {
        QList<qint64> ids;
        sqlite3* file = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(db->FilePath()).constData(), &file, SQLITE_OPEN_READONLY, nullptr)
            != SQLITE_OK) {
            ADD_FAILURE() << "the data file does not open";
            sqlite3_close(file);
            return ids;
        }
        sqlite3_stmt* statement = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(file, text.constData(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sqlite3_errmsg(file) << " in " << text.constData();
        } else {
            for (int i = 0; i < values.size(); ++i)
                sqlite3_bind_int64(statement, i + 1, values.at(i).toLongLong());
            while (sqlite3_step(statement) == SQLITE_ROW)
                ids << sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return ids;
    }
};

TEST_F(ReportRowSourceTest, EveryFormOfTheQuerySelectsTheWholeStatementsRows)
{
    // Two projects, dates out of order, a category left out.
    for (int n = 0; n < 12; ++n)
        AddEntry({.jobID = 5 + n % 2, .category = 1 + n % 3, .day = 40000 + (n * 7) % 5, .charges = 10.0 + n});
    // A name with every separator a statement has, quoted in the select.
    const QString select = QStringLiteral("SELECT de_ID AS EntryID, 'O''Brien, WHERE Smith AND Co, ORDER BY' AS Firm "
                                          "FROM DataEntryTable");
    ReportCriteria where;
    where.Add(ReportColumn::Category, ReportOperator::NotEqual, 3);
    where.AddIn(ReportColumn::Client, {1, 2});
    where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 5);
    const QString order = QStringLiteral("de_JobID, de_EntryDate DESC, de_ID");
    const ReportRowSource source(db->FilePath(), select, where, order, 0, 0, {}, nullptr);

    const QList<qint64> whole = Ids(source.Sql(), source.Values());
    ASSERT_EQ(whole.size(), 4);
    EXPECT_EQ(Ids(source.Select() + QStringLiteral(" WHERE ") + source.Conditions() + QStringLiteral(" ORDER BY ")
                      + source.Order(),
                  source.Values()),
              whole);
    EXPECT_EQ(Ids(source.Select() + QStringLiteral(" WHERE ") + source.SeekConditions()
                      + QStringLiteral(" ORDER BY ") + source.SeekOrder(),
                  source.Values()),
              whole);
    // The project is the group's own value: the keys that vary follow it.
    ASSERT_EQ(source.Keys().size(), 2);
    EXPECT_EQ(source.Keys().at(0).column, QStringLiteral("de_EntryDate"));
    EXPECT_TRUE(source.Keys().at(0).descending);
    EXPECT_EQ(source.Keys().at(1).column, QStringLiteral("de_ID"));
    EXPECT_FALSE(source.Keys().at(1).descending);
    EXPECT_TRUE(source.SeekConditions().contains(QStringLiteral("+de_JobID = ?")));

    const std::optional<QString> byDate = ReportRowSource::DateSeekingQuery(select, where, order);
    ASSERT_TRUE(byDate);
    EXPECT_EQ(Ids(*byDate, where.Joined().values), whole);
    // An order led by another key is read as it is.
    EXPECT_FALSE(ReportRowSource::DateSeekingQuery(select, where, QStringLiteral("de_ID")));
}

TEST_F(ReportRowSourceTest, AQueryWithoutConditionsOrOrderHasNoKeys)
{
    const QString select = QStringLiteral("SELECT de_ID FROM DataEntryTable");
    ReportCriteria where;
    where.Add(ReportColumn::JobID, ReportOperator::Equal, 5);
    const struct {
        ReportCriteria where;
        QString order;
    } cases[] = {{ReportCriteria(), QStringLiteral("de_ID")},
                 {where, QString()},
                 {where, QStringLiteral("de_EntryDate COLLATE NOCASE")}};
    for (const auto& c : cases) {
        const ReportRowSource source(db->FilePath(), select, c.where, c.order, 0, 0, {}, nullptr);
        EXPECT_TRUE(source.Keys().isEmpty()) << c.order.toStdString();
        EXPECT_TRUE(Ids(source.Sql(), source.Values()).isEmpty());
    }
}

TEST_F(ReportRowSourceTest, SourcesMadeInTurnKeepTheirOwnConditionsAndKeys)
{
    for (int n = 0; n < 12; ++n)
        AddEntry({.jobID = 5 + n % 2, .category = 1 + n % 3, .day = 40000 + (n * 7) % 5, .charges = 10.0 + n});
    const QString select = QStringLiteral("SELECT de_ID FROM DataEntryTable");
    const QString order = QStringLiteral("de_JobID, de_EntryDate DESC, de_ID");
    // Groups of one value or of several, with and without another
    // condition: the same select and order each time.
    ReportCriteria five;
    five.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 5);
    ReportCriteria six;
    six.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 6);
    ReportCriteria both;
    both.AddIn(ReportColumn::JobID, {5, 6});
    ReportCriteria fiveNoTravel = five;
    fiveNoTravel.Add(ReportColumn::Category, ReportOperator::NotEqual, 2);
    const struct {
        const ReportCriteria* where;
        qsizetype keys;
    } cases[] = {{&five, 2}, {&six, 2}, {&both, 3}, {&fiveNoTravel, 2}, {&both, 3}, {&five, 2}};
    for (const auto& c : cases) {
        const ReportRowSource source(db->FilePath(), select, *c.where, order, 0, 0, {}, nullptr);
        const ReportStatement joined = c.where->Joined();
        const QList<qint64> expected =
            Ids(select + QStringLiteral(" WHERE ") + joined.sql + QStringLiteral(" ORDER BY ") + order, joined.values);
        ASSERT_FALSE(expected.isEmpty());
        EXPECT_EQ(Ids(source.Sql(), source.Values()), expected) << joined.sql.toStdString();
        EXPECT_EQ(Ids(select + QStringLiteral(" WHERE ") + source.SeekConditions() + QStringLiteral(" ORDER BY ")
                          + source.SeekOrder(),
                      source.Values()),
                  expected)
            << joined.sql.toStdString();
        EXPECT_EQ(source.Keys().size(), c.keys) << joined.sql.toStdString();
    }
}

} // namespace

// A rest in an order the entry type leads, found after its sums to be of
// one type, the type of its last held row: read as that type's rows in the
// order's other keys, from the same place. Of two types, or after a held
// row of another type, it is read as it was.
TEST_F(ReportRowSourceTest, ARestOfOneTypeIsReadInTheOrdersOtherKeys)
{
    for (int n = 0; n < 12; ++n)
        AddEntry({.jobID = 5, .day = 40000 + (n * 7) % 5, .charges = 10.0 + n});
    AddEntry({.jobID = 5, .day = 40001, .type = 1});
    AddEntry({.jobID = 6, .day = 40002});
    const QString select = QStringLiteral("SELECT de_ID AS EntryID FROM DataEntryTable");
    ReportCriteria where;
    where.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 5);
    where.Add(ReportColumn::Type, ReportOperator::NotEqual, 1);
    const QString order = QStringLiteral("de_Type ASC, de_EntryDate, de_ID");
    ReportRowSource source(db->FilePath(), select, where, order, 2, 10, {}, nullptr);
    ASSERT_EQ(source.Keys().size(), 3);
    const QList<qint64> whole = Ids(source.Sql(), source.Values());
    ASSERT_EQ(whole.size(), 12);
    ASSERT_TRUE(source.ReadStart(db, int(whole.at(1))));
    ASSERT_EQ(source.Start().size(), 3);

    const std::shared_ptr<const ReportRowSource> ofType = source.WithTypeCounts({{0, 10}});
    ASSERT_EQ(ofType->Keys().size(), 2);
    EXPECT_EQ(ofType->Keys().at(0).column, QStringLiteral("de_EntryDate"));
    EXPECT_EQ(ofType->Start(), source.Start().mid(1));
    EXPECT_EQ(ofType->Count(), 10);
    // Read from the date's index, the project is tested on each row, the
    // order naming it or not.
    EXPECT_TRUE(ofType->SeekConditions().contains(QStringLiteral("+de_JobID = ?")))
        << ofType->SeekConditions().toStdString();
    // The same rows in the same order.
    EXPECT_EQ(Ids(ofType->Sql(), ofType->Values()), whole);
    EXPECT_EQ(Ids(ofType->Select() + QStringLiteral(" WHERE ") + ofType->SeekConditions()
                      + QStringLiteral(" ORDER BY ") + ofType->SeekOrder(),
                  ofType->Values()),
              whole);

    // Two types in the rest, or a rest of another type than the last held
    // row's: the order as it was.
    EXPECT_EQ(source.WithTypeCounts({{0, 8}, {3, 2}})->Keys().size(), 3);
    EXPECT_EQ(source.WithTypeCounts({{3, 10}})->Keys().size(), 3);
}
