#pragma once

#include <QString>

namespace Utilities {
} // namespace Utilities
