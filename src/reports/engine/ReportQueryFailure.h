#pragma once

#include "core/ErrorException.h"

#include <QString>

// A report query that failed: already written to the SQL error log, it ends
// the report run with a message, so no total is ever shown from it. It
// travels the error trail like any failure (each method adds its label) and
// keeps its kind, so the run that started the gathering can tell it apart.
class ReportQueryFailure : public ErrorException {
public:
    // place: the method that ran the query ("ReportControl.LoadSetSubtotals").
    explicit ReportQueryFailure(const QString& place) : ErrorException(nullptr, place), m_place(place) {}

    [[nodiscard]] const QString& Place() const { return m_place; }

private:
    QString m_place;
};
