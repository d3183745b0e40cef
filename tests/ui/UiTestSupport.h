#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QString>
#include <QWidget>

namespace UiTest {

// Saves a picture of the widget beside the test program (not compared).
inline void Picture(QWidget& widget, const QString& name)
{
    widget.grab().save(QCoreApplication::applicationDirPath() + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace UiTest
