#pragma once

#include <QString>

// Names as a firm's lists hold them: long, and alike but for their ends,
// so a list that cuts them at their right edge shows many rows alike.
namespace FirmNames {

// "Compagnie Générale des Établissements Michaud F006" for 1, "… F016" for 2.
inline QString LongClient(int number)
{
    return QStringLiteral("Compagnie G\u00E9n\u00E9rale des \u00C9tablissements Michaud F%1")
        .arg(number * 10 - 4, 3, 10, QLatin1Char('0'));
}

// "Banque Populaire de l'Île-de-France et de la Côte-d'Azur 001" for 1.
inline QString LongMatter(int number)
{
    return QStringLiteral("Banque Populaire de l'\u00CEle-de-France et de la C\u00F4te-d'Azur %1")
        .arg(number, 3, 10, QLatin1Char('0'));
}

} // namespace FirmNames
