#pragma once

#include "core/UtilitiesNumbers.h"

#include <QLocale>

// Pins the user's locale for one test and forgets every symbol and date order
// learnt from it, before and after, so no test depends on the machine.
class PinnedLocale {
public:
    explicit PinnedLocale(const char* name) : previous_(QLocale())
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        Utilities::ForgetLocaleSymbols();
    }
    ~PinnedLocale()
    {
        QLocale::setDefault(previous_);
        Utilities::ForgetLocaleSymbols();
    }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

private:
    QLocale previous_;
};
