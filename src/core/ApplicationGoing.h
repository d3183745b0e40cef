#pragma once

// Work behind the windows ends as the application object goes, before Qt's
// own teardown, however the program on these libraries ends (its own
// application object, main returning with windows open): the application's
// destructor runs its post routines first.
namespace ApplicationGoing {

// Has routine run as the present application object goes; once for each
// application object, which takes its routines with it. Nothing without
// one.
void Call(void (*routine)());

} // namespace ApplicationGoing
