// The page frame of the layout editor: section layout, scrolling, the header
// and footer boundaries, guide lines and the snap grid, column tab stops and
// column wrapping.
#include "reports/window/ReportWinController.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/window/GridCanvas.h"
#include "reports/window/ReportGuide.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/SectionBoundary.h"
#include "reports/window/SnapGridLayer.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LayoutGrid.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "ui/HCMenu.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <utility>

namespace G = ReportPageGeometry;

namespace {

// The header line's colour when the layout shows none: the boundary's grey.
const QColor kFrameBoundaryGrey(170, 170, 170);

// Passes contextual clicks on the page's grid columns to the window.
class ReportFrameColumnClicks : public QObject {
public:
    // Handed the controller as parent in ConnectTabStops, so Qt deletes the filter along with the
    // controller whose reference it holds.
    ReportFrameColumnClicks(ReportWinController& controller, QObject* parent)
        : QObject(parent), mController(controller)
    {
    }

    // Sees the scene's events before the scene handles them. Returning true ends the handling of
    // the click here; anything that is not a contextual click on a visible column goes on as
    // usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::GraphicsSceneContextMenu)
            return QObject::eventFilter(watched, event);
        // The cast is sound because the event type was checked just above.
        auto* menu = static_cast<QGraphicsSceneContextMenuEvent*>(event);
        TextColumn* column = mController.ColumnAt(menu->scenePos());
        if (!column)
            return QObject::eventFilter(watched, event);
        // On an existing invoice the click still clears the selection and is consumed, but no wrap
        // menu opens.
        mController.Editor().ClearSelection();
        if (!mController.isExistingInvoice)
            TrailHandler("ReportWin.col_MouseDown", [&] { mController.HandleColumnMouseDown(column); });
        menu->accept();
        return true;
    }

private:
    ReportWinController& mController;
};

// Turns a layout number into whole points, by the same rounding wherever this file reads one.
int frameInt(const LayoutNumber& value)
{
    return ReportPoints::Whole(value.Number());
}

// The tab stops' lefts by column, -1 where a column has no stop.
QList<int> frameStopLefts(const QList<QPointer<TabMover>>& stops)
{
    // A missing stop still takes an entry, so an index here matches the index in ColumnTabs. Stops
    // at 40, gone and 200 give 40, -1, 200; dropping the gap would shift the third stop onto the
    // second column.
    QList<int> lefts;
    for (const QPointer<TabMover>& stop : stops)
        lefts.append(stop ? stop->Left() : -1);
    return lefts;
}

} // namespace

// --- Sections ------------------------------------------------------------------------

void ReportWinController::ResetBody()
{
    // Lays the three sections out again from the report's header and footer heights, then moves
    // what stands on the page to suit. The return statements inside leave just the lambda, which
    // is how these methods stop early.
    Trail("ReportWin.ResetBody", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        ReportPage& page = *m_page;
        // A page without a height of its own takes the controller's. The same fallback is used for
        // width and height throughout the frame code, so the boundaries, guides and grid agree on
        // the page size.
        const int pageHeight = page.Specs[1] > 0 ? page.Specs[1] : m_specs[1];
        const G::Sections s = G::LayOut(pageHeight, report->GetHeaderHeight(), report->GetFooterHeight());
        // Taken before page.body is overwritten, since the old top is needed. If the body moves
        // from 100 to 130, delta is 30 and an item at 250 goes to 280.
        const int delta = s.bodyTop - page.body.Top;
        page.header = {0, s.headerHeight};
        page.body = {s.bodyTop, s.bodyHeight};
        page.footer = {s.footerTop, s.footerHeight};
        // The body's items follow the body.
        if (delta != 0) {
            for (QGraphicsItem* item : page.Scene().items()) {
                auto* rect = dynamic_cast<DrawRect*>(item);
                // Items with a parent are skipped because a child moves with its parent in a
                // graphics scene; shifting both would move it twice.
                if (!rect || item->parentItem())
                    continue;
                const LayoutSection section = rect->GetSection();
                // Text columns move whatever section they report; other items move just for the
                // body and subtotal sections. Header and footer items are placed by the calls
                // further down.
                if (qobject_cast<TextColumn*>(rect) || section == LayoutSection::Body ||
                    section == LayoutSection::Subtotal)
                    rect->Top(rect->Top() + delta);
            }
            // The content's bottom moves by the same distance, because ScrollSetup works out the
            // scrolling from it.
            m_build->bottom += delta;
        }
        // These calls read page.header, page.body and page.footer, so they must come after the new
        // sections are stored.
        ResetHeader();
        ReloadFooterFieldTops();
        ShowBoundaries();
        ResizeGuidelines();
        fitGridsToBody();
        emit PageFrameChanged();
    });
}

void ReportWinController::ResetHeader()
{
    // Stands the tab stops and column headings on the foot of the header, clear of the header line
    // if one is shown. It reads the header height from the page, not the report, so the page's
    // sections must be up to date first.
    Trail("ReportWin.ResetHeader", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        // A hidden line takes no room, even if a width is still stored for it.
        const int line = report->Page.ShowHeaderLine ? report->Page.HeaderLineWidth : 0;
        const int headerHeight = m_page->header.Height;
        for (const QPointer<TabMover>& stop : std::as_const(m_build->ColumnTabs)) {
            // With a header of 100, a line of 2 and a stop 8 high, the top is 90 and the stop ends
            // at 98, right where the line begins.
            if (stop)
                stop->Top(headerHeight - stop->Height() - line);
        }
        for (int n = 0; n < m_page->GetLabelCount(); ++n) {
            LabelText* label = m_page->GetNthLabel(n);
            // Headings sit one point lower than the stops: with the same header and line, a label
            // 20 high gets a top of 79 and ends at 99.
            if (label && label->GetSection() == LayoutSection::ColumnHeading)
                label->Top(headerHeight - label->Height() + 1 - line);
        }
    });
}

void ReportWinController::ReloadFooterFieldTops()
{
    // Moves the footer's items to the footer's current top. Tops in the layout are measured from
    // the footer, so a field stored at 12 with the footer at 700 lands at 712. The stored values
    // are not changed, so repeated calls do not add up.
    Trail("ReportWin.ReloadFooterFieldTops", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        ReportLayout& layout = report->Layout();
        const int footerTop = m_page->footer.Top;
        QList<LabelText*> labels;
        for (const QPointer<DrawRect>& item : std::as_const(m_build->OverlaidItems)) {
            if (!item || item->GetSection() != LayoutSection::Footer)
                continue;
            // This test must precede the one for TextRect: a label is a text rect too and would
            // otherwise be looked up as a field.
            if (auto* label = qobject_cast<LabelText*>(item.data())) {
                labels.append(label);
                continue;
            }
            if (qobject_cast<TextRect*>(item.data())) {
                // A field that the layout does not know keeps its present top.
                if (const FieldSpec* field = layout.Field(item->ID))
                    item->Top(frameInt(field->top) + footerTop);
            } else {
                // Other items are matched by ID among the drawn items, and the first match is
                // used.
                for (const DrawItemSpec& drawn : std::as_const(layout.drawItems)) {
                    if (drawn.id.Is(item->ID)) {
                        item->Top(frameInt(drawn.top) + footerTop);
                        break;
                    }
                }
            }
            // The overlay is adjusted after the item has its new top, so that it follows the new
            // place.
            item->AdjustOverlay();
        }
        // Labels keep their place beside their fields.
        for (int n = 0; n < m_page->GetFieldCount(); ++n) {
            // This pass runs after the fields have moved, because each label is placed from its
            // field. The page's field list can hold labels as well, so these are passed over.
            TextRect* field = m_page->GetNthField(n);
            if (!field || field->GetSection() != LayoutSection::Footer || qobject_cast<LabelText*>(field))
                continue;
            if (LabelText* label = field->GetFieldLabel()) {
                label->PositionWithTextFld(field, false);
                label->AdjustOverlay();
            }
        }
        // Report totals have a fixed place 10 points below the footer's top, with their labels
        // level with them. ResetColumnWidths uses the same offset, so a change here must be made
        // there too.
        for (TextRect* total : m_page->ReportTotals()) {
            total->SetFldTop(footerTop + 10);
            if (LabelText* label = total->GetFieldLabel())
                label->Top(footerTop + 10);
        }
    });
}

void ReportWinController::ShowVisibleText()
{
    // Shows or hides each field's label by the layout's showLabel, where any whole number but 0
    // means shown. Fields without a label or without an entry in the layout are left as they are.
    Trail("ReportWin.ShowVisibleText", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        for (int n = 0; n < m_page->GetFieldCount(); ++n) {
            TextRect* field = m_page->GetNthField(n);
            if (!field || qobject_cast<LabelText*>(field))
                continue;
            const FieldSpec* spec = report->Layout().Field(field->ID);
            LabelText* label = field->GetFieldLabel();
            if (!spec || !label)
                continue;
            label->Visible(frameInt(spec->showLabel) != 0);
        }
    });
}

// --- Scrolling ---------------------------------------------------------------------------

G::Scrolling ReportWinController::ScrollSetup(int viewWidth, int viewHeight) const
{
    // Gathers the page's measures for the scrolling and changes nothing itself; ApplyScrolling
    // puts the result on a view. Without a report the font size is passed as 0.
    const std::shared_ptr<ReportControl> report = Report();
    // Stays 0 when there are no tab stops, so the page width is then the main measure across.
    int rightmost = 0;
    for (const QPointer<TabMover>& stop : std::as_const(m_build->ColumnTabs)) {
        if (stop)
            rightmost = qMax(rightmost, stop->Left());
    }
    const int pageWidth = m_page->Specs[0] > 0 ? m_page->Specs[0] : m_specs[0];
    const int pageHeight = m_page->Specs[1] > 0 ? m_page->Specs[1] : m_specs[1];
    return G::ScrollingFor(pageWidth, pageHeight, m_build->bottom, rightmost, viewWidth, viewHeight,
                           m_page->body.Height, report ? report->Page.FontSize : 0);
}

void ReportWinController::ApplyScrolling(QGraphicsView& view, const G::Scrolling& scrolling)
{
    // The scene rectangle goes first because the view works out its scroll bars again when it
    // changes, which would overwrite steps set earlier.
    view.setSceneRect(scrolling.sceneRect);
    view.verticalScrollBar()->setSingleStep(scrolling.lineStep);
    view.horizontalScrollBar()->setSingleStep(scrolling.lineStep);
    view.verticalScrollBar()->setPageStep(scrolling.pageStep);
    view.horizontalScrollBar()->setPageStep(scrolling.pageStep);
}

void ReportWinController::SetScrollToZero(QGraphicsView& view)
{
    // A scroll bar keeps its value within its range, so if the range starts above 0 the view goes
    // to the range's start.
    view.verticalScrollBar()->setValue(0);
    view.horizontalScrollBar()->setValue(0);
}

// --- Header and footer boundaries ----------------------------------------------------------

void ReportWinController::ShowBoundaries()
{
    // Creates the two boundaries when they are missing and otherwise just places them again, so it
    // can be called after each change of layout without connecting the signals twice.
    Trail("ReportWin.ShowBoundaries", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        QGraphicsScene& scene = m_page->Scene();
        if (!m_headerBoundary) {
            auto* boundary = new SectionBoundary(SectionBoundary::Kind::Header);
            scene.addItem(boundary);
            connect(boundary, &SectionBoundary::Pressed, this, [this] { m_editor->ClearSelection(); });
            // The drop reports a scene height and the handler decides what it means; the boundary
            // itself does not change the report.
            connect(boundary, &SectionBoundary::Dropped, this, [this](int y) {
                TrailHandler("ReportWin.header_MouseUp", [&] { HandleHeaderDrop(y); });
            });
            m_headerBoundary = boundary;
        }
        if (!m_footerBoundary) {
            auto* boundary = new SectionBoundary(SectionBoundary::Kind::Footer);
            scene.addItem(boundary);
            connect(boundary, &SectionBoundary::Pressed, this, [this] {
                m_editor->ClearSelection();
                // Called on the press, before the drag, because HandleFooterDrop later reads the
                // build's FtrElementHeight when it works out the new footer height.
                m_build->GetFooterElementHeight();
            });
            connect(boundary, &SectionBoundary::Dropped, this, [this](int y) {
                TrailHandler("ReportWin.footer_MouseUp", [&] { HandleFooterDrop(y); });
            });
            m_footerBoundary = boundary;
        }
        const int width = m_page->Specs[0] > 0 ? m_page->Specs[0] : m_specs[0];
        m_headerBoundary->Place(m_page->header.Bottom(), width);
        m_footerBoundary->Place(m_page->footer.Top, width);
        // The boundary doubles as the header line: it takes the report's width and colour when the
        // line is shown, and is otherwise one point wide in grey.
        if (report && report->Page.ShowHeaderLine)
            m_headerBoundary->SetLine(report->Page.HeaderLineWidth, report->Page.HeaderLineColor);
        else
            m_headerBoundary->SetLine(1, kFrameBoundaryGrey);
        showGridLayer();
        // The boundaries are for editing, so they are hidden outside edit mode and on an existing
        // invoice.
        const bool show = EditMode && !isExistingInvoice;
        m_headerBoundary->setVisible(show);
        m_footerBoundary->setVisible(show);
        if (!show) {
            // A drag under way when editing ends is cancelled, since a hidden boundary should not
            // go on to change a section's height.
            m_headerBoundary->Cancel();
            m_footerBoundary->Cancel();
        }
    });
}

void ReportWinController::HandleHeaderDrop(int y)
{
    Trail("ReportWin.HandleHeaderMouseUp", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Checked again at the drop, because the mode may have changed since the press.
        if (!report || !EditMode || isExistingInvoice)
            return;
        const int pageHeight = m_page->Specs[1] > 0 ? m_page->Specs[1] : m_specs[1];
        // The page height and the footer's height go in with the drop, so the new header is worked
        // out against the room the footer leaves.
        report->SetHeaderHeight(G::HeaderHeightFromDrop(y, pageHeight, m_page->footer.Height));
        RecordLayoutChange();
        // The body's grids start at the header's foot: the page is built
        // again from the layout.
        RefreshReport();
    });
}

void ReportWinController::HandleFooterDrop(int y)
{
    Trail("ReportWin.footer_MouseUp", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !EditMode || isExistingInvoice)
            return;
        const int pageHeight = m_page->Specs[1] > 0 ? m_page->Specs[1] : m_specs[1];
        // The height of the footer's elements takes part here, along with the header's height, so
        // the result depends on the content as well as on the drop.
        report->SetFooterHeight(
            G::FooterHeightFromDrop(y, pageHeight, m_page->header.Height, m_build->FtrElementHeight));
        // Moving the sections is enough for the footer, as the body's top depends on the header;
        // no rebuild of the page is made as in HandleHeaderDrop.
        ResetBody();
        RecordLayoutChange();
    });
}

// --- Guides and the snap grid -----------------------------------------------------------------

void ReportWinController::ShowGuides(bool show)
{
    Trail("ReportWin.ShowGuides", [&] {
        // A request to show guides outside edit mode or on an existing invoice is treated as
        // hiding them, which also stores the preference as off.
        if (!EditMode || isExistingInvoice)
            show = false;
        if (!show) {
            dropGuides();
            Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
            emit StateChanged();
            return;
        }
        const int width = m_page->Specs[0] > 0 ? m_page->Specs[0] : m_specs[0];
        const int height = m_page->Specs[1] > 0 ? m_page->Specs[1] : m_specs[1];
        const auto make = [this](ReportGuide::Orientation orientation, int position) {
            auto* guide = new ReportGuide(orientation);
            // Placed before Moved is connected, so setting the starting place cannot write back to
            // the preferences.
            guide->SetPosition(position);
            m_page->Scene().addItem(guide);
            connect(guide, &ReportGuide::Pressed, this, [this] { m_editor->ClearSelection(); });
            // Each line keeps its own place.
            connect(guide, &ReportGuide::Moved, this, [orientation](int at) {
                Prefs::ShortPrefs(orientation == ReportGuide::Orientation::Vertical ? Prefs::kGuideLineLeft
                                                                                    : Prefs::kGuideLineTop) = at;
            });
            return guide;
        };
        // A guide already on the page keeps its place. A new one starts from the stored place,
        // fitted by GuideStart to the page's width or height.
        if (!m_vGuide)
            m_vGuide = make(ReportGuide::Orientation::Vertical,
                            G::GuideStart(Prefs::ShortPrefs(Prefs::kGuideLineLeft), width));
        if (!m_hGuide)
            m_hGuide = make(ReportGuide::Orientation::Horizontal,
                            G::GuideStart(Prefs::ShortPrefs(Prefs::kGuideLineTop), height));
        // New guides have no length yet; this gives the horizontal one the page's width and the
        // vertical one its height.
        ResizeGuidelines();
        Prefs::BoolPrefs(Prefs::kShowGuidelines) = true;
        emit StateChanged();
    });
}

void ReportWinController::dropGuides()
{
    // Each line keeps its own place, and goes.
    if (m_vGuide) {
        // The place is read before the guide is deleted. The tracked pointer then becomes null by
        // itself, which is how ShowGuides knows to make a new one.
        Prefs::ShortPrefs(Prefs::kGuideLineLeft) = m_vGuide->Position();
        delete m_vGuide.data();
    }
    if (m_hGuide) {
        Prefs::ShortPrefs(Prefs::kGuideLineTop) = m_hGuide->Position();
        delete m_hGuide.data();
    }
}

void ReportWinController::closeFrameAids()
{
    // Removes the guides, grid layer and boundaries. Unlike ShowGuides(false), this leaves the
    // show-guidelines preference alone, so the user's choice is kept.
    dropGuides();
    delete m_gridLayer;
    // Cleared by hand so that showGridLayer makes a new layer next time and does not use the
    // deleted one.
    m_gridLayer = nullptr;
    // The boundaries are deleted later, from the event loop, so one that is still delivering a
    // signal stays valid until it returns. Each is hidden at once meanwhile, and its pointer is
    // cleared so that ShowBoundaries builds a new one.
    for (QPointer<SectionBoundary>* boundary : {&m_headerBoundary, &m_footerBoundary}) {
        if (!*boundary)
            continue;
        (*boundary)->Cancel();
        (*boundary)->setVisible(false);
        (*boundary)->deleteLater();
        *boundary = nullptr;
    }
}

void ReportWinController::ResizeGuidelines()
{
    const int width = m_page->Specs[0] > 0 ? m_page->Specs[0] : m_specs[0];
    const int height = m_page->Specs[1] > 0 ? m_page->Specs[1] : m_specs[1];
    // Either guide may be absent, so this can be called whether or not the guides are shown.
    if (m_hGuide)
        m_hGuide->SetLength(width);
    if (m_vGuide)
        m_vGuide->SetLength(height);
}

void ReportWinController::HandleShowGuidelinesSelection()
{
    Trail("ReportWin.HandleShowGuidelinesSelection", [&] {
        m_editor->ClearSelection();
        // The preference is the current state: ShowGuides stores the new value, so it must not be
        // flipped here as well.
        ShowGuides(!Prefs::BoolPrefs(Prefs::kShowGuidelines));
    });
}

void ReportWinController::HandleShowGridSelection()
{
    Trail("ReportWin.HandleShowGridSelection", [&] {
        // A reference into the preferences, so the flip below is stored at once. It must come
        // before showGridLayer, which reads the preference through GridShown.
        bool& grid = Prefs::BoolPrefs(Prefs::kShowGrid);
        grid = !grid;
        showGridLayer();
        m_page->Scene().update();
        emit GridDisplayChanged();
        emit StateChanged();
    });
}

int ReportWinController::GridSize()
{
    return LayoutGrid::Size();
}

bool ReportWinController::GridShown() const
{
    // The preference alone is not enough: it may be on while the page is not being edited, and
    // then no grid is drawn.
    return EditMode && !isExistingInvoice && Prefs::BoolPrefs(Prefs::kShowGrid);
}

void ReportWinController::showGridLayer()
{
    if (!m_gridLayer) {
        m_gridLayer = new SnapGridLayer;
        m_page->Scene().addItem(m_gridLayer);
    }
    const int width = m_page->Specs[0] > 0 ? m_page->Specs[0] : m_specs[0];
    const int height = m_page->Specs[1] > 0 ? m_page->Specs[1] : m_specs[1];
    // A hidden grid is a spacing of 0; the layer itself stays in the scene and is used again when
    // the grid comes back.
    m_gridLayer->SetPage(width, height, GridShown() ? GridSize() : 0);
}

// --- Column tab stops ------------------------------------------------------------------------

void ReportWinController::ConnectTabStops()
{
    // Gives the tab stops their handlers. Assigning replaces any earlier handler, so calling this
    // again after the stops are rebuilt does no double work.
    for (const QPointer<TabMover>& stop : std::as_const(m_build->ColumnTabs)) {
        if (!stop)
            continue;
        TabMover* tab = stop.data();
        tab->MouseDown = [this, tab](int, int) {
            TabMouseDown(tab);
            return true;
        };
        tab->MouseDrag = [this, tab](int x) { TabMouseDrag(tab, x); };
        tab->MouseUp = [this, tab](int, int) { TabMouseUp(tab); };
    }
    // Contextual clicks on the grid columns come here once per page.
    if (!m_columnClicks) {
        m_columnClicks = new ReportFrameColumnClicks(*this, this);
        m_page->Scene().installEventFilter(m_columnClicks);
    }
}

void ReportWinController::TabMouseDown(TabMover* stop)
{
    Trail("ReportWin.tabs_MouseDown", [&] {
        m_editor->ClearSelection();
        // The move line runs through the stop's middle, hence half its size added to its left
        // edge.
        if (stop && EditMode && !isExistingInvoice)
            ShowVerticalMoveLine(stop->Left() + TabMover::kSize / 2);
    });
}

void ReportWinController::TabMouseDrag(TabMover* stop, int x)
{
    Trail("ReportWin.tabs_MouseDrag", [&] {
        if (!stop || !EditMode || isExistingInvoice)
            return;
        const QList<QPointer<TabMover>>& stops = m_build->ColumnTabs;
        const int p = static_cast<int>(stops.indexOf(stop));
        // A place too close to a neighbour, or a stop no longer in the list, is refused. The stop
        // then waits at its last allowed place while the mouse goes on, and the widths are not
        // touched until the release.
        if (p < 0 || !G::TabMayMoveTo(frameStopLefts(stops), p, x, columnLeastWidths()))
            return;
        stop->Left(x);
        ShowVerticalMoveLine(x + TabMover::kSize / 2);
    });
}

void ReportWinController::TabMouseUp(TabMover* stop)
{
    Trail("ReportWin.tabs_MouseUp", [&] {
        // Hidden before the checks, so the move line goes away even if editing ended during the
        // drag.
        HideFieldMoveLines();
        if (!stop || !EditMode || isExistingInvoice)
            return;
        // KeyboardModifiers is a replaceable source for the keys; when it is not set, the keyboard
        // is asked for its state at the release.
        const Qt::KeyboardModifiers keys =
            KeyboardModifiers ? KeyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
        const bool shift = keys.testFlag(Qt::ShiftModifier);
        // Holding Shift at the release leaves the stop exactly where it was dropped.
        if (Prefs::BoolPrefs(Prefs::kSnapToGrid) && !shift) {
            const QList<QPointer<TabMover>>& stops = m_build->ColumnTabs;
            const int p = static_cast<int>(stops.indexOf(stop));
            // Snapping can carry a stop past the place the drag allowed, so the snapped place is
            // checked again; if it is refused, the stop stays unsnapped.
            const int snapped = G::SnapTabLeft(stop->Left(), GridSize());
            // Snapping never brings a stop within reach of its neighbours.
            if (p >= 0 && G::TabMayMoveTo(frameStopLefts(stops), p, snapped, columnLeastWidths()))
                stop->Left(snapped);
        }
        // Runs before the change is recorded, so that the layout already holds the new widths.
        ResetColumnWidths();
        RecordLayoutChange();
    });
}

QList<int> ReportWinController::columnLeastWidths() const
{
    // Stop k is the right edge of column row k - 1; a label keeps 8 points
    // left of it and 4 right.
    QList<int> least{0};
    const std::shared_ptr<ReportControl> report = Report();
    if (!report)
        return least;
    for (const GridColumnSpec& column : report->Layout().columns) {
        int width = 0;
        for (int n = 0; n < m_page->GetLabelCount(); ++n) {
            const LabelText* label = m_page->GetNthLabel(n);
            if (label && label->GetSection() == LayoutSection::ColumnHeading && column.id.Is(label->ID)) {
                const QString text = label->GetText().trimmed();
                // Heading text 60 wide needs 72 with the 12 points of margin. A blank heading
                // needs no room, and neither does a column without a heading label.
                width = text.isEmpty() ? 0 : label->GetTextWidth(label->GetText()) + 12;
                break;
            }
        }
        // Appended even when 0, to keep the entries in step with the columns.
        least << width;
    }
    return least;
}

void ReportWinController::ResetColumnWidths()
{
    // Carries the tab stops' places into the layout, then from the layout into the headings, the
    // grids and last the report totals. The order matters, because each step reads what the one
    // before it set.
    Trail("ReportWin.ResetColumnWidths", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        const QList<QPointer<TabMover>>& stops = m_build->ColumnTabs;
        // Without a first stop nothing is changed, so a page with its stops not yet built cannot
        // overwrite the stored widths.
        if (!report || stops.isEmpty() || !stops.first())
            return;
        ReportLayout& layout = report->Layout();
        const G::ColumnGeometry geometry = G::ColumnsFromStops(frameStopLefts(stops));
        // The left margin is kept both on the report's page and in the layout, and the two must be
        // set together.
        report->Page.LeftMargin = geometry.leftMargin;
        layout.gridLeft = geometry.leftMargin;
        // Stop k stands at the right edge of column row k: a row without a
        // stop keeps its width.
        for (int k = 0; k < geometry.widths.size() && k < layout.columns.size(); ++k) {
            // Widths of 80, -1 and 50 change the first and third columns and leave the second
            // alone, its heading included.
            if (geometry.widths.at(k) < 0)
                continue;
            GridColumnSpec& column = layout.columns[k];
            column.width = geometry.widths.at(k);
            for (int n = 0; n < m_page->GetLabelCount(); ++n) {
                LabelText* label = m_page->GetNthLabel(n);
                if (label && label->GetSection() == LayoutSection::ColumnHeading && column.id.Is(label->ID)) {
                    // Label places are read at the same index as the widths, so ColumnsFromStops
                    // must fill all three lists alike.
                    label->Left(geometry.labelLefts.at(k));
                    label->Width(geometry.labelWidths.at(k));
                    break;
                }
            }
        }
        ReportGrid* last = nullptr;
        // Applies the new widths to the grids and remembers the last one found; gaps in the
        // numbering are passed over.
        for (int n = 0; n <= m_build->GetGridCount(); ++n) {
            if (ReportGrid* grid = m_build->GetNthGrid(n)) {
                m_build->ApplyGridSpecs(*grid);
                last = grid;
            }
        }
        // The totals grid, if there is one, takes precedence as the guide for placing the report
        // totals.
        if (m_build->TotalsGrid)
            last = m_build->TotalsGrid.data();
        if (!last)
            return;
        for (TextColumn* column : last->Columns()) {
            for (TextRect* total : m_page->ReportTotals()) {
                // Totals are matched to columns by ID, not by order, and take the left and width
                // that ApplyGridSpecs has just given the column.
                if (total->ID != column->ID)
                    continue;
                total->Left(column->Left());
                total->SetWidth(column->Width());
                if (LabelText* label = total->GetFieldLabel()) {
                    // Positioned from the field first, then given the fixed top, so that the label
                    // ends level with its total whatever height the positioning chose.
                    label->PositionWithTextFld(total, false);
                    label->Top(m_page->footer.Top + 10);
                }
                total->SetFldTop(m_page->footer.Top + 10);
            }
        }
    });
}

// --- Column wrapping ---------------------------------------------------------------------------

TextColumn* ReportWinController::ColumnAt(const QPointF& at) const
{
    // The scene lists the items at a point from the top down, so where columns overlap the upper
    // one is found. Items of other kinds lying over a column do not block it.
    for (QGraphicsItem* item : m_page->Scene().items(at)) {
        if (auto* column = dynamic_cast<TextColumn*>(item); column && column->isVisible())
            return column;
    }
    return nullptr;
}

void ReportWinController::HandleColumnMouseDown(TextColumn* column)
{
    Trail("ReportWin.HandleColumnMouseDown", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !column || isExistingInvoice)
            return;
        HCMenu menu;
        menu.FontSize = 11;
        // The item names the change on offer, the opposite of the column's present state.
        Globals::AppendCMMItem(column->WrapText ? QStringLiteral("Unwrap text") : QStringLiteral("Wrap text"), menu,
                               false, true, false);
        // Closing the menu without a choice leaves the layout as it was and records nothing.
        if (!ChooseFromMenu(menu))
            return;
        QList<GridColumnSpec>& columns = report->Layout().columns;
        GridColumnSpec* row = nullptr;
        // The change is made in the layout's column, not in the one on the page, so that it holds
        // when the grids are built from the layout.
        for (GridColumnSpec& spec : columns) {
            if (spec.id.Is(column->ID)) {
                row = &spec;
                break;
            }
        }
        if (!row)
            return;
        if (column->WrapText) {
            row->wrap = 0;
        } else {
            // At most one column may wrap, so the others are searched before this one is set. If
            // one is found, the user is told and nothing changes; the wrapped column must be
            // unwrapped first.
            for (const GridColumnSpec& spec : std::as_const(columns)) {
                if (frameInt(spec.wrap) == 1) {
                    const PromptFlag::Raised promptUp(Ignore);
                    Globals::myAlert(QStringLiteral("You already have a wrapped column in this layout. ") +
                                         AppConstants::kApplicationName() +
                                         QStringLiteral(" can only wrap one column of text in a layout."),
                                     true, QString(), -1);
                    return;
                }
            }
            row->wrap = 1;
        }
        // The specs go to all the grids and not just the clicked one, because they share the
        // layout's columns.
        for (int n = 0; n <= m_build->GetGridCount(); ++n) {
            if (ReportGrid* grid = m_build->GetNthGrid(n))
                m_build->ApplyGridSpecs(*grid);
        }
        m_page->Scene().update();
        RecordLayoutChange();
    });
}
