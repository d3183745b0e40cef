#include "preferences/HourlyBillingPage.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/PrefsPageRules.h"
#include "ui/MarkupPop.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <memory>

namespace {

constexpr std::array<Prefs::BoolPref, 3> kHourlyBillingTaxFlags{Prefs::kHourlyTax1, Prefs::kHourlyTax2,
                                                                Prefs::kHourlyTax3};
constexpr std::array<Prefs::StringPref, 3> kHourlyBillingTaxNames{Prefs::kTax1Name, Prefs::kTax2Name,
                                                                  Prefs::kTax3Name};

} // namespace

HourlyBillingPage::HourlyBillingPage(QWidget* parent) : PrefsPage(5, parent)
{
    using PrefBinding::Of;

    auto* enable = new QCheckBox(QStringLiteral("Enable hourly billing by:"), this);
    enable->setObjectName(QStringLiteral("EnableHrlyBillingCB"));

    // The two rate buttons have a group of their own.
    auto* rateGroup = new QWidget(this);
    auto* byClient = new QRadioButton(QStringLiteral("Client"), rateGroup);
    byClient->setObjectName(QStringLiteral("BillRateRB1"));
    auto* byProject = new QRadioButton(PrefsControlTables::WithProjectTerm(QStringLiteral("Project")), rateGroup);
    byProject->setObjectName(QStringLiteral("BillRateRB2"));
    PrefBinding::Radios({byClient, byProject}, Prefs::kStandardRateMode, {1, 2});
    // With hourly billing off (mode 0) the buttons keep showing the mode
    // chosen last ("Client" at first), the one switching on gives again.
    auto lastChosen = std::make_shared<QAbstractButton*>(byClient);
    PrefBinding::Follow(byClient, {Of(Prefs::kStandardRateMode)}, [byClient, byProject, lastChosen] {
        const int mode = Prefs::BytePrefs(Prefs::kStandardRateMode);
        if (mode == 1 || mode == 2) {
            *lastChosen = mode == 1 ? byClient : byProject;
            return;
        }
        const QSignalBlocker quiet(*lastChosen);
        (*lastChosen)->setChecked(true);
    });

    PrefBinding::Check(enable, Prefs::kStandardHourlyRate);
    connect(enable, &QCheckBox::clicked, this, [byClient, byProject](bool checked) {
        TrailHandler("PrefsWin.EnableHrlyBillingCB.Action", [&] {
            const int chosen = byClient->isChecked() ? 1 : byProject->isChecked() ? 2 : 0;
            if (const std::optional<int> mode = PrefsPageRules::RateModeOnSwitch(checked, chosen))
                Prefs::Store(Prefs::kStandardRateMode, *mode);
        });
    });

    auto* nameLabel = new QLabel(QStringLiteral("Name for billing rate:"), this);
    auto* name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("HourlyBillingLabelFld"));
    PrefBinding::Text(name, Prefs::kStandardRateName);

    auto* defaults = new QLabel(QStringLiteral("Defaults:"), this);
    auto* retainer = new QCheckBox(QStringLiteral("Apply to retainer"), this);
    retainer->setObjectName(QStringLiteral("HrlyRetainerCB"));
    PrefBinding::Check(retainer, Prefs::kHourlyRetainer);

    auto* markupLabel = new QLabel(QStringLiteral("Markup:"), this);
    m_markup = new MarkupPop(this);
    m_markup->setObjectName(QStringLiteral("HrlyMarkupPM"));
    connect(m_markup, &MarkupPop::Open, this, &HourlyBillingPage::showMarkup);
    connect(m_markup, &QComboBox::activated, this, &HourlyBillingPage::chooseMarkup);
    m_markup->BuildList();
    PrefBinding::Follow(m_markup, {Of(Prefs::kStandardRateMarkupName)}, [this] { showMarkup(); });

    auto* taxesLabel = new QLabel(QStringLiteral("Taxes:"), this);
    auto* taxBoxes = new QVBoxLayout;
    for (int n = 0; n < 3; ++n) {
        auto* box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("HrlyTaxCB%1").arg(n));
        PrefBinding::Check(box, kHourlyBillingTaxFlags.at(n));
        PrefBinding::Follow(box, {Of(kHourlyBillingTaxNames.at(n))}, [box, n] {
            box->setText(PrefsPageRules::TaxNameShown(n, Prefs::StringPrefs(kHourlyBillingTaxNames.at(n))));
        });
        // Nothing in the window shows these boxes; their settings are kept
        // for the standard hourly rate all the same.
        box->hide();
        taxBoxes->addWidget(box);
        m_taxBoxes << box;
    }
    // Nor its caption, which would stand beside nothing.
    taxesLabel->hide();

    m_rateControls = {byClient, byProject, nameLabel, name, defaults, retainer, markupLabel, taxesLabel};
    PrefBinding::Follow(
        this, {Of(Prefs::kStandardHourlyRate), Of(Prefs::kTax1Rate), Of(Prefs::kTax2Rate), Of(Prefs::kTax3Rate)},
        [this] { enableControls(); });

    auto* rateLayout = new QVBoxLayout(rateGroup);
    rateLayout->setContentsMargins(20, 0, 0, 0);
    rateLayout->addWidget(byClient);
    rateLayout->addWidget(byProject);

    auto* defaultsLayout = new QGridLayout;
    defaultsLayout->setContentsMargins(20, 0, 0, 0);
    defaultsLayout->addWidget(retainer, 0, 0, 1, 2);
    defaultsLayout->addWidget(markupLabel, 1, 0);
    defaultsLayout->addWidget(m_markup, 1, 1);
    defaultsLayout->addWidget(taxesLabel, 2, 0, Qt::AlignTop);
    defaultsLayout->addLayout(taxBoxes, 2, 1);
    defaultsLayout->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(enable);
    layout->addWidget(rateGroup);
    layout->addSpacing(8);
    layout->addWidget(nameLabel);
    layout->addWidget(name);
    layout->addSpacing(8);
    layout->addWidget(defaults);
    layout->addLayout(defaultsLayout);
    layout->addStretch();
}

void HourlyBillingPage::Fill()
{
    Trail("HourlyBillingPage.Fill", [&] {
        m_markup->BuildList();
        enableControls();
    });
}

void HourlyBillingPage::showMarkup()
{
    // Showing the chosen markup is no choice: nothing is stored.
    const QSignalBlocker quiet(m_markup);
    m_markup->init(Prefs::StringPrefs(Prefs::kStandardRateMarkupName));
}

void HourlyBillingPage::chooseMarkup(int row)
{
    TrailHandler("PrefsWin.HrlyMarkupPM.Change", [&] {
        // The row may be the one already shown: take its percentage afresh.
        m_markup->HandleChoice(row);
        Prefs::Store(Prefs::kStandardRateMarkupName, m_markup->itemText(row));
        Prefs::Store(Prefs::kStandardRateMarkupPercent, m_markup->GetPercentage());
    });
}

void HourlyBillingPage::enableControls()
{
    const std::array<double, 3> rates{Prefs::DoublePrefs(Prefs::kTax1Rate), Prefs::DoublePrefs(Prefs::kTax2Rate),
                                      Prefs::DoublePrefs(Prefs::kTax3Rate)};
    const PrefsPageRules::HourlyControls enabled =
        PrefsPageRules::HourlyEnabling(Prefs::BoolPrefs(Prefs::kStandardHourlyRate), m_markup->count(), rates);
    for (QWidget* control : m_rateControls)
        control->setEnabled(enabled.rateChoices);
    m_markup->setEnabled(enabled.markup);
    for (int n = 0; n < m_taxBoxes.size(); ++n)
        m_taxBoxes.at(n)->setEnabled(enabled.taxes.at(static_cast<size_t>(n)));
}
