#include "core/RunLocale.h"

#include <utility>

namespace {

thread_local const QLocale* tRunLocale = nullptr;

} // namespace

namespace RunLocale {

const QLocale& Current()
{
    if (tRunLocale)
        return *tRunLocale;
    thread_local QLocale now;
    now = QLocale();
    return now;
}

Scope::Scope(const QLocale& locale) : m_before(std::exchange(tRunLocale, &locale)) {}

Scope::~Scope()
{
    tRunLocale = m_before;
}

} // namespace RunLocale
