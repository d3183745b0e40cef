#include "preferences/TaxesPage.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/PrefsPageRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TaxesPage::TaxesPage(QWidget* parent) : PrefsPage(6, parent)
{
    using PrefBinding::Of;

    auto* rows = new QGridLayout;
    QList<QWidget*> taxRows[3];
    for (int n = 0; n < 3; ++n) {
        auto* title = new QLabel(QStringLiteral("Tax %1").arg(n + 1), this);
        auto* rateLabel = new QLabel(QStringLiteral("Rate:"), this);
        auto* rate = new QLineEdit(this);
        rate->setObjectName(QStringLiteral("nef%1").arg(n));
        rate->setMaximumWidth(60);
        PrefsControlTables::BindNumber(rate, n);
        auto* percent = new QLabel(QStringLiteral("%"), this);
        QFont bold = percent->font();
        bold.setBold(true);
        percent->setFont(bold);
        auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
        auto* name = new QLineEdit(this);
        name->setObjectName(QStringLiteral("ef%1").arg(6 + n));
        PrefsControlTables::BindText(name, 6 + n);
        // An empty name goes by its default wherever taxes are named.
        name->setPlaceholderText(PrefsPageRules::TaxNameShown(n, {}));

        rows->addWidget(title, 2 * n, 0, 1, 5);
        rows->addWidget(rateLabel, 2 * n + 1, 0);
        rows->addWidget(rate, 2 * n + 1, 1);
        rows->addWidget(percent, 2 * n + 1, 2);
        rows->addWidget(nameLabel, 2 * n + 1, 3);
        rows->addWidget(name, 2 * n + 1, 4);
        taxRows[n] = {title, rateLabel, rate, percent, nameLabel, name};
    }
    rows->setColumnStretch(4, 1);
    m_tax2Row = taxRows[1];
    m_tax3Row = taxRows[2];

    auto* cumulative = new QCheckBox(QStringLiteral("Make taxes cumulative"), this);
    cumulative->setObjectName(QStringLiteral("CumTaxesCB"));
    PrefBinding::Check(cumulative, Prefs::kCumulativeTaxes);
    m_cumulative = cumulative;

    // The base buttons have a group of their own.
    auto* baseGroup = new QWidget(this);
    auto* net = new QRadioButton(QStringLiteral("Net charges"), baseGroup);
    net->setObjectName(QStringLiteral("taxRB0"));
    auto* markedUp = new QRadioButton(QStringLiteral("Marked-up charges"), baseGroup);
    markedUp->setObjectName(QStringLiteral("taxRB1"));
    PrefBinding::Radios({net, markedUp}, Prefs::kTaxBase);
    PrefsControlTables::ShowFallback({net, markedUp}, Prefs::kTaxBase, net);
    m_taxBase = {net, markedUp};
    auto* baseLayout = new QVBoxLayout(baseGroup);
    baseLayout->setContentsMargins(17, 0, 0, 0);
    baseLayout->addWidget(net);
    baseLayout->addWidget(markedUp);

    PrefBinding::Follow(this, {Of(Prefs::kTax1Rate), Of(Prefs::kTax2Rate)}, [this] { enableRows(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addSpacing(8);
    layout->addWidget(cumulative);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Apply taxes to:"), this));
    layout->addWidget(baseGroup);
    layout->addStretch();
}

void TaxesPage::Fill() { nameUnnamedTaxes(); }

void TaxesPage::Leaving() { nameUnnamedTaxes(); }

void TaxesPage::nameUnnamedTaxes()
{
    Trail("PrefsWin.CheckTaxNames", [&] {
        const Prefs::StringPref names[] = {Prefs::kTax1Name, Prefs::kTax2Name, Prefs::kTax3Name};
        for (int n = 0; n < 3; ++n) {
            // A name of blanks is a name the user chose.
            if (Prefs::StringPrefs(names[n]).isEmpty())
                Prefs::Store(names[n], PrefsPageRules::TaxNameShown(n, {}));
        }
    });
}

void TaxesPage::enableRows()
{
    const PrefsPageRules::TaxRows enabled =
        PrefsPageRules::TaxEnabling(Prefs::DoublePrefs(Prefs::kTax1Rate), Prefs::DoublePrefs(Prefs::kTax2Rate));
    for (QWidget* control : m_tax2Row)
        control->setEnabled(enabled.tax2);
    for (QWidget* control : m_taxBase)
        control->setEnabled(enabled.taxBase);
    for (QWidget* control : m_tax3Row)
        control->setEnabled(enabled.tax3);
    m_cumulative->setEnabled(enabled.cumulative);
}
