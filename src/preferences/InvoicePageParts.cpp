#include "preferences/InvoicePageParts.h"

#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/UtilitiesNumbers.h"
#include "ui/ColorChooserRect.h"

#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

namespace InvoicePageParts {

namespace {

// Whatever is typed stays in sight: the binding refuses on leaving, with a
// message, what is not a number in range.
QLineEdit* invoicePartsField(QWidget* parent, int width)
{
    auto* field = new QLineEdit(parent);
    field->setMinimumWidth(width);
    field->setMaximumWidth(width + 30);
    return field;
}

} // namespace

QLineEdit* WholeField(QWidget* parent, int width)
{
    return invoicePartsField(parent, width);
}

QLineEdit* DecimalField(QWidget* parent, int width)
{
    return invoicePartsField(parent, width);
}

void BindColor(ColorChooserRect* swatch, Prefs::DoublePref pref)
{
    const auto show = [swatch, pref] { swatch->FillColor(Utilities::NumToColor(Prefs::DoublePrefs(pref))); };
    show();
    QObject::connect(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed, swatch,
                     [show, index = pref.index](Prefs::Array array, int at) {
                         if (array == Prefs::Array::Double && at == index)
                             show();
                     });
    QObject::connect(swatch, &ColorChooserRect::ColorSelected, swatch,
                     [pref](const QColor& color) { Prefs::Store(pref, Utilities::ColorToNum(color)); });
}

QString WithProjectTerm(const QString& caption, bool all)
{
    const QString word = QStringLiteral("project");
    const QString term = Globals::ProjStr(1);
    QString text = caption;
    if (all)
        return text.replace(word, term, Qt::CaseInsensitive);
    const qsizetype at = text.indexOf(word, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.replace(at, word.size(), term);
}

} // namespace InvoicePageParts
