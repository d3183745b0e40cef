#include "ui/AboutWin.h"

#include "core/Trail.h"
#include "ui/SplashArt.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>

AboutWin::AboutWin(QWidget* parent)
    : WinCheckWin(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The size of the picture it shows.
    setFixedSize(420, 294);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(SplashArt::Title(QStringLiteral("About Quillmark Manager")));
    m_versTxt = SplashArt::MakeVersionLabel(this);
}

AboutWin* AboutWin::ShowNew()
{
    auto* window = new AboutWin();
    window->show();
    return window;
}

void AboutWin::paintEvent(QPaintEvent* event)
{
    TrailHandler("AboutWin.Paint", [&] {
        QPainter painter(this);
        SplashArt::Paint(painter, event->rect(), 0);
    });
}
