#include "app/MainWindow.h"

#include "app/App.h"
#include "app/InvoiceFileInitDlg.h"
#include "core/AppConstants.h"
#include "core/AppMenuBar.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/DBOps.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QTimer>

namespace {

QPointer<MainWindow>& theMain()
{
    static QPointer<MainWindow> window;
    return window;
}

constexpr int kFirstRunPlace = 100;
constexpr int kContentWidth = 357;
constexpr int kContentHeight = 338;
// How often the backup timer looks whether the daily backup is due.
constexpr int kBackupTimerPeriod = 360;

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

    m_backupTimer = new QTimer(this);
    m_backupTimer->setInterval(kBackupTimerPeriod);
    connect(m_backupTimer, &QTimer::timeout, this,
            [this] { TrailHandler("main.BackupTimer.Action", [&] { BackupTimer_Action(); }); });
    m_backupTimer->start();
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
        App* app = App::Current();
        const bool dataFileOpen = app && app->gFiles();
        bar.Item(QStringLiteral("FileOpenInvoiceFile"))->setEnabled(dataFileOpen);
        bar.Item(QStringLiteral("TasksViewCreateInvoices"))->setEnabled(dataFileOpen);
        bar.Item(QStringLiteral("FileCloseInvoiceFile"))->setEnabled(!DBOps::gInvoiceFile().isEmpty());
    });
}

bool MainWindow::MenuHandler(const QString& itemName)
{
    App* app = App::Current();
    if (!app)
        return false;
    if (itemName == QLatin1String("TasksViewCreateInvoices")) {
        TrailHandler("main.TasksViewCreateInvoices", [&] { HandleInvoiceTask(); });
        return true;
    }
    if (itemName == QLatin1String("FileOpenInvoiceFile")) {
        TrailHandler("main.FileOpenInvoiceFile", [&] { app->OpenInvoiceFile(); });
        return true;
    }
    if (itemName == QLatin1String("FileCloseInvoiceFile")) {
        TrailHandler("main.FileCloseInvoiceFile", [&] { app->CloseInvoiceFile(true); });
        return true;
    }
    return false;
}

void MainWindow::HandleInvoiceTask()
{
    Trail("main.HandleInvoiceTask", [&] {
        const int choice = DBOps::gInvoiceFile().isEmpty() ? InvoiceFileInitDlg::Init() : InvoiceFileInitDlg::Cancelled;
        RunInvoiceTask(choice);
    });
}

bool MainWindow::RunInvoiceTask(int choice)
{
    return Trail("main.HandleInvoiceTask", [&] {
        App* app = App::Current();
        if (!app)
            return false;
        if (DBOps::gInvoiceFile().isEmpty()) {
            bool chosen = false;
            if (choice == InvoiceFileInitDlg::Existing)
                chosen = app->OpenInvoiceFile();
            else if (choice == InvoiceFileInitDlg::New)
                chosen = app->NewInvoiceFile();
            if (!chosen)
                return false;
        }
        if (DBOps::gInvoiceFile().isEmpty())
            return false;
        if (app->Windows().showInvoiceWindow)
            app->Windows().showInvoiceWindow();
        return true;
    });
}

void MainWindow::BackupTimer_Action()
{
    if (App* app = App::Current())
        app->BackupTimerStep(FileBackup::SecondsSince1904());
}
