#include "invoices/InvoiceWinTotalCanvas.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// The columns of the strip that hold any ink, left to right.
QList<int> inkedColumns(InvoiceWinTotalCanvas& strip)
{
    strip.setAttribute(Qt::WA_OpaquePaintEvent, false);
    const QImage image = strip.grab().toImage();
    const QRgb background = image.pixel(0, 0);
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != background) {
                columns.append(x);
                break;
            }
        }
    }
    return columns;
}

class InvoiceWinTotalCanvasTest : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        strip.resize(500, 16);
    }
    void TearDown() override { Prefs::ResetArrays(); }
    InvoiceWinTotalCanvas strip;
};

} // namespace

// Nothing shows before the list has told where its balance column begins;
// then the label ends 3 points into that column and the total 3 points
// before the right edge.
TEST_F(InvoiceWinTotalCanvasTest, LabelAndTotalStandWhereTheColumnsAre)
{
    strip.SetTotal(-1234.5);
    EXPECT_TRUE(inkedColumns(strip).isEmpty());

    strip.Divider = 300;
    strip.total.clear();
    const QList<int> label = inkedColumns(strip);
    ASSERT_FALSE(label.isEmpty());
    EXPECT_GT(label.last(), strip.Divider) << "the label reaches into the balance column";
    EXPECT_LE(label.last(), strip.Divider + 3);

    strip.SetTotal(-1234.5);
    const QList<int> both = inkedColumns(strip);
    ASSERT_FALSE(both.isEmpty());
    EXPECT_LE(both.last(), strip.width() - 3 - 1);
    EXPECT_GE(both.last(), strip.width() - 3 - 3);
    EXPECT_EQ(both.first(), label.first()) << "the label stays where it was";
}

// The label is the user's terms for invoice and totals at each drawing.
TEST_F(InvoiceWinTotalCanvasTest, TheLabelFollowsTheTerms)
{
    strip.Divider = 300;
    inkedColumns(strip);
    EXPECT_TRUE(strip.label.startsWith(QStringLiteral("Invoice Totals")));
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Bill");
    Prefs::StringPrefs(Prefs::kTotalsTerm) = QStringLiteral("Sums");
    inkedColumns(strip);
    EXPECT_TRUE(strip.label.startsWith(QStringLiteral("Bill Sums")));
}
