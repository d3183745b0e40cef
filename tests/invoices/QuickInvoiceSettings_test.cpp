/*
 * Checks how the settings of a QuickInvoice are written to XML, read back and found by name. Most
 * tests either build a settings value, write it and compare what is read, or feed hand-written XML
 * to FromElement and look at single fields. Optional flags are compared as std::optional, because
 * a flag that is absent and a flag that is false are different results. Tests that touch the disk
 * each make their own TempFolders, so they share no files and can run in any order.
 */
#include "invoices/QuickInvoiceSettings.h"

#include "support/TempFolders.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// The document is static so that it outlives the element handed back. The next call replaces its
// content, so read one element before parsing another.
QDomElement quickInvoiceElement(const QString& xml)
{
    static QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// Sets nearly every field to something other than its default, so that a field lost in writing or
// reading shows up in the comparison. TimeExpenseSubtotal stays unset on purpose: the round trip
// test expects its attribute to be missing from the file.
QuickInvoiceSettings everyChoice()
{
    QuickInvoiceSettings s;
    s.Checks = QStringLiteral("110111");
    // Quotes, an ampersand and angle brackets must be escaped in an attribute; unescaped they
    // would end the value early or break the XML.
    s.Title = QStringLiteral("Statement \"A\" & <B>");
    s.SortBy = QStringLiteral("Billing Category");
    s.Layout = QStringLiteral("Monthly");
    s.Descriptions = 2;
    s.ShowJobPO = 4;
    s.JobNumPosition = 1;
    s.PageBreaks = true;
    s.HasInvoiceOptions = true;
    s.IncludeClient = true;
    s.OmitProjectTotals = true;
    s.AmountDueLocation = 1;
    s.HeaderOnFirstPageOnly = true;
    s.IncludeRetainerActivity = true;
    s.SubsortSubtotal = true;
    s.Summarize = false;
    return s;
}

} // namespace

TEST(QuickInvoiceSettings, WrittenThenReadBackWithTheAttributesInTheirOrder)
{
    TempFolders folders;
    const QString file = folders.DataFile(QStringLiteral("Monthly.xml"));
    const QuickInvoiceSettings written = everyChoice();
    ASSERT_TRUE(written.Save(file));
    const QByteArray text = TempFolders::ReadAll(file);
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << text.toStdString();
    // One element, the attributes in the writer's order; only one of the
    // two subtotal flags.
    const QList<QByteArray> order{"checks=\"110111\"", "Title=", "SortBy=", "Layout=", "Descriptions=\"2\"",
                                  "ShowJobPO=\"4\"", "JobNumPosition=\"1\"", "PageBreaks=\"1\"", "IncludeClient=\"1\"",
                                  "OmitInvNumber=\"0\"", "OmitInvDate=\"0\"", "OmitProjectTotals=\"1\"",
                                  "AmountDueLocation=\"1\"", "HeaderOnFirstPageOnly=\"1\"",
                                  "IncludeRetainerActivity=\"1\"", "BackgroundFirstPageOnly=\"0\"",
                                  "SubsortSubtotal=\"1\"", "Summarize=\"0\""};
    // Each search starts where the previous attribute was found. An attribute that is missing or
    // stands too early gives -1, which is below the start position, so the assertion stops the
    // test at its name.
    qsizetype at = 0;
    for (const QByteArray& attribute : order) {
        const qsizetype found = text.indexOf(attribute, at);
        ASSERT_GE(found, at) << attribute.toStdString();
        at = found;
    }
    EXPECT_FALSE(text.contains("TimeExpenseSubtotal"));
    const auto read = QuickInvoiceSettings::Load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, written);
    // A kind is a position in the checks text: in "110111" position 2 holds the only 0, so
    // Include(2) is false and the other five are true.
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(read->Include(kind), std::optional<bool>(kind != 2)) << kind;

    // An independent reader agrees the file is well-formed, when one is there.
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // Where xmllint is not installed this part is skipped and the test can still pass.
    if (!xmllint.isEmpty()) {
        QProcess check;
        check.start(xmllint, {QStringLiteral("--xpath"), QStringLiteral("string(/Settings/@checks)"), file});
        ASSERT_TRUE(check.waitForFinished(10000));
        EXPECT_EQ(check.exitCode(), 0);
        EXPECT_EQ(check.readAllStandardOutput().trimmed(), QByteArray("110111"));
    }
}

// HasInvoiceOptions decides whether the writer puts out the six options, whatever their fields
// hold. IncludeClient, OmitProjectTotals and AmountDueLocation are set before writing, so reading
// back false, false and 0 proves they were dropped. SubsortSubtotal is missing for another reason:
// its optional was reset.
TEST(QuickInvoiceSettings, WithoutAnInvoiceItsSixOptionsAreLeftOutAndReadAsDefaults)
{
    QuickInvoiceSettings written = everyChoice();
    written.HasInvoiceOptions = false;
    written.SubsortSubtotal.reset();
    written.TimeExpenseSubtotal = false;
    const QString text = QString::fromUtf8(written.ToXml());
    for (const char* name : {"IncludeClient", "OmitInvNumber", "OmitInvDate", "OmitProjectTotals", "AmountDueLocation",
                             "HeaderOnFirstPageOnly", "SubsortSubtotal"})
        EXPECT_FALSE(text.contains(QLatin1String(name))) << name;
    EXPECT_TRUE(text.contains(QLatin1String("TimeExpenseSubtotal=\"0\"")));
    const QuickInvoiceSettings read = QuickInvoiceSettings::FromElement(quickInvoiceElement(text));
    EXPECT_FALSE(read.HasInvoiceOptions);
    EXPECT_FALSE(read.IncludeClient);
    EXPECT_FALSE(read.OmitProjectTotals);
    EXPECT_EQ(read.AmountDueLocation, 0);
    EXPECT_FALSE(read.SubsortSubtotal.has_value());
    EXPECT_EQ(read.TimeExpenseSubtotal, std::optional<bool>(false));
}

// Three flags are numbers (not 0 is true); every other flag is true for "1"
// alone; a short checks text reaches only its own kinds.
TEST(QuickInvoiceSettings, ReadingRules)
{
    // The element's name plays no part in reading. "true" and "yes" are not "1" and so read as
    // false, while -1 counts as true for a numeric flag; a number that cannot be parsed, as in
    // Descriptions, becomes 0.
    const QuickInvoiceSettings s = QuickInvoiceSettings::FromElement(quickInvoiceElement(QStringLiteral(
        "<Whatever checks=\"10\" PageBreaks=\"2\" SubsortSubtotal=\"0\" TimeExpenseSubtotal=\"-1\" "
        "Summarize=\"true\" IncludeClient=\"yes\" OmitInvDate=\"1\" AmountDueLocation=\"2\" Descriptions=\"x\"/>")));
    EXPECT_TRUE(s.PageBreaks);
    EXPECT_EQ(s.SubsortSubtotal, std::optional<bool>(false));
    EXPECT_EQ(s.TimeExpenseSubtotal, std::optional<bool>(true));
    EXPECT_FALSE(s.Summarize);
    EXPECT_FALSE(s.IncludeClient);
    EXPECT_TRUE(s.OmitInvDate);
    EXPECT_TRUE(s.HasInvoiceOptions);
    EXPECT_EQ(s.AmountDueLocation, 2);
    EXPECT_EQ(s.Descriptions, 0);
    EXPECT_EQ(s.Include(0), std::optional<bool>(true));
    EXPECT_EQ(s.Include(1), std::optional<bool>(false));
    // "10" has no third character, so kind 2 has no answer at all, which differs from the false
    // that kind 1 gets from its 0.
    EXPECT_FALSE(s.Include(2).has_value());
}

// Older files spell the project totals flag "OmitProjectTotatls"; it counts
// only where the right name is missing or empty.
TEST(QuickInvoiceSettings, TheMisspeltProjectTotalsFlagIsAFallback)
{
    struct Case {
        const char* attributes;
        bool omit;
    } cases[] = {
        {"OmitProjectTotatls=\"1\"", true},
        {"OmitProjectTotals=\"\" OmitProjectTotatls=\"1\"", true},
        {"OmitProjectTotals=\"0\" OmitProjectTotatls=\"1\"", false},
        {"OmitProjectTotals=\"1\" OmitProjectTotatls=\"0\"", true},
        {"", false},
    };
    for (const Case& c : cases) {
        const QuickInvoiceSettings s = QuickInvoiceSettings::FromElement(
            quickInvoiceElement(QStringLiteral("<Settings %1/>").arg(QLatin1String(c.attributes))));
        EXPECT_EQ(s.OmitProjectTotals, c.omit) << c.attributes;
        // Tests the first character, so only the case without attributes expects false. The
        // misspelt name alone is enough to mark the invoice options as present.
        EXPECT_EQ(s.HasInvoiceOptions, *c.attributes != 0) << c.attributes;
    }
}

TEST(QuickInvoiceSettings, FilesThatAreNoSettingsGiveNone)
{
    TempFolders folders;
    // The large file is one byte over the limit and holds only spaces, which is not XML either;
    // the expected TooLarge shows that size is judged before content.
    struct Case {
        const char* name;
        QByteArray content;
        QuickInvoiceSettings::LoadError error;
    } cases[] = {
        {"Broken.xml", "<Settings checks=", QuickInvoiceSettings::LoadError::NotXml},
        {"Huge.xml", QByteArray(QuickInvoiceSettings::kMaxFileBytes + 1, ' '), QuickInvoiceSettings::LoadError::TooLarge},
    };
    for (const Case& c : cases) {
        const QString file = folders.DataFile(QString::fromLatin1(c.name));
        ASSERT_TRUE(TempFolders::WriteAll(file, c.content));
        // Starts as None so that a Load which fails without setting the reason is caught.
        QuickInvoiceSettings::LoadError error = QuickInvoiceSettings::LoadError::None;
        EXPECT_FALSE(QuickInvoiceSettings::Load(file, &error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    QuickInvoiceSettings::LoadError error = QuickInvoiceSettings::LoadError::None;
    // A path that exists but is a folder is reported as Missing, like a file that is not there.
    EXPECT_FALSE(QuickInvoiceSettings::Load(folders.DataFolder(), &error));
    EXPECT_EQ(error, QuickInvoiceSettings::LoadError::Missing);
}

// A typed name is judged as a whole and must name a file of the folder
// itself.
TEST(QuickInvoiceSettings, NamesThatLeaveTheFolderOrHideAreRefused)
{
    TempFolders folders;
    const QString folder = folders.DataFile(QStringLiteral("QuickInvoice Settings"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Takes up the file name that "Folder" would lead to, since the .xml ending is added to the
    // typed name.
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Folder.xml")));
    // The length limit lies between the two runs of x: 32 characters pass and 33 do not. The null
    // character is appended as a QChar so that it becomes part of the string.
    struct Case {
        QString name;
        bool accepted;
    } cases[] = {
        {QStringLiteral("Untitled QuickInvoice"), true},
        {QString(32, u'x'), true},
        {QStringLiteral("Delete template"), true},
        {QStringLiteral("../Report Templates/Monthly"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral(".hidden"), false},
        {QStringLiteral(".."), false},
        {QStringLiteral("tab\there"), false},
        {QStringLiteral("nul") + QChar(0), false},
        {QString(33, u'x'), false},
        {QString(), false},
        {QStringLiteral("Folder"), false}, // a folder of that name is there
    };
    for (const Case& c : cases) {
        const QString file = QuickInvoiceSettings::SettingsFile(folder, c.name);
        EXPECT_EQ(!file.isEmpty(), c.accepted) << c.name.toStdString();
        if (!file.isEmpty()) {
            // The expected folder has its symbolic links resolved, so the path returned must be
            // built on the real folder even where the temporary folder is reached through a link.
            EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(folder).canonicalFilePath());
        }
    }
    // NameProblem judges the name without a folder and returns a text for a refused name, empty
    // when there is nothing to object to; SettingsFile works the other way round, with empty
    // meaning refused.
    EXPECT_FALSE(QuickInvoiceSettings::NameProblem(QStringLiteral("a/b")).isEmpty());
    EXPECT_TRUE(QuickInvoiceSettings::NameProblem(QStringLiteral("Monthly")).isEmpty());
}
