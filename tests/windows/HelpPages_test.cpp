// The help of every window, as a user meets it: each window a help topic
// explains, opened as the program opens it; its help button, pressed, and
// the help key (F1), pressed in the window, show that topic's page in the
// help window (never the no-help page); Tab reaches the help button; and a
// picture of the window is made for the page (never of one colour). The pictures are saved into
// the folder QM_HELP_PICTURES names, when it is set (the help folder's
// "pictures" folder keeps them).
#include "reports/window/InvoiceWinTestFixture.h"

#include "analysis/AnalysisDetailsWin.h"
#include "analysis/AnalysisReportSetupDlg.h"
#include "analysis/ChartWin.h"
#include "app/App.h"
#include "app/AppWindows.h"
#include "app/MainWindow.h"
#include "app/HelpTopics.h"
#include "app/HelpViewer.h"
#include "app/HelpWindow.h"
#include "core/Prefs.h"
#include "entries/DViewSetup.h"
#include "entries/DataViewSettings.h"
#include "entries/DataViewWin.h"
#include "import/ImportDataWin.h"
#include "import/ImportRunner.h"
#include "import/UpdateMissingItemsWin.h"
#include "invoices/InvoiceSetupWin.h"
#include "invoices/InvoiceWin.h"
#include "lists/AddrBookWin.h"
#include "lists/ClientInfo.h"
#include "lists/ListManager.h"
#include "lists/ProjEditWin.h"
#include "lists/QMMCategoryInfoWin.h"
#include "preferences/PrefsWin.h"
#include "reports/dialogs/ReportFontWin.h"
#include "reports/dialogs/ReportLayoutPrefs.h"
#include "reports/dialogs/ReportOptionsDlg.h"
#include "reports/dialogs/ReportSetupDlg.h"
#include "reports/window/ToolPaletteWin.h"
#include "support/ScriptedPrompter.h"
#include "invoices/QuickInvoiceDlg.h"
#include "transfer/ColumnOrderWin.h"
#include "transfer/DataExportOptionsDlg.h"
#include "transfer/ImportWin.h"
#include "transfer/LEDESInfoWin.h"
#include "transfer/ListExportOptionsDlg.h"
#include "windows/QuickReportOpened.h"
#include "transfer/ListImportOptionsDlg.h"
#include "ui/HelpButton.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowHabits.h"

#include <QDirIterator>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QListWidget>
#include <QProcess>
#include <QStandardPaths>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <functional>

namespace {

std::shared_ptr<AnalysisTable> anAnalysis()
{
    auto table = std::make_shared<AnalysisTable>();
    table->kind = 0;
    table->total = 40;
    table->items = {{QStringLiteral("Drafting"), 10.0, 4.0},
                    {QStringLiteral("Research"), 22.0, 8.8},
                    {QStringLiteral("Court time"), 8.0, 3.2}};
    return table;
}

class HelpPagesTest : public InvoiceWinTest {
public:
    using InvoiceWinTest::MakeInvoiceShown;
    using ReportWinTest::Open;
    using SubtotalsTestFile::acme;

    HelpPagesTest()
    {
        AddEntries(6);
        WindowHabits::Install();
        // The chart colours a first read of the preferences gives.
        Prefs::InitChartColors();
        HelpViewer::SetBrowserCheckForTesting([] { return false; });
        app = std::make_unique<App>();
        EXPECT_TRUE(app->RegisterHelp());
        app->InitHelpIDs();
    }
    ~HelpPagesTest() override
    {
        for (QPointer<QWidget>& window : owned)
            putAway(window);
        delete InvoiceSetupWin::Current();
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<ReportWin*>(window)) {
                report->Controller().MakeClean();
                if (const auto invoice = std::dynamic_pointer_cast<Invoice>(report->Controller().Report()))
                    invoice->MakeClean();
            }
            window->close();
        }
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        HelpViewer::SetBrowserCheckForTesting({});
        HelpLink::SetOpener({});
        HelpLink::SetTopicLookup({});
        app.reset();
    }

    QWidget* Own(QWidget* window)
    {
        owned.append(window);
        return window;
    }

    static void putAway(QPointer<QWidget>& window)
    {
        if (!window)
            return;
        if (window->isVisible())
            window->close();
        if (window && !window->testAttribute(Qt::WA_DeleteOnClose))
            delete window.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The report window the report dialogs belong to, opened once.
    ReportWinController& Controller()
    {
        if (!m_report)
            m_report = Open(ReportType::MultiProject);
        return m_report->Controller();
    }

    QString Folder() const { return m_folder.path(); }

    // The main window with every task offered, as the program starts it.
    QWidget* OpenMain()
    {
        AppWindows windows;
        windows.openListManager = [] {};
        windows.closeListManager = [] {};
        windows.dataViewerSetup = [] {};
        windows.reportSetup = [](int, int) {};
        windows.newImportWindow = [](const QString&) -> ImportWindow* { return nullptr; };
        windows.showInvoiceWindow = [] {};
        app->SetWindows(windows);
        return Own(new MainWindow);
    }

    std::unique_ptr<App> app;
    QList<QPointer<QWidget>> owned;

private:
    QPointer<ReportWin> m_report;
    QTemporaryDir m_folder;
};

// Lets queued showing and laying out run.
void settleHelp()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Shows the tab of the window's tab panel.
void showHelpTab(QWidget* window, int tab)
{
    if (auto* tabs = window->findChild<QTabWidget*>())
        tabs->setCurrentIndex(tab);
}

// One window a help topic explains: the topic, how the program opens the
// window (and brings it to the state the topic is about), and whether it
// shows a help button that opens the topic.
struct TopicWindow {
    const char* topic;
    std::function<QWidget*(HelpPagesTest&)> open;
    bool helpButton = true;
    // The picture's name; empty: the topic's help id.
    const char* picture = "";
    // The topic the help button opens, when the window's is another's.
    const char* opens = "";
    // Whether the page shows a picture of the window made here.
    bool pictured = true;
};

std::vector<TopicWindow> topicWindows()
{
    return {
        // The main window's help opens the start page, which walks through its tasks.
        {"", [](HelpPagesTest& t) { return t.OpenMain(); }, true, "main-window"},
        {"About billing categories",
         [](HelpPagesTest& t) { return t.Own(new QMMCategoryInfoWin(nullptr, QStringLiteral("Drafting"))); }, false},
        {"About client listings",
         [](HelpPagesTest& t) { return t.Own(new ClientInfo(static_cast<const ClientListing*>(nullptr), QStringLiteral("Acme Holdings"), 0)); }},
        {"About project listings",
         [](HelpPagesTest& t) { return t.Own(new ProjEditWin(nullptr, t.acme, QStringLiteral("Annual audit"))); }, false},
        {"Bulk Address Book import", [](HelpPagesTest& t) { return t.Own(new AddrBookWin(t.Folder())); }, false},
        {"Single Address Book import",
         [](HelpPagesTest& t) { return t.Own(new AddrBookWin(t.Folder(), nullptr, true)); }, false},
        {"Data Viewer overview",
         [](HelpPagesTest& t) {
             DataViewSettings settings;
             settings.group = DataViewSettings::ByClient;
             settings.sort = DataViewSettings::SubSort::Date;
             return t.Own(DataViewWin::ShowWith(settings));
         }},
        {"Showing data", [](HelpPagesTest& t) { return t.Own(new DViewSetup); }},
        {"Dealing with missing items",
         [](HelpPagesTest& t) {
             auto* window = new UpdateMissingItemsWin(*t.app);
             MissingItems items;
             items.clients = {QStringLiteral("Northwind Traders")};
             items.projects = {{QStringLiteral("Northwind Traders"), QStringLiteral("Lease review")}};
             items.categories = {QStringLiteral("Travel")};
             items.timekeepers = {QStringLiteral("Dana Reyes")};
             window->Init(items);
             return t.Own(window);
         }},
        {"Dealing with skipped items",
         [](HelpPagesTest& t) {
             // As at the first import, before a folder is set.
             return t.Own(new ImportDataWin(QString(), [] { return std::unique_ptr<ImportRunner>(); }));
         },
         false},
        {"Exporting lists for Quillmark users", [](HelpPagesTest& t) { return t.Own(new ListExportOptionsDlg); }},
        {"Importing listings", [](HelpPagesTest& t) { return t.Own(new ListImportOptionsDlg); }},
        {"How to change report columns",
         [](HelpPagesTest& t) { return t.Own(new ReportOptionsDlg(*t.Controller().Report())); }},
        {"How to change report header fields",
         [](HelpPagesTest& t) {
             QWidget* window = t.Own(new ReportOptionsDlg(*t.Controller().Report()));
             window->show();
             const QList<QRadioButton*> modes = window->findChildren<QRadioButton*>();
             if (modes.size() >= 2)
                 QTest::mouseClick(modes.at(1), Qt::LeftButton);
             return window;
         }},
        {"How to change report fonts", [](HelpPagesTest& t) { return t.Own(new ReportFontWin(t.Controller())); }},
        {"Separating the report header and body",
         [](HelpPagesTest& t) { return t.Own(new ReportLayoutPrefs(t.Controller())); }},
        {"How to work with the Layout Tools palette",
         [](HelpPagesTest& t) { return t.Own(new ToolPaletteWin(nullptr)); }},
        {"How to wrap text when printing",
         [](HelpPagesTest& t) { return static_cast<QWidget*>(t.Open(ReportType::DateRange)); }, false},
        {"Where to look for entries",
         [](HelpPagesTest& t) {
             auto* dialog = new ReportSetupDlg(ReportSetup::Services::Defaults());
             dialog->init(ReportType::DateRange, 0);
             return t.Own(dialog);
         }},
        {"What types of entries to include",
         [](HelpPagesTest& t) {
             auto* dialog = new ReportSetupDlg(ReportSetup::Services::Defaults());
             dialog->init(ReportType::DateRange, 0);
             dialog->show();
             dialog->tp()->setCurrentIndex(1);
             return t.Own(dialog);
         }},
        {"How to create an Analysis Chart",
         [](HelpPagesTest& t) {
             auto* window = new ChartWin;
             window->init(anAnalysis(), 0);
             return t.Own(window);
         },
         false},
        {"How to create an Analysis Chart",
         [](HelpPagesTest& t) {
             auto* dialog = new AnalysisReportSetupDlg;
             dialog->init();
             return t.Own(dialog);
         },
         true, "analysis-setup"},
        {"How to create an Analysis Chart",
         [](HelpPagesTest& t) {
             auto* window = new AnalysisDetailsWin;
             window->Init(anAnalysis());
             return t.Own(window);
         },
         true, "analysis-details"},
        // Its help button opens the topic of the tab shown.
        {"How to create an invoice", [](HelpPagesTest&) { return static_cast<QWidget*>(InvoiceSetupWin::Open()); },
         true, "invoices-create", "Setting the invoice content"},
        {"Setting the invoice content",
         [](HelpPagesTest&) {
             InvoiceSetupWin* window = InvoiceSetupWin::Open();
             showHelpTab(window, 0);
             return static_cast<QWidget*>(window);
         }},
        {"Setting display options",
         [](HelpPagesTest&) {
             InvoiceSetupWin* window = InvoiceSetupWin::Open();
             showHelpTab(window, 1);
             return static_cast<QWidget*>(window);
         }},
        {"Setting other invoice options",
         [](HelpPagesTest&) {
             InvoiceSetupWin* window = InvoiceSetupWin::Open();
             showHelpTab(window, 2);
             return static_cast<QWidget*>(window);
         }},
        {"Managing invoices",
         [](HelpPagesTest& t) {
             ReportWin* shown = nullptr;
             t.MakeInvoiceShown(57, &shown);
             return static_cast<QWidget*>(shown);
         },
         false},
        {"Viewing previously created invoices",
         [](HelpPagesTest& t) {
             // A saved invoice listed.
             for (const int number : {58}) {
                 ReportWin* shown = nullptr;
                 t.MakeInvoiceShown(number, &shown);
                 EXPECT_TRUE(shown && shown->Controller().InvoiceCommands().SaveInvoice());
                 if (shown)
                     shown->close();
             }
             return t.Own(InvoiceWin::Get());
         }},
        {"List Manager",
         [](HelpPagesTest&) {
             ListManager* window = ListManager::Shared();
             window->init();
             return static_cast<QWidget*>(window);
         }},
        {"Locking preferences",
         [](HelpPagesTest&) {
             PrefsWin::ShowPrefs();
             PrefsWin* window = PrefsWin::Existing();
             window->ShowPage(20);
             return static_cast<QWidget*>(window);
         },
         true, "", "Admin tools"},
        {"Exporting lists", // the preferences window, on its first page
         [](HelpPagesTest&) {
             PrefsWin::ShowPrefs();
             PrefsWin* window = PrefsWin::Existing();
             window->ShowPage(1);
             return static_cast<QWidget*>(window);
         },
         true, "preferences-window"},
        {"Exporting time data", [](HelpPagesTest& t) { return t.Own(new DataExportOptionsDlg); }, false},
        {"Exporting time data", [](HelpPagesTest& t) { return t.Own(LEDESInfoWin::Get()); }, false, "", "", false},
        {"Exporting time data", [](HelpPagesTest& t) { return t.Own(new ColumnOrderWin); }, false, "", "", false},
        {"Importing listings", [](HelpPagesTest& t) { return t.Own(new ImportWin); }, false, "", "", false},
        {"Making a QuickInvoice", [](HelpPagesTest& t) { return t.Own(QuickInvoiceDlg::Get()); }, false},
        {"Running a QuickReport",
         [](HelpPagesTest& t) { return t.Own(OpenQuickReport(t.Folder())); }, false},
    };
}

// Whether every pixel of the picture is of one colour (a window drawn black,
// or not drawn at all).
bool oneColour(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

// Whether Tab (or Shift+Tab), pressed again and again from the window's
// first control, reaches the control. A list whose Tab goes from cell to
// cell keeps the focus until its last cell.
bool tabReaches(QWidget& window, QWidget* control, Qt::Key tab)
{
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    window.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&window, Qt::Key_Tab);
    QList<QWidget*> seen;
    QWidget* last = nullptr;
    for (QWidget* at = QApplication::focusWidget(); at && window.isAncestorOf(at) && seen.size() < 3000;) {
        if (at == control)
            return true;
        if (at != last && seen.contains(at))
            return false;
        seen.append(at);
        last = at;
        QTest::keyClick(at, tab);
        at = QApplication::focusWidget();
    }
    return false;
}

bool tabReaches(QWidget& window, QWidget* control)
{
    return tabReaches(window, control, Qt::Key_Tab) || tabReaches(window, control, Qt::Key_Backtab);
}

// Closes the help window, when one is open.
void closeHelp()
{
    if (HelpWindow* help = HelpWindow::Existing()) {
        help->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// "relative path#fragment" of a help page's URL inside the help folder.
QString helpPlace(const QUrl& url)
{
    if (url.isEmpty())
        return QStringLiteral("(none)");
    QString text = QDir(HelpTopics::Folder()).relativeFilePath(url.toLocalFile());
    if (url.hasFragment())
        text += QLatin1Char('#') + url.fragment();
    return text;
}

} // namespace

TEST_F(HelpPagesTest, EveryWindowsHelpButtonOpensThePageOfItsTopicAndTheWindowIsPictured)
{
    const QString pictures = qEnvironmentVariable("QM_HELP_PICTURES");
    if (!pictures.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(pictures));
    }
    const QString folder = HelpTopics::Folder();
    const HelpTopics topics(folder, HelpTopics::ReadContents(folder));
    int pressed = 0;
    for (const TopicWindow& row : topicWindows()) {
        SCOPED_TRACE(std::string(row.topic) + " " + row.picture);
        QPointer<QWidget> window = row.open(*this);
        ASSERT_TRUE(window);
        if (!window->isVisible())
            window->show();
        settleHelp();

        // The picture, as the window first shows.
        const QPixmap picture = window->grab();
        ASSERT_FALSE(picture.isNull());
        EXPECT_FALSE(oneColour(picture.toImage())) << "the window is drawn";

        // The help button the window shows opens its topic's page, at the
        // section of the window's state where the page has one.
        const QString topic = QString::fromUtf8(row.topic);
        const QString expectedID = topic.isEmpty() ? QStringLiteral("0") : app->GetHelpID(topic);
        ASSERT_FALSE(expectedID.isEmpty()) << "the contents file names the topic";
        const QString opensTitle = QString::fromUtf8(*row.opens ? row.opens : row.topic);
        const QString opensID = *row.opens ? app->GetHelpID(opensTitle) : expectedID;
        ASSERT_FALSE(opensID.isEmpty());
        const QString anchor = qobject_cast<PrefsWin*>(window.data()) ? topics.SectionAnchor(opensID, opensTitle) : QString();
        if (qobject_cast<PrefsWin*>(window.data())) {
            EXPECT_FALSE(anchor.isEmpty()) << "the page has a section on the preferences shown";
        }
        const QUrl expected = topics.TopicUrl(opensID, anchor);
        EXPECT_TRUE(QFileInfo(expected.toLocalFile()).isFile());
        const auto expectHelpShown = [&](const char* how) {
            SCOPED_TRACE(how);
            HelpWindow* help = HelpWindow::Existing();
            ASSERT_NE(help, nullptr);
            EXPECT_EQ(helpPlace(help->Browser()->source()).toStdString(), helpPlace(expected).toStdString());
            EXPECT_NE(helpPlace(help->Browser()->source()), HelpTopics::NoHelpPageName());
            closeHelp();
        };
        QList<HelpButton*> shown;
        for (HelpButton* button : window->findChildren<HelpButton*>()) {
            if (button->window() == window && button->isVisibleTo(window) && button->isEnabled())
                shown.append(button);
        }
        closeHelp();
        if (row.helpButton) {
            ASSERT_EQ(shown.size(), 1) << "one help button";
            QTest::mouseClick(shown.first(), Qt::LeftButton);
            ++pressed;
            expectHelpShown("the help button");
        } else {
            EXPECT_TRUE(shown.isEmpty()) << "no help button shown";
        }

        // The help key, pressed wherever the focus is, opens the same page.
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window.data();
        QTest::keyClick(focus, Qt::Key_F1);
        expectHelpShown("the help key");
        if (row.helpButton) {
            EXPECT_TRUE(tabReaches(*window, shown.first())) << "Tab reaches the help button";
            QTest::keyClick(shown.first(), Qt::Key_F1);
            expectHelpShown("the help key on the help button");
        }

        // Its page exists and is the topic's.
        const QString page = topics.TopicUrl(expectedID, QString()).toLocalFile();
        EXPECT_TRUE(QFileInfo(page).isFile()) << page.toStdString();
        EXPECT_NE(QFileInfo(page).fileName(), HelpTopics::NoHelpPageName());

        if (!pictures.isEmpty() && row.pictured) {
            const QString name = QString::fromUtf8(row.picture);
            const QString file = (name.isEmpty() ? expectedID : name) + QStringLiteral(".png");
            EXPECT_TRUE(picture.save(QDir(pictures).filePath(file), "PNG")) << file.toStdString();
        }
        if (auto* prefs = qobject_cast<PrefsWin*>(window.data()))
            prefs->close();
        if (auto* setup = qobject_cast<InvoiceSetupWin*>(window.data()))
            setup->hide();
        settleHelp();
    }
    EXPECT_GE(pressed, 18);
}

// The pictures the help pages show are pictures of windows, none of one
// colour, and every page's picture is there.
TEST_F(HelpPagesTest, EveryPicturePagesShowIsThereAndNoneIsOfOneColour)
{
    const QDir folder(HelpTopics::Folder());
    int seen = 0;
    QDirIterator pages(folder.path(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    while (pages.hasNext()) {
        const QString page = pages.next();
        QFile file(page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        for (auto it = image.globalMatch(html); it.hasNext();) {
            const QString picture = QFileInfo(page).dir().filePath(it.next().captured(1));
            SCOPED_TRACE(folder.relativeFilePath(picture).toStdString());
            ++seen;
            const QImage shown(picture);
            EXPECT_FALSE(shown.isNull()) << "the picture is there";
            EXPECT_TRUE(shown.isNull() || !oneColour(shown)) << "a picture of one colour";
        }
    }
    EXPECT_GE(seen, 30);
}

namespace {

// A printed file's first page as a picture beside it, made by pdftoppm at
// a size a page can show; false when it could not be made.
bool pictureOfFirstPage(const QString& pdf, const QString& picture)
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        return false;
    QProcess run;
    QString base = picture;
    base.chop(4); // ".png"
    run.start(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                         QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                         pdf, base});
    return run.waitForFinished(60000) && run.exitCode() == 0 && QFileInfo(picture).isFile();
}

} // namespace

// The pictures of the README, made when QM_README_PICTURES names a folder:
// the main window, and a report and an invoice as they print.
TEST_F(HelpPagesTest, TheMainWindowAReportAndAnInvoiceArePictured)
{
    const QString folder = qEnvironmentVariable("QM_README_PICTURES");
    if (!folder.isEmpty()) {
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    QWidget* main = OpenMain();
    main->show();
    settleHelp();
    const QPixmap mainPicture = main->grab();
    ASSERT_FALSE(mainPicture.isNull());

    ReportWin* report = Open(ReportType::Project);
    ASSERT_NE(report, nullptr);
    QFile::remove(print->printFile);
    report->Controller().Output().PrintReport();
    ASSERT_GE(PdfCheck::Pages(print->printFile), 1);
    const QString reportPdf = QDir(Folder()).filePath(QStringLiteral("report.pdf"));
    ASSERT_TRUE(QFile::rename(print->printFile, reportPdf));

    ReportWin* invoiceWindow = nullptr;
    MakeInvoiceShown(1001, &invoiceWindow);
    ASSERT_NE(invoiceWindow, nullptr);
    invoiceWindow->Controller().Output().PrintReport();
    ASSERT_GE(PdfCheck::Pages(print->printFile), 1);
    EXPECT_TRUE(PdfCheck::Text(print->printFile).contains(QStringLiteral("1001")));

    if (!folder.isEmpty()) {
        EXPECT_TRUE(mainPicture.save(QDir(folder).filePath(QStringLiteral("main-window.png")), "PNG"));
        EXPECT_TRUE(pictureOfFirstPage(reportPdf, QDir(folder).filePath(QStringLiteral("report.png"))));
        EXPECT_TRUE(pictureOfFirstPage(print->printFile, QDir(folder).filePath(QStringLiteral("invoice.png"))));
    }
}

// The Admin tools page's "More info" link, clicked, opens the page on
// locking preferences.
TEST_F(HelpPagesTest, TheAdminToolsLinkOpensThePageOnLockingPreferences)
{
    PrefsWin::ShowPrefs();
    QPointer<PrefsWin> window = PrefsWin::Existing();
    ASSERT_TRUE(window);
    window->ShowPage(20);
    settleHelp();
    auto* link = window->findChild<QLabel*>(QStringLiteral("PWHelpLinkText"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(12, link->height() / 2));
    HelpWindow* help = HelpWindow::Existing();
    ASSERT_NE(help, nullptr) << "the link opens the help";
    EXPECT_EQ(helpPlace(help->Browser()->source()).toStdString(), "preferences/locking.html");
    help->close();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
