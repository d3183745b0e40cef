/*
 * Text helpers that keep no state and leave their arguments unchanged, handing back the result as
 * a new value. They can be called in any order; only MenuText and FromMenuText belong together,
 * the second undoing the first.
 */
#include "core/StringUtils.h"

#include <QStringList>

#include <algorithm>

namespace StringUtils {

QString WithoutBlankEdgeLines(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    const auto blank = [](const QString& line) { return line.trimmed().isEmpty(); };
    while (!lines.isEmpty() && blank(lines.front()))
        lines.removeFirst();
    // The list is tested again because a text of blank lines alone has been emptied by the first
    // loop; the result is then the empty text.
    while (!lines.isEmpty() && blank(lines.back()))
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

QString WithLFLineEnds(const QString& text)
{
    // The common case costs no new text: QString shares its data.
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QString lf;
    lf.reserve(text.size());
    const QChar* at = text.constData();
    const QChar* const end = at + text.size();
    while (at != end) {
        const QChar c = *at++;
        if (c != QLatin1Char('\r')) {
            lf += c;
            continue;
        }
        lf += QLatin1Char('\n');
        // Takes the LF of a CR LF pair along with its CR, so "a\r\nb\rc" becomes "a\nb\nc" and no
        // line is doubled.
        if (at != end && *at == QLatin1Char('\n'))
            ++at;
    }
    return lf;
}

QString LineEnding(const QString& text)
{
    // Only the first line break counts: a text may mix endings further on.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r') {
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                return QStringLiteral("\r\n");
            return QStringLiteral("\r");
        }
    }
    return QStringLiteral("\n");
}

QString ReplaceRange(const QString& text, int start, int length, const QString& replacement)
{
    // Both values are held within the text before anything is cut. For "abcdef" with start 2,
    // length 3 and "X", from is 1 and count is 3, which gives "aXef".
    const qsizetype from = std::clamp<qsizetype>(qsizetype(start) - 1, 0, text.size());
    const qsizetype count = std::clamp<qsizetype>(length, 0, text.size() - from);
    return text.left(from) + replacement + text.mid(from + count);
}

QString MenuText(const QString& text)
{
    QString caption = text;
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return caption;
}

QString FromMenuText(const QString& caption)
{
    // "&&" shows one "&"; a single "&" marks the Alt letter and is not shown.
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Steps over the marker and takes the next character as it is, so "&&" yields one "&". A
        // "&" at the very end has nothing after it and is kept.
        if (caption.at(i) == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text;
}

QString Counted(qint64 n, const QString& one, const QString& many)
{
    const QString& form = n == 1 ? one : many;
    const QLatin1String mark("%1");
    // Looks at both forms, so a form for one without the mark is not given a count in front when
    // the other form has it.
    if (one.contains(mark) || many.contains(mark))
        return QString(form).replace(mark, QString::number(n));
    return QString::number(n) + QLatin1Char(' ') + form;
}

} // namespace StringUtils
