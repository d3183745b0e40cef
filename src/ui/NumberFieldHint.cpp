#include "ui/NumberFieldHint.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/TypedNumber.h"
#include "core/UtilitiesNumbers.h"

#include <QLocale>
#include <QPalette>
#include <QTimer>
#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kShownProperty = "numberFieldHint";
constexpr const char* kOwnTipProperty = "numberFieldOwnTip";

} // namespace

QString NumberFieldHint::Takes(bool decimals, bool times)
{
    if (times)
        return QStringLiteral("Type the hours as a number, such as %1, or as hours and minutes, such as %2.")
            .arg(TypedNumber::ExampleHours(), QStringLiteral("1") + Utilities::gTimeSym() + QStringLiteral("30"));
    if (decimals)
        return QStringLiteral("Type a number, such as %1.").arg(TypedNumber::ExampleAmount());
    return QStringLiteral("Type a whole number, such as 1234.");
}

QString NumberFieldHint::FormCharacters(bool decimals, bool times, bool money)
{
    const QLocale locale;
    QString form = QStringLiteral("0123456789-") + locale.negativeSign();
    if (decimals)
        form += locale.decimalPoint() + locale.groupSeparator() + Utilities::GetDecimalSym();
    if (times)
        form += Utilities::gTimeSym();
    if (money)
        form += Prefs::StringPrefs(Prefs::kCurrencySymbol) + locale.currencySymbol(QLocale::CurrencySymbol);
    return form;
}

bool NumberFieldHint::InForm(const QString& text, const QString& form)
{
    for (const QChar c : text) {
        if (!form.contains(c))
            return false;
    }
    return true;
}

void NumberFieldHint::Show(QWidget* field, const QString& text)
{
    if (!field)
        return;
    const bool wasShown = !Shown(field).isEmpty();
    field->setProperty(kShownProperty, text);
    if (text.isEmpty()) {
        if (wasShown) {
            field->setToolTip(field->property(kOwnTipProperty).toString());
            field->setPalette(QPalette());
            QToolTip::hideText();
        }
        return;
    }
    // The sign stays on the field while it holds the text: its tip on
    // hover, its text in red. The field's own tip comes back after.
    if (!wasShown)
        field->setProperty(kOwnTipProperty, field->toolTip());
    field->setToolTip(text);
    QPalette marked = field->palette();
    marked.setColor(QPalette::Text, Qt::red);
    field->setPalette(marked);
    // Shown once the focus has settled: leaving the field for the next one
    // would take a tip shown at once away again.
    QTimer::singleShot(0, field, [field] {
        const QString shown = Shown(field);
        if (!shown.isEmpty() && field->isVisible())
            QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), shown, field);
    });
}

QString NumberFieldHint::Shown(const QWidget* field)
{
    return field ? field->property(kShownProperty).toString() : QString();
}
