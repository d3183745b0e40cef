#pragma once

#include <QLocale>

// The locale a run of work formats in. Making a QLocale takes a lock every
// thread shares (Qt looks at the system's locale each time), so work spread
// over many threads formats in the locale of the thread that spread it,
// taken once as it was spread.
namespace RunLocale {

// The locale of the run this thread is doing, or the default locale as it
// is now where the thread does no run. The reference holds until this
// thread's next call.
[[nodiscard]] const QLocale& Current();

// Sets this thread's run locale while it lives, and gives the one before
// it back as it goes.
class Scope {
public:
    explicit Scope(const QLocale& locale);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    const QLocale* m_before;
};

} // namespace RunLocale
