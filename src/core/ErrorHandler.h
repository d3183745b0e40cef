#pragma once

#include <QString>
#include <exception>
#include <functional>

class ErrorException;

namespace Globals {

// Where every failure ends that reaches an outermost event handler: the
// cleanup hook runs (arrow cursor, progress display ended), an end-of-program
// failure is passed over, and any other goes to the error presenter with its
// failure text. Labels nothing: a failure inside it passes up unchanged.
void HandleError(const ErrorException& error);

// The same for any exception; one that is not yet an ErrorException is
// wrapped under the label "Unknown" first.
void HandleError(std::exception_ptr error);

// The kind name shown in bug reports, from the handler's own list of
// fourteen kinds; empty for any other kind.
[[nodiscard]] QString HandlerKindName(const ErrorException& error);

// The trail, a carriage return and the kind name.
[[nodiscard]] QString FailureText(const ErrorException& error);

// Shows the bug report for a failure text. The application installs the
// bug report window here; with none installed the report goes to the error
// log and nothing is shown. Returns the previous presenter.
using ErrorPresenter = std::function<void(const QString& failureText)>;
ErrorPresenter SetErrorPresenter(ErrorPresenter presenter);

// Tidies the user interface before a failure is shown (the main window's
// cleanup: arrow cursor, end of the progress display). Returns the previous
// hook.
using ErrorCleanup = std::function<void()>;
ErrorCleanup SetErrorCleanup(ErrorCleanup cleanup);

} // namespace Globals
