// The report layout page: grid size with its sample, mover lines with
// theirs, the label spacing field and its arrows.
#include "PrefsPageTest.h"

#include "support/ScriptedPrompter.h"
#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ReportLayoutPage.h"
#include "preferences/ReportLayoutSamples.h"
#include "reports/window/GridCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ReportLayoutPageTest : public PrefsPageTest {
protected:
    static int magentaPixels(QWidget* widget)
    {
        // Grabbing renders the widget into an image. Only exact matches of the colour count, each
        // comparison adding 0 or 1, so blended edge pixels are left out.
        const QImage image = widget->grab().toImage();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == QColor(224, 45, 255);
        return count;
    }
};

TEST_F(ReportLayoutPageTest, AGridSizeIsShownAsTheEditorUsesItWithoutStoring)
{
    // In this table, 0, 5, 25 and 30 are shown as 12, while 7 goes down to 6. The stored number
    // must stay as it was: a 7 shown as 6 is still 7 afterwards.
    const struct {
        int stored;
        const char* shown;
    } cases[] = {{0, "12"}, {5, "12"}, {25, "12"}, {30, "12"}, {6, "6"}, {7, "6"}, {24, "24"}, {18, "18"}};
    for (const auto& row : cases) {
        Prefs::BytePrefs(Prefs::kLayoutGridSize) = row.stored;
        QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
        ReportLayoutPage page;
        EXPECT_EQ(page.GridSizePop()->currentText(), QString::fromLatin1(row.shown)) << row.stored;
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kLayoutGridSize), row.stored);
        EXPECT_EQ(announced.count(), 0) << row.stored;
    }
}

TEST_F(ReportLayoutPageTest, ChoosingAGridSizeStoresItAndRedrawsTheSample)
{
    ReportLayoutPage page;
    page.show();
    // Found by its text, so the test does not depend on where 24 stands in the popup.
    const int row = page.GridSizePop()->findText(QStringLiteral("24"));
    page.GridSizePop()->setCurrentIndex(row);
    Q_EMIT page.GridSizePop()->activated(row);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLayoutGridSize), 24);
    const QImage& grid = page.GridSizeDisplay()->Surface();
    const QColor line(221, 221, 221);
    // The samples are taken at 10, which is no multiple of 24, so each pixel belongs to the one
    // line being checked and not to a crossing.
    for (const int at : {24, 48, 72, 96}) {
        EXPECT_EQ(grid.pixelColor(at, 10), line) << at;
        EXPECT_EQ(grid.pixelColor(10, at), line) << at;
    }
    // A grid of 12 would have a line here; white shows that the sample is drawn with 24 alone.
    EXPECT_EQ(grid.pixelColor(12, 10), QColor(Qt::white));
}

TEST_F(ReportLayoutPageTest, OmittingMoverLinesTakesThemOutOfTheSampleAtOnce)
{
    ReportLayoutPage page;
    page.show();
    // Lines must be there at first, or finding none after the click would prove nothing.
    EXPECT_GT(magentaPixels(page.MoverLineCanvas()), 0);
    page.OmitMoverLinesCB()->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kOmitMoverLines));
    EXPECT_EQ(magentaPixels(page.MoverLineCanvas()), 0);
    page.OmitMoverLinesCB()->click();
    EXPECT_GT(magentaPixels(page.MoverLineCanvas()), 0);

    // The geometry: boxes 4 pixels apart, lines along their edges.
    const ReportLayoutSamples::MoverSample sample = ReportLayoutSamples::Layout(QSize(150, 82), 15, 40, 60, false);
    // The label starts at 20 and is 40 wide, so it ends at 60; the gap of 4 puts the field at 64,
    // and its width of 60 ends it at 124. Both boxes go from 40 down to 40 + 15 = 55. The lines
    // sit on these six values and run across the full 150 by 82.
    EXPECT_EQ(sample.labelBox, QRect(20, 40, 40, 15));
    EXPECT_EQ(sample.fieldBox, QRect(64, 40, 60, 15));
    EXPECT_EQ(sample.fieldAt, QPoint(64, 55));
    EXPECT_EQ(sample.lines, (QList<QLine>{QLine(0, 40, 150, 40), QLine(0, 55, 150, 55), QLine(20, 0, 20, 82),
                                          QLine(60, 0, 60, 82), QLine(64, 0, 64, 82), QLine(124, 0, 124, 82)}));
    // The last argument omits the lines.
    EXPECT_TRUE(ReportLayoutSamples::Layout(QSize(150, 82), 15, 40, 60, true).lines.isEmpty());
}

TEST_F(ReportLayoutPageTest, TheArrowsStepTheSpacingWithinItsRangeAndBeepAtItsEnds)
{
    // Each row gives the text in the field, the arrow, the text afterwards and whether it beeps.
    // Text outside 1 to 6 is brought back only by the arrow that points to the range: 9 goes down
    // to 6, but 9 up stays 9 and beeps; empty or 0 goes up to 1.
    const struct {
        const char* held;
        bool up;
        const char* after;
        bool beep;
    } cases[] = {
        {"6", true, "6", true}, {"1", false, "1", true}, {"", true, "1", false}, {"0", true, "1", false},
        {"0", false, "0", true}, {"9", true, "9", true}, {"9", false, "6", false}, {"3", true, "4", false},
        {"3", false, "2", false},
    };
    for (const auto& row : cases) {
        Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 3;
        ReportLayoutPage page;
        // The prompter's count runs on from row to row, so only the difference is checked.
        const int beeps = prompter->Beeps();
        page.LabelSpacingFld()->setText(QString::fromLatin1(row.held));
        (row.up ? page.SpacingUp() : page.SpacingDown())->click();
        EXPECT_EQ(page.LabelSpacingFld()->text(), QString::fromLatin1(row.after)) << row.held << row.up;
        EXPECT_EQ(prompter->Beeps() - beeps, row.beep ? 1 : 0) << row.held << row.up;
        // After a beep the stored 3 stays, even where the field holds 6: putting text into the
        // field from code stores nothing, only a successful step does.
        const int stored = row.beep ? 3 : QString::fromLatin1(row.after).toInt();
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kLabelMarginSpaces), stored) << row.held << row.up;
    }
}

TEST_F(ReportLayoutPageTest, TheSpacingFieldStoresOnlyInRangeAndTheColonBoxIsBound)
{
    Prefs::BytePrefs(Prefs::kLabelMarginSpaces) = 2;
    ReportLayoutPage page;
    ReportLayoutPage twin;
    EXPECT_EQ(page.LabelSpacingFld()->text(), QStringLiteral("2"));
    page.LabelSpacingFld()->selectAll();
    QTest::keyClicks(page.LabelSpacingFld(), QStringLiteral("5"));
    // Stored with the keystroke itself, before editing is finished, and passed on to the other
    // page.
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLabelMarginSpaces), 5);
    EXPECT_EQ(twin.LabelSpacingFld()->text(), QStringLiteral("5"));
    Q_EMIT page.LabelSpacingFld()->editingFinished();

    // A 7 is out of range: it is not stored, and finishing the edit tells the user and puts the
    // stored 5 back.
    page.LabelSpacingFld()->selectAll();
    QTest::keyClicks(page.LabelSpacingFld(), QStringLiteral("7"));
    Q_EMIT page.LabelSpacingFld()->editingFinished();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLabelMarginSpaces), 5);
    EXPECT_EQ(page.LabelSpacingFld()->text(), QStringLiteral("5"));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("\u201C7\u201D is not a whole number from 1 to 6.")});

    // A fraction is no number of spaces: told on leaving, the stored one shown.
    page.LabelSpacingFld()->selectAll();
    // Typed key by key, the text passes through a valid 4, yet the stored value must be 5 in the
    // end.
    QTest::keyClicks(page.LabelSpacingFld(), QStringLiteral("4.5"));
    Q_EMIT page.LabelSpacingFld()->editingFinished();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kLabelMarginSpaces), 5);
    EXPECT_EQ(page.LabelSpacingFld()->text(), QStringLiteral("5"));
    EXPECT_EQ(prompter->Messages().size(), 2);

    page.OmitColonsCB()->click();
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kHideLabelColons));
    EXPECT_TRUE(twin.OmitColonsCB()->isChecked());
}

} // namespace
