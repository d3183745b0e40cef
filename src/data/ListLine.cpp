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

QString Join(const QStringList& fields)
{
    QStringList safe;
    safe.reserve(fields.size());
    for (const QString& f : fields)
        safe << Field(f);
    return safe.join(QLatin1Char('\t'));
}

} // namespace ListLine
