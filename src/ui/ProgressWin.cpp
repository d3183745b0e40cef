#include "ui/ProgressWin.h"

#include "ui/DialogParts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

ProgressWin::ProgressWin(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("Progress"));
    setFixedSize(300, 118);
    setAttribute(Qt::WA_DeleteOnClose);
    m_st = new QLabel(this);
    m_st->setGeometry(20, 14, 260, 52);
    m_st->setWordWrap(true);
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    DialogParts::UseSmallFont(m_st);
    m_prog = new QProgressBar(this);
    m_prog->setGeometry(20, 78, 260, 20);
    m_prog->setTextVisible(false);
    m_prog->setRange(0, 100);
    m_prog->setValue(0);
    // Centred on the front window.
    if (QWidget* front = QApplication::activeWindow()) {
        const QRect area = front->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
}

ProgressWin::ProgressWin(const QString& text, int value, int maximum, QWidget* parent) : ProgressWin(parent)
{
    setProgress(text, value, maximum);
}

void ProgressWin::setProgress(const QString& text, int value, int maximum)
{
    m_st->setText(text);
    if (value >= 0 && maximum >= 0) {
        m_prog->setRange(0, maximum);
        m_prog->setValue(value);
    } else {
        m_prog->setRange(0, 0);
    }
}

void ProgressWin::ShowProgress(const QString& text, int value, int maximum)
{
    setProgress(text, value, maximum);
    // The task keeps the main thread busy: paint now, not when idle.
    repaint();
}
