/*
 * Checks the logic behind the layout options dialog by calling its static functions on plain text
 * and on a ReportControl, with no window open. Read turns the page settings into a Choice,
 * OffsetProblem judges the two offset texts, and Apply writes the Choice back and returns whether
 * the page must be rebuilt. A Choice holds offsets as text, so it can also carry input that is
 * empty or out of range. Defaults go to the preferences, which are shared static state that
 * outlives a test.
 */
#include "reports/dialogs/ReportLayoutOptions.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportControl.h"

#include <gtest/gtest.h>

TEST(ReportLayoutOptions, OffsetsAreSteppedAndCheckedWithinTheirLimits)
{
    struct Step {
        const char* text;
        bool up;
        int min;
        int max;
        const char* result;
    };
    // A step is refused only at the limit it moves towards; it is not pulled into the range. Empty
    // text counts as 0, so one step up gives 1 although the minimum is 4, and 100 steps down to 99
    // although the maximum is 50.
    for (const Step s : {Step{"", true, 4, 30, "1"}, Step{"100", false, 10, 50, "99"}, Step{"30", true, 4, 30, "30"},
                         Step{"4", false, 4, 30, "4"}, Step{"12", true, 10, 50, "13"}})
        EXPECT_EQ(ReportLayoutOptions::Step(QString::fromLatin1(s.text), s.up, s.min, s.max),
                  QString::fromLatin1(s.result))
            << s.text;

    struct Check {
        const char* first;
        const char* between;
        bool ok;
    };
    // Both limits are inclusive: 4 to 30 for the first offset and 10 to 50 for the one between. A
    // failing pair has one bad value, so each limit is tested by itself, and an empty text fails
    // on either side.
    for (const Check c : {Check{"4", "10", true}, Check{"30", "50", true}, Check{"3", "20", false},
                          Check{"31", "20", false}, Check{"10", "9", false}, Check{"10", "51", false},
                          Check{"", "20", false}, Check{"10", "", false}}) {
        ReportLayoutOptions::Choice choice;
        choice.FirstOffset = QString::fromLatin1(c.first);
        choice.BetweenOffset = QString::fromLatin1(c.between);
        EXPECT_EQ(ReportLayoutOptions::OffsetProblem(choice).isEmpty(), c.ok) << c.first << " " << c.between;
    }
}

TEST(ReportLayoutOptions, OpeningWidthIsAtLeastOneAndOffsetsWithinTheirLimits)
{
    ReportControl report(1);
    report.Page.HeaderLineWidth = 0;
    EXPECT_EQ(ReportLayoutOptions::Read(report).HeaderLineWidth, 1);
    report.Page.HeaderLineWidth = 7;
    EXPECT_EQ(ReportLayoutOptions::Read(report).HeaderLineWidth, 7);
    // A report with no offsets chosen yet opens on the nearest accepted ones.
    report.Page.FirstGroupOffset = 0;
    // Offsets out of range are moved to the nearest limit on reading: 0 becomes 4 for the first
    // and 10 for the one between, and 99 below becomes 50. A value in range, such as 12, is kept.
    report.Page.InterProjectOffset = 0;
    EXPECT_EQ(ReportLayoutOptions::Read(report).FirstOffset, QStringLiteral("4"));
    EXPECT_EQ(ReportLayoutOptions::Read(report).BetweenOffset, QStringLiteral("10"));
    EXPECT_TRUE(ReportLayoutOptions::OffsetProblem(ReportLayoutOptions::Read(report)).isEmpty());
    report.Page.FirstGroupOffset = 12;
    report.Page.InterProjectOffset = 99;
    EXPECT_EQ(ReportLayoutOptions::Read(report).FirstOffset, QStringLiteral("12"));
    EXPECT_EQ(ReportLayoutOptions::Read(report).BetweenOffset, QStringLiteral("50"));
}

TEST(ReportLayoutOptions, OptionsTurnedOffKeepTheirColoursAndWidthEvenAsDefaults)
{
    // Preferences are static, so values left by another test could otherwise decide the checks
    // below.
    Prefs::ResetArrays();
    ReportControl report(1);
    report.Page.ShowHeaderLine = true;
    report.Page.HeaderLineWidth = 7;
    report.Page.HeaderLineColor = Qt::red;
    report.Page.IncludeColumnLabels = true;
    report.Page.ColumnLabelTextColor = Qt::blue;
    report.Page.FirstGroupOffset = 10;
    report.Page.InterProjectOffset = 20;
    Prefs::DoublePrefs(Prefs::kHeaderLineColor) = 255;
    // Width 3 differs from the report's 7, so the check after Apply would show a hidden line's
    // width being written to the defaults.
    Prefs::BytePrefs(Prefs::kHeaderLineWidth) = 3;

    ReportLayoutOptions::Choice choice = ReportLayoutOptions::Read(report);
    choice.ShowHeaderLine = false;
    choice.IncludeColumnLabels = false;
    // Green is picked while the line is turned off, so Apply must leave the red in the report. The
    // Choice keeps the green, which the last step relies on.
    choice.HeaderLineColor = Qt::green;
    choice.MakeDefault = true;
    EXPECT_TRUE(ReportLayoutOptions::Apply(report, choice));
    EXPECT_FALSE(report.Page.ShowHeaderLine);
    EXPECT_EQ(report.Page.HeaderLineWidth, 7);
    EXPECT_EQ(report.Page.HeaderLineColor, QColor(Qt::red));
    EXPECT_FALSE(report.Page.IncludeColumnLabels);
    EXPECT_EQ(report.Page.ColumnLabelTextColor, QColor(Qt::blue));
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kShowHeaderLine));
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kHeaderLineColor), 255);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kHeaderLineWidth), 3);
    // The preference has the opposite sense of the page setting: labels not included are stored as
    // omit being true.
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kOmitColumnLabels));
    // Unlike the header line's colour and width, the label colour is expected in the defaults even
    // with the labels off, and it is the report's blue.
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kColumnLabelTextColor), Utilities::ColorToNum(Qt::blue));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kFirstGroupOffset), 10);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kInterProjectOffset), 20);

    // Shown again, the line takes the chosen width and colour.
    choice.ShowHeaderLine = true;
    choice.HeaderLineWidth = 3;
    choice.MakeDefault = false;
    EXPECT_TRUE(ReportLayoutOptions::Apply(report, choice));
    EXPECT_EQ(report.Page.HeaderLineWidth, 3);
    EXPECT_EQ(report.Page.HeaderLineColor, QColor(Qt::green));
}

TEST(ReportLayoutOptions, OnlyADrawnChangeRebuildsThePage)
{
    struct Case {
        bool multi;
        const char* between;
        bool rebuild;
    };
    // The offset between groups starts at 20. Changing it to 30 asks for a rebuild only when
    // isMulti is set, though the new value is stored either way.
    for (const Case c : {Case{false, "20", false}, Case{false, "30", false}, Case{true, "30", true}}) {
        ReportControl report(1);
        report.isMulti = c.multi;
        report.Page.FirstGroupOffset = 10;
        report.Page.InterProjectOffset = 20;
        // Read never gives a width below 1. Starting at 1 keeps the unedited Choice equal to the
        // page, so the offset is the only difference Apply can find.
        report.Page.HeaderLineWidth = 1;
        ReportLayoutOptions::Choice choice = ReportLayoutOptions::Read(report);
        choice.BetweenOffset = QString::fromLatin1(c.between);
        EXPECT_EQ(ReportLayoutOptions::Apply(report, choice), c.rebuild) << c.multi << c.between;
        EXPECT_EQ(report.Page.InterProjectOffset, QString::fromLatin1(c.between).toInt());
    }
}
