// The QuickBooks list file: its check, its three kinds of line end, and
// records found by their whole NAME field, never by a search of the text.
#include "platform/TextEncoding.h"
#include "support/TempFolders.h"
#include "transfer/ListImporter.h"
#include "transfer/QBListFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A list file as QuickBooks for Windows writes one; "Acme" is also found
// inside other customers' names and addresses and the company name.
const char* const kQBListLines[] = {
    "!TIMERHDR\tVER\tREL\tCOMPANYNAME\tIMPORTEDBEFORE\tFROMTIMER\tCOMPANYCREATETIME",
    "TIMERHDR\t8\t0\tAcme Holdings Ltd\tY\tN\t1045672349",
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tNOTEPAD",
    "CUST\tAcme Holdings\t11\t1045672400\tAcme Road 1\t",
    "CUST\tAcme:Audit Holdings\t10\t1045672399\t\t",
    "CUST\tAcme\t12\t1045672401\tc/o Acme Holdings\t",
    "CUST\tAcme:Audit\t13\t1045672402\t\t",
    "CUST\tBaker\t17\t1045672406\t\t",
    "CUST\tAcme:Tax\t14\t1045672403\t\t",
    "CUST\tBront\xEB & S\xF6hne\t15\t1045672404\tZo\xEB's desk\t",
    "!EMP\tNAME\tREFNUM\tTIMESTAMP\tINIT\tFIRSTNAME\tMIDINIT\tLASTNAME\tSALUTATION\tHIDDEN\tDELCOUNT",
    "EMPLOYEE\tJane Doe\t20\t1045672499\t\t\t\t\t\tN\t0",
    "EMP\tJane Doe\t21\t1045672500\tJD\tJane\t\tDoe\t\tN\t0",
    "!CLASS\tNAME\tREFNUM\tTIMESTAMP\tHIDDEN\tDELCOUNT",
    "CLASS\tLitigation\t31\t1045672600\tN\t0",
    "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE",
    "INVITEM\tResearch\t41\t1045672700\tSERV",
};

QByteArray qbListBytes(const char* lineEnd)
{
    QByteArray bytes;
    for (const char* line : kQBListLines)
        bytes += QByteArray(line) + lineEnd;
    return bytes;
}

QString refNum(const QBListFile& list, const QBListFile::Record* record)
{
    return record ? list.Field(*record, QStringLiteral("REFNUM")) : QStringLiteral("none");
}

} // namespace

TEST(QBListFile, EveryKindOfLineEndGivesTheSameRecords)
{
    for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(QByteArray(lineEnd).toHex().toStdString());
        const QBListFile list(QBListFile::ReadText(qbListBytes(lineEnd)));
        ASSERT_TRUE(list.HasTimerData());
        EXPECT_EQ(list.TimerData().value(3), QStringLiteral("Acme Holdings Ltd"));
        EXPECT_EQ(list.HeaderLine(QStringLiteral("cust")),
                  QStringLiteral("!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tNOTEPAD"));
        const QBListFile::Record* acme = list.FindCustomer(QStringLiteral("Acme"));
        ASSERT_NE(acme, nullptr);
        EXPECT_EQ(acme->Line(), QStringLiteral("CUST\tAcme\t12\t1045672401\tc/o Acme Holdings\t"));
        EXPECT_EQ(list.GetClassListings().size(), 1u);
    }
}

TEST(QBListFile, RecordsAreFoundByTheirWholeNameInAnyCase)
{
    const QBListFile list(QBListFile::ReadText(qbListBytes("\r\n")));
    struct Case {
        const char* what;
        const QBListFile::Record* found;
        const char* refNum;
    } cases[] = {
        {"customer listed after a longer name holding it", list.FindCustomer(QStringLiteral("acme")), "12"},
        {"a name found only inside another field", list.FindCustomer(QStringLiteral("Acme Road 1")), "none"},
        {"a name found only in the company name", list.FindCustomer(QStringLiteral("Acme Holdings Ltd")), "none"},
        {"a part of a name", list.FindCustomer(QStringLiteral("Holdings")), "none"},
        {"a job is no customer", list.FindCustomer(QStringLiteral("Acme:Audit")), "none"},
        {"job", list.FindJob(QStringLiteral("ACME"), QStringLiteral("audit")), "13"},
        {"job missing", list.FindJob(QStringLiteral("Acme"), QStringLiteral("Planning")), "none"},
        {"job of no project is the customer", list.FindJob(QStringLiteral("Baker"), QString()), "17"},
        {"Windows-1252 name", list.FindCustomer(QString::fromUtf8("bront\u00eb & s\u00f6hne")), "15"},
        // A record type that merely begins with EMP is another list.
        {"employee", list.GetEmployeeListings(QStringLiteral("jane doe")), "21"},
        {"employee missing", list.GetEmployeeListings(QStringLiteral("Jane")), "none"},
        {"item", list.GetItemListings(QStringLiteral("RESEARCH")), "41"},
        {"empty name", list.GetItemListings(QString()), "none"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refNum(list, c.found), QString::fromLatin1(c.refNum)) << c.what;

    QStringList jobs;
    for (const QBListFile::Record* job : list.GetJobsForClient(QStringLiteral("Acme")))
        jobs << list.Field(*job, QStringLiteral("NAME"));
    EXPECT_EQ(jobs, (QStringList{QStringLiteral("Acme:Audit Holdings"), QStringLiteral("Acme:Audit"),
                                 QStringLiteral("Acme:Tax")}));
    EXPECT_TRUE(list.GetJobsForClient(QStringLiteral("Acme Holdings")).empty());
    EXPECT_EQ(list.GetEmployeeTimeStamp(), QStringLiteral("1045672500"));
    EXPECT_EQ(QBListFile(QStringLiteral("!EMP\tNAME\tREFNUM\tTIMESTAMP\n")).GetEmployeeTimeStamp(), QString());
}

TEST(QBListFile, TheCheckNamesTheFirstMissingSection)
{
    const QString whole = QBListFile::ReadText(qbListBytes("\n"));
    struct Case {
        const char* what;
        QString text;
        QBListFile::Check check;
        bool timerData;
    } cases[] = {
        {"whole", whole, QBListFile::Check::Ok, true},
        {"headers in small letters", whole.toLower(), QBListFile::Check::Ok, true},
        {"no timer header", QString(whole).remove(QStringLiteral("!TIMERHDR")), QBListFile::Check::NotFromQuickBooks,
         false},
        // The header text is there, but not as a line of its own.
        {"timer header with another field",
         QString(whole).replace(QStringLiteral("COMPANYCREATETIME"), QStringLiteral("COMPANYCREATETIME\tEXTRA")),
         QBListFile::Check::Ok, false},
        {"timer header last", whole.left(whole.indexOf(QLatin1Char('\n'))), QBListFile::Check::MissingLists, false},
        {"no customers", QString(whole).replace(QStringLiteral("!CUST"), QStringLiteral("!CUS")),
         QBListFile::Check::MissingLists, true},
        {"no items", QString(whole).replace(QStringLiteral("!INVITEM"), QStringLiteral("!ITEM")),
         QBListFile::Check::MissingLists, true},
        {"employees without time stamps",
         QString(whole).replace(QStringLiteral("REFNUM\tTIMESTAMP\tINIT"), QStringLiteral("REFNUM\tINIT")),
         QBListFile::Check::MissingLists, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QBListFile::CheckText(c.text), c.check) << c.what;
        EXPECT_EQ(QBListFile(c.text).HasTimerData(), c.timerData) << c.what;
    }
    EXPECT_TRUE(QBListFile::CheckMessage(QBListFile::Check::MissingLists).startsWith(
        QStringLiteral("This file is missing required values")));
}

TEST(QBListFile, FilesAreCheckedAsTheyAreOnDisk)
{
    TempFolders folders;
    const QString good = folders.Root() + QStringLiteral("/good.iif");
    const QString other = folders.Root() + QStringLiteral("/other.iif");
    const QString shortFile = folders.Root() + QStringLiteral("/short.iif");
    ASSERT_TRUE(TempFolders::WriteAll(good, QByteArray("!timerhdr\tver") + qbListBytes("\r").mid(13)));
    ASSERT_TRUE(TempFolders::WriteAll(other, "!HDR\tPROD\n"));
    ASSERT_TRUE(TempFolders::WriteAll(shortFile, "!TIMER"));
    const QString gone = folders.Root() + QStringLiteral("/gone.iif");

    EXPECT_EQ(QBListFile::StartsAsTimerList(good), QBListFile::Check::Ok);
    EXPECT_EQ(QBListFile::StartsAsTimerList(other), QBListFile::Check::NotFromQuickBooks);
    EXPECT_EQ(QBListFile::StartsAsTimerList(shortFile), QBListFile::Check::NotFromQuickBooks);
    EXPECT_EQ(QBListFile::StartsAsTimerList(gone), QBListFile::Check::Unreadable);
    EXPECT_EQ(QBListFile::CheckQBListFile(gone), QBListFile::Check::Unreadable);
    EXPECT_EQ(QBListFile::CheckQBListFile(other), QBListFile::Check::NotFromQuickBooks);
    QBListFile list;
    EXPECT_FALSE(list.Load(gone));
    ASSERT_TRUE(list.Load(good));
    EXPECT_EQ(list.LoadCheck(), QBListFile::Check::Ok);
    EXPECT_NE(list.FindCustomer(QString::fromUtf8("Bront\u00eb & S\u00f6hne")), nullptr);

    // A file larger than the list imports read is refused before it is
    // read, and told as such.
    const QString huge = folders.Root() + QStringLiteral("/huge.iif");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write(qbListBytes("\r\n")) > 0);
        ASSERT_TRUE(file.resize(ListImporter::kMaxListFileBytes + 1));
    }
    EXPECT_FALSE(list.Load(huge));
    EXPECT_EQ(list.LoadCheck(), QBListFile::Check::TooLarge);
    EXPECT_EQ(list.FindCustomer(QStringLiteral("Acme")), nullptr);
    EXPECT_EQ(QBListFile::CheckQBListFile(huge), QBListFile::Check::TooLarge);
    EXPECT_TRUE(QBListFile::CheckMessage(QBListFile::Check::TooLarge).contains(QStringLiteral("64 MB")));
}

TEST(QBListFile, BytesReadLineByLineGiveWhatTheWholeTextGives)
{
    for (const char* lineEnd : {"\r\n", "\r", "\n"}) {
        SCOPED_TRACE(QByteArray(lineEnd).toHex().toStdString());
        const QByteArray bytes = qbListBytes(lineEnd);
        const QBListFile whole(QBListFile::ReadText(bytes));
        const QBListFile lines = QBListFile::FromBytes(bytes);
        EXPECT_EQ(lines.LoadCheck(), QBListFile::Check::Ok);
        EXPECT_EQ(lines.TimerData(), whole.TimerData());
        for (const char* name : {"Acme", "acme holdings", "Baker"}) {
            const QBListFile::Record* a = lines.FindCustomer(QString::fromLatin1(name));
            const QBListFile::Record* b = whole.FindCustomer(QString::fromLatin1(name));
            ASSERT_TRUE(a && b) << name;
            EXPECT_EQ(a->Line(), b->Line());
        }
        EXPECT_EQ(lines.GetJobsForClient(QStringLiteral("ACME")).size(), 3u);
        EXPECT_EQ(refNum(lines, lines.GetEmployeeListings(QStringLiteral("Jane Doe"))), QStringLiteral("21"));
    }
}
