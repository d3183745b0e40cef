#include "ui/NumsOnlyEditField.h"

#include "core/Trail.h"
#include "ui/NumberFieldHint.h"

#include <QKeyEvent>
#include <QMimeData>

NumsOnlyEditField::NumsOnlyEditField(QWidget* parent, bool multiLine) : SelectAllEditField(parent, multiLine)
{
    SetFilter();
    // The tip stays while the text holds something outside the number's
    // form; a message about an earlier text says nothing about the new one.
    connect(this, &UndoableEditfield::TextChange, this, [this] {
        if (!NumberFieldHint::InForm(Text(), m_filter))
            NumberFieldHint::Show(this, Takes());
        else if (!NumberFieldHint::Shown(this).isEmpty())
            NumberFieldHint::Show(this, QString());
    });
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
        m_filter = NumberFieldHint::FormCharacters(m_allowDecimal, m_allowColons, m_allowDecimal && !m_allowColons);
    });
}

QString NumsOnlyEditField::Takes() const
{
    return NumberFieldHint::Takes(m_allowDecimal, m_allowColons);
}

void NumsOnlyEditField::ShowRefusal(const QString& message)
{
    NumberFieldHint::Show(this, message);
}

bool NumsOnlyEditField::KeyDown(QKeyEvent* event)
{
    if (SelectAllEditField::KeyDown(event))
        return true;
    // Told, and kept: the text stays what was typed, to be read whole. The
    // tip comes with the change of the text.
    if (TypesText(event) && !NumberFieldHint::InForm(event->text(), m_filter))
        Beep();
    return false;
}

void NumsOnlyEditField::insertFromMimeData(const QMimeData* source)
{
    SelectAllEditField::insertFromMimeData(source);
    if (source && source->hasText() && !NumberFieldHint::InForm(source->text().trimmed(), m_filter))
        Beep();
}
