#include "platform/VCard.h"

namespace {

// Joins folded lines: a line break followed by one blank or tab continues
// the line before it.
QStringList unfoldedLines(const QString& text)
{
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normal.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& line : normal.split(QLatin1Char('\n'))) {
        if (!lines.isEmpty() && !line.isEmpty() && (line.front() == QLatin1Char(' ') || line.front() == QLatin1Char('\t')))
            lines.back().append(line.mid(1));
        else
            lines.append(line);
    }
    return lines;
}

// Splits at a separator that is neither escaped by a backslash nor inside a
// double-quoted parameter value (quotes only count when quoted is true).
QStringList splitUnescaped(const QString& text, QChar separator, bool quotes)
{
    QStringList parts;
    QString current;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\\') && !quotes && i + 1 < text.size()) {
            current.append(ch);
            current.append(text.at(++i));
            continue;
        }
        if (quotes && ch == QLatin1Char('"'))
            inQuotes = !inQuotes;
        if (ch == separator && !inQuotes) {
            parts.append(current);
            current.clear();
            continue;
        }
        current.append(ch);
    }
    parts.append(current);
    return parts;
}

qsizetype valueColon(const QString& line)
{
    bool inQuotes = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (line.at(i) == QLatin1Char(':') && !inQuotes)
            return i;
    }
    return -1;
}

bool parseLine(const QString& line, VCardProperty& property)
{
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return false;
    const QStringList head = splitUnescaped(line.left(colon), QLatin1Char(';'), true);
    QString name = head.front().trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        property.group = name.left(dot);
        name = name.mid(dot + 1);
    }
    property.name = name.toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString& param = head.at(i);
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        QString value = eq >= 0 ? param.mid(eq + 1) : param;
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A bare parameter ("WORK") is the old form of "TYPE=WORK".
        property.params.append({eq >= 0 ? param.left(eq).trimmed().toUpper() : QStringLiteral("TYPE"), value});
    }
    property.rawValue = line.mid(colon + 1);
    return true;
}

} // namespace

QString VCardProperty::Text() const { return VCard::Unescape(rawValue); }

QStringList VCardProperty::Components() const
{
    QStringList components;
    for (const QString& part : splitUnescaped(rawValue, QLatin1Char(';'), false))
        components.append(VCard::Unescape(part));
    return components;
}

QString VCard::Unescape(const QString& raw)
{
    QString text;
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar ch = raw.at(i);
        if (ch != QLatin1Char('\\') || i + 1 >= raw.size()) {
            text.append(ch);
            continue;
        }
        const QChar next = raw.at(i + 1);
        if (next == QLatin1Char('n') || next == QLatin1Char('N')) {
            text.append(QLatin1Char('\n'));
            ++i;
        } else if (next == QLatin1Char(',') || next == QLatin1Char(';') || next == QLatin1Char('\\') ||
                   next == QLatin1Char(':')) {
            text.append(next);
            ++i;
        } else {
            // Not an escape vCard defines: a backslash that belongs to the text.
            text.append(ch);
        }
    }
    return text;
}

const VCardProperty* VCard::Property(const QString& name) const
{
    for (const VCardProperty& property : m_properties) {
        if (property.name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    }
    return nullptr;
}

QList<VCard> VCard::Parse(const QByteArray& text)
{
    QList<VCard> cards;
    bool inCard = false;
    for (const QString& line : unfoldedLines(QString::fromUtf8(text))) {
        VCardProperty property;
        if (!parseLine(line, property))
            continue;
        if (property.name == QLatin1String("BEGIN") && property.rawValue.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            cards.append(VCard());
            inCard = true;
        } else if (property.name == QLatin1String("END") && property.rawValue.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            inCard = false;
        } else if (inCard) {
            cards.back().AddProperty(std::move(property));
        }
    }
    return cards;
}
