#pragma once

#include <QString>

// A US Letter page with half-inch margins, as a stored page setup says it.
inline QString LetterPageSetup()
{
    return QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");
}
