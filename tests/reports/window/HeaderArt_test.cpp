// Header art: its size at a scale, the scale question, the pictures read
// from the files layouts name, and the scale sheet.
#include "reports/window/HeaderArt.h"
#include "reports/window/LogoDlogSheet.h"
#include "support/ScriptedPrompter.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

TEST(HeaderArt, TheArtTakesThePicturesSizeAtItsScaleInWholePoints)
{
    struct Case {
        QSize picture;
        int scale;
        QSize art;
    };
    // Each side is scaled by itself and cut, not rounded: 101 x 51 at 150 percent is 151.5 x 76.5,
    // so 151 x 76.
    const Case cases[] = {
        {{300, 120}, 50, {150, 60}},
        {{200, 100}, 50, {100, 50}},
        {{300, 120}, 0, {300, 120}},   // not set yet: full size
        {{100, 100}, 33, {33, 33}},    // the fraction dropped
        {{101, 51}, 150, {151, 76}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HeaderArt::ScaledSize(c.picture, c.scale), c.art) << c.scale;
}

TEST(HeaderArt, TheScaleIsAskedAgainUntilAboveFivePercentAndACancelKeepsTheStoredOne)
{
    struct Case {
        int stored;
        QList<std::optional<int>> answers;
        std::optional<int> result;
        QList<int> shown;
        QList<int> refused;
    };
    // A stored 0 is offered as 100. A refused answer becomes the next offer, so 5 is shown again,
    // but a refused 0 is offered as 100 too. Five is still refused and 6 is the lowest taken. A
    // cancel gives no value, even after refusals, which leaves the stored scale to the caller.
    const Case cases[] = {
        {0, {50}, 50, {100}, {}},
        {40, {6}, 6, {40}, {}},
        {40, {std::nullopt}, std::nullopt, {40}, {}},
        {100, {5, 6}, 6, {100, 5}, {5}},
        {100, {0, 1, std::nullopt}, std::nullopt, {100, 100, 1}, {0, 1}},
    };
    for (const Case& c : cases) {
        QList<int> shown;
        QList<int> refused;
        // Walks through the scripted answers, one for each time the scale is asked.
        qsizetype next = 0;
        const std::optional<int> result = HeaderArt::ChooseScale(
            c.stored,
            [&](int value) {
                // The offered value is noted before the answer is given, so shown has one entry
                // per question, while refused has one per rejected answer.
                shown << value;
                return c.answers.at(next++);
            },
            [&](int value) { refused << value; });
        EXPECT_EQ(result, c.result) << c.stored;
        EXPECT_EQ(shown, c.shown) << c.stored;
        EXPECT_EQ(refused, c.refused) << c.stored;
    }
}

TEST(HeaderArt, OnlyFilesHoldingAPictureAreRead)
{
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("logo.png"));
    QImage picture(30, 12, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(png));
    // Named like a picture but holding text, so the content has to decide and not the extension.
    const QString text = folder.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    // Closing flushes the text to disk before ReadPicture opens the file.
    file.close();

    // Starts as a problem so that the None found after a good read shows that ReadPicture resets
    // it.
    HeaderArt::ReadProblem problem = HeaderArt::ReadProblem::Unreadable;
    EXPECT_EQ(HeaderArt::ReadPicture(png, &problem).size(), QSize(30, 12));
    EXPECT_EQ(problem, HeaderArt::ReadProblem::None);
    EXPECT_TRUE(HeaderArt::ReadPicture(text, &problem).isNull());
    EXPECT_EQ(problem, HeaderArt::ReadProblem::NotAPicture);
    // The message gives the file's name without its folder.
    EXPECT_EQ(HeaderArt::ProblemMessage(text, problem),
              QStringLiteral("The file \"notes.png\" does not hold a picture that can be displayed."));
    // A missing file and a folder both count as unreadable, apart from a file that opens but holds
    // no picture.
    for (const QString& path : {folder.filePath(QStringLiteral("gone.png")), folder.path()}) {
        EXPECT_TRUE(HeaderArt::ReadPicture(path, &problem).isNull());
        EXPECT_EQ(problem, HeaderArt::ReadProblem::Unreadable);
    }
}

TEST(LogoDlogSheet, TheSheetTakesDigitsOnlyAndCancelGivesNoScale)
{
    ScriptedPrompter::Scope prompter;
    LogoDlogSheet sheet(100);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Report Graphic"));
    EXPECT_EQ(sheet.PercentField()->text(), QStringLiteral("100"));
    // open() returns at once, where exec() would wait in its own event loop and the keys below
    // would never be typed.
    sheet.open();
    sheet.PercentField()->clear();
    // Each refused key beeps.
    QTest::keyClicks(sheet.PercentField(), QStringLiteral("7a5%"));
    EXPECT_EQ(sheet.PercentField()->text(), QStringLiteral("75"));
    // One beep each for "a" and "%"; the 7 and the 5 go in.
    EXPECT_EQ(prompter->Beeps(), 2);
    sheet.Buttons()->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheet.Percent(), 75);

    LogoDlogSheet empty(40);
    empty.open();
    empty.PercentField()->clear();
    // An empty field reads as 0, a scale that ChooseScale refuses.
    EXPECT_EQ(empty.Percent(), 0);
    empty.Buttons()->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(empty.result(), QDialog::Rejected);
}
