#pragma once

#include "reports/window/PrintMarginMarker.h"
#include "reports/window/ReportGuide.h"
#include "reports/window/ReportPageGeometry.h"
#include "reports/window/SectionBoundary.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QString>
#include <functional>

class LayoutOverlays;
class LayoutSelection;
class QGraphicsView;
class LayoutEditorHost;
class SnapGridLayer;
class TabMover;
class TextColumn;

// The layout editor's page frame: the sections laid out and the page's
// scrolling, the header and footer boundaries, the guide lines, the snap
// grid, the print-margin marker, the column tab stops and column wrapping.
class LayoutPageFrame : public QObject {
public:
    // The selection opens the column menu; the overlays' mover lines
    // follow a tab stop drag.
    LayoutPageFrame(LayoutEditorHost& window, LayoutSelection& selection, LayoutOverlays& overlays);
    ~LayoutPageFrame() override;
    LayoutPageFrame(const LayoutPageFrame&) = delete;
    LayoutPageFrame& operator=(const LayoutPageFrame&) = delete;

    // Lays the page out again after a change of its size or contents.
    void ResetBody();
    // The column tab stops and column labels to the foot of the header.
    void ResetHeader();
    // The footer's items to their stored tops below the footer's top; the
    // report totals 10 below it.
    void ReloadFooterFieldTops();
    // Each field's label shown or hidden as its layout row says.
    void ShowVisibleText();
    // The view's scroll range and steps for a page area of that size.
    [[nodiscard]] ReportPageGeometry::Scrolling ScrollSetup(int viewWidth, int viewHeight) const;
    // Applies a scroll setup to the view showing the page: its scene area
    // and its scroll bars' steps.
    static void ApplyScrolling(QGraphicsView& view, const ReportPageGeometry::Scrolling& scrolling);
    // Both of the view's scroll bars back to the start.
    static void SetScrollToZero(QGraphicsView& view);

    // The header and footer boundaries: made on first use, shown while the
    // layout is edited (never for a reopened invoice).
    [[nodiscard]] SectionBoundary* HeaderBoundary() const { return m_headerBoundary; }
    [[nodiscard]] SectionBoundary* FooterBoundary() const { return m_footerBoundary; }
    void ShowBoundaries();
    // A boundary dropped at page y: the new header or footer height stored
    // in the layout, the page laid out or built again, the layout changed.
    void HandleHeaderDrop(int y);
    void HandleFooterDrop(int y);

    // The guide lines: shown only while editing (a request outside
    // editing hides them); each remembers its place in the preferences
    // when it goes.
    void ShowGuides(bool show);
    void ResizeGuidelines();
    [[nodiscard]] ReportGuide* HGuide() const { return m_hGuide; }
    [[nodiscard]] ReportGuide* VGuide() const { return m_vGuide; }
    // Report > Show Guidelines and Report > Show Grid.
    void HandleShowGuidelinesSelection();
    void HandleShowGridSelection();
    // The snap grid's spacing (12 for a stored value outside 6 to 24) and
    // whether it is drawn now.
    [[nodiscard]] static int GridSize();
    [[nodiscard]] bool GridShown() const;
    // The snap grid under the page's items: drawn while GridShown.
    [[nodiscard]] SnapGridLayer* GridLayer() const { return m_gridLayer; }
    // The guide lines go, each keeping its place in the preferences.
    void DropGuides();
    // The guides and boundaries go with the page (the boundaries after the
    // event that may be running in them).
    void CloseFrameAids();

    // The print-margin marker: show makes it once for the page (hidden; it
    // goes when the page is taken down); hide hides the one there is.
    void ShowPrintMargin(bool show);
    [[nodiscard]] PrintMarginMarker* PrintMargin() const { return m_printMargin; }

    // Tab stops: the page's stops handed to the drag handlers below.
    void ConnectTabStops();
    void TabMouseDown(TabMover* stop);
    void TabMouseDrag(TabMover* stop, int x);
    void TabMouseUp(TabMover* stop);
    // While a dragged stop is held back: why, as the pointer's tip shows it
    // beside the forbidden pointer; empty while the stop follows the
    // pointer and once it is let go.
    [[nodiscard]] QString TabRefusalText() const { return m_tabRefusal; }
    // The keys held at the moment of asking (Shift keeps a released stop off
    // the grid); tests put their own in its place.
    std::function<Qt::KeyboardModifiers()> KeyboardModifiers;
    // The stops' places carried into the layout (left margin, widths) and
    // onto the page (column labels, grids, report totals).
    void ResetColumnWidths();

    // Wrapping: the grid column under a page point (null for none) and its
    // contextual menu ("Wrap text" / "Unwrap text").
    [[nodiscard]] TextColumn* ColumnAt(const QPointF& at) const;
    void HandleColumnMouseDown(TextColumn* column);

private:
    LayoutEditorHost& m_window;
    LayoutSelection& m_selection;
    LayoutOverlays& m_overlays;

    QPointer<SectionBoundary> m_headerBoundary;
    QPointer<SectionBoundary> m_footerBoundary;
    QPointer<ReportGuide> m_hGuide;
    QPointer<ReportGuide> m_vGuide;
    QPointer<PrintMarginMarker> m_printMargin;
    QObject* m_columnClicks = nullptr;
    SnapGridLayer* m_gridLayer = nullptr;
    // Puts the grid layer on the page, drawn or empty as GridShown says.
    void showGridLayer();
    QString m_tabRefusal;
    bool m_forbiddenCursor = false;
    // Shows why the stop is held back (Allowed: the sign goes).
    void showTabRefusal(ReportPageGeometry::TabRefusal refusal);
    // For each tab stop, the least width of the column it ends: room for
    // the column's label (0 for the margin stop and unlabelled columns).
    [[nodiscard]] QList<int> columnLeastWidths() const;
};
