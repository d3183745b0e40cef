#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// The conditions of a report query: each a column from the program's fixed
// list, an operator and its values, rendered as SQL with placeholders and
// bound values.
class ReportCriteria {
public:
    ReportCriteria() = default;
};
