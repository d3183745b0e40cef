#include "preferences/ReportDatesPage.h"

#include "core/Prefs.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "ui/DayPop.h"

#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

ReportDatesPage::ReportDatesPage(QWidget* parent)
    : PrefsPage(10, parent),
      m_startingWith(new QLabel(QStringLiteral("starting with:"), this)),
      m_days(new DayPop(this))
{
    auto* column = new QVBoxLayout(this);
    column->addWidget(new QLabel(QStringLiteral("Default dates for report setup:"), this));
    column->addSpacing(20);
    // The buttons are the page's only radio buttons: one exclusive group.
    for (const char* caption : {"First date in file or project", "Same dates as last report",
                                "First and last dates in current month", "First and last dates in current week"}) {
        auto* button = new QRadioButton(QString::fromUtf8(caption), this);
        m_rules << button;
        column->addWidget(button);
    }
    m_days->setObjectName(QStringLiteral("DaysPop"));
    m_days->setMinimumWidth(164);
    m_startingWith->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* week = new QHBoxLayout;
    week->addSpacing(15);
    week->addWidget(m_startingWith);
    week->addWidget(m_days);
    week->addStretch(1);
    column->addLayout(week);
    column->addStretch(1);

    PrefBinding::Radios(QList<QAbstractButton*>(m_rules.cbegin(), m_rules.cend()), Prefs::kQuickReportDatesRule);
    PrefBinding::Choice(m_days, Prefs::kQuickReportWeekStart);
    PrefsControlTables::ShowFallback(QList<QAbstractButton*>(m_rules.cbegin(), m_rules.cend()),
                                     Prefs::kQuickReportDatesRule, m_rules.front());
    PrefsControlTables::ShowFallback(m_days, Prefs::kQuickReportWeekStart, 0);
    // The weekday counts for the week rule only, however the rule was set;
    // choosing another rule leaves the stored weekday as it is.
    PrefBinding::Follow(m_days, {PrefBinding::Of(Prefs::kQuickReportDatesRule)}, [this] { setWeekControls(); });
}

void ReportDatesPage::setWeekControls()
{
    const bool week = Prefs::BytePrefs(Prefs::kQuickReportDatesRule) == kWeekRule;
    m_days->setEnabled(week);
    m_startingWith->setEnabled(week);
}
