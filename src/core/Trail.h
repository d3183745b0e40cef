#pragma once

#include "core/ErrorException.h"

#include <QString>
#include <exception>
#include <utility>

// The error trail in one line per method:
//
//     int Foo::Bar(int x) { return Trail("Foo.Bar", [&] { ... }); }
//
// Any failure leaving the body gets the label added: an ErrorException in
// flight grows by one line, anything else is wrapped in a new one.
template <typename F>
decltype(auto) Trail(const char* label, F&& body)
{
    try {
        return std::forward<F>(body)();
    } catch (ErrorException& e) {
        e.AddToHistory(QString::fromUtf8(label));
        throw;
    } catch (...) {
        throw ErrorException(std::current_exception(), QString::fromUtf8(label));
    }
}

namespace Globals {
void HandleError(const ErrorException& error);
}

// The outermost form, for event handlers, slots, timers and menu handlers:
// the labelled failure goes to Globals::HandleError and the handler ends
// normally with its default result.
template <typename F>
auto TrailHandler(const char* label, F&& body) -> decltype(body())
{
    using Result = decltype(body());
    try {
        return Trail(label, std::forward<F>(body));
    } catch (const ErrorException& e) {
        Globals::HandleError(e);
    }
    if constexpr (!std::is_void_v<Result>)
        return Result{};
}
