#include "data/LEDESClassification.h"

const QList<LEDESClassification::Item>& LEDESClassification::All()
{
    static const QList<Item> items{
        {QStringLiteral("PARTNR"), QStringLiteral("Partner"), {}},
        {QStringLiteral("ASSOC"), QStringLiteral("Associate"), {}},
        {QStringLiteral("OFCOUN"), QStringLiteral("Of Counsel"), {}},
        {QStringLiteral("PARALG"), QStringLiteral("Paralegal"), {}},
        {QStringLiteral("LGLAST"), QStringLiteral("Legal Assistant"), {}},
        {QStringLiteral("SECRET"), QStringLiteral("Secretary"), {}},
        {QStringLiteral("CLERK"), QStringLiteral("Clerk"), {}},
        {QStringLiteral("OTHER"), QStringLiteral("Other"), {}},
        {QStringLiteral("PT"), QStringLiteral("Partner"), QStringLiteral("PARTNR")},
        {QStringLiteral("AS"), QStringLiteral("Associate"), QStringLiteral("ASSOC")},
        {QStringLiteral("OC"), QStringLiteral("Of Counsel"), QStringLiteral("OFCOUN")},
        {QStringLiteral("LA"), QStringLiteral("Legal Assistant"), QStringLiteral("LGLAST")},
        {QStringLiteral("OT"), QStringLiteral("Other"), QStringLiteral("OTHER")},
    };
    return items;
}

QStringList LEDESClassification::Codes()
{
    QStringList codes;
    for (const Item& item : All())
        codes << item.code;
    return codes;
}

QString LEDESClassification::Code(const QString& text)
{
    const QString typed = text.trimmed();
    for (const Item& item : All()) {
        if (QString::compare(item.code, typed, Qt::CaseInsensitive) == 0)
            return item.code;
    }
    return {};
}

QString LEDESClassification::Shown(const QString& code)
{
    for (const Item& item : All()) {
        if (item.code != code)
            continue;
        QString text = item.code + QStringLiteral(" \u2013 ") + item.name;
        if (!item.revised.isEmpty())
            text += QStringLiteral(" (revised code ") + item.revised + QLatin1Char(')');
        return text;
    }
    return code;
}

QStringList LEDESClassification::ShownAll()
{
    QStringList shown;
    for (const Item& item : All())
        shown << Shown(item.code);
    return shown;
}

QString LEDESClassification::CodeOfShown(const QString& shown)
{
    for (const Item& item : All()) {
        if (Shown(item.code) == shown)
            return item.code;
    }
    return {};
}
