// Every message a help page quotes is one the program gives. A page quotes
// a message in its "Messages" list (the quoted texts of an item that starts
// with one, before the colon that explains them) or, in its other text, inside an
// element of the class "message". "..." in a quoted
// message stands for what the program fills in (a number, a name, a file);
// each piece between is looked for, word for word, among the texts of the
// program's sources: the string literals of each statement, joined.
#include "app/HelpTopics.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextDocumentFragment>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QString squeezed(const QString& text) { return text.simplified(); }

// The text of the string literals of a C++ source, those of one statement
// joined (an expression that adds a name between two literals gives the two
// joined), statements apart: one line each.
QStringList statementTexts(const QString& source)
{
    QStringList statements;
    QString current;
    const auto endStatement = [&] {
        if (!current.isEmpty())
            statements.append(squeezed(current));
        current.clear();
    };
    const qsizetype n = source.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = source.at(i);
        if (source.mid(i, 2) == QLatin1String("//")) {
            const qsizetype end = source.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
        } else if (c == QLatin1Char('\'')) {
            qsizetype j = i + 1;
            while (j < n && source.at(j) != QLatin1Char('\''))
                j += source.at(j) == QLatin1Char('\\') ? 2 : 1;
            i = j + 1;
        } else if (c == QLatin1Char('R') && source.mid(i, 2) == QLatin1String("R\"")
                   && (i == 0 || !source.at(i - 1).isLetterOrNumber())) {
            const qsizetype open = source.indexOf(QLatin1Char('('), i);
            const QString close = QLatin1Char(')') + source.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = source.indexOf(close, open);
            if (open < 0 || end < 0)
                break;
            current += source.mid(open + 1, end - open - 1);
            i = end + close.size();
        } else if (c == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < n && source.at(j) != QLatin1Char('"')) {
                if (source.at(j) == QLatin1Char('\\') && j + 1 < n) {
                    const QChar e = source.at(j + 1);
                    current += e == QLatin1Char('n') || e == QLatin1Char('t') || e == QLatin1Char('r') ? QChar(u' ') : e;
                    j += 2;
                } else {
                    current += source.at(j++);
                }
            }
            i = j + 1;
        } else {
            if (c == QLatin1Char(';') || c == QLatin1Char('{') || c == QLatin1Char('}'))
                endStatement();
            ++i;
        }
    }
    endStatement();
    return statements;
}

// The texts of every statement of the program's sources, one line each.
QString programTexts()
{
    QStringList all;
    QDirIterator files(QStringLiteral(QM_PROGRAM_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        all += statementTexts(readText(files.next()));
    return all.join(QLatin1Char('\n'));
}

// The plain text of a piece of a page, entities decoded, spaces squeezed.
QString plainText(const QString& html) { return squeezed(QTextDocumentFragment::fromHtml(html).toPlainText()); }

// The texts in double quotes of a plain text.
QStringList quoted(const QString& text)
{
    static const QRegularExpression quotes(QStringLiteral("\"([^\"]*)\""));
    QStringList found;
    for (auto it = quotes.globalMatch(text); it.hasNext();)
        found.append(it.next().captured(1));
    return found;
}

// The messages a page quotes.
QStringList pageMessages(const QString& html)
{
    QStringList messages;
    static const QRegularExpression section(QStringLiteral("<h2 id=\"messages\">.*?</ul>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto s = section.globalMatch(html); s.hasNext();) {
        const QString list = s.next().captured(0);
        for (auto i = item.globalMatch(list); i.hasNext();) {
            const QString text = plainText(i.next().captured(1));
            if (!text.startsWith(QLatin1Char('"')))
                continue;
            const qsizetype explained = text.indexOf(QLatin1String("\":"));
            messages += quoted(explained < 0 ? text : text.left(explained + 1));
        }
    }
    static const QRegularExpression marked(QStringLiteral("<(\\w+) class=\"message\">(.*?)</\\1>"),
                                           QRegularExpression::DotMatchesEverythingOption);
    for (auto m = marked.globalMatch(html); m.hasNext();)
        messages += quoted(plainText(m.next().captured(2)));
    return messages;
}

// The pieces of a quoted message the program gives word for word.
QStringList messagePieces(const QString& message)
{
    QStringList pieces;
    static const QRegularExpression gap(QStringLiteral("\\.\\.\\.|\u2026"));
    for (const QString& piece : message.split(gap)) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

} // namespace

TEST(HelpMessagesTest, AStatementsLiteralsAreJoinedAndCommentsLeftOut)
{
    const QStringList texts = statementTexts(QStringLiteral(
        "// \"Not this\"\nalert(QStringLiteral(\"Deleting \") + named + QStringLiteral(\" is not\\n undoable.\"));\n"
        "/* \"nor this\" */ x = 'a'; y = \"Second \"\n  \"line.\";"));
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Deleting is not undoable."), QStringLiteral("Second line.")}));
}

TEST(HelpMessagesTest, APageQuotesItsMessagesInItsMessagesListAndWhereMarked)
{
    const QStringList messages = pageMessages(QStringLiteral(
        "<p>Names like \"Acme\" are examples.</p><h2 id=\"messages\">Messages</h2><ul><li>\"One &amp; two.\": "
        "do this.</li><li>\"A ... B.\" and \"C.\": as \"Other\".</li><li>A file \"x.txt\" is written.</li></ul><p>Asked <span class=\"message\">(\"Sure?\")</span>.</p>"
        "<ul><li>\"Not a message\"</li></ul>"));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("One & two."), QStringLiteral("A ... B."), QStringLiteral("C."),
                                     QStringLiteral("Sure?")}));
    EXPECT_EQ(messagePieces(QStringLiteral("A ... B.")), (QStringList{QStringLiteral("A"), QStringLiteral("B.")}));
}

TEST(HelpMessagesTest, EveryMessageAPageQuotesIsOneTheProgramGives)
{
    const QString program = programTexts();
    ASSERT_TRUE(program.contains(QStringLiteral("There is a problem finding the folder designated for list files.")));
    const QString folder = HelpTopics::Folder();
    ASSERT_FALSE(folder.isEmpty());
    int checked = 0;
    QDirIterator pages(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        for (const QString& message : pageMessages(readText(page))) {
            ++checked;
            for (const QString& piece : messagePieces(message)) {
                EXPECT_TRUE(program.contains(piece))
                    << QDir(folder).relativeFilePath(page).toStdString() << ": \"" << message.toStdString()
                    << "\": the program never gives \"" << piece.toStdString() << "\"";
            }
        }
    }
    EXPECT_GE(checked, 40);
}
