#include "reports/window/ReportWin.h"

#include "core/ErrorException.h"
#include "core/ErrorHandler.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/output/PDFCanvas.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/output/PreviewWinToolbarCC.h"
#include "reports/window/PreviewFit.h"
#include "reports/window/ReportMenuBar.h"
#include "reports/window/ReportWinInvoiceMenu.h"
#include "reports/window/items/ReportPage.h"
#include "ui/BandedScrollBars.h"
#include "ui/HelpLink.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QColor kPreviewBackground(0xCC, 0xCC, 0xCC);
const QColor kEditBackground(0xCC, 0xCC, 0xCC);
// The least size of the window, wider where the toolbar needs it.
constexpr int kLeastWidth = 550;
constexpr int kLeastHeight = 550;

} // namespace

ReportWin::ReportWin(int reportID, QWidget* parent)
    : QMainWindow(parent), m_controller(std::make_unique<ReportWinController>(reportID, *this)),
      // The page across the window, so its text reads at about its printed
      // size in a window of the default size.
      m_zoom(PreviewWinToolbarCC::kZoomFitWidth)
{
    Trail("ReportWin:Constructor", [&] {
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Report Window[*]"));
        setMinimumSize(kLeastWidth, kLeastHeight);
        makeControls();
        m_menus = new ReportMenuBar(this);
        setMenuBar(m_menus->MenuBar());
        AddMenuHandlers();
        ReportWinInvoiceMenu::Install(*m_menus, *m_controller);
        // The help key and the Help menu open the page on the window shown.
        HelpLink::SetWindowTopic(this, [this] {
            return std::dynamic_pointer_cast<Invoice>(m_controller->Report()) ? QStringLiteral("Managing invoices")
                                                                                : QStringLiteral("How to wrap text when printing");
        });
        m_menus->Bind(QStringLiteral("HelpWindowHelp"), [this] {
            TrailHandler("ReportWin.HelpWindowHelp", [&] { HelpLink::ShowWindowHelp(this); });
        });
        connect(m_menus, &ReportMenuBar::MenuAboutToShow, this, &ReportWin::EnableMenuItems);
        connect(m_controller.get(), &ReportWinController::StateChanged, this, &ReportWin::EnableMenuItems);
        const QRect stored = StoredFrame();
        resize(stored.size().expandedTo(minimumSize()));
        placeBesideOthers(stored.topLeft());
        Globals::TopWin() = this;
    });
}

ReportWin::~ReportWin()
{
    // A window that goes without its close event still leaves the registry;
    // the registry's request to close it again finds it closed.
    if (!std::exchange(m_closed, true))
        closeController();
}

void ReportWin::closeController()
{
    // The report's memory goes back once this window has let go of its
    // share too, whichever of the two goes last.
    if (const std::shared_ptr<ReportControl> report = m_controller->Report())
        m_memoryHandBack = report->MemoryHandBack();
    m_controller->Close();
}

QRect ReportWin::StoredFrame()
{
    int& left = Prefs::ShortPrefs(Prefs::kReportWinLeft);
    int& top = Prefs::ShortPrefs(Prefs::kReportWinTop);
    int& width = Prefs::ShortPrefs(Prefs::kReportWinWidth);
    int& height = Prefs::ShortPrefs(Prefs::kReportWinHeight);
    if (left <= 0)
        left = 20;
    if (top < 40)
        top = 60;
    if (width <= 0)
        width = 593;
    if (height <= 0)
        height = 472;
    return {left, top, width, height};
}

void ReportWin::placeBesideOthers(const QPoint& stored)
{
    // Every report window opens from the one stored place; a second one
    // steps aside so that both can be seen, and never off the screen.
    const QVector<WindowPlacement::Screen> screens = WindowPlacement::CurrentScreens();
    QVector<QPoint> taken;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget != this && widget->isVisible() && qobject_cast<ReportWin*>(widget))
            taken.append(WindowPlacement::KeptPlace(*widget));
    }
    const QSize frameSize = WindowPlacement::KeptFrame(*this).size();
    const QPoint onScreen = WindowPlacement::WinCheck(screens, QRect(stored, frameSize));
    WindowPlacement::PlaceAt(*this, WindowPlacement::Cascade(screens, QRect(onScreen, frameSize), taken));
}

void ReportWin::makeControls()
{
    m_toolbar = new PreviewWinToolbarCC;
    // A firm's report counts tens of thousands of pages: the window widens
    // with the count, so that no control of the strip runs over another.
    connect(m_toolbar, &PreviewWinToolbarCC::WidthNeeded, this,
            [this](int width) { setMinimumWidth(std::max(kLeastWidth, width)); });
    m_pdfViewer = new PDFCanvas;
    m_previewArea = new QScrollArea;
    m_previewArea->setWidget(m_pdfViewer);
    m_previewArea->setWidgetResizable(false);
    BandedScrollBars::Apply(*m_previewArea);
    m_previewArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_previewArea->setBackgroundRole(QPalette::Dark);
    QPalette grey = m_previewArea->palette();
    grey.setColor(QPalette::Dark, kPreviewBackground);
    m_previewArea->setPalette(grey);

    auto* preview = new QWidget;
    auto* previewLayout = new QVBoxLayout(preview);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->setSpacing(0);
    previewLayout->addWidget(m_toolbar);
    previewLayout->addWidget(m_previewArea, 1);

    m_pageView = new QGraphicsView(&m_controller->Page().Scene());
    m_pageView->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pageView->setBackgroundBrush(kEditBackground);
    BandedScrollBars::Apply(*m_pageView);

    m_stack = new QStackedWidget;
    m_stack->addWidget(preview);
    m_stack->addWidget(m_pageView);
    setCentralWidget(m_stack);

    m_navigator = new PreviewNavigator(*m_pdfViewer, *m_toolbar, this);
    // A click on the page gives the keyboard to the area it scrolls in:
    // the page's keys are the navigator's there too.
    m_previewArea->installEventFilter(m_navigator);
    connect(m_pdfViewer, &PDFCanvas::File, this,
            [this](QString* file) { *file = m_controller->Output().PDFPreviewFile(); });
    connect(m_pdfViewer, &PDFCanvas::HandleDoubleClick, this, &ReportWin::HandlePreviewDoubleClick);
    // The navigator answers the toolbar's paging; the menus follow each
    // page it shows.
    connect(m_navigator, &PreviewNavigator::PageShown, m_controller.get(), &ReportWinController::StateChanged);
    connect(m_navigator, &PreviewNavigator::PageWanted, this, [this](int page) {
        TrailHandler("ReportWin.PageWanted", [&] { m_controller->Output().RenderPreviewPage(page); });
    });
    // Another page opens at its top; the page shown again (its preview
    // made anew) keeps its place.
    connect(m_navigator, &PreviewNavigator::PageShown, this, [this](int page) {
        if (std::exchange(m_shownPage, page) != page)
            m_previewArea->verticalScrollBar()->setValue(m_previewArea->verticalScrollBar()->minimum());
    });
    connect(m_toolbar, &PreviewWinToolbarCC::PrintBtnPush, this, [this] {
        Trail("ReportWin.pvwtools.PrintBtnPush", [&] { m_controller->Output().PrintReport(true); });
    });
    connect(m_toolbar, &PreviewWinToolbarCC::SaveBtnPush, this, [this] {
        TrailHandler("ReportWin.pvwtools.SaveBtnPush", [&] { m_controller->Output().SavePDF(); });
    });
    m_toolbar->SetZoomChoices(PreviewFit::Steps());
    m_toolbar->ShowZoom(m_zoom);
    connect(m_toolbar, &PreviewWinToolbarCC::ZoomChosen, this, &ReportWin::SetZoom);
    // Ctrl+plus and Ctrl+minus step the zoom wherever the focus is.
    auto* zoomIn = new QAction(this);
    zoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    connect(zoomIn, &QAction::triggered, this, [this] { TrailHandler("ReportWin.ZoomIn", [&] { StepZoom(true); }); });
    auto* zoomOut = new QAction(this);
    zoomOut->setShortcut(QKeySequence(QKeySequence::ZoomOut));
    connect(zoomOut, &QAction::triggered, this, [this] { TrailHandler("ReportWin.ZoomOut", [&] { StepZoom(false); }); });
    addAction(zoomIn);
    addAction(zoomOut);
    connect(m_toolbar, &PreviewWinToolbarCC::EditLayoutBtnPush, this, [this] { SetEditMode(true); });
    connect(m_controller.get(), &ReportWinController::ScrollToZero, this,
            [this] { LayoutPageFrame::SetScrollToZero(*m_pageView); });
    connect(m_controller.get(), &ReportWinController::PageFrameChanged, this, &ReportWin::applyScrolling);
    connect(m_controller.get(), &ReportWinController::GridDisplayChanged, this,
            [this] { m_pageView->viewport()->update(); });
}

bool ReportWin::PreviewShown() const
{
    return m_stack->currentIndex() == 0;
}

void ReportWin::PreviousPage()
{
    Trail("ReportWin.pvwtools.PrevBtnPush", [&] {
        m_navigator->PrevBtnPush();
        emit m_controller->StateChanged();
    });
}

void ReportWin::NextPage()
{
    Trail("ReportWin.pvwtools.NextBtnPush", [&] {
        m_navigator->NextBtnPush();
        emit m_controller->StateChanged();
    });
}

void ReportWin::GoToTypedPage()
{
    Trail("ReportWin.pvwtools.ViewBtnPush", [&] {
        m_navigator->ViewBtnPush();
        emit m_controller->StateChanged();
    });
}

void ReportWin::HandlePreviewDoubleClick()
{
    if (m_controller->IsExistingInvoice())
        return;
    const bool edit = m_controller->Ignore().RaisedWhile([&] {
        return Globals::MyConfirm(QStringLiteral("Edit layout?"), QStringLiteral("Would you like to edit this layout?"),
                                  false, this);
    });
    if (edit)
        SetEditMode(true);
}

void ReportWin::SetEditMode(bool edit)
{
    Trail("ReportWin.SetEditMode", [&] {
        if (m_controller->EditMode() == edit)
            return;
        m_controller->SetEditMode(edit);
    });
}

void ReportWin::FitPreview()
{
    const QSize shown(m_pdfViewer->PageWidth(), m_pdfViewer->PageHeight());
    if (shown.isEmpty())
        return;
    const QSize page = m_naturalPage.isEmpty() ? shown : m_naturalPage;
    // The area inside the scroll area's frame, whether or not its scroll
    // bars are up now.
    const int frame = 2 * m_previewArea->frameWidth();
    const QSize area = m_previewArea->size() - QSize(frame, frame);
    QSize size;
    if (m_zoom == PreviewWinToolbarCC::kZoomFitPage) {
        size = PreviewFit::Fit(page, area);
    } else if (m_zoom == PreviewWinToolbarCC::kZoomFitWidth) {
        size = PreviewFit::FitWidth(page, area.width());
        // A page taller than the area leaves room for the vertical bar.
        if (size.height() > area.height())
            size = PreviewFit::FitWidth(page, area.width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    } else {
        size = PreviewFit::Scaled(page, m_zoom);
    }
    if (size.isEmpty())
        return;
    m_pdfViewer->resize(size);
    // The page's drawing rectangle follows the canvas once it is shown.
    m_pdfViewer->SetRect(false);
}

void ReportWin::SetZoom(int zoom)
{
    m_zoom = zoom;
    m_toolbar->ShowZoom(zoom);
    FitPreview();
}

void ReportWin::StepZoom(bool larger)
{
    if (!PreviewShown())
        return;
    int shownPercent = m_zoom;
    if (shownPercent <= 0) {
        const int page = m_naturalPage.isEmpty() ? m_pdfViewer->PageWidth() : m_naturalPage.width();
        if (page <= 0)
            return;
        shownPercent = qRound(100.0 * m_pdfViewer->width() / page);
    }
    SetZoom(PreviewFit::StepPercent(shownPercent, larger));
}

// --- ReportWinView -------------------------------------------------------------------

void ReportWin::SetTitle(const QString& title)
{
    setWindowTitle(title + QStringLiteral("[*]"));
}

void ReportWin::SetModifiedMark(bool modified)
{
    setWindowModified(modified);
}

void ReportWin::ShowWindow()
{
    buildFooterMenus();
    show();
    activateWindow();
}

int ReportWin::LoadPreview(const QString& file, const QString& backgroundFile, bool backgroundFirstPageOnly)
{
    m_navigator->SetBackgroundOnFirstPageOnly(backgroundFirstPageOnly);
    // The canvas asks for its file through File, which answers with the
    // controller's preview file: file is that one.
    Q_UNUSED(file);
    if (!m_navigator->Open(m_controller->Output().PDFPreviewFile(), backgroundFile))
        return 0;
    // The page as the file gives it; the preview shows it fitted to the
    // window, keeping its proportions.
    m_naturalPage = QSize(m_pdfViewer->PageWidth(), m_pdfViewer->PageHeight());
    m_pdfViewer->resize(m_naturalPage);
    FitPreview();
    return m_pdfViewer->PageCount();
}

bool ReportWin::ShowPreviewPicture(PreviewNavigator::Picture picture)
{
    const QSize page = picture.page.toSize();
    if (page.isEmpty())
        return false;
    const bool drawn = !picture.drawn.isNull() || picture.drawnOnPaint;
    m_navigator->ShowPicture(std::move(picture));
    // A window still to be shown lays out its controls first, so that the
    // page is drawn once, at the size it shows at.
    if (!isVisible()) {
        QList<QWidget*> chain;
        for (QWidget* widget = m_previewArea; widget; widget = widget->parentWidget())
            chain.prepend(widget);
        for (QWidget* widget : std::as_const(chain)) {
            if (QLayout* own = widget->layout()) {
                own->invalidate();
                own->activate();
            }
        }
    }
    m_naturalPage = page;
    m_pdfViewer->resize(page);
    FitPreview();
    return drawn || m_pdfViewer->DrawPicture();
}

QSize ReportWin::PreviewPicturePixels() const
{
    return m_pdfViewer->PicturePixels();
}

void ReportWin::ReleasePreview()
{
    m_pdfViewer->ReleaseItems();
}

void ReportWin::LetPageOnShowGo()
{
    m_pdfViewer->LetRenderingGo();
}

void ReportWin::SetPreviewPages(int first, int total)
{
    m_navigator->SetFilePages(first, total);
}

void ReportWin::SetPreviewPending(bool pending)
{
    m_navigator->SetMorePages(pending);
}

int ReportWin::PreviewPage() const
{
    return m_navigator->CurrentPage();
}

int ReportWin::AwaitedPage() const
{
    return m_navigator->WaitingPage();
}

bool ReportWin::ShowPreviewPage(int page)
{
    return m_navigator->ShowPageOrWaiting(page);
}

void ReportWin::ShowPreview(bool preview)
{
    m_stack->setCurrentIndex(preview ? 0 : 1);
    if (preview)
        FitPreview();
}

void ReportWin::SetEditLayoutEnabled(bool enabled)
{
    m_toolbar->EditLayoutBtn()->setEnabled(enabled);
}

void ReportWin::CloseWindow()
{
    close();
}

// --- Events ----------------------------------------------------------------------------

void ReportWin::closeEvent(QCloseEvent* event)
{
    Trail("ReportWin.CancelClose", [&] {
        if (m_closed) {
            event->accept();
            return;
        }
        // The registry asks the closing window to close again: it already is.
        if (m_closing) {
            event->ignore();
            return;
        }
        m_closing = true;
        // A close check that fails keeps the window open, so nothing it
        // guards is dropped; the failure is reported.
        bool refuse = true;
        try {
            refuse = m_controller->CancelClose();
        } catch (const ErrorException& failure) {
            Globals::HandleError(failure);
        }
        if (refuse) {
            m_closing = false;
            event->ignore();
            return;
        }
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kReportWinLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kReportWinTop) = place.y();
        Prefs::ShortPrefs(Prefs::kReportWinWidth) = width();
        Prefs::ShortPrefs(Prefs::kReportWinHeight) = height();
        hide();
        closeController();
        m_closed = true;
        event->accept();
    });
}

void ReportWin::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_controller->EditMode())
        applyScrolling();
    else
        FitPreview();
}

void ReportWin::applyScrolling()
{
    const QSize view = m_pageView->viewport()->size();
    LayoutPageFrame::ApplyScrolling(*m_pageView,
                                       m_controller->LayoutEditor().Frame().ScrollSetup(view.width(), view.height()));
}

void ReportWin::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        Globals::TopWin() = this;
        const std::shared_ptr<ReportControl> report = m_controller->Report();
        m_menus->SetReportMenuCaption(report && report->IsInvoice());
        EnableMenuItems();
        m_controller->Palette().WindowActivated();
    } else if (event->type() == QEvent::ActivationChange) {
        m_controller->Palette().WindowDeactivated(QApplication::activeWindow());
    }
    QMainWindow::changeEvent(event);
}
