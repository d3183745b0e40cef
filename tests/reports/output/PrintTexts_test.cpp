#include "reports/output/ReportPrintModel.h"

#include <QRandomGenerator>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

PrintText textOf(const QString& text)
{
    PrintText item;
    item.text = text;
    return item;
}

// Every item of texts, by index and in iteration order, is the one held at
// that place in expected.
void expectSame(const PrintTexts& texts, const QStringList& expected)
{
    ASSERT_EQ(texts.size(), expected.size());
    EXPECT_EQ(texts.isEmpty(), expected.isEmpty());
    for (qsizetype i = 0; i < expected.size(); ++i)
        ASSERT_EQ(texts[i].text, expected.at(i)) << "index " << i;
    QStringList walked;
    for (const PrintText& item : texts)
        walked << item.text;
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
                    texts[at].text = expected.at(at);
                }
                break;
            }
            ASSERT_NO_FATAL_FAILURE(expectSame(texts, expected)) << "sequence " << sequence << " step " << step;
            ASSERT_NO_FATAL_FAILURE(expectSame(before, beforeExpected)) << "the copy taken before step " << step;
        }
    }
}
