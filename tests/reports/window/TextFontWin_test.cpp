/*
 * Tests the font and size chooser on three levels: the rules for its lists and answers, the window
 * driven by clicks and keys, and the conversion between a QFont and the chooser's request and
 * answer. The rule tests pass in a fixed list of families, so their row numbers hold on any
 * machine. The window tests run on the fonts actually installed and look up the system family at
 * run time. They get results through the callback given to Ask, which the fixture stores in
 * members that must be cleared before each new window.
 */
#include "core/Prefs.h"
#include "reports/window/TextFontChoice.h"
#include "reports/window/TextFontListChooser.h"
#include "reports/window/TextFontWin.h"
#include "support/ScriptedPrompter.h"
#include "SmallDialogPictures.h"
#include "ui/OKCancelCC.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The expected rows below are indexes into this list, with the system family at row 1. Adding or
// reordering names shifts them.
const QStringList kInstalled{QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Helvetica"), QStringLiteral("Times")};
const QString kSystemFamily = QStringLiteral("DejaVu Sans");

TextFontChoice textFontChoice(const QString& font, int size)
{
    return TextFontChoice(font, size, kInstalled, kSystemFamily);
}

QString systemFamily()
{
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

TEST(TextFontChoiceTest, OpensOnTheGivenFontAndSizeAddingWhatTheListsLack)
{
    // An unlisted size goes in by value: 17 lands between 16 and 18 at row 8, and 36 goes last at
    // row 10. An unlisted font goes in by name, so "Missing Font" takes row 3, between Helvetica
    // and Times. Size 0 opens on 13, row 4.
    const struct {
        const char* font;
        int size;
        const char* origFont;
        int origSize;
        QStringList fonts;
        QList<int> sizes;
        int fontRow;
        int sizeRow;
    } cases[] = {
        {"System", 12, "DejaVu Sans", 12, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}, 1, 3},
        {"sYSTEM", 20, "DejaVu Sans", 20, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}, 1, 9},
        {"", 9, "DejaVu Sans", 9, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}, 1, 0},
        {"dejavu SANS", 14, "DejaVu Sans", 14, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}, 1, 5},
        {"Times", 0, "Times", 13, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}, 3, 4},
        {"Arial", 17, "Arial", 17, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 20}, 0, 8},
        {"Arial", 36, "Arial", 36, kInstalled, {9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 36}, 0, 10},
        {"Missing Font", 12, "Missing Font", 12, {QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"), QStringLiteral("Helvetica"), QStringLiteral("Missing Font"), QStringLiteral("Times")},
         {9, 10, 11, 12, 13, 14, 15, 16, 18, 20}, 3, 3},
    };
    for (const auto& c : cases) {
        const TextFontChoice choice = textFontChoice(QString::fromUtf8(c.font), c.size);
        EXPECT_EQ(choice.OrigFont(), QString::fromUtf8(c.origFont)) << c.font;
        EXPECT_EQ(choice.OrigSize(), c.origSize) << c.font;
        EXPECT_EQ(choice.Fonts(), c.fonts) << c.font;
        EXPECT_EQ(choice.Sizes(), c.sizes) << c.font;
        EXPECT_EQ(choice.FontRow(), c.fontRow) << c.font;
        EXPECT_EQ(choice.SizeRow(), c.sizeRow) << c.font;
        // It opens on what it was given: nothing to confirm yet.
        EXPECT_FALSE(choice.OKEnabled(choice.FontRow(), choice.SizeRow())) << c.font;
    }

    // The last installed name that matches wins, with its own letter case.
    const TextFontChoice twice(QStringLiteral("FOO"), 12, {QStringLiteral("Foo"), QStringLiteral("Bar"), QStringLiteral("foo")}, QStringLiteral("Bar"));
    // Rows 0 and 2 both match "FOO" when case is ignored, so this tells a last match from a first
    // one.
    EXPECT_EQ(twice.FontRow(), 2);
    EXPECT_EQ(twice.OrigFont(), QStringLiteral("foo"));
}

TEST(TextFontChoiceTest, OKNeedsAFontAndASizeAndAChangeAndAnswersSystemForTheSystemFamily)
{
    const TextFontChoice choice = textFontChoice(QStringLiteral("Arial"), 12); // rows 0 and 3
    const struct {
        int fontRow;
        int sizeRow;
        // Empty means that OK must be disabled as well: the loop checks OKEnabled and AnswerFor
        // against this one value, so the two cannot disagree. The sizes fill rows 0 to 9, which
        // makes row 10 the first one past the end.
        std::optional<TextFontChoice::Answer> answer;
    } cases[] = {
        {0, 3, std::nullopt},                             // the starting choice
        {2, 3, TextFontChoice::Answer{QStringLiteral("Helvetica"), 12}},  // another font
        {0, 4, TextFontChoice::Answer{QStringLiteral("Arial"), 13}},      // another size
        {1, 3, TextFontChoice::Answer{QStringLiteral("System"), 12}},     // the system's family
        {2, -1, std::nullopt},                            // no size chosen
        {-1, 4, std::nullopt},                            // no font chosen
        {2, 10, std::nullopt},                            // beyond the rows
    };
    for (const auto& c : cases) {
        EXPECT_EQ(choice.OKEnabled(c.fontRow, c.sizeRow), c.answer.has_value()) << c.fontRow << "," << c.sizeRow;
        EXPECT_EQ(choice.AnswerFor(c.fontRow, c.sizeRow), c.answer) << c.fontRow << "," << c.sizeRow;
    }
    EXPECT_EQ(TextFontChoice::Answer({QStringLiteral("Arial"), 9}).SizeText(), QStringLiteral("9"));
}

namespace {

class TextFontWinTest : public ::testing::Test {
protected:
    // The window stores its place in the preferences when it closes. Without this reset, a place
    // left by an earlier test would decide where the next window opens.
    void SetUp() override
    {
        Prefs::ResetArrays();
        owner.show();
    }

    // Returns with the window still open; the answer comes later, through the callback. Clearing
    // both members first keeps a previous round's answer from passing for this one. The callback
    // captures the fixture, so it must not run after the test has ended.
    TextFontWin* ask(const QString& font, int size)
    {
        answered = false;
        answer.reset();
        TextFontWin* window = TextFontWin::Ask(&owner, font, size, [this](std::optional<TextFontWin::Answer> a) {
            answered = true;
            answer = a;
        });
        EXPECT_TRUE(window->isVisible());
        return window;
    }

    ScriptedPrompter::Scope prompter;
    QWidget owner;
    // Tells a cancel, which calls back with an empty answer, from a callback that never came.
    bool answered = false;
    std::optional<TextFontWin::Answer> answer;
};

} // namespace

TEST_F(TextFontWinTest, CancelAnswersNothingAndOKTheChangedChoice)
{
    QPointer<TextFontWin> window = ask(QStringLiteral("System"), 12);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Font"));
    // The window shows the real family name, while the answer checked further down is still
    // "System".
    EXPECT_EQ(window->pm(0)->currentText(), systemFamily());
    EXPECT_EQ(window->pm(1)->currentText(), QStringLiteral("12"));
    EXPECT_FALSE(window->btns()->OKBtn()->isEnabled());
    QTest::mouseClick(window->btns()->CancelBtn(), Qt::LeftButton);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer.has_value());
    // Holds whether closing merely hides the window or also deletes it, since a QPointer turns
    // null on deletion.
    EXPECT_FALSE(window && window->isVisible());

    // A size the list lacks is listed and chosen; another size enables OK,
    // the starting one disables it again.
    window = ask(QStringLiteral("system"), 17);
    EXPECT_EQ(window->pm(1)->currentText(), QStringLiteral("17"));
    EXPECT_FALSE(window->btns()->OKBtn()->isEnabled());
    window->pm(1)->setCurrentIndex(window->pm(1)->findText(QStringLiteral("18")));
    EXPECT_TRUE(window->btns()->OKBtn()->isEnabled());
    window->pm(1)->setCurrentIndex(window->pm(1)->findText(QStringLiteral("17")));
    EXPECT_FALSE(window->btns()->OKBtn()->isEnabled());
    // Goes to 18 first, so that OK is enabled and only the loss of the size can disable it again.
    window->pm(1)->setCurrentIndex(window->pm(1)->findText(QStringLiteral("18")));
    window->pm(1)->setCurrentIndex(-1);
    EXPECT_FALSE(window->btns()->OKBtn()->isEnabled());
    window->pm(1)->setCurrentIndex(window->pm(1)->findText(QStringLiteral("18")));
    QTest::mouseClick(window->btns()->OKBtn(), Qt::LeftButton);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, (TextFontWin::Answer{QStringLiteral("System"), 18}));

    // Escape cancels, even after a change.
    window = ask(QStringLiteral("Not Installed Anywhere"), 0);
    EXPECT_EQ(window->pm(0)->currentText(), QStringLiteral("Not Installed Anywhere"));
    EXPECT_EQ(window->pm(1)->currentText(), QStringLiteral("13"));
    // Row 0 is not the 13 it opened on, so a change is pending when Escape is pressed.
    window->pm(1)->setCurrentIndex(0);
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer.has_value());
}

TEST_F(TextFontWinTest, OpensWhereTheLastOneClosedAndIsKeptForReview)
{
    // Each coordinate is judged separately: a left of 0 or -5 becomes 100 while a top of 300
    // stays. For the top the limit is 40, which is kept, whereas 39 becomes 60.
    const struct {
        int left;
        int top;
        QPoint place;
    } cases[] = {
        {0, 0, {100, 60}}, {-5, 300, {100, 300}}, {200, 39, {200, 60}}, {200, 40, {200, 40}}, {150, 90, {150, 90}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFontWin::OpeningPlace(c.left, c.top), c.place) << c.left << "," << c.top;

    QPointer<TextFontWin> window = ask(QStringLiteral("System"), 12);
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(100, 60));
    EXPECT_TRUE(KeepSmallDialogPicture(window->grab().toImage(), QStringLiteral("font-chooser.png")));
    window->move(140, 90);
    QTest::mouseClick(window->btns()->CancelBtn(), Qt::LeftButton);
    // Compared with the window's actual frame rather than 140 and 90, so a window system that
    // adjusts the move does no harm. The window object must still exist after the click for this
    // to be read.
    EXPECT_EQ(Prefs::ShortPrefs(TextFontWin::kLeftPref), window->frameGeometry().left());
    EXPECT_EQ(Prefs::ShortPrefs(TextFontWin::kTopPref), window->frameGeometry().top());
    // Copied now because closing the second window writes these preferences again.
    const QPoint kept(Prefs::ShortPrefs(TextFontWin::kLeftPref), Prefs::ShortPrefs(TextFontWin::kTopPref));

    window = ask(QStringLiteral("System"), 12);
    EXPECT_EQ(window->frameGeometry().topLeft(), kept);
    QTest::mouseClick(window->btns()->CancelBtn(), Qt::LeftButton);
}

TEST(TextFontListChooserTest, OpensOnTheListsFontAndAnswersItWithTheChoice)
{
    const TextFontListChooser::Request request = TextFontListChooser::RequestFor(QFont(QStringLiteral("Times"), 14));
    EXPECT_EQ(request.font, QStringLiteral("Times"));
    EXPECT_EQ(request.size, 14);
    QFont pixels(QStringLiteral("Times"));
    pixels.setPixelSize(20);
    // A font sized in pixels has no point size (Qt reports -1). The request carries 0 instead, the
    // value for which TextFontChoice opens on 13.
    EXPECT_EQ(TextFontListChooser::RequestFor(pixels).size, 0);

    const QFont chosen = TextFontListChooser::FontFor(QFont(QStringLiteral("Times"), 14), {QStringLiteral("System"), 12});
    // "System" goes into the font as its family name as it stands, not replaced by the real system
    // family.
    EXPECT_EQ(chosen.family(), QStringLiteral("System"));
    EXPECT_EQ(chosen.pointSize(), 12);
}
