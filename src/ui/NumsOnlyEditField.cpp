#include "ui/NumsOnlyEditField.h"

#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMimeData>
#include <cmath>
#include <optional>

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

void NumsOnlyEditField::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText() || m_filter.isEmpty()) {
        SelectAllEditField::insertFromMimeData(source);
        return;
    }
    QString text = source->text().trimmed();
    bool taken = true;
    for (const QChar c : std::as_const(text)) {
        if (!m_filter.contains(c) && c != QLatin1Char('\n'))
            taken = false;
    }
    if (!taken) {
        // An amount as the user writes it comes in as the plain number,
        // its decimals only where the field takes them.
        const std::optional<double> amount = Globals::ReadTypedAmount(text);
        const bool whole = amount && *amount == std::trunc(*amount);
        if (!amount || (!m_allowDecimal && !whole)) {
            Beep();
            return;
        }
        const QLocale locale;
        text = locale.toString(*amount, 'f', whole ? 0 : 2);
        text.remove(locale.groupSeparator());
        text.replace(locale.negativeSign(), QStringLiteral("-"));
    }
    QMimeData plain;
    plain.setText(text);
    SelectAllEditField::insertFromMimeData(&plain);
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
