#include "preferences/TimeEntryPage.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "preferences/PrefBinding.h"
#include "preferences/PrefsControlTables.h"
#include "preferences/PrefsPageRules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The number field member that holds the rounding increment.
constexpr int kTimeEntryIncrementMember = 4;

QToolButton* timeEntryArrow(Qt::ArrowType direction, const QString& name, QWidget* parent)
{
    auto* arrow = new QToolButton(parent);
    arrow->setObjectName(name);
    arrow->setArrowType(direction);
    // A click leaves the focus where it is, in the field it steps.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setFixedSize(15, 12);
    return arrow;
}

// Two buttons in a group of their own, side by side.
QWidget* timeEntryPair(QRadioButton*& first, QRadioButton*& second, const QString& firstText,
                       const QString& secondText, const QString& name, QWidget* parent)
{
    auto* group = new QWidget(parent);
    first = new QRadioButton(firstText, group);
    first->setObjectName(name + QLatin1Char('0'));
    second = new QRadioButton(secondText, group);
    second->setObjectName(name + QLatin1Char('1'));
    auto* layout = new QHBoxLayout(group);
    layout->setContentsMargins(5, 0, 0, 0);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addStretch();
    return group;
}

} // namespace

TimeEntryPage::TimeEntryPage(QWidget* parent) : PrefsPage(8, parent)
{
    m_increment = new QLineEdit(this);
    m_increment->setObjectName(QStringLiteral("nef4"));
    m_increment->setMaximumWidth(39);
    PrefsControlTables::BindNumber(m_increment, kTimeEntryIncrementMember);

    auto* up = timeEntryArrow(Qt::UpArrow, QStringLiteral("MinuteIncrementArrowsUp"), this);
    auto* down = timeEntryArrow(Qt::DownArrow, QStringLiteral("MinuteIncrementArrowsDown"), this);
    connect(up, &QToolButton::clicked, this, [this] { step(1, "PrefsWin.MinuteIncrementArrows.Up"); });
    connect(down, &QToolButton::clicked, this, [this] { step(-1, "PrefsWin.MinuteIncrementArrows.Down"); });
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(up);
    arrows->addWidget(down);

    auto* rounding = new QHBoxLayout;
    rounding->addLayout(arrows);
    rounding->addWidget(m_increment);
    rounding->addWidget(new QLabel(QStringLiteral("-minute increments"), this));
    rounding->addStretch();

    QRadioButton* decimal = nullptr;
    QRadioButton* clock = nullptr;
    QWidget* timeFormat = timeEntryPair(decimal, clock, QStringLiteral("1.50"), QStringLiteral("1:30"),
                                        QStringLiteral("TimeFormatRB"), this);
    PrefBinding::Radios({decimal, clock}, Prefs::kHoursDisplay);
    PrefsControlTables::ShowFallback({decimal, clock}, Prefs::kHoursDisplay, decimal);

    QRadioButton* dialog = nullptr;
    QRadioButton* calendar = nullptr;
    QWidget* dates = timeEntryPair(dialog, calendar, QStringLiteral("Dialog"), QStringLiteral("Calendar"),
                                   QStringLiteral("datesrb"), this);
    PrefBinding::Radios({dialog, calendar}, Prefs::kEnterDatesVia);
    PrefsControlTables::ShowFallback({dialog, calendar}, Prefs::kEnterDatesVia, dialog);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PrefsControlTables::Heading(QStringLiteral("Time Entry"), this));
    layout->addWidget(new QLabel(QStringLiteral("Round entries to:"), this));
    layout->addLayout(rounding);
    layout->addSpacing(12);
    layout->addWidget(PrefsControlTables::Heading(QStringLiteral("Time Display"), this));
    layout->addWidget(new QLabel(QStringLiteral("Show time entries as:"), this));
    layout->addWidget(timeFormat);
    layout->addSpacing(12);
    layout->addWidget(PrefsControlTables::Heading(QStringLiteral("Date Entry"), this));
    layout->addWidget(new QLabel(QStringLiteral("Enter dates via:"), this));
    layout->addWidget(dates);
    layout->addStretch();
}

void TimeEntryPage::Leaving()
{
    PrefsControlTables::CommitTyping(m_increment);
}

void TimeEntryPage::step(int by, const char* label)
{
    TrailHandler(label, [&] {
        const PrefsControlTables::NumberMember range = *PrefsControlTables::NumberPref(kTimeEntryIncrementMember);
        // The arrows step the number in sight, typed or stored; a text that
        // is no number counts as 0.
        int held = 0;
        if (!PrefBinding::ParseWhole(m_increment->text(), held))
            held = 0;
        const std::optional<int> stepped = PrefsPageRules::Stepped(held, by, static_cast<int>(range.minimum),
                                                                   static_cast<int>(range.maximum));
        if (!stepped) {
            Globals::CurrentPrompter().Beep();
            return;
        }
        m_increment->setFocus();
        Prefs::Store(Prefs::kBillingIncrement, *stepped);
        // A stored value equal to the old one announces nothing: the field
        // shows it anyway.
        m_increment->setText(QString::number(*stepped));
        m_increment->setModified(false);
        m_increment->selectAll();
    });
}
