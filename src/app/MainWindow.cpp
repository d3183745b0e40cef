/*
 * Builds and runs the application's single main window: a column of task buttons, a panel showing
 * hover help or the import count, a menu bar and a backup timer. Button clicks and menu commands
 * mostly reach the same task methods, which open other windows through the functions installed in
 * the application object's Windows() and do nothing where one is not installed. The window is made
 * on first demand, placed from the preferences, and on closing writes its place back after the
 * other windows agreed to close. The object names of the buttons tie them to their help texts and
 * to their enabling.
 */
#include "app/MainWindow.h"

#include "app/App.h"
#include "app/InvoiceFileInitDlg.h"
#include "app/InvoiceFiles.h"
#include "app/RetainerEntry.h"
#include "app/StoredLocations.h"
#include "core/AppConstants.h"
#include "core/AppFileTypes.h"
#include "data/EntryType.h"
#include "ui/AppMenuBar.h"
#include "core/FileBackup.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"
#include "data/UserListing.h"
#include "ui/DatePrompt.h"
#include "ui/DateRanges.h"
#include "ui/HelpButton.h"
#include "ui/PrintDialogs.h"
#include "ui/RectangleCanvas.h"
#include "ui/infoCanvas.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Holds the one window through a guarded pointer, which turns null by itself when Qt deletes the
// window. Main() can therefore make a new one after a close, and Existing() never hands out a
// dangling pointer.
QPointer<MainWindow>& theMain()
{
    static QPointer<MainWindow> window;
    return window;
}

// Serves as both coordinates, in two cases: nothing stored yet, and a stored place that lies on no
// present screen.
constexpr int kFirstRunPlace = 100;
// How often the backup timer looks whether the daily backup is due.
constexpr int kBackupTimerPeriod = 360;

// The window's measures: the margins around the content, the gap between
// the task buttons, the width of a task button and the info panel's size.
constexpr int kMarginLeft = 20;
constexpr int kMarginTop = 14;
constexpr int kMarginRight = 12;
constexpr int kMarginBottom = 20;
constexpr int kButtonGap = 12;
constexpr int kButtonWidth = 160;
constexpr int kColumnGap = 12;
constexpr int kPanelWidth = 140;
// Only the least height: buildControls raises it when a help text needs more.
constexpr int kPanelHeight = 256;

// True when the window's top-left corner lies on one of the screens.
bool onAScreen(const QPoint& topLeft)
{
    // The available area leaves out what the system reserves, such as a task bar, so a corner
    // beneath one counts as off the screen.
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* screen : screens) {
        if (screen->availableGeometry().contains(topLeft))
            return true;
    }
    // With no screen reported at all there is nothing to judge by, and the place is accepted as it
    // stands.
    return screens.isEmpty();
}

// An item name the bar does not have is passed over, so the lists of names may hold items that a
// menu bar lacks.
void enableItem(AppMenuBar& bar, const char* name, bool enabled)
{
    if (QAction* item = bar.Item(QString::fromLatin1(name)))
        item->setEnabled(enabled);
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("main"));
    setWindowTitle(AppConstants::kApplicationName());
    // No close box and no zoom: the window lives as long as the run.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
    // An accepted close deletes the window, and with it the timer and all controls it owns; this
    // is what empties the pointer in theMain().
    setAttribute(Qt::WA_DeleteOnClose);
    setMenuBar(AppMenuBar::CreateMenuBar(this));
    buildControls();
    // The window is never smaller than its content needs; made larger, the
    // info panel takes the room.
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    m_backupTimer = new QTimer(this);
    // Qt counts the interval in milliseconds, so 360 makes the timer fire nearly three times a
    // second. Each tick only passes the current time on, so whatever runs there must stay cheap
    // when nothing is due.
    m_backupTimer->setInterval(kBackupTimerPeriod);
    connect(m_backupTimer, &QTimer::timeout, this,
            [this] { TrailHandler("MainWindow.BackupTimer.Action", [&] { BackupTimer_Action(); }); });
    m_backupTimer->start();
}

// Lays out a grid of two columns: the help button at the top right, the task column at the left
// below it, and the framed info panel at the right, which gets all the stretch. It also creates
// m_info, which ShowInfo and ShowImportCount use without a null check, so it has to run in the
// constructor before any event can arrive.
void MainWindow::buildControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom);
    grid->setHorizontalSpacing(kColumnGap);

    auto* help = new HelpButton(content);
    help->setObjectName(QStringLiteral("HelpBtn1"));
    connect(help, &HelpButton::Open, help, [help] { help->HelpID.clear(); });
    grid->addWidget(help, 0, 1, Qt::AlignRight | Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(kButtonGap);
    auto* prompt = new QLabel(QStringLiteral("Choose a task:"), content);
    prompt->setObjectName(QStringLiteral("StaticText1"));
    column->addWidget(prompt);
    // The task buttons from top to bottom: name, caption, failure label and task.
    struct Task {
        const char* name;
        const char* caption;
        const char* label;
        std::function<void()> run;
    };
    // Each name becomes the button's object name and is looked up again in TaskHelp and, for the
    // buttons that depend on an installed window, in UpdateTaskButtons. A renamed or added button
    // has to be changed there too.
    const Task tasks[] = {
        {"ListBtn", "View/Edit Lists", "MainWindow.ListBtn.Action", [this] { OpenListManager(); }},
        {"ExportBtn", "Export Lists", "MainWindow.ExportBtn.Action",
         [this] { HandleExportListsTask(); }},
        {"ImportDataBtn", "Import Data", "MainWindow.ImportDataBtn.Action", [this] { OpenImportWindow(); }},
        {"ViewDataBtn", "View Data", "MainWindow.ViewDataBtn.Action", [this] { OpenDataViewerSetup(); }},
        {"ExportDataBtn", "Export Data", "MainWindow.ExportDataBtn.Action",
         [this] { ExportData(); }},
        {"ReportBtn", "View Reports", "MainWindow.ReportBtn.Action", [this] { OpenReportSetup(true); }},
        {"InvoiceBtn", "View/Create Invoices", "MainWindow.InvoiceBtn.Action", [this] { HandleInvoiceTask(); }},
    };
    QWidget* previous = nullptr;
    for (const Task& task : tasks) {
        auto* button = new QPushButton(QString::fromLatin1(task.caption), content);
        button->setObjectName(QString::fromLatin1(task.name));
        button->setAutoDefault(false);
        button->setMinimumWidth(kButtonWidth);
        // Sends the button's Enter and Leave events through eventFilter, which shows the hover
        // help.
        button->installEventFilter(this);
        // The label and the function are copied into the handler, because the tasks array is local
        // and gone long before the first click.
        connect(button, &QPushButton::clicked, this,
                [label = task.label, run = task.run] { TrailHandler(label, run); });
        column->addWidget(button);
        // Chains each button to the one above it, so the Tab key walks the column from top to
        // bottom.
        if (previous)
            setTabOrder(previous, button);
        previous = button;
    }
    column->addStretch();
    grid->addLayout(column, 1, 0);

    auto* frame = new RectangleCanvas(content);
    frame->setObjectName(QStringLiteral("Rectangle1"));
    frame->FillColor(Qt::white);
    frame->LineColor(Qt::black);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(6, 5, 7, 5);
    m_info = new infoCanvas(frame);
    m_info->setObjectName(QStringLiteral("info"));
    // Tall enough for the longest hover help.
    int panelHeight = kPanelHeight;
    // Every task needs an entry in TaskHelp: an unknown name gives an empty list, and at(0) on
    // that is out of range. The height only grows: texts needing 200 and 300 pixels turn the
    // starting 256 into 300, while texts that all need less leave it at 256.
    for (const Task& task : tasks) {
        const QStringList taskHelp = TaskHelp(QString::fromLatin1(task.name));
        panelHeight = std::max(panelHeight, m_info->NeededHeight(taskHelp.at(0), taskHelp.at(1), kPanelWidth));
    }
    m_info->setMinimumSize(kPanelWidth, panelHeight);
    // The panel's white comes from its frame.
    m_info->setAutoFillBackground(false);
    inFrame->addWidget(m_info);
    grid->addWidget(frame, 1, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    setCentralWidget(content);
}

// Returns the window, making it when there is none. The pointer is set before Event_Open runs,
// because that may stop at a question to the user, and a call of Main() arriving meanwhile must
// find this window and not build a second one. Showing comes first as well, so the buttons are
// already updated when the question appears.
MainWindow* MainWindow::Main()
{
    if (!theMain()) {
        theMain() = new MainWindow();
        theMain()->show();
        MainWindow* window = theMain();
        TrailHandler("MainWindow.Open", [&] { window->Event_Open(); });
    }
    return theMain();
}

// Null when no window exists; unlike Main(), it never creates one.
MainWindow* MainWindow::Existing() { return theMain(); }

void MainWindow::Cleanup()
{
    Trail("MainWindow.Cleanup", [] {
        // Qt keeps override cursors on a stack, and each restore takes off just one, so the loop
        // runs until none is left.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
        if (App* app = App::Current())
            app->ShowProgress(QString(), -1, -1);
    });
}

void MainWindow::Event_Open()
{
    // A left position of 0 stands for "nothing stored", whatever the top says: a stored 0 and 300
    // opens at 100 and 100.
    if (Prefs::ShortPrefs(Prefs::kMainWindowLeft) == 0) {
        Prefs::ShortPrefs(Prefs::kMainWindowLeft) = kFirstRunPlace;
        Prefs::ShortPrefs(Prefs::kMainWindowTop) = kFirstRunPlace;
    }
    // A place found off the screens is replaced for this opening only; the preferences keep the
    // old values until Event_Close stores the place the window has then.
    QPoint place(Prefs::ShortPrefs(Prefs::kMainWindowLeft), Prefs::ShortPrefs(Prefs::kMainWindowTop));
    // A place kept from a screen that is gone would open the window where
    // nobody can reach it.
    if (!onAScreen(place))
        place = QPoint(kFirstRunPlace, kFirstRunPlace);
    WindowPlacement::PlaceAt(*this, place);
    // An empty answer is stored as "NA", so that the question is not asked again at the next
    // opening. The PDF author takes the answer itself, not "NA", and only when no author is set,
    // so one chosen earlier is kept.
    if (Prefs::StringPrefs(Prefs::kAdministratorName).isEmpty()) {
        const QString name = Globals::Ask(AdministratorQuestion(), QString(), true);
        Prefs::StringPrefs(Prefs::kAdministratorName) = name.isEmpty() ? QStringLiteral("NA") : name;
        if (Prefs::StringPrefs(Prefs::kReportPDFAuthor).isEmpty())
            Prefs::StringPrefs(Prefs::kReportPDFAuthor) = name;
    }
}

QString MainWindow::AdministratorQuestion()
{
    return QStringLiteral("Please enter an administrator name.\n\nThe name of the person who looks after this "
                          "billing data: it is written as the author of the reports saved as PDF files.");
}

// Returns whether the window may close; closeEvent follows the answer. A refusal by another window
// ends it before anything is stored or the application is told to quit.
bool MainWindow::Event_Close()
{
    return TrailHandler("MainWindow.Close", [&] {
        // Its close box quits the application: the other windows are asked
        // first, as File > Quit asks them, and one may keep it running.
        const bool quitting = Globals::ApplicationQuitting();
        // When the application is already quitting, the other windows are not asked a second time.
        if (!quitting && !App::CloseOtherWindows())
            return false;
        // The place has to be in the preferences before WritePrefs, or the written ones would
        // still hold the old place.
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kMainWindowLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kMainWindowTop) = place.y();
        Prefs::WritePrefs();
        // Asks the application to end but returns here, so the lines below still run.
        QCoreApplication::quit();
        // The others are closed: nothing is left to be told the program is
        // going (and a program that keeps running after, as under tests, is
        // not quitting).
        Globals::ApplicationQuitting() = quitting;
        return true;
    });
}

// Ignoring the event keeps the window open and alive; accepting it leads to its deletion.
void MainWindow::closeEvent(QCloseEvent* event)
{
    if (Event_Close())
        event->accept();
    else
        event->ignore();
}

// Updating at every showing, and not just once in the constructor, lets a window function
// installed after this window was built enable its button.
void MainWindow::showEvent(QShowEvent* event)
{
    UpdateTaskButtons();
    QMainWindow::showEvent(event);
}

// Only watches: the result comes from the base class, so the buttons still receive the events
// themselves.
bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The hover help of the task buttons: shown while the pointer is over
    // one, blanked when it leaves.
    if (event->type() == QEvent::Enter || event->type() == QEvent::Leave) {
        // The text is found by object name, so a watched object without a help entry leaves the
        // panel as it is.
        const QStringList help = TaskHelp(watched->objectName());
        if (!help.isEmpty()) {
            if (event->type() == QEvent::Enter)
                ShowInfo(help.at(0), help.at(1));
            else
                ShowInfo(QString(), QString());
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::EnableMenuItems(AppMenuBar& bar)
{
    TrailHandler("MainWindow.EnableMenuItems", [&] {
        // The File and Tasks items follow the application's enabling, which
        // holds in every window. Nothing in this window answers Close, the
        // Data items or editing.
        for (const char* name : {"FileClose", "DataResetExportedStatus", "DataDeleteCheckedEntries", "DataEditEntry",
                                 "EditUndo", "EditRedo", "EditCut", "EditCopy", "EditPaste", "EditClear",
                                 "EditSelectAll"})
            enableItem(bar, name, false);
    });
}

// Runs the command whose item name matches exactly; false means this window has no such command.
// True says that the command was run, not that it succeeded: an Open Invoice File the user cancels
// still answers true.
bool MainWindow::MenuHandler(const QString& itemName)
{
    // The commands this window answers, each with its failure label.
    struct Command {
        const char* item;
        const char* label;
        std::function<void()> run;
    };
    const Command commands[] = {
        {"FileOpenInvoiceFile", "MainWindow.FileOpenInvoiceFile",
         [] {
             if (App* app = App::Current())
                 (void)app->Invoices().OpenInvoiceFile();
         }},
        {"FileCloseInvoiceFile", "MainWindow.FileCloseInvoiceFile",
         [] {
             // Passing true also clears the stored location, so the file is not reopened at the
             // next start-up.
             if (App* app = App::Current())
                 app->Invoices().CloseInvoiceFile(true);
         }},
        {"FileCopyQuillmarkFileLists", "MainWindow.FileCopyQuillmarkFileLists", [this] { CopyQMFileLists(); }},
        {"FilePageSetup", "MainWindow.FilePageSetup", [this] { PageSetup(); }},
        {"TasksAddRetainerEntry", "MainWindow.TasksAddRetainerEntry", [this] { AddRetainerEntry(); }},
        {"TasksExportData", "MainWindow.TasksExportData", [this] { ExportData(); }},
        {"TasksExportLists", "MainWindow.TasksExportLists",
         [this] { HandleExportListsTask(); }},
        {"TasksImportData", "MainWindow.TasksImportData", [this] { OpenImportWindow(); }},
        {"TasksImportLists", "MainWindow.TasksImportLists", [this] { StartListImport(); }},
        {"TasksViewCreateInvoices", "MainWindow.TasksViewCreateInvoices", [this] { HandleInvoiceTask(); }},
        {"TasksViewEditLists", "MainWindow.TasksViewEditLists", [this] { OpenListManager(); }},
        {"TasksViewReports", "MainWindow.TasksViewReports", [this] { OpenReportSetup(false); }},
    };
    for (const Command& command : commands) {
        if (itemName != QLatin1String(command.item))
            continue;
        return TrailHandler(command.label, [&] {
            command.run();
            return true;
        });
    }
    return false;
}

void MainWindow::HandleInvoiceTask()
{
    Trail("MainWindow.HandleInvoiceTask", [&] {
        // The question is put only when no invoice file is set. Otherwise Cancelled is just a
        // filler, since RunInvoiceTask looks at the choice only without a file.
        const int choice = DBOps::gInvoiceFile().isEmpty() ? InvoiceFileInitDlg::Init() : InvoiceFileInitDlg::Cancelled;
        RunInvoiceTask(choice);
    });
}

// Does the work after the question, with the answer as a parameter, so it can run without showing
// the dialog. False means there is no invoice file to work on; true is returned even when no
// invoice window function is installed.
bool MainWindow::RunInvoiceTask(int choice)
{
    return Trail("MainWindow.HandleInvoiceTask", [&] {
        App* app = App::Current();
        if (!app)
            return false;
        if (DBOps::gInvoiceFile().isEmpty()) {
            bool chosen = false;
            // Any choice other than Existing or New leaves chosen false and ends the task quietly.
            if (choice == InvoiceFileInitDlg::Existing)
                chosen = app->Invoices().OpenInvoiceFile();
            else if (choice == InvoiceFileInitDlg::New)
                chosen = app->Invoices().NewInvoiceFile();
            if (!chosen)
                return false;
        }
        // The path is read again after the pick, as the invoice window must not be shown without a
        // file.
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

// --- Task buttons, menus and window services ----------------------------------

void MainWindow::ShowInfo(const QString& heading, const QString& text)
{
    m_info->Update(heading, text);
}

// Puts the count into the info panel and returns what stood there, heading first and text second,
// so that the caller can hand both back to ShowInfo afterwards. Moving the pointer over a task
// button in the meantime replaces the count, and moving it off blanks the panel.
QStringList MainWindow::ShowImportCount(int count)
{
    return Trail("MainWindow.ShowImportCount", [&] {
        // Has to be read before ShowInfo overwrites it.
        const QStringList before{m_info->getHeading(), m_info->getText()};
        // Grouped by the locale's thousands separator, whatever the locale's
        // habit for plain numbers.
        QLocale locale;
        // The default options include group separators: under US English, 1234 reads "1,234".
        locale.setNumberOptions(QLocale::DefaultNumberOptions);
        ShowInfo(QStringLiteral("Import File Count"),
                 QStringLiteral("Importing ") + locale.toString(count) + QStringLiteral(" files."));
        return before;
    });
}

// Answers exactly two strings, heading and text, or an empty list for a name that is no task
// button. Callers index both without looking at the length beyond empty, and buildControls sizes
// the panel from these texts, so a longer one makes the window's least height grow.
QStringList MainWindow::TaskHelp(const QString& buttonName)
{
    const QString app = AppConstants::kApplicationName();
    if (buttonName == QLatin1String("ListBtn"))
        return {QStringLiteral("Create, edit and view lists"),
                QStringLiteral("Clicking this button opens the List Manager, where you can view Client, Project, "
                               "Billing Category, Markup and Employee listings. The List Manager allows you to create "
                               "and edit listings as well as view them. You can also open the List Manager window by "
                               "choosing View>List Manager.")};
    if (buttonName == QLatin1String("ExportBtn"))
        return {QStringLiteral("Export lists as text files for Quillmark users to import"),
                QStringLiteral("Clicking this button allows you to save Client, Project, Billing Category and Markup "
                               "listings to a location where Quillmark users can import them \u2014 automatically "
                               "\u2014 to synchronize their listings.")};
    if (buttonName == QLatin1String("ImportDataBtn"))
        return {QStringLiteral("Import Quillmark report data"),
                QStringLiteral("Imports \"merger\" reports exported from Quillmark, adding entries to the ") + app +
                    QStringLiteral(" database where they can be edited, viewed in reports, used in invoices, ") +
                    QStringLiteral("and exported for use in other applications such as QuickBooks or MYOB "
                                   "AccountEdge.")};
    if (buttonName == QLatin1String("ViewDataBtn"))
        return {QStringLiteral("View ") + app + QStringLiteral(" entries"),
                QStringLiteral("Shows the Data Viewer window where you can view the contents of the ") + app +
                    QStringLiteral(" ") +
                    QStringLiteral("database, and edit and delete entries prior to creating reports or invoices, or "
                                   "exporting entries ") +
                    QStringLiteral("for use in other applications. You can also choose View>Data to show the Data "
                                   "Viewer window.")};
    if (buttonName == QLatin1String("ExportDataBtn"))
        return {QStringLiteral("Save selected entries to a file for use in other applications"),
                QStringLiteral("Allows you to save entries in the ") + app +
                    QStringLiteral(" database as a text file for use in other ") +
                    QStringLiteral("applications, including MYOB AccountEdge, or as \"IIF\" files for use as a time "
                                   "import file in QuickBooks for Windows.")};
    if (buttonName == QLatin1String("ReportBtn"))
        return {QStringLiteral("Create reports"),
                QStringLiteral("Allows you to create reports in a range of different formats with extensive "
                               "customization options. ") +
                    app + QStringLiteral("'s reports can be printed or exported as tab-delimited text files.")};
    if (buttonName == QLatin1String("InvoiceBtn"))
        return {QStringLiteral("View, create and edit invoices"),
                QStringLiteral("Create detailed or summarized invoices to bill clients for ") + app +
                    QStringLiteral(" database entries.")};
    return {};
}

void MainWindow::OpenListManager()
{
    App* app = App::Current();
    if (app && app->Windows().openListManager)
        app->Windows().openListManager();
}

void MainWindow::OpenImportWindow()
{
    App* app = App::Current();
    if (!app || !app->Windows().newImportWindow)
        return;
    // The function may answer null; the application's import window is then cleared and nothing is
    // shown.
    ImportWindow* import = app->Windows().newImportWindow(StoredLocations::SourceFolder());
    // The window opened before stays open; only the newest is the
    // application's import window.
    app->SetImportWin(import ? import->Window() : nullptr);
    if (QWidget* window = app->ImportWin())
        window->show();
}

// Opens the report setup on the type used last. The task button passes true and so resets the
// merge export preference; the Tasks menu passes false and leaves it as it was. The reset comes
// after the setup call has returned, so that call still sees the old value.
void MainWindow::OpenReportSetup(bool clearMergeExport)
{
    App* app = App::Current();
    if (!app || !app->Windows().reportSetup)
        return;
    app->Windows().reportSetup(Prefs::BytePrefs(Prefs::kLastReportType), 0);
    if (clearMergeExport)
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = false;
}

void MainWindow::OpenDataViewerSetup()
{
    App* app = App::Current();
    if (app && app->Windows().dataViewerSetup)
        app->Windows().dataViewerSetup();
}

// Deletes existing entries, by its own warning, so the order matters: a beep and nothing more when
// the application or the data files object is missing, then the confirmation, then the file
// choice. Refusing or cancelling at either step changes nothing.
void MainWindow::CopyQMFileLists()
{
    Trail("MainWindow.CopyQMFileLists", [&] {
        App* app = App::Current();
        if (!app || !QMDFiles::Instance()) {
            Globals::CurrentPrompter().Beep();
            return;
        }
        const QString warning = QStringLiteral("Using this command will delete all current entries from your ") +
                                AppConstants::kApplicationName() + QStringLiteral(" file.") + QStringLiteral("\n\n") +
                                QStringLiteral("Are you sure you want to proceed?");
        if (!Globals::RealConfirm(warning, false))
            return;
        // Without a registered file type the chooser gets an empty filter list instead of a null
        // type being followed.
        const FileType* type = AppFileTypes::Quillmark90Data();
        const QString file = Utilities::CurrentFileChooser().OpenFile(
            type ? QStringList{type->QtNameFilter()} : QStringList(),
            QStringLiteral("Quillmark 9.0 data file to copy from"));
        if (file.isEmpty())
            return;
        // Reached only with a confirmed warning and a chosen file.
        app->CopyQMDataFileLists(file);
    });
}

void MainWindow::AddRetainerEntry()
{
    Trail("MainWindow.AddRetainerEntry", [&] {
        App* app = App::Current();
        if (!app)
            return;
        // The questions are handed over as functions, so that RetainerEntry::Ask decides which are
        // put and when; filling them in here shows nothing yet.
        RetainerEntry::Questions questions;
        questions.retainerCategory = [] { return RetainerEntry::HasRetainerCategory(DBOps::DataDB()); };
        questions.project = [app] { return app->ChooseProject(QString(), QString()); };
        questions.category = [app] {
            // The category type goes in as its stored number written as text, since the chooser
            // takes strings.
            return app->ChooseCategory(QString(), QString::number(StoredNumber(EntryType::Retainer)));
        };
        questions.amount = [] { return Globals::AskNum(QStringLiteral("Retainer amount"), QString(), nullptr, false); };
        // Today's date in short form is the date offered first.
        questions.date = [] { return DatePrompt::GetDate(DateRanges::ShortDate(QDate::currentDate()), -1, -1, nullptr); };
        questions.note = [] {
            return Globals::Ask(QStringLiteral("Note for retainer entry"), QString(), false, QString(), 0, nullptr,
                                false);
        };
        questions.timekeeper = [app] {
            return app->ChooseTimekeeper(QStringLiteral("Select a Timekeeper for this entry"), QString());
        };
        RetainerEntry::Answers answers;
        // The answers are saved only when Ask returns true; otherwise they are dropped with this
        // call.
        if (RetainerEntry::Ask(questions, answers))
            RetainerEntry::Save(answers);
    });
}

// The dialog starts from the stored setup string, and an empty answer leaves that string
// untouched.
void MainWindow::PageSetup()
{
    const QString setup = PrintDialogs::Current().PageSetup(Prefs::StringPrefs(Prefs::kPageSetup), this);
    if (!setup.isEmpty())
        Prefs::StringPrefs(Prefs::kPageSetup) = setup;
}

// Enables a button only when the function that opens its window is installed. ExportBtn and
// ExportDataBtn are not in the list and keep their state. The menu commands are not touched here;
// the methods behind them check the same functions before calling them.
void MainWindow::UpdateTaskButtons()
{
    App* app = App::Current();
    // Stands in when there is no application object: its functions are empty, so all five listed
    // buttons are disabled. It is a named local because the reference below may bind to it.
    const AppWindows none;
    const AppWindows& windows = app ? app->Windows() : none;
    const std::pair<const char*, bool> openers[] = {
        {"ListBtn", bool(windows.openListManager)},
        {"ImportDataBtn", bool(windows.newImportWindow)},
        {"ViewDataBtn", bool(windows.dataViewerSetup)},
        {"ReportBtn", bool(windows.reportSetup)},
        {"InvoiceBtn", bool(windows.showInvoiceWindow)},
    };
    for (const auto& [name, available] : openers) {
        if (auto* button = findChild<QPushButton*>(QString::fromLatin1(name)))
            button->setEnabled(available);
    }
}

