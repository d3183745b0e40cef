// The report grid on a real page: columns, body fields, subtotal lines,
// layout edits and clean-up.
#include "app/App.h"
#include "core/Prefs.h"
#include "data/CurrencyFormat.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/ReportRow.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <QGraphicsScene>
#include <gtest/gtest.h>

namespace {

const QStringList kKeys{QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("Net"), QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ExportID"), QStringLiteral("ATR")};

QStringList Texts(const QList<TextRect*>& items)
{
    QStringList out;
    for (const TextRect* item : items)
        out.append(item->GetText());
    return out;
}

QStringList ColumnCells(const TextColumn& column)
{
    QStringList out;
    for (int r = 1; r <= column.RowCount(); ++r)
        out.append(column.Cell(r));
    return out;
}

class ReportGridTest : public testing::Test {
protected:
    ReportGridTest()
    {
        Prefs::InitStringPrefs();
        Prefs::BoolPrefs(Prefs::kHideLabelColons) = false;
        Prefs::BoolPrefs(Prefs::kReportRightToLeft) = false;
        Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 1;
        page.Specs = {612, 792};
        page.FontSize = 10;
        page.ShowLabels = true;
        page.body = {100, 600};
        report.Page.FontSize = 10;
        report.Page.LeftMargin = 30;
        report.Page.ShowLabels = true;
    }

    // The report's grid columns: one per (id, width, wrap mark).
    void Specs(std::initializer_list<std::tuple<int, int, const char*>> columns)
    {
        ReportLayout layout;
        layout.gridLeft = report.Page.LeftMargin;
        for (const auto& [id, width, wrap] : columns) {
            GridColumnSpec& column = layout.columns.emplace_back();
            column.id = id;
            column.width = width;
            column.wrap = LayoutNumber::FromText(QString::fromLatin1(wrap));
        }
        report.SetLayout(layout);
    }

    static ReportRow Row(const QStringList& keys, const QStringList& values)
    {
        ReportRow row(keys);
        for (int i = 0; i < values.size(); ++i)
            row.SetValueAt(i, values.at(i));
        return row;
    }

    std::shared_ptr<ReportData> Group(const QList<QStringList>& rows, const QStringList& keys = kKeys)
    {
        auto group = std::make_shared<ReportData>(&report);
        ReportRows list;
        for (const QStringList& values : rows)
            list.append(Row(keys, values));
        group->SetData(list);
        return group;
    }

    static std::shared_ptr<ReportSubTotals> Totals(const QString& name, double hours, double net)
    {
        auto totals = std::make_shared<ReportSubTotals>();
        totals->SetName(name);
        totals->hours = hours;
        totals->Net = net;
        return totals;
    }

    // Two entries of one project: the second applied to a retainer.
    std::shared_ptr<ReportData> TwoEntries()
    {
        auto group = Group({{QStringLiteral("1/2/24"), QStringLiteral("1.50"), QStringLiteral("$150.00"), QStringLiteral("Drafting"), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral(""), QStringLiteral("0")},
                            {QStringLiteral("1/3/24"), QStringLiteral("2.00"), QStringLiteral("$200.00"), QStringLiteral("Review"), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral(""), QStringLiteral("1")}});
        group->isExpenseType = false;
        return group;
    }

    ReportPage page;
    ReportControl report{1};
};

TEST_F(ReportGridTest, ColumnsComeFromTheTemplateKeysAndTheSpecification)
{
    Specs({{7, 60, "0"}, {13, 0, ""}, {12, 100, "1"}, {14, 120, "1 "}});
    report.IncludeRetainers = true;
    auto group = TwoEntries();
    ReportGrid grid(&page);
    const int bottom = grid.BuildGrid(200, group.get(), &report, 1, &group->DataArr().first());

    const QList<TextColumn*> columns = grid.Columns();
    ASSERT_EQ(columns.size(), 4);
    EXPECT_EQ(ColumnCells(*columns[0]), (QStringList{QStringLiteral("1/2/24"), QStringLiteral("1/3/24")}));
    EXPECT_EQ(ColumnCells(*columns[3]), (QStringList{QStringLiteral("Drafting"), QStringLiteral("Review")}));
    const int lefts[] = {30, 90, 170, 270};
    const int widths[] = {60, 80, 100, 120};
    const int aligns[] = {0, 2, 2, 0};
    const bool wraps[] = {false, false, true, false};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(columns[i]->Left(), lefts[i]) << i;
        EXPECT_EQ(columns[i]->Width(), widths[i]) << i;
        EXPECT_EQ(columns[i]->GetAlign(), aligns[i]) << i;
        EXPECT_EQ(columns[i]->WrapText, wraps[i]) << i;
        EXPECT_EQ(columns[i]->Top(), 200);
        EXPECT_EQ(columns[i]->Grid, &grid);
        EXPECT_FALSE(columns[i]->RowItalic(1));
        EXPECT_TRUE(columns[i]->RowItalic(2));
    }
    EXPECT_EQ(columns[1]->ID, 13);
    EXPECT_EQ(columns[1]->GetTextFont(), QStringLiteral("System"));
    EXPECT_EQ(grid.WrappedColumnNum(), 2);
    // No subtotal lines: the grid ends one text size below its tallest column.
    EXPECT_EQ(bottom, 200 + columns[0]->Height() + 10);
    EXPECT_TRUE(grid.Visible());

    // Retainer rows are italic only when the report includes retainers.
    report.IncludeRetainers = false;
    ReportGrid plain(&page);
    plain.BuildGrid(200, group.get(), &report, 1, &group->DataArr().first());
    EXPECT_FALSE(plain.Columns()[0]->RowItalic(2));
}

TEST_F(ReportGridTest, RowsWithoutTheRetainerMarkShowTheNextKeyAsWell)
{
    const QStringList keys{QStringLiteral("Date"), QStringLiteral("Net"), QStringLiteral("Type"), QStringLiteral("ID")};
    auto group = Group({{QStringLiteral("1/2/24"), QStringLiteral("$5.00"), QStringLiteral("1"), QStringLiteral("9")}}, keys);
    ReportGrid grid(&page);
    grid.BuildGrid(0, group.get(), &report, 1, &group->DataArr().first());
    ASSERT_EQ(grid.Columns().size(), 3);
    EXPECT_EQ(ColumnCells(*grid.Columns()[2]), QStringList{QStringLiteral("1")});
}

TEST_F(ReportGridTest, SummariesTakeColumnsByNameWithoutDateAndNote)
{
    // A summary layout that still lists the date and note keeps its money.
    report.Summarize = true;
    Specs({{13, 50, ""}, {12, 90, ""}});
    auto group = TwoEntries();
    ReportGrid grid(&page);
    grid.BuildGrid(0, group.get(), &report, 1, &group->DataArr().first());
    const QList<TextColumn*> columns = grid.Columns();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(ColumnCells(*columns[0]), (QStringList{QStringLiteral("1.50"), QStringLiteral("2.00")}));
    EXPECT_EQ(ColumnCells(*columns[1]), (QStringList{QStringLiteral("$150.00"), QStringLiteral("$200.00")}));
    EXPECT_EQ(columns[1]->Width(), 90);
}

TEST_F(ReportGridTest, ASummaryWhoseSpecsStillListDateAndNoteKeepsEachColumnsOwnSpec)
{
    // A layout made for a detailed report, run as a summary: the date and
    // note columns are left out, and the money columns keep their own
    // widths, ids and subtotal fields.
    report.Summarize = true;
    report.isMulti = true;
    Specs({{7, 60, ""}, {13, 50, ""}, {12, 90, ""}, {14, 120, ""}});
    auto group = TwoEntries();
    group->Subtotals(Totals(QStringLiteral("Acme subtotal"), 3.5, 350));
    ReportGrid grid(&page);
    grid.BuildGrid(0, group.get(), &report, 1, &group->DataArr().first());
    const QList<TextColumn*> columns = grid.Columns();
    ASSERT_EQ(columns.size(), 2);
    EXPECT_EQ(columns[0]->ID, 13);
    EXPECT_EQ(columns[0]->Width(), 50);
    EXPECT_EQ(columns[1]->ID, 12);
    EXPECT_EQ(columns[1]->Width(), 90);
    EXPECT_EQ(Texts(grid.LineFields(ReportGrid::kPrimaryLine)),
              (QStringList{CurrencyFormat::FormatHours(3.5, false), CurrencyFormat::FormatCurr(350.0, 1)}));
}

TEST_F(ReportGridTest, AGridWithNothingToCountReturnsItsTop)
{
    report.Summarize = true;
    const qsizetype before = page.Scene().items().size();
    auto group = Group({{QStringLiteral("1/2/24"), QStringLiteral("Drafting"), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral(""), QStringLiteral("0")}}, {QStringLiteral("Date"), QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ExportID"), QStringLiteral("ATR")});
    ReportGrid grid(&page);
    EXPECT_EQ(grid.BuildGrid(240, group.get(), &report, 1, &group->DataArr().first()), 240);
    EXPECT_FALSE(grid.Visible());
    EXPECT_EQ(page.Scene().items().size(), before);
    // Without a template row only a total-only group is built.
    ReportGrid none(&page);
    EXPECT_EQ(none.BuildGrid(240, group.get(), &report, 1, nullptr), 240);
    EXPECT_TRUE(none.Columns().isEmpty());
}

TEST_F(ReportGridTest, AnEmptyLastColumnKeepsItsRows)
{
    Specs({{7, 60, ""}, {14, 120, ""}});
    const QStringList keys{QStringLiteral("Date"), QStringLiteral("Note"), QStringLiteral("Type"), QStringLiteral("ID"), QStringLiteral("ExportID"), QStringLiteral("ATR")};
    auto group = Group({{QStringLiteral("1/2/24"), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("7"), QStringLiteral(""), QStringLiteral("0")}, {QStringLiteral("1/3/24"), QStringLiteral(""), QStringLiteral("0"), QStringLiteral("8"), QStringLiteral(""), QStringLiteral("0")}}, keys);
    ReportGrid grid(&page);
    const int bottom = grid.BuildGrid(100, group.get(), &report, 1, &group->DataArr().first());
    ASSERT_EQ(grid.Columns().size(), 2);
    EXPECT_EQ(grid.Columns()[1]->RowCount(), 2);
    EXPECT_EQ(ColumnCells(*grid.Columns()[1]), (QStringList{QStringLiteral(""), QStringLiteral("")}));
    EXPECT_EQ(bottom, 100 + grid.Columns()[0]->Height() + 10);
}

TEST_F(ReportGridTest, SubtotalLinesShowTheGroupsSums)
{
    report.isMulti = true;
    Specs({{7, 60, ""}, {13, 50, ""}, {12, 90, ""}});
    auto group = TwoEntries();
    group->Subtotals(Totals(QStringLiteral("Acme subtotal"), 3.5, 350));
    group->SecondarySubtotals = Totals(QStringLiteral(""), 10.25, 1025.5);
    group->TertiarySubtotals = Totals(QStringLiteral("All"), 20, 2000);
    group->TotalLabelStr = QStringLiteral("Client total");
    group->MainBodyFldStr = QStringLiteral("Acme");
    ReportGrid grid(&page);
    const int bottom = grid.BuildGrid(100, group.get(), &report, 1, &group->DataArr().first());

    using L = ReportGrid;
    EXPECT_EQ(Texts(grid.LineFields(L::kPrimaryLine)), (QStringList{CurrencyFormat::FormatHours(3.5, false), CurrencyFormat::FormatCurr(350.0, 1)}));
    EXPECT_EQ(Texts(grid.LineFields(L::kClientLine)), (QStringList{CurrencyFormat::FormatHours(10.25, false), CurrencyFormat::FormatCurr(1025.5, 1)}));
    EXPECT_EQ(Texts(grid.LineFields(L::kTertiaryLine)), (QStringList{CurrencyFormat::FormatHours(20.0, false), CurrencyFormat::FormatCurr(2000.0, 1)}));
    EXPECT_EQ(grid.LineLabel(L::kPrimaryLine)->GetText(), QStringLiteral("Acme subtotal"));
    EXPECT_EQ(grid.LineLabel(L::kClientLine)->GetText(), QStringLiteral("Client total"));
    EXPECT_EQ(grid.LineLabel(L::kTertiaryLine)->GetText(), QStringLiteral("All"));
    EXPECT_EQ(group->TypeStr, QStringLiteral("0"));
    EXPECT_TRUE(grid.HasPrimarySubtotal);
    EXPECT_TRUE(grid.HasClientSubtotal);
    EXPECT_TRUE(grid.HasTertiarySubtotal);
    EXPECT_EQ(grid.SubtotalLineCount(), 3);

    // Fields stand under their columns; labels end where the first totals
    // column begins, kept by the grid, never in a column's slot.
    const QList<TextColumn*> columns = grid.Columns();
    const TextColumn& hours = *columns[1];
    for (L::SubtotalLine line : {L::kPrimaryLine, L::kClientLine, L::kTertiaryLine}) {
        const LabelText* label = grid.LineLabel(line);
        EXPECT_EQ(label->Left() + label->Width(), hours.Left()) << line;
        for (const TextRect* field : grid.LineFields(line)) {
            EXPECT_EQ(field->Top(), grid.LineFields(line).first()->Top()) << line;
            EXPECT_EQ(field->GetFieldLabel(), label);
            EXPECT_EQ(field->GetAlignment(), TextRect::kRight);
        }
        EXPECT_EQ(label->Top(), grid.LineFields(line).first()->Top());
    }
    EXPECT_EQ(grid.LineFields(L::kPrimaryLine)[0]->Left(), hours.Left());
    EXPECT_EQ(grid.LineFields(L::kPrimaryLine)[0]->Width(), hours.Width());
    EXPECT_TRUE(columns[0]->PrimarySubtotalFld.isNull());
    EXPECT_TRUE(columns[0]->SecondarySubtotalField.isNull());

    // The lines follow each other: project (1.8 lines), client (2), tertiary.
    const TextRect* project = grid.LineFields(L::kPrimaryLine).first();
    const TextRect* client = grid.LineFields(L::kClientLine).first();
    const TextRect* tertiary = grid.LineFields(L::kTertiaryLine).first();
    const int first = grid.Top() + hours.Height() + 10;
    EXPECT_EQ(project->Top(), first);
    EXPECT_EQ(client->Top(), first + static_cast<int>(project->Height() * 1.8));
    EXPECT_EQ(tertiary->Top(), client->Top() + 2 * client->Height());
    EXPECT_EQ(bottom, tertiary->Top() + static_cast<int>(tertiary->Height() * 1.8));
    EXPECT_EQ(grid.SubtotalHeight(), bottom - first);
}

TEST_F(ReportGridTest, EveryTotalsColumnGetsARealText)
{
    // Estimates (18) show totals without an amount of their own; a totals
    // column first in the grid keeps its client field on the client line.
    report.SubtotalOnSubsort = true;
    Specs({{12, 90, ""}, {18, 70, ""}});
    auto group = TwoEntries();
    group->Subtotals(Totals(QStringLiteral("Sub"), 1, 100));
    group->SecondarySubtotals = Totals(QStringLiteral("Client"), 2, 200);
    ReportGrid grid(&page);
    grid.BuildGrid(100, group.get(), &report, 1, &group->DataArr().first());

    const QList<TextRect*> client = grid.LineFields(ReportGrid::kClientLine);
    ASSERT_EQ(client.size(), 2);
    EXPECT_EQ(Texts(client), (QStringList{CurrencyFormat::FormatCurr(200.0, 1), CurrencyFormat::FormatCurr(0.0, 1)}));
    EXPECT_EQ(Texts(grid.LineFields(ReportGrid::kPrimaryLine)), (QStringList{CurrencyFormat::FormatCurr(100.0, 1), CurrencyFormat::FormatCurr(0.0, 1)}));
    EXPECT_EQ(client[0]->Top(), client[1]->Top());
    EXPECT_GT(client[0]->Top(), 100);
    EXPECT_EQ(grid.Columns()[0]->SecondarySubtotalField.data(), client[0]);
    EXPECT_EQ(grid.LineLabel(ReportGrid::kClientLine)->Top(), client[0]->Top());
}

TEST_F(ReportGridTest, TheHoursCellMarksRetainerAndExpenseGroups)
{
    report.isMulti = true;
    Specs({{7, 60, ""}, {13, 50, ""}});
    const struct {
        const char* typeBefore;
        bool retainer;
        bool expense;
        QString project;
        QString tertiary;
        const char* typeAfter;
    } cases[] = {
        {"", true, false, QStringLiteral("R"), QStringLiteral("R"), "-4"},
        {"-4", false, false, QStringLiteral("R"), CurrencyFormat::FormatHours(4, false), "-4"},
        {"", false, true, QStringLiteral("E"), QStringLiteral("E"), "1"},
        {"1", false, false, QStringLiteral("E"), CurrencyFormat::FormatHours(4, false), "1"},
        {"", false, false, CurrencyFormat::FormatHours(2, false), CurrencyFormat::FormatHours(4, false), "0"},
    };
    for (const auto& c : cases) {
        auto group = TwoEntries();
        group->TypeStr = QString::fromLatin1(c.typeBefore);
        group->isRetainerData = c.retainer;
        group->isExpenseType = c.expense;
        group->Subtotals(Totals(QStringLiteral(""), 2, 0));
        group->TertiarySubtotals = Totals(QStringLiteral(""), 4, 0);
        ReportGrid grid(&page);
        grid.BuildGrid(0, group.get(), &report, 1, &group->DataArr().first());
        EXPECT_EQ(grid.LineFields(ReportGrid::kPrimaryLine).first()->GetText(), c.project) << c.typeBefore;
        EXPECT_EQ(grid.LineFields(ReportGrid::kTertiaryLine).first()->GetText(), c.tertiary) << c.typeBefore;
        EXPECT_EQ(group->TypeStr, QString::fromLatin1(c.typeAfter));
        EXPECT_EQ(grid.LineLabel(ReportGrid::kPrimaryLine)->GetText(), QStringLiteral("Subtotal"));
        grid.CloseGrid();
    }
}

TEST_F(ReportGridTest, InvoicesLeaveOutTheirOmittedLines)
{
    Invoice invoice(2);
    invoice.isMulti = true;
    invoice.Page.FontSize = 10;
    invoice.Layout().columns = {LayoutTest::ColumnOf(7), LayoutTest::ColumnOf(12)};
    auto group = TwoEntries();
    group->Subtotals(Totals(QStringLiteral(""), 1, 10));
    group->SecondarySubtotals = Totals(QStringLiteral(""), 1, 10);
    group->TertiarySubtotals = Totals(QStringLiteral(""), 1, 10);

    invoice.InvoiceOptions()->OmitProjectTotals = true;
    ReportGrid omitted(&page);
    omitted.BuildGrid(0, group.get(), &invoice, 1, &group->DataArr().first());
    EXPECT_FALSE(omitted.HasPrimarySubtotal);
    EXPECT_TRUE(omitted.LineFields(ReportGrid::kPrimaryLine).isEmpty());
    EXPECT_EQ(omitted.LineFields(ReportGrid::kClientLine).size(), 1);
    EXPECT_EQ(omitted.LineFields(ReportGrid::kTertiaryLine).size(), 1);

    invoice.InvoiceOptions()->OmitProjectTotals = false;
    group->InvoiceAddition = true;
    ReportGrid addition(&page);
    addition.BuildGrid(0, group.get(), &invoice, 1, &group->DataArr().first());
    EXPECT_EQ(addition.SubtotalLineCount(), 1);
    EXPECT_EQ(addition.LineFields(ReportGrid::kClientLine).size(), 1);
}

TEST_F(ReportGridTest, BodyFieldsCaptionTheGroup)
{
    report.isMulti = true;
    report.DescriptionsSetting = 1;
    Specs({{7, 60, ""}});
    const struct {
        const char* ownLabel;
        ReportType type;
        int left;
        const char* label;
        int labelLeft;
    } cases[] = {
        {"", ReportType::Date, 0, "Project:", 20},
        {"X", ReportType::DateRange, 55, "Date:", 55},
        {"Client", ReportType::Timekeeper, 55, "Client:", 55},
        {"", ReportType::Category, -4, "Category:", 20},
    };
    for (const auto& c : cases) {
        report.RType = c.type;
        report.Page.BodyLabelLeft = c.left;
        auto group = TwoEntries();
        group->LabelForBodyFld = QString::fromLatin1(c.ownLabel);
        group->MainBodyFldStr = QStringLiteral("Acme");
        group->ProjectDescription = QStringLiteral("Building works");
        ReportGrid grid(&page);
        grid.BuildGrid(100, group.get(), &report, 1, &group->DataArr().first());
        const QList<TextRect*> fields = grid.BodyFlds();
        const QList<LabelText*> labels = grid.BodyLabels();
        ASSERT_EQ(fields.size(), 2);
        ASSERT_EQ(labels.size(), 2);
        EXPECT_EQ(labels[0]->GetText(), QString::fromLatin1(c.label));
        EXPECT_EQ(labels[0]->Left(), c.labelLeft);
        EXPECT_EQ(fields[0]->ID, -1);
        EXPECT_EQ(fields[0]->Left(), labels[0]->Left() + labels[0]->Width() + labels[0]->MarginWidth());
        EXPECT_EQ(fields[0]->Left() + fields[0]->Width(), 612 - 12);
        EXPECT_EQ(labels[1]->GetText(), QStringLiteral("Description:"));
        EXPECT_EQ(fields[1]->ID, -2);
        EXPECT_TRUE(fields[1]->WrapText);
        EXPECT_EQ(fields[1]->Top(), 100 + fields[0]->Height() + 10);
        EXPECT_EQ(grid.Top(), fields[1]->Top() + fields[1]->Height() + 10);
        EXPECT_EQ(grid.Columns()[0]->Top(), grid.Top());
        grid.CloseGrid();
    }
}

// A group without its own label is captioned with the user's term for what
// the report type groups by; a project listed after its job or PO number
// takes that number's term.
TEST_F(ReportGridTest, EachReportTypeCaptionsItsGroupsWithItsTerm)
{
    report.isMulti = true;
    Specs({{7, 60, ""}});
    const struct {
        ReportType type;
        int jobPO;
        int position;
        const char* label;
    } cases[] = {
        {ReportType::Date, 0, 0, "Project:"},
        {ReportType::DateRange, 0, 0, "Date:"},
        {ReportType::Project, 0, 0, "Project:"},
        {ReportType::Project, 1, 0, "Project:"},
        {ReportType::Project, 1, 1, "Job number:"},
        {ReportType::Project, 2, 1, "PO #:"},
        {ReportType::Project, 3, 1, "Job number:"},
        {ReportType::Project, 4, 1, "PO #:"},
        {ReportType::MultiProject, 1, 1, "Project:"},
        {ReportType::Summary, 0, 0, "Project:"},
        {ReportType::MultiSummary, 0, 0, "Project:"},
        {ReportType::Client, 0, 0, "Project:"},
        {ReportType::ClientSummary, 0, 0, "Project:"},
        {ReportType::Category, 0, 0, "Category:"},
        {ReportType::ProjectTotals, 0, 0, "Project:"},
        {ReportType::Timekeeper, 0, 0, "Employee:"},
        {ReportType::DailyLog, 0, 0, "Project:"},
    };
    for (const auto& c : cases) {
        report.RType = c.type;
        report.JobPODisplaySetting = c.jobPO;
        report.POJobPositionSetting = c.position;
        auto group = TwoEntries();
        group->MainBodyFldStr = QStringLiteral("Acme");
        ReportGrid grid(&page);
        grid.BuildGrid(100, group.get(), &report, 1, &group->DataArr().first());
        const QList<LabelText*> labels = grid.BodyLabels();
        ASSERT_FALSE(labels.isEmpty()) << static_cast<int>(c.type);
        EXPECT_EQ(labels[0]->GetText(), QString::fromLatin1(c.label))
            << static_cast<int>(c.type) << " " << c.jobPO << " " << c.position;
        grid.CloseGrid();
    }
}

TEST_F(ReportGridTest, HiddenLabelsLeaveTheCaptionAtTheLabelsEdge)
{
    report.isMulti = true;
    report.Page.ShowLabels = false;
    report.DescriptionsSetting = 2;
    report.Page.BodyLabelLeft = 40;
    Specs({{7, 60, ""}});
    auto group = TwoEntries();
    group->MainBodyFldStr = QStringLiteral("Acme");
    group->ProjectDescription = QStringLiteral("Building works");
    ReportGrid grid(&page);
    grid.BuildGrid(100, group.get(), &report, 1, &group->DataArr().first());
    ASSERT_EQ(grid.BodyLabels().size(), 1);
    EXPECT_FALSE(grid.BodyLabels()[0]->Visible());
    EXPECT_EQ(grid.BodyFlds()[0]->Left(), 40);
    EXPECT_EQ(grid.BodyFlds()[1]->Left(), 40);

    // An empty caption makes nothing but the description.
    auto bare = TwoEntries();
    bare->ProjectDescription = QStringLiteral("Works");
    report.DescriptionsSetting = 0;
    ReportGrid captionless(&page);
    const int bottom = captionless.BuildGrid(100, bare.get(), &report, 1, &bare->DataArr().first());
    ASSERT_EQ(captionless.Columns().size(), 4);
    EXPECT_EQ(bottom, 100 + captionless.Columns()[0]->Height() + 10);
    EXPECT_TRUE(captionless.BodyFlds().isEmpty());
    EXPECT_TRUE(captionless.BodyLabels().isEmpty());
}

TEST_F(ReportGridTest, EditsMoveColumnsAndTheirFields)
{
    report.isMulti = true;
    Specs({{7, 60, ""}, {13, 50, ""}, {12, 90, ""}});
    auto group = TwoEntries();
    group->Subtotals(Totals(QStringLiteral("Sub"), 3.5, 350));
    ReportGridSet set(page, report);
    set.BuildDataGrids({group});
    ReportGrid& grid = *set.GetNthGrid(0);

    ReportLayout& layout = report.Layout();
    layout.gridLeft = 40;
    layout.columns[0].width = 100;
    layout.columns[2].align = 1;
    layout.columns[1].wrap = 1;
    set.ApplyGridSpecs(grid);
    const QList<TextColumn*> columns = grid.Columns();
    EXPECT_EQ(columns[0]->Left(), 40);
    EXPECT_EQ(columns[1]->Left(), 140);
    EXPECT_EQ(columns[2]->Left(), 190);
    EXPECT_EQ(columns[2]->GetAlign(), 1);
    EXPECT_EQ(grid.WrappedColumnNum(), 1);
    const LabelText* label = grid.LineLabel(ReportGrid::kPrimaryLine);
    EXPECT_EQ(label->Left() + label->Width(), 140);
    EXPECT_EQ(grid.LineFields(ReportGrid::kPrimaryLine)[1]->Left(), 190);

    // Deleting a line rewrites the project totals without resizing them.
    const int width = grid.LineFields(ReportGrid::kPrimaryLine)[1]->Width();
    grid.DeleteLine(1, *Totals(QStringLiteral(""), 2, 200));
    EXPECT_EQ(ColumnCells(*columns[2]), QStringList{QStringLiteral("$200.00")});
    EXPECT_EQ(Texts(grid.LineFields(ReportGrid::kPrimaryLine)), (QStringList{CurrencyFormat::FormatHours(2, false), CurrencyFormat::FormatCurr(200.0, 1)}));
    EXPECT_EQ(grid.LineFields(ReportGrid::kPrimaryLine)[1]->Width(), width);
}

TEST_F(ReportGridTest, RebuildingRemovesEveryItemTheGridsMade)
{
    report.isMulti = true;
    report.DescriptionsSetting = 1;
    Specs({{7, 60, ""}, {13, 50, ""}, {12, 90, ""}});
    auto first = TwoEntries();
    first->MainBodyFldStr = QStringLiteral("Acme");
    first->ProjectDescription = QStringLiteral("Works");
    first->Subtotals(Totals(QStringLiteral("Sub"), 3.5, 350));
    first->SecondarySubtotals = Totals(QStringLiteral("Client"), 3.5, 350);
    first->TertiarySubtotals = Totals(QStringLiteral("All"), 3.5, 350);
    auto second = TwoEntries();
    second->MainBodyFldStr = QStringLiteral("Beta");
    second->Subtotals(Totals(QStringLiteral("Sub"), 1, 10));
    report.Page.FirstGroupOffset = 20;

    const qsizetype before = page.Scene().items().size();
    ReportGridSet set(page, report);
    set.BuildDataGrids({first, second});
    ASSERT_EQ(set.GetGridCount(), 2);
    const qsizetype built = page.Scene().items().size();
    EXPECT_GT(built, before);
    EXPECT_EQ(set.GetNthGrid(0)->BodyFlds()[0]->Top(), 120);
    EXPECT_EQ(set.GetNthGrid(1)->GridNum(), 2);
    EXPECT_GE(set.GetNthGrid(1)->BodyFlds()[0]->Top(), set.GetNthGrid(0)->LineFields(ReportGrid::kTertiaryLine)[0]->Top());

    set.RefreshDataGrids({first, second});
    EXPECT_EQ(page.Scene().items().size(), built);
    set.CloseGrids();
    EXPECT_EQ(page.Scene().items().size(), before);
    EXPECT_EQ(page.GetFieldCount(), 0);
    EXPECT_EQ(page.GetLabelCount(), 0);
}

TEST_F(ReportGridTest, GroupsPastThePageArePrintedOffItAndGoneAfter)
{
    report.isMulti = true;
    report.DescriptionsSetting = 1;
    Specs({{7, 60, ""}, {13, 50, ""}, {12, 90, ""}});
    QList<std::shared_ptr<ReportData>> groups;
    for (const char* name : {"Acme", "Beta", "Cole"}) {
        auto group = TwoEntries();
        group->MainBodyFldStr = QString::fromLatin1(name);
        group->ProjectDescription = QStringLiteral("Works");
        group->Subtotals(Totals(QStringLiteral("Sub"), 3.5, 350));
        groups << group;
    }
    ReportGridSet set(page, report);
    set.BuildDataGrids(groups, 0);
    ASSERT_EQ(set.GetGridCount(), 1);
    const qsizetype items = page.Scene().items().size();
    const int fields = page.GetFieldCount();
    const int labels = page.GetLabelCount();

    // Every item a grid past the page is made of, seen while it prints.
    QList<QPointer<DrawRect>> passing;
    QStringList printed;
    set.ForEachPrintedGrid([&](const ReportGrid& grid, bool alone) {
        QList<DrawRect*> made;
        for (TextColumn* column : grid.Columns())
            made << column;
        for (TextRect* field : grid.BodyFlds())
            made << field;
        for (LabelText* label : grid.BodyLabels())
            made << label;
        for (TextRect* field : grid.LineFields(ReportGrid::kPrimaryLine))
            made << field;
        made << grid.LineLabel(ReportGrid::kPrimaryLine);
        for (DrawRect* item : made) {
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->scene() == nullptr, alone);
            if (alone)
                passing << item;
        }
        if (alone) {
            EXPECT_EQ(page.Scene().items().size(), items);
            EXPECT_EQ(page.GetFieldCount(), fields);
            EXPECT_EQ(page.GetLabelCount(), labels);
        }
        printed << grid.BodyFlds().first()->Text;
    });
    EXPECT_EQ(printed, (QStringList{QStringLiteral("Acme"), QStringLiteral("Beta"), QStringLiteral("Cole")}));
    ASSERT_FALSE(passing.isEmpty());
    for (const QPointer<DrawRect>& item : passing)
        EXPECT_TRUE(item.isNull());
    EXPECT_EQ(page.Scene().items().size(), items);
    ASSERT_EQ(set.GetGridCount(), 1);
    EXPECT_NE(set.GetNthGrid(0)->Columns().first()->scene(), nullptr);
}

} // namespace

namespace {

// A row of the keys holding the texts, in order.
ReportRow RowOf(const QStringList& keys, const QStringList& texts)
{
    ReportRow row(keys);
    for (int i = 0; i < keys.size(); ++i)
        row.SetValueAt(i, texts.at(i));
    return row;
}

} // namespace

TEST(ReportGridCells, EachRowIsReadAtItsOwnKeysPlaces)
{
    // Rows of two key lists that hold the column's key, the retainer mark
    // and the kept end at other places, met in turn, and a row of neither.
    const QStringList first{QStringLiteral("Note"), QStringLiteral("ATR"), QStringLiteral("NoteKeptEnd")};
    const QStringList second{QStringLiteral("NoteKeptEnd"), QStringLiteral("Hours"), QStringLiteral("Note"),
                             QStringLiteral("ATR")};
    const QStringList bare{QStringLiteral("Hours")};
    const QList<ReportRow> rows{RowOf(first, {QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("end a")}),
                                RowOf(second, {QStringLiteral("end b"), QStringLiteral("2.00"), QStringLiteral("b"),
                                               QStringLiteral("0")}),
                                RowOf(bare, {QStringLiteral("3.00")}),
                                RowOf(first, {QStringLiteral("c"), QStringLiteral("0"), QStringLiteral("")}),
                                RowOf(second, {QStringLiteral(""), QStringLiteral("4.00"), QStringLiteral("d"),
                                               QStringLiteral("1")})};
    QStringList texts;
    QList<bool> flags;
    QStringList ends;
    ReportGrid::CellTexts(rows, QStringLiteral("Note"), true, texts, flags, &ends);
    const QStringList cells{QStringLiteral("a"), QStringLiteral("b"), QString(), QStringLiteral("c"),
                            QStringLiteral("d")};
    const QList<bool> italics{true, false, false, false, true};
    const QStringList kept{QStringLiteral("end a"), QStringLiteral("end b"), QString(), QString(), QString()};
    EXPECT_EQ(texts.mid(1), cells);
    EXPECT_EQ(flags.mid(1), italics);
    EXPECT_EQ(ends.mid(1), kept);
    ReportGrid::CellTexts(rows, QStringLiteral("Hours"), false, texts, flags, &ends);
    EXPECT_EQ(texts.mid(1), (QStringList{QString(), QStringLiteral("2.00"), QStringLiteral("3.00"), QString(),
                                         QStringLiteral("4.00")}));
    EXPECT_EQ(flags.mid(1), QList<bool>(5, false));
    EXPECT_TRUE(ends.isEmpty());

    // The cells are the rows' only as CellTexts makes them.
    struct Case {
        const char* what;
        QStringList cells;
        QList<bool> italics;
        QStringList kept;
        bool same;
    };
    QStringList otherCell = cells;
    otherCell[3] = QStringLiteral("x");
    QList<bool> otherItalic = italics;
    otherItalic[4] = false;
    QStringList otherEnd = kept;
    otherEnd[1] = QStringLiteral("end");
    QStringList strayEnd = kept;
    strayEnd[2] = QStringLiteral("end");
    const Case cases[] = {
        {"as made", cells, italics, kept, true},
        {"a cell changed", otherCell, italics, kept, false},
        {"an italic mark changed", cells, otherItalic, kept, false},
        {"a kept end changed", cells, italics, otherEnd, false},
        {"a kept end where the row has none", cells, italics, strayEnd, false},
        {"no kept ends", cells, italics, {}, false},
        {"a row short", cells.mid(1), italics.mid(1), kept.mid(1), false},
    };
    for (const Case& each : cases)
        EXPECT_EQ(ReportGrid::CellsAre(rows, QStringLiteral("Note"), true, each.cells, each.italics, each.kept),
                  each.same)
            << each.what;
    // Without retainers no row is italic.
    EXPECT_FALSE(ReportGrid::CellsAre(rows, QStringLiteral("Note"), false, cells, italics, kept));
    EXPECT_TRUE(ReportGrid::CellsAre(rows, QStringLiteral("Note"), false, cells, QList<bool>(5, false), kept));
}
