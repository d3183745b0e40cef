#pragma once

#include <QString>
#include <memory>

class PrefsPage;
class QWidget;

// The page of that number (1 to 20) of the preferences window, built for
// the parent; null for any other number.
[[nodiscard]] std::unique_ptr<PrefsPage> MakePrefsPage(int number, QWidget* parent);

// The row text of a page in the window's list ("Exporting lists" ...
// "Admin tools"); empty for a number outside 1 to 20.
[[nodiscard]] QString PrefsPageTitle(int number);
