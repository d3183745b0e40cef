#include "ui/DateFieldTeller.h"
#include "ui/StartEndDateCC.h"

#include "ui/NumberFieldHint.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "ui/CalendarBtn.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateRanges.h"
#include "ui/DateSelector.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {


// Keys that reach a date field whatever its filter: Enter, Backspace, Tab,
// Return, Escape and the four arrows, and the modifier keys themselves.
bool passesUnfiltered(const QKeyEvent* key)
{
    if (DateEntryRules::IsModifierKey(key->key()))
        return true;
    switch (key->key()) {
    case Qt::Key_Enter:
    case Qt::Key_Backspace:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Escape:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return true;
    default:
        break;
    }
    // Command shortcuts (copy, paste, select all) are menu commands, not typing.
    return key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
}

// A date field at least wide enough for a whole date in its own font, and
// never narrower than designed.
class DateField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const QSize base = QLineEdit::minimumSizeHint();
        const int date = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + base.width();
        return {std::max(StartEndDateCC::kFieldWidth, date), base.height()};
    }
};

} // namespace

StartEndDateCC::StartEndDateCC(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);

    const QString captions[2] = {QStringLiteral("From:"), QStringLiteral("to:")};
    for (int i = 0; i < 2; ++i) {
        m_st[i] = new QLabel(captions[i], this);
        m_st[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_dFld[i] = new DateField(this);
        m_dFld[i]->installEventFilter(this);
        DateFieldTeller::Watch(m_dFld[i]);
    }
    setTabOrder(m_dFld[0], m_dFld[1]);

    m_calBtn = new CalendarBtn(this);
    m_calBtn->setFocusPolicy(Qt::NoFocus);
    connect(m_calBtn, &CalendarBtn::clicked, this, [this] {
        TrailHandler("StartEndDateCC.CalBtn.Action", [&] { CalBtn_Action(); });
    });

    m_dateSel = new DateSelector(this);
    m_dateSel->init(m_dFld[0], m_dFld[1]);

    // The two fields are equally wide, 10 pixels between each label, field
    // and the selector; the calendar button keeps to the right edge.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 4, 18, 4);
    row->setSpacing(10);
    row->addWidget(m_st[0]);
    row->addWidget(m_dFld[0]);
    row->addWidget(m_st[1]);
    row->addWidget(m_dFld[1]);
    row->addWidget(m_dateSel);
    row->addStretch(1);
    row->addWidget(m_calBtn);
}

int StartEndDateCC::indexOf(const QObject* field) const
{
    if (field == m_dFld[0])
        return 0;
    if (field == m_dFld[1])
        return 1;
    return -1;
}

bool StartEndDateCC::eventFilter(QObject* watched, QEvent* event)
{
    const int index = indexOf(watched);
    if (index < 0)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        dFld_GotFocus(index);
        break;
    case QEvent::FocusOut:
        TrailHandler("StartEndDateCC.dFld_LostFocus", [&] { dFld_LostFocus(index); });
        break;
    case QEvent::KeyPress:
        // A key no date holds is told and kept: the text is read whole
        // when the field is left.
        if (dFld_KeyDown(static_cast<QKeyEvent*>(event))) {
            Globals::CurrentPrompter().Beep();
            if (!static_cast<QKeyEvent*>(event)->text().isEmpty())
                NumberFieldHint::Show(m_dFld[index], DateEntryRules::Takes());
            return static_cast<QKeyEvent*>(event)->text().isEmpty();
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void StartEndDateCC::dFld_GotFocus(int index)
{
    m_activeFld = m_dFld[index];
    m_calBtn->setEnabled(true);
}

bool StartEndDateCC::dFld_KeyDown(const QKeyEvent* key) const
{
    if (passesUnfiltered(key))
        return false;
    const QString text = key->text();
    if (text.isEmpty())
        return true;
    return !DateEntryRules::TypesDateCharacter(text);
}

void StartEndDateCC::dFld_LostFocus(int index)
{
    m_calBtn->setEnabled(false);
    // An unreadable date is not taken; the field's teller tells the user.
    SetDate(index, m_dFld[index]->text());
    if (!m_showingCalendar)
        m_activeFld = nullptr;
}

void StartEndDateCC::storeDate(int index, const QDate& date)
{
    if (index == 0)
        m_startDate = date;
    else
        m_endDate = date;
}

bool StartEndDateCC::SetDate(int index, const QString& text)
{
    return Trail("StartEndDateCC.SetDate", [&] {
        // A date the field was given and still shows stays that date:
        // reading its short text back could move it to another century.
        if (const auto kept = DateFieldMemory::Kept(m_dFld[index]); kept && text == m_dFld[index]->text()) {
            storeDate(index, *kept);
            return kept->isValid();
        }
        QDate date;
        if (!Utilities::validDate(text, date, 0)) {
            storeDate(index, QDate());
            return false;
        }
        DateFieldMemory::Show(m_dFld[index], date);
        storeDate(index, date);
        return true;
    });
}

void StartEndDateCC::CalBtn_Action()
{
    QDate start;
    if (m_activeFld) {
        if (const auto kept = DateFieldMemory::Kept(m_activeFld))
            start = *kept;
        else
            start = DateEntryRules::ParseAnyDate(m_activeFld->text());
    }
    m_showingCalendar = true;
    QDate chosen;
    try {
        chosen = m_picker ? m_picker(start) : CalendarWindow::Shared()->Init(start);
    } catch (...) {
        m_showingCalendar = false;
        throw;
    }
    m_showingCalendar = false;
    if (!chosen.isValid() || !m_activeFld)
        return;
    DateFieldMemory::Show(m_activeFld, chosen);
    storeDate(indexOf(m_activeFld), chosen);
}

void StartEndDateCC::initDates(const QDate& start, const QDate& end)
{
    Trail("StartEndDateCC.initDates", [&] {
        m_startDate = start;
        DateFieldMemory::Show(m_dFld[0], start);
        m_endDate = end;
        DateFieldMemory::Show(m_dFld[1], end);
        m_dFld[0]->setSelection(0, m_dFld[0]->text().size());
    });
}

QDate StartEndDateCC::StartDate()
{
    SetDate(0, m_dFld[0]->text());
    return m_startDate;
}

QDate StartEndDateCC::EndDate()
{
    SetDate(1, m_dFld[1]->text());
    return m_endDate;
}

int StartEndDateCC::UnreadableField() const
{
    for (int index = 0; index < 2; ++index) {
        const QString text = m_dFld[index]->text();
        QDate date;
        if (!text.trimmed().isEmpty() && !DateFieldMemory::Read(m_dFld[index], date))
            return index;
    }
    return -1;
}

bool StartEndDateCC::FullFields() const
{
    return !m_dFld[0]->text().trimmed().isEmpty() && !m_dFld[1]->text().trimmed().isEmpty();
}
