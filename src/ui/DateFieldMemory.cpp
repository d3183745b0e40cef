/*
 * Stores the date last given to a text field in a child object of that field, found again by its
 * object name, so callers pass only the widget and the record dies with it. Show sets text and
 * date together, and the first text change from elsewhere makes the record stale. Read and
 * ReadableText ask Kept first and fall back on the text.
 */
#include "ui/DateFieldMemory.h"

#include "ui/NumberFieldHint.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "ui/DateEntryRules.h"
#include "ui/TextControl.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

DateFieldMemory::DateFieldMemory(QWidget* field) : QObject(field)
{
    setObjectName(QStringLiteral("DateFieldMemory"));
    // Changes made while Show writes the text are not counted, since they come from the kept date
    // itself.
    const auto changed = [this] {
        if (!m_showing)
            m_changed = true;
    };
    // These classes each declare their own textChanged signal, so each needs its own connection.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        connect(plain, &QPlainTextEdit::textChanged, this, changed);
    else if (auto* rich = qobject_cast<QTextEdit*>(field))
        connect(rich, &QTextEdit::textChanged, this, changed);
}

DateFieldMemory* DateFieldMemory::of(const QWidget* field)
{
    return field ? field->findChild<DateFieldMemory*>(QStringLiteral("DateFieldMemory"), Qt::FindDirectChildrenOnly)
                 : nullptr;
}

void DateFieldMemory::Show(QWidget* field, const QDate& date)
{
    Trail("DateFieldMemory.Show", [&] {
        if (!field)
            return;
        DateFieldMemory* memory = of(field);
        // The record is created by the first Show; before that, Kept has nothing to return.
        if (!memory)
            memory = new DateFieldMemory(field);
        const QString text = date.isValid() ? Utilities::ShortDateText(date) : QString();
        // The flag must be up before SetText, because the change signal arrives during that call.
        memory->m_showing = true;
        // A date shown is one the field reads: no sign of a refusal stays.
        NumberFieldHint::Show(field, QString());
        // Rewriting the same text would move the cursor and raise the
        // change signals for nothing.
        if (TextControl::Text(field) != text)
            TextControl::SetText(field, text);
        memory->m_showing = false;
        // A null date is kept too: Kept then returns a value that holds an invalid date, so
        // callers must test isValid as well.
        memory->m_date = date;
        memory->m_changed = false;
    });
}

std::optional<QDate> DateFieldMemory::Kept(const QWidget* field)
{
    const DateFieldMemory* memory = of(field);
    if (!memory || memory->m_changed)
        return std::nullopt;
    return memory->m_date;
}

bool DateFieldMemory::Read(const QWidget* field, QDate& date)
{
    return Trail("DateFieldMemory.Read", [&] {
        // A field given 5 March 1925 and showing only "25" for the year still reads as 1925 until
        // its text changes.
        if (const auto kept = Kept(field)) {
            date = *kept;
            return true;
        }
        const QString text = TextControl::Text(field).trimmed();
        if (text.isEmpty()) {
            date = QDate();
            return true;
        }
        return Utilities::validDate(text, date, 0);
    });
}

QString DateFieldMemory::ReadableText(const QWidget* field)
{
    return Trail("DateFieldMemory.ReadableText", [&] {
        if (const auto kept = Kept(field))
            return kept->isValid() ? DateEntryRules::FullYearText(*kept) : QString();
        return TextControl::Text(field);
    });
}
