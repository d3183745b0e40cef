#pragma once

#include "core/PrefsIndex.h"

#include <QString>

class ColorChooserRect;
class QLineEdit;
class QWidget;

// Pieces the invoice pages of the preferences window share: number fields
// that take only what their setting can hold, colour swatches bound to a
// colour setting, and captions that say the user's word for a project.
namespace InvoicePageParts {

// A field for a whole number of days: it takes digits only.
[[nodiscard]] QLineEdit* WholeField(QWidget* parent, int width);
// A field for a decimal number in the user's locale: digits and one
// decimal separator.
[[nodiscard]] QLineEdit* DecimalField(QWidget* parent, int width);

// A swatch that shows the colour setting and follows it; a colour the user
// confirms is stored, a cancelled picker stores nothing.
void BindColor(ColorChooserRect* swatch, Prefs::DoublePref pref);

// The caption with "project" (in any letter case) said as the project term
// ("Project", or "Matter" in legal mode): its first occurrence, or all.
[[nodiscard]] QString WithProjectTerm(const QString& caption, bool all);

} // namespace InvoicePageParts
