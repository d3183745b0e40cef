#include "reports/output/ReportPrintModel.h"

#include <QFont>
#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <thread>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

PrintText textOf(const QString& text)
{
    PrintText item;
    item.SetText(text);
    return item;
}

// Every item of texts, by index and in iteration order, is the one held at
// that place in expected.
void expectSame(const PrintTexts& texts, const QStringList& expected)
{
    ASSERT_EQ(texts.size(), expected.size());
    EXPECT_EQ(texts.isEmpty(), expected.isEmpty());
    for (qsizetype i = 0; i < expected.size(); ++i)
        ASSERT_EQ(texts[i].Text(), expected.at(i)) << "index " << i;
    QStringList walked;
    for (const PrintText& item : texts)
        walked << item.Text();
    EXPECT_EQ(walked, expected);
}

} // namespace

// The model's texts are taken from the runs that laid them out, list by
// list, and a list that is full goes on in a new one (of twice its room, or
// a whole one). Whatever the order of single items, whole runs (some of them
// over several full lists) and items added in bulk, each item keeps the
// index it was given, iteration meets them in index order, and a model
// copied before a change keeps what it held.
TEST(PrintTexts, EveryItemKeepsItsIndexAsItemsAndRunsAreAdded)
{
    QRandomGenerator random(118);
    for (int sequence = 0; sequence < 24; ++sequence) {
        PrintTexts texts;
        QStringList expected;
        int made = 0;
        for (int step = 0; step < 30; ++step) {
            const PrintTexts before = texts;
            const QStringList beforeExpected = expected;
            // Now and then many items at once: a list fills and the next
            // one begins, within a run or in the model itself.
            const bool many = random.bounded(10) == 0;
            const auto countOf = [&](int few) {
                return many ? random.bounded(int(PrintTexts::kListItems) * 5 / 2) : random.bounded(few);
            };
            switch (random.bounded(4)) {
            case 0:
            case 1: {
                const int count = std::max(1, countOf(1));
                for (int n = 0; n < count; ++n) {
                    const QString text = QStringLiteral("item %1").arg(made++);
                    texts.append(textOf(text));
                    expected << text;
                }
                break;
            }
            case 2: {
                // A run's items, some runs empty, some held in whole lists
                // from the first.
                PrintTexts run;
                if (random.bounded(2) == 0)
                    run.MakeWholeLists();
                const int count = countOf(5);
                for (int n = 0; n < count; ++n) {
                    const QString text = QStringLiteral("run item %1").arg(made++);
                    run.append(textOf(text));
                    expected << text;
                }
                texts.Append(std::move(run));
                EXPECT_TRUE(run.isEmpty());
                break;
            }
            default:
                if (!expected.isEmpty()) {
                    const qsizetype at = random.bounded(int(expected.size()));
                    expected[at] += QStringLiteral(" changed");
                    texts[at].SetText(expected.at(at));
                }
                break;
            }
            ASSERT_NO_FATAL_FAILURE(expectSame(texts, expected)) << "sequence " << sequence << " step " << step;
            ASSERT_NO_FATAL_FAILURE(expectSame(before, beforeExpected)) << "the copy taken before step " << step;
        }
    }
}

// A look is kept once for all items alike, and only for those: a look that
// differs from another in any one member is kept apart and keeps each of
// its members, and equal looks made on several threads at once are kept at
// one address.
TEST(PrintTextLook, LooksAlikeShareOneAndLooksThatDifferInAnyMemberDoNot)
{
    PrintTextLook base;
    base.style.font = QFont(QStringLiteral("DejaVu Sans"), 10);
    const std::vector<std::pair<const char*, std::function<void(PrintTextLook&)>>> changes = {
        {"id", [](PrintTextLook& l) { l.id = FieldId::PageCount; }},
        {"section", [](PrintTextLook& l) { l.section = LayoutSection::Footer; }},
        {"align", [](PrintTextLook& l) { l.align = 2; }},
        {"topOffset", [](PrintTextLook& l) { l.topOffset = 3; }},
        {"leftOffset", [](PrintTextLook& l) { l.leftOffset = 4; }},
        {"font", [](PrintTextLook& l) { l.style.font.setBold(true); }},
        {"font size", [](PrintTextLook& l) { l.style.font.setPointSize(11); }},
        {"text colour", [](PrintTextLook& l) { l.style.color = QColor(10, 20, 30); }},
        {"style line spacing", [](PrintTextLook& l) { l.style.lineSpacing = 14; }},
        {"fill colour", [](PrintTextLook& l) { l.fillColor = QColor(250, 250, 200); }},
        {"line colour", [](PrintTextLook& l) { l.lineColor = QColor(0, 0, 1); }},
        {"line width", [](PrintTextLook& l) { l.lineWidth = 2; }},
        {"margin space", [](PrintTextLook& l) { l.marginSpace = 3; }},
        {"label", [](PrintTextLook& l) { l.isLabel = true; }},
        {"offset allowed", [](PrintTextLook& l) { l.allowOffset = true; }},
        {"wrapped", [](PrintTextLook& l) { l.wrap = true; }},
        {"resizable", [](PrintTextLook& l) { l.canResize = true; }},
        {"filled", [](PrintTextLook& l) { l.filled = true; }},
        {"framed", [](PrintTextLook& l) { l.noLine = false; }},
        {"total", [](PrintTextLook& l) { l.isTotal = true; }},
        {"label shown", [](PrintTextLook& l) { l.showLabel = true; }},
    };
    const PrintTextLook* kept = PrintTextLook::Kept(base);
    PrintTextLook again = base;
    EXPECT_EQ(PrintTextLook::Kept(again), kept);
    std::vector<PrintTextLook> looks{base};
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        PrintTextLook changed = base;
        change(changed);
        looks.push_back(changed);
        const PrintTextLook* apart = PrintTextLook::Kept(changed);
        EXPECT_NE(apart, kept);
        EXPECT_TRUE(*apart == changed);
        EXPECT_FALSE(*apart == base);
    }
    // Each thread asks for every look, in its own order.
    std::vector<std::vector<const PrintTextLook*>> found(8);
    {
        std::vector<std::thread> threads;
        for (size_t t = 0; t < found.size(); ++t)
            threads.emplace_back([&, t] {
                std::vector<const PrintTextLook*>& mine = found[t];
                mine.resize(looks.size());
                for (size_t n = 0; n < looks.size(); ++n) {
                    const size_t step = (n + t * 5) % looks.size();
                    const size_t k = t % 2 == 0 ? step : looks.size() - 1 - step;
                    mine[k] = PrintTextLook::Kept(looks[k]);
                }
            });
        for (std::thread& thread : threads)
            thread.join();
    }
    for (size_t k = 0; k < looks.size(); ++k)
        for (const std::vector<const PrintTextLook*>& mine : found)
            EXPECT_EQ(mine[k], PrintTextLook::Kept(looks[k])) << k;
    // An item keeps the look it is given.
    PrintText item;
    EXPECT_TRUE(item.Look() == *PrintTextLook::Blank());
    item.SetLook(looks.back());
    EXPECT_TRUE(item.Look() == looks.back());
}
