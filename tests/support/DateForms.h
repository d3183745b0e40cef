#pragma once

#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"

#include <QDate>
#include <QLocale>
#include <QString>

// Two date preferences of the desktop and the form each shows a date in:
// the plain C locale, whose own short date names the month, shown in
// numbers; and the United States one, whose short date is already numbers.
// Date fields show the same form as lists; reports and invoices print it
// with the year in full.
struct DateForm {
    const char* name;
    QLocale locale;
    const char* format;      // as QDate::toString writes it
    const char* printFormat; // as reports and invoices print it
};

inline const DateForm kDateForms[] = {
    {"C", QLocale::c(), "MM/dd/yyyy", "MM/dd/yyyy"},
    {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "M/d/yy", "M/d/yyyy"},
};

// The date as the preference shows it, in lists and date fields.
inline QString InForm(const QDate& date, const DateForm& form)
{
    return QLocale::c().toString(date, QString::fromLatin1(form.format));
}

// The date as reports and invoices print it.
inline QString InPrintForm(const QDate& date, const DateForm& form)
{
    return QLocale::c().toString(date, QString::fromLatin1(form.printFormat));
}

// The preference in force for the life of the object.
class UsingDateForm {
public:
    explicit UsingDateForm(const DateForm& form) : m_previous(QLocale())
    {
        QLocale::setDefault(form.locale);
        Utilities::ForgetDateFieldOrder();
        Utilities::ForgetLocaleSymbols();
    }
    ~UsingDateForm()
    {
        QLocale::setDefault(m_previous);
        Utilities::ForgetDateFieldOrder();
        Utilities::ForgetLocaleSymbols();
    }
    UsingDateForm(const UsingDateForm&) = delete;
    UsingDateForm& operator=(const UsingDateForm&) = delete;

private:
    QLocale m_previous;
};
