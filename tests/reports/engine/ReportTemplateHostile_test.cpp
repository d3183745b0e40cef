// Templates are outside input: files that are no template, values beyond the
// page, references to things that are no regular file, and writes that fail.

#include "ReportTemplateTestSupport.h"

#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <iostream>

using namespace TemplateTest;

namespace {

// Drives the report template reader, writer and folder scan with input they must refuse or hold
// within bounds. The fixture builds its files in a temporary folder that belongs to one test at a
// time. Most tests run a table of cases whose lambdas create a file, or check a result, only when
// their turn comes. A report is pointed at a file through TemplateFile, ReadReportTemplateFile is
// called, and then Page and Layout() are compared with the expected values. Prefs arrays are
// shared state, so they are reset around each test.
class ReportTemplateHostileTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::ResetArrays(); }
    void TearDown() override { Prefs::ResetArrays(); }

    QString Path(const QString& name) const { return folders.Root() + QLatin1Char('/') + name; }

    // A FIFO in the test's folder; nothing ever writes to it, so opening it
    // for reading would block.
    QString Fifo() const
    {
        // The name is fixed and mkfifo fails on a path that exists, so a pipe already made in this
        // folder is handed out again.
        const QString path = Path(QStringLiteral("pipe"));
        if (!QFileInfo::exists(path)) {
            // An EXPECT is used because a fatal ASSERT returns without a value, which does not
            // compile in a function that returns QString. The same holds for FileLargerThan.
            EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        return path;
    }

    // A sparse file one byte larger than the size given.
    QString FileLargerThan(const QString& name, qint64 size) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Growing the file by resize sets its length without writing the data. One byte over the
        // bound is the smallest size that must be refused, so a comparison that is off by one
        // shows up here.
        EXPECT_TRUE(file.resize(size + 1));
        return file.fileName();
    }

    // GoogleTest constructs a new fixture for each test, so files of the same name in two tests do
    // not meet.
    TempFolders folders;
};

} // namespace

TEST_F(ReportTemplateHostileTest, FilesThatAreNoTemplateGiveFalseAndChangeNothing)
{
    // Each entity from b to h repeats the one before it 16 times, so a single &h; stands for 16^7,
    // about 268 million, copies of a. The file itself stays tiny, so a size bound alone would not
    // stop it; the reader has to refuse it before expanding anything.
    const QByteArray bomb = R"(<?xml version="1.0"?>
<!DOCTYPE root [
 <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
 <!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">
 <!ENTITY h "&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;">
]>
<root reporttitle="&h;" fontsize="10"><field id="9" label="&h;"/></root>
)";
    // Expanding x would pull the text of a local file into the report title.
    const QByteArray external = R"(<?xml version="1.0"?>
<!DOCTYPE root [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<root reporttitle="&x;"/>
)";
    // This document type declares no entity and the root is otherwise readable, so the case shows
    // that the declaration alone is enough for a refusal.
    const QByteArray plainDoctype = "<?xml version=\"1.0\"?>\n<!DOCTYPE root>\n<root fontsize=\"10\"/>\n";
    const struct {
        const char* what;
        // Called inside the loop, so each file is made just before its own read. The lambdas that
        // write use the comma operator: WriteAll runs first, then the path is the value returned.
        std::function<QString()> file;
    } cases[] = {
        {"no template file", [] { return QString(); }},
        {"a missing file", [this] { return Path(QStringLiteral("missing.xml")); }},
        {"an empty file", [this] { return TempFolders::WriteAll(Path(QStringLiteral("e.xml")), ""), Path(QStringLiteral("e.xml")); }},
        {"text that is no XML", [this] { return TempFolders::WriteAll(Path(QStringLiteral("n.xml")), "fontsize=10"), Path(QStringLiteral("n.xml")); }},
        {"XML cut short",
         [this] { return TempFolders::WriteAll(Path(QStringLiteral("c.xml")), TemplateText(QStringLiteral(R"(fontsize="10")")).left(40)), Path(QStringLiteral("c.xml")); }},
        {"an entity bomb", [&] { return TempFolders::WriteAll(Path(QStringLiteral("b.xml")), bomb), Path(QStringLiteral("b.xml")); }},
        {"an external entity", [&] { return TempFolders::WriteAll(Path(QStringLiteral("x.xml")), external), Path(QStringLiteral("x.xml")); }},
        {"a document type", [&] { return TempFolders::WriteAll(Path(QStringLiteral("d.xml")), plainDoctype), Path(QStringLiteral("d.xml")); }},
        {"a folder", [this] { return folders.Root(); }},
        {"a FIFO", [this] { return Fifo(); }},
        {"/dev/zero", [] { return QStringLiteral("/dev/zero"); }},
        {"a kernel file that reports 0 bytes and reads without end", [] { return QStringLiteral("/proc/self/pagemap"); }},
        {"a file beyond the size bound",
         [this] { return FileLargerThan(QStringLiteral("big.xml"), ReportTemplateFile::kMaxTemplateBytes); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Invoice report(1);
        FillLayout(report);
        report.isPrintJob = true;
        report.TemplateFile = c.file();
        // Taken after the layout and TemplateFile are set, so the read is the only step between
        // the two snapshots and any difference comes from it.
        const QStringList before = StoredValues(report);
        EXPECT_FALSE(report.ReadReportTemplateFile());
        EXPECT_EQ(StoredValues(report), before);
        // Some of these files do contain a fontsize, so an empty value shows that nothing parsed
        // before the refusal was kept.
        EXPECT_EQ(report.GetTemplateValue(QStringLiteral("fontsize")), QStringLiteral(""));
    }
}

TEST_F(ReportTemplateHostileTest, ValuesBeyondThePageAreHeldToIt)
{
    // Fixes the page for the table below, where widths are held to 612 and heights to 792. Without
    // it the limits would depend on the locale's paper.
    const QString letter = QStringLiteral("pagesetup=\"%1\" ").arg(Base64(LetterSetup()));
    using Check = std::function<void(ReportControl&)>;
    const struct {
        QString attributes;
        QString children;
        Check check;
    } cases[] = {
        {QStringLiteral(R"(fontsize="-12" fieldsize="-1" titlesize="99999999999999999999999")"), {},
         [](ReportControl& r) {
             // Negative sizes rise to 1, not to 0, because 0 has a meaning of its own, as the next
             // case shows. The title size has more digits than any integer type holds and must
             // still end at the upper bound, not wrap round or turn into 0.
             EXPECT_EQ(r.Page.FontSize, 1);
             EXPECT_EQ(r.Page.FieldSize, 1);
             EXPECT_EQ(r.Page.TitleSize, ReportTemplateFile::kMaxTextSize);
             EXPECT_EQ(r.Page.ColumnTextLeading, 1);
         }},
        // A size of 0 is the default size, kept to be filled in when the
        // page is built.
        {QStringLiteral(R"(fontsize="10" fieldsize="0" titlesize="0")"), QStringLiteral(R"(<field id="9" size="0"/><field id="10" size="-2"/>)"),
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.FontSize, 10);
             EXPECT_EQ(r.Page.FieldSize, 0);
             EXPECT_EQ(r.Page.TitleSize, 0);
             // A fatal ASSERT returns from this lambda only, so the indexing below is skipped
             // while the remaining cases of the table still run.
             ASSERT_EQ(r.Layout().fields.size(), 2);
             EXPECT_EQ(r.Layout().fields[0].size.Text(), QStringLiteral("0"));
             // A size of -2 is out of range and becomes 1, while the 0 of the field before it is
             // kept as written.
             EXPECT_EQ(r.Layout().fields[1].size.Text(), QStringLiteral("1"));
         }},
        {QStringLiteral(R"(fontsize="500" textlinespacing="-3" titlelinespacing="5000")"), {},
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.FontSize, ReportTemplateFile::kMaxTextSize);
             EXPECT_EQ(r.Page.ColumnTextLeading, 1);
             // Title line spacing is held to the page height.
             EXPECT_EQ(r.Page.TitleLineSpacing, 792);
         }},
        {QStringLiteral(R"(headerheight="-5" footerheight="100000" firstgroupoffset="-7" interprojectoffset="1000")"), {},
         [](ReportControl& r) {
             // Header and footer together leave at least one point of the page: 792 - 1 = 791.
             // With the header raised from -5 to 0, the footer may take all 791.
             EXPECT_EQ(r.Page.HeaderHeight, 0);
             EXPECT_EQ(r.Page.FooterHeight, 791);
             EXPECT_EQ(r.Page.FirstGroupOffset, 0);
             EXPECT_EQ(r.Page.InterProjectOffset, 792);
         }},
        {QStringLiteral(R"(headerheight="700" footerheight="700")"), {},
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.HeaderHeight, 700);
             // The header is settled first and the footer gets what is left: 792 - 1 - 700 = 91.
             EXPECT_EQ(r.Page.FooterHeight, 91);
         }},
        {QStringLiteral(R"(headerheight="900" footerheight="900")"), {},
         [](ReportControl& r) {
             // The header alone is cut from 900 to 791, which leaves 791 - 791 = 0 for the footer.
             EXPECT_EQ(r.Page.HeaderHeight, 791);
             EXPECT_EQ(r.Page.FooterHeight, 0);
         }},
        {QStringLiteral(R"(leftmargin="100000" bodylabelleft="-1" titleleft="700" titletop="-40" titlewidth="9999" )"
         R"(titleheight="-2" headerlinewidth="-4")"),
         QStringLiteral(R"(<column id="7" width="-60"/><column id="8" width="45.5"/>)"),
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.LeftMargin, 612);
             EXPECT_EQ(r.Page.BodyLabelLeft, 0);
             EXPECT_EQ(r.Page.TitleLeft, 612);
             EXPECT_EQ(r.Page.TitleTop, 0);
             EXPECT_EQ(r.Page.TitleWidth, 612);
             EXPECT_EQ(r.Page.TitleHeight, 0);
             EXPECT_EQ(r.Page.HeaderLineWidth, 0);
             // The left margin is stored in the layout's grid as well as in Page, and both must
             // carry the held value.
             EXPECT_EQ(r.Layout().gridLeft.Text(), QStringLiteral("612"));
             // value() gives a default element when the index is out of range, so a missing column
             // fails the comparison instead of stopping the test run.
             EXPECT_EQ(r.Layout().columns.value(0).width.Text(), QStringLiteral("0"));
             // A value within range keeps its fraction; it is not rounded to whole points.
             EXPECT_EQ(r.Layout().columns.value(1).width.Text(), QStringLiteral("45.5"));
         }},
        {{},
         QStringLiteral(R"(<field id="9" left="5000" top="-1" width="-9" height="99999" size="-3" linewidth="800" )"
         R"(horztextoffset="-700" verttextoffset="12" linespacing="-1" font="big"/>)"
         R"(<field id="10" size="12.5" left=""/>)"
         R"(<drawitem id="1" left="-20" top="100000" width="9999999" height="-1" linewidth="-2"/>)"),
         [](ReportControl& r) {
             const QList<FieldSpec>& f = r.Layout().fields;
             // The cells of the first field in column order: id, label, left, top, width, height,
             // font and size. The label is empty because the element gives none, and the font is
             // free text that passes through unchanged.
             const QStringList held{QStringLiteral("9"), QStringLiteral(""), QStringLiteral("612"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("792"), QStringLiteral("big"), QStringLiteral("1")};
             for (int c = 1; c <= held.size(); ++c)
                 EXPECT_EQ(LayoutTest::Cell(f, 1, c), held[c - 1]) << "field column " << c;
             ASSERT_EQ(f.size(), 2);
             EXPECT_EQ(f[0].lineWidth.Text(), QStringLiteral("792"));
             // Offsets may point either way, so they are held between minus and plus the page
             // size: -700 becomes -612, where a position would have become 0.
             EXPECT_EQ(f[0].horzTextOffset.Text(), QStringLiteral("-612"));
             EXPECT_EQ(f[0].vertTextOffset.Text(), QStringLiteral("12"));
             EXPECT_EQ(f[0].lineSpacing.Text(), QStringLiteral("0"));
             EXPECT_EQ(f[1].size.Text(), QStringLiteral("12.5"));
             // An attribute that is present but empty stays empty; it is not turned into 0.
             EXPECT_EQ(f[1].left.Text(), QStringLiteral(""));
             const QList<DrawItemSpec>& d = r.Layout().drawItems;
             // Again in column order: id 1, left -20 raised to 0, top 100000 cut to 792, width
             // 9999999 cut to 612, height -1 raised to 0.
             const QStringList items{QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("792"), QStringLiteral("612"), QStringLiteral("0")};
             for (int c = 1; c <= items.size(); ++c)
                 EXPECT_EQ(LayoutTest::Cell(d, 1, c), items[c - 1]) << "draw item column " << c;
             EXPECT_EQ(d.value(0).lineWidth.Text(), QStringLiteral("0"));
         }},
        {{},
         QStringLiteral(R"(<column id="99999999999" width="40"/><column id="7" width="30"/><column id="-2147483649" width="20"/>)"
         R"(<field id="99999999999" left="5"/><field id="9" left="6"/><field id="1e999" left="7"/>)"
         R"(<field id=")") + QString(400, QLatin1Char('9')) + QStringLiteral(R"(" left="8"/>)"),
         [](ReportControl& r) {
             // An id that fits no int makes its item invalid: it is dropped.
             const ReportLayout& layout = r.Layout();
             // Of the three columns, 99999999999 is above the range of int and -2147483649 is one
             // below its minimum, so only id 7 remains.
             ASSERT_EQ(layout.columns.size(), 1);
             EXPECT_EQ(layout.columns[0].id.Text(), QStringLiteral("7"));
             // Of the four fields, the first and the one with an id of 400 nines are dropped. The
             // id 1e999 stays because reading stops at the e.
             ASSERT_EQ(layout.fields.size(), 2);
             EXPECT_EQ(layout.fields[0].id.Text(), QStringLiteral("9"));
             EXPECT_EQ(layout.fields[1].id.Text(), QStringLiteral("1e999")) << "read as its leading number, 1";
         }},
    };
    for (const auto& c : cases) {
        // The trace keeps its own copy of the message, so the temporary string behind qPrintable
        // may end with this statement.
        SCOPED_TRACE(qPrintable(c.attributes + c.children));
        ReportControl report(1);
        ASSERT_TRUE(TempFolders::WriteAll(Path(QStringLiteral("t.xml")), TemplateText(letter + c.attributes, c.children)));
        report.TemplateFile = Path(QStringLiteral("t.xml"));
        // Values out of range do not make the read fail: the file is accepted and the values are
        // adjusted.
        ASSERT_TRUE(report.ReadReportTemplateFile());
        c.check(report);
    }

    // A landscape page is wider; without a page setup the locale's paper
    // holds the values.
    const QString landscape = PageSetupText::FromLayout(QPageLayout(
        QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    ReportControl wide(2);
    ASSERT_TRUE(TempFolders::WriteAll(
        Path(QStringLiteral("w.xml")),
        TemplateText(QStringLiteral(R"(pagesetup="%1" leftmargin="5000" headerheight="5000")").arg(Base64(landscape)))));
    wide.TemplateFile = Path(QStringLiteral("w.xml"));
    ASSERT_TRUE(wide.ReadReportTemplateFile());
    // Landscape swaps the sides of Letter, so the margin may reach 792 and the header 612 - 1 =
    // 611.
    EXPECT_EQ(wide.Page.LeftMargin, 792);
    EXPECT_EQ(wide.Page.HeaderHeight, 611);

    ReportControl unknownPage(3);
    ASSERT_TRUE(TempFolders::WriteAll(Path(QStringLiteral("u.xml")), TemplateText(QStringLiteral(R"(leftmargin="5000")"))));
    unknownPage.TemplateFile = Path(QStringLiteral("u.xml"));
    ASSERT_TRUE(unknownPage.ReadReportTemplateFile());
    // The paper depends on the locale of the machine, so the expected width is asked for and not
    // written as a number.
    EXPECT_EQ(unknownPage.Page.LeftMargin, ReportTemplateFile::PageSize(QString()).width());
}

TEST_F(ReportTemplateHostileTest, ReferencesToWhatIsNoRegularFileAreRefusedUnread)
{
    // A real file that both references are set to beforehand. A refused reference must leave this
    // path in place, which is distinct from clearing it.
    const QString kept = Path(QStringLiteral("kept.png"));
    ASSERT_TRUE(TempFolders::WriteAll(kept, "picture"));
    const struct {
        const char* what;
        std::function<QString()> target;
    } cases[] = {
        {"a FIFO", [this] { return Fifo(); }},
        {"/dev/zero", [] { return QStringLiteral("/dev/zero"); }},
        {"a kernel file that reports 0 bytes and reads without end", [] { return QStringLiteral("/proc/self/pagemap"); }},
        {"a folder", [this] { return folders.Root(); }},
        {"a missing file", [this] { return Path(QStringLiteral("missing.pdf")); }},
        {"a file beyond the size bound",
         [this] { return FileLargerThan(QStringLiteral("huge.pdf"), ReportTemplateFile::kMaxReferencedFileBytes); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString reference = ReportTemplateFile::LogoReference(c.target());
        // arg() replaces every occurrence of the lowest numbered marker, so the one call puts the
        // same reference into both attributes.
        ASSERT_TRUE(TempFolders::WriteAll(
            Path(QStringLiteral("t.xml")),
            TemplateText(QStringLiteral(R"(backgroundfile="%1" logofile="%1" logoscale="80")").arg(reference))));
        ReportControl report(1);
        report.Page.BackgroundFile = kept;
        report.Page.LogoFile = kept;
        report.TemplateFile = Path(QStringLiteral("t.xml"));
        // A refused reference does not fail the read. The logo scale checked below comes from the
        // same element and is still taken over.
        ASSERT_TRUE(report.ReadReportTemplateFile());
        EXPECT_EQ(report.Page.BackgroundFile, kept);
        EXPECT_EQ(report.Page.LogoFile, kept);
        EXPECT_EQ(report.Page.LogoScale, 80);
    }

    // A relative background reference is taken from the data folder, and
    // one on a volume that is not mounted changes nothing.
    ASSERT_TRUE(TempFolders::WriteAll(folders.DataFile(QStringLiteral("Art/back.pdf")), "pdf"));
    // The second location names a volume, then a null character, then the path of a file that does
    // exist. A reader that ignored the missing volume would end up with that path; the "-before"
    // suffix on the value set in advance keeps the two outcomes apart.
    const struct {
        QString location;
        QString expected;
    } references[] = {
        {QStringLiteral("Art/back.pdf"), QDir::cleanPath(folders.DataFile(QStringLiteral("Art/back.pdf")))},
        {QStringLiteral("Volumes/no such volume") + QChar(0) + kept, kept + QStringLiteral("-before")},
    };
    for (const auto& r : references) {
        ASSERT_TRUE(TempFolders::WriteAll(
            Path(QStringLiteral("t.xml")), TemplateText(QStringLiteral(R"(backgroundfile="%1")").arg(Base64(r.location)))));
        ReportControl report(1);
        report.Page.BackgroundFile = kept + QStringLiteral("-before");
        report.TemplateFile = Path(QStringLiteral("t.xml"));
        ASSERT_TRUE(report.ReadReportTemplateFile());
        EXPECT_EQ(report.Page.BackgroundFile, r.expected);
    }
}

TEST_F(ReportTemplateHostileTest, AFailedWriteKeepsTheOldTemplate)
{
    const struct {
        // Also serves as the folder name further down, so each case works in a folder of its own.
        const char* what;
        // Makes writing into the folder fail; false when it cannot here.
        std::function<bool(const QString& folder)> block;
        std::function<void(const QString& folder)> unblock;
    } cases[] = {
        {"a read-only folder",
         [](const QString& folder) {
             // Read and execute permission stay, so the file inside can still be reached and only
             // creating or replacing entries is blocked.
             QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
             // The superuser writes into any folder.
             return !QFileInfo(folder).isWritable();
         },
         [](const QString& folder) { QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }},
        {"no room for the new file",
         [](const QString&) {
             // Writing past the file size limit raises SIGXFSZ, which by default ends the process.
             // With the signal ignored, the write returns an error that the save can handle.
             std::signal(SIGXFSZ, SIG_IGN);
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             // Only the soft limit is lowered. The hard limit stays, so unblock can raise the soft
             // one again without privileges. The case relies on the template being larger than 256
             // bytes.
             limit.rlim_cur = 256;
             return setrlimit(RLIMIT_FSIZE, &limit) == 0;
         },
         [](const QString&) {
             rlimit limit{};
             getrlimit(RLIMIT_FSIZE, &limit);
             limit.rlim_cur = limit.rlim_max;
             setrlimit(RLIMIT_FSIZE, &limit);
             std::signal(SIGXFSZ, SIG_DFL);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = Path(QString::fromLatin1(c.what));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/Monthly.xml");
        ReportControl report(1);
        FillLayout(report);
        // This first save succeeds and leaves the old template that the failed save must not
        // touch.
        ASSERT_TRUE(report.SaveReportTemplate(file));
        const QByteArray old = TempFolders::ReadAll(file);

        ReportControl changed(2);
        FillLayout(changed);
        // Makes the new content differ from the old, so a replaced file cannot pass the byte
        // comparison below.
        changed.Title(QStringLiteral("Another title"));
        QString saved = QStringLiteral("untouched");
        const bool blocked = c.block(folder);
        // The save is attempted only when the block took hold; otherwise it would succeed and
        // overwrite the file.
        const bool written = blocked ? changed.SaveReportTemplate(file, &saved) : false;
        // Undone before any check or skip. The size limit applies to every file this process
        // writes, and the folder has to be writable again for its contents to be removed.
        c.unblock(folder);
        if (!blocked) {
            // Printed by hand because GTEST_SKIP would return from the whole test and drop the
            // cases that follow.
            std::cout << "[ SKIPPED  ] " << c.what << ": cannot be made to fail here\n";
            continue;
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(saved, QStringLiteral("untouched"));
        EXPECT_EQ(changed.Settings(), nullptr);
        EXPECT_EQ(TempFolders::ReadAll(file), old);
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Monthly.xml")});
    }
}

TEST_F(ReportTemplateHostileTest, ATemplateOfAsManyElementsAsItsBoundHoldsIsReadInOnePass)
{
    // Fields and draw items with distinct ids up to the size bound; an id
    // met again, in any letter case (a field's as the number it is found by),
    // keeps its first element.
    QString children;
    int fields = 0;
    int drawItems = 0;
    // Both ids repeat an earlier one: 1.0 is the number 1, and D1 is d1 in another letter case.
    // The left of 99 would show if the later element won.
    const QString tail = QStringLiteral(R"(<field id="1.0" left="99"/><drawitem id="D1" left="99"/>)");
    // Sets aside 200 bytes for the text that TemplateText puts around the children. The text is
    // plain ASCII, so characters and bytes count the same.
    const qsizetype room = ReportTemplateFile::kMaxTemplateBytes - 200 - tail.size();
    // Stopping 100 characters short leaves room for the last element, which is well below that
    // length, so the loop cannot overshoot.
    while (children.size() < room - 100) {
        // Alternates the two kinds, starting with a field, so the counts stay equal or the fields
        // are one ahead.
        if (fields <= drawItems)
            children += QStringLiteral(R"(<field id="%1" left="1"/>)").arg(++fields);
        else
            children += QStringLiteral(R"(<drawitem id="d%1" left="2"/>)").arg(++drawItems);
    }
    children += tail;
    const QByteArray text = TemplateText(QStringLiteral(R"(fontsize="10")"), children);
    ASSERT_LE(text.size(), ReportTemplateFile::kMaxTemplateBytes);
    // Guards the test itself: if the file were much smaller than the bound, the read would no
    // longer be tried at full size.
    ASSERT_GT(text.size(), ReportTemplateFile::kMaxTemplateBytes - 1000);
    ASSERT_TRUE(TempFolders::WriteAll(Path(QStringLiteral("many.xml")), text));

    ReportControl report(1);
    report.TemplateFile = Path(QStringLiteral("many.xml"));
    ASSERT_TRUE(report.ReadReportTemplateFile());
    const QList<FieldSpec>& f = report.Layout().fields;
    const QList<DrawItemSpec>& d = report.Layout().drawItems;
    // The count matches the distinct ids alone, so the repeated elements at the end added nothing.
    ASSERT_EQ(f.size(), fields);
    ASSERT_EQ(d.size(), drawItems);
    // With five-digit ids a field takes 28 characters and a draw item 32, so 50,000 pairs need
    // about 3 MB.
    EXPECT_GT(fields, 50000);
    EXPECT_EQ(f.first().id.Text(), QStringLiteral("1"));
    EXPECT_EQ(f.first().left.Text(), QStringLiteral("1"));
    EXPECT_EQ(f.last().id.Text(), QStringLiteral("%1").arg(fields));
    EXPECT_EQ(d.first().id.Text(), QStringLiteral("d1"));
    EXPECT_EQ(d.first().left.Text(), QStringLiteral("2"));
    EXPECT_EQ(d.last().id.Text(), QStringLiteral("d%1").arg(drawItems));
}

TEST_F(ReportTemplateHostileTest, TheFolderListsNoLinkThatLeadsOutOfIt)
{
    const QString folder = Path(QStringLiteral("Report Templates"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray text = TemplateText(QStringLiteral(R"(filetype="%1" reporttype="2")").arg(ReportTemplateFile::kFileType));
    ASSERT_TRUE(TempFolders::WriteAll(folder + QStringLiteral("/Plain.xml"), text));
    // The same text as Plain.xml, so only its place outside the folder can keep the link to it off
    // the list.
    ASSERT_TRUE(TempFolders::WriteAll(Path(QStringLiteral("outside.xml")), text));
    // QFile::link takes the target first and the name of the new link second.
    ASSERT_TRUE(QFile::link(Path(QStringLiteral("outside.xml")), folder + QStringLiteral("/Away.xml")));
    ASSERT_TRUE(QFile::link(folder + QStringLiteral("/Plain.xml"), folder + QStringLiteral("/Same.xml")));
    ASSERT_TRUE(TempFolders::WriteAll(folder + QStringLiteral("/Huge.xml"),
                                      TemplateText(QStringLiteral(R"(filetype="%1" reporttype="12345678901")")
                                                       .arg(ReportTemplateFile::kFileType))));

    QStringList listed;
    // The additions bind tighter than <<, so each entry gives one string of the form name=type.
    for (const ReportTemplateFile::FolderEntry& entry : ReportTemplateFile::ScanFolder(folder))
        listed << QFileInfo(entry.path).fileName() + QLatin1Char('=')
                      + (entry.type ? QString::number(StoredNumber(*entry.type)) : QStringLiteral("none"));
    // Away.xml is missing, while the link that stays inside the folder is listed with the type of
    // its target. Huge.xml remains, its type of 12345678901 read as 0 because it fits no int. The
    // names come in alphabetical order, not in the order the files were made. The outer
    // parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Huge.xml=0"), QStringLiteral("Plain.xml=2"), QStringLiteral("Same.xml=2")}));
}
