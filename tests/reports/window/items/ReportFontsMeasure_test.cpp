// The report fonts' kept line heights and text widths: always the font
// metrics' own values, for the font asked about, on any thread.
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextRect.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <gtest/gtest.h>
#include <thread>

namespace {

struct FontCase {
    const char* name;
    int size;
    bool bold;
    bool italic;
    bool underline;
};

const FontCase kFonts[] = {
    {"Helvetica", 10, false, false, false}, {"Helvetica", 10, true, false, false},
    {"Helvetica", 10, false, true, false},  {"Helvetica", 10, false, false, true},
    {"Helvetica", 11, false, false, false}, {"Geneva", 9, true, true, false},
    {"DejaVu Serif", 14, false, false, false}, {"", 0, false, false, false},
    {"Lucida Grande", 24, true, false, true},
};

const char* const kTexts[] = {"Subtotal",      "Subtotal:", "$1,234.56", "1.50",  "N",  "My",
                              "Client Totals", "fi ffl",    "  spaced ", "\u00e9t\u00e9 \u2026", "W\tA", ""};

QFont fontOf(const FontCase& c)
{
    return ReportFonts::Font(QString::fromUtf8(c.name), c.size, c.bold, c.italic, c.underline);
}

// Every font and text of the tables, measured twice (the second time from
// what was kept), gives the metrics' own values.
void expectMetricsOwn()
{
    for (int pass = 0; pass < 2; ++pass)
        for (const FontCase& c : kFonts) {
            const QFont font = fontOf(c);
            const QFontMetricsF metrics(font);
            EXPECT_EQ(ReportFonts::LineHeightOf(font), metrics.height()) << c.name << c.size << pass;
            for (const char* text : kTexts) {
                const QString t = QString::fromUtf8(text);
                EXPECT_EQ(ReportFonts::AdvanceOf(font, t), metrics.horizontalAdvance(t))
                    << c.name << c.size << c.bold << c.italic << text << pass;
            }
        }
}

TEST(ReportFontsMeasureTest, KeptValuesAreTheMetricsOwn)
{
    expectMetricsOwn();
    // Another thread keeps its own and gives the same.
    std::thread other(expectMetricsOwn);
    other.join();
}

TEST(ReportFontsMeasureTest, AChangedFontIsMeasuredAsItIsNow)
{
    const QString text = QStringLiteral("Subtotal $1,234.56");
    QFont font = ReportFonts::Font(QStringLiteral("Helvetica"), 10);
    const double plainWidth = ReportFonts::AdvanceOf(font, text);
    const double plainHeight = ReportFonts::LineHeightOf(font);
    const struct {
        const char* change;
        void (*apply)(QFont&);
        // The face's oblique letters are as wide as its upright ones.
        bool widthChanges;
    } changes[] = {
        {"larger", [](QFont& f) { f.setPixelSize(20); }, true},
        {"bold", [](QFont& f) { f.setBold(true); }, true},
        {"italic", [](QFont& f) { f.setItalic(true); }, false},
        {"family", [](QFont& f) { f.setFamily(QStringLiteral("DejaVu Serif")); }, true},
    };
    for (const auto& c : changes) {
        QFont changed = font;
        c.apply(changed);
        const QFontMetricsF metrics(changed);
        EXPECT_EQ(ReportFonts::AdvanceOf(changed, text), metrics.horizontalAdvance(text)) << c.change;
        if (c.widthChanges)
            EXPECT_NE(ReportFonts::AdvanceOf(changed, text), plainWidth) << c.change;
        EXPECT_EQ(ReportFonts::LineHeightOf(changed), metrics.height()) << c.change;
    }
    // The larger size's height differs from the font's first.
    QFont larger = font;
    larger.setPixelSize(20);
    EXPECT_NE(ReportFonts::LineHeightOf(larger), plainHeight);
    // The font as it was is still measured as it was.
    EXPECT_EQ(ReportFonts::AdvanceOf(font, text), plainWidth);
    EXPECT_EQ(ReportFonts::LineHeightOf(font), plainHeight);
}

// A thread keeps a few dozen fonts; fonts past them, asked for in turn
// again and again, are each still measured as themselves.
TEST(ReportFontsMeasureTest, MoreFontsThanAreKeptAreEachMeasuredAsThemselves)
{
    const QString text = QStringLiteral("Client Totals $1,234.56");
    for (int pass = 0; pass < 3; ++pass)
        for (int size = 6; size < 70; ++size)
            for (const bool bold : {false, true}) {
                // A copy of the font made apart, not the one handed out.
                QFont font = ReportFonts::Font(QStringLiteral("Helvetica"), size, bold);
                font.setUnderline(pass == 2);
                const QFontMetricsF metrics(font);
                ASSERT_EQ(ReportFonts::AdvanceOf(font, text), metrics.horizontalAdvance(text))
                    << size << bold << pass;
                ASSERT_EQ(ReportFonts::LineHeightOf(font), metrics.height()) << size << bold << pass;
            }
}

TEST(ReportFontsMeasureTest, FontsInPointsAreMeasuredEachTime)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    for (const double points : {9.0, 12.5}) {
        font.setPointSizeF(points);
        const QFontMetricsF metrics(font);
        EXPECT_EQ(ReportFonts::LineHeightOf(font), metrics.height()) << points;
        EXPECT_EQ(ReportFonts::AdvanceOf(font, QStringLiteral("Subtotal")),
                  metrics.horizontalAdvance(QStringLiteral("Subtotal")))
            << points;
    }
}

// A self-resizing item is as tall as its text broken at its width, however
// often the same text, font or width came before.
TEST(ReportFontsMeasureTest, SelfResizingItemsTakeTheirTextsLines)
{
    ReportPage page;
    page.TextFont = QStringLiteral("Helvetica");
    page.FontSize = 10;
    const QString longText = QStringLiteral("Drafted the agreement, revised the schedule and wrote to the client");
    const struct {
        const char* text;
        int width;
        int size;
        bool bold;
    } cases[] = {
        {"Short", 300, 10, false}, {nullptr, 300, 10, false}, {nullptr, 120, 10, false}, {nullptr, 60, 10, false},
        {nullptr, 120, 16, false}, {nullptr, 120, 10, true}, {nullptr, 300, 10, false}, {"Short", 300, 10, false},
    };
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& c : cases) {
            const QString text = c.text ? QString::fromLatin1(c.text) : longText;
            TextRect* field = page.NewField(text, -1, 0, 0, LayoutSection::Body, {}, 0);
            field->SelfResizable(true);
            field->SetFont(QStringLiteral("Helvetica"), c.size);
            field->Bold = c.bold;
            field->Width(c.width);
            field->SetWidthAndHeight();
            const QFont font = ReportFonts::Font(QStringLiteral("Helvetica"), c.size, c.bold);
            QTextLayout layout(text, font);
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            int lines = 0;
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(c.width);
                ++lines;
            }
            layout.endLayout();
            EXPECT_EQ(field->Height(), int(std::max(1, lines) * QFontMetricsF(font).height()))
                << text.size() << " " << c.width << " " << c.size << c.bold << pass;
            field->Close();
        }
}

} // namespace
