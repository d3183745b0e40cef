/*
 * Builds the date panel and turns its keys, buttons and calendar into changes of one date field.
 * That field is the working state: stepping, Today and a calendar pick write it through
 * showInField, while stepping, OK and the calendar read it through fieldDate. OK and Cancel store
 * m_result before they raise CloseMe, and Init hands m_result back once the modal host has
 * returned.
 */
#include "ui/DateFieldTeller.h"
#include "ui/DateEntryCC.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "ui/CalendarBtn.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/DateFieldMemory.h"
#include "ui/NoCREditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/OKCancelCC.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kDateFieldWidth = 343;
constexpr int kDateSideMargin = 20;

// The button takes no focus, so a click on it leaves the cursor in the date field.
QToolButton* makeBevel(const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

DateEntryCC::DateEntryCC(QWidget* parent) : QWidget(parent)
{
    m_st = new QLabel(this);
    m_st->setWordWrap(true);
    m_ef = new NoCREditField(this, false);
    m_ef->setMinimumWidth(kDateFieldWidth);
    m_calBB = new CalendarBtn(this);
    m_calBB->setFocusPolicy(Qt::NoFocus);
    m_inc[0] = makeBevel(QStringLiteral("-"), this);
    m_inc[1] = makeBevel(QStringLiteral("+"), this);
    m_today = makeBevel(QStringLiteral("Today"), this);
    m_btns = new OKCancelCC(this);

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(kDateSideMargin, 0, 0, 0);
    tools->setSpacing(2);
    tools->addWidget(m_calBB);
    tools->addSpacing(10);
    tools->addWidget(m_inc[0]);
    tools->addWidget(m_inc[1]);
    tools->addSpacing(10);
    tools->addWidget(m_today);
    tools->addWidget(m_btns, 1);

    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(kDateSideMargin, 0, kDateSideMargin, 0);
    fields->setSpacing(12);
    fields->addWidget(m_st);
    fields->addWidget(m_ef);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(fields);
    layout->addLayout(tools);

    // The clicked signal carries no modifiers, so eventFilter notes at the mouse press whether Alt
    // is held, for TodayBtn_Action to use.
    m_today->installEventFilter(this);
    DateFieldTeller::Watch(m_ef);
    m_ef->SetKeyDownHandler(
        [this](QKeyEvent* key) { return TrailHandler("DateEntryCC.ef.KeyDown", [&] { return ef_KeyDown(key); }); });
    connect(m_ef, &NoCREditField::TextChange, this,
            [this] { TrailHandler("DateEntryCC.ef.TextChange", [&] { EnableOKBtn(); }); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this,
            [this] { TrailHandler("DateEntryCC.btns.HandleOKPress", [&] { btns_HandleOKPress(); }); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("DateEntryCC.btns.HandleCancelPress", [&] { btns_HandleCancelPress(); }); });
    connect(m_today, &QToolButton::clicked, this,
            [this] { TrailHandler("DateEntryCC.TodayBtn.Action", [&] { TodayBtn_Action(); }); });
    connect(m_calBB, &CalendarBtn::clicked, this,
            [this] { TrailHandler("DateEntryCC.calBB.Action", [&] { calBB_Action(); }); });
    for (int i = 0; i < 2; ++i) {
        // i is captured by value because the lambda outlives the loop; index 0 steps by -1, index
        // 1 by 1.
        connect(m_inc[static_cast<size_t>(i)], &QToolButton::clicked, this, [this, i] {
            TrailHandler("DateEntryCC.inc.Action", [&] { ChangeDate(i == 0 ? -1 : 1); });
        });
    }
}

void DateEntryCC::Prepare(const QString& initialText)
{
    Trail("DateEntryCC.Init", [&] {
        // A date handed in is shown in the short form and kept, so OK on it
        // untouched gives that very date whatever its century.
        if (const auto date = DateEntryRules::Read(initialText))
            DateFieldMemory::Show(m_ef, *date);
        else
            m_ef->SetText(initialText);
        m_ef->setFocus();
        m_ef->SelectAll();
        m_st->setText(QStringLiteral("Please enter a date"));
        // Called outright, so the state of OK fits the first text even if setting it raised no
        // TextChange; an empty text leaves OK disabled.
        EnableOKBtn();
    });
}

// Only a QDialog host is run: exec returns when it closes, and m_result then holds what the last
// handler stored. In any other window the call returns at once with m_result as it stands.
QDate DateEntryCC::Init(const QString& initialText)
{
    return Trail("DateEntryCC.Init", [&] {
        Prepare(initialText);
        if (auto* host = qobject_cast<QDialog*>(window()))
            host->exec();
        return m_result;
    });
}

void DateEntryCC::showInField(const QDate& date)
{
    // Going through DateFieldMemory keeps the full date beside the text, so fieldDate can give it
    // back whatever the text shows of the year.
    DateFieldMemory::Show(m_ef, date);
    m_ef->SelectAll();
}

std::optional<QDate> DateEntryCC::fieldDate() const
{
    // The kept date comes first because the short text may not tell the century: 31 January 1924
    // and 31 January 2024 can both show the year as 24. The text itself is read only when there is
    // no valid kept date.
    if (const auto kept = DateFieldMemory::Kept(m_ef); kept && kept->isValid())
        return kept;
    return DateEntryRules::Read(m_ef->Text());
}

void DateEntryCC::EnableOKBtn()
{
    Trail("DateEntryCC.EnableOKBtn", [&] { m_btns->EnableOKBtn(DateEntryRules::OkEnabled(m_ef->Text())); });
}

void DateEntryCC::ChangeDate(int days)
{
    Trail("DateEntryCC.ChangeDate", [&] {
        // An empty field counts from today, so "+" on it gives tomorrow; a field holding 31
        // January 2024 goes to 1 February 2024. A text that is no date returns before anything is
        // written.
        QDate date = QDate::currentDate();
        if (!m_ef->Text().isEmpty()) {
            const auto shown = fieldDate();
            if (!shown) {
                Globals::CurrentPrompter().Beep();
                return;
            }
            date = *shown;
        }
        showInField(date.addDays(days));
    });
}

void DateEntryCC::HandleTodayBtnPush()
{
    Trail("DateEntryCC.HandleTodayBtnPush",
          [&] { showInField(QDate::currentDate()); });
}

void DateEntryCC::TodayBtn_Action()
{
    // Today's date has to be in the field before OK is clicked, because the OK handler takes its
    // answer from the field.
    HandleTodayBtnPush();
    // Alt-click accepts today's date at once.
    if (m_altOnTodayPress)
        m_btns->OKBtn()->click();
}

void DateEntryCC::btns_HandleOKPress()
{
    const auto date = fieldDate();
    if (!date) {
        // The panel stays open on the text the user sees, so the answer is
        // never a date the field no longer shows.
        Globals::MyAlert(DateEntryRules::NotADateMessage(m_ef->Text()), false);
        m_ef->setFocus();
        m_ef->SelectAll();
        return;
    }
    // Stored before the signal, so a receiver that closes the host already finds the new Result().
    m_result = *date;
    emit CloseMe(m_result);
}

void DateEntryCC::btns_HandleCancelPress()
{
    // A calendar pick may have left a date in m_result; without this reset Init would return that
    // pick after Cancel.
    m_result = QDate();
    emit CloseMe(QDate());
}

void DateEntryCC::calBB_Action()
{
    // A text that is no date raises no alert here; the calendar is simply asked with a null start.
    const auto typed = fieldDate();
    const QDate start = typed ? *typed : QDate();
    if (m_picker) {
        m_result = m_picker(start);
    } else {
        m_result = CalendarWindow::Shared()->Init(start);
        // The panel's calendar lasts one use: the next one starts afresh.
        CalendarWindow::Shared()->close();
    }
    // A null answer leaves the field as it was. A pick only fills the field: CloseMe is not raised
    // until OK or Cancel.
    if (m_result.isValid())
        showInField(m_result);
}

bool DateEntryCC::CheckKeyDown(const QKeyEvent* key)
{
    return Trail("DateEntryCC.CheckKeyDown", [&] {
        const bool ctrl = key->modifiers() & Qt::ControlModifier;
        if (!ctrl)
            return false;
        const bool alt = key->modifiers() & Qt::AltModifier;
        switch (DateEntryRules::ForKey(key->key(), key->text(), true, alt, Utilities::GetSymbol(QStringLiteral("DateSep")))) {
        case DateEntryRules::KeyAction::PassOn:
            return false;
        case DateEntryRules::KeyAction::TodayAndOK:
            HandleTodayBtnPush();
            m_btns->OKBtn()->click();
            return true;
        case DateEntryRules::KeyAction::StepForward:
            IncreaseDate();
            return true;
        case DateEntryRules::KeyAction::StepBack:
            DecreaseDate();
            return true;
        // Swallow ends here: true marks an unused Ctrl shortcut as handled, so it goes no further.
        default:
            return true;
        }
    });
}

bool DateEntryCC::ef_KeyDown(QKeyEvent* key)
{
    if (key->modifiers() & Qt::ControlModifier)
        return CheckKeyDown(key);
    const auto action = DateEntryRules::ForKey(key->key(), key->text(), false, false,
                                               Utilities::GetSymbol(QStringLiteral("DateSep")));
    if (action == DateEntryRules::KeyAction::PassOn)
        return false;
    // Kept and told: the text is read whole at OK.
    Globals::CurrentPrompter().Beep();
    if (action == DateEntryRules::KeyAction::Refuse)
        NumberFieldHint::Show(m_ef, DateEntryRules::Takes());
    // Without Ctrl, ForKey answers only PassOn or Refuse, so a refused key returns false just as a
    // passed one does: the letter "a" brings the beep and the hint but is not used up here.
    return action != DateEntryRules::KeyAction::Refuse;
}

bool DateEntryCC::eventFilter(QObject* watched, QEvent* event)
{
    // Set anew at each press, so an Alt-click has no effect on the next plain click. The event is
    // not consumed, and the button still gets its press.
    if (watched == m_today && event->type() == QEvent::MouseButtonPress)
        m_altOnTodayPress = static_cast<QMouseEvent*>(event)->modifiers() & Qt::AltModifier;
    return QWidget::eventFilter(watched, event);
}

// Qt hands a key the focused child did not accept up to its parent, so the Ctrl shortcuts can also
// work while the focus is on another control of the panel.
void DateEntryCC::keyPressEvent(QKeyEvent* event)
{
    if (TrailHandler("DateEntryCC.KeyDown", [&] { return CheckKeyDown(event); }))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}
