/*
 * Builds the controls for an invoice's layout options and passes each change on to the shared
 * InvoiceSetup under that option's key. The constructor creates and arranges the controls before
 * it connects them; Fill then loads the stored defaults. A change made by hand or through
 * SetChoices takes the same signal path to OptionChanged, while ApplyPresets moves the controls
 * with the setup's Ignore flag raised. Choices reads the controls back into one value, which is
 * also what "Set As Defaults" stores.
 */
#include "invoices/InvoiceSetupOptionsPage.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "invoices/InvoiceSetupControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <utility>

InvoiceSetupOptionsPage::InvoiceSetupOptionsPage(InvoiceSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(setup)
{
    using InvoiceSetupControls::Box;
    AmountDueChoicePM = new QComboBox(this);
    AmountDueChoicePM->setFont(InvoiceSetupControls::SmallFont(AmountDueChoicePM));
    IncludeClientNamesCB =
        Box(InvoiceSetup::WithProjectTerm(QStringLiteral("Display client in project names"), true), false, this);
    OmitInvDateCB = Box(QStringLiteral("Omit Invoice date"), false, this);
    OmitInvNum = Box(QStringLiteral("Omit Invoice number"), false, this);
    OmitProjTotals = Box(InvoiceSetup::WithProjectTerm(QStringLiteral("Omit project totals"), true), false, this);
    HeaderOnFirstPgCB = Box(QStringLiteral("Header on first page only"), false, this);
    BackgroundOnFirstPageOnlyCB = Box(QStringLiteral("Restrict background to first page"), false, this);
    // Disabled until OfferBackgroundChoice enables it. A disabled box still holds its tick, and
    // Choices reports that tick all the same.
    BackgroundOnFirstPageOnlyCB->setEnabled(false);
    SetDefaultsBtn = new QPushButton(QStringLiteral("Set As Defaults"), this);
    // Keeps Return in the window from pressing this button once it has the focus, which would
    // overwrite the stored defaults.
    SetDefaultsBtn->setAutoDefault(false);

    auto* amountDue = new QHBoxLayout;
    amountDue->addWidget(new QLabel(QStringLiteral("Show Amount due in:"), this));
    amountDue->addWidget(AmountDueChoicePM);
    amountDue->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(amountDue);
    for (QWidget* box : std::initializer_list<QWidget*>{IncludeClientNamesCB, OmitInvDateCB, OmitInvNum, OmitProjTotals,
                                                        HeaderOnFirstPgCB, BackgroundOnFirstPageOnlyCB})
        layout->addWidget(box);
    layout->addStretch(1);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(SetDefaultsBtn);
    defaults->addStretch(1);
    layout->addLayout(defaults);

    InvoiceSetupControls::Name({{AmountDueChoicePM, "AmountDueChoicePM"},
                                {IncludeClientNamesCB, "IncludeClientNamesCB"},
                                {OmitInvDateCB, "OmitInvDateCB"},
                                {OmitInvNum, "OmitInvNum"},
                                {OmitProjTotals, "OmitProjTotals"},
                                {HeaderOnFirstPgCB, "HeaderOnFirstPgCB"},
                                {BackgroundOnFirstPageOnlyCB, "BackgroundOnFirstPageOnlyCB"},
                                {SetDefaultsBtn, "SetDefaultsBtn"}});
    // Has to come last: the handlers attach to the controls created above, and the pointers are
    // null until then.
    connectHandlers();
}

void InvoiceSetupOptionsPage::connectHandlers()
{
    // A failure is labelled with the window, the control and the event: to
    // the user and in the error trail the page is the setup window.
    connect(AmountDueChoicePM, &QComboBox::currentIndexChanged, this, [this](int row) {
        TrailHandler("InvoiceSetupWin.AmountDueChoicePM.Change", [&] {
            // The pop-up reports -1 when no row is selected, and that is not a choice to record.
            // Otherwise the row itself is the value: 0 for Header, 1 for Footer, 2 for "Don't
            // show".
            if (row >= 0)
                m_setup.OptionChanged(InvoiceSetup::kAmountDueKey, row);
        });
    });
    const std::pair<QCheckBox*, QString> options[] = {
        {HeaderOnFirstPgCB, InvoiceSetup::kHeaderFirstKey},    {OmitInvNum, InvoiceSetup::kOmitNumberKey},
        {OmitInvDateCB, InvoiceSetup::kOmitDateKey},           {IncludeClientNamesCB, InvoiceSetup::kClientNamesKey},
        {OmitProjTotals, InvoiceSetup::kOmitProjTotalsKey},    {BackgroundOnFirstPageOnlyCB, InvoiceSetup::kBackgroundFirstKey},
    };
    // The array is gone when this method returns, so each lambda holds its own copy of the key; a
    // reference would dangle by the first click.
    for (const auto& [box, key] : options)
        connect(box, &QCheckBox::toggled, this, [this, key = key](bool checked) {
            TrailHandler("InvoiceSetupWin.OptionCB.Action", [&] { m_setup.OptionChanged(key, checked); });
        });
    connect(SetDefaultsBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("InvoiceSetupWin.SetDefaultsBtn.Action", [&] { SetDefaultsBtn_Action(); }); });
}

void InvoiceSetupOptionsPage::Fill()
{
    {
        // Adding items to an empty pop-up selects row 0 and emits the change. Unblocked, that
        // would report "Header" to the setup as if the user had picked it.
        const QSignalBlocker refill(AmountDueChoicePM);
        AmountDueChoicePM->addItems({QStringLiteral("Header"), QStringLiteral("Footer"), QStringLiteral("Don't show")});
        // A reference, so the correction below also lands in the preference: a stored 5 becomes 0
        // there and the pop-up opens on "Header", while a stored 2 stays and opens on "Don't
        // show".
        int& amountDue = Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation);
        if (amountDue < 0 || amountDue > 2)
            amountDue = 0;
        AmountDueChoicePM->setCurrentIndex(amountDue);
    }
    // The blocker above covers the pop-up alone. A box whose tick changes from here on does run
    // its toggled handler.
    HeaderOnFirstPgCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceHeaderFirstPageDefault));
    OmitInvNum->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceOmitNumberDefault));
    OmitInvDateCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceOmitDateDefault));
    IncludeClientNamesCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceClientNamesDefault));
    OmitProjTotals->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceOmitProjectTotalsDefault));
    BackgroundOnFirstPageOnlyCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceBackgroundFirstPageDefault));
}

void InvoiceSetupOptionsPage::ApplyPresets(const InvoiceSetup::TemplatePresets& presets)
{
    // A preset is no change of the user's: the invoice and the recorded
    // layout changes stay as they are.
    m_setup.Ignore = true;
    // The client names box is left out: a template's presets do not move it.
    HeaderOnFirstPgCB->setChecked(presets.headerFirstPage);
    BackgroundOnFirstPageOnlyCB->setChecked(presets.backgroundFirstPage);
    OmitInvDateCB->setChecked(presets.omitDate);
    OmitInvNum->setChecked(presets.omitNumber);
    OmitProjTotals->setChecked(presets.omitProjectTotals);
    AmountDueChoicePM->setCurrentIndex(presets.amountDue);
    // Lowered outright, not put back to its earlier value, so a caller that had raised Ignore
    // itself finds it down after this call.
    m_setup.Ignore = false;
}

void InvoiceSetupOptionsPage::SetDefaultsBtn_Action()
{
    // Stores what the page shows at this moment, so values that came from a template's presets
    // become defaults as well.
    InvoiceSetup::SetOptionDefaults(Choices());
}

InvoiceOptionChoices InvoiceSetupOptionsPage::Choices() const
{
    InvoiceOptionChoices choices;
    // This is -1 while the pop-up has no selected row, as before Fill.
    choices.amountDue = AmountDueChoicePM->currentIndex();
    choices.clientNames = IncludeClientNamesCB->isChecked();
    choices.headerFirstPage = HeaderOnFirstPgCB->isChecked();
    choices.omitDate = OmitInvDateCB->isChecked();
    choices.omitNumber = OmitInvNum->isChecked();
    choices.omitProjectTotals = OmitProjTotals->isChecked();
    choices.backgroundFirstPage = BackgroundOnFirstPageOnlyCB->isChecked();
    return choices;
}

void InvoiceSetupOptionsPage::SetChoices(const InvoiceOptionChoices& choices)
{
    // A control emits only when its value really changes. With row 0 showing, a choice of 1
    // reaches OptionChanged as 1; a choice of 0 reports nothing.
    AmountDueChoicePM->setCurrentIndex(choices.amountDue);
    IncludeClientNamesCB->setChecked(choices.clientNames);
    HeaderOnFirstPgCB->setChecked(choices.headerFirstPage);
    OmitInvDateCB->setChecked(choices.omitDate);
    OmitInvNum->setChecked(choices.omitNumber);
    OmitProjTotals->setChecked(choices.omitProjectTotals);
    BackgroundOnFirstPageOnlyCB->setChecked(choices.backgroundFirstPage);
}

void InvoiceSetupOptionsPage::OfferBackgroundChoice(bool offered)
{
    // Changes only whether the box can be clicked. The tick stays, so withdrawing the offer does
    // not clear it.
    BackgroundOnFirstPageOnlyCB->setEnabled(offered);
}
