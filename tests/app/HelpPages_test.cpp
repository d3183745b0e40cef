// The help folder as shipped: every topic of the contents file has its page,
// the start page links every topic, every topic page links back to the start
// page, and every link and picture of every page reaches a file that is
// there, at an anchor the page holds.
#include "app/HelpTopics.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QString readPage(const QString& file)
{
    QFile page(file);
    return page.open(QIODevice::ReadOnly) ? QString::fromUtf8(page.readAll()) : QString();
}

// The targets of the page's links (href) and pictures (src), as written.
QStringList pageTargets(const QString& html)
{
    static const QRegularExpression target(QStringLiteral("\\b(?:href|src)\\s*=\\s*\"([^\"]*)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList targets;
    for (auto it = target.globalMatch(html); it.hasNext();)
        targets.append(it.next().captured(1));
    return targets;
}

// Every page of the help folder, as absolute paths.
QStringList allPages(const QString& folder)
{
    QStringList pages;
    QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages.append(QFileInfo(it.next()).absoluteFilePath());
    pages.sort();
    return pages;
}

// The ids of the contents file, each once, in file order.
QStringList contentsIDs(const QString& folder)
{
    QStringList ids;
    const QString text = readPage(QDir(folder).filePath(HelpTopics::ContentsFileName()));
    for (const QString& line : text.split(QLatin1Char('\r'), Qt::SkipEmptyParts)) {
        const QString id = line.section(QLatin1Char('\t'), 0, 0);
        if (!ids.contains(id))
            ids.append(id);
    }
    return ids;
}

QString folder() { return QDir(HelpTopics::Folder()).absolutePath(); }

} // namespace

TEST(HelpPages, EveryTopicOfTheContentsHasItsPageWithItsTitle)
{
    const HelpTopics::Table table = HelpTopics::ReadContents(folder());
    const HelpTopics topics(folder(), table);
    ASSERT_GE(contentsIDs(folder()).size(), 27);
    static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"));
    for (const QString& id : contentsIDs(folder())) {
        SCOPED_TRACE(id.toStdString());
        const QString page = topics.PageFile(id);
        ASSERT_FALSE(page.isEmpty());
        ASSERT_TRUE(QFileInfo(page).isFile()) << "no page " << page.toStdString();
        const QString shown = title.match(readPage(page)).captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        EXPECT_FALSE(shown.trimmed().isEmpty()) << "a page without a title";
        // A page asked for by one topic (in one or two spellings) carries
        // that topic's title; the preferences window's page answers for
        // every page of the window.
        QStringList asking;
        for (auto t = table.cbegin(); t != table.cend(); ++t) {
            if (t.value() == id)
                asking.append(t.key());
        }
        if (asking.size() <= 2) {
            EXPECT_TRUE(asking.contains(HelpTopics::Key(shown))) << shown.toStdString();
        }
    }
}

TEST(HelpPages, TheStartPageLinksEveryTopicAndEveryTopicLinksBack)
{
    const HelpTopics topics(folder(), HelpTopics::ReadContents(folder()));
    const QString start = QDir(folder()).filePath(HelpTopics::StartPageName());
    QSet<QString> linked;
    for (const QString& target : pageTargets(readPage(start)))
        linked.insert(QDir::cleanPath(QDir(folder()).filePath(QUrl(target).path())));
    for (const QString& id : contentsIDs(folder())) {
        SCOPED_TRACE(id.toStdString());
        const QString page = QDir::cleanPath(topics.PageFile(id));
        EXPECT_TRUE(linked.contains(page)) << "the start page does not link it";
        bool back = false;
        for (const QString& target : pageTargets(readPage(page))) {
            if (QDir::cleanPath(QFileInfo(page).dir().filePath(QUrl(target).path())) == start)
                back = true;
        }
        EXPECT_TRUE(back) << "no link back to the start page";
    }
}

TEST(HelpPages, EveryLinkAndPictureReachesAFileThatIsThereAtAnAnchorItHolds)
{
    const QStringList pages = allPages(folder());
    ASSERT_GE(pages.size(), 29);
    int links = 0;
    for (const QString& page : pages) {
        SCOPED_TRACE(QDir(folder()).relativeFilePath(page).toStdString());
        for (const QString& target : pageTargets(readPage(page))) {
            const QUrl url(target);
            // Links to other sites, and mail, leave the help.
            if (!url.scheme().isEmpty())
                continue;
            ++links;
            SCOPED_TRACE(target.toStdString());
            const QString file =
                url.path().isEmpty() ? page : QDir::cleanPath(QFileInfo(page).dir().filePath(url.path()));
            EXPECT_TRUE(file.startsWith(folder() + QLatin1Char('/'))) << "leaves the help folder";
            ASSERT_TRUE(QFileInfo(file).isFile()) << "not there";
            if (url.hasFragment()) {
                EXPECT_TRUE(HelpTopics::PageAnchors(file).contains(url.fragment())) << "no such anchor";
            }
        }
    }
    EXPECT_GE(links, 100);
}

TEST(HelpPages, APictureIsSmall)
{
    QDirIterator it(folder(), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    int pictures = 0;
    while (it.hasNext()) {
        const QFileInfo picture(it.next());
        ++pictures;
        EXPECT_LE(picture.size(), 120 * 1024) << picture.fileName().toStdString();
    }
    EXPECT_GE(pictures, 20);
}

TEST(HelpPages, EveryTopicTheProgramAsksForOpensItsOwnPage)
{
    // The titles windows, help buttons and alerts ask for, and the pages of
    // the preferences window, each asked for by its page's name.
    const char* const asked[] = {
        "About billing categories", "About client listings", "About project listings", "Bulk Address Book import",
        "Data Viewer overview", "Dealing with missing items", "Dealing with skipped items",
        "Exporting lists for Quillmark users", "How to change report columns", "How to change report fonts",
        "How to change report header fields", "How to create an Analysis Chart", "How to create an invoice",
        "How to work with the Layout Tools palette", "How to wrap text when printing", "Importing listings",
        "List Manager", "Locking preferences", "Managing invoices", "Managing Invoices",
        "Separating the report header and body", "Setting display options", "Setting other invoice options",
        "Setting the invoice content", "Showing data", "Single Address Book import",
        "Viewing previously created invoices", "What types of entries to include", "Where to look for entries",
        "Exporting lists", "Importing data", "Exporting data", "Clients & Projects", "Hourly billing", "Taxes",
        "Formats", "Time Entry & Display", "Terminology", "Report dates", "Report layout", "Report printing",
        "Analysis chart colors", "Invoice options", "Invoice dates", "Invoice add-ons", "Invoice printing",
        "Update check", "\u201CLegal\u201D mode", "Admin tools",
    };
    const HelpTopics::Table table = HelpTopics::ReadContents(folder());
    const HelpTopics topics(folder(), table);
    for (const char* title : asked) {
        SCOPED_TRACE(title);
        const QString id = HelpTopics::HelpID(table, QString::fromUtf8(title));
        ASSERT_FALSE(id.isEmpty()) << "the contents file does not name it";
        const QUrl page = topics.TopicUrl(id, QString());
        EXPECT_TRUE(QFileInfo(page.toLocalFile()).isFile());
        EXPECT_NE(QFileInfo(page.toLocalFile()).fileName(), HelpTopics::NoHelpPageName());
    }
}
