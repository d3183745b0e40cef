#pragma once

#include "core/UtilitiesNumbers.h"

#include <QLocale>

// Dates in the United States form (M/d/yy) for the life of the object, the
// locale learnt afresh on entry and on exit.
class UsDateLocale {
public:
    UsDateLocale() : m_previous(QLocale())
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Utilities::ForgetLocaleSymbols();
    }
    ~UsDateLocale()
    {
        QLocale::setDefault(m_previous);
        Utilities::ForgetLocaleSymbols();
    }
    UsDateLocale(const UsDateLocale&) = delete;
    UsDateLocale& operator=(const UsDateLocale&) = delete;

private:
    QLocale m_previous;
};
