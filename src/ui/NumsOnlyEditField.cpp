#include "ui/NumsOnlyEditField.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QKeyEvent>

NumsOnlyEditField::NumsOnlyEditField(QWidget* parent, bool multiLine) : SelectAllEditField(parent, multiLine)
{
    SetFilter();
}

void NumsOnlyEditField::AllowDecimal(bool allow)
{
    m_allowDecimal = allow;
    SetFilter();
}

void NumsOnlyEditField::AllowColons(bool allow)
{
    m_allowColons = allow;
    SetFilter();
}

void NumsOnlyEditField::SetFilter()
{
    Trail("NumsOnlyEditField.SetFilter", [&] {
        m_filter = QStringLiteral("1234567890-");
        if (m_allowDecimal)
            m_filter += Utilities::GetDecimalSym();
        if (m_allowColons)
            m_filter += Utilities::gTimeSym();
        // Text already in the field obeys the new filter.
        SetText(Text());
    });
}

bool NumsOnlyEditField::KeyDown(QKeyEvent* event)
{
    if (SelectAllEditField::KeyDown(event))
        return true;
    if (!TypesText(event))
        return false;
    for (const QChar c : event->text()) {
        if (!m_filter.contains(c)) {
            Beep();
            return true;
        }
    }
    return false;
}

QString NumsOnlyEditField::FilterText(const QString& text) const
{
    const QString kept = SelectAllEditField::FilterText(text);
    if (m_filter.isEmpty())
        return kept;
    QString numbers;
    numbers.reserve(kept.size());
    for (const QChar c : kept) {
        if (c == QLatin1Char('\n') || m_filter.contains(c))
            numbers.append(c);
    }
    return numbers;
}
