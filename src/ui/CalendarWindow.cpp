#include "ui/CalendarWindow.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"
#include "ui/CalendarMonthView.h"

#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<CalendarWindow> CalendarWindow::s_shared;

CalendarWindow::CalendarWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("Calendar"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_yearRow = new QWidget(this);
    m_yearLeft = new QToolButton(m_yearRow);
    m_yearLeft->setArrowType(Qt::LeftArrow);
    m_yearLeft->setAutoRaise(true);
    m_yearLeft->setFocusPolicy(Qt::NoFocus);
    m_yearRight = new QToolButton(m_yearRow);
    m_yearRight->setArrowType(Qt::RightArrow);
    m_yearRight->setAutoRaise(true);
    m_yearRight->setFocusPolicy(Qt::NoFocus);
    m_yearLabel = new QLabel(m_yearRow);
    QFont bold = m_yearLabel->font();
    bold.setBold(true);
    m_yearLabel->setFont(bold);
    m_yearLabel->setAlignment(Qt::AlignCenter);
    m_yrFld = new QLineEdit(m_yearRow);
    m_yrFld->setMaxLength(CalendarYearField::kMaxLength);
    m_yrFld->setAlignment(Qt::AlignCenter);
    m_yrFld->setMinimumWidth(m_yrFld->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 8);
    // The label and the field share one place; the label shows unless a
    // year is being typed.
    m_yearStack = new QStackedWidget(m_yearRow);
    m_yearStack->addWidget(m_yearLabel);
    m_yearStack->addWidget(m_yrFld);
    m_yearStack->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* yearRow = new QHBoxLayout(m_yearRow);
    yearRow->setContentsMargins(0, 0, 0, 0);
    yearRow->setSpacing(4);
    yearRow->addStretch(1);
    yearRow->addWidget(m_yearLeft);
    yearRow->addWidget(m_yearStack);
    yearRow->addWidget(m_yearRight);
    yearRow->addStretch(1);

    m_view = new CalendarMonthView(this);

    m_close = new QPushButton(QStringLiteral("Close"), this);
    m_close->setAutoDefault(false);
    m_close->setFocusPolicy(Qt::NoFocus);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    closeRow->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 6);
    layout->setSpacing(2);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_yearRow);
    layout->addWidget(m_view);
    layout->addLayout(closeRow);

    m_yearRow->installEventFilter(this);
    m_yearLabel->installEventFilter(this);
    m_yrFld->installEventFilter(this);

    connect(m_yearLeft, &QToolButton::clicked, this, [this] {
        TrailHandler("CalendarWindow.MouseDown", [&] {
            DecrementYear();
            HandleYearFld();
        });
    });
    connect(m_yearRight, &QToolButton::clicked, this, [this] {
        TrailHandler("CalendarWindow.MouseDown", [&] {
            IncrementYear();
            HandleYearFld();
        });
    });
    connect(m_view, &CalendarMonthView::MonthClicked, this, [this](int month) {
        TrailHandler("CalendarWindow.MouseDown", [&] { showMonth(m_view->Month().WithMonth(month)); });
    });
    connect(m_view, &CalendarMonthView::CellClicked, this,
            [this](int cell) { TrailHandler("CalendarWindow.MouseDown", [&] { ClickDate(cell); }); });
    connect(m_close, &QPushButton::clicked, this, [this] {
        TrailHandler("CalendarWindow.MouseDown", [&] {
            m_chosen = QDate();
            hide();
        });
    });

    showMonth(CalendarMonth());
}

CalendarWindow* CalendarWindow::Shared()
{
    if (!s_shared)
        s_shared = new CalendarWindow();
    return s_shared;
}

void CalendarWindow::Prepare(const QDate& date, int left, int top)
{
    Trail("CalendarWindow.Init", [&] {
        const QPoint mouse = QCursor::pos();
        move(left == -1 ? mouse.x() : left, top == -1 ? mouse.y() : top);
        // Without a date of its own the caller's last date stays marked.
        if (date.isValid())
            m_input = date;
        m_view->SetInputDate(m_input);
        m_view->SetToday(QDate::currentDate());
        m_view->SetLabels(CalendarMonth::DayLabels(), CalendarMonth::MonthLabels());
        m_view->SetColors(Qt::white, QColor(255, 0, 0), QColor(200, 200, 200));
        m_chosen = QDate();
        m_yearStack->setCurrentWidget(m_yearLabel);
        SetMonth(date.isValid() ? date : QDate::currentDate());
    });
}

QDate CalendarWindow::Init(const QDate& date, int left, int top)
{
    return Trail("CalendarWindow.Init", [&] {
        Prepare(date, left, top);
        exec();
        return m_chosen;
    });
}

void CalendarWindow::SetMonth(const QDate& date)
{
    Trail("CalendarWindow.SetMonth", [&] { showMonth(CalendarMonth(date)); });
}

void CalendarWindow::showMonth(const CalendarMonth& month)
{
    m_view->SetMonth(month);
    m_yearLabel->setText(QString::number(month.Year()));
}

int CalendarWindow::CurrentMonth() const
{
    return m_view->Month().Month();
}

int CalendarWindow::CurrentYear() const
{
    return m_view->Month().Year();
}

void CalendarWindow::IncrementYear()
{
    Trail("CalendarWindow.IncrementYear", [&] { showMonth(m_view->Month().InYear(CurrentYear() + 1)); });
}

void CalendarWindow::DecrementYear()
{
    Trail("CalendarWindow.DecrementYear", [&] { showMonth(m_view->Month().InYear(CurrentYear() - 1)); });
}

void CalendarWindow::ShowYearFld()
{
    Trail("CalendarWindow.ShowYearFld", [&] {
        m_yrFld->setText(QString::number(CurrentYear()));
        m_yearStack->setCurrentWidget(m_yrFld);
        m_yrFld->setFocus();
        m_yrFld->selectAll();
    });
}

void CalendarWindow::HandleYearFld()
{
    Trail("CalendarWindow.HandleYearFld", [&] {
        if (m_yearStack->currentWidget() == m_yrFld) {
            if (const auto year = CalendarYearField::Year(m_yrFld->text()))
                showMonth(m_view->Month().InYear(*year));
        }
        m_yearStack->setCurrentWidget(m_yearLabel);
    });
}

void CalendarWindow::ClickDate(int cell)
{
    Trail("CalendarWindow.ClickDate", [&] {
        // An empty cell lies outside the month shown: it answers nothing.
        const auto date = m_view->Month().DateInCell(cell);
        if (!date)
            return;
        m_chosen = *date;
        hide();
    });
}

bool CalendarWindow::yearFieldKey(QKeyEvent* key)
{
    return Trail("CalendarWindow.YrFld.KeyDown", [&] {
        const bool ctrl = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        switch (CalendarYearField::ForKey(key->key(), key->text(), static_cast<int>(m_yrFld->text().size()), ctrl)) {
        case CalendarYearField::KeyAction::PassOn:
            return false;
        case CalendarYearField::KeyAction::Refuse:
            Globals::CurrentPrompter().Beep();
            return true;
        case CalendarYearField::KeyAction::Commit:
            HandleYearFld();
            return true;
        }
        return false;
    });
}

bool CalendarWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_yrFld && event->type() == QEvent::KeyPress)
        return TrailHandler("CalendarWindow.YrFld.KeyDown", [&] { return yearFieldKey(static_cast<QKeyEvent*>(event)); });
    if ((watched == m_yearLabel || watched == m_yearRow) && event->type() == QEvent::MouseButtonPress) {
        TrailHandler("CalendarWindow.MouseDown", [&] {
            const auto* press = static_cast<QMouseEvent*>(event);
            if (press->modifiers() & Qt::AltModifier) {
                if (watched == m_yearLabel)
                    ShowYearFld();
            } else {
                HandleYearFld();
            }
        });
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void CalendarWindow::keyPressEvent(QKeyEvent* event)
{
    TrailHandler("CalendarWindow.KeyDown", [&] {
        // No key closes the calendar; Enter and Return end a typed year.
        if ((event->key() == Qt::Key_Enter || event->key() == Qt::Key_Return)
            && m_yearStack->currentWidget() == m_yrFld)
            HandleYearFld();
        event->accept();
    });
}

void CalendarWindow::closeEvent(QCloseEvent* event)
{
    TrailHandler("CalendarWindow.Close", [&] {
        // The user cannot close the calendar; only its callers do.
        if (event->spontaneous()) {
            event->ignore();
            return;
        }
        // A closed calendar is discarded; the next use builds a new one.
        QDialog::closeEvent(event);
        if (s_shared == this) {
            s_shared = nullptr;
            deleteLater();
        }
    });
}

void CalendarWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    TrailHandler("CalendarWindow.Activate", [&] { m_view->ClearHover(); });
}
