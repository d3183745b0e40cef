#include "reports/window/TemplateSaverSheet.h"
#include "support/ScriptedPrompter.h"
#include "SmallDialogPictures.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr int kNoAnswer = -1;

// Asks over a report window and records the answer.
class TemplateSaverSheetTest : public ::testing::Test {
protected:
    void SetUp() override { owner.show(); }

    TemplateSaverSheet* ask(bool offerNewFile)
    {
        answer = kNoAnswer;
        TemplateSaverSheet* sheet = TemplateSaverSheet::Ask(&owner, offerNewFile, [this](int a) { answer = a; });
        EXPECT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
        return sheet;
    }

    ScriptedPrompter::Scope prompter;
    QWidget owner;
    int answer = kNoAnswer;
};

} // namespace

TEST(TemplateSaverSheetKeys, KeysAnswerAsTheirButtonsAndOthersDoNothing)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool newFileShown;
        std::optional<int> answer;
    } cases[] = {
        {Qt::Key_N, Qt::NoModifier, "n", false, TemplateSaverSheet::kNo},
        {Qt::Key_N, Qt::ShiftModifier, "N", true, TemplateSaverSheet::kNo},
        {Qt::Key_Return, Qt::NoModifier, "\r", true, TemplateSaverSheet::kYes},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", false, TemplateSaverSheet::kYes},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", false, TemplateSaverSheet::kKeepEditing},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", true, TemplateSaverSheet::kKeepEditing},
        {Qt::Key_Period, Qt::ControlModifier, ".", false, TemplateSaverSheet::kKeepEditing},
        {Qt::Key_Period, Qt::ControlModifier, ".", true, TemplateSaverSheet::kKeepEditing},
        {Qt::Key_Y, Qt::NoModifier, "y", false, std::nullopt},
        {Qt::Key_S, Qt::ShiftModifier, "S", true, std::nullopt},
        {Qt::Key_Period, Qt::NoModifier, ".", true, std::nullopt},
        {Qt::Key_N, Qt::ControlModifier, "", true, std::nullopt},
        {Qt::Key_Space, Qt::NoModifier, " ", true, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateSaverSheet::AnswerForKey(c.key, c.modifiers, QString::fromLatin1(c.text), c.newFileShown),
                  c.answer)
            << c.key << " " << c.newFileShown;
}

TEST_F(TemplateSaverSheetTest, EachButtonAnswersItsIndexAndCloses)
{
    for (bool offerNewFile : {false, true}) {
        for (int button : {0, 1, 2}) {
            if (button == 2 && !offerNewFile)
                continue;
            QPointer<TemplateSaverSheet> sheet = ask(offerNewFile);
            EXPECT_EQ(sheet->pb(2)->isVisible(), offerNewFile);
            EXPECT_EQ(sheet->pb(0)->text(), QStringLiteral("Yes"));
            EXPECT_EQ(sheet->pb(1)->text(), QStringLiteral("No"));
            EXPECT_EQ(sheet->pb(2)->text(), QStringLiteral("Save to new file"));
            EXPECT_EQ(sheet->StaticText1()->text(), QStringLiteral("Do you want to save changes to this report template?"));
            QTest::mouseClick(sheet->pb(button), Qt::LeftButton);
            EXPECT_EQ(answer, button);
            EXPECT_FALSE(sheet && sheet->isVisible());
        }
    }
}

TEST_F(TemplateSaverSheetTest, KeysPressTheirButtonAndOtherLettersLeaveTheSheetOpen)
{
    const struct {
        bool offerNewFile;
        Qt::Key key;
        int answer;
    } cases[] = {
        {false, Qt::Key_Return, TemplateSaverSheet::kYes},
        {true, Qt::Key_Enter, TemplateSaverSheet::kYes},
        {false, Qt::Key_N, TemplateSaverSheet::kNo},
        {true, Qt::Key_N, TemplateSaverSheet::kNo},
        {false, Qt::Key_Escape, TemplateSaverSheet::kKeepEditing},
        {true, Qt::Key_Escape, TemplateSaverSheet::kKeepEditing},
    };
    for (const auto& c : cases) {
        QPointer<TemplateSaverSheet> sheet = ask(c.offerNewFile);
        // Letters that are not N, and Return on a focused "No", change nothing.
        QTest::keyClick(sheet, Qt::Key_Y);
        QTest::keyClick(sheet, Qt::Key_S);
        EXPECT_EQ(answer, kNoAnswer);
        ASSERT_TRUE(sheet && sheet->isVisible());
        sheet->pb(1)->setFocus();
        QTest::keyClick(sheet->pb(1), c.key);
        EXPECT_EQ(answer, c.answer) << c.key << " " << c.offerNewFile;
        EXPECT_FALSE(sheet && sheet->isVisible());
    }
}

TEST_F(TemplateSaverSheetTest, ACloseRequestDoesNotAnswerAndTheNextQuestionGetsAFreshSheet)
{
    QPointer<TemplateSaverSheet> sheet = ask(true);
    EXPECT_TRUE(KeepSmallDialogPicture(sheet->grab().toImage(), QStringLiteral("template-save-sheet.png")));
    EXPECT_FALSE(sheet->close());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(answer, kNoAnswer);
    QTest::mouseClick(sheet->pb(2), Qt::LeftButton);
    EXPECT_EQ(answer, TemplateSaverSheet::kSaveToNewFile);

    TemplateSaverSheet* next = ask(false);
    EXPECT_NE(next, sheet.data());
    EXPECT_EQ(next->result(), TemplateSaverSheet::kYes);
    EXPECT_FALSE(next->pb(2)->isVisible());
    QTest::mouseClick(next->pb(1), Qt::LeftButton);
    EXPECT_EQ(answer, TemplateSaverSheet::kNo);
    EXPECT_TRUE(prompter->Log().empty());
}
