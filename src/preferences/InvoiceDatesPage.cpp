#include "preferences/InvoiceDatesPage.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "ui/DayPop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The periods in the order the page lists them, with their captions.
struct InvoiceDatesChoice {
    int period;
    const char* caption;
};
constexpr InvoiceDatesChoice kInvoiceDatesChoices[] = {
    {4, "First and last dates in project"},     {5, "Same dates as last invoice"},
    {0, "First and last days of current month"}, {1, "First and last days of last month"},
    {2, "First and last days of this week"},     {3, "First and last days of last week"},
};

} // namespace

InvoiceDatesPage::InvoiceDatesPage(QWidget* parent)
    : PrefsPage(15, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Default invoice dates:"), this));
    QList<int> periods;
    for (const InvoiceDatesChoice& choice : kInvoiceDatesChoices) {
        auto* button = new QRadioButton(QString::fromLatin1(choice.caption), this);
        m_buttons << button;
        periods << choice.period;
        auto* indented = new QHBoxLayout;
        indented->addSpacing(6);
        indented->addWidget(button);
        layout->addLayout(indented);
    }
    PrefBinding::Radios({m_buttons.begin(), m_buttons.end()}, Prefs::kInvoiceDefaultPeriod, periods);
    PrefsControlTables::ShowFallback({m_buttons.begin(), m_buttons.end()}, Prefs::kInvoiceDefaultPeriod,
                                     m_buttons.front());

    m_weekStartLabel = new QLabel(QStringLiteral("Weeks begin:"), this);
    m_weekStart = new DayPop(this);
    PrefBinding::Choice(m_weekStart, Prefs::kInvoiceWeekStart);
    PrefsControlTables::ShowFallback(m_weekStart, Prefs::kInvoiceWeekStart, 0);
    auto* weekRow = new QHBoxLayout;
    weekRow->addSpacing(37);
    weekRow->addWidget(m_weekStartLabel);
    weekRow->addWidget(m_weekStart);
    weekRow->addStretch();
    layout->addLayout(weekRow);
    layout->addStretch();

    PrefBinding::Follow(this, {PrefBinding::Of(Prefs::kInvoiceDefaultPeriod)},
                        [this] { TrailHandler("PrefsWin.InvDateRB().Action", [&] { SetInvoiceControls(); }); });
}

QRadioButton* InvoiceDatesPage::PeriodButton(int period) const
{
    for (qsizetype i = 0; i < m_buttons.size(); ++i) {
        if (kInvoiceDatesChoices[i].period == period)
            return m_buttons.at(i);
    }
    return nullptr;
}

void InvoiceDatesPage::SetInvoiceControls()
{
    Trail("PrefsWin.SetInvoiceControls", [&] {
        const bool enabled = WeekStartApplies(Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod));
        m_weekStartLabel->setEnabled(enabled);
        m_weekStart->setEnabled(enabled);
    });
}
