/*
 * Checks the SQL text and bound values that ReportCriteria renders from a list of column
 * conditions. Each test builds a criteria by chained calls, may then change it, and compares the
 * rendered text and the value list with literals. Values never appear in the text, only as
 * question marks, so text and values are checked together to catch a condition whose placeholder
 * and value have drifted apart. The later tests change a criteria after it has been rendered, or
 * change a copy of it, and render again, so text kept from an earlier call would show up as a
 * mismatch.
 */
#include "reports/engine/ReportCriteria.h"

#include <gtest/gtest.h>

namespace {

// One criteria with the output expected of it. There is a single value list because the AND form
// and the WHERE form bind the same values in the same order.
struct RenderCase {
    const char* name;
    ReportCriteria criteria;
    // Starts with " AND " so that it can follow a WHERE that already has a condition. It is empty
    // when there are no conditions.
    const char* andText;
    const char* whereText;
    QVariantList values;
};

// Criteria on the daily-log table, whose columns render with the dle_ prefix instead of de_.
ReportCriteria dailyLog()
{
    return ReportCriteria(ReportCriteria::Entries::DailyLog);
}

} // namespace

TEST(ReportCriteriaTest, RendersPlaceholdersAndBoundValues)
{
    // Group conditions come first however the calls are interleaved: HasMark, JobID,
    // ApplyToRetainer, Client added in that order render as JobID, Client, HasMark,
    // ApplyToRetainer, with the values 12, 4, 0, 0 moved along with them. HasMark and
    // ApplyToRetainer are wrapped in COALESCE, so a row holding NULL there compares as 0. The OR
    // of a null-or-equal condition needs its parentheses, since AND binds tighter in SQL. On the
    // daily log, conditions on InvoiceDate and InvoiceNumber disappear along with their values,
    // leaving only the 1 of Type.
    const std::vector<RenderCase> cases{
        {"none", ReportCriteria(), "", "", {}},
        {"equal", ReportCriteria().Add(ReportColumn::JobID, ReportOperator::Equal, 12), " AND de_JobID = ?",
         " WHERE de_JobID = ?", {12}},
        {"range",
         ReportCriteria()
             .Add(ReportColumn::EntryDate, ReportOperator::AtLeast, 100)
             .Add(ReportColumn::EntryDate, ReportOperator::AtMost, 130),
         " AND de_EntryDate >= ? AND de_EntryDate <= ?", " WHERE de_EntryDate >= ? AND de_EntryDate <= ?", {100, 130}},
        {"not equal", ReportCriteria().Add(ReportColumn::Type, ReportOperator::NotEqual, -4), " AND de_Type <> ?",
         " WHERE de_Type <> ?", {-4}},
        {"in", ReportCriteria().AddIn(ReportColumn::JobID, {3, 5, 8}), " AND de_JobID IN (?, ?, ?)",
         " WHERE de_JobID IN (?, ?, ?)", {3, 5, 8}},
        {"in of two", ReportCriteria().AddIn(ReportColumn::JobID, {9, 4}), " AND de_JobID IN (?, ?)",
         " WHERE de_JobID IN (?, ?)", {9, 4}},
        {"empty in", ReportCriteria().AddIn(ReportColumn::Category, {}), " AND de_Category IN ()",
         " WHERE de_Category IN ()", {}},
        {"null or equal", ReportCriteria().Add(ReportColumn::InvoiceDate, ReportOperator::IsNullOrEqual, 0),
         " AND (de_InvoiceDate IS NULL OR de_InvoiceDate = ?)", " WHERE (de_InvoiceDate IS NULL OR de_InvoiceDate = ?)",
         {0}},
        {"daily log prefix",
         dailyLog().Add(ReportColumn::HasMark, ReportOperator::Equal, 0).Add(ReportColumn::Timekeeper,
                                                                              ReportOperator::Equal, 2),
         " AND COALESCE(dle_HasMark, 0) = ? AND dle_Timekeeper = ?", " WHERE COALESCE(dle_HasMark, 0) = ? AND dle_Timekeeper = ?", {0, 2}},
        {"entries' prefix",
         ReportCriteria().Add(ReportColumn::HasMark, ReportOperator::Equal, 1).Add(ReportColumn::Timekeeper,
                                                                                   ReportOperator::Equal, 3),
         " AND COALESCE(de_HasMark, 0) = ? AND de_Timekeeper = ?", " WHERE COALESCE(de_HasMark, 0) = ? AND de_Timekeeper = ?", {1, 3}},
        {"daily log leaves out invoice columns",
         dailyLog()
             .Add(ReportColumn::InvoiceDate, ReportOperator::IsNullOrEqual, 0)
             .Add(ReportColumn::Type, ReportOperator::NotEqual, 1)
             .Add(ReportColumn::InvoiceNumber, ReportOperator::IsNullOrEqual, 0),
         " AND dle_Type <> ?", " WHERE dle_Type <> ?", {1}},
        {"group conditions lead",
         ReportCriteria()
             .Add(ReportColumn::HasMark, ReportOperator::NotEqual, 0)
             .AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 12)
             .Add(ReportColumn::ApplyToRetainer, ReportOperator::Equal, 0)
             .AddGroupCondition(ReportColumn::Client, ReportOperator::Equal, 4),
         " AND de_JobID = ? AND de_Client = ? AND COALESCE(de_HasMark, 0) <> ? AND COALESCE(de_ApplyToRetainer, 0) = ?",
         " WHERE de_JobID = ? AND de_Client = ? AND COALESCE(de_HasMark, 0) <> ? AND COALESCE(de_ApplyToRetainer, 0) = ?", {12, 4, 0, 0}},
    };
    // Asked again, in the other order and once more, each criteria's text
    // and values are its own, whatever was asked before it.
    std::vector<const RenderCase*> asked;
    for (const auto& c : cases)
        asked.push_back(&c);
    // Walking backwards gives every case but the outermost a different predecessor than in the
    // first pass, which exposes text shared between criteria objects.
    for (auto c = cases.rbegin(); c != cases.rend(); ++c)
        asked.push_back(&*c);
    for (const auto& c : cases)
        asked.push_back(&c);
    // The pointers stay valid because cases is const and is never resized.
    for (const RenderCase* c : asked) {
        SCOPED_TRACE(c->name);
        const ReportStatement andClause = c->criteria.AndClause();
        const ReportStatement whereClause = c->criteria.WhereClause();
        EXPECT_EQ(andClause.sql, QString::fromLatin1(c->andText));
        EXPECT_EQ(whereClause.sql, QString::fromLatin1(c->whereText));
        EXPECT_EQ(andClause.values, c->values);
        EXPECT_EQ(whereClause.values, c->values);
    }
}

// A leading plus makes the column an expression, which keeps SQLite from using an index on it
// while the comparison and its value stay the same.
TEST(ReportCriteriaTest, AnUnindexedColumnIsWrittenApartFromTheSameConditionsIndexed)
{
    ReportCriteria criteria;
    criteria.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 12)
        .Add(ReportColumn::EntryDate, ReportOperator::AtLeast, 100);
    // The second round asks for the plain form right after the plus forms, so one form must not be
    // handed out in place of the other.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(criteria.Joined().sql, QStringLiteral("de_JobID = ? AND de_EntryDate >= ?"));
        EXPECT_EQ(criteria.Joined({ReportColumn::JobID}).sql, QStringLiteral("+de_JobID = ? AND de_EntryDate >= ?"));
        // The EntryDate condition here was added with Add, not as a group condition, and naming it
        // changes nothing in the text.
        EXPECT_EQ(criteria.Joined({ReportColumn::EntryDate}).sql, QStringLiteral("de_JobID = ? AND de_EntryDate >= ?"));
        EXPECT_EQ(criteria.Joined({ReportColumn::JobID}).values, (QVariantList{12, 100}));
    }
}

TEST(ReportCriteriaTest, StatementWrapsTheWhereClause)
{
    ReportCriteria criteria;
    // Without conditions no WHERE is written, and the tail follows the select text directly. The
    // tail brings its own leading space.
    EXPECT_EQ(criteria.Statement(QStringLiteral("SELECT 1 FROM DataEntryTable"), QStringLiteral(" ORDER BY de_ID"))
                  .sql,
              QStringLiteral("SELECT 1 FROM DataEntryTable ORDER BY de_ID"));
    criteria.AddGroupCondition(ReportColumn::Category, ReportOperator::Equal, 7);
    const ReportStatement statement = criteria.Statement(QStringLiteral("SELECT 1 FROM DataEntryTable"),
                                                         QStringLiteral(" GROUP BY D.de_Category"));
    EXPECT_EQ(statement.sql,
              QStringLiteral("SELECT 1 FROM DataEntryTable WHERE de_Category = ? GROUP BY D.de_Category"));
    EXPECT_EQ(statement.values, QVariantList{7});
}

// ReplaceJobID rewrites both the value and the operator of a single-value JobID condition: "= 12"
// and "<> 3" both become "= 7". It reaches group conditions and plain ones alike, skips IN lists,
// and adds nothing when no JobID condition exists.
TEST(ReportCriteriaTest, ReplacingTheJobIDPointsEverySingleProjectConditionAtTheProject)
{
    struct Case {
        const char* name;
        ReportCriteria criteria;
        const char* where;
        QVariantList values;
    };
    const std::vector<Case> cases{
        {"group condition followed by the unmarked condition",
         ReportCriteria()
             .AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 12)
             .Add(ReportColumn::HasMark, ReportOperator::NotEqual, 0),
         " WHERE de_JobID = ? AND COALESCE(de_HasMark, 0) <> ?", {7, 0}},
        {"an IN list is left alone",
         ReportCriteria().AddIn(ReportColumn::JobID, {12, 13}).Add(ReportColumn::Type, ReportOperator::NotEqual, -4),
         " WHERE de_JobID IN (?, ?) AND de_Type <> ?", {12, 13, -4}},
        {"every single-project condition",
         ReportCriteria()
             .AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, 12)
             .Add(ReportColumn::JobID, ReportOperator::NotEqual, 3),
         " WHERE de_JobID = ? AND de_JobID = ?", {7, 7}},
        {"no project condition", ReportCriteria().Add(ReportColumn::HasMark, ReportOperator::Equal, 0),
         " WHERE COALESCE(de_HasMark, 0) = ?", {0}},
        {"empty", ReportCriteria(), "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const, so the change is made on a copy.
        ReportCriteria criteria = c.criteria;
        criteria.ReplaceJobID(7);
        EXPECT_EQ(criteria.WhereClause().sql, QString::fromLatin1(c.where));
        EXPECT_EQ(criteria.WhereClause().values, c.values);
    }
}

TEST(ReportCriteriaTest, ConditionsAreRemovedByColumnOrByKind)
{
    ReportCriteria criteria;
    criteria.AddGroupCondition(ReportColumn::EntryDate, ReportOperator::Equal, 100)
        .Add(ReportColumn::HasMark, ReportOperator::Equal, 0)
        .Add(ReportColumn::HasMark, ReportOperator::NotEqual, 0)
        .Add(ReportColumn::Type, ReportOperator::NotEqual, 1);

    // Remove returns how many conditions it dropped. Both HasMark conditions go, although their
    // operators differ.
    EXPECT_EQ(criteria.Remove(ReportColumn::HasMark), 2);
    EXPECT_EQ(criteria.Remove(ReportColumn::JobID), 0);
    EXPECT_EQ(criteria.WhereClause().sql, QStringLiteral(" WHERE de_EntryDate = ? AND de_Type <> ?"));

    // Only the EntryDate condition was added as a group condition, so the plain Type condition is
    // what remains.
    criteria.RemoveGroupConditions();
    EXPECT_EQ(criteria.WhereClause().sql, QStringLiteral(" WHERE de_Type <> ?"));
    EXPECT_EQ(criteria.WhereClause().values, QVariantList{1});
}

// The table is applied when the text is rendered, not when a condition is added, so one set of
// conditions can be rendered for either table.
TEST(ReportCriteriaTest, TheEntryTableIsAPropertyOfTheCriteria)
{
    ReportCriteria criteria;
    criteria.AddGroupCondition(ReportColumn::EntryDate, ReportOperator::Equal, 100)
        .Add(ReportColumn::InvoiceDate, ReportOperator::IsNullOrEqual, 0);
    // The InvoiceDate condition drops out of the text here but stays stored in the criteria.
    criteria.SetEntryTable(ReportCriteria::Entries::DailyLog);
    EXPECT_EQ(criteria.WhereClause().sql, QStringLiteral(" WHERE dle_EntryDate = ?"));
    // Switching back restores the conditions the daily-log table cannot hold.
    criteria.SetEntryTable(ReportCriteria::Entries::Time);
    EXPECT_EQ(criteria.WhereClause().sql,
              QStringLiteral(" WHERE de_EntryDate = ? AND (de_InvoiceDate IS NULL OR de_InvoiceDate = ?)"));
}

// Lookup ignores case and accepts de_, dle_ or no prefix. The rest must match a known column in
// full: a known name with more text after it gives nullopt, just as an unknown name does.
TEST(ReportCriteriaTest, ColumnsAreFoundByTheirNamesWithOrWithoutPrefix)
{
    EXPECT_EQ(ReportCriteria::FindColumn(QStringLiteral("de_JobID")), ReportColumn::JobID);
    EXPECT_EQ(ReportCriteria::FindColumn(QStringLiteral("dle_EntryDate")), ReportColumn::EntryDate);
    EXPECT_EQ(ReportCriteria::FindColumn(QStringLiteral("DE_TIMEKEEPER")), ReportColumn::Timekeeper);
    EXPECT_EQ(ReportCriteria::FindColumn(QStringLiteral("Client")), ReportColumn::Client);
    EXPECT_EQ(ReportCriteria::FindColumn(QStringLiteral("de_Note")), std::nullopt);
    EXPECT_EQ(ReportCriteria::FindColumn(QStringLiteral("de_JobID; DROP TABLE x")), std::nullopt);
}

// Each group copies the report's criteria and adds its own conditions; the
// groups hold the report's other conditions together. Whatever a group's
// copy is then changed by, the report's criteria and every other group's
// stay as they were, and copies made alike stay equal.
TEST(ReportCriteriaTest, AGroupsChangesLeaveTheReportsCriteriaAndTheOtherGroupsAlone)
{
    ReportCriteria report;
    report.Add(ReportColumn::EntryDate, ReportOperator::AtLeast, 100)
        .Add(ReportColumn::EntryDate, ReportOperator::AtMost, 130)
        .Add(ReportColumn::JobID, ReportOperator::NotEqual, 3);
    // Rendering before the copies are made means they are taken from a criteria that has already
    // produced its text, and anything it keeps from that must not leak into them.
    const ReportStatement reportWhere = report.WhereClause();
    // Captures report by reference, so the later calls also show whether the report's conditions
    // are still the original ones.
    const auto groupOf = [&](int job) {
        ReportCriteria group = report;
        group.AddGroupCondition(ReportColumn::JobID, ReportOperator::Equal, job)
            .AddGroupCondition(ReportColumn::EntryDate, ReportOperator::Equal, 120);
        return group;
    };
    const ReportCriteria first = groupOf(12);
    ReportCriteria second = groupOf(12);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.WhereClause().sql, QStringLiteral(" WHERE de_JobID = ? AND de_EntryDate = ? AND de_EntryDate >= ? "
                                                      "AND de_EntryDate <= ? AND de_JobID <> ?"));

    second.ReplaceJobID(7);
    // The group's JobID 12 and the report's JobID 3 both turn into 7, while the dates between them
    // keep their places.
    EXPECT_EQ(second.WhereClause().values, (QVariantList{7, 120, 100, 130, 7}));
    // Removal by column ignores the kind: one group condition and two plain ones on EntryDate go,
    // which leaves the two JobID conditions.
    second.Remove(ReportColumn::EntryDate);
    second.Add(ReportColumn::Type, ReportOperator::NotEqual, 1);
    EXPECT_EQ(second.WhereClause().sql, QStringLiteral(" WHERE de_JobID = ? AND de_JobID = ? AND de_Type <> ?"));
    // Of the two JobID conditions only the group's own goes. The one copied from the report stays,
    // still rewritten to "= 7".
    second.RemoveGroupConditions();
    EXPECT_EQ(second.WhereClause().sql, QStringLiteral(" WHERE de_JobID = ? AND de_Type <> ?"));

    EXPECT_EQ(report.WhereClause().sql, reportWhere.sql);
    EXPECT_EQ(report.WhereClause().values, reportWhere.values);
    // A fresh copy equals the first one only if neither the report nor first was touched by the
    // changes to second.
    EXPECT_EQ(first, groupOf(12));
    // Equality takes the bound values into account: the two differ only in JobID 12 against 13.
    EXPECT_NE(first, groupOf(13));
    EXPECT_EQ(first.WhereClause().values, (QVariantList{12, 120, 100, 130, 3}));
}
