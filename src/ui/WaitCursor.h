#pragma once

#include <Qt>

// Keeps the wait cursor up for a scope, however the scope is left; or
// another shape (the arrow while a dialog waits on the user in the middle
// of busy work). Guards nest: the cursor before each comes back in turn.
class WaitCursor {
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
