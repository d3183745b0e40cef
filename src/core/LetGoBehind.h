#pragma once

#include <memory>

// What a piece of work is done with, let go of on a thread of its own
// rather than on the window's: a report of hundreds of thousands of groups,
// or the pages laid out from them, takes the window's thread a good part of
// a second to free as it closes. Each thing handed over goes in turn, and
// the memory freed then goes back to the system.
namespace LetGoBehind {

// Whether a thing let go of here now would go behind: there is an
// application object, it is not closing down, and this is its thread.
[[nodiscard]] bool Possible();

// Takes spent (what it holds is let go of behind, as this reference is) and
// returns true; else lets it go here and returns false.
bool Hand(std::shared_ptr<const void> spent);

// Waits until everything handed over has gone (not while held); on the
// application's thread.
void Wait();

// For tests: while held, what is handed over waits before it goes.
void HoldForTests(bool hold);

} // namespace LetGoBehind
