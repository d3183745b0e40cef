// The chart colours page: one swatch per stored colour; a picked colour is
// stored as its number in the colour's slot.
#include "PrefsPageTest.h"

#include "core/Prefs.h"
#include "core/PrefsNotifier.h"
#include "preferences/ChartColorsPage.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Drives the chart colours page through a picker supplied by the test and reads the preferences
// back. SetUp runs InitChartColors before the page is built, since the page shows what the slots
// then hold. Each case installs its own picker, calls ChooseColor on a row and compares the double
// in that row's slot.
class ChartColorsPageTest : public PrefsPageTest {
protected:
    void SetUp() override { Prefs::InitChartColors(); }
};

TEST_F(ChartColorsPageTest, PickedColoursAreStoredInTheirSlotsAndACancelStoresNothing)
{
    QSignalSpy announced(&Prefs::Notifier::Instance(), &Prefs::Notifier::Changed);
    ChartColorsPage page;
    ASSERT_EQ(page.AnalysisColors()->count(), Prefs::kChartColorCount);
    EXPECT_EQ(page.AnalysisColors()->item(14)->text(), QStringLiteral("Color 15"));
    // QColor::rgb() sets the top byte to the alpha, which the stored number lacks, so it is masked
    // off.
    EXPECT_EQ(page.AnalysisColors()->colArr().value(3).rgb() & 0xFFFFFF,
              static_cast<unsigned>(Prefs::DoublePrefs(Prefs::ChartColor(3))));
    EXPECT_EQ(announced.count(), 0);

    const struct {
        int row;
        QColor picked;
        int slot;
        // The number is red * 65536 + green * 256 + blue, so (1, 2, 3) gives 65536 + 512 + 3 =
        // 66051; row n uses slot 26 + n.
        double stored;
    } cases[] = {{2, Qt::red, 28, 16711680.0}, {14, QColor(0, 0, 1), 40, 1.0}, {0, QColor(1, 2, 3), 26, 66051.0}};
    for (const auto& row : cases) {
        page.SetColorPicker([&](QColor& color, const QString&, QWidget*) {
            color = row.picked;
            return true;
        });
        page.AnalysisColors()->ChooseColor(row.row);
        EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(row.slot), row.stored) << row.row;
    }
    const double before = Prefs::DoublePrefs(30);
    page.SetColorPicker([](QColor&, const QString&, QWidget*) { return false; });
    page.AnalysisColors()->ChooseColor(4);
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(30), before);

    // Stored elsewhere, the swatch follows.
    Prefs::Store(Prefs::ChartColor(5), 255.0);
    EXPECT_EQ(page.AnalysisColors()->colArr().value(5), QColor(0, 0, 255));
}

} // namespace
