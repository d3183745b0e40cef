/*
 * Tests the rules of the Report Options dialog on the ReportOptions class itself, without widgets.
 * The fixture sets known labels and a small layout with odd rows in it, and a test then builds
 * ReportOptions, which takes its starting mode from a preference, so that preference must be set
 * first. Focus, Select and Move, called in that order, shift entries between the unused list 0 and
 * the used list 1. SwitchMode keeps the edits of the mode being left, and only Accept writes
 * columns and fields to the report.
 */
#include "reports/dialogs/ReportOptions.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "reports/engine/ReportControl.h"
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// A report whose allowed columns and fields are given.
class OptionsReport : public ReportControl {
public:
    // Sets the inherited lists of allowed ids directly, as text separated by commas, so the tests
    // decide what is offered and in which order.
    OptionsReport(const QString& columns, const QString& fields)
        : ReportControl(0)
    {
        m_columnsAllowed = columns;
        m_fieldsAllowed = fields;
    }
};

GridColumnSpec optionsColumn(int id, const QString& name, int width)
{
    GridColumnSpec column;
    column.id = id;
    column.name = name;
    column.width = width;
    return column;
}

FieldSpec optionsField(int id, const QString& part, int left, int top, const QString& label = {})
{
    FieldSpec field;
    field.id = id;
    field.part = part;
    field.left = left;
    field.top = top;
    field.label = label;
    // The font is a marker: a field row that was kept still carries it, so comparing whole rows
    // shows that nothing but the expected parts changed.
    field.font = QStringLiteral("Kept");
    return field;
}

// Saves the preferences it overwrites and restores them afterwards, because they are static and
// would otherwise leak into other tests.
class ReportOptionsTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_mode = Prefs::BytePrefs(Prefs::kReportOptionsMode);
        for (const auto& [id, label] : kLabels) {
            // The old label is saved before the line below replaces it, and TearDown goes through
            // these saved values.
            m_labels[id] = Prefs::StringPrefs(id);
            Prefs::StringPrefs(id) = label;
        }
        Prefs::BytePrefs(Prefs::kReportOptionsMode) = 0;

        // Columns: Hours (renamed, 80 wide), a row of id 0, Project, and
        // Category whose label preference is empty.
        ReportLayout& layout = report.Layout();
        layout.gridLeft = 36;
        layout.columns = {optionsColumn(13, QStringLiteral("Hrs"), 80), optionsColumn(0, QString(), 20),
                          optionsColumn(10, QStringLiteral("Matter"), 90), optionsColumn(16, QString(), 40)};
        // Fields: a footer field first, the client header field, business
        // information with a stray label, a body field of an id not offered.
        layout.fields = {optionsField(34, QStringLiteral("F"), 20, 5), optionsField(7, QStringLiteral("H"), 20, 30),
                         optionsField(-43, QStringLiteral("H"), 40, 50, QStringLiteral("Stray")),
                         optionsField(3, QStringLiteral("B"), 60, 10, QStringLiteral("Body"))};
        // New header fields are placed by this height: 75 leaves room for two steps of 10 below
        // the body field at top 10.
        report.SetHeaderHeight(75);
    }
    void TearDown() override
    {
        for (const auto& [id, label] : m_labels)
            Prefs::StringPrefs(id) = label;
        Prefs::BytePrefs(Prefs::kReportOptionsMode) = m_mode;
    }

    // Label texts and FieldId names do not match for some ids, so compare by number: 7 is
    // FieldId::Date but reads Client here, 8 is Timekeeper and reads Matter no., and 34 is
    // DateRange and reads Page. Id 16 has an empty label on purpose, to test that such a column is
    // not listed.
    static inline const std::map<int, QString> kLabels{
        {7, QStringLiteral("Client")},  {8, QStringLiteral("Matter no.")}, {9, QStringLiteral("Client")},
        {10, QStringLiteral("Project")}, {12, QStringLiteral("Net")},      {13, QStringLiteral("Hours")},
        {16, QString()},                 {34, QStringLiteral("Page")},     {120, QStringLiteral("Far")}};

    // The order matters, as unused entries are listed in it. The negative ids -5 and -2 must not
    // be offered, while -43 is the negative one that is.
    OptionsReport report{QStringLiteral("9,10,13,12,-5,16"), QStringLiteral("7,34,8,120,-43,-2")};
    ScriptedPrompter::Scope prompter;

private:
    int m_mode = 0;
    std::map<int, QString> m_labels;
};

TEST_F(ReportOptionsTest, ColumnListsFollowTheTableThenTheAllowedList)
{
    ReportOptions options(report);
    EXPECT_EQ(options.CurrentMode(), ReportOptions::Columns);
    EXPECT_EQ(options.Title(0), QStringLiteral("Unused columns"));
    EXPECT_EQ(options.Title(1), QStringLiteral("Column order"));
    // Id 0 and an empty label are not listed; a negative allowed id never.
    EXPECT_EQ(options.Ids(1), (QList<FieldId>{FieldId::Hours, FieldId::Project}));
    // The text comes from the label preference, not from the column's own name in the layout,
    // which is Hrs.
    EXPECT_EQ(options.List(1).front().text, QStringLiteral("Hours"));
    // Of the allowed 9, 10, 13, 12, -5 and 16, the table already uses 10 and 13, -5 is negative
    // and 16 has no label, which leaves 9 and 12.
    EXPECT_EQ(options.Ids(0), (QList<FieldId>{FieldId::Client, FieldId::Net}));
    EXPECT_EQ(options.MoveCaption(), QStringLiteral("> Move >"));
    EXPECT_FALSE(options.MoveEnabled());
    EXPECT_FALSE(options.OKEnabled());
    EXPECT_EQ(options.HelpTopic(), QStringLiteral("How to change report columns"));
}

TEST_F(ReportOptionsTest, FieldListsFollowTheAllowedList)
{
    Prefs::BytePrefs(Prefs::kReportOptionsMode) = 1;
    ReportOptions options(report);
    EXPECT_EQ(options.Title(0), QStringLiteral("Unused fields"));
    EXPECT_EQ(options.Title(1), QStringLiteral("Visible fields"));
    // A footer field counts as shown; -43 is listed by its own text.
    EXPECT_EQ(options.Ids(1), (QList<FieldId>{FieldId::Date, FieldId::DateRange, FieldId::BusinessInfo}));
    EXPECT_EQ(options.List(1).back().text, QStringLiteral("Business info"));
    EXPECT_EQ(options.Ids(0), (QList<FieldId>{FieldId::Timekeeper, FieldIdOf(120)}));
    // The help stays on the columns until the mode changes.
    EXPECT_EQ(options.HelpTopic(), QStringLiteral("How to change report columns"));
}

TEST_F(ReportOptionsTest, MoveAndClearGoToTheOppositeListAndKeepTheLastColumn)
{
    ReportOptions options(report);
    // Nothing acts before a list has had the focus.
    EXPECT_FALSE(options.ClearAll());
    // Move and ClearAll depend on the focused list, so before the first Focus call they must do
    // nothing and return false.
    EXPECT_FALSE(options.Move());

    options.Focus(0);
    EXPECT_EQ(options.MoveCaption(), QStringLiteral(">> Move >>"));
    EXPECT_FALSE(options.ClearAllEnabled());
    options.Select(0, 1); // Net
    ASSERT_TRUE(options.MoveEnabled());
    EXPECT_TRUE(options.Move());
    // A moved entry goes to the end of the opposite list, not back to its place in the allowed
    // order.
    EXPECT_EQ(options.Ids(1), (QList<FieldId>{FieldId::Hours, FieldId::Project, FieldId::Net}));
    EXPECT_EQ(options.Ids(0), (QList<FieldId>{FieldId::Client}));
    EXPECT_TRUE(options.Dirty());
    EXPECT_TRUE(options.OKEnabled());

    // The focus moving on clears the list left.
    options.Select(0, 0);
    options.Focus(1);
    EXPECT_EQ(options.Selected(0), -1);
    EXPECT_EQ(options.MoveCaption(), QStringLiteral("Clear"));
    // Row 0 is cleared twice: from Hours, Project, Net first Hours goes and then Project, which
    // leaves Net as the last column.
    for (int step = 0; step < 2; ++step) {
        options.Select(1, 0);
        EXPECT_TRUE(options.Move());
    }
    EXPECT_EQ(options.Ids(1), (QList<FieldId>{FieldId::Net}));
    EXPECT_EQ(options.Ids(0), (QList<FieldId>{FieldId::Client, FieldId::Hours, FieldId::Project}));
    // The last column stays; a header field can go to the last one.
    options.Select(1, 0);
    EXPECT_FALSE(options.MoveEnabled());
    EXPECT_FALSE(options.Move());
    ASSERT_TRUE(options.SwitchMode(ReportOptions::HeaderFields));
    options.Focus(1);
    // All three visible fields can be cleared, since the rule about keeping one entry holds for
    // columns only.
    for (int step = 0; step < 3; ++step) {
        options.Select(1, 0);
        EXPECT_TRUE(options.Move()) << step;
    }
    EXPECT_TRUE(options.Ids(1).isEmpty());
}

TEST_F(ReportOptionsTest, ClearAllEmptiesTheUsedListAndAnEmptyColumnListIsRefused)
{
    const ReportLayout before = report.Layout();
    ReportOptions options(report);
    options.Focus(0);
    EXPECT_FALSE(options.ClearAll()) << "the unused list is never emptied into the used one";
    options.Focus(1);
    EXPECT_TRUE(options.ClearAll());
    EXPECT_TRUE(options.Ids(1).isEmpty());
    // Cleared entries are added after the unused ones, in the order they had in the used list.
    EXPECT_EQ(options.Ids(0), (QList<FieldId>{FieldId::Client, FieldId::Net, FieldId::Hours, FieldId::Project}));

    // Neither a mode switch nor OK takes a layout without columns.
    EXPECT_FALSE(options.SwitchMode(ReportOptions::HeaderFields));
    EXPECT_FALSE(options.Accept());
    // The refused switch and the refused OK each give one message and one beep. The mode, its
    // preference and the report must then be as before.
    ASSERT_EQ(prompter->Log().size(), 2);
    for (const auto& entry : prompter->Log())
        EXPECT_EQ(entry.message, ReportOptions::NoColumnsMessage());
    EXPECT_EQ(prompter->Beeps(), 2);
    EXPECT_EQ(options.CurrentMode(), ReportOptions::Columns);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportOptionsMode), 0);
    EXPECT_EQ(report.Layout(), before);
}

TEST_F(ReportOptionsTest, ColumnsAreWrittenInTheListOrderKeepingTheirRows)
{
    const ReportLayout before = report.Layout();
    ReportOptions options(report);
    // Turns Hours, Project into Project, Hours, so the written order can be told from the original
    // one.
    ASSERT_TRUE(options.Reorder(1, 0));
    options.Focus(0);
    // Row 0 is moved twice because the list closes up after the first move: Client goes, then Net.
    // The used list is now Project, Hours, Client, Net.
    for (int step = 0; step < 2; ++step) {
        options.Select(0, 0);
        ASSERT_TRUE(options.Move());
    }
    ASSERT_TRUE(options.Accept());
    const QList<GridColumnSpec>& columns = report.Layout().columns;
    ASSERT_EQ(columns.size(), 4) << "the rows of id 0 and without a label go";
    // Whole rows are compared: Project keeps its name Matter and width 90, and Hours keeps Hrs and
    // 80, so existing columns are not rebuilt from their labels.
    EXPECT_EQ(columns[0], before.columns[2]);
    EXPECT_EQ(columns[1], before.columns[0]);
    // New columns: 50 wide, right-aligned and totalled as their field is.
    struct Case {
        int id;
        QString name, align, subtotal;
    };
    // Only Net expects values for alignment and subtotal; Client expects both empty. The names of
    // new columns come from the label preferences.
    const Case cases[] = {{9, QStringLiteral("Client"), QStringLiteral(""), QStringLiteral("")}, {12, QStringLiteral("Net"), QStringLiteral("2"), QStringLiteral("1")}};
    for (int i = 0; i < 2; ++i) {
        const GridColumnSpec& column = columns[2 + i];
        EXPECT_TRUE(column.id.Is(cases[i].id));
        EXPECT_EQ(column.name, cases[i].name);
        EXPECT_EQ(column.width.Text(), QStringLiteral("50"));
        EXPECT_EQ(column.align.Text(), cases[i].align);
        EXPECT_TRUE(column.wrap.IsEmpty());
        EXPECT_EQ(column.subtotal.Text(), cases[i].subtotal);
    }
    EXPECT_EQ(report.Layout().gridLeft.Text(), QStringLiteral("36"));
    EXPECT_EQ(report.Layout().fields, before.fields);
}

TEST_F(ReportOptionsTest, NothingMovedWritesTheTablesUnchanged)
{
    const ReportLayout before = report.Layout();
    ReportOptions options(report);
    // Going to the fields and back edits neither table. Accept must then keep even the rows that
    // writing edited columns would drop, those of id 0 and id 16, and the stray label of -43.
    ASSERT_TRUE(options.SwitchMode(ReportOptions::HeaderFields));
    ASSERT_TRUE(options.SwitchMode(ReportOptions::Columns));
    ASSERT_TRUE(options.Accept());
    EXPECT_EQ(report.Layout(), before);
}

TEST_F(ReportOptionsTest, FieldsAreWrittenBackWithLabelsAndPlaces)
{
    Prefs::BytePrefs(Prefs::kReportOptionsMode) = 1;
    const ReportLayout before = report.Layout();
    ReportOptions options(report);
    options.Focus(0);
    // The visible list grows from 7, 34, -43 to 7, 34, -43, 8, 120. Clearing row 0 twice then
    // removes 7 and 34, which leaves -43, 8, 120.
    for (int step = 0; step < 2; ++step) { // Matter no., Far
        options.Select(0, 0);
        ASSERT_TRUE(options.Move());
    }
    options.Focus(1);
    for (int step = 0; step < 2; ++step) { // Client, then the footer-only Page
        options.Select(1, 0);
        ASSERT_TRUE(options.Move());
    }
    EXPECT_EQ(options.Ids(1), (QList<FieldId>{FieldId::BusinessInfo, FieldId::Timekeeper, FieldIdOf(120)}));
    ASSERT_TRUE(options.Accept());

    const QList<FieldSpec>& fields = report.Layout().fields;
    // The five rows are the business information, the body field, the two new header fields and
    // the footer field. Only the header field 7 is gone: clearing 34 from the list does not remove
    // its footer row.
    ASSERT_EQ(fields.size(), 5);
    // Business information loses its label; the body field stays as it was.
    EXPECT_TRUE(fields[0].id.Is(-43));
    EXPECT_TRUE(fields[0].label.isEmpty());
    EXPECT_EQ(fields[1], before.fields[3]);
    // New header fields: 10 right of and below the row before, while that
    // stays inside the 75-point header.
    struct Case {
        int id;
        QString label, left, top;
    };
    // Positions build on the row before. The body field is at left 60, top 10, so id 8 lands at
    // 70, 20 and id 120 at 80, 30. Id 120 gets an empty label although its preference reads Far.
    const Case cases[] = {{8, QStringLiteral("Matter no."), QStringLiteral("70"), QStringLiteral("20")}, {120, QStringLiteral(""), QStringLiteral("80"), QStringLiteral("30")}};
    for (int i = 0; i < 2; ++i) {
        const FieldSpec& field = fields[2 + i];
        EXPECT_TRUE(field.id.Is(cases[i].id));
        EXPECT_EQ(field.label, cases[i].label);
        EXPECT_EQ(field.left.Text(), cases[i].left);
        EXPECT_EQ(field.top.Text(), cases[i].top);
        EXPECT_EQ(field.part, QStringLiteral("H"));
        EXPECT_EQ(field.showLabel.Text(), QStringLiteral("1"));
    }
    // The footer field survives, once, at the end.
    EXPECT_EQ(fields[4], before.fields[0]);
}

TEST_F(ReportOptionsTest, ANewFieldPastTheHeaderKeepsAnEmptyTop)
{
    Prefs::BytePrefs(Prefs::kReportOptionsMode) = 1;
    // The row before is the body field at top 10.
    report.SetHeaderHeight(20);
    ReportOptions options(report);
    options.Focus(0);
    options.Select(0, 0);
    ASSERT_TRUE(options.Move());
    ASSERT_TRUE(options.Accept());
    const FieldSpec* added = report.Layout().Field(FieldId::Timekeeper);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->left.Text(), QStringLiteral("70"));
    EXPECT_TRUE(added->top.IsEmpty());
}

TEST_F(ReportOptionsTest, AModeSwitchKeepsItsChangesForOKOnly)
{
    const ReportLayout before = report.Layout();
    {
        ReportOptions options(report);
        options.Focus(1);
        options.Select(1, 0);
        // Takes Hours out and leaves Project, id 10, as the only column, so the layout is still
        // one that a mode switch accepts.
        ASSERT_TRUE(options.Move());
        ASSERT_TRUE(options.SwitchMode(ReportOptions::HeaderFields));
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportOptionsMode), 1);
        EXPECT_EQ(options.HelpTopic(), QStringLiteral("How to change report header fields"));
        // Dirty speaks for the mode now shown, which has no edits yet. OK stays enabled because
        // the column change from the other mode is still waiting to be written.
        EXPECT_FALSE(options.Dirty());
        EXPECT_TRUE(options.OKEnabled());
        EXPECT_EQ(options.EditedColumns().size(), 1);
        // Closed without OK: the report is untouched.
    }
    EXPECT_EQ(report.Layout(), before);

    // The switch above left the preference at 1, and the new ReportOptions must start in the
    // columns again.
    Prefs::BytePrefs(Prefs::kReportOptionsMode) = 0;
    ReportOptions options(report);
    options.Focus(1);
    options.Select(1, 0);
    ASSERT_TRUE(options.Move());
    ASSERT_TRUE(options.SwitchMode(ReportOptions::HeaderFields));
    options.Focus(1);
    options.Select(1, 0);
    ASSERT_TRUE(options.Move()); // Client
    // One Accept writes both modes: the columns changed before the switch and the field cleared
    // after it.
    ASSERT_TRUE(options.Accept());
    ASSERT_EQ(report.Layout().columns.size(), 1);
    EXPECT_TRUE(report.Layout().columns[0].id.Is(10));
    EXPECT_EQ(report.Layout().Field(FieldId::Date), nullptr);
}

} // namespace
