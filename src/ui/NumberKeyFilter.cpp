#include "ui/NumberKeyFilter.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "ui/NumberFieldHint.h"
#include "ui/UndoableEditfield.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

NumberKeyFilter::NumberKeyFilter(QWidget* field, bool negative, bool decimals)
    : QObject(field), m_accepted(Accepted(negative, decimals)), m_takes(NumberFieldHint::Takes(decimals, false))
{
    field->installEventFilter(this);
    // The tip goes once the text holds only what the number takes.
    const auto changed = [this, field](const QString& text) {
        if (!NumberFieldHint::Shown(field).isEmpty() && NumberFieldHint::InForm(text, m_accepted))
            NumberFieldHint::Show(field, QString());
    };
    if (auto* line = qobject_cast<QLineEdit*>(field))
        connect(line, &QLineEdit::textChanged, this, changed);
    else if (auto* own = qobject_cast<UndoableEditfield*>(field))
        connect(own, &UndoableEditfield::TextChange, this, [own, changed] { changed(own->Text()); });
}

QString NumberKeyFilter::Accepted(bool negative, bool decimals)
{
    QString accepted = QStringLiteral("0123456789");
    const QLocale locale;
    if (negative)
        accepted += QStringLiteral("-") + locale.negativeSign();
    if (decimals)
        accepted += locale.decimalPoint();
    return accepted;
}

bool NumberKeyFilter::Refuses(const QKeyEvent& event, const QString& accepted)
{
    // Shortcuts belong to the window, whatever character they carry.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString typed = event.text();
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127)
        return false;
    for (const QChar c : typed) {
        if (!accepted.contains(c))
            return true;
    }
    return false;
}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    return TrailHandler("NumberKeyFilter.KeyDown", [&] {
        if (!Refuses(*static_cast<QKeyEvent*>(event), m_accepted))
            return false;
        // Told where it can be seen, and kept: a key taken away would make
        // another number of what was typed ("10.5" becoming 105). The
        // field's text is read whole when it is left.
        Globals::CurrentPrompter().Beep();
        NumberFieldHint::Show(qobject_cast<QWidget*>(watched), m_takes);
        return false;
    });
}
