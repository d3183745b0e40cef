// The page frame of the layout editor: section layout, scrolling, the header
// and footer boundaries, guide lines and the snap grid, the print margin,
// column tab stops and column wrapping.
#include "reports/window/LayoutPageFrame.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/window/GridCanvas.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/LayoutOverlays.h"
#include "reports/window/LayoutSelection.h"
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

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <utility>

namespace G = ReportPageGeometry;

namespace {

// The header line's colour when the layout shows none: the boundary's grey.
const QColor kFrameBoundaryGrey(170, 170, 170);

// Passes contextual clicks on the page's grid columns to the window.
class ReportFrameColumnClicks : public QObject {
public:
    // Made the frame's child, so the frame's end also deletes the filter, and Qt drops a deleted
    // filter from the scene it was installed on.
    ReportFrameColumnClicks(LayoutEditorHost& controller, LayoutPageFrame& frame)
        : QObject(&frame), m_controller(controller), m_frame(frame)
    {
    }

    // Installed on the scene, so it sees a contextual click before any item does. Returning true
    // keeps the click from the items below; a click that hits no visible column goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::GraphicsSceneContextMenu)
            return QObject::eventFilter(watched, event);
        auto* menu = static_cast<QGraphicsSceneContextMenuEvent*>(event);
        TextColumn* column = m_frame.ColumnAt(menu->scenePos());
        if (!column)
            return QObject::eventFilter(watched, event);
        // The click clears the selection and is taken even on an existing invoice; only the wrap
        // menu is withheld there.
        m_controller.Editor().ClearSelection();
        if (!m_controller.IsExistingInvoice())
            TrailHandler("ReportWin.col_MouseDown", [&] { m_frame.HandleColumnMouseDown(column); });
        menu->accept();
        return true;
    }

private:
    LayoutEditorHost& m_controller;
    LayoutPageFrame& m_frame;
};

// Layout rows hold places and flags as LayoutNumber; this brings them to the whole points the page
// items are set in.
int frameInt(const LayoutNumber& value)
{
    return ReportPoints::Whole(value.Number());
}

// The tab stops' lefts by column, -1 where a column has no stop.
QList<int> frameStopLefts(const QList<QPointer<TabMover>>& stops)
{
    // The result keeps one entry per stop, so an index into the build's ColumnTabs is also an
    // index here. Leaving out a missing stop would shift the ones after it: stops at 40, none, 200
    // give 40, -1, 200.
    QList<int> lefts;
    for (const QPointer<TabMover>& stop : stops)
        lefts.append(stop ? stop->Left() : -1);
    return lefts;
}

} // namespace

// Nothing enters the scene here. The boundaries, guides, grid layer and print margin are each made
// when first asked for.
LayoutPageFrame::LayoutPageFrame(LayoutEditorHost& window, LayoutSelection& selection, LayoutOverlays& overlays)
    : m_window(window), m_selection(selection), m_overlays(overlays)
{
}

LayoutPageFrame::~LayoutPageFrame()
{
    // A stop held back when the page went leaves no forbidden pointer.
    if (m_forbiddenCursor)
        QGuiApplication::restoreOverrideCursor();
}

// --- Sections ------------------------------------------------------------------------

void LayoutPageFrame::ResetBody()
{
    // Lays the three sections out again from the report's header and footer heights, then brings
    // everything that hangs on them into line without rebuilding the page. HandleFooterDrop relies
    // on this; a header drop rebuilds the page instead.
    Trail("ReportWin.ResetBody", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        ReportPage& page = m_window.Page();
        // Specs holds the width at 0 and the height at 1. A page that has no size yet takes the
        // window's, and the same choice is made wherever this class needs a page size.
        const int pageHeight = page.Specs[1] > 0 ? page.Specs[1] : m_window.Specs()[1];
        const G::Sections s = G::LayOut(pageHeight, report->GetHeaderHeight(), report->GetFooterHeight());
        // Taken before the body is overwritten just below, since the shift is the new top less the
        // old one. A body top going from 100 to 120 gives 20, so a body item at 150 moves to 170.
        const int delta = s.bodyTop - page.body.Top;
        page.header = {0, s.headerHeight};
        page.body = {s.bodyTop, s.bodyHeight};
        page.footer = {s.footerTop, s.footerHeight};
        // The body's items follow the body.
        if (delta != 0) {
            for (QGraphicsItem* item : page.Scene().items()) {
                auto* rect = dynamic_cast<DrawRect*>(item);
                // Only top-level items are shifted. A child item is placed relative to its parent
                // and is carried along, so shifting it too would move it twice.
                if (!rect || item->parentItem())
                    continue;
                const LayoutSection section = rect->GetSection();
                // Grid columns move whatever section they report; other items move only when they
                // belong to the body or a subtotal. Header and footer items are placed by the
                // calls further down.
                if (qobject_cast<TextColumn*>(rect) || section == LayoutSection::Body ||
                    section == LayoutSection::Subtotal)
                    rect->Top(rect->Top() + delta);
            }
            // The foot of the built content moves with the body, because ScrollSetup works out the
            // scrolling range from it.
            m_window.Build().bottom += delta;
        }
        // These calls read the header, body and footer just stored in the page, so they must come
        // after the assignments above. The window is told last, when every part has its new place.
        ResetHeader();
        ReloadFooterFieldTops();
        ShowBoundaries();
        ResizeGuidelines();
        m_window.FitGridsToBody();
        m_window.PageFrameChanged();
    });
}

void LayoutPageFrame::ResetHeader()
{
    Trail("ReportWin.ResetHeader", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        // A hidden header line takes no room, so stops and labels then stand right at the header's
        // foot.
        const int line = report->Page.ShowHeaderLine ? report->Page.HeaderLineWidth : 0;
        const int headerHeight = m_window.Page().header.Height;
        for (const QPointer<TabMover>& stop : std::as_const(m_window.Build().ColumnTabs)) {
            if (stop)
                stop->Top(headerHeight - stop->Height() - line);
        }
        for (int n = 0; n < m_window.Page().GetLabelCount(); ++n) {
            LabelText* label = m_window.Page().GetNthLabel(n);
            // Headings end one point lower than the tab stops. With a header of 100 and a line of
            // 2, a stop 8 high gets top 90 and ends at 98, while a label 14 high gets top 85 and
            // ends at 99.
            if (label && label->GetSection() == LayoutSection::ColumnHeading)
                label->Top(headerHeight - label->Height() + 1 - line);
        }
    });
}

// Puts the footer's items back at the tops held in the layout, which count from the footer's top
// and not from the page's. An item without a matching row keeps its present top, but its overlay
// is still adjusted.
void LayoutPageFrame::ReloadFooterFieldTops()
{
    Trail("ReportWin.ReloadFooterFieldTops", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        ReportLayout& layout = report->Layout();
        const int footerTop = m_window.Page().footer.Top;
        QList<LabelText*> labels;
        for (const QPointer<DrawRect>& item : std::as_const(m_window.Build().OverlaidItems)) {
            if (!item || item->GetSection() != LayoutSection::Footer)
                continue;
            // Labels are passed over here because they have to wait for their fields; the next
            // loop places them.
            if (auto* label = qobject_cast<LabelText*>(item.data())) {
                labels.append(label);
                continue;
            }
            if (qobject_cast<TextRect*>(item.data())) {
                // A field stored at top 12 in a footer that starts at 700 lands at 712.
                if (const FieldSpec* field = layout.Field(FieldIdOf(item->ID)))
                    item->Top(frameInt(field->top) + footerTop);
            } else {
                for (const DrawItemSpec& drawn : std::as_const(layout.drawItems)) {
                    if (drawn.id.Is(item->ID)) {
                        item->Top(frameInt(drawn.top) + footerTop);
                        break;
                    }
                }
            }
            item->AdjustOverlay();
        }
        // Labels keep their place beside their fields.
        for (int n = 0; n < m_window.Page().GetFieldCount(); ++n) {
            TextRect* field = m_window.Page().GetNthField(n);
            if (!field || field->GetSection() != LayoutSection::Footer || qobject_cast<LabelText*>(field))
                continue;
            // The label is placed from the field's position, so this has to run after the loop
            // above has moved the fields. The overlay is then fitted to the label's new place.
            if (LabelText* label = field->GetFieldLabel()) {
                label->PositionWithTextFld(field, false);
                label->AdjustOverlay();
            }
        }
        // Report totals take no stored top: they and their labels stand 10 points below the
        // footer's top. ResetColumnWidths uses the same distance, so the two must be changed
        // together.
        for (TextRect* total : m_window.Page().ReportTotals()) {
            total->SetFldTop(footerTop + 10);
            if (LabelText* label = total->GetFieldLabel())
                label->Top(footerTop + 10);
        }
    });
}

// Applies each field row's showLabel to the label on the page, where any value other than zero
// shows it. Fields without a row or without a label are left as they are.
void LayoutPageFrame::ShowVisibleText()
{
    Trail("ReportWin.ShowVisibleText", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report)
            return;
        for (int n = 0; n < m_window.Page().GetFieldCount(); ++n) {
            TextRect* field = m_window.Page().GetNthField(n);
            if (!field || qobject_cast<LabelText*>(field))
                continue;
            const FieldSpec* spec = report->Layout().Field(FieldIdOf(field->ID));
            LabelText* label = field->GetFieldLabel();
            if (!spec || !label)
                continue;
            label->Visible(frameInt(spec->showLabel) != 0);
        }
    });
}

// --- Scrolling ---------------------------------------------------------------------------

G::Scrolling LayoutPageFrame::ScrollSetup(int viewWidth, int viewHeight) const
{
    // Only works out the scrolling; ApplyScrolling puts the result on a view. Without tab stops
    // the rightmost edge counts as 0, and without a report the font size is passed as 0.
    const std::shared_ptr<ReportControl> report = m_window.Report();
    int rightmost = 0;
    for (const QPointer<TabMover>& stop : std::as_const(m_window.Build().ColumnTabs)) {
        if (stop)
            rightmost = qMax(rightmost, stop->Left());
    }
    const int pageWidth = m_window.Page().Specs[0] > 0 ? m_window.Page().Specs[0] : m_window.Specs()[0];
    const int pageHeight = m_window.Page().Specs[1] > 0 ? m_window.Page().Specs[1] : m_window.Specs()[1];
    return G::ScrollingFor(pageWidth, pageHeight, m_window.Build().bottom, rightmost, viewWidth, viewHeight,
                           m_window.Page().body.Height, report ? report->Page.FontSize : 0);
}

void LayoutPageFrame::ApplyScrolling(QGraphicsView& view, const G::Scrolling& scrolling)
{
    view.setSceneRect(scrolling.sceneRect);
    view.verticalScrollBar()->setSingleStep(scrolling.lineStep);
    view.horizontalScrollBar()->setSingleStep(scrolling.lineStep);
    view.verticalScrollBar()->setPageStep(scrolling.pageStep);
    view.horizontalScrollBar()->setPageStep(scrolling.pageStep);
}

void LayoutPageFrame::SetScrollToZero(QGraphicsView& view)
{
    view.verticalScrollBar()->setValue(0);
    view.horizontalScrollBar()->setValue(0);
}

// --- Header and footer boundaries ----------------------------------------------------------

void LayoutPageFrame::ShowBoundaries()
{
    // May run any number of times: each boundary is made and connected on the first call, and
    // later calls only place it, set its line and show or hide it. Connecting outside the creation
    // blocks would make one drop run its handler several times.
    Trail("ReportWin.ShowBoundaries", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        QGraphicsScene& scene = m_window.Page().Scene();
        if (!m_headerBoundary) {
            auto* boundary = new SectionBoundary(SectionBoundary::Kind::Header);
            scene.addItem(boundary);
            connect(boundary, &SectionBoundary::Pressed, this, [this] { m_window.Editor().ClearSelection(); });
            connect(boundary, &SectionBoundary::Dropped, this, [this](int y) {
                TrailHandler("ReportWin.header_MouseUp", [&] { HandleHeaderDrop(y); });
            });
            m_headerBoundary = boundary;
        }
        if (!m_footerBoundary) {
            auto* boundary = new SectionBoundary(SectionBoundary::Kind::Footer);
            scene.addItem(boundary);
            connect(boundary, &SectionBoundary::Pressed, this, [this] {
                m_window.Editor().ClearSelection();
                // The result is not used, so the call is made for its effect on the build.
                // HandleFooterDrop later passes the same build's FtrElementHeight when it turns
                // the drop into a height.
                m_window.Build().GetFooterElementHeight();
            });
            connect(boundary, &SectionBoundary::Dropped, this, [this](int y) {
                TrailHandler("ReportWin.footer_MouseUp", [&] { HandleFooterDrop(y); });
            });
            m_footerBoundary = boundary;
        }
        const int width = m_window.Page().Specs[0] > 0 ? m_window.Page().Specs[0] : m_window.Specs()[0];
        m_headerBoundary->Place(m_window.Page().header.Bottom(), width);
        m_footerBoundary->Place(m_window.Page().footer.Top, width);
        // Without a report, or with the header line switched off, the boundary still has a grey
        // line one point wide, so that there is something to see and drag.
        if (report && report->Page.ShowHeaderLine)
            m_headerBoundary->SetLine(report->Page.HeaderLineWidth, report->Page.HeaderLineColor);
        else
            m_headerBoundary->SetLine(1, kFrameBoundaryGrey);
        showGridLayer();
        const bool show = m_window.EditMode() && !m_window.IsExistingInvoice();
        m_headerBoundary->setVisible(show);
        m_footerBoundary->setVisible(show);
        if (!show) {
            m_headerBoundary->Cancel();
            m_footerBoundary->Cancel();
        }
    });
}

// Turns the drop's y into a header height, given the page height and the present footer height.
// Outside edit mode or on an existing invoice the drop changes nothing.
void LayoutPageFrame::HandleHeaderDrop(int y)
{
    Trail("ReportWin.HandleHeaderMouseUp", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !m_window.EditMode() || m_window.IsExistingInvoice())
            return;
        const int pageHeight = m_window.Page().Specs[1] > 0 ? m_window.Page().Specs[1] : m_window.Specs()[1];
        report->SetHeaderHeight(G::HeaderHeightFromDrop(y, pageHeight, m_window.Page().footer.Height));
        // The new height is already in the report when the change is recorded, and the rebuild
        // comes last because it reads the layout.
        m_window.RecordLayoutChange();
        // The body's grids start at the header's foot: the page is built
        // again from the layout.
        m_window.RefreshReport();
    });
}

// Works like the header's drop, but the sections are laid out again in place by ResetBody, which
// also moves the footer's items to the new footer top. The change is recorded after that.
void LayoutPageFrame::HandleFooterDrop(int y)
{
    Trail("ReportWin.footer_MouseUp", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !m_window.EditMode() || m_window.IsExistingInvoice())
            return;
        const int pageHeight = m_window.Page().Specs[1] > 0 ? m_window.Page().Specs[1] : m_window.Specs()[1];
        report->SetFooterHeight(
            G::FooterHeightFromDrop(y, pageHeight, m_window.Page().header.Height, m_window.Build().FtrElementHeight));
        ResetBody();
        m_window.RecordLayoutChange();
    });
}

// --- Guides and the snap grid -----------------------------------------------------------------

void LayoutPageFrame::ShowGuides(bool show)
{
    // Outside edit mode and on an existing invoice a request to show is treated as one to hide, so
    // the guides go and the preference is written as off too.
    Trail("ReportWin.ShowGuides", [&] {
        if (!m_window.EditMode() || m_window.IsExistingInvoice())
            show = false;
        if (!show) {
            DropGuides();
            Prefs::BoolPrefs(Prefs::kShowGuidelines) = false;
            m_window.StateChanged();
            return;
        }
        const int width = m_window.Page().Specs[0] > 0 ? m_window.Page().Specs[0] : m_window.Specs()[0];
        const int height = m_window.Page().Specs[1] > 0 ? m_window.Page().Specs[1] : m_window.Specs()[1];
        // The guide gets its starting place before Moved is connected, so that first placing does
        // not write a preference. The Moved handler copies the orientation because it is called
        // long after this helper has returned.
        const auto make = [this](ReportGuide::Orientation orientation, int position) {
            auto* guide = new ReportGuide(orientation);
            guide->SetPosition(position);
            m_window.Page().Scene().addItem(guide);
            connect(guide, &ReportGuide::Pressed, this, [this] { m_window.Editor().ClearSelection(); });
            // Each line keeps its own place.
            connect(guide, &ReportGuide::Moved, this, [orientation](int at) {
                Prefs::ShortPrefs(orientation == ReportGuide::Orientation::Vertical ? Prefs::kGuideLineLeft
                                                                                    : Prefs::kGuideLineTop) = at;
            });
            return guide;
        };
        // A guide already on the page is kept where it is; only a missing one is made, starting
        // from its stored place. The vertical guide's start is worked out against the page width,
        // the horizontal one's against the height.
        if (!m_vGuide)
            m_vGuide = make(ReportGuide::Orientation::Vertical,
                            G::GuideStart(Prefs::ShortPrefs(Prefs::kGuideLineLeft), width));
        if (!m_hGuide)
            m_hGuide = make(ReportGuide::Orientation::Horizontal,
                            G::GuideStart(Prefs::ShortPrefs(Prefs::kGuideLineTop), height));
        ResizeGuidelines();
        Prefs::BoolPrefs(Prefs::kShowGuidelines) = true;
        m_window.StateChanged();
    });
}

// The positions are read before the guides are deleted. Deleting them also empties the guarded
// pointers, which is how ShowGuides knows to make new ones. A guide that is not there leaves its
// stored place alone.
void LayoutPageFrame::DropGuides()
{
    // Each line keeps its own place, and goes.
    if (m_vGuide) {
        Prefs::ShortPrefs(Prefs::kGuideLineLeft) = m_vGuide->Position();
        delete m_vGuide.data();
    }
    if (m_hGuide) {
        Prefs::ShortPrefs(Prefs::kGuideLineTop) = m_hGuide->Position();
        delete m_hGuide.data();
    }
}

// Takes the aids off the page without writing the show-guidelines or show-grid preference, unlike
// ShowGuides(false), so the user's choice still holds when they are next made.
void LayoutPageFrame::CloseFrameAids()
{
    DropGuides();
    delete m_gridLayer;
    m_gridLayer = nullptr;
    // A boundary is hidden at once but deleted later, so one that is still handling an event can
    // finish. Its pointer is emptied straight away, which lets ShowBoundaries make a fresh one.
    for (QPointer<SectionBoundary>* boundary : {&m_headerBoundary, &m_footerBoundary}) {
        if (!*boundary)
            continue;
        (*boundary)->Cancel();
        (*boundary)->setVisible(false);
        (*boundary)->deleteLater();
        *boundary = nullptr;
    }
}

// The horizontal guide runs across the page and takes its width; the vertical one takes its
// height. Guides that are not shown are passed over, so this can be called at any time.
void LayoutPageFrame::ResizeGuidelines()
{
    const int width = m_window.Page().Specs[0] > 0 ? m_window.Page().Specs[0] : m_window.Specs()[0];
    const int height = m_window.Page().Specs[1] > 0 ? m_window.Page().Specs[1] : m_window.Specs()[1];
    if (m_hGuide)
        m_hGuide->SetLength(width);
    if (m_vGuide)
        m_vGuide->SetLength(height);
}

void LayoutPageFrame::HandleShowGuidelinesSelection()
{
    Trail("ReportWin.HandleShowGuidelinesSelection", [&] {
        m_window.Editor().ClearSelection();
        // ShowGuides writes the new preference itself, so it is not flipped here as well.
        ShowGuides(!Prefs::BoolPrefs(Prefs::kShowGuidelines));
    });
}

void LayoutPageFrame::HandleShowGridSelection()
{
    Trail("ReportWin.HandleShowGridSelection", [&] {
        // A reference to the stored preference, so flipping it changes the setting itself. That
        // must happen before showGridLayer, which reads the same preference through GridShown.
        bool& grid = Prefs::BoolPrefs(Prefs::kShowGrid);
        grid = !grid;
        showGridLayer();
        m_window.Page().Scene().update();
        m_window.GridDisplayChanged();
        m_window.StateChanged();
    });
}

int LayoutPageFrame::GridSize()
{
    return LayoutGrid::Size();
}

// The preference alone is not enough: the grid shows only while a layout is edited and never on an
// existing invoice.
bool LayoutPageFrame::GridShown() const
{
    return m_window.EditMode() && !m_window.IsExistingInvoice() && Prefs::BoolPrefs(Prefs::kShowGrid);
}

void LayoutPageFrame::showGridLayer()
{
    if (!m_gridLayer) {
        m_gridLayer = new SnapGridLayer;
        m_window.Page().Scene().addItem(m_gridLayer);
    }
    const int width = m_window.Page().Specs[0] > 0 ? m_window.Page().Specs[0] : m_window.Specs()[0];
    const int height = m_window.Page().Specs[1] > 0 ? m_window.Page().Specs[1] : m_window.Specs()[1];
    // The layer stays in the scene when the grid is off and is given a size of 0 instead of being
    // removed, so this one call serves for showing, hiding and a changed page size.
    m_gridLayer->SetPage(width, height, GridShown() ? GridSize() : 0);
}

// --- The print margin ---------------------------------------------------------------------

void LayoutPageFrame::ShowPrintMargin(bool show)
{
    Trail("ReportWin.ShowPrintMargin", [&] {
        if (!show) {
            if (m_printMargin)
                m_printMargin->setVisible(false);
            return;
        }
        if (m_printMargin || !m_window.HasPage())
            return;
        m_printMargin = new PrintMarginMarker;
        m_window.Page().Scene().addItem(m_printMargin);
    });
}

// --- Column tab stops ------------------------------------------------------------------------

void LayoutPageFrame::ConnectTabStops()
{
    // Can run again after a rebuild: assigning the handlers replaces earlier ones, and new stops
    // get theirs. Each handler keeps a plain pointer to its stop, but it is stored in that same
    // stop and so goes with it.
    for (const QPointer<TabMover>& stop : std::as_const(m_window.Build().ColumnTabs)) {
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
        m_columnClicks = new ReportFrameColumnClicks(m_window, *this);
        m_window.Page().Scene().installEventFilter(m_columnClicks);
    }
}

void LayoutPageFrame::TabMouseDown(TabMover* stop)
{
    Trail("ReportWin.tabs_MouseDown", [&] {
        m_window.Editor().ClearSelection();
        // The mover line stands at the middle of the stop, half its size right of its left edge.
        // The selection is cleared even when the stop may not be moved.
        if (stop && m_window.EditMode() && !m_window.IsExistingInvoice())
            m_overlays.ShowVerticalMoveLine(stop->Left() + TabMover::kSize / 2);
    });
}

// Moves the stop while the drag goes on, but leaves the layout alone; widths are worked out once,
// in TabMouseUp. A refused x leaves the stop at its last allowed place, and it follows again as
// soon as the pointer reaches an allowed one.
void LayoutPageFrame::TabMouseDrag(TabMover* stop, int x)
{
    Trail("ReportWin.tabs_MouseDrag", [&] {
        if (!stop || !m_window.EditMode() || m_window.IsExistingInvoice())
            return;
        const QList<QPointer<TabMover>>& stops = m_window.Build().ColumnTabs;
        // A stop that is not among the build's column tabs gives -1 and is refused as fixed, so
        // the geometry is never asked about an index outside the list.
        const int p = static_cast<int>(stops.indexOf(stop));
        const G::TabRefusal refusal =
            p < 0 ? G::TabRefusal::Fixed : G::TabRefusalAt(frameStopLefts(stops), p, x, columnLeastWidths());
        showTabRefusal(refusal);
        if (refusal != G::TabRefusal::Allowed)
            return;
        stop->Left(x);
        m_overlays.ShowVerticalMoveLine(x + TabMover::kSize / 2);
    });
}

void LayoutPageFrame::TabMouseUp(TabMover* stop)
{
    Trail("ReportWin.tabs_MouseUp", [&] {
        // The refusal and the mover lines are taken away before the checks, so neither stays on
        // screen when the checks end the release early.
        showTabRefusal(G::TabRefusal::Allowed);
        m_overlays.HideFieldMoveLines();
        if (!stop || !m_window.EditMode() || m_window.IsExistingInvoice())
            return;
        // A KeyboardModifiers function, when set, answers in place of the real keyboard. Otherwise
        // the keys are asked for as they are now, not as they were at the last event. Holding
        // Shift at the release skips snapping for this drop.
        const Qt::KeyboardModifiers keys =
            KeyboardModifiers ? KeyboardModifiers() : QGuiApplication::queryKeyboardModifiers();
        const bool shift = keys.testFlag(Qt::ShiftModifier);
        if (Prefs::BoolPrefs(Prefs::kSnapToGrid) && !shift) {
            const QList<QPointer<TabMover>>& stops = m_window.Build().ColumnTabs;
            const int p = static_cast<int>(stops.indexOf(stop));
            const int snapped = G::SnapTabLeft(stop->Left(), GridSize());
            // Snapping never brings a stop within reach of its neighbours.
            if (p >= 0 && G::TabMayMoveTo(frameStopLefts(stops), p, snapped, columnLeastWidths()))
                stop->Left(snapped);
        }
        // The widths go into the layout first, so that the change being recorded includes them.
        ResetColumnWidths();
        m_window.RecordLayoutChange();
    });
}

// The message also serves as the state: an empty one means that the move is allowed. It is set
// whatever kind of application runs, while the pointer and the tooltip each need their own.
void LayoutPageFrame::showTabRefusal(G::TabRefusal refusal)
{
    switch (refusal) {
    case G::TabRefusal::Allowed:
        m_tabRefusal.clear();
        break;
    case G::TabRefusal::LabelRoom:
        m_tabRefusal = QStringLiteral("The column to the right is already as narrow as its label.");
        break;
    case G::TabRefusal::TooClose:
        m_tabRefusal = QStringLiteral("Column stops stay more than 15 points apart.");
        break;
    case G::TabRefusal::Fixed:
        m_tabRefusal = QStringLiteral("This stop has no neighbouring stop and stays where it is.");
        break;
    }
    const bool forbidden = !m_tabRefusal.isEmpty();
    // The pointer shows the refusal only where there is a pointer to set.
    if (forbidden != m_forbiddenCursor && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // Override cursors form a stack, so every set needs exactly one restore. A drag can report
        // the same refusal many times; m_forbiddenCursor lets only the first push a cursor and
        // only the next allowed step take it off. Three refused steps in a row push once.
        if (forbidden)
            QGuiApplication::setOverrideCursor(QCursor(Qt::ForbiddenCursor));
        else
            QGuiApplication::restoreOverrideCursor();
        m_forbiddenCursor = forbidden;
    }
    // Tooltips belong to the widgets library and need a QApplication; a plain QGuiApplication gets
    // only the pointer.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (forbidden)
        QToolTip::showText(QCursor::pos(), m_tabRefusal);
    else
        QToolTip::hideText();
}

QList<int> LayoutPageFrame::columnLeastWidths() const
{
    // Stop k is the right edge of column row k - 1; a label keeps 8 points
    // left of it and 4 right.
    QList<int> least{0};
    const std::shared_ptr<ReportControl> report = m_window.Report();
    if (!report)
        return least;
    // The list already holds one entry, so the least width of row k lands at index k + 1. A row
    // without a heading label adds 0, which keeps the later rows at their places.
    for (const GridColumnSpec& column : report->Layout().columns) {
        int width = 0;
        for (int n = 0; n < m_window.Page().GetLabelCount(); ++n) {
            const LabelText* label = m_window.Page().GetNthLabel(n);
            if (label && label->GetSection() == LayoutSection::ColumnHeading && column.id.Is(label->ID)) {
                const QString text = label->GetText().trimmed();
                // A label whose text is 40 points wide needs 40 + 12 = 52. Blank text asks for no
                // room; trimming decides only whether the text is blank, and the text is measured
                // with its spaces.
                width = text.isEmpty() ? 0 : label->GetTextWidth(label->GetText()) + 12;
                break;
            }
        }
        least << width;
    }
    return least;
}

// Carries the stops' places into the layout and from there to the heading labels, the grids and
// the report totals. It does nothing without a report or when the first stop is missing, and it
// leaves recording the change to its caller.
void LayoutPageFrame::ResetColumnWidths()
{
    Trail("ReportWin.ResetColumnWidths", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        const QList<QPointer<TabMover>>& stops = m_window.Build().ColumnTabs;
        if (!report || stops.isEmpty() || !stops.first())
            return;
        ReportLayout& layout = report->Layout();
        const G::ColumnGeometry geometry = G::ColumnsFromStops(frameStopLefts(stops));
        // The left margin is kept in two places, the page settings and the layout's grid left, and
        // both must be written to stay equal.
        report->Page.LeftMargin = geometry.leftMargin;
        layout.gridLeft = geometry.leftMargin;
        // Stop k stands at the right edge of column row k: a row without a
        // stop keeps its width.
        for (int k = 0; k < geometry.widths.size() && k < layout.columns.size(); ++k) {
            if (geometry.widths.at(k) < 0)
                continue;
            GridColumnSpec& column = layout.columns[k];
            column.width = geometry.widths.at(k);
            for (int n = 0; n < m_window.Page().GetLabelCount(); ++n) {
                LabelText* label = m_window.Page().GetNthLabel(n);
                if (label && label->GetSection() == LayoutSection::ColumnHeading && column.id.Is(label->ID)) {
                    label->Left(geometry.labelLefts.at(k));
                    label->Width(geometry.labelWidths.at(k));
                    break;
                }
            }
        }
        ReportGrid* last = nullptr;
        // Runs after the loop above has finished, so each grid takes its specs from rows that all
        // have their new widths. Numbers that give no grid are passed over, and the last grid
        // found is remembered for lining up the totals.
        for (int n = 0; n <= m_window.Build().GetGridCount(); ++n) {
            if (ReportGrid* grid = m_window.Build().GetNthGrid(n)) {
                m_window.Build().ApplyGridSpecs(*grid);
                last = grid;
            }
        }
        // A wrapped column of another width breaks its cells elsewhere.
        m_window.Build().ReflowGrids();
        m_window.FitGridsToBody();
        // A totals grid, when there is one, is preferred to the last ordinary grid as the guide
        // for the report totals.
        if (m_window.Build().TotalsGrid)
            last = m_window.Build().TotalsGrid.data();
        if (!last)
            return;
        // Each total takes the left and width of the column with the same ID. The columns are read
        // only after the grids have been reflowed and fitted, so these are the final places.
        for (TextColumn* column : last->Columns()) {
            for (TextRect* total : m_window.Page().ReportTotals()) {
                if (total->ID != column->ID)
                    continue;
                total->Left(column->Left());
                total->SetWidth(column->Width());
                if (LabelText* label = total->GetFieldLabel()) {
                    label->PositionWithTextFld(total, false);
                    // Set after the label has been placed by its field, so that the fixed footer
                    // distance is the top that remains.
                    label->Top(m_window.Page().footer.Top + 10);
                }
                total->SetFldTop(m_window.Page().footer.Top + 10);
            }
        }
    });
}

// --- Column wrapping ---------------------------------------------------------------------------

TextColumn* LayoutPageFrame::ColumnAt(const QPointF& at) const
{
    // The scene lists the items at a point from the topmost down, so the first visible column
    // found is the one the user sees there.
    for (QGraphicsItem* item : m_window.Page().Scene().items(at)) {
        if (auto* column = dynamic_cast<TextColumn*>(item); column && column->isVisible())
            return column;
    }
    return nullptr;
}

// Offers a single menu entry that turns text wrapping on or off for the column. At most one column
// may wrap, and an abandoned menu, an unknown column or a second wrap ends the method before
// anything is changed or recorded.
void LayoutPageFrame::HandleColumnMouseDown(TextColumn* column)
{
    Trail("ReportWin.HandleColumnMouseDown", [&] {
        const std::shared_ptr<ReportControl> report = m_window.Report();
        if (!report || !column || m_window.IsExistingInvoice())
            return;
        HCMenu menu;
        menu.FontSize = 11;
        Globals::AppendCMMItem(column->WrapText ? QStringLiteral("Unwrap text") : QStringLiteral("Wrap text"), menu,
                               false, true, false);
        if (!m_selection.ChooseFromMenu(menu))
            return;
        // The row found below is a pointer into this list, so nothing may add or remove rows while
        // it is in use. The later search for a wrapped column goes through a const view and cannot
        // detach the list.
        QList<GridColumnSpec>& columns = report->Layout().columns;
        GridColumnSpec* row = nullptr;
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
            for (const GridColumnSpec& spec : std::as_const(columns)) {
                if (frameInt(spec.wrap) == 1) {
                    // A named object, so the flag stays raised until the block ends and covers the
                    // whole alert; an unnamed temporary would be gone before the alert opened.
                    const PromptFlag::Raised promptUp(m_window.Ignore());
                    Globals::myAlert(QStringLiteral("You already have a wrapped column in this layout. ") +
                                         AppConstants::kApplicationName() +
                                         QStringLiteral(" can only wrap one column of text in a layout."),
                                     true, QString(), -1);
                    return;
                }
            }
            row->wrap = 1;
        }
        // The changed row reaches the grids first, the reflow then breaks the cells by it, and the
        // fit to the body comes after the heights are known.
        for (int n = 0; n <= m_window.Build().GetGridCount(); ++n) {
            if (ReportGrid* grid = m_window.Build().GetNthGrid(n))
                m_window.Build().ApplyGridSpecs(*grid);
        }
        // Wrapped rows take the height they print in, and what lies below
        // them moves.
        m_window.Build().ReflowGrids();
        m_window.FitGridsToBody();
        m_window.Page().Scene().update();
        m_window.RecordLayoutChange();
    });
}
