#pragma once

#include <QChar>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;
class QMenuBar;

// The Alt letters of menus: each title of a bar and each item of a menu
// has a letter of its own ("&" before it in the caption), so every command
// can be reached from the keyboard. A caption keeps its words; only the
// marker is added. "&&" stands for a shown "&" and never marks a letter.
namespace MenuMnemonics {

// The letter a caption marks, in lower case; a null QChar when it marks none.
[[nodiscard]] QChar Letter(const QString& caption);

// The caption without its marker ("&&" stays as it is).
[[nodiscard]] QString WithoutLetter(const QString& caption);

// The caption with a marker before the first of its letters and digits
// that is not taken (lower case), the first characters of its words before
// the others; the caption as it is when it has a marker already or no
// free letter.
[[nodiscard]] QString WithLetter(const QString& caption, const QSet<QChar>& taken);

// The captions with a letter each, as the items of one menu get theirs: a
// letter already marked stays unless an earlier caption has it or it is in
// taken; no caption takes a letter in taken. Empty captions stay empty.
[[nodiscard]] QStringList WithLetters(const QStringList& captions, const QSet<QChar>& taken = {});

// Gives every item of the menu and of its submenus a letter of its own in
// its menu. A letter already there stays, unless an earlier item has it.
// Separators and items without text are left out.
void Assign(QMenu* menu);

// The same for items shown together in one menu (no submenus entered), so
// items shared by several menus can carry their letters before any menu is
// built.
void Assign(const QList<QAction*>& items);

// The same for the bar's titles and every menu, now and again each time a
// menu is about to show, so items renamed or added later get their letters
// before they are seen. Call it once the bar is built, after the bar's own
// handlers of aboutToShow are connected (they may rename items).
void Keep(QMenuBar* bar);

} // namespace MenuMnemonics
