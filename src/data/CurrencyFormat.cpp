#include "data/CurrencyFormat.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"

#include <QLocale>

namespace CurrencyFormat {

QString FormatCurr(double amount, bool withSymbol)
{
    return Trail("CurrencyFormat.FormatCurr", [&] {
        const QString text = QLocale::system().toString(amount, 'f', 2);
        if (!withSymbol)
            return text;
        return Prefs::StringPrefs(Prefs::kCurrencySymbol) + text;
    });
}

} // namespace CurrencyFormat
