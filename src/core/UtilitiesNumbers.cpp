#include "core/UtilitiesNumbers.h"

#include <QLocale>

namespace Utilities {

QString GetDecimalSym()
{
    return QLocale::system().decimalPoint();
}

} // namespace Utilities
