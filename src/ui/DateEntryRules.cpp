/*
 * Converts between typed text and dates in the default locale and decides what a key press means,
 * keeping no state between calls. Read is the common way in: ParseAnyDate tries it before its
 * wider forms, and Stepped builds on it. ForKey sorts keys by modifier first, then by key code,
 * and last by the text they type.
 */
#include "ui/DateEntryRules.h"

#include "core/Trail.h"
#include "core/UtilitiesDates.h"

#include <QLocale>

namespace DateEntryRules {

namespace {

// The locale's short date form with a four-digit year.
QString shownFormat(const QLocale& locale)
{
    // The test for "yyyy" must come first, since replacing "yy" inside it would double the year:
    // "M/d/yy" becomes "M/d/yyyy", while "dd.MM.yyyy" stays as it is.
    QString format = Utilities::ShortDateFormat(locale);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

} // namespace

QString ShownText(const QDate& date)
{
    return Utilities::ShortDateText(date);
}

QString FullYearText(const QDate& date)
{
    const QLocale locale;
    return locale.toString(date, shownFormat(locale));
}

std::optional<QDate> Read(const QString& text)
{
    QDate date;
    if (Utilities::validDate(text, date, 0))
        return date;
    // The short form with the year in full, so such a text always reads
    // back (some locales write the month as a word).
    const QLocale locale;
    date = locale.toDate(text.trimmed(), shownFormat(locale));
    if (date.isValid())
        return date;
    return std::nullopt;
}

QDate ParseAnyDate(const QString& text)
{
    if (const auto typed = Read(text))
        return *typed;
    // The first valid reading wins, so the order settles a text that several forms could read.
    const QLocale locale;
    for (const QDate& candidate : {locale.toDate(text, QLocale::ShortFormat),
                                   locale.toDate(text, QLocale::LongFormat),
                                   QDate::fromString(text.trimmed(), Qt::ISODate)}) {
        if (candidate.isValid())
            return candidate;
    }
    return {};
}

QString NotADateMessage(const QString& text)
{
    // Both values go into one arg call, so a "%2" typed by the user is shown as typed and not
    // replaced by the example.
    return QStringLiteral("\u201C%1\u201D is not a date. Please type a date such as %2.")
        .arg(text.trimmed(), Example());
}

QString Example()
{
    // The day 31 cannot be taken for a month, so the example also shows the order of day and
    // month.
    return Utilities::ShortDateText(QDate(2024, 1, 31));
}

QString Takes()
{
    return QStringLiteral("Type a date such as %1, or year, month and day such as 2024-01-31.").arg(Example());
}

bool TypesDateCharacter(const QString& text)
{
    // Letters and spaces fail. An empty text passes, which is why ForKey checks for emptiness
    // itself.
    for (const QChar c : text) {
        if (c.unicode() < 32 || c.unicode() == 127 || (!c.isDigit() && !c.isPunct()))
            return false;
    }
    return true;
}

bool OkEnabled(const QString& text)
{
    // A text such as "abc" also enables OK; whether it is a date is decided when OK is pressed.
    return !text.isEmpty();
}

std::optional<QString> Stepped(const QString& text, int days, const QDate& today)
{
    return Trail("DateEntryCC.ChangeDate", [&]() -> std::optional<QString> {
        QDate date = today;
        if (!text.isEmpty()) {
            const auto typed = Read(text);
            if (!typed)
                return std::nullopt;
            date = *typed;
        }
        // Whole calendar days: a day of 23 or 25 hours still moves the date
        // by exactly one.
        return ShownText(date.addDays(days));
    });
}

bool IsModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

KeyAction ForKey(int key, const QString& text, bool ctrl, bool alt, const QString& dateSeparator)
{
    // Must come before the Ctrl branch: otherwise pressing Alt while Ctrl is held could already
    // give TodayAndOK.
    if (IsModifierKey(key))
        return KeyAction::PassOn;
    if (ctrl) {
        switch (key) {
        // Tested before alt, so Ctrl+Alt+V is passed on too, while Ctrl+Alt with another key such
        // as D accepts today.
        case Qt::Key_V:
        case Qt::Key_C:
        case Qt::Key_X:
            return KeyAction::PassOn;
        default:
            break;
        }
        if (alt)
            return KeyAction::TodayAndOK;
        if (key == Qt::Key_Equal || key == Qt::Key_Plus)
            return KeyAction::StepForward;
        if (key == Qt::Key_Minus)
            return KeyAction::StepBack;
        return KeyAction::Swallow;
    }
    // Listed by key code because their text would not pass below: arrows type nothing and Return
    // types a control character.
    switch (key) {
    case Qt::Key_T:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Equal:
    case Qt::Key_Enter:
    case Qt::Key_Return:
    case Qt::Key_Escape:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return KeyAction::PassOn;
    default:
        break;
    }
    // Digits and any separator are typed as they are: a date written year
    // first ("2026-12-31") or with another separator is read whole at OK.
    if (!text.isEmpty() && (TypesDateCharacter(text) || (!dateSeparator.isEmpty() && dateSeparator == text)))
        return KeyAction::PassOn;
    return KeyAction::Refuse;
}

} // namespace DateEntryRules
