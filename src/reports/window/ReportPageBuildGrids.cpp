// The grids, column labels and tab stops, the title and the totals row.
#include "reports/window/ReportPageBuild.h"
#include "reports/engine/FieldId.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "reports/engine/ReportSubTotals.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/modReport.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <QCursor>
#include <algorithm>
#include <iterator>
#include <QGuiApplication>

namespace {

// Builds the column labels with their tab stops, the title, the data grids and the totals row
// under them. The grid set is made by BuildDataGrids and shared by the later steps, so
// AddTotalFields does nothing until grids exist. Labels and tab stops are measured up from the
// header's bottom edge and the totals down from the footer's top, so the sections must have their
// sizes first. The refresh routines rewrite the texts of total fields already on the page, through
// the same FormatTotal as the build.
int gridBuildInt(const LayoutNumber& value)
{
    return ReportPoints::Whole(value.Number());
}

// The wait cursor while many groups are laid out, and the status text for
// very many; both go when the grids are built.
class GridBuildBusy {
public:
    // Takes the last index, not the count: 11 groups give 10 and change nothing, 12 set the wait
    // cursor, and the status text starts at 52. An empty list gives -1. The cursor also needs a
    // GUI application, since a plain QCoreApplication has none to override.
    explicit GridBuildBusy(qsizetype lastIndex)
        : m_cursor(lastIndex > 10 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())),
          m_status(lastIndex > 50)
    {
        if (m_cursor)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        if (m_status)
            Globals::ShowStatus(QStringLiteral("Building report"));
    }
    // Undoes just what the constructor did, by the stored flags. Qt stacks override cursors, so
    // each one set needs exactly one restore.
    ~GridBuildBusy()
    {
        if (m_status)
            Globals::CloseStatus();
        if (m_cursor)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would close the status and restore the cursor a second time.
    GridBuildBusy(const GridBuildBusy&) = delete;
    GridBuildBusy& operator=(const GridBuildBusy&) = delete;

private:
    bool m_cursor;
    bool m_status;
};

} // namespace

// --- Grids -------------------------------------------------------------------------

void ReportPageBuild::BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportWin.BuildDataGrids", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        // A grid set serves one report object. If the id now leads to another object, the old
        // grids are closed before a new set takes over, or they would be left on the page.
        // m_gridReport is weak, so the page does not keep the report alive.
        if (!m_grids || m_gridReport.lock() != report) {
            if (m_grids)
                m_grids->CloseGrids();
            m_grids = std::make_unique<ReportGridSet>(m_page, *report);
            m_gridReport = report;
        }
        // Lives to the end of the lambda, so cursor and status are put back even when building
        // throws.
        const GridBuildBusy busy(groups.size() - 1);
        m_grids->BuildDataGrids(groups);
        bottom = m_grids->Bottom();
    });
}

void ReportPageBuild::RefreshDataGrids(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportWin.RefreshDataGrids", [&] {
        // The groups may be the ones the grids hold; keep them while the
        // grids go.
        const QList<std::shared_ptr<ReportData>> keep = groups;
        if (m_grids)
            m_grids->CloseGrids();
        // CloseGrids leaves the set in place, so it is used again as long as the report is the
        // same object.
        BuildDataGrids(keep);
    });
}

int ReportPageBuild::GetGridCount() const
{
    // Gives the last index, not the number of grids: 3 grids give 2, and -1 means none. The grid
    // set's own GetGridCount, used for the totals, is the real count.
    return m_grids ? m_grids->GetGridCount() - 1 : -1;
}

ReportGrid* ReportPageBuild::GetNthGrid(int n) const
{
    return m_grids ? m_grids->GetNthGrid(n) : nullptr;
}

bool ReportPageBuild::ApplyGridSpecs(ReportGrid& grid) const
{
    return Trail("ReportWin:ApplyGridSpecs", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Also false before the first build, and when the set was made for a report object that
        // has since been replaced.
        if (!report || !m_grids || m_gridReport.lock() != report)
            return false;
        m_grids->ApplyGridSpecs(grid);
        return true;
    });
}

void ReportPageBuild::ReflowGrids()
{
    Trail("ReportWin.ReflowGrids", [&] {
        if (!m_grids)
            return;
        const int before = m_grids->Bottom();
        m_grids->ReflowGrids();
        // Moves bottom by the change rather than setting it: if the grids' end goes from 500 to
        // 530, bottom grows by 30 and keeps any other offset it had.
        bottom += m_grids->Bottom() - before;
    });
}

TextColumn* ReportPageBuild::GetNewTextColumn()
{
    return Trail("ReportWin.GetNewTextColumn", [&] {
        GetATSUFontName(m_page.TextFont);
        return m_page.GetNewTextColumn();
    });
}

// --- Column labels and tab stops -----------------------------------------------------

int ReportPageBuild::MakeColumnHeaderLabel(int column, int left)
{
    return Trail("ReportWin.MakeColumnHeaderLabel", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Columns count from 1 while the layout's list counts from 0. A column out of range, or a
        // report that is gone, gives -1 and no label.
        if (!report || column < 1 || column > report->Layout().columns.size())
            return -1;
        const GridColumnSpec& spec = report->Layout().columns.at(column - 1);
        const int id = gridBuildInt(spec.id);
        GetATSUFontName(report->Page.TextFont);
        // Made by the page directly and not by this class's NewLabel, so a column label gets no
        // selection overlay. Top 0 is provisional, as the height is not known yet.
        LabelText* label = m_page.NewLabel(spec.name, id, LayoutSection::ColumnHeading, left, 0, nullptr,
                                          report->Page.TextFont, report->Page.FontSize);
        // Column labels are bold, like every new label.
        label->Bold = true;
        label->SetWidthAndHeight();
        label->TextColor = report->Page.ColumnLabelTextColor;
        label->Closable = true;
        label->AllowDoubleClick = true;
        static const QList<int> rightAligned{5, 12, 13, 20, 21, 22, 27, 31, 42};
        // Chosen by the column's id, not by its place in the grid, so the alignment follows a
        // column that is moved.
        label->SetAlign(rightAligned.contains(id) ? TextRect::kRight : TextRect::kLeft);
        const int line = report->Page.ShowHeaderLine ? report->Page.HeaderLineWidth : 0;
        label->Top(m_page.header.Height - label->Height() + 1 - line);
        label->Filled = false;
        label->Visible(true);
        // The new label is the page's last one, so its index is the count less one. Adding another
        // label before this line would make it wrong.
        return m_page.GetLabelCount() - 1;
    });
}

void ReportPageBuild::BuildColumnLabelsAndTabs()
{
    // A failure is reported and the build goes on with what was made.
    TrailHandler("ReportWin.BuildColumnLabelsAndTabs", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        const ReportLayout& layout = report->Layout();
        // A layout with a stored grid left but no columns goes on, and still gets its margin stop.
        if (layout.columns.isEmpty() && layout.gridLeft.IsEmpty())
            return;
        // Running x position: the left edge of the next column, moved right by each shown column's
        // width.
        int left = report->Page.LeftMargin;
        const int tabTop =
            m_page.header.Height - TabMover::kSize - (report->Page.ShowHeaderLine ? report->Page.HeaderLineWidth : 0);
        const int count = static_cast<int>(layout.columns.size());
        const auto makeTab = [&](const QString& type, int x) {
            auto* tab = new TabMover;
            tab->type = type;
            tab->Left(x);
            tab->Top(tabTop);
            m_page.AddItem(tab);
            tab->Closable = true;
            tab->Visible(true);
            // Stops are made in every build that is not of a reopened invoice, but shown only
            // while the layout is being edited.
            tab->SetVisible(EditMode);
            return tab;
        };
        // A reopened invoice gets its column labels but no tab stops, and ColumnTabs is left as it
        // was. The list holds one entry more than there are columns, so that index i matches
        // column i; entries start null.
        if (!isExistingInvoice) {
            ColumnTabs = QList<QPointer<TabMover>>(count + 1);
            ColumnTabs[0] = makeTab(QStringLiteral("Margin"), left);
        }
        for (int i = 1; i <= count; ++i) {
            const GridColumnSpec& spec = layout.columns.at(i - 1);
            // A column without a positive id is not shown: it gets no label and no stop, and adds
            // no width, so the next column closes up.
            if (gridBuildInt(spec.id) <= 0)
                continue;
            const int width = gridBuildInt(spec.width);
            if (report->Page.IncludeColumnLabels) {
                // With a margin of 50 and widths 100 and 80, the first label starts at 58 and left
                // becomes 150, so the label is 150 - 58 - 4 = 88 wide. The second starts at 158
                // and left becomes 230.
                const int index = MakeColumnHeaderLabel(i, left + 8);
                left += width;
                if (LabelText* label = m_page.GetNthLabel(index))
                    label->Width(left - label->Left() - 4);
            } else {
                left += width;
            }
            // The stop stands at the column's right edge, as left has already been moved. The last
            // column's stop is a margin like the one at index 0.
            if (!isExistingInvoice)
                ColumnTabs[i] = makeTab(i == count ? QStringLiteral("Margin") : QStringLiteral("Normal"), left);
        }
    });
}

// --- Title ---------------------------------------------------------------------------------

void ReportPageBuild::MakeTitle()
{
    Trail("ReportWin.MakeTitle", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        auto* title = new TextRect;
        title->ID = Id(FieldId::Title);
        title->SetSection(LayoutSection::Header);
        title->Text = report->Title();
        const int size = report->Page.TitleSize != 0 ? report->Page.TitleSize : ReportConstants::kDefaultTitleSize;
        const QString font = report->Page.TitleFont.isEmpty() ? report->Page.TextFont : report->Page.TitleFont;
        title->Bold = report->Page.TitleBold;
        title->Italic = report->Page.TitleItalic;
        title->UnderLine = report->Page.TitleUnderline;
        GetATSUFontName(font);
        title->SetFont(font, size);
        title->NoLine = true;
        title->PrintsOneLine = true;
        title->LineSpacing = report->Page.TitleLineSpacing;
        title->TextColor = report->Page.TitleTextColor;
        title->Closable = true;
        title->Top(report->Page.TitleTop != 0 ? report->Page.TitleTop : 20);
        // A stored size counts only when width and height are both at least 1; otherwise the title
        // is measured from its text.
        if (report->Page.TitleWidth >= 1 && report->Page.TitleHeight >= 1) {
            title->Width(report->Page.TitleWidth);
            title->Height(report->Page.TitleHeight);
            title->CanResize = true;
        } else {
            // A resizable field keeps its size, so resizing is off while the title is measured and
            // on again afterwards.
            title->CanResize = false;
            title->SetWidthAndHeight();
            title->CanResize = true;
        }
        // Centred by its final width in its own font.
        if (report->Page.TitleLeft != 0) {
            title->Left(report->Page.TitleLeft);
        } else {
            // The rendered width is preferred to the page setup's once there is one. A title 200
            // wide on a page of 612 starts at 206.
            const int pageWidth = PDFRealWidth > 0 ? PDFRealWidth : Specs[0];
            title->Left((pageWidth - title->Width()) / 2);
        }
        m_page.AddItem(title);
        m_page.SetTitleText(title);
        title->Visible(true);
        // Wrapped last, when size and place are settled, so the overlay needs no adjusting as it
        // does in AddField.
        Overlay(title);
    });
}

// --- Totals ----------------------------------------------------------------------------------

QString ReportPageBuild::FormatTotal(FieldId id, double value)
{
    return id == FieldId::Hours ? CurrencyFormat::FormatHoursTotal(value) : CurrencyFormat::FormatCurr(value, true);
}

TextRect* ReportPageBuild::MakeTotalField(const QString& text, const QString& font, int size, FieldId id)
{
    return Trail("ReportWin.MakeTotalField", [&] {
        auto* field = new TextRect;
        field->ID = Id(id);
        field->SetSection(LayoutSection::Footer);
        GetATSUFontName(font);
        field->SetFont(font, size != 0 ? size : 12);
        field->SetAlign(TextRect::kRight);
        field->IsTotalFld = true;
        field->Closable = true;
        // Follows font and alignment, because the field is sized to its text here. The caller then
        // sets the place and the column's width, and lists the field among the report totals.
        field->SetText(text, true);
        m_page.AddItem(field);
        return field;
    });
}

void ReportPageBuild::AddTotalFields()
{
    Trail("ReportWin:AddTotalFields", [&] {
        if (!m_grids || m_grids->GetGridCount() == 0)
            return;
        ReportGrid* totalsGrid = nullptr;
        for (int n = 0; n < m_grids->GetGridCount() && !totalsGrid; ++n)
            if (ReportGrid* grid = m_grids->GetNthGrid(n); grid && !grid->Columns().isEmpty())
                totalsGrid = grid;
        // When no grid has columns the last one is still recorded as TotalsGrid, but the loop
        // below finds nothing to total.
        if (!totalsGrid)
            totalsGrid = m_grids->GetNthGrid(m_grids->GetGridCount() - 1);
        // A row made before goes first.
        for (TextRect* old : m_page.ReportTotals())
            old->Close();
        if (TotalLabel)
            TotalLabel->Close();
        TotalFld = nullptr;
        // Looked up only after the old row is closed, so a report that is gone leaves no outdated
        // totals on the page.
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        bool first = true;
        for (TextColumn* column : totalsGrid->Columns()) {
            if (!column || !column->ShowTotals)
                continue;
            const FieldId id = FieldIdOf(column->ID);
            const double value = id == FieldId::Hours ? report->GetTotalHours() : report->GetReportTotal(id);
            // Totals still to come show nothing until the page is built
            // with them.
            const QString text = report->SumsPending() ? QString() : FormatTotal(id, value);
            // The field is made even with an empty text, so that RefreshTotalFields has something
            // to fill once the sums are in.
            TextRect* field = MakeTotalField(text, report->Page.TextFont, report->Page.FontSize, id);
            m_page.AddReportTotal(field);
            field->Top(m_page.footer.Top + 10);
            field->Left(column->Left());
            field->SetWidth(column->Width());
            // Field and column point at each other, so either can be reached from the other.
            column->TotalFld = field;
            field->SumColumn = column;
            field->Visible(true);
            // The caption stands beside the first total only; later columns get just their field.
            if (!first)
                continue;
            first = false;
            const QString word = Prefs::StringOrDefault(Prefs::kTotalsTerm);
            LabelText* label = m_page.NewLabel(word, 0, LayoutSection::Footer, 0, 0, field, report->Page.TextFont,
                                              report->Page.FontSize);
            GetATSUFontName(report->Page.TextFont);
            label->Bold = true;
            label->SetWidthAndHeight();
            label->Closable = true;
            TotalLabel = label;
            TotalFld = field;
            label->PositionWithTextFld(field, false);
            // A caption, not a field's label: Hide Labels leaves it.
            label->Visible(true);
            // Set after PositionWithTextFld, which places the label beside the field, so that
            // label and totals share one top, 10 below the footer's.
            label->Top(m_page.footer.Top + 10);
            field->SetShowLabel(true);
        }
        TotalsGrid = totalsGrid;
    });
}

void ReportPageBuild::RefreshTotalFields()
{
    Trail("ReportWin.RefreshTotalFields", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        for (TextRect* field : m_page.ReportTotals()) {
            const FieldId id = FieldIdOf(field->ID);
            const double value = id == FieldId::Hours ? report->GetTotalHours() : report->GetReportTotal(id);
            // Passes false where the build passes true, so the new text does not resize the field
            // and it keeps its column's width.
            field->SetText(report->SumsPending() ? QString() : FormatTotal(id, value), false);
        }
    });
}

void ReportPageBuild::RefreshTotalFields(const ReportSubTotals& totals)
{
    Trail("ReportWin.RefreshTotalFields", [&] {
        // The totals the passed amounts can supply. They come from the caller, so neither the
        // report nor its pending state is asked.
        static const FieldId kSummed[] = {ReportSubTotals::kNetID,    ReportSubTotals::kHoursID,
                                          ReportSubTotals::kTax1ID,   ReportSubTotals::kTax2ID,
                                          ReportSubTotals::kTax3ID,   ReportSubTotals::kWriteoffID,
                                          ReportSubTotals::kMarkupID, ReportSubTotals::kTotalID};
        // Only the fields still on the page: a closed one has left the list.
        for (TextRect* field : m_page.ReportTotals()) {
            const FieldId id = FieldIdOf(field->ID);
            if (std::find(std::begin(kSummed), std::end(kSummed), id) == std::end(kSummed))
                continue;
            field->SetText(FormatTotal(id, totals.GetTotal(id)), false);
            // Schedules a repaint instead of painting at once.
            field->update();
        }
    });
}
