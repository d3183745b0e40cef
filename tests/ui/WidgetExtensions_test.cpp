/*
 * Tests hit-testing of nested widgets and the modified mark in a window title, on plain widgets
 * that are never shown, so positions come from setGeometry alone.
 */
#include "core/ClassExtensions.h"
#include "ui/WidgetExtensions.h"

#include <QWidget>
#include <gtest/gtest.h>

TEST(ClassExtensionsGeometry, ControlsUseWindowCoordinates)
{
    QWidget window;
    window.resize(300, 300);
    auto* panel = new QWidget(&window);
    panel->setGeometry(5, 5, 200, 200);
    auto* control = new QWidget(panel);
    control->setGeometry(10, 20, 30, 40); // at (15, 25) in the window
    auto* inner = new QWidget(panel);
    inner->setGeometry(12, 22, 10, 10);

    EXPECT_TRUE(ClassExtensions::Contains(control, 16, 26));
    // The edge itself is outside: the control starts at x = 15 in the window, so 15 misses and 16
    // hits.
    EXPECT_FALSE(ClassExtensions::Contains(control, 15, 26));
    EXPECT_FALSE(ClassExtensions::Contains(static_cast<QWidget*>(nullptr), 16, 26));
    EXPECT_TRUE(ClassExtensions::IsWithin(inner, control));
    EXPECT_FALSE(ClassExtensions::IsWithin(control, control));
    EXPECT_FALSE(ClassExtensions::IsWithin(inner, nullptr));
    EXPECT_FALSE(ClassExtensions::IsWithin(nullptr, control));
}

TEST(UtilitiesFiles, WindowModifiedMark)
{
    QWidget window;
    window.setWindowTitle(QStringLiteral("Report"));
    Utilities::SetWindowMod(&window, true);
    EXPECT_TRUE(window.isWindowModified());
    EXPECT_TRUE(window.windowTitle().contains(QStringLiteral("[*]")));
    Utilities::SetWindowMod(&window, false);
    EXPECT_FALSE(window.isWindowModified());
    // Clearing the flag leaves the placeholder in the title, and the second call adds no second
    // one; Qt draws a mark there only while the window is modified.
    EXPECT_EQ(window.windowTitle().count(QStringLiteral("[*]")), 1);
    Utilities::SetWindowMod(nullptr, true);
}
