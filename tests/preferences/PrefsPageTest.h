#pragma once

// The ground every preferences page test stands on: the settings at their
// defaults before and after each test, numbers shown and read in the C
// locale unless a test picks another, and every alert answered by a
// scripted prompter, so a page that warns never waits on a modal box.

#include "core/Prefs.h"
#include "support/ScriptedPrompter.h"

#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

class PrefsPageTest : public ::testing::Test {
protected:
    // In the constructor, not SetUp: a page test's own constructor may then
    // store settings that must survive until the test runs.
    PrefsPageTest()
    {
        Prefs::ResetArrays();
        QLocale::setDefault(QLocale::c());
    }
    ~PrefsPageTest() override
    {
        QLocale::setDefault(QLocale::system());
        Prefs::ResetArrays();
    }

    // The page's control of that object name; a failure of the test when
    // the page has none.
    template <typename T>
    static T* control(const QWidget& page, const char* name)
    {
        T* found = page.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types into the field as a user does, in place of what it holds.
    static void type(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }

    // Types, then leaves the field, which is when most number fields store.
    static void typeAndLeave(QLineEdit* field, const QString& text)
    {
        type(field, text);
        Q_EMIT field->editingFinished();
    }

    ScriptedPrompter::Scope prompter;
};
