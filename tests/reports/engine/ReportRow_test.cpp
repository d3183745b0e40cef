#include "reports/engine/ReportRow.h"

#include <gtest/gtest.h>

TEST(ReportRowTest, KeysKeepTheirOrderAndLookupsIgnoreCase)
{
    ReportRow row;
    row.Set(QStringLiteral("Date"), QStringLiteral("1/2/06"));
    row.Set(QStringLiteral("Tax3"), QStringLiteral("1.00"));
    row.Set(QStringLiteral("Hours"), QStringLiteral("2.50"));
    row.Set(QStringLiteral("Ignore"), 0);

    EXPECT_EQ(row.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Tax3"), QStringLiteral("Hours"), QStringLiteral("Ignore")}));
    EXPECT_EQ(row.Text(QStringLiteral("TAx3")), QStringLiteral("1.00"));
    EXPECT_EQ(row.IndexOf(QStringLiteral("hours")), 2);
    EXPECT_EQ(row.Value(QStringLiteral("ignore")), QVariant(0));
    EXPECT_FALSE(row.HasKey(QStringLiteral("Net")));
    EXPECT_TRUE(row.Text(QStringLiteral("Net")).isEmpty());
    EXPECT_EQ(row.Value(QStringLiteral("Net"), QStringLiteral("--")).toString(), QStringLiteral("--"));

    // A value set again under another spelling keeps the key's place and
    // first spelling.
    row.Set(QStringLiteral("DATE"), QStringLiteral("3/4/06"));
    EXPECT_EQ(row.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Tax3"), QStringLiteral("Hours"), QStringLiteral("Ignore")}));
    EXPECT_EQ(row.ValueAt(0).toString(), QStringLiteral("3/4/06"));

    EXPECT_TRUE(row.Remove(QStringLiteral("tax3")));
    EXPECT_FALSE(row.Remove(QStringLiteral("tax3")));
    EXPECT_EQ(row.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Hours"), QStringLiteral("Ignore")}));
    EXPECT_EQ(row.Text(QStringLiteral("Hours")), QStringLiteral("2.50"));
}

TEST(ReportRowTest, RowsMadeFromOneKeyListChangeApart)
{
    const QStringList keys{QStringLiteral("Date"), QStringLiteral("Net"), QStringLiteral("Type")};
    const ReportRow blank(keys);
    EXPECT_EQ(blank.Count(), 3);
    EXPECT_FALSE(blank.ValueAt(1).isValid());

    ReportRow first = blank;
    ReportRow second = blank;
    first.SetValueAt(1, QStringLiteral("10.00"));
    second.SetValueAt(1, QStringLiteral("20.00"));
    second.Set(QStringLiteral("ATR"), QStringLiteral("1"));
    first.Remove(QStringLiteral("Date"));

    EXPECT_EQ(first.Keys(), (QStringList{QStringLiteral("Net"), QStringLiteral("Type")}));
    EXPECT_EQ(first.Text(QStringLiteral("net")), QStringLiteral("10.00"));
    EXPECT_EQ(second.Keys(), (QStringList{QStringLiteral("Date"), QStringLiteral("Net"), QStringLiteral("Type"), QStringLiteral("ATR")}));
    EXPECT_EQ(second.Text(QStringLiteral("NET")), QStringLiteral("20.00"));
    EXPECT_EQ(blank.Keys(), keys);
    EXPECT_FALSE(blank.ValueAt(1).isValid());
}

TEST(ReportRowTest, EqualityComparesKeysWithoutCaseAndValuesInOrder)
{
    ReportRow a;
    a.Set(QStringLiteral("Net"), QStringLiteral("1.00"));
    a.Set(QStringLiteral("Type"), QStringLiteral("0"));
    ReportRow b;
    b.Set(QStringLiteral("NET"), QStringLiteral("1.00"));
    b.Set(QStringLiteral("type"), QStringLiteral("0"));
    EXPECT_EQ(a, b);

    ReportRow reordered;
    reordered.Set(QStringLiteral("Type"), QStringLiteral("0"));
    reordered.Set(QStringLiteral("Net"), QStringLiteral("1.00"));
    EXPECT_FALSE(a == reordered);
    b.Set(QStringLiteral("Net"), QStringLiteral("1.01"));
    EXPECT_FALSE(a == b);
}
