#pragma once

#include "reports/engine/ReportLayout.h"

#include <QString>

// A US Letter page with half-inch margins, as a stored page setup says it.
inline QString LetterPageSetup()
{
    return QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");
}

// The page count's field in the page's footer: a report that shows it
// ("Page N of M" and the like) counts its pages before it draws them.
inline FieldSpec PageCountField()
{
    FieldSpec field;
    field.id = FieldId::PageCount;
    field.left = 400;
    field.top = 20;
    field.part = QStringLiteral("F");
    return field;
}
