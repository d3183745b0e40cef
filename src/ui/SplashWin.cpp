/*
 * Shows a frameless picture window that blocks the application until its timer, a click, Return or
 * Enter calls accept. ShowModal builds the window on the stack, starts the timer through Setup and
 * then enters the modal loop; painting is left to SplashArt.
 */
#include "ui/SplashWin.h"

#include "core/Trail.h"
#include "ui/SplashArt.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>

namespace {
constexpr int kDefaultDurationMs = 3000;
int g_durationMs = kDefaultDurationMs;
} // namespace

void SplashWin::SetDurationForTesting(int milliseconds)
{
    g_durationMs = milliseconds > 0 ? milliseconds : kDefaultDurationMs;
}

SplashWin::SplashWin(QWidget* parent) : ModalTypeWindow(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    // The size of the picture it shows.
    setFixedSize(420, 282);
    setWindowTitle(SplashArt::Title(QStringLiteral("Quillmark Manager")));
    m_versTxt = SplashArt::MakeVersionLabel(this);
    m_timer = new QTimer(this);
    m_timer->setInterval(kDefaultDurationMs);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { accept(); });
}

void SplashWin::Setup()
{
    // Passing the duration replaces the interval set in the constructor, so a changed duration
    // reaches windows whose Setup runs afterwards.
    m_timer->start(g_durationMs);
}

void SplashWin::ShowModal()
{
    SplashWin splash;
    // Must come before exec, which returns only once the window has closed.
    splash.Setup();
    splash.setWindowModality(Qt::ApplicationModal);
    splash.exec();
}

void SplashWin::paintEvent(QPaintEvent* event)
{
    TrailHandler("SplashWin.Paint", [&] {
        if (event->rect().height() <= 0)
            return;
        QPainter painter(this);
        SplashArt::Paint(painter, event->rect(), height());
    });
}

void SplashWin::mousePressEvent(QMouseEvent*)
{
    accept();
}

void SplashWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        accept();
    // Not reported as handled.
    event->ignore();
}
