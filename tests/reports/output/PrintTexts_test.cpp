#include "reports/output/ReportPrintModel.h"

#include <QRandomGenerator>
#include <QStringList>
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
// list. Whatever the order of single items and whole runs added, each item
// keeps the index it was given, iteration meets them in index order, and a
// model copied before a change keeps what it held.
TEST(PrintTexts, EveryItemKeepsItsIndexAsItemsAndRunsAreAdded)
{
    QRandomGenerator random(118);
    for (int sequence = 0; sequence < 40; ++sequence) {
        PrintTexts texts;
        QStringList expected;
        int made = 0;
        for (int step = 0; step < 30; ++step) {
            const PrintTexts before = texts;
            const QStringList beforeExpected = expected;
            switch (random.bounded(4)) {
            case 0:
            case 1: {
                const QString text = QStringLiteral("item %1").arg(made++);
                texts.append(textOf(text));
                expected << text;
                break;
            }
            case 2: {
                // A run's items, some runs empty.
                PrintTexts run;
                const int count = random.bounded(5);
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
