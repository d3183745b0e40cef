// An amount too wide for its column beside small ones, read back with
// pdftotext -bbox from the pages the invoice and report windows render:
// printed whole, every amount of the column in one size.
#include "InvoiceWinTestFixture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <algorithm>

namespace {

class AmountSizesTest : public InvoiceWinTest {
protected:
    AmountSizesTest()
    {
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        // Beside the two entries of 100 and 200.
        Add({.hours = 3, .net = 123456789.12});
        Add({.hours = 1, .net = 45.5});
    }

    // The glyph height of each amount's word on page 1.
    static QMap<QString, double> Heights(const QString& pdf, const QStringList& amounts)
    {
        QMap<QString, double> heights;
        for (const PdfCheck::Word& word : PdfCheck::Words(pdf))
            if (word.page == 1 && amounts.contains(word.text) && !heights.contains(word.text))
                heights.insert(word.text, word.yMax - word.yMin);
        return heights;
    }

    static void ExpectOneSize(const QString& pdf)
    {
        const QStringList amounts{QStringLiteral("100.00"), QStringLiteral("200.00"), QStringLiteral("45.50"),
                                  QStringLiteral("123,456,789.12")};
        const QMap<QString, double> heights = Heights(pdf, amounts);
        ASSERT_EQ(heights.size(), amounts.size()) << "each amount whole: " << PdfCheck::Text(pdf).toStdString();
        for (const QString& amount : amounts)
            EXPECT_NEAR(heights.value(amount), heights.value(QStringLiteral("100.00")), 0.01) << amount.toStdString();
        // The sums below the amounts, wider still with the currency
        // symbol: whole, and in the size of the amounts above them.
        const QList<PdfCheck::Word> words = PdfCheck::Words(pdf);
        const auto hundred = std::find_if(words.cbegin(), words.cend(), [](const PdfCheck::Word& word) {
            return word.page == 1 && word.text == QLatin1String("100.00");
        });
        ASSERT_NE(hundred, words.cend());
        int sums = 0;
        for (const PdfCheck::Word& word : words) {
            if (!word.text.contains(QLatin1String("123,457,")) || word.xMax < hundred->xMin || word.xMin > hundred->xMax)
                continue;
            ++sums;
            EXPECT_TRUE(word.text == QLatin1String("123,457,134.62") || word.text == QLatin1String("$123,457,134.62"))
                << word.text.toStdString();
            EXPECT_NEAR(word.yMax - word.yMin, hundred->yMax - hundred->yMin, 0.01) << word.text.toStdString();
        }
        EXPECT_GE(sums, 2) << PdfCheck::Text(pdf).toStdString();
    }
};

} // namespace

TEST_F(AmountSizesTest, AnInvoicesAmountsOfEverySizeShareOneSize)
{
    ReportWin* shown = nullptr;
    MakeInvoiceShown(57, &shown);
    ASSERT_NE(shown, nullptr);
    ExpectOneSize(shown->Controller().Output().PDFPreviewFile());
}

TEST_F(AmountSizesTest, AReportsAmountsOfEverySizeShareOneSize)
{
    ReportWin* shown = Open(ReportType::MultiProject);
    ASSERT_NE(shown, nullptr);
    ExpectOneSize(shown->Controller().Output().PDFPreviewFile());

    // The editor's page draws the column as it prints: the wide amount
    // within the column, not over the hours beside it.
    shown->resize(900, 1000);
    shown->show();
    shown->SetEditMode(true);
    QApplication::processEvents();
    TextColumn* charges = nullptr;
    for (QGraphicsItem* item : shown->Controller().Page().Scene().items())
        if (auto* column = qobject_cast<TextColumn*>(item->toGraphicsObject()))
            for (int row = 1; row <= column->RowCount(); ++row)
                if (column->Cell(row) == QLatin1String("123,456,789.12"))
                    charges = column;
    ASSERT_NE(charges, nullptr);
    const int margin = 200;
    QImage picture(charges->Width() + 2 * margin, charges->Height() + 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.translate(margin, 0);
        charges->paint(&painter, nullptr, nullptr);
    }
    int leftmost = picture.width();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (picture.pixel(x, y) != qRgb(255, 255, 255))
                leftmost = std::min(leftmost, x - margin);
    EXPECT_GE(leftmost, 0) << "ink left of the column";
    EXPECT_LT(QFontMetricsF(charges->NumberFont()).horizontalAdvance(QStringLiteral("123,456,789.12")),
              charges->Width() - 3);
    // Its subtotal and the report's total below it in the same size, each
    // whole within its field.
    const QList<TextRect*> sums = charges->Sums();
    EXPECT_GE(sums.size(), 2);
    const QFont numbers = charges->NumberFont();
    for (const TextRect* sum : sums) {
        const QFont drawn = charges->SumFont(*sum);
        EXPECT_DOUBLE_EQ(QFontInfo(drawn).pointSizeF(), QFontInfo(numbers).pointSizeF()) << sum->Text.toStdString();
        EXPECT_LE(QFontMetricsF(drawn).horizontalAdvance(sum->Text), sum->Width() - 4) << sum->Text.toStdString();
    }
    shown->Controller().MakeClean();
}
