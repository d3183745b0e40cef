#pragma once

class ErrorException;

namespace Globals {

// Where every failure ends that reaches an outermost event handler.
void HandleError(const ErrorException& error);

} // namespace Globals
