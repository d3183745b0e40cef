// The names and job numbers a list import looks up, read once from a real
// data file: letter case and the encoding of accents ignored, the exact
// spelling first, and a name two listings hold otherwise spelled told as
// ambiguous, never guessed; projects within their client.
#include "TransferTestFile.h"

#include "transfer/ListNameIndex.h"

namespace {

class ListNameIndexTest : public TransferTestFile {};

} // namespace

TEST_F(ListNameIndexTest, NamesAreFoundWithLetterCaseIgnoredTheExactSpellingFirstNeverAGuess)
{
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (1, 'ACME'), (2, 'Acme'), (3, 'Zenith')"));
    AddProject(10, 1, QStringLiteral("J1"), QStringLiteral("Audit"));
    AddProject(11, 3, QStringLiteral("j2 "), QStringLiteral("Audit"));
    ListNameIndex index(db);
    ASSERT_TRUE(index.Load(ListKind::Clients));
    ASSERT_TRUE(index.Load(ListKind::Projects));
    index.Add(ListKind::Clients, QStringLiteral("zenith"), 4);
    index.Add(ListKind::Clients, QStringLiteral("Beta"), 5);
    const struct {
        ListKind kind;
        const char* name;
        int client;
        int id;
    } cases[] = {
        {ListKind::Clients, "Acme", 0, 2},   {ListKind::Clients, "ACME", 0, 1},
        {ListKind::Clients, "acme", 0, ListNameIndex::kAmbiguous},
        {ListKind::Clients, "zenith", 0, 4}, {ListKind::Clients, "Zenith", 0, 3},
        {ListKind::Clients, "ZENITH", 0, ListNameIndex::kAmbiguous}, {ListKind::Clients, "beta", 0, 5},
        {ListKind::Clients, "Acme ", 0, 0},  {ListKind::Clients, "", 0, 0},       {ListKind::Projects, "audit", 1, 10},
        {ListKind::Projects, "Audit", 3, 11}, {ListKind::Projects, "Audit", 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(index.Find(c.kind, QString::fromUtf8(c.name), c.client), c.id);
    }
    // An ambiguous name names every listing it could be.
    EXPECT_EQ(index.Match(ListKind::Clients, QStringLiteral("acme")).ambiguous,
              (QStringList{QStringLiteral("ACME"), QStringLiteral("Acme")}));

    // Job numbers: blanks and letter case ignored, within the client only
    // when numbers are per client.
    for (const bool perClient : {false, true}) {
        SCOPED_TRACE(perClient);
        ListNameIndex numbers(db);
        ASSERT_TRUE(numbers.LoadJobNumbers(perClient));
        numbers.AddJobNumber(QStringLiteral("J9"), 3);
        EXPECT_TRUE(numbers.JobNumberTaken(QStringLiteral(" j1"), 1));
        EXPECT_TRUE(numbers.JobNumberTaken(QStringLiteral("J2"), 3));
        EXPECT_TRUE(numbers.JobNumberTaken(QStringLiteral("J9"), 0));
        EXPECT_EQ(numbers.JobNumberTaken(QStringLiteral("J1"), 3), !perClient);
        EXPECT_EQ(numbers.JobNumberTaken(QStringLiteral("j9"), 1), !perClient);
        EXPECT_FALSE(numbers.JobNumberTaken(QStringLiteral("J3"), 1));
    }
}

TEST_F(ListNameIndexTest, NamesOutsideASCIIFoldAsTheDataFileComparesThem)
{
    Exec(QString::fromUtf8("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (1, 'Éclair'), (2, 'Straße'), "
                           "(3, 'Ann'), (4, 'Kelvin')"));
    ListNameIndex index(db);
    ASSERT_TRUE(index.Load(ListKind::Clients));
    index.Reserve(ListKind::Clients, 1000);
    const struct {
        const char* name;
        int id;
    } cases[] = {
        {"éclair", 1}, {"ÉCLAIR", 1}, {"Eclair", 0}, {"STRASSE", 0}, {"straSSe", 0}, {"STRAßE", 2},
        {"ann", 3},    {"Anne", 0},   {"An", 0},     {"\u212Aelvin", 4}, {"kelvin", 4},
        // An accent as a letter and a combining mark is one letter.
        {"E\u0301clair", 1}, {"e\u0301CLAIR", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(index.Find(ListKind::Clients, name), c.id);
        // The index agrees with the data layer's own comparison.
        bool same = false;
        for (const char* stored : {"Éclair", "Straße", "Ann", "Kelvin"})
            same |= name.normalized(QString::NormalizationForm_C)
                        .compare(QString::fromUtf8(stored), Qt::CaseInsensitive) == 0;
        EXPECT_EQ(same, c.id != 0);
    }
}
