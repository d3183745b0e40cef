// The layout editor's label, menu, double-click and hint decisions.
#include "reports/window/LayoutEditRules.h"

#include "reports/engine/ReportLayout.h"

#include <gtest/gtest.h>

// The checks call the LayoutEditRules functions directly, with no window or page behind them. Four
// of the five tests walk a table in which each row holds the inputs and the expected answer, so a
// further case is one more row; the values streamed after a check tell which row failed. The test
// for storing a label differs: one ReportLayout is changed call after call, so its later checks
// rely on the earlier ones having run in order.
TEST(LayoutEditRules, ATypedLabelTextIsTrimmedAndAnUnchangedOneChangesNothing)
{
    struct Case {
        const char* current;
        const char* answer;
        // An empty optional means the label stays as it is. It differs from an empty string, which
        // would be a new text.
        std::optional<QString> text;
    };
    const Case cases[] = {
        {"Date:", "  Day  ", QStringLiteral("Day")},
        {"Date:", "Date::", QStringLiteral("Date")}, // colons pass the comparison, then go
        {"Date:", "date", std::nullopt},             // letter case only
        {"Date", " Date ", std::nullopt},
        {"Date:", "", std::nullopt},                 // empty or cancelled
        {"Date:", "   ", std::nullopt},
        {"Date:", ":::", std::nullopt},              // nothing but colons
        {"Client:", " Customer ", QStringLiteral("Customer")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutEditRules::NewLabelText(QString::fromUtf8(c.current), QString::fromUtf8(c.answer)), c.text)
            << c.current << " / " << c.answer;
    // Spaces go as well as colons, and both colons go, not just the last.
    EXPECT_EQ(LayoutEditRules::Decolonized(QStringLiteral("  Hours:: ")), QStringLiteral("Hours"));
}

TEST(LayoutEditRules, ALabelTextIsStoredInTheFieldRowElseInTheColumnOfItsId)
{
    // The field row and the first column share one id on purpose: FieldId::Date equals 7. That
    // clash lets the checks show which of the two takes the text.
    ReportLayout layout;
    layout.AddField(FieldId::Date).label = QStringLiteral("Client");
    GridColumnSpec column;
    column.id = 7;
    column.name = QStringLiteral("Project");
    layout.columns.append(column);
    // Appending stored a copy, so the same variable can be refilled for the second column without
    // touching the first.
    column.id = 13;
    column.name = QStringLiteral("Hours");
    layout.columns.append(column);

    using S = LayoutEditRules::Stored;
    // With the id in both places the field row wins, and the column still reads "Project"
    // afterwards.
    EXPECT_EQ(LayoutEditRules::StoreLabelText(layout, FieldId::Date, QStringLiteral("Customer")), S::Field);
    EXPECT_EQ(layout.Field(FieldId::Date)->label, QStringLiteral("Customer"));
    EXPECT_EQ(layout.columns.at(0).name, QStringLiteral("Project"));
    // A column heading goes to its column even when a field has its id.
    EXPECT_EQ(LayoutEditRules::StoreLabelText(layout, FieldId::Date, QStringLiteral("Matter"), true), S::Column);
    EXPECT_EQ(layout.columns.at(0).name, QStringLiteral("Matter"));
    EXPECT_EQ(layout.Field(FieldId::Date)->label, QStringLiteral("Customer"));
    // No field row was added for Hours, so the search goes on to the columns and finds id 13.
    EXPECT_EQ(LayoutEditRules::StoreLabelText(layout, FieldId::Hours, QStringLiteral("Time")), S::Column);
    EXPECT_EQ(layout.columns.at(1).name, QStringLiteral("Time"));
    // Ids 0 and 99 match neither a field row nor a column, which the caller learns from the
    // result.
    EXPECT_EQ(LayoutEditRules::StoreLabelText(layout, FieldIdOf(0), QStringLiteral("X")), S::Nowhere);
    EXPECT_EQ(LayoutEditRules::StoreLabelText(layout, FieldIdOf(99), QStringLiteral("X")), S::Nowhere);
}

TEST(LayoutEditRules, TheFieldMenuOffersLabelEntriesByTheLabelsState)
{
    struct Case {
        // Without a label the other two flags don't count, as the last row shows. The align
        // entries need a label that is both set to show and visible; the third row has the first
        // but not the second and gets only "Hide Label".
        bool hasLabel, shows, visible;
        QStringList entries;
    };
    const QString palette = LayoutEditRules::kShowToolPalette;
    const Case cases[] = {
        {true, true, true,
         {palette, QStringLiteral("-"), QStringLiteral("Hide Label"), QStringLiteral("Align label top to field top"),
          QStringLiteral("Align label top to field bottom"), QStringLiteral("Align label text to field text")}},
        {true, false, false, {palette, QStringLiteral("-"), QStringLiteral("Show Label")}},
        {true, true, false, {palette, QStringLiteral("-"), QStringLiteral("Hide Label")}},
        {false, true, true, {palette}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutEditRules::FieldMenu(c.hasLabel, c.shows, c.visible), c.entries)
            << c.hasLabel << c.shows << c.visible;
    // These numbers are what a field's labelAlign holds in the layout, so they must stay as they
    // are. An entry that aligns nothing gives -1.
    EXPECT_EQ(LayoutEditRules::AlignmentOf(LayoutEditRules::kAlignTops), 0);
    EXPECT_EQ(LayoutEditRules::AlignmentOf(LayoutEditRules::kAlignBottoms), 1);
    EXPECT_EQ(LayoutEditRules::AlignmentOf(LayoutEditRules::kAlignTexts), 2);
    EXPECT_EQ(LayoutEditRules::AlignmentOf(LayoutEditRules::kHideLabel), -1);
}

TEST(LayoutEditRules, ADoubleClickEditsTheTitleALabelOrAFieldWithATextOfItsOwn)
{
    using E = LayoutEditRules::DoubleClickEdit;
    struct Case {
        bool text, allow, label;
        int id;
        bool invoice;
        E edit;
    };
    // Rows with the same id differ in one flag to show what decides: 51 is editable except on an
    // invoice, and 101 only while editing is allowed. The label flag gives Label for id 7, and the
    // last row gives Nothing because its text flag is false.
    const Case cases[] = {
        {true, true, false, -5, false, E::Title},  {true, true, true, 7, false, E::Label},
        {true, true, false, 32, false, E::Nothing}, {true, true, false, 33, false, E::Nothing},
        {true, true, false, 51, true, E::Nothing},  {true, true, false, 51, false, E::Field},
        {true, true, false, 101, false, E::Field},  {true, false, false, 101, false, E::Nothing},
        {false, true, false, 1001, false, E::Nothing},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LayoutEditRules::DoubleClickAction(c.text, c.allow, c.label, FieldIdOf(c.id), c.invoice), c.edit)
            << c.id;
}

TEST(LayoutEditRules, TheResizeHintSpeaksOfSelectedItemsOnly)
{
    const QString fixed = QStringLiteral("This object cannot be resized");
    struct Case {
        bool selected, resizable;
        SceneItemKind kind;
        bool snap;
        bool hint; // the long rectangle hint
        bool fixedHint;
    };
    // The first row has snapping on and a fixed item but expects no hint, since nothing is
    // selected. The two rectangle rows differ only in snap, which alone decides whether the long
    // hint appears.
    const Case cases[] = {
        {false, false, SceneItemKind::Text, true, false, false},
        {true, false, SceneItemKind::Label, false, false, true},
        {true, true, SceneItemKind::Rectangle, true, true, false},
        {true, true, SceneItemKind::Rectangle, false, false, false},
        {true, true, SceneItemKind::HorizontalLine, true, false, false},
        {true, true, SceneItemKind::Text, true, false, false},
    };
    for (const Case& c : cases) {
        const QString hint = LayoutEditRules::ResizeHint(c.selected, c.resizable, c.kind, c.snap);
        EXPECT_EQ(hint == fixed, c.fixedHint) << SceneItemKindName(c.kind).toStdString();
        EXPECT_EQ(hint.startsWith(QLatin1String("This object can be resized by holding down the Shift key")), c.hint)
            << SceneItemKindName(c.kind).toStdString();
        // Together with the two checks above, this rules out a third wording: a hint is one of the
        // two texts or empty.
        EXPECT_EQ(hint.isEmpty(), !c.hint && !c.fixedHint) << SceneItemKindName(c.kind).toStdString();
    }
}
