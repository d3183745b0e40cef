#include "preferences/PrefsWin.h"

#include "app/App.h"
#include "app/HelpTopics.h"
#include "app/MainWindow.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "lists/ListManager.h"
#include "preferences/LegalModePage.h"
#include "preferences/LegalModeSwitch.h"
#include "preferences/PrefsPage.h"
#include "preferences/PrefsPageFactory.h"
#include "preferences/PrefsWinState.h"
#include "ui/AppMenuBar.h"
#include "ui/DialogParts.h"
#include "ui/ShowHelpBtn.h"
#include "ui/OKCancelCC.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPointer<PrefsWin>& prefsWinCurrent()
{
    static QPointer<PrefsWin> current;
    return current;
}

PrefsWin::PageMaker& prefsWinTestMaker()
{
    static PrefsWin::PageMaker maker;
    return maker;
}

// The list's rows are 20 points high and the page panel 326 by 387, with the
// help button in the strip below it.
constexpr int kPrefsWinListWidth = 105;
constexpr int kPrefsWinRowHeight = 20;
constexpr int kPrefsWinPageWidth = 326;
constexpr int kPrefsWinPageHeight = 387;
constexpr int kPrefsWinStripHeight = 40;

// Where the main window's content lies; its kept place while it is not open.
QPoint prefsWinMainPlace()
{
    if (MainWindow* main = MainWindow::Existing())
        return WindowPlacement::KeptPlace(*main);
    return {Prefs::ShortPrefs(Prefs::kMainWindowLeft), Prefs::ShortPrefs(Prefs::kMainWindowTop)};
}

// Whether the widget is the window or one of the windows opened over it.
bool prefsWinOwns(const QWidget* window, const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == window)
            return true;
    }
    return false;
}

} // namespace

PrefsWin* PrefsWin::Existing() { return prefsWinCurrent(); }

PrefsWin* PrefsWin::Get()
{
    return Trail("PrefsWin.PrefsWin", [&] {
        if (PrefsWin* open = Existing())
            return open;
        const PageMaker& testMaker = prefsWinTestMaker();
        auto* window = new PrefsWin(testMaker ? testMaker : PageMaker(&MakePrefsPage));
        prefsWinCurrent() = window;
        TrailHandler("PrefsWin.Open", [&] { window->Event_Open(); });
        return window;
    });
}

void PrefsWin::ShowPrefs()
{
    Get()->init();
}

void PrefsWin::SetPageMakerForTesting(PageMaker maker) { prefsWinTestMaker() = std::move(maker); }

PrefsWin::PrefsWin(const PageMaker& maker)
    : WinCheckWin(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PrefsWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetEscapeCloses(true);
    setWindowTitle(QStringLiteral("Preferences"));
    setModal(false);
    Build(maker);
}

PrefsWin::~PrefsWin()
{
    if (prefsWinCurrent() == this)
        prefsWinCurrent() = nullptr;
}

void PrefsWin::Build(const PageMaker& maker)
{
    auto* frame = new QHBoxLayout(this);
    frame->setMenuBar(AppMenuBar::CreateMenuBar(this));
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(3);
    // The window keeps the size its pages need: it cannot be resized.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("list"));
    DialogParts::UseSmallFont(m_list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setUniformItemSizes(true);
    m_list->setMinimumHeight(kPrefsWinPageHeight + kPrefsWinStripHeight);
    frame->addWidget(m_list);

    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("pp"));
    m_pages->setMinimumSize(kPrefsWinPageWidth, kPrefsWinPageHeight);
    column->addWidget(m_pages, 1);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(12, 9, 0, 9);
    m_help = new ShowHelpBtn(this);
    m_help->setObjectName(QStringLiteral("HelpButton1"));
    strip->addWidget(m_help);
    strip->addStretch(1);
    // The button bar stays hidden: nothing shows or presses it, and Return
    // must not close the window. Escape closes it as Ctrl+W does.
    auto* btns = new OKCancelCC(this);
    btns->setObjectName(QStringLiteral("btns"));
    btns->SetCancelRole(false);
    btns->OKBtn()->setText(QStringLiteral("Done"));
    btns->OKBtn()->setAutoDefault(false);
    btns->EnableOKBtn(true);
    btns->hide();
    connect(btns, &OKCancelCC::HandleOKPress, this, [this] { close(); });
    connect(btns, &OKCancelCC::HandleCancelPress, this, [this] { close(); });
    auto* stripHolder = new QWidget(this);
    stripHolder->setFixedHeight(kPrefsWinStripHeight);
    stripHolder->setLayout(strip);
    column->addWidget(stripHolder);
    frame->addLayout(column);

    // Every page is built here, once: filling the window again only reads
    // the preferences into them.
    for (int number = 1; number <= 20; ++number) {
        std::unique_ptr<PrefsPage> made = maker(number, m_pages);
        if (!made)
            made = std::make_unique<PrefsPage>(number, PrefsPageTitle(number), m_pages);
        PrefsPage* page = made.release();
        m_pages->addWidget(page);
        m_pageList.push_back(page);
        auto* row = new QListWidgetItem(page->Title(), m_list);
        row->setSizeHint(QSize(kPrefsWinListWidth, kPrefsWinRowHeight));
        if (auto* legal = qobject_cast<LegalModePage*>(page))
            connect(legal, &LegalModePage::ProjectWordSwitched, this, [this](bool on) { RenameRows(on); });
    }
    // The list is as narrow as the design wants, but never so narrow that
    // a page name is cut short in the fonts of this desktop.
    int widest = 0;
    for (int row = 0; row < m_list->count(); ++row)
        widest = std::max(widest, m_list->fontMetrics().horizontalAdvance(m_list->item(row)->text()));
    const int padding = 2 * m_list->frameWidth() + 2 * m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 16;
    m_list->setFixedWidth(std::max(kPrefsWinListWidth, widest + padding));
    connect(m_list, &QListWidget::currentRowChanged, this,
            [this](int row) { TrailHandler("PrefsWin.list.Change", [&] { list_Change(row); }); });
}

void PrefsWin::Event_Open()
{
    const QPoint place = PrefsWinState::OpeningPlace(Prefs::ShortPrefs(Prefs::kPrefsWinLeft),
                                                     Prefs::ShortPrefs(Prefs::kPrefsWinTop), prefsWinMainPlace());
    WindowPlacement::PlaceAt(*this, place);
    m_list->setCurrentRow(0);
}

void PrefsWin::init()
{
    Trail("PrefsWin.init", [&] {
        for (int number : PrefsWinState::FillOrder())
            Page(number)->Fill();
        show();
        raise();
        activateWindow();
    });
}

void PrefsWin::ShowPage(int number)
{
    if (number >= 1 && number <= int(m_pageList.size()))
        m_list->setCurrentRow(number - 1);
}

PrefsPage* PrefsWin::Page(int number) const
{
    if (number < 1 || number > int(m_pageList.size()))
        return nullptr;
    return m_pageList[size_t(number - 1)];
}

int PrefsWin::CurrentPage() const { return m_pages->currentIndex() + 1; }

void PrefsWin::list_Change(int row)
{
    // Clearing the selection leaves the page and its help as they are.
    if (row < 0 || row >= m_pages->count())
        return;
    m_pages->setCurrentIndex(row);
    // The help opens at the section on the page shown.
    const App* app = App::Current();
    const QString topic = Page(row + 1)->HelpTopic();
    m_help->HelpID = app ? app->GetHelpID(topic) : QString();
    m_help->AnchorName = HelpTopics(HelpTopics::Folder()).SectionAnchor(m_help->HelpID, topic);
}

void PrefsWin::RenameRows(bool legal)
{
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem* item = m_list->item(row);
        item->setText(LegalModeSwitch::RowText(item->text(), legal));
    }
}

void PrefsWin::EnableMenuItems(AppMenuBar& bar)
{
    (void)bar;
    if (QAction* close = AppMenuBar::Item(QStringLiteral("FileClose")))
        close->setEnabled(true);
}

bool PrefsWin::MenuHandler(const QString& itemName)
{
    if (itemName != QLatin1String("FileClose"))
        return false;
    close();
    return true;
}

void PrefsWin::closeEvent(QCloseEvent* event)
{
    // A page that refuses (the preferences lock without a usable password)
    // has told the user why and is shown; the close, and so a quit, stops.
    // A page that fails while asked does not keep the window open.
    const int refusing = TrailHandler("PrefsWin.CancelClose", [&] {
        for (PrefsPage* page : m_pageList) {
            if (!page->MayClose())
                return page->Number();
        }
        return 0;
    });
    if (refusing != 0) {
        ShowPage(refusing);
        event->ignore();
        return;
    }
    TrailHandler("PrefsWin.Close", [&] {
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kPrefsWinLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kPrefsWinTop) = place.y();
        SavePrefs();
    });
    m_closed = true;
    if (prefsWinCurrent() == this)
        prefsWinCurrent() = nullptr;
    event->accept();
}

void PrefsWin::changeEvent(QEvent* event)
{
    WinCheckWin::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || m_closed || !isVisible())
        return;
    // The window taking the front is known once the platform has settled
    // it: a dialog opening over this one may leave no window in front for a
    // moment.
    QTimer::singleShot(0, this, [this] { TrailHandler("PrefsWin.Deactivate", [&] { Event_Deactivate(); }); });
}

void PrefsWin::Event_Deactivate()
{
    if (m_closed || !isVisible())
        return;
    using PrefsWinState::NewFront;
    QWidget* front = QApplication::activeWindow();
    NewFront kind = NewFront::OtherWindow;
    if (!front)
        kind = NewFront::Nothing;
    else if (front == this)
        kind = NewFront::ThisWindow;
    else if (prefsWinOwns(this, front))
        kind = NewFront::OwnDialog;
    else if (front == QApplication::activeModalWidget())
        // Alerts have no owner window; one that comes up while this window
        // is in front was raised by its controls.
        kind = NewFront::ModalDialog;
    if (PrefsWinState::LeavesWindow(kind))
        SavePrefs();
}

void PrefsWin::SavePrefs()
{
    Trail("PrefsWin.SavePrefs", [&] {
        for (PrefsPage* page : m_pageList)
            page->Leaving();
        Prefs::WritePrefs();
        // A list manager on show takes the changed labels and rates; none is
        // made for it.
        if (ListManager* lists = ListManager::Existing(); lists && lists->isVisible())
            lists->init();
    });
}
