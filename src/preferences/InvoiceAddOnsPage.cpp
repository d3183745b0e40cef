#include "preferences/InvoiceAddOnsPage.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "preferences/InvoicePageParts.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "reports/engine/ReportControl.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The lead-in text and the days it is due in are members of the shared
// families; the interest period is a day count like them, stored as a
// signed 16-bit number.
constexpr int kInvoiceAddOnsLeadInMember = 9;
constexpr int kInvoiceAddOnsDueDaysMember = 16;
constexpr int kInvoiceAddOnsMaxDays = 32767;
// Interest in percent per period, to a thousandth of a percent.
constexpr double kInvoiceAddOnsMaxRate = 100.0;
constexpr int kInvoiceAddOnsRateDecimals = 3;

} // namespace

InvoiceAddOnsPage::InvoiceAddOnsPage(QWidget* parent)
    : PrefsPage(16, parent)
{
    m_paymentDue = new QCheckBox(QStringLiteral("Show payment due date"), this);
    PrefBinding::Check(m_paymentDue, Prefs::kInvoiceDueDateMessage);

    auto* due = new QGroupBox(this);
    auto* grid = new QGridLayout(due);
    auto* leadInLabel = new QLabel(QStringLiteral("Lead-in text:"), due);
    m_leadIn = new QLineEdit(due);
    m_leadIn->setMinimumWidth(172);
    PrefsControlTables::BindText(m_leadIn, kInvoiceAddOnsLeadInMember);
    grid->addWidget(leadInLabel, 0, 0);
    grid->addWidget(m_leadIn, 0, 1, 1, 3);

    m_dueDays = InvoicePageParts::NumberField(due, 49);
    PrefsControlTables::BindNumber(m_dueDays, kInvoiceAddOnsDueDaysMember);
    auto* daysLabel = new QLabel(QStringLiteral("days past invoice date"), due);
    grid->addWidget(m_dueDays, 1, 0);
    grid->addWidget(daysLabel, 1, 1, 1, 3);

    auto* exampleLabel = new QLabel(QStringLiteral("Example:"), due);
    QFont bold = exampleLabel->font();
    bold.setBold(true);
    exampleLabel->setFont(bold);
    // Always greyed: it shows what the line will read, it is not edited.
    m_sample = new QLabel(due);
    m_sample->setEnabled(false);
    grid->addWidget(exampleLabel, 2, 0);
    grid->addWidget(m_sample, 2, 1, 1, 3);

    auto* showInLabel = new QLabel(QStringLiteral("Show in:"), due);
    m_place = {new QRadioButton(QStringLiteral("Footer"), due), new QRadioButton(QStringLiteral("Header"), due)};
    PrefBinding::Radios({m_place.at(0), m_place.at(1)}, Prefs::kDueDateMessagePlace);
    PrefsControlTables::ShowFallback({m_place.at(0), m_place.at(1)}, Prefs::kDueDateMessagePlace, m_place.at(0));
    grid->addWidget(showInLabel, 3, 0, Qt::AlignRight);
    grid->addWidget(m_place.at(0), 3, 1);
    grid->addWidget(m_place.at(1), 3, 2);
    grid->setColumnStretch(3, 1);

    m_dueDateControls = {leadInLabel, m_leadIn, m_dueDays, daysLabel, exampleLabel, showInLabel,
                         m_place.at(0), m_place.at(1)};

    auto* interest = new QGroupBox(QStringLiteral("Balance-forward invoice add-ons"), this);
    auto* interestRow = new QHBoxLayout(interest);
    m_interestRate = InvoicePageParts::NumberField(interest, 46);
    PrefBinding::Decimal(m_interestRate, Prefs::kInterestRate, 0.0, kInvoiceAddOnsMaxRate, kInvoiceAddOnsRateDecimals);
    // A period of no days adds no interest: the invoice setup says so.
    m_interestDays = InvoicePageParts::NumberField(interest, 46);
    PrefBinding::Whole(m_interestDays, Prefs::kInterestPeriodDays, 0, kInvoiceAddOnsMaxDays);
    interestRow->addWidget(new QLabel(QStringLiteral("Interest:"), interest));
    interestRow->addWidget(m_interestRate);
    interestRow->addWidget(new QLabel(QStringLiteral("% after"), interest));
    interestRow->addWidget(m_interestDays);
    interestRow->addWidget(new QLabel(QStringLiteral("days"), interest));
    interestRow->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paymentDue);
    layout->addWidget(due);
    layout->addWidget(interest);
    layout->addStretch();

    using PrefBinding::Of;
    PrefBinding::Follow(this, {Of(Prefs::kInvoiceDueDateMessage)}, [this] {
        TrailHandler("PrefsWin.PaymentDueCB.Action",
                     [&] { EnablePaymentDueDateControls(Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage)); });
    });
    PrefBinding::Follow(
        this, {Of(Prefs::kInvoiceDueDateMessage), Of(Prefs::kDueDateMessage), Of(Prefs::kPaymentTermDays)},
        [this] { TrailHandler("PrefsWin.PaymentDueCB.Action", [&] { ShowDueDateSample(); }); });
}

void InvoiceAddOnsPage::Fill()
{
    Trail("PrefsWin.InvoiceAddOns.Fill", [&] { ShowDueDateSample(); });
}

QString InvoiceAddOnsPage::DueDateSample()
{
    return Trail("PrefsWin.DueDateSample", [&]() -> QString {
        if (!Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage))
            return {};
        return ReportControl::InvoiceDueDateMessage(QDate::currentDate(), true);
    });
}

void InvoiceAddOnsPage::EnablePaymentDueDateControls(bool enabled)
{
    Trail("PrefsWin.EnablePaymentDueDateControls", [&] {
        for (QWidget* control : m_dueDateControls)
            control->setEnabled(enabled);
    });
}

void InvoiceAddOnsPage::ShowDueDateSample()
{
    Trail("PrefsWin.ShowDueDateSample", [&] { m_sample->setText(DueDateSample()); });
}
