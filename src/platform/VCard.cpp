#include "platform/VCard.h"

namespace {

// One logical line of a card text: folded lines joined, with the bytes it
// takes in the text, its line end included.
struct LogicalLine {
    QString text;
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Splits the text at CR LF, LF or CR and joins folded lines: a line break
// followed by one blank or tab continues the line before it.
QList<LogicalLine> logicalLines(const QByteArray& text)
{
    QList<LogicalLine> lines;
    qsizetype at = 0;
    while (at <= text.size()) {
        qsizetype stop = at;
        while (stop < text.size() && text.at(stop) != '\r' && text.at(stop) != '\n')
            ++stop;
        qsizetype next = stop;
        if (next < text.size())
            next += (text.at(next) == '\r' && next + 1 < text.size() && text.at(next + 1) == '\n') ? 2 : 1;
        const QByteArray line = text.mid(at, stop - at);
        if (!lines.isEmpty() && !line.isEmpty() && (line.front() == ' ' || line.front() == '\t')) {
            lines.back().text.append(QString::fromUtf8(line.mid(1)));
            lines.back().end = next;
        } else {
            lines.append(LogicalLine{QString::fromUtf8(line), at, next});
        }
        if (next == at || stop == text.size())
            break;
        at = next;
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

// A parameter's name as a line can hold it: a double quote (which only ever
// delimits a value), ";", ":" and "=" (which end the name) and line ends are
// left out, and blanks around it are passed over. The reader takes names so
// and the writer writes them so, so a name reads back as it was written.
QString parameterName(QString name)
{
    name.removeIf([](QChar ch) {
        return ch == QLatin1Char('"') || ch == QLatin1Char(';') || ch == QLatin1Char(':') || ch == QLatin1Char('=') ||
               ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
    });
    return name.trimmed();
}

bool parseLine(const QString& line, VCardProperty& property)
{
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return false;
    const QStringList head = splitUnescaped(line.left(colon), QLatin1Char(';'), true);
    QString name = head.front().trimmed();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot == 0) {
        // A group has at least one letter, digit or "-": a line of an empty
        // group (".:x", ".FN:x") is no property line, and is passed over
        // like a line without a colon.
        return false;
    }
    if (dot > 0) {
        property.group = name.left(dot);
        name = name.mid(dot + 1);
    }
    // A name of blanks and control characters alone (a vertical tab, a form
    // feed) is no name: the line is passed over, as it could not be written
    // back as the property it would be.
    if (name.isEmpty())
        return false;
    property.name = name.toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        const QString& param = head.at(i);
        const qsizetype eq = param.indexOf(QLatin1Char('='));
        QString value = eq >= 0 ? param.mid(eq + 1) : param;
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A double quote only delimits a parameter value, so one left inside
        // it belongs to no value.
        value.remove(QLatin1Char('"'));
        // A bare parameter ("WORK") is the old form of "TYPE=WORK".
        property.params.append({eq >= 0 ? parameterName(param.left(eq)).toUpper() : QStringLiteral("TYPE"), value});
    }
    property.rawValue = line.mid(colon + 1);
    return true;
}

// True for a card's VERSION property that makes the card vCard 4.0, whose
// parameter values are caret-encoded ("^'" a double quote, "^n" a line end,
// "^^" a caret).
bool isVersionFour(const VCardProperty& property)
{
    return property.name == QLatin1String("VERSION") && property.Text().trimmed() == QLatin1String("4.0");
}

// Resolves the caret escapes of a vCard 4.0 parameter value; a caret before
// any other character is the caret itself.
QString caretDecoded(const QString& value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar ch = value.at(i);
        const QChar next = i + 1 < value.size() ? value.at(i + 1) : QChar();
        if (ch == QLatin1Char('^') && next == QLatin1Char('n')) {
            text.append(QLatin1Char('\n'));
            ++i;
        } else if (ch == QLatin1Char('^') && next == QLatin1Char('\'')) {
            text.append(QLatin1Char('"'));
            ++i;
        } else if (ch == QLatin1Char('^') && next == QLatin1Char('^')) {
            text.append(ch);
            ++i;
        } else {
            text.append(ch);
        }
    }
    return text;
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

void VCard::AddProperty(VCardProperty property)
{
    if (!property.group.isEmpty() && property.name == QLatin1String("X-ABLABEL"))
        m_groupLabels[property.group].append(property.Text());
    m_properties.append(std::move(property));
}

const VCardProperty* VCard::Property(const QString& name) const
{
    for (const VCardProperty& property : m_properties) {
        if (property.name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    }
    return nullptr;
}

namespace {

bool isMarker(const VCardProperty& property, const char* name)
{
    return property.name == QLatin1String(name) &&
           property.rawValue.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0;
}

// Walks the cards of a text: each card's properties and the bytes it takes,
// from its BEGIN line to the end of its END line (an unfinished card to the
// next BEGIN line or the end of the text).
template <typename OnCard>
void walkCards(const QByteArray& text, OnCard onCard)
{
    bool inCard = false;
    VCard card;
    qsizetype begin = 0;
    qsizetype end = 0;
    // Whether the card read so far is vCard 4.0, as its last VERSION line says.
    bool versionFour = false;
    for (const LogicalLine& line : logicalLines(text)) {
        VCardProperty property;
        if (!parseLine(line.text, property))
            continue;
        if (isMarker(property, "BEGIN")) {
            if (inCard)
                onCard(std::move(card), begin, line.begin);
            card = VCard();
            inCard = true;
            versionFour = false;
            begin = line.begin;
        } else if (isMarker(property, "END")) {
            if (inCard)
                onCard(std::move(card), begin, line.end);
            inCard = false;
        } else if (inCard) {
            if (versionFour)
                for (auto& parameter : property.params)
                    parameter.second = caretDecoded(parameter.second);
            if (property.name == QLatin1String("VERSION"))
                versionFour = isVersionFour(property);
            card.AddProperty(std::move(property));
        }
        end = line.end;
    }
    if (inCard)
        onCard(std::move(card), begin, end);
}

} // namespace

QList<VCard> VCard::Parse(const QByteArray& text)
{
    QList<VCard> cards;
    walkCards(text, [&](VCard card, qsizetype, qsizetype) { cards.append(std::move(card)); });
    return cards;
}

QList<VCard::Span> VCard::Spans(const QByteArray& text)
{
    QList<Span> spans;
    walkCards(text, [&](VCard, qsizetype begin, qsizetype end) { spans.append(Span{begin, end - begin}); });
    return spans;
}

namespace {

// A parameter value as the card's version writes it; a value holding a
// separator is quoted. vCard 4.0 caret-encodes a double quote, a line end
// and the caret. vCard 3.0 has no way to write a double quote inside a
// parameter value (quoted or not), so there it is dropped, as the reader
// drops one it finds, and a line end becomes a blank.
QString parameterValue(QString value, bool versionFour)
{
    if (versionFour) {
        value.replace(QLatin1Char('^'), QStringLiteral("^^"));
        value.replace(QLatin1Char('"'), QStringLiteral("^'"));
        value.replace(QStringLiteral("\r\n"), QStringLiteral("^n"));
        value.replace(QLatin1Char('\r'), QStringLiteral("^n"));
        value.replace(QLatin1Char('\n'), QStringLiteral("^n"));
    } else {
        value.remove(QLatin1Char('"'));
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    if (value.contains(QLatin1Char(':')) || value.contains(QLatin1Char(';')) || value.contains(QLatin1Char(',')))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
}

QString propertyLine(const VCardProperty& property, bool versionFour)
{
    QString line;
    if (!property.group.isEmpty())
        line = property.group + QLatin1Char('.');
    line += property.name;
    for (const auto& [name, value] : property.params)
        line += QLatin1Char(';') + parameterName(name) + QLatin1Char('=') + parameterValue(value, versionFour);
    line += QLatin1Char(':');
    // A raw value is escaped already; a bare line end would still end the
    // property early, so it is written as the escape it stands for.
    QString value = property.rawValue;
    value.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    value.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return line + value;
}

// Appends one line, folded so that no physical line passes the limit; a
// continuation line starts with a blank, which counts towards its length.
void appendFolded(QByteArray& out, const QByteArray& line)
{
    qsizetype start = 0;
    qsizetype limit = VCard::kFoldBytes;
    while (line.size() - start > limit) {
        qsizetype end = start + limit;
        // Back up to the first byte of a UTF-8 character.
        while (end > start + 1 && (static_cast<unsigned char>(line.at(end)) & 0xC0) == 0x80)
            --end;
        out += line.mid(start, end - start);
        out += "\r\n ";
        start = end;
        limit = VCard::kFoldBytes - 1;
    }
    out += line.mid(start);
    out += "\r\n";
}

} // namespace

VCardProperty VCardProperty::FromText(const QString& name, const QString& text,
                                      const QList<QPair<QString, QString>>& params)
{
    VCardProperty property;
    property.name = name;
    property.params = params;
    property.rawValue = VCard::Escape(text);
    return property;
}

VCardProperty VCardProperty::FromComponents(const QString& name, const QStringList& components,
                                            const QList<QPair<QString, QString>>& params)
{
    QStringList escaped;
    escaped.reserve(components.size());
    for (const QString& component : components)
        escaped.append(VCard::Escape(component));
    VCardProperty property;
    property.name = name;
    property.params = params;
    property.rawValue = escaped.join(QLatin1Char(';'));
    return property;
}

QString VCard::Escape(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char('\\') || ch == QLatin1Char(';') || ch == QLatin1Char(',')) {
            escaped.append(QLatin1Char('\\'));
            escaped.append(ch);
        } else if (ch == QLatin1Char('\r')) {
            escaped.append(QStringLiteral("\\n"));
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (ch == QLatin1Char('\n')) {
            escaped.append(QStringLiteral("\\n"));
        } else {
            escaped.append(ch);
        }
    }
    return escaped;
}

QByteArray VCard::Serialize() const
{
    QByteArray out;
    appendFolded(out, "BEGIN:VCARD");
    // Parameter values follow the version of the VERSION line before them,
    // as the reader reads them.
    bool versionFour = false;
    for (const VCardProperty& property : m_properties) {
        appendFolded(out, propertyLine(property, versionFour).toUtf8());
        if (property.name == QLatin1String("VERSION"))
            versionFour = isVersionFour(property);
    }
    appendFolded(out, "END:VCARD");
    return out;
}
