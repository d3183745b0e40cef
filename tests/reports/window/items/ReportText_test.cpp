#include "core/DistinctCut.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/ReportText.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// A 72 dpi PDF device, so that points are device pixels.
struct Device {
    QBuffer buffer;
    QPdfWriter writer{&buffer};
    Device() { writer.setResolution(72); }
};

const QFont kFont = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 12, false);

// A white picture 400 points wide of 72 dpi, so that points are pixels.
QImage WhitePicture(int height)
{
    QImage image(400, height, QImage::Format_ARGB32);
    image.setDotsPerMeterX(2835);
    image.setDotsPerMeterY(2835);
    image.fill(Qt::white);
    return image;
}

} // namespace

TEST(ReportText, LimitsDecideWhichLinesAreTaken)
{
    Device device;
    ReportText text(&device.writer);
    const QString four = QStringLiteral("alpha\nbeta\ngamma\ndelta");
    const int one = text.StringHeight(QStringLiteral("My"), 2000, kFont);
    ASSERT_GT(one, 8);

    struct Case {
        QString text;
        int lineLimit;
        int heightLimit;
        int lines;
        QString covered;
    };
    const Case cases[] = {
        {QString(), -1, -1, 0, QString()},
        {four, -1, -1, 4, four},
        {four, 2, -1, 2, QStringLiteral("alpha\nbeta\n")},
        {four, 4, -1, 4, four},
        {four, 0, -1, 1, QStringLiteral("alpha\n")},       // a limit of 0 still takes one line
        {four, -1, 0, 0, QString()},                      // no height: no line
        {four, -1, 2 * one + 1, 2, QStringLiteral("alpha\nbeta\n")}, // unrounded heights within the limit
        {QStringLiteral("a\r\nb\rc"), -1, -1, 3, QStringLiteral("a\nb\nc")},
    };
    for (const Case& c : cases) {
        const ReportTextLines lines = text.BreakLines(c.text, kFont, 300, 0, c.lineLimit, c.heightLimit);
        EXPECT_EQ(lines.Count(), c.lines) << c.text.toStdString() << " " << c.lineLimit << " " << c.heightLimit;
        EXPECT_EQ(lines.text.left(lines.Covered(lines.Count())), c.covered) << c.text.toStdString();
    }
}

TEST(ReportText, WrapsAtWidthAndHonoursLineSpacing)
{
    Device device;
    ReportText text(&device.writer);
    const QString words = QStringLiteral("one two three four five six seven eight nine ten");
    const int width = text.StringWidth(words, kFont);
    const int one = text.StringHeight(QStringLiteral("My"), 2000, kFont);
    EXPECT_EQ(text.StringHeight(words, width + 5, kFont), one);
    const ReportTextLines narrow = text.BreakLines(words, kFont, width / 3, 0);
    EXPECT_GE(narrow.Count(), 3);
    EXPECT_EQ(text.StringHeight(words, width / 3, kFont), narrow.Count() * one);
    // Every line fits its width, and together they cover the whole text.
    EXPECT_EQ(narrow.Covered(narrow.Count()), words.size());
    for (int i = 0; i < narrow.Count(); ++i)
        EXPECT_LE(text.StringWidth(words.mid(narrow.Start(i), narrow.ends[i] - narrow.Start(i)).trimmed(), kFont),
                  width / 3);

    const ReportTextLines spaced = text.BreakLines(words, kFont, width / 3, 40);
    for (int h : spaced.heights)
        EXPECT_EQ(h, 40);
    const ReportTextLines tight = text.BreakLines(words, kFont, width / 3, 2);
    EXPECT_EQ(tight.heights, narrow.heights);
}

TEST(ReportText, BodyTextStopsAfterTheLinePastTheBottom)
{
    Device device;
    ReportText text(&device.writer);
    const ReportTextLines lines = text.BreakLines(QStringLiteral("a\nb\nc\nd\ne"), kFont, 300, 20);
    int stopped = -1;
    int drawn = 0;
    const int bottom = 145;
    // Baselines run 100, 120, 140, 160: the line that carries y past 145 is
    // the last drawn.
    EXPECT_EQ(text.DrawLines(lines, 0, lines.Count(), 10, 100, Qt::black, &bottom, &stopped, &drawn), 60);
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(stopped, 160);
    EXPECT_EQ(text.DrawLines(lines, 1, 10, 10, 100, Qt::black), 80);
}

TEST(ReportText, ACellOfOneLineShowsWhereItIsCut)
{
    Device device;
    ReportText text(&device.writer);
    const QString sign(QChar(0x2026));
    const QString name = QStringLiteral("García Holdings 0000");
    const int whole = text.StringWidth(name, kFont);
    // A width of 0 sets no limit; a cut text is a start of the text, the
    // sign and an end of the text, and fits.
    struct Case {
        QString text;
        int width;
        QString shown; // empty: cut
    };
    const Case cases[] = {
        {QStringLiteral("Court"), 1000, QStringLiteral("Court")},
        {QStringLiteral("Smith\tJones"), 1000, QStringLiteral("Smith Jones")},
        {QStringLiteral("first\nsecond"), 1000, QStringLiteral("first") + sign},
        {QStringLiteral("first\r\n"), 1000, QStringLiteral("first")},
        {name, whole, name},
        {name, whole - 1, QString()},
        {name, whole / 2, QString()},
        {QStringLiteral("Court Appearance"), 0, QStringLiteral("Court Appearance")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const QString shown = text.OneLine(c.text, kFont, c.width);
        EXPECT_TRUE(c.width <= 0 || text.StringWidth(shown, kFont) <= c.width);
        if (c.shown.isEmpty()) {
            EXPECT_EQ(shown.count(sign), 1) << shown.toStdString();
            EXPECT_TRUE(c.text.startsWith(shown.section(sign, 0, 0))) << shown.toStdString();
            EXPECT_TRUE(c.text.endsWith(shown.section(sign, 1))) << shown.toStdString();
            EXPECT_FALSE(shown.endsWith(sign)) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, c.shown);
        }
    }
}

// A cell that ends in what tells it apart (a code, a matter after its
// client) is cut inside the name before it, that end staying whole after
// the name while the name keeps a third of the width; a wider end is cut
// inside in its turn, and an end the text does not end in changes nothing:
// the text is cut inside, keeping its own end.
TEST(ReportText, ACellCutBeforeItsKeptEndKeepsThatEndWhole)
{
    Device device;
    ReportText text(&device.writer);
    const QString sign(QChar(0x2026));
    const QString name = QStringLiteral("Kowalski Verm\u00F6gensverwaltungsgesellschaft & Partner mbH");
    const QString code = QStringLiteral(" (KOW3)");
    const QString matter = QStringLiteral(":Grundst\u00FCcksangelegenheiten und Erbschaften der Familie");
    const int whole = text.StringWidth(name + code, kFont);
    const int third = whole / 3;
    struct Case {
        const char* what;
        QString text;
        QString keptEnd;
        int width;
        QString start; // what the shown text starts with
        QString end;   // and ends with
        int cuts;      // signs: one cut, or one in the name and one in its end
    };
    const Case cases[] = {
        {"fits", name + code, code, whole, name + code, name + code, 0},
        {"cut in the name", name + code, code, whole - 10, name.left(8), QStringLiteral("mbH") + code, 1},
        {"cut to a third", name + code, code, text.StringWidth(code, kFont) + third + 2, name.left(3), code, 1},
        {"the matter kept", name + matter, matter, text.StringWidth(matter, kFont) * 3 / 2 + 10, name.left(3),
         matter, 1},
        {"an end wider than two thirds", name + matter, matter, text.StringWidth(matter, kFont), name.left(3),
         QStringLiteral("ilie"), 2},
        {"no such end", name + code, QStringLiteral("(KOW4)"), whole - 10, name.left(8), code, 1},
        {"no end", name + code, QString(), whole - 10, name.left(8), code, 1},
        {"a second line", name + code + QStringLiteral("\nmore"), code, 5000, name + code, sign, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ReportTextLines laid = text.OneLineLaidOut(c.text, kFont, c.width, c.keptEnd);
        EXPECT_EQ(laid.text, text.OneLine(c.text, kFont, c.width, c.keptEnd));
        EXPECT_LE(text.StringWidth(laid.text, kFont), c.width) << laid.text.toStdString();
        EXPECT_TRUE(laid.text.startsWith(c.start)) << laid.text.toStdString();
        EXPECT_TRUE(laid.text.endsWith(c.end)) << laid.text.toStdString();
        EXPECT_EQ(laid.text.count(sign), c.cuts) << laid.text.toStdString();
    }
    // The end wider than two thirds of the room is cut after the name's
    // third: both show their starts and ends.
    const QString both = text.OneLine(name + matter, kFont, text.StringWidth(matter, kFont), matter);
    EXPECT_TRUE(both.contains(QStringLiteral("mbH") + matter.left(4))) << both.toStdString();

    // Of ends within ends, the longest that leaves the name its third.
    const QString term = QStringLiteral("Subtotal");
    const QString label = name + matter + QLatin1Char(' ') + term;
    const QStringList ends{matter + QLatin1Char(' ') + term, term};
    const int named = text.StringWidth(matter + QLatin1Char(' ') + term, kFont) * 3 / 2 + 10;
    const QString roomy = text.OneLine(label, kFont, named, ends);
    EXPECT_TRUE(roomy.endsWith(QStringLiteral("mbH") + matter + QLatin1Char(' ') + term)) << roomy.toStdString();
    EXPECT_EQ(roomy.count(sign), 1) << roomy.toStdString();
    const QString narrow = text.OneLine(label, kFont, named / 2, ends);
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("Familie ") + term)) << narrow.toStdString();
    EXPECT_EQ(narrow.count(sign), 1) << narrow.toStdString();
    const QString rest = text.OneLine(matter.mid(10) + QLatin1Char(' ') + term, kFont, named / 2, ends);
    EXPECT_TRUE(rest.endsWith(QStringLiteral("Familie ") + term)) << rest.toStdString();
    EXPECT_EQ(rest.count(sign), 1) << rest.toStdString();
}

TEST(ReportText, ACellSetAsOneLineIsMeasuredAndDrawnAsTheBrokenLine)
{
    const auto picture = [] { return WhitePicture(40); };
    QImage probe = picture();
    ReportText text(&probe);
    const QString cases[] = {
        QStringLiteral("Court"),
        QStringLiteral("1,234.56"),
        QStringLiteral("Smith\tJones"),
        QStringLiteral("trailing  "),
        QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d"),
        QString::fromUtf8("Caf\xc3\xa9 \xf0\x9f\x93\x8e fi"),
        QString(),
    };
    for (const QString& cell : cases) {
        SCOPED_TRACE(cell.toStdString());
        const ReportTextLines one = text.SingleLine(cell, kFont);
        const ReportTextLines broken = text.BreakLines(cell, kFont, 1 << 20, 0, 1);
        ASSERT_EQ(one.Count(), broken.Count());
        EXPECT_EQ(one.heights, broken.heights);
        EXPECT_EQ(one.text, broken.text);
        if (broken.Count() > 0) {
            EXPECT_EQ(one.width, int(broken.layout->lineAt(0).naturalTextWidth()));
        }
        EXPECT_EQ(text.StringWidth(cell, kFont), one.width);

        QImage fromOne = picture();
        QImage fromBroken = picture();
        QPainter painter(&fromOne);
        text.SetPainter(&painter);
        EXPECT_EQ(text.DrawLines(one, 0, one.Count(), 10, 25, Qt::black), broken.Count() ? broken.heights[0] : 0);
        painter.end();
        painter.begin(&fromBroken);
        text.DrawLines(broken, 0, broken.Count(), 10, 25, Qt::black);
        painter.end();
        text.SetPainter(nullptr);
        EXPECT_TRUE(fromOne == fromBroken);
        EXPECT_EQ(fromOne == picture(), cell.isEmpty());
    }
    // A cut cell is laid out as the text it shows.
    const QString name = QStringLiteral("García Holdings 0000");
    for (const int width : {0, 40, text.StringWidth(name, kFont), 1000}) {
        const ReportTextLines shown = text.OneLineLaidOut(name, kFont, width);
        EXPECT_EQ(shown.text, text.OneLine(name, kFont, width)) << width;
        EXPECT_EQ(shown.width, text.StringWidth(shown.text, kFont)) << width;
        EXPECT_TRUE(width <= 0 || shown.width <= width) << width;
    }
}

TEST(ReportText, ACutFirstLineKeepsTheLongestStartThatFitsWithItsSign)
{
    Device device;
    ReportText text(&device.writer);
    const QString sign(QChar(0x2026));
    // The longest start that fits, found by setting each start on its own.
    const auto longest = [&](const QString& first, const QFont& font, int width) {
        qsizetype low = 0;
        qsizetype high = first.size();
        while (low < high) {
            const qsizetype mid = (low + high + 1) / 2;
            if (text.StringWidth(first.left(mid).trimmed() + sign, font) <= width)
                low = mid;
            else
                high = mid - 1;
        }
        if (low > 0 && low < first.size() && first.at(low - 1).isHighSurrogate())
            --low;
        return first.left(low).trimmed() + sign;
    };
    const QFont bold = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 9, true, true);
    const QString texts[] = {
        QStringLiteral("Drafted the reply to opposing counsel's motion"),
        QStringLiteral("  AVAVA WAVE Type  yTo LTA  "),
        QStringLiteral("iiiiiiiiiiiiiiiiWWWWWWWWWWWWiiiiiiii"),
        QString::fromUtf8("\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d \xd7\xa2\xd7\x95\xd7\x9c\xd7\x9d and more words"),
        QString::fromUtf8("Caf\xc3\xa9 \xf0\x9f\x93\x8e\xf0\x9f\x93\x8e office \xe4\xbc\x9a\xe8\xad\xb0 fi fl"),
    };
    for (const QFont& font : {kFont, bold}) {
        for (const QString& cell : texts) {
            const int whole = text.StringWidth(cell, font);
            for (int width = 1; width <= whole + 2; ++width) {
                SCOPED_TRACE(cell.toStdString() + " in " + std::to_string(width));
                // A line cut inside fits, with one sign.
                const ReportTextLines shown = text.OneLineLaidOut(cell, font, width);
                if (width >= whole) {
                    ASSERT_EQ(shown.text, cell);
                } else {
                    EXPECT_EQ(shown.text.count(sign), 1) << shown.text.toStdString();
                    EXPECT_TRUE(shown.width <= width || shown.text == sign) << shown.text.toStdString();
                }
                EXPECT_EQ(shown.width, text.StringWidth(shown.text, font));
                // A first line that more follow is cut at its end.
                const ReportTextLines first = text.OneLineLaidOut(cell + QStringLiteral("\nnext"), font, width);
                const QString expected = longest(cell, font, width);
                ASSERT_EQ(first.text, expected);
                EXPECT_EQ(first.width, text.StringWidth(expected, font));
            }
            // A text of more lines is cut after its first, however wide.
            EXPECT_EQ(text.OneLine(cell + QStringLiteral("\nnext"), font, 5000), cell.trimmed() + sign);
        }
    }
}

// A text set as one line again, in the same font or another, after many
// other texts or few, is measured and drawn as a text set the first time.
TEST(ReportText, ATextSetAgainIsDrawnAsTheFirstTimeWhereverItShows)
{
    const auto picture = [] { return WhitePicture(60); };
    const QFont bold = ReportFonts::Font(QStringLiteral("DejaVu Sans"), 12, true);
    const QString word = QStringLiteral("Research");
    QImage probe = picture();
    // The text drawn at two places, each set by the object given for it.
    const auto drawn = [&](ReportText& first, ReportText& second, const QFont& font) {
        QImage image = picture();
        QPainter painter(&image);
        int place = 0;
        for (ReportText* text : {&first, &second}) {
            text->SetPainter(&painter);
            const ReportTextLines lines = text->SingleLine(word, font);
            text->DrawLines(lines, 0, lines.Count(), 10 + 190 * place, 20 + 25 * place, Qt::black);
            text->SetPainter(nullptr);
            ++place;
        }
        painter.end();
        return image;
    };
    ReportText seasoned(&probe);
    for (const int others : {0, 1, 600}) {
        SCOPED_TRACE(others);
        for (int i = 0; i < others; ++i)
            (void)seasoned.SingleLine(QStringLiteral("item %1").arg(i), i % 2 ? bold : kFont);
        for (const QFont& font : {kFont, bold}) {
            ReportText fresh(&probe);
            ReportText another(&probe);
            EXPECT_EQ(seasoned.SingleLine(word, font).width, ReportText(&probe).SingleLine(word, font).width);
            const QImage again = drawn(seasoned, seasoned, font);
            EXPECT_TRUE(again == drawn(fresh, another, font));
            EXPECT_FALSE(again == picture());
        }
        EXPECT_LT(seasoned.SingleLine(word, kFont).width, seasoned.SingleLine(word, bold).width);
    }
}

namespace {

// Texts a report cuts to its columns: names alike at their ends and in the
// middle, accents written whole and as combining marks, letters of two code
// units, letters of other scripts (a fallback font's), spaces and tabs in
// runs, kerned capitals and letters other fonts join.
const QStringList kCutTexts = {
    QStringLiteral("Compagnie Générale des Eaux de Bretagne — Michaud F006"),
    QStringLiteral("Compagnie Générale des Eaux de Bretagne — Michaud F007"),
    QStringLiteral("Compagnie Générale des Eaux de Normandie — Michaud F006"),
    QStringLiteral("Compagnie Ge\u0301ne\u0301rale des Eaux de Bretagne — Michaud F008"),
    QStringLiteral("Dupont & Fils Associés Internationale: Litigation 2027-0001"),
    QStringLiteral("Dupont & Fils Associés Internationale: Litigation 2027-0011"),
    QStringLiteral("Dupont & Fils Associés Nationale: Litigation 2027-0001"),
    QStringLiteral("Re\u0301union des Cafe\u0301s Z\u0335a\u0336lgo\u0337 e\u0300\u0301\u0302 Holdings"),
    QStringLiteral("Emoji \U0001F600 Client \U0001D49C\U0001D4B7\U0001D4B8 Holdings \U0001F600\U0001F601"),
    QStringLiteral("株式会社 東京ホールディングス 第一事業部 案件 第十二号"),
    QStringLiteral("Общество с ограниченной ответственностью «Ромашка» — дело 17"),
    QStringLiteral("Ἀθῆναι Ὀδυσσεύς ἄνθρωπος πολύτροπος 42"),
    QStringLiteral("Smith   and\tJones   LLP    matter  12   "),
    QStringLiteral("   office ffi fl flow efficient affluent waffle"),
    QStringLiteral("AVATAR WAVE Toyota LTA Yoyo AWAY TeVe PA.VA."),
    QStringLiteral("Invoice #12345-AB/2027 (final) [draft] {x} 100% ~ * \\ |"),
    QStringLiteral("W"),
    QStringLiteral("Ab"),
};

// Of each text, the ends a cut keeps whole: none, a code, a last word.
QStringList KeptEnds(const QString& text)
{
    QStringList ends{QString()};
    const qsizetype space = text.trimmed().lastIndexOf(QLatin1Char(' '));
    if (space > 0)
        ends << text.mid(space) << text.mid(space + 1);
    ends << QStringLiteral(" F006") << text;
    return ends;
}

// A tab shows as a space in a cell of one line.
QString Spaced(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' '));
}

const int kCutWidths[] = {0, 1, 6, 11, 17, 24, 33, 47, 62, 80, 101, 133, 170, 222, 290, 400};

QList<QFont> CutFonts()
{
    return {ReportFonts::Font(QStringLiteral("DejaVu Sans"), 12, false),
            ReportFonts::Font(QStringLiteral("DejaVu Serif"), 9, false, true),
            ReportFonts::Font(QStringLiteral("DejaVu Sans Mono"), 10, true),
            ReportFonts::Font(QStringLiteral("Nimbus Sans"), 11, true, true),
            ReportFonts::Font(QStringLiteral("C059"), 7, false)};
}

// A text's width as a text set alone on the device sets it: a new layout
// for every text measured, nothing kept.
DistinctCut::Measure SetAlone(QPaintDevice* device, const QList<QFont>& fonts)
{
    return [device, fonts](const QString& text, qsizetype item) {
        return double(ReportText(device).SingleLine(text, fonts.at(item)).width);
    };
}

} // namespace

// A cut measures its text's starts and ends on a layout kept for the font:
// every cut is the one the widths of texts laid out each alone give, alone,
// side by side and among names, on a PDF and on a picture.
TEST(ReportText, ACutIsTheOneTextsMeasuredEachAloneGive)
{
    Device pdf;
    QImage picture = WhitePicture(20);
    for (QPaintDevice* device : {static_cast<QPaintDevice*>(&pdf.writer), static_cast<QPaintDevice*>(&picture)}) {
        for (const QFont& font : CutFonts()) {
            const DistinctCut::Measure alone = SetAlone(device, {font});
            ReportText text(device);
            int cut = 0;
            for (const int width : kCutWidths) {
                QList<ReportText::OneLineCell> cells;
                QList<DistinctCut::Item> items;
                QList<QFont> fonts;
                for (const QString& each : kCutTexts) {
                    for (const QString& keptEnd : KeptEnds(each)) {
                        const QString shown = text.OneLine(each, font, width, keptEnd);
                        const QString line = Spaced(each);
                        const QString expected = width <= 0 || alone(line, 0) <= width
                                                     ? line
                                                     : DistinctCut::Cut(line, width, alone, Spaced(keptEnd));
                        EXPECT_EQ(shown, expected) << each.toStdString() << " at " << width << " keeping "
                                                   << keptEnd.toStdString();
                        cut += shown != line;
                    }
                    cells.append({each, font, width, KeptEnds(each).at(1)});
                    items.append({Spaced(each), double(width), Spaced(cells.back().keptEnd)});
                    fonts << font;
                }
                // Side by side, as a page's rows are cut.
                const QList<ReportTextLines> apart = text.OneLinesApart(cells);
                const QStringList expectedApart = DistinctCut::CutApart(items, SetAlone(device, fonts));
                ASSERT_EQ(apart.size(), expectedApart.size());
                for (qsizetype i = 0; i < apart.size(); ++i)
                    EXPECT_EQ(apart.at(i).text, expectedApart.at(i)) << "side by side at " << width;
                // Among names, as a name column's cells are cut.
                const DistinctCut::Names names(kCutTexts);
                const QList<ReportTextLines> among = text.OneLinesAmong(cells, {&names});
                QStringList firsts;
                for (const DistinctCut::Item& item : std::as_const(items))
                    firsts << item.text;
                const DistinctCut::Names page(firsts);
                const DistinctCut::Among around{{&names, &page}, {}, {}};
                ASSERT_EQ(among.size(), items.size());
                for (qsizetype i = 0; i < items.size(); ++i)
                    EXPECT_EQ(among.at(i).text, DistinctCut::CutAmong(items.at(i), alone, around))
                        << "among names at " << width;
            }
            EXPECT_GT(cut, 500) << "the table cuts its texts";
        }
    }
}

// Heights and drawn lines are kept by text, width and font: asked again,
// before and after many other texts have pushed them out, each is what an
// object that never measured anything gives, and a line is drawn as it is.
TEST(ReportText, AKeptMeasureIsTheOneMeasuredAfresh)
{
    Device device;
    QStringList texts = kCutTexts;
    texts << QStringLiteral("Date:") << QStringLiteral("1/15/2008") << QStringLiteral("My")
          << QStringLiteral("alpha\nbeta gamma delta") << QStringLiteral("a\r\nb\rc") << QStringLiteral("\n")
          << QString();
    const QList<QFont> fonts = CutFonts();
    const int widths[] = {0, 6, 47, 101, 290, 2000};
    ReportText seasoned(&device.writer);
    const auto same = [&](const QString& text, const QFont& font, int width) {
        ReportText fresh(&device.writer);
        EXPECT_EQ(seasoned.StringHeight(text, width, font), fresh.StringHeight(text, width, font));
        const ReportTextLines kept = seasoned.DrawnLine(text, font);
        const ReportTextLines made = ReportText(&device.writer).DrawnLine(text, font);
        EXPECT_EQ(kept.text, made.text);
        EXPECT_EQ(kept.ends, made.ends);
        EXPECT_EQ(kept.heights, made.heights);
        ReportTextStyle style;
        style.font = font;
        EXPECT_EQ(seasoned.DrawLine(text, 0, 0, style), ReportText(&device.writer).DrawLine(text, 0, 0, style));
    };
    for (const int round : {0, 1, 2}) {
        SCOPED_TRACE(round);
        // Between rounds, more texts than are kept are measured.
        for (int i = 0; round > 0 && i < 1500; ++i) {
            (void)seasoned.StringHeight(QStringLiteral("filler %1").arg(i), 100, fonts.at(i % fonts.size()));
            (void)seasoned.DrawnLine(QStringLiteral("filler %1").arg(i), fonts.at(i % fonts.size()));
        }
        for (const QFont& font : fonts)
            for (const QString& text : std::as_const(texts))
                for (const int width : widths) {
                    SCOPED_TRACE(text.toStdString() + " " + font.family().toStdString() + " "
                                 + std::to_string(width));
                    same(text, font, width);
                    same(text, font, width);
                }
    }
    // A line drawn from a kept layout is the line a fresh object draws.
    const auto drawn = [](ReportText& text, const QString& shown) {
        QImage image = WhitePicture(60);
        QPainter painter(&image);
        text.SetPainter(&painter);
        ReportTextStyle style;
        style.font = kFont;
        (void)text.DrawLine(shown, 10, 10, style);
        text.SetPainter(nullptr);
        painter.end();
        return image;
    };
    QImage probe = WhitePicture(60);
    ReportText onPicture(&probe);
    for (const QString& shown : {QStringLiteral("Date:"), QStringLiteral("1/15/2008 Subtotal")}) {
        (void)onPicture.DrawnLine(shown, kFont);
        ReportText fresh(&probe);
        const QImage again = drawn(onPicture, shown);
        EXPECT_TRUE(again == drawn(fresh, shown));
        EXPECT_FALSE(again == WhitePicture(60));
    }
}
