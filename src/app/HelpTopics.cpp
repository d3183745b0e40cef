/*
 * Turns a topic title, a help id or an anchor into the URL of an HTML page on disk. A contents
 * text becomes a hash from folded title to id, an id becomes a path below the help folder, and a
 * request that finds no page ends at the no-help page or an empty URL. An object keeps just its
 * folder and table; pages are read again at each lookup, so changed files need no refresh here.
 */
#include "app/HelpTopics.h"

#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "platform/SafeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>
#include <algorithm>

namespace {

// Help files are small files of our own; the bound keeps a stray large file
// from being read whole.
constexpr qint64 kMaxHelpFileBytes = 4 * 1024 * 1024;

// Whether a help id stands for no particular page.
bool noPage(const QString& helpID)
{
    // HelpID gives an empty string for a title it does not know, so a failed lookup is treated
    // just like an explicit "0".
    return helpID.isEmpty() || helpID == QLatin1String("0");
}

QUrl pageUrl(const QString& file, const QString& anchor)
{
    // The fragment is set apart from the path because fromLocalFile would take a "#" in its
    // argument as part of the file name.
    QUrl url = QUrl::fromLocalFile(file);
    if (!anchor.isEmpty())
        url.setFragment(anchor);
    return url;
}

} // namespace

QString HelpTopics::ContentsFileName() { return QStringLiteral("QMM Help contents.txt"); }
QString HelpTopics::StartPageName() { return QStringLiteral("index.html"); }
QString HelpTopics::NoHelpPageName() { return QStringLiteral("nohelp.html"); }

QString HelpTopics::Folder()
{
    return Trail("HelpTopics.Folder", [&] {
        const QString resources = Globals::ResourcesFolder();
        // The empty case is kept apart because QDir of an empty string means the current
        // directory, and the join would give a path relative to it.
        return resources.isEmpty() ? QString() : QDir(resources).filePath(QStringLiteral("help"));
    });
}

// ParseContents stores under this key and HelpID looks up with it, so both sides must keep using
// the same folding.
QString HelpTopics::Key(const QString& title) { return title.toCaseFolded(); }

HelpTopics::Table HelpTopics::ParseContents(const QString& text)
{
    return Trail("HelpTopics.ParseContents", [&] {
        Table table;
        for (const QString& line : text.split(QLatin1Char('\r'))) {
            const QStringList fields = line.split(QLatin1Char('\t'));
            // value() gives an empty string for a missing field where an index would be out of
            // range. "lists-Manager", a tab and "The Manager" stores "lists-Manager" under "the
            // manager"; a text that ends in a carriage return has one last empty line, which puts
            // an empty id under the empty title.
            table.insert(Key(fields.value(1)), fields.value(0));
        }
        return table;
    });
}

HelpTopics::Table HelpTopics::ReadContents(const QString& helpFolder)
{
    return Trail("HelpTopics.ReadContents", [&] {
        if (helpFolder.isEmpty())
            return Table();
        const SafeFile::BoundedRead read =
            SafeFile::ReadBounded(QDir(helpFolder).filePath(ContentsFileName()), kMaxHelpFileBytes);
        if (!read.Ok())
            return Table();
        return ParseContents(QString::fromUtf8(read.bytes));
    });
}

QString HelpTopics::HelpID(const Table& table, const QString& title)
{
    return table.value(Key(title));
}

HelpTopics::HelpTopics(QString helpFolder, Table table) : m_folder(std::move(helpFolder)), m_table(std::move(table)) {}

QString HelpTopics::PageFile(const QString& helpID) const
{
    if (m_folder.isEmpty() || noPage(helpID))
        return {};
    const QString relative = QString(helpID).replace(QLatin1Char('-'), QLatin1Char('/')) + QStringLiteral(".html");
    // The id comes from the program's own contents file, but a page is still
    // only ever looked for inside the help folder.
    const QString root = QDir::cleanPath(QDir(m_folder).absolutePath());
    // cleanPath resolves ".." in the text alone, so this works for pages that do not exist. With
    // the root "/a/help", the id "..-help2-x" becomes "/a/help2/x.html"; the slash added to the
    // root below is what keeps that from passing as a match.
    const QString page = QDir::cleanPath(QDir(root).filePath(relative));
    if (QDir::isAbsolutePath(relative) || !page.startsWith(root + QLatin1Char('/')))
        return {};
    return page;
}

QStringList HelpTopics::PageAnchors(const QString& pageFile)
{
    return Trail("HelpTopics.PageAnchors", [&] {
        const SafeFile::BoundedRead read = SafeFile::ReadBounded(pageFile, kMaxHelpFileBytes);
        if (!read.Ok())
            return QStringList();
        const QString html = QString::fromUtf8(read.bytes);
        static const QRegularExpression anchor(
            QStringLiteral("<[a-z][a-z0-9]*\\s[^>]*\\b(?:name|id)\\s*=\\s*[\"']([^\"']+)[\"']"),
            QRegularExpression::CaseInsensitiveOption);
        // A tag gives at most one anchor: the greedy run before the attribute makes the last name
        // or id in the tag the one captured.
        QStringList anchors;
        for (auto it = anchor.globalMatch(html); it.hasNext();)
            anchors.append(it.next().captured(1));
        return anchors;
    });
}

QString HelpTopics::SectionAnchor(const QString& helpID, const QString& title) const
{
    return Trail("HelpTopics.SectionAnchor", [&] {
        const QString page = PageFile(helpID);
        if (page.isEmpty() || title.isEmpty())
            return QString();
        const SafeFile::BoundedRead read = SafeFile::ReadBounded(page, kMaxHelpFileBytes);
        if (!read.Ok())
            return QString();
        // Group 2 is the heading's id and group 3 its inner HTML, which may span lines. The back
        // reference makes the closing tag match the opening level, so an h2 is not ended by a
        // "</h3>".
        static const QRegularExpression heading(
            QStringLiteral("<h([1-6])\\s[^>]*\\bid\\s*=\\s*[\"']([^\"']+)[\"'][^>]*>(.*?)</h\\1>"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        const QString wanted = Key(title.simplified());
        for (auto it = heading.globalMatch(QString::fromUtf8(read.bytes)); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            // Tags and entities are turned into plain text and runs of white space into one space
            // before comparing. A heading with id "sort" and the content "Sorting <b>lists</b>"
            // thus answers to the title "sorting  Lists", and the first such heading wins.
            const QString text = QTextDocumentFragment::fromHtml(match.captured(3)).toPlainText().simplified();
            if (Key(text) == wanted)
                return match.captured(2);
        }
        return QString();
    });
}

QString HelpTopics::AnchorPage(const QString& anchor) const
{
    return Trail("HelpTopics.AnchorPage", [&] {
        if (anchor.isEmpty() || m_folder.isEmpty())
            return QString();
        // Several titles can share one id, and a hash has no fixed order. Sorting brings equal ids
        // together for std::unique and makes the same page win each time when two hold the anchor.
        QStringList ids = m_table.values();
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        QStringList pages{QDir(m_folder).filePath(StartPageName())};
        for (const QString& id : ids) {
            const QString page = PageFile(id);
            if (!page.isEmpty())
                pages.append(page);
        }
        for (const QString& page : pages) {
            // The anchor must match exactly, letter case included, unlike titles.
            if (QFileInfo(page).isFile() && PageAnchors(page).contains(anchor))
                return page;
        }
        return QString();
    });
}

QUrl HelpTopics::NoHelpUrl() const
{
    if (m_folder.isEmpty())
        return {};
    const QString page = QDir(m_folder).filePath(NoHelpPageName());
    return QFileInfo(page).isFile() ? QUrl::fromLocalFile(page) : QUrl();
}

QUrl HelpTopics::TopicUrl(const QString& helpID, const QString& anchor) const
{
    return Trail("HelpTopics.TopicUrl", [&] {
        QString page;
        // A help id outranks the anchor: the anchor is then passed on in the URL without a check
        // that the page holds it.
        if (!noPage(helpID)) {
            page = PageFile(helpID);
        } else if (!anchor.isEmpty()) {
            page = AnchorPage(anchor);
        } else if (!m_folder.isEmpty()) {
            page = QDir(m_folder).filePath(StartPageName());
        }
        // PageFile and the start page branch only build a name, so existence is tested here for
        // every branch.
        if (page.isEmpty() || !QFileInfo(page).isFile())
            return NoHelpUrl();
        return pageUrl(page, anchor);
    });
}
