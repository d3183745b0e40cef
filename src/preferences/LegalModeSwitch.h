#pragma once

#include <QString>

// What switching legal mode says and renames. Legal mode calls projects
// matters: switching it puts the new word into the project term, whatever
// the user had made of it, and tells the user so.
namespace LegalModeSwitch {

// The word the project term takes ("Matter" when legal mode is on,
// "Project" when off) and the word it is said to leave.
[[nodiscard]] QString NewWord(bool legal);
[[nodiscard]] QString OldWord(bool legal);

// The message told after the switch.
[[nodiscard]] QString Message(bool legal);

// A text with every old word replaced by the new one ("Clients & Projects"
// becomes "Clients & Matters" when legal mode goes on).
[[nodiscard]] QString RowText(const QString& text, bool legal);

} // namespace LegalModeSwitch
