/*
 * Requests attention on a widget's top-level window without a time limit, and chooses which window
 * an update offer should use.
 */
#include "app/AttentionNotice.h"

#include "app/MainWindow.h"

#include <QApplication>

AttentionNotice::AttentionNotice(QWidget* window, QObject* parent)
    : QObject(parent)
    , m_window(window ? window->window() : nullptr)
{
    if (m_window)
        QApplication::alert(m_window, 0);
}

QWidget* AttentionNotice::OfferTarget()
{
    if (QWidget* main = MainWindow::Existing())
        return main;
    return QApplication::activeWindow();
}
