// Edited page items written back into the report's field rows, drawn-item
// rows and title values.
#include "reports/window/LayoutWriteBack.h"

#include "reports/engine/ReportControl.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/TextRect.h"

#include <gtest/gtest.h>

namespace {

constexpr int kFooterTop = 498;

// A header field with a value in every column the write-back takes.
void fillField(TextRect& field)
{
    field.ID = 7;
    field.SetSection(LayoutSection::Header);
    field.SetRect(QRect(300, 40, 80, 14));
    field.TextFont = QStringLiteral("Helvetica");
    field.TextSize = 11;
    field.Bold = true;
    field.Italic = false;
    field.UnderLine = true;
    field.SetShowLabel(true);
    field.Text = QStringLiteral("Acme Ltd");
    field.VerticalAlign = 2;
    field.TextColor = QColor(0x12, 0x34, 0x56);
    field.FillColor = QColor(0xFF, 0xEE, 0xDD);
    field.Filled = true;
    field.SetAlign(TextRect::kCentre);
    field.LineWidth = 3;
    field.LineColor = QColor(0x01, 0x02, 0x03);
    field.LeftOffset = 4;
    field.TopOffset = 5;
    field.LineSpacing = 13;
    field.LabelAlign = 1;
}

void markChanged(TextRect& item)
{
    item.NeedsUpdate = true;
    item.Dirty = true;
}

} // namespace

TEST(LayoutWriteBack, FieldRowTakesEveryColumnOfTheItem)
{
    TextRect field;
    fillField(field);
    FieldSpec row;
    row.id = 7;
    row.label = QStringLiteral("kept");
    row.plainLabel = LayoutNumber::FromText(QStringLiteral("9"));
    LayoutWriteBack::RecordField(row, field, kFooterTop);
    struct Cell {
        const char* name;
        QString value;
        const char* expected;
    };
    const Cell cells[] = {
        {"id", row.id.Text(), "7"},
        {"label", row.label, "kept"},
        {"left", row.left.Text(), "300"},
        {"top", row.top.Text(), "40"},
        {"width", row.width.Text(), "80"},
        {"height", row.height.Text(), "14"},
        {"font", row.font, "Helvetica"},
        {"size", row.size.Text(), "11"},
        {"bold", row.bold.Text(), "1"},
        {"italic", row.italic.Text(), "0"},
        {"underline", row.underline.Text(), "1"},
        {"part", row.part, "H"},
        {"showlabel", row.showLabel.Text(), "1"},
        {"fieldtext", row.fieldText, "Acme Ltd"},
        {"valign", row.vAlign.Text(), "2"},
        {"textcolor", row.textColor.Text(), "1193046"},
        {"fillcolor", row.fillColor.Text(), "16772829"},
        {"filled", row.filled.Text(), "1"},
        {"textalign", row.textAlign.Text(), "1"},
        {"linewidth", row.lineWidth.Text(), "3"},
        {"linecolor", row.lineColor.Text(), "66051"},
        {"horztextoffset", row.horzTextOffset.Text(), "4"},
        {"verttextoffset", row.vertTextOffset.Text(), "5"},
        {"linespacing", row.lineSpacing.Text(), "13"},
        {"labelalign", row.labelAlign.Text(), "1"},
        // No label: the label's columns stay as they were.
        {"plainlabel", row.plainLabel->Text(), "9"},
    };
    for (const Cell& cell : cells)
        EXPECT_EQ(cell.value, QString::fromLatin1(cell.expected)) << cell.name;
}

TEST(LayoutWriteBack, FieldPlaceFollowsAlignmentSectionAndMinimumSize)
{
    struct Case {
        int align;
        const char* section;
        QRect rect;
        const char* left;
        const char* top;
        const char* width;
        const char* height;
    };
    const Case cases[] = {
        {TextRect::kRight, "H", {300, 40, 80, 14}, "380", "40", "80", "14"},
        {TextRect::kLeft, "H", {300, 40, 80, 14}, "300", "40", "80", "14"},
        {TextRect::kCentre, "B", {300, 140, 80, 14}, "300", "140", "80", "14"},
        {TextRect::kLeft, "F", {300, 530, 80, 14}, "300", "32", "80", "14"},
        {TextRect::kLeft, "H", {10, 20, 0, 0}, "10", "20", "1", "1"},
    };
    for (const Case& c : cases) {
        TextRect field;
        fillField(field);
        field.SetSection(SectionOf(QString::fromLatin1(c.section)));
        field.SetRect(c.rect);
        field.SetAlign(c.align);
        FieldSpec row;
        LayoutWriteBack::RecordField(row, field, kFooterTop);
        EXPECT_EQ(row.left.Text(), QLatin1String(c.left)) << c.align << c.section;
        EXPECT_EQ(row.top.Text(), QLatin1String(c.top)) << c.section;
        EXPECT_EQ(row.width.Text(), QLatin1String(c.width));
        EXPECT_EQ(row.height.Text(), QLatin1String(c.height));
        EXPECT_EQ(row.part, QLatin1String(c.section));
    }
}

TEST(LayoutWriteBack, LabelColumnsAndTheWayTheLabelShows)
{
    TextRect field;
    fillField(field);
    LabelText label;
    label.Text = QStringLiteral("Client:");
    field.MyLabel(&label);
    label.myField(&field);
    struct Case {
        bool labelBold;
        bool shown;
        const char* storedShow;
        const char* plain;
        const char* show;
    };
    const Case cases[] = {
        {true, true, "0", "0", "1"},
        {false, true, "1", "1", "1"},
        {false, true, "3", "1", "3"}, // a label standing for the value stays so
        {true, false, "3", "0", "0"},
    };
    for (const Case& c : cases) {
        label.Bold = c.labelBold;
        field.SetShowLabel(c.shown);
        FieldSpec row;
        row.showLabel = LayoutNumber::FromText(QString::fromLatin1(c.storedShow));
        LayoutWriteBack::RecordField(row, field, kFooterTop);
        EXPECT_EQ(row.label, QStringLiteral("Client"));
        EXPECT_EQ(row.plainLabel->Text(), QLatin1String(c.plain)) << c.labelBold;
        EXPECT_EQ(row.showLabel.Text(), QLatin1String(c.show)) << c.storedShow << c.shown;
    }
    // A label written as an item of its own never sets the plain flag.
    FieldSpec labelRow;
    labelRow.plainLabel = LayoutNumber::FromText(QStringLiteral("x"));
    label.MyLabel(&label);
    LayoutWriteBack::RecordField(labelRow, label, kFooterTop);
    EXPECT_EQ(labelRow.plainLabel->Text(), QStringLiteral("x"));
}

TEST(LayoutWriteBack, FieldRowsAreFoundByIdOrAppended)
{
    ReportControl report(1);
    report.Layout().fields.clear();
    report.Layout().AddField(FieldId::Date).fieldText = QStringLiteral("first");
    report.Layout().AddField(FieldId::Date).fieldText = QStringLiteral("second");
    TextRect field;
    fillField(field);

    // Both flags are needed; a missing one keeps the other set.
    for (const auto& [needs, dirty] : {std::pair{true, false}, std::pair{false, true}}) {
        field.NeedsUpdate = needs;
        field.Dirty = dirty;
        EXPECT_FALSE(LayoutWriteBack::UpdateFldArray(&report, field, kFooterTop));
        EXPECT_EQ(field.NeedsUpdate, needs);
        EXPECT_EQ(field.Dirty, dirty);
    }
    markChanged(field);
    EXPECT_FALSE(LayoutWriteBack::UpdateFldArray(nullptr, field, kFooterTop));
    EXPECT_TRUE(field.NeedsUpdate && field.Dirty);

    // The row nearer the top of two with one id is the one written.
    EXPECT_TRUE(LayoutWriteBack::UpdateFldArray(&report, field, kFooterTop));
    EXPECT_FALSE(field.NeedsUpdate || field.Dirty);
    ASSERT_EQ(report.Layout().fields.size(), 2);
    EXPECT_EQ(report.Layout().fields[0].fieldText, QStringLiteral("Acme Ltd"));
    EXPECT_EQ(report.Layout().fields[1].fieldText, QStringLiteral("second"));

    // A new item gets a last row once; later writes update it.
    field.ID = 101;
    for (int left : {50, 60}) {
        field.Left(left);
        markChanged(field);
        EXPECT_TRUE(LayoutWriteBack::UpdateFldArray(&report, field, kFooterTop));
    }
    ASSERT_EQ(report.Layout().fields.size(), 3);
    EXPECT_TRUE(report.Layout().fields[2].id.Is(101));
    EXPECT_TRUE(report.Layout().fields[2].left.Is(60));
}

TEST(LayoutWriteBack, ALabelIsWrittenThroughItsField)
{
    ReportControl report(1);
    report.Layout().fields.clear();
    report.Layout().AddField(FieldId::Date);
    TextRect field;
    fillField(field);
    LabelText label;
    label.ID = 7;
    label.Text = QStringLiteral("Client");
    label.SetRect(QRect(200, 40, 60, 14));
    field.MyLabel(&label);
    label.myField(&field);
    markChanged(label);

    label.Repositionable = true;
    EXPECT_FALSE(LayoutWriteBack::UpdateFldArray(&report, label, kFooterTop));
    label.Repositionable = false;
    EXPECT_TRUE(LayoutWriteBack::UpdateFldArray(&report, label, kFooterTop));
    const FieldSpec& row = report.Layout().fields[0];
    // The field's place, not the label's.
    EXPECT_TRUE(row.left.Is(300));
    EXPECT_EQ(row.label, QStringLiteral("Client"));
    EXPECT_FALSE(label.NeedsUpdate || label.Dirty || field.NeedsUpdate || field.Dirty);
}

TEST(LayoutWriteBack, DrawItemRowTakesEveryColumn)
{
    ReportControl report(1);
    report.Layout().drawItems.clear();
    DrawRect rect;
    rect.ID = 1001;
    rect.Kind = SceneItemKind::Rectangle;
    rect.SetSection(LayoutSection::Footer);
    rect.SetRect(QRect(20, 530, 60, 0));
    rect.FillColor = QColor(0x00, 0x00, 0xFF);
    rect.Filled = true;
    rect.LineWidth = 2;
    rect.LineColor = QColor(0xFF, 0x00, 0x00);

    EXPECT_FALSE(LayoutWriteBack::UpdateDrawItemArray(&report, rect, kFooterTop));
    EXPECT_TRUE(report.Layout().drawItems.isEmpty());
    rect.Dirty = true;
    EXPECT_FALSE(LayoutWriteBack::UpdateDrawItemArray(nullptr, rect, kFooterTop));
    EXPECT_TRUE(rect.Dirty);
    EXPECT_TRUE(LayoutWriteBack::UpdateDrawItemArray(&report, rect, kFooterTop));
    EXPECT_FALSE(rect.Dirty);
    ASSERT_EQ(report.Layout().drawItems.size(), 1);
    const DrawItemSpec& row = report.Layout().drawItems[0];
    struct Cell {
        const char* name;
        QString value;
        const char* expected;
    };
    const Cell cells[] = {
        {"id", row.id.Text(), "1001"},
        {"left", row.left.Text(), "20"},
        {"top", row.top.Text(), "32"},
        {"width", row.width.Text(), "60"},
        {"height", row.height.Text(), "1"},
        {"section", row.section, "F"},
        {"fillcolor", row.fillColor.Text(), "255"},
        {"filled", row.filled.Text(), "1"},
        {"linewidth", row.lineWidth.Text(), "2"},
        {"linecolor", row.lineColor.Text(), "16711680"},
        {"typename", row.typeName, "FillRectItem"},
    };
    for (const Cell& cell : cells)
        EXPECT_EQ(cell.value, QString::fromLatin1(cell.expected)) << cell.name;
    rect.Dirty = true;
    EXPECT_TRUE(LayoutWriteBack::UpdateDrawItemArray(&report, rect, kFooterTop));
    EXPECT_EQ(report.Layout().drawItems.size(), 1);
}

TEST(LayoutWriteBack, TitleValuesAndFitting)
{
    ReportControl report(1);
    TextRect title;
    title.ID = -5;
    title.SetSection(LayoutSection::Header);
    title.Text = QStringLiteral("Hours by client");
    title.SetRect(QRect(36, 20, 300, 40));
    title.SetAlign(TextRect::kRight);
    title.TextFont = QStringLiteral("Times");
    title.TextSize = 18;
    title.Bold = true;
    title.Italic = true;
    title.UnderLine = false;
    title.TextColor = QColor(0x00, 0x80, 0x00);
    title.LineSpacing = 22;

    EXPECT_FALSE(LayoutWriteBack::UpdateTitle(&report, &title));
    title.NeedsUpdate = true;
    title.Dirty = true;
    EXPECT_FALSE(LayoutWriteBack::UpdateTitle(nullptr, &title));
    EXPECT_FALSE(LayoutWriteBack::UpdateTitle(&report, nullptr));

    // A stored size: the item's size is taken as it stands.
    report.Page.TitleWidth = 100;
    report.Page.TitleHeight = 30;
    EXPECT_TRUE(LayoutWriteBack::UpdateTitle(&report, &title));
    EXPECT_FALSE(title.NeedsUpdate);
    EXPECT_TRUE(title.Dirty);
    EXPECT_EQ(title.GetAlignment(), TextRect::kLeft);
    EXPECT_EQ(report.Page.TitleWidth, 300);
    EXPECT_EQ(report.Page.TitleHeight, 40);
    EXPECT_EQ(report.Page.TitleLeft, 36);
    EXPECT_EQ(report.Page.TitleTop, 20);
    EXPECT_EQ(report.Page.TitleSize, 18);
    EXPECT_EQ(report.Page.TitleFont, QStringLiteral("Times"));
    EXPECT_EQ(report.Title(), QStringLiteral("Hours by client"));
    EXPECT_TRUE(report.Page.TitleBold);
    EXPECT_TRUE(report.Page.TitleItalic);
    EXPECT_FALSE(report.Page.TitleUnderline);
    EXPECT_EQ(report.Page.TitleTextColor, QColor(0x00, 0x80, 0x00));
    EXPECT_EQ(report.Page.TitleLineSpacing, 22);

    // No stored size: the title is fitted to its text first, resizable as
    // the page makes it or not.
    report.Page.TitleWidth = 0;
    title.CanResize = true;
    title.NeedsUpdate = true;
    EXPECT_TRUE(LayoutWriteBack::UpdateTitle(&report, &title));
    EXPECT_EQ(report.Page.TitleWidth, title.Width());
    EXPECT_NE(report.Page.TitleWidth, 300);
    EXPECT_EQ(report.Page.TitleHeight, title.Height());
    EXPECT_TRUE(title.CanResize);
}

TEST(LayoutWriteBack, FlushWritesOnlyPendingItems)
{
    ReportControl report(1);
    report.Layout().fields.clear();
    report.Layout().drawItems.clear();
    report.Layout().AddField(FieldId::Date);
    TextRect field;
    fillField(field);
    field.NeedsUpdate = true; // a typed change: one flag only
    TextRect unchanged;
    fillField(unchanged);
    unchanged.ID = 8;
    DrawRect line;
    line.ID = 1001;
    line.Kind = SceneItemKind::HorizontalLine;
    line.SetSection(LayoutSection::Header);
    line.SetRect(QRect(0, 90, 100, 2));
    line.Dirty = true;
    TextRect subtotal; // no field row of its own
    fillField(subtotal);
    subtotal.ID = 9;
    subtotal.SetSection(LayoutSection::Subtotal);
    markChanged(subtotal);
    TextRect title;
    title.ID = -5;
    title.Text = QStringLiteral("Title");
    title.SetRect(QRect(36, 20, 200, 30));
    title.NeedsUpdate = true;
    title.Dirty = true;
    report.Page.TitleWidth = 1;
    report.Page.TitleHeight = 1;

    EXPECT_EQ(LayoutWriteBack::FlushPending(report, {&field, &unchanged, &line, &subtotal, &title}, &title, kFooterTop),
              3);
    ASSERT_EQ(report.Layout().fields.size(), 1);
    EXPECT_TRUE(report.Layout().fields[0].left.Is(300));
    ASSERT_EQ(report.Layout().drawItems.size(), 1);
    EXPECT_EQ(report.Layout().drawItems[0].typeName, QStringLiteral("HLineItem"));
    EXPECT_EQ(report.Page.TitleWidth, 200);
    EXPECT_FALSE(field.NeedsUpdate || field.Dirty || line.Dirty);
    EXPECT_EQ(LayoutWriteBack::FlushPending(report, {&field, &line}, &title, kFooterTop), 0);
}
