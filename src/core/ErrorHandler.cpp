#include "core/ErrorHandler.h"

#include "core/ErrorException.h"

namespace Globals {

void HandleError(const ErrorException&)
{
}

} // namespace Globals
