#include "app/MainWindow.h"

#include "app/App.h"
#include "core/AppConstants.h"
#include "core/AppMenuBar.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<MainWindow>& theMain()
{
    static QPointer<MainWindow> window;
    return window;
}

constexpr int kFirstRunPlace = 100;
constexpr int kContentWidth = 357;
constexpr int kContentHeight = 338;

// True when the window's top-left corner lies on one of the screens.
bool onAScreen(const QPoint& topLeft)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->availableGeometry().contains(topLeft))
            return true;
    }
    return screens.isEmpty();
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(AppConstants::kApplicationName());
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(AppMenuBar::CreateMenuBar(this));
    // The content area of the window's designed size.
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(kContentWidth, kContentHeight);
    setCentralWidget(content);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow* MainWindow::Main()
{
    if (!theMain()) {
        theMain() = new MainWindow();
        theMain()->show();
        MainWindow* window = theMain();
        TrailHandler("MainWindow.Event_Open", [&] { window->Event_Open(); });
    }
    return theMain();
}

MainWindow* MainWindow::Existing() { return theMain(); }

void MainWindow::Cleanup()
{
    Trail("MainWindow.Cleanup", [] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (App* app = App::Current())
            app->ShowProgress(QString(), -1, -1);
    });
}

void MainWindow::Event_Open()
{
    if (Prefs::ShortPrefs(Prefs::kMainWindowLeft) == 0) {
        Prefs::ShortPrefs(Prefs::kMainWindowLeft) = kFirstRunPlace;
        Prefs::ShortPrefs(Prefs::kMainWindowTop) = kFirstRunPlace;
    }
    QPoint place(Prefs::ShortPrefs(Prefs::kMainWindowLeft), Prefs::ShortPrefs(Prefs::kMainWindowTop));
    // A place kept from a screen that is gone would open the window where
    // nobody can reach it.
    if (!onAScreen(place))
        place = QPoint(kFirstRunPlace, kFirstRunPlace);
    move(place);
    if (Prefs::StringPrefs(Prefs::kAdministratorName).isEmpty()) {
        const QString name = Globals::Ask(QStringLiteral("Please enter an administrator name"), QString(), true);
        Prefs::StringPrefs(Prefs::kAdministratorName) = name.isEmpty() ? QStringLiteral("NA") : name;
    }
}

bool MainWindow::Event_Close()
{
    return TrailHandler("MainWindow.Event_Close", [&] {
        Prefs::ShortPrefs(Prefs::kMainWindowLeft) = x();
        Prefs::ShortPrefs(Prefs::kMainWindowTop) = y();
        Prefs::WritePrefs();
        QCoreApplication::quit();
        return true;
    });
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (Event_Close())
        event->accept();
    else
        event->ignore();
}

void MainWindow::EnableMenuItems(AppMenuBar& bar)
{
    TrailHandler("MainWindow.EnableMenuItems", [&] {
        // The preferences item stays off until something answers it.
        if (AppMenuBar::IsBound(QStringLiteral("EditPreferences")))
            bar.Item(QStringLiteral("EditPreferences"))->setEnabled(true);
    });
}
