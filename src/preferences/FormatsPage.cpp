#include "preferences/FormatsPage.h"

#include "core/Prefs.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <array>

namespace {

// Symbols and abbreviations take four typed characters.
constexpr int kFormatsMostTyped = 4;

QLineEdit* formatsShortText(const QString& name, Prefs::StringPref pref, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setMaximumWidth(62);
    PrefsControlTables::LimitTyping(field, pref, kFormatsMostTyped);
    PrefBinding::Text(field, pref);
    return field;
}

QLabel* formatsCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

FormatsPage::FormatsPage(QWidget* parent) : PrefsPage(7, parent)
{
    auto* symbol = formatsShortText(QStringLiteral("CurrSymEF"), Prefs::kCurrencySymbol, this);
    symbol->setMaximumWidth(43);

    // The placement buttons have a group of their own.
    auto* placeGroup = new QWidget(this);
    auto* before = new QRadioButton(QStringLiteral("Before"), placeGroup);
    before->setObjectName(QStringLiteral("CurrSymPlacementRB0"));
    auto* after = new QRadioButton(QStringLiteral("After"), placeGroup);
    after->setObjectName(QStringLiteral("CurrSymPlacementRB1"));
    PrefBinding::Radios({before, after}, Prefs::kCurrencySymbolPlacement);
    PrefsControlTables::ShowFallback({before, after}, Prefs::kCurrencySymbolPlacement, before);
    auto* placeLayout = new QHBoxLayout(placeGroup);
    placeLayout->setContentsMargins(0, 0, 0, 0);
    placeLayout->addWidget(before);
    placeLayout->addWidget(after);

    auto* thousands = new QCheckBox(QStringLiteral("Use thousands separator"), this);
    thousands->setObjectName(QStringLiteral("ThousandsSepCB"));
    PrefBinding::Check(thousands, Prefs::kThousandsSeparator);

    auto* applySymbol = new QComboBox(this);
    applySymbol->setObjectName(QStringLiteral("ApplySymbolPM"));
    applySymbol->addItems({QStringLiteral("To totals only"), QStringLiteral("To totals and subtotals"),
                           QStringLiteral("To all currency amounts")});
    PrefBinding::Choice(applySymbol, Prefs::kApplySymbol);
    PrefsControlTables::ShowFallback(applySymbol, Prefs::kApplySymbol, 0);

    auto* currency = new QGridLayout;
    currency->addWidget(new QLabel(QStringLiteral("Symbol:"), this), 0, 0);
    currency->addWidget(symbol, 0, 1);
    currency->addWidget(new QLabel(QStringLiteral("Show:"), this), 0, 2, Qt::AlignRight);
    currency->addWidget(placeGroup, 0, 3);
    currency->addWidget(thousands, 1, 0, 1, 4);
    currency->addWidget(new QLabel(QStringLiteral("Apply symbol:"), this), 2, 0);
    currency->addWidget(applySymbol, 2, 1, 1, 3);
    currency->setColumnStretch(3, 1);

    // Expense and invoice on the first row, payment and retainer below.
    const std::array<Prefs::StringPref, 4> abbreviations{Prefs::kExpenseAbbreviation, Prefs::kPaymentAbbreviation,
                                                         Prefs::kType3Abbreviation, Prefs::kRetainerAbbreviation};
    const std::array<QString, 4> captions{QStringLiteral("Expense:"), QStringLiteral("Payment:"),
                                          QStringLiteral("Invoice:"), QStringLiteral("Retainer:")};
    auto* abbreviationGrid = new QGridLayout;
    for (int n = 0; n < 4; ++n) {
        const int row = n % 2;
        const int column = 2 * (n / 2);
        abbreviationGrid->addWidget(formatsCaption(captions.at(n), this), row, column);
        abbreviationGrid->addWidget(
            formatsShortText(QStringLiteral("AbbrevFld%1").arg(n), abbreviations.at(n), this), row, column + 1);
    }
    abbreviationGrid->setColumnStretch(4, 1);

    // The fixed-rate expense buttons have a group of their own.
    auto* displayGroup = new QWidget(this);
    auto* byAbbreviation = new QRadioButton(QStringLiteral("E"), displayGroup);
    byAbbreviation->setObjectName(QStringLiteral("ExpDisplayRB0"));
    auto* byUnits = new QRadioButton(QStringLiteral("Units (e.g. * 12)"), displayGroup);
    byUnits->setObjectName(QStringLiteral("ExpDisplayRB1"));
    PrefBinding::Radios({byAbbreviation, byUnits}, Prefs::kExpenseQuantityDisplay);
    PrefsControlTables::ShowFallback({byAbbreviation, byUnits}, Prefs::kExpenseQuantityDisplay, byAbbreviation);
    auto* displayLayout = new QVBoxLayout(displayGroup);
    displayLayout->setContentsMargins(0, 0, 0, 0);
    displayLayout->addWidget(byAbbreviation);
    displayLayout->addWidget(byUnits);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrefsControlTables::Heading(QStringLiteral("Currency"), this));
    layout->addLayout(currency);
    layout->addSpacing(12);
    layout->addWidget(PrefsControlTables::Heading(QStringLiteral("Abbreviations"), this));
    layout->addLayout(abbreviationGrid);
    layout->addSpacing(12);
    layout->addWidget(PrefsControlTables::Heading(QStringLiteral("Fixed-rate expense display"), this));
    layout->addWidget(displayGroup);
    layout->addStretch();
}
