#pragma once

#include <QString>
#include <QStringList>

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

// Adds twelve long clients alike but for their ends, each with a matter
// "Beratung" (ids 101 to 112), and twelve long matters of the first (ids 201
// to 212), through the fixture's own addClient(name) -> id and
// addProject(id, client, number, name); the clients' names, in order.
template <typename AddClient, typename AddProject>
QStringList AddLongClientsAndMatters(AddClient&& addClient, AddProject&& addProject)
{
    QStringList clients;
    int first = 0;
    for (int c = 1; c <= 12; ++c) {
        const QString name = LongClient(c);
        const int id = addClient(name);
        if (c == 1)
            first = id;
        clients << name;
        addProject(100 + c, id, QStringLiteral("M%1").arg(c), QStringLiteral("Beratung"));
    }
    for (int m = 1; m <= 12; ++m)
        addProject(200 + m, first, QStringLiteral("B%1").arg(m), LongMatter(m));
    return clients;
}

} // namespace FirmNames
