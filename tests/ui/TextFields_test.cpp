#include "support/ScriptedPrompter.h"
#include "ui/SelectAllEditField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct FieldCase {
    const char* name;
    const char* filter;
    const char* dontAllow;
    int limit;
    const char* typed;
    const char* pasted;
    const char* expected;
    int beeps;
};

} // namespace

TEST(SelectAllEditField, FiltersTypedAndPastedText)
{
    const FieldCase cases[] = {
        {"no rules", "", "", 0, "ab:c", "x:y", "ab:cx:y", 0},
        {"refused typed", "", ":/\\", 0, "a:b/c", "", "abc", 2},
        {"refused pasted too", "", ":", 0, "", "a:b::c", "abc", 1},
        {"filter typed", "0123456789/", "", 0, "1a2/", "", "12/", 1},
        {"filter pasted keeps order", "0123456789", "", 0, "", "1x2y3x", "123", 1},
        {"both lists", "0123456789:", ":", 0, "1:2", "", "12", 1},
        {"limit typed", "", "", 3, "abcde", "", "abc", 2},
        {"limit pasted", "", "", 4, "ab", "cdef", "abcd", 1},
        {"no limit", "", "", 0, "abcdefghij", "", "abcdefghij", 0},
        {"one line paste", "", "", 0, "", "a\nb", "a b", 0},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompter::Scope prompter;
        SelectAllEditField field(nullptr, false);
        field.SetFilter(QString::fromUtf8(c.filter));
        field.SetDontAllow(QString::fromUtf8(c.dontAllow));
        field.SetLimit(c.limit);
        QTest::keyClicks(&field, QString::fromUtf8(c.typed));
        if (*c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
            EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditPaste")));
        }
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected));
        EXPECT_EQ(prompter->Beeps(), c.beeps);
    }
}

TEST(SelectAllEditField, ControlKeysPassAFilter)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetFilter(QStringLiteral("0123456789"));
    QTest::keyClicks(&field, QStringLiteral("123"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QTest::keyClick(&field, Qt::Key_Left);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(field.Text(), QStringLiteral("1"));
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST(SelectAllEditField, SetTextObeysTheFilter)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetFilter(QStringLiteral("0123456789"));
    field.SetText(QStringLiteral("a1b2"));
    EXPECT_EQ(field.Text(), QStringLiteral("12"));
    EXPECT_EQ(field.textCursor().position(), 2);
}

TEST(UndoableEditfield, TypingBurstsAreOneStepAndCaptionsNameThem)
{
    ScriptedPrompter::Scope prompter;
    qint64 clock = 1000;
    SelectAllEditField field(nullptr, false);
    field.SetClockForTesting([&] { return clock; });
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo"));
    EXPECT_EQ(field.RedoCaption(), QStringLiteral("Redo"));
    EXPECT_FALSE(field.CanUndo());

    QTest::keyClicks(&field, QStringLiteral("abc"));
    EXPECT_EQ(field.UndoCount(), 1);
    clock += 751;
    QTest::keyClicks(&field, QStringLiteral("de"));
    EXPECT_EQ(field.UndoCount(), 2);
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Typing"));

    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
    EXPECT_EQ(field.RedoCaption(), QStringLiteral("Redo Typing"));
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_EQ(field.Text(), QString());
    EXPECT_FALSE(field.MenuHandler(QStringLiteral("EditUndo")));
    EXPECT_TRUE(field.MenuHandler(QStringLiteral("EditRedo")));
    EXPECT_EQ(field.Text(), QStringLiteral("abc"));
}

TEST(UndoableEditfield, PasteIsUndoneWholeAndStacksKeepSeventeen)
{
    ScriptedPrompter::Scope prompter;
    SelectAllEditField field(nullptr, false);
    field.SetText(QStringLiteral("start"));
    field.moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QStringLiteral("+more"));
    field.MenuHandler(QStringLiteral("EditPaste"));
    EXPECT_EQ(field.Text(), QStringLiteral("start+more"));
    EXPECT_EQ(field.UndoCaption(), QStringLiteral("Undo Paste"));
    field.MenuHandler(QStringLiteral("EditUndo"));
    EXPECT_EQ(field.Text(), QStringLiteral("start"));

    for (int i = 0; i < 20; ++i)
        field.FieldModified(QStringLiteral("Step"));
    EXPECT_EQ(field.UndoCount(), UndoableEditfield::kMaxSteps);
}

TEST(SelectAllEditField, SelectAllItemSelectsAndPassesOn)
{
    SelectAllEditField field(nullptr, false);
    field.SetText(QStringLiteral("hello"));
    EXPECT_FALSE(field.MenuHandler(QStringLiteral("EditSelectAll")));
    EXPECT_EQ(field.textCursor().selectedText(), QStringLiteral("hello"));
}
