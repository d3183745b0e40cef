#pragma once

#include <QHash>
#include <QString>
#include <QUrl>

// The help topic table and the pages of the help folder.
//
// The help is a folder of HTML pages among the read-only resources. Its
// contents file, "QMM Help contents.txt", turns the topic titles that
// windows and alerts ask for into help ids: lines ended by a carriage return
// (no other line end counts), fields separated by a tab, the help id first,
// the topic title second, any further field ignored. A help id names a page:
// every "-" separates a folder, and ".html" is appended ("lists-Manager" is
// "lists/Manager.html"). Anchors are the names of `<a name="...">` and the
// ids of elements in the pages the contents file lists.
class HelpTopics {
public:
    // Topic title (as Key gives it) to help id.
    using Table = QHash<QString, QString>;

    // "QMM Help contents.txt", "index.html" (the start page) and
    // "nohelp.html" (shown for a topic whose page is not there).
    [[nodiscard]] static QString ContentsFileName();
    [[nodiscard]] static QString StartPageName();
    [[nodiscard]] static QString NoHelpPageName();

    // The "help" folder of the resources; empty when there are no resources.
    [[nodiscard]] static QString Folder();

    // The table key of a topic title: titles are matched without regard to
    // letter case, as the program compares all text.
    [[nodiscard]] static QString Key(const QString& title);

    // The table of a contents text. Every line counts, empty ones included;
    // a line without a tab stores the whole line under the empty title, and
    // a later line replaces an earlier one of the same title.
    [[nodiscard]] static Table ParseContents(const QString& text);

    // The table of the contents file of a help folder (read as UTF-8); empty
    // when the file is missing or unreadable.
    [[nodiscard]] static Table ReadContents(const QString& helpFolder);

    // The help id of a title; empty when the table has none.
    [[nodiscard]] static QString HelpID(const Table& table, const QString& title);

    // A help folder and its topic table.
    explicit HelpTopics(QString helpFolder, Table table = {});

    // The page file of a help id inside the folder, whether or not it exists;
    // empty for no id ("" or "0") and for an id that would leave the folder.
    [[nodiscard]] QString PageFile(const QString& helpID) const;

    // The page file that holds the named anchor: the start page first, then
    // the pages of the table's ids in the order of their ids; empty when no
    // existing page has it.
    [[nodiscard]] QString AnchorPage(const QString& anchor) const;

    // Where a request for help goes: with a help id, its page (at the anchor
    // when one is given); with an anchor alone, the page that holds it; with
    // neither, the start page. The no-help page stands in for a page that is
    // not there or an anchor no page holds; an empty URL when not even the
    // no-help page is there.
    [[nodiscard]] QUrl TopicUrl(const QString& helpID, const QString& anchor) const;

    // The no-help page's URL; empty when it is not there.
    [[nodiscard]] QUrl NoHelpUrl() const;

    // The anchor of the section headed by the title on the page of the help
    // id: the id of the heading (h1 to h6) whose text is the title, matched
    // as titles are; empty when the page has no such heading.
    [[nodiscard]] QString SectionAnchor(const QString& helpID, const QString& title) const;

    // The anchors a page holds, in page order.
    [[nodiscard]] static QStringList PageAnchors(const QString& pageFile);

private:
    QString m_folder;
    Table m_table;
};
