#include "reports/output/PreviewWinToolbarCC.h"

#include "core/Prompter.h"
#include "core/Globals.h"
#include "core/Trail.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace {

// The width a button's caption needs, with the room its frame takes.
int captionWidth(const QPushButton* button)
{
    return button->fontMetrics().horizontalAdvance(button->text()) + 14;
}

} // namespace

PreviewWinToolbarCC::PreviewWinToolbarCC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PreviewWinToolbarCC"));
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xCC, 0xCC, 0xCC));
    setPalette(shade);
    setMinimumHeight(40);
    // The strip's captions and field use the small system font.
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 11.0 / 13.0);
    setFont(small);

    m_pageEF = new QLineEdit(this);
    m_pageEF->setObjectName(QStringLiteral("PageEF"));
    m_pageEF->setMinimumWidth(33);
    m_pageEF->setMaximumWidth(60);
    m_pageEF->installEventFilter(this);
    connect(m_pageEF, &QLineEdit::textChanged, this, &PreviewWinToolbarCC::pageTextChanged);

    m_viewBtn = makeButton(QStringLiteral("Go"), QString(), 35);
    m_viewBtn->setObjectName(QStringLiteral("ViewBtn"));
    m_nextBtn = makeButton(QStringLiteral("Next >"), QString(), 53);
    m_nextBtn->setObjectName(QStringLiteral("NextBtn"));
    m_prevBtn = makeButton(QStringLiteral("< Prev"), QString(), 45);
    m_prevBtn->setObjectName(QStringLiteral("PrevBtn"));
    m_editLayoutBtn = makeButton(QStringLiteral("Edit Layout"), QStringLiteral("Switch to Layout Edit mode"), 84);
    m_editLayoutBtn->setObjectName(QStringLiteral("EditLayoutBtn"));
    m_editLayoutBtn->setMinimumWidth(std::min(m_editLayoutBtn->minimumWidth(), captionWidth(m_editLayoutBtn)));
    m_printBtn = makeButton(QStringLiteral("Print"), QStringLiteral("Print this report"), 52);
    m_printBtn->setObjectName(QStringLiteral("PrintBtn"));
    m_saveBtn = makeButton(QStringLiteral("Save as PDF\u2026"), QStringLiteral("Save this report as a PDF file"), 52);
    m_saveBtn->setObjectName(QStringLiteral("SaveBtn"));
    // The caption says the button writes a PDF file (File > Save Invoice
    // saves an invoice itself); the button is as wide as its words.
    m_saveBtn->setMinimumWidth(std::max(m_saveBtn->minimumWidth(), captionWidth(m_saveBtn)));

    m_st[0] = new QLabel(QStringLiteral("Page:"), this);
    m_st[1] = new QLabel(QStringLiteral("of"), this);
    m_totalPagesST = new QLabel(this);
    m_totalPagesST->setObjectName(QStringLiteral("TotalPagesST"));
    m_totalPagesST->setAlignment(Qt::AlignCenter);
    m_totalPagesST->setMinimumWidth(24);
    m_zoomPM = new QComboBox(this);
    m_zoomPM->setObjectName(QStringLiteral("ZoomPM"));
    m_zoomPM->setToolTip(QStringLiteral("Zoom"));
    SetZoomChoices({100});
    connect(m_zoomPM, &QComboBox::activated, this, [this](int index) {
        TrailHandler("PreviewWinToolbarCC.ZoomPM.Action", [&] { emit ZoomChosen(m_zoomPM->itemData(index).toInt()); });
    });

    for (QLabel* label : {m_st[0], m_st[1], m_totalPagesST})
        label->setObjectName(label == m_totalPagesST ? label->objectName() : QStringLiteral("st"));

    connect(m_viewBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("PreviewWinToolbarCC.ViewBtn.Action", [&] { emit ViewBtnPush(); }); });
    connect(m_nextBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("PreviewWinToolbarCC.NextBtn.Action", [&] { emit NextBtnPush(); }); });
    connect(m_prevBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("PreviewWinToolbarCC.PrevBtn.Action", [&] { emit PrevBtnPush(); }); });
    connect(m_editLayoutBtn, &QPushButton::clicked, this, [this] {
        TrailHandler("PreviewWinToolbarCC.EditLayoutBtn.Action", [&] { emit EditLayoutBtnPush(); });
    });
    connect(m_printBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("PreviewWinToolbarCC.PrintBtn.Action", [&] { emit PrintBtnPush(); }); });
    connect(m_saveBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("PreviewWinToolbarCC.SaveBtn.Action", [&] { emit SaveBtnPush(); }); });

    // Left to right as the strip shows them; the navigator keeps to the
    // left of the free space.
    auto* row = new QHBoxLayout(this);
    // Tight enough that the strip and its zoom pop-up fit a window of the
    // default width.
    row->setContentsMargins(8, 8, 6, 8);
    row->setSpacing(6);
    row->addWidget(m_editLayoutBtn);
    row->addWidget(m_printBtn);
    row->addWidget(m_saveBtn);
    row->addSpacing(2);
    row->addWidget(m_st[0]);
    row->addWidget(m_prevBtn);
    row->addWidget(m_nextBtn);
    row->addWidget(m_pageEF);
    row->addWidget(m_st[1]);
    row->addWidget(m_totalPagesST);
    row->addWidget(m_viewBtn);
    row->addSpacing(6);
    row->addWidget(m_zoomPM);
    row->addStretch(1);

    // The page field first, then the buttons in their strip's tab order.
    setTabOrder(m_pageEF, m_nextBtn);
    setTabOrder(m_nextBtn, m_prevBtn);
    setTabOrder(m_prevBtn, m_editLayoutBtn);
    setTabOrder(m_editLayoutBtn, m_printBtn);
    setTabOrder(m_printBtn, m_viewBtn);
    setTabOrder(m_viewBtn, m_saveBtn);
    setTabOrder(m_saveBtn, m_zoomPM);

    pageTextChanged(m_pageEF->text());
}

QPushButton* PreviewWinToolbarCC::makeButton(const QString& caption, const QString& tip, int minimumWidth)
{
    auto* button = new QPushButton(caption, this);
    button->setAutoDefault(false);
    button->setMinimumWidth(minimumWidth);
    button->setToolTip(tip);
    return button;
}

QLabel* PreviewWinToolbarCC::st(int index) const
{
    return index == 0 || index == 1 ? m_st[index] : nullptr;
}

void PreviewWinToolbarCC::ShowPage(const QString& text)
{
    m_pageEF->setText(text);
}

void PreviewWinToolbarCC::ShowPageCount(const QString& text, const QString& tip)
{
    m_totalPagesST->setText(text);
    m_totalPagesST->setToolTip(tip);
    m_totalPagesST->setMinimumWidth(std::max(24, m_totalPagesST->sizeHint().width()));
    // The field takes any page up to the count: as many digits as it has,
    // with the room its frame and cursor take.
    qsizetype digits = 0;
    for (const QChar c : text)
        digits += c.isDigit() ? 1 : 0;
    const int needed = m_pageEF->fontMetrics().horizontalAdvance(QString(std::max<qsizetype>(digits, 1), u'8')) + 14;
    m_pageEF->setMinimumWidth(std::max(33, needed));
    m_pageEF->setMaximumWidth(std::max(60, needed));
    if (layout())
        layout()->invalidate();
    emit WidthNeeded(minimumSizeHint().width());
}

void PreviewWinToolbarCC::SetZoomChoices(const QList<int>& percents)
{
    const int shown = m_zoomPM->currentData().isValid() ? m_zoomPM->currentData().toInt() : kZoomFitWidth;
    m_zoomPM->clear();
    m_zoomPM->addItem(QStringLiteral("Fit Page"), kZoomFitPage);
    m_zoomPM->addItem(QStringLiteral("Fit Width"), kZoomFitWidth);
    for (const int percent : percents)
        m_zoomPM->addItem(QString::number(percent) + QLatin1Char('%'), percent);
    // The longest choice reads whole, however narrow the window.
    m_zoomPM->setMinimumWidth(m_zoomPM->sizeHint().width());
    ShowZoom(shown);
}

void PreviewWinToolbarCC::ShowZoom(int zoom)
{
    const int index = m_zoomPM->findData(zoom);
    if (index >= 0)
        m_zoomPM->setCurrentIndex(index);
}

void PreviewWinToolbarCC::pageTextChanged(const QString& text)
{
    m_viewBtn->setEnabled(!text.isEmpty());
    m_viewBtn->setToolTip(text.isEmpty() ? QString() : QStringLiteral("Go to page ") + text);
}

PreviewWinToolbarCC::KeyAction PreviewWinToolbarCC::PageKeyAction(int key, const QString& text,
                                                                   Qt::KeyboardModifiers modifiers)
{
    switch (key) {
    // Tab types nothing into the field: it moves the focus on, so the
    // keyboard never stays caught in the field.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return KeyAction::Take;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return KeyAction::View;
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return KeyAction::Take;
    // A modifier pressed on its own types nothing.
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return KeyAction::Take;
    default:
        break;
    }
    // Commands (copy, paste, select all) are the menus' and the field's own.
    if (modifiers & (Qt::ControlModifier | Qt::MetaModifier))
        return KeyAction::Take;
    if (text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9'))
        return KeyAction::Take;
    return KeyAction::Beep;
}

bool PreviewWinToolbarCC::FieldKeepsShortcut(const QKeyEvent& key)
{
    if (!(key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return true;
    for (const QKeySequence::StandardKey own : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                QKeySequence::SelectAll, QKeySequence::Undo, QKeySequence::Redo}) {
        if (key.matches(own))
            return true;
    }
    return false;
}

bool PreviewWinToolbarCC::pageKeyDown(QKeyEvent* key)
{
    switch (PageKeyAction(key->key(), key->text(), key->modifiers())) {
    case KeyAction::Take:
        return false;
    case KeyAction::View:
        emit ViewBtnPush();
        return true;
    case KeyAction::Beep:
        break;
    }
    Globals::CurrentPrompter().Beep();
    return true;
}

bool PreviewWinToolbarCC::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pageEF) {
        if (event->type() == QEvent::ShortcutOverride && !FieldKeepsShortcut(*static_cast<QKeyEvent*>(event))) {
            // Left unaccepted, the key reaches the window's menu shortcuts
            // (Ctrl+Left and Ctrl+Right turn pages, Ctrl+E exports) instead
            // of moving the field's cursor.
            event->ignore();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // A failed filter lets the key through.
            return TrailHandler("PreviewWinToolbarCC.PageEF.KeyDown", [&] { return pageKeyDown(key); });
        }
        if (event->type() == QEvent::FocusIn) {
            // Let the field take the focus first, then select its whole text
            // so a typed number replaces it.
            m_pageEF->event(event);
            m_pageEF->selectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PreviewWinToolbarCC::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    m_pageEF->setFocus(Qt::OtherFocusReason);
    emit Open();
}

bool PreviewWinToolbarCC::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        m_pageEF->setFocus(Qt::ActiveWindowFocusReason);
    return QWidget::event(event);
}
