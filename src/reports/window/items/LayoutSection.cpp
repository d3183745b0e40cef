/*
 * Translates between one-letter section codes and the section enum. The way back is not complete:
 * unknown letters all become Other, and Other gives an empty string.
 */
#include "reports/window/items/LayoutSection.h"

LayoutSection SectionOf(const QString& letter)
{
    // The match is exact, so a lower-case "h" or a whole word gives Other.
    if (letter == QLatin1String("H"))
        return LayoutSection::Header;
    if (letter == QLatin1String("B"))
        return LayoutSection::Body;
    if (letter == QLatin1String("F"))
        return LayoutSection::Footer;
    if (letter == QLatin1String("C"))
        return LayoutSection::ColumnHeading;
    if (letter == QLatin1String("S"))
        return LayoutSection::Subtotal;
    return LayoutSection::Other;
}

LayoutSection SectionOfFirstLetter(const QString& text)
{
    // Takes whole words in either case: "footer" becomes "F" and gives Footer, while empty text
    // gives Other.
    return SectionOf(text.left(1).toUpper());
}

QString SectionLetter(LayoutSection section)
{
    switch (section) {
    case LayoutSection::Header:
        return QStringLiteral("H");
    case LayoutSection::Body:
        return QStringLiteral("B");
    case LayoutSection::Footer:
        return QStringLiteral("F");
    case LayoutSection::ColumnHeading:
        return QStringLiteral("C");
    case LayoutSection::Subtotal:
        return QStringLiteral("S");
    case LayoutSection::Other:
        break;
    }
    return {};
}
