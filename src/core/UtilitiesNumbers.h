#pragma once

#include <QString>

namespace Utilities {

// The decimal symbol of the user's locale.
QString GetDecimalSym();

} // namespace Utilities
