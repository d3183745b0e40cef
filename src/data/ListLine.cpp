#include "data/ListLine.h"

namespace ListLine {

QString Field(const QString& text)
{
    QString field = text;
    for (QChar& c : field) {
        const char16_t u = c.unicode();
        if (u == u'\t' || u == u'\n' || u == u'\r' || u == u'\v' || u == u'\f' || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return field;
}

QString Quoted(const QString& field)
{
    if (!field.contains(QLatin1Char('"')))
        return field;
    QString quoted = field;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool IsQuoted(QStringView field)
{
    return field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"'));
}

QString Unquoted(QStringView field)
{
    if (!IsQuoted(field))
        return field.toString();
    QString value = field.sliced(1, field.size() - 2).toString();
    value.replace(QLatin1String("\"\""), QLatin1String("\""));
    return value;
}

QString Join(const QStringList& fields)
{
    QStringList safe;
    safe.reserve(fields.size());
    for (const QString& f : fields)
        safe << Field(f);
    return safe.join(QLatin1Char('\t'));
}

} // namespace ListLine
