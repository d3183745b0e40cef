#pragma once

#include "core/PrefsIndex.h"

class ColorChooserRect;
class QLineEdit;
class QWidget;

// Pieces the invoice pages of the preferences window share: number fields
// of one look and colour swatches bound to a colour setting.
namespace InvoicePageParts {

// A field for a number of about width points. Whatever is typed stays in
// sight: its binding refuses on leaving, with a message, what is not a
// number in range.
[[nodiscard]] QLineEdit* NumberField(QWidget* parent, int width);

// A swatch that shows the colour setting and follows it; a colour the user
// confirms is stored, a cancelled picker stores nothing.
void BindColor(ColorChooserRect* swatch, Prefs::DoublePref pref);

} // namespace InvoicePageParts
