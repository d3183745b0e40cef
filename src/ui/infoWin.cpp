#include "ui/infoWin.h"

#include "ui/DialogParts.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kDefaultDelayMs = 3000;
int g_delayMs = kDefaultDelayMs;
} // namespace

void InfoCloseTimer::SetDelayForTesting(int milliseconds)
{
    g_delayMs = milliseconds > 0 ? milliseconds : kDefaultDelayMs;
}

InfoCloseTimer::InfoCloseTimer(infoWin* popUp, InfoWinCloseReceiver* receiver, QObject* parent)
    : QTimer(parent), m_popUp(popUp), m_receiver(receiver)
{
    setInterval(g_delayMs);
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &InfoCloseTimer::fire);
}

void InfoCloseTimer::fire()
{
    infoWin* popUp = m_popUp;
    if (!popUp)
        return;
    // The pop-up ends with its close; this timer, its child, goes with it
    // once the event loop is back, so the receiver is told from here.
    InfoWinCloseReceiver* receiver = m_receiver;
    popUp->close();
    if (receiver)
        receiver->InfoWinClosing();
}

infoWin::infoWin(const QString& text, InfoWinCloseReceiver* receiver)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setColor(QPalette::Window, QColor(0xFD, 0xFF, 0xB4));
    shade.setColor(QPalette::WindowText, Qt::black);
    setPalette(shade);
    setMinimumSize(64, 10);

    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text never sizes the note: what does not fit is cut off.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    DialogParts::UseSmallFont(m_label, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 6);
    layout->addWidget(m_label);
    fitLabelToFont();
    ShowInfo(text, receiver);
}

QPoint infoWin::PlaceFor(const QPoint& pointer)
{
    return pointer + QPoint(-20, 20);
}

void infoWin::fitLabelToFont()
{
    // Room for two lines of the label's font, and the designed 90 x 28.
    const int twoLines = 2 * m_label->fontMetrics().lineSpacing();
    m_label->setMinimumSize(90, std::max(28, twoLines));
    DialogParts::FitToLayout(this);
}

void infoWin::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_label)
        fitLabelToFont();
}

void infoWin::ShowInfo(const QString& text, InfoWinCloseReceiver* receiver)
{
    move(PlaceFor(QCursor::pos()));
    m_label->setText(text);
    repaint();
    delete m_closer;
    m_closer = new InfoCloseTimer(this, receiver, this);
    m_closer->start();
    show();
}
