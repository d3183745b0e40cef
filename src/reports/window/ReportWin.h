#pragma once

#include "platform/FreedMemory.h"
#include "reports/window/ReportWinController.h"

#include <QMainWindow>
#include <memory>

class PDFCanvas;
class ReportMenuBar;
class PreviewNavigator;
class PreviewWinToolbarCC;
class QGraphicsView;
class QScrollArea;
class QStackedWidget;

// The window that shows one report or invoice: the rendered preview page by
// page under its toolbar, or the report's page itself while its layout is
// edited. It gathers the user's commands and hands them to its
// ReportWinController, which holds the report window's logic.
class ReportWin : public QMainWindow, public ReportWinView {
    Q_OBJECT

public:
    // A hidden window for the report filed under the id.
    explicit ReportWin(int reportID, QWidget* parent = nullptr);
    ~ReportWin() override;

    [[nodiscard]] ReportWinController& Controller() const { return *m_controller; }
    [[nodiscard]] int RptID() const { return m_controller->RptID(); }

    // The preview's paging, toolbar, canvas and the page view.
    [[nodiscard]] PreviewNavigator& Navigator() const { return *m_navigator; }
    [[nodiscard]] PreviewWinToolbarCC& Toolbar() const { return *m_toolbar; }
    [[nodiscard]] PDFCanvas& PreviewCanvas() const { return *m_pdfViewer; }
    [[nodiscard]] QGraphicsView& PageView() const { return *m_pageView; }
    // Whether the rendered preview (not the editable page) is on show.
    [[nodiscard]] bool PreviewShown() const;

    // Shows the previous or next page of the preview, when there is one.
    void PreviousPage();
    void NextPage();
    // The page field's page, or the system beep when it names none.
    void GoToTypedPage();
    // Asks "Edit layout?" and, on Yes, turns to the editable page; a
    // reopened invoice's layout is never edited.
    void HandlePreviewDoubleClick();
    // Edit mode: the page itself (true) or the rendered preview.
    void SetEditMode(bool edit);
    // Sizes the preview page at the zoom chosen, in its proportions.
    void FitPreview();
    // The preview's zoom: a percentage of the page's own size, or one of
    // the toolbar's fits (PreviewWinToolbarCC::kZoomFitPage, kZoomFitWidth,
    // the first for a new window).
    void SetZoom(int zoom);
    [[nodiscard]] int Zoom() const { return m_zoom; }
    // The next zoom step above (larger) or below the page as shown.
    void StepZoom(bool larger);

    // The window's own menu bar.
    [[nodiscard]] ReportMenuBar& Menus() const { return *m_menus; }
    // Brings every menu item's enabled, checked and visible state up to
    // date with the window and its report.
    void EnableMenuItems();

    // The stored window frame made usable: a left at 0 or below gives 20, a
    // top below 40 gives 60, a width or height at 0 or below gives 593 or
    // 472. The stored values are replaced.
    static QRect StoredFrame();

    // --- ReportWinView ----------------------------------------------------------
    void SetTitle(const QString& title) override;
    void SetModifiedMark(bool modified) override;
    [[nodiscard]] bool IsShown() const override { return isVisible(); }
    void ShowWindow() override;
    [[nodiscard]] int WindowHeight() const override { return height(); }
    int LoadPreview(const QString& file, const QString& backgroundFile, bool backgroundFirstPageOnly) override;
    bool ShowPreviewPicture(PreviewNavigator::Picture picture) override;
    [[nodiscard]] QSize PreviewPicturePixels() const override;
    void ReleasePreview() override;
    void LetPageOnShowGo() override;
    void SetPreviewPending(bool pending) override;
    void SetPreviewPages(int first, int total) override;
    [[nodiscard]] int PreviewPage() const override;
    [[nodiscard]] int AwaitedPage() const override;
    bool ShowPreviewPage(int page) override;
    void ShowPreview(bool preview) override;
    void SetEditLayoutEnabled(bool enabled) override;
    void CloseWindow() override;
    [[nodiscard]] QWidget* DialogParent() override { return this; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Opens at the stored place, or beside the report windows already there.
    void placeBesideOthers(const QPoint& stored);
    // Closes the controller, keeping a share of the report's memory
    // hand-back until this window goes.
    void closeController();
    void makeControls();
    // Binds the menu commands to the window's menu items.
    void AddMenuHandlers();
    // Builds the print-date and page-count submenus from the report.
    void buildFooterMenus();
    // The page view's scroll ranges and steps for the page as laid out.
    void applyScrolling();

    // The hand-back of the memory the report and this window hold, let go
    // once every member after it has gone (declared first, it goes last).
    std::shared_ptr<const FreedMemory::HandBack> m_memoryHandBack;
    std::unique_ptr<ReportWinController> m_controller;
    QStackedWidget* m_stack = nullptr;
    PreviewWinToolbarCC* m_toolbar = nullptr;
    PDFCanvas* m_pdfViewer = nullptr;
    QScrollArea* m_previewArea = nullptr;
    // The page the preview showed last: another opens at its top.
    int m_shownPage = 0;
    QGraphicsView* m_pageView = nullptr;
    PreviewNavigator* m_navigator = nullptr;
    ReportMenuBar* m_menus = nullptr;
    // The preview page's own size in points.
    QSize m_naturalPage;
    int m_zoom;
    bool m_closing = false;
    bool m_closed = false;
};
