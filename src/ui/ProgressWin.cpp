#include "ui/ProgressWin.h"

#include "ui/DialogParts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressWin::ProgressWin(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint)
{
    setWindowTitle(tr("Progress"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_st = new QLabel(this);
    m_st->setWordWrap(true);
    m_st->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_st->setMinimumSize(260, 52);
    DialogParts::UseSmallFont(m_st);
    m_prog = new QProgressBar(this);
    m_prog->setTextVisible(false);
    m_prog->setRange(0, 100);
    m_prog->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 20);
    layout->setSpacing(12);
    layout->addWidget(m_st, 1);
    layout->addWidget(m_prog);
    DialogParts::FitToLayout(this);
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
