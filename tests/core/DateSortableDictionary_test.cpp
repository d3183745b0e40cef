/*
 * Tests a dictionary that files values under numeric keys so that they sort by date. A text that
 * reads as a date gets that date's day number as key, other texts count up from 1, and a key
 * already taken moves on to the next free number. Because the dates are typed texts, the fixture
 * sets the US locale before each test and puts the old one back afterwards.
 */
#include "core/DateSortableDictionary.h"

#include "core/UtilitiesDates.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Typed dates are read in the user's locale: pin one for these tests.
class DateSortableDictionaryTest : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Utilities::ForgetDateFieldOrder();
    }
    void TearDown() override
    {
        QLocale::setDefault(m_saved);
        Utilities::ForgetDateFieldOrder();
    }

private:
    // A default-constructed QLocale copies the current default. The fixture object is built before
    // SetUp runs, so this holds the locale that TearDown restores.
    QLocale m_saved;
};

double Day(int year, int month, int day)
{
    return Utilities::DateInteger(QDate(year, month, day));
}

} // namespace

TEST_F(DateSortableDictionaryTest, TextsThatAreNoDatesTakeRunningNumbers)
{
    DateSortableDictionary dictionary;
    dictionary.Add(QStringLiteral("retainer"), 10);
    dictionary.Add(QStringLiteral("other"), 20);
    dictionary.Add(QString(), 30);
    EXPECT_EQ(dictionary.SortedKeys(), QList<double>({1, 2, 3}));
    EXPECT_EQ(dictionary.Value(2).toInt(), 20);
}

TEST_F(DateSortableDictionaryTest, EqualDatesKeepTheirOrderOfArrival)
{
    DateSortableDictionary dictionary;
    for (int i = 1; i <= 3; ++i)
        dictionary.Add(QStringLiteral("12/31/2005"), i);
    const double d = Day(2005, 12, 31);
    EXPECT_EQ(d, 37255.0);
    EXPECT_EQ(dictionary.SortedKeys(), QList<double>({d, d + 1, d + 2}));
    EXPECT_EQ(dictionary.Value(d + 1).toInt(), 2);

    // A later day that was taken moves on to the next free number.
    dictionary.Add(QStringLiteral("1/1/2006"), 4);
    // 1/1/2006 would be d + 1 = 37256, but the repeats of 12/31/2005 hold 37256 and 37257, so it
    // lands on 37258.
    EXPECT_TRUE(dictionary.HasKey(d + 3));
    EXPECT_EQ(dictionary.Value(d + 3).toInt(), 4);
}

TEST_F(DateSortableDictionaryTest, SortedKeysPutTextsBeforeDates)
{
    DateSortableDictionary dictionary;
    // March goes in first and the text last, so order of arrival cannot pass for sorting.
    dictionary.Add(QStringLiteral("3/1/2010"), QStringLiteral("march"));
    dictionary.Add(QStringLiteral("1/15/2010"), QStringLiteral("january"));
    dictionary.Add(QStringLiteral("not a date"), QStringLiteral("text"));
    QStringList inOrder;
    for (double key : dictionary.SortedKeys())
        inOrder.append(dictionary.Value(key).toString());
    EXPECT_EQ(inOrder, QStringList({QStringLiteral("text"), QStringLiteral("january"), QStringLiteral("march")}));
}

TEST_F(DateSortableDictionaryTest, EmptyDictionary)
{
    DateSortableDictionary dictionary;
    EXPECT_TRUE(dictionary.SortedKeys().isEmpty());
    EXPECT_EQ(dictionary.Lookup(1, QStringLiteral("none")).toString(), QStringLiteral("none"));
    // Lookup falls back to the given value, while Value throws for a missing key; the type of the
    // exception is left open.
    EXPECT_ANY_THROW((void)dictionary.Value(1));
}
