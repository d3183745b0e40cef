#include "data/TextCollation.h"

#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "support/TempFolders.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(TextCollation, ComparesAsQStringIgnoringCase)
{
    TempFolders folders;
    OBDataBase db(folders.DataFile(QStringLiteral("Collation.sqlite")));
    ASSERT_TRUE(db.Connect(true)) << "the connection registers the collation";
    struct Case {
        QString left;
        QString right;
        bool equal;
    };
    const Case cases[] = {
        {QStringLiteral("émile zola"), QStringLiteral("Émile Zola"), true},
        {QStringLiteral("ÆRØ"), QStringLiteral("ærø"), true},
        {QStringLiteral("Acme"), QStringLiteral("ACME"), true},
        {QString(), QString(), true},
        {QString(), QStringLiteral(" "), false},
        {QStringLiteral("Emile"), QStringLiteral("Émile"), false},
        {QStringLiteral("100%"), QStringLiteral("100X"), false},
    };
    for (const Case& c : cases) {
        const auto rs = db.DBSelect(QStringLiteral("SELECT ? = ? COLLATE QMNOCASE"), {c.left, c.right});
        ASSERT_TRUE(rs) << db.ErrorMessage().toStdString();
        EXPECT_EQ(rs->IdxField(0).toInt() == 1, c.equal) << c.left.toStdString() << " / " << c.right.toStdString();
    }

    // Order follows QString::compare, not the bytes: "Á" after "c".
    ASSERT_TRUE(db.Execute(QStringLiteral("CREATE TABLE Names (name TEXT)")));
    for (const char* name : {"b", "Á", "a", "C"})
        ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO Names VALUES (?)"), {QString::fromUtf8(name)}));
    const auto rs = db.DBSelect(QStringLiteral("SELECT name FROM Names ORDER BY name COLLATE QMNOCASE"));
    ASSERT_TRUE(rs);
    QStringList order;
    for (; !rs->AtEnd(); rs->MoveNext())
        order << rs->IdxField(0).toString();
    EXPECT_EQ(order, (QStringList{"a", "b", "C", QStringLiteral("Á")}));
}
