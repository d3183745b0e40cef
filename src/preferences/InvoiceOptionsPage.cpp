#include "preferences/InvoiceOptionsPage.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "preferences/InvoicePageParts.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "ui/ColorChooserRect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// The day fields of the overdue rows are number field members 10 to 12.
constexpr int kInvoiceOptionsFirstDaysMember = 10;

constexpr std::array<Prefs::DoublePref, 3> kInvoiceOptionsColors{Prefs::kOverdueColor1, Prefs::kOverdueColor2,
                                                                  Prefs::kOverdueColor3};

} // namespace

InvoiceOptionsPage::InvoiceOptionsPage(QWidget* parent)
    : PrefsPage(14, parent)
{
    // Nothing else let the user choose it: the invoice setup proposes a
    // single project's job number as the invoice number while it is set.
    m_jobNumber = new QCheckBox(QStringLiteral("Use job number for invoice number"), this);
    PrefBinding::Check(m_jobNumber, Prefs::kInvoiceNumberFromJobNumber);

    m_amountDue = new QComboBox(this);
    m_amountDue->addItems({QStringLiteral("Show in header"), QStringLiteral("Show in footer"),
                           QStringLiteral("Don't show")});
    PrefBinding::Choice(m_amountDue, Prefs::kDefaultAmountDueLocation);
    PrefsControlTables::ShowFallback(m_amountDue, Prefs::kDefaultAmountDueLocation, 0);
    auto* amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Amount due:"), this));
    amountRow->addWidget(m_amountDue);
    amountRow->addStretch();

    m_excludeClientNames = new QCheckBox(
        PrefsControlTables::WithProjectTerm(QStringLiteral("Don't display client in project names")), this);
    PrefBinding::Check(m_excludeClientNames, Prefs::kInvoiceClientNamesDefault, true);

    auto* overdue = new QGroupBox(QStringLiteral("Overdue invoice listing colors:"), this);
    auto* rows = new QGridLayout(overdue);
    for (int row = 0; row < 3; ++row) {
        m_overdueDays.at(row) = InvoicePageParts::NumberField(overdue, 38);
        PrefsControlTables::BindNumber(m_overdueDays.at(row), kInvoiceOptionsFirstDaysMember + row);
        auto* swatch = new ColorChooserRect(overdue);
        swatch->setFixedSize(16, 16);
        swatch->LineColor(Qt::black);
        m_overdueColor.at(row) = swatch;
        InvoicePageParts::BindColor(swatch, kInvoiceOptionsColors.at(row));
        rows->addWidget(new QLabel(QStringLiteral("> "), overdue), row, 0);
        rows->addWidget(m_overdueDays.at(row), row, 1);
        rows->addWidget(new QLabel(QStringLiteral("days"), overdue), row, 2);
        rows->addWidget(swatch, row, 3);
    }
    rows->setColumnStretch(4, 1);

    m_categoryName = new QLineEdit(this);
    m_categoryName->setMinimumWidth(290);
    PrefBinding::Text(m_categoryName, Prefs::kInvoiceCategoryName);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_jobNumber);
    layout->addLayout(amountRow);
    layout->addWidget(m_excludeClientNames);
    layout->addWidget(overdue);
    layout->addWidget(new QLabel(QStringLiteral("Name for Invoice Category:"), this));
    layout->addWidget(m_categoryName);
    layout->addStretch();
}

void InvoiceOptionsPage::Leaving()
{
    Trail("PreferencesWin.UpdateInvoiceCategoryName", [&] {
        // The alert takes the focus from the window, which leaves it again.
        if (m_leaving)
            return;
        const QScopedValueRollback<bool> leaving(m_leaving, true);
        const QString told = m_rename.Run();
        if (!told.isEmpty())
            Globals::MyAlert(told);
    });
}
