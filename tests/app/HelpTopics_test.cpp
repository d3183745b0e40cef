/*
 * Checks help lookup in layers: the table of titles and ids parsed from the contents text, then
 * page files and anchors on disk, then the application's own calls, which end in a desktop browser
 * or in the help window. HelpFolder writes a small folder for each test, and AppHelp puts an App
 * on top of it. The hooks AppHelp sets are shared by the whole process, so its TearDown has to
 * undo them before the next test. PageCatcher declares Q_OBJECT in a source file, which is why the
 * moc output is included at the end.
 */
#include "app/App.h"
#include "app/HelpTopics.h"
#include "app/HelpViewer.h"
#include "app/HelpWindow.h"
#include "core/Locations.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/HelpLink.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {

TEST(HelpContents, TitleGivesItsHelpID)
{
    // A carriage return alone ends a record. With "\r\n" the line feed therefore stays at the
    // front of the next id ("\nb"), and with "\n" alone "One" is no title at all. The other rows
    // fix that the later of two equal titles wins, that case is ignored, that a third field is
    // dropped, and that a last record without a tab or a return is found under the empty title.
    const struct {
        const char* text;
        const char* title;
        const char* id;
    } cases[] = {
        {"lists-manager\tList Manager\r", "List Manager", "lists-manager"},
        {"a\tList Manager\rb\tList Manager\r", "List Manager", "b"},
        {"a\tOne\r\nb\tTwo\r\n", "Two", "\nb"},
        {"a\tOne\nb\tTwo\n", "One", ""},
        {"a\tOne\r", "Other", ""},
        {"inv\tManaging invoices\r", "Managing Invoices", "inv"},
        {"a\tOne\tignored\r", "One", "a"},
        {"first\tOne\rlonely\r", "", ""},
        {"first\tOne\rlonely", "", "lonely"},
    };
    for (const auto& c : cases) {
        const HelpTopics::Table table = HelpTopics::ParseContents(QString::fromUtf8(c.text));
        // Comparing as std::string makes a null and an empty QString equal, so "" in a row covers
        // both.
        EXPECT_EQ(HelpTopics::HelpID(table, QString::fromUtf8(c.title)).toStdString(), c.id) << c.text;
    }
}

TEST(HelpTopicsFile, MissingContentsGiveAnEmptyTable)
{
    QTemporaryDir dir;
    EXPECT_TRUE(HelpTopics::ReadContents(dir.path()).isEmpty());
    EXPECT_TRUE(HelpTopics::ReadContents(QString()).isEmpty());
}

TEST(HelpTopicsFile, ShippedContentsNameAPageInsideTheFolderForEveryTopicAsked)
{
    const QString folder = HelpTopics::Folder();
    // The rest reads this folder, so the test stops here when it is absent.
    ASSERT_TRUE(QFileInfo(folder).isDir());
    const HelpTopics::Table table = HelpTopics::ReadContents(folder);
    const HelpTopics topics(folder, table);
    for (const char* title : {"About billing categories", "List Manager", "Managing invoices", "Managing Invoices",
                              "Where to look for entries", "How to create an Analysis Chart"}) {
        const QString id = HelpTopics::HelpID(table, QString::fromUtf8(title));
        EXPECT_FALSE(id.isEmpty()) << title;
        // The added slash keeps a sibling such as "help2" from passing as inside "help", and an
        // empty result fails too.
        EXPECT_TRUE(topics.PageFile(id).startsWith(QDir(folder).absolutePath() + QLatin1Char('/'))) << title;
    }
    EXPECT_TRUE(topics.NoHelpUrl().isLocalFile());
}

TEST(HelpTopicsFile, PageFileOfAnIdStaysInsideTheFolder)
{
    // No table and no files are given: the path is worked out from the id alone.
    const HelpTopics topics(QStringLiteral("/help"));
    EXPECT_EQ(topics.PageFile(QStringLiteral("lists-manager")), QStringLiteral("/help/lists/manager.html"));
    EXPECT_EQ(topics.PageFile(QStringLiteral("index")), QStringLiteral("/help/index.html"));
    // Hyphens become slashes, so "..-..-etc-passwd" would read "../../etc/passwd", and
    // "lists-..-..-x" would go down one folder and up two. These ids, like the empty one and "0",
    // must give no path.
    for (const char* id : {"", "0", "..-..-etc-passwd", "-etc-passwd", "lists-..-..-x"})
        EXPECT_EQ(topics.PageFile(QString::fromUtf8(id)), QStringLiteral("")) << id;
}

// A small help folder: a start page, one topic page with anchors, and the
// no-help page.
class HelpFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = dir.path() + QStringLiteral("/help");
        // The table lists "lists-gone", but its page is never written, so the tests can ask for a
        // known topic without a page.
        TempFolders::WriteAll(folder + QStringLiteral("/QMM Help contents.txt"),
                              "lists-manager\tList Manager\rlists-gone\tGone Topic\r");
        TempFolders::WriteAll(folder + QStringLiteral("/index.html"),
                              "<html><body><h2 id=\"start\">Start</h2></body></html>");
        // The two anchors differ on purpose: an upper-case tag with a name in single quotes, and
        // an id in double quotes.
        TempFolders::WriteAll(folder + QStringLiteral("/lists/manager.html"),
                              "<html><body><A NAME='hiding'>Hiding</A><p id=\"rates\">Rates</p></body></html>");
        TempFolders::WriteAll(folder + QStringLiteral("/nohelp.html"), "<html><body>No help</body></html>");
    }

    // Reads the contents file again at each call.
    [[nodiscard]] HelpTopics topics() const { return HelpTopics(folder, HelpTopics::ReadContents(folder)); }

    // "relative path#fragment" of a URL inside the folder.
    [[nodiscard]] QString where(const QUrl& url) const
    {
        // An empty URL has no local path to make relative, so it gets a text that no page can
        // have.
        if (url.isEmpty())
            return QStringLiteral("(none)");
        QString text = QDir(folder).relativeFilePath(url.toLocalFile());
        if (url.hasFragment())
            text += QLatin1Char('#') + url.fragment();
        return text;
    }

    // Each test has its own fixture object and so its own folder, which is deleted with it; a test
    // may remove files freely.
    QTemporaryDir dir;
    QString folder;
};

TEST_F(HelpFolder, PageAnchorsAreNamesAndIds)
{
    EXPECT_EQ(HelpTopics::PageAnchors(folder + QStringLiteral("/lists/manager.html")),
              (QStringList{QStringLiteral("hiding"), QStringLiteral("rates")}));
}

TEST_F(HelpFolder, RequestsGoToThePageTheAnchorOrTheNoHelpPage)
{
    // An id of "" or "0" means none, and the anchor is then looked for in the pages: "hiding"
    // alone leads to lists/manager.html. With neither, the start page opens.
    const struct {
        const char* id;
        const char* anchor;
        const char* expected;
    } cases[] = {
        {"lists-manager", "", "lists/manager.html"},
        {"lists-manager", "rates", "lists/manager.html#rates"},
        {"0", "hiding", "lists/manager.html#hiding"},
        {"", "start", "index.html#start"},
        {"", "", "index.html"},
        {"lists-gone", "", "nohelp.html"},
        {"", "nowhere", "nohelp.html"},
    };
    const HelpTopics help = topics();
    for (const auto& c : cases)
        EXPECT_EQ(where(help.TopicUrl(QString::fromUtf8(c.id), QString::fromUtf8(c.anchor))), QString::fromUtf8(c.expected))
            << c.id << " " << c.anchor;

    // With this page gone as well there is nothing left to point to, and the URL is empty.
    QFile::remove(folder + QStringLiteral("/nohelp.html"));
    EXPECT_EQ(where(topics().TopicUrl(QStringLiteral("lists-gone"), QString())), QStringLiteral("(none)"));
}

// Receives the pages the desktop browser would be given.
class PageCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Qt calls this by its name, "open", so it must stay an invokable slot with one QUrl
    // parameter.
    void open(const QUrl& url) { urls.append(url); }
};

// The application's help entry points over the small help folder.
class AppHelp : public HelpFolder {
protected:
    void SetUp() override
    {
        HelpFolder::SetUp();
        // The resources folder is the parent of "help", and it is set before the App is made.
        Locations::SetResourcesFolderForTesting(dir.path());
        app = std::make_unique<App>();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    }
    void TearDown() override
    {
        // The handler goes first, while the catcher it points to still exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        HelpViewer::SetBrowserCheckForTesting({});
        HelpLink::SetOpener({});
        if (HelpWindow* window = HelpWindow::Existing()) {
            window->close();
            // No event loop runs here to carry out a deferred delete, so it is sent by hand; the
            // window is then gone before the App.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        app.reset();
        Locations::SetResourcesFolderForTesting({});
    }

    ScriptedPrompter::Scope prompter;
    PageCatcher catcher;
    std::unique_ptr<App> app;
};

TEST_F(AppHelp, TopicsAreKnownOnceTheTableIsBuilt)
{
    // Before InitHelpIDs() the title is unknown, although the contents file is already there.
    EXPECT_EQ(app->GetHelpID(QStringLiteral("List Manager")), QStringLiteral(""));
    ASSERT_TRUE(app->RegisterHelp());
    app->InitHelpIDs();
    EXPECT_EQ(app->GetHelpID(QStringLiteral("list manager")), QStringLiteral("lists-manager"));
    EXPECT_FALSE(app->LookupAppleHelpAnchor(QString()));
    EXPECT_FALSE(app->LookupAppleHelpAnchor(QStringLiteral("nowhere")));
}

TEST_F(AppHelp, HelpButtonsOpenTheDesktopBrowserWhenOneIsSet)
{
    HelpViewer::SetBrowserCheckForTesting([] { return true; });
    ASSERT_TRUE(app->RegisterHelp());
    app->InitHelpIDs();
    HelpLink::Show(app->GetHelpID(QStringLiteral("List Manager")), QStringLiteral("rates"), QString());
    HelpLink::Show(QStringLiteral("0"), QStringLiteral("hiding"), QString());
    // Stops here on a wrong count, since at() below needs both entries.
    ASSERT_EQ(catcher.urls.size(), 2);
    EXPECT_EQ(where(catcher.urls.at(0)), QStringLiteral("lists/manager.html#rates"));
    EXPECT_EQ(where(catcher.urls.at(1)), QStringLiteral("lists/manager.html#hiding"));
    EXPECT_EQ(HelpWindow::Existing(), nullptr);
}

TEST_F(AppHelp, WithoutABrowserTheHelpWindowShowsThePage)
{
    HelpViewer::SetBrowserCheckForTesting([] { return false; });
    app->InitHelpIDs();
    app->ShowHelp(QStringLiteral("lists-manager"), QStringLiteral("rates"));
    HelpWindow* window = HelpWindow::Existing();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(where(window->Browser()->source()), QStringLiteral("lists/manager.html#rates"));
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("Rates")));

    // A topic without a page reuses the open window and shows the no-help page.
    app->ShowHelp(QStringLiteral("lists-gone"), QString());
    EXPECT_EQ(HelpWindow::Existing(), window) << "one shared window";
    EXPECT_EQ(where(window->Browser()->source()), QStringLiteral("nohelp.html"));

    // Without that page the window shows a text of its own.
    QFile::remove(folder + QStringLiteral("/nohelp.html"));
    app->ShowHelp(QStringLiteral("lists-gone"), QString());
    EXPECT_TRUE(window->Browser()->toPlainText().contains(QStringLiteral("No help for this topic")));
    EXPECT_TRUE(catcher.urls.isEmpty());

    // Escape closes it, wherever the focus is in it.
    QApplication::setActiveWindow(window);
    window->Browser()->setFocus();
    QTest::keyClick(window->Browser(), Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

} // namespace

#include "HelpTopics_test.moc"
