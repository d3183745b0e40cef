#include "preferences/InvoicePageParts.h"

#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"
#include "preferences/PrefBinding.h"
#include "ui/ColorChooserRect.h"

#include <QLineEdit>

namespace InvoicePageParts {

QLineEdit* NumberField(QWidget* parent, int width)
{
    auto* field = new QLineEdit(parent);
    field->setMinimumWidth(width);
    field->setMaximumWidth(width + 30);
    return field;
}

void BindColor(ColorChooserRect* swatch, Prefs::DoublePref pref)
{
    PrefBinding::Follow(swatch, {PrefBinding::Of(pref)},
                        [swatch, pref] { swatch->FillColor(Utilities::NumToColor(Prefs::DoublePrefs(pref))); });
    QObject::connect(swatch, &ColorChooserRect::ColorSelected, swatch,
                     [pref](const QColor& color) { Prefs::Store(pref, Utilities::ColorToNum(color)); });
}

} // namespace InvoicePageParts
