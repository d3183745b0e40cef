#pragma once

#include <QString>

class QWidget;

// Reads and writes the text of any text control the windows place: a
// one-line field, a text area or one of the program's own fields. Writing
// raises the control's own change signal, as owners expect.
namespace TextControl {

[[nodiscard]] QString Text(const QWidget* control);
void SetText(QWidget* control, const QString& text);
// Selects the control's whole text.
void SelectAll(QWidget* control);

} // namespace TextControl
