#include "ui/PromptRules.h"

#include "core/Trail.h"

#include <QStringList>

namespace PromptRules {

int PromptLines(const QString& prompt)
{
    const int lines = static_cast<int>(prompt.split(QLatin1Char('\n')).size()) + static_cast<int>(prompt.size()) / 40;
    return std::max(lines, 1);
}

bool IsNumericFilter(const QString& filter, const QString& decimalSymbol)
{
    return filter == QStringLiteral("0123456789") + decimalSymbol
        || filter == QStringLiteral("0123456789-") + decimalSymbol;
}

bool AskerOkEnabled(const QString& text, bool allowEmpty)
{
    return allowEmpty || !text.isEmpty();
}

bool TrimmedOkEnabled(const QString& text, bool allowEmpty, const QString& filter, const QString& decimalSymbol,
                      bool strictDigits)
{
    if (allowEmpty)
        return true;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    const bool numeric = strictDigits ? filter == QStringLiteral("0123456789") + decimalSymbol
                                      : IsNumericFilter(filter, decimalSymbol);
    return !(numeric && trimmed == decimalSymbol);
}

QString CollapseDecimals(const QString& text, const QString& filter, const QString& decimalSymbol)
{
    return Trail("AskerSheet.CheckText", [&] {
        if (decimalSymbol.isEmpty() || !IsNumericFilter(filter, decimalSymbol))
            return text;
        QString result = text;
        const QString pair = decimalSymbol + decimalSymbol;
        while (result.contains(pair))
            result.replace(pair, decimalSymbol);
        return result;
    });
}

QString NumberKeys(const QString& decimalSymbol)
{
    return QStringLiteral("0123456789-") + decimalSymbol;
}

QString NumberTestKeys(const QString& decimalSymbol)
{
    return QStringLiteral("0123456789") + decimalSymbol;
}

} // namespace PromptRules
