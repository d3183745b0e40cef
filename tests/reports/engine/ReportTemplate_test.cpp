// Writing and reading layout templates: the golden files of a plain report
// and an invoice, their round trip, and the rules of the two directions.

#include "ReportTemplateTestSupport.h"

#include "core/Locations.h"
#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>

using namespace TemplateTest;

namespace {

// Gives each test its own temporary folder and known preferences. The preferences are global to
// the process, so they are reset both before and after a test; otherwise the values set here would
// reach tests that run later.
class ReportTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        // Three different numbers, set after the reset that would wipe them. A test can tell from
        // 11, 22 or 3 which preference filled in a value that the template doesn't give.
        Prefs::BytePrefs(Prefs::kFirstGroupOffset) = 11;
        Prefs::BytePrefs(Prefs::kInterProjectOffset) = 22;
        Prefs::BytePrefs(Prefs::kHeaderLineWidth) = 3;
    }
    void TearDown() override { Prefs::ResetArrays(); }

    // Joins the name to the temporary folder and neither creates nor checks anything.
    QString Path(const QString& name) const { return folders.Root() + QLatin1Char('/') + name; }

    // A file in the data folder (made with its folder).
    QString DataFile(const QString& name, const QByteArray& bytes = "data") const
    {
        // Files in the data folder serve as the logo and background pictures a report refers to. A
        // failed write is recorded but the path is still returned, since a function with a return
        // value can't use ASSERT.
        const QString path = folders.DataFile(name);
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }

    // A report of the kind with its template file holding the text.
    void UseTemplate(ReportControl& report, const QByteArray& text, const QString& name = QStringLiteral("t.xml")) const
    {
        // If the write fails, the ASSERT leaves this helper before TemplateFile is set, and the
        // test itself runs on. Its own check of the read then has to stop it.
        ASSERT_TRUE(TempFolders::WriteAll(Path(name), text));
        report.TemplateFile = Path(name);
    }

    // gtest makes a new fixture object for each test, so names such as t.xml can be used again in
    // another test without meeting an old file.
    TempFolders folders;
};

// Compares a written file with its golden file; QM_UPDATE_GOLDEN=1 writes
// the golden file instead.
void ExpectGolden(const QString& written, const QString& golden)
{
    // The update falls through to the comparison below, which then reads back the golden file just
    // written. Any other value of the variable, or none, leaves the golden file alone.
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(TempFolders::WriteAll(golden, TempFolders::ReadAll(written)));
    }
    const QByteArray expected = TempFolders::ReadAll(golden);
    // An absent and an empty file are treated alike. Without this check, an empty written file
    // could match an empty golden one.
    ASSERT_FALSE(expected.isEmpty()) << "missing golden file " << qPrintable(golden);
    // Compared byte for byte, so even a change of attribute order or line ends counts. As
    // std::string, a difference is printed as readable text.
    EXPECT_EQ(TempFolders::ReadAll(written).toStdString(), expected.toStdString());
}

} // namespace

TEST_F(ReportTemplateTest, GoldenTemplatesAreWrittenAndReadBackWhole)
{
    // One golden file with the way to make its report. The same function makes the filled report
    // to be saved and the fresh one to be read into, which keeps the two of the same kind.
    struct Case {
        const char* golden;
        // A report of the case's kind, with its layout filled or fresh.
        std::function<std::unique_ptr<ReportControl>(bool filled)> make;
    };
    // The golden comparison is exact, so what is written for the background must not depend on the
    // temporary folder, whose path can change from run to run. That is why the file lies in the
    // data folder.
    const QString background = DataFile(QStringLiteral("Backgrounds/letterhead.pdf"));
    const std::vector<Case> cases{
        {"plain-report.xml",
         [&](bool filled) {
             auto r = std::make_unique<ReportControl>(1);
             if (filled) {
                 FillLayout(*r);
                 r->Page.BackgroundFile = background;
             }
             return r;
         }},
        {"invoice.xml",
         [&](bool filled) -> std::unique_ptr<ReportControl> {
             auto r = std::make_unique<Invoice>(2);
             if (filled) {
                 FillLayout(*r);
                 // Must come after FillLayout, which sets the type to Project. The options in the
                 // next line likewise differ from a plain report's, which has none to store.
                 r->RType = ReportType::Summary;
                 *r->InvoiceOptions() = {1, true, false, true};
                 // The two rows go after the four of FillLayout, so the invoice has six fields,
                 // one of the new ones in the H part and one in the F part.
                 QList<FieldSpec>& fields = r->Layout().fields;
                 // The row stops after showlabel. The cells that follow are listed as empty by
                 // StoredValues, on the report read back as well as here.
                 AddRow(fields, {QStringLiteral("24"), QStringLiteral("Invoice #"), QStringLiteral("500"), QStringLiteral("40"), QStringLiteral("80"), QStringLiteral("14"), QStringLiteral("Geneva"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("H"), QStringLiteral("1")});
                 AddRow(fields, {QStringLiteral("51"), QStringLiteral("Amount due"), QStringLiteral("120"), QStringLiteral("10"), QStringLiteral("120"), QStringLiteral("14"), QStringLiteral("Geneva"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("F"), QStringLiteral("1")});
             }
             return r;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString name = QString::fromLatin1(c.golden);
        const std::unique_ptr<ReportControl> original = c.make(true);
        QString saved;
        // The name ends in .xml already, so the path handed back in saved has to be the one asked
        // for.
        ASSERT_TRUE(original->SaveReportTemplate(Path(name), &saved));
        EXPECT_EQ(saved, Path(name));
        ExpectWellFormed(saved);
        ExpectGolden(saved, GoldenPath(name));

        // A fresh report of the same kind that takes the template's title
        // (a print job; an invoice without a title of its own).
        const std::unique_ptr<ReportControl> read = c.make(false);
        // StoredValues lists the type, so the fresh report gets it in advance. The comparison
        // below therefore doesn't show whether reading sets it.
        read->RType = original->RType;
        read->isPrintJob = !read->IsInvoice();
        // Read from the golden file, not from the file just saved. A change that writer and reader
        // make together would still fail here, because the golden file keeps the earlier form.
        read->TemplateFile = GoldenPath(name);
        ASSERT_TRUE(read->ReadReportTemplateFile());
        // One comparison covers the page values, the title, the invoice options and every cell of
        // the three tables.
        EXPECT_EQ(StoredValues(*read), StoredValues(*original));
    }
}

TEST_F(ReportTemplateTest, RootAttributesComeInTheirOrderAndOnlyWhenDue)
{
    // The logo file has to exist: the second half of the test shows that a logo whose file is gone
    // is left out together with its numbers.
    const QString logo = DataFile(QStringLiteral("logo.png"));
    Invoice invoice(1);
    FillLayout(invoice);
    // FillLayout doesn't touch the logo or the background. The logo is set here and the background
    // is not, so the list below has the logo attributes and no backgroundfile.
    invoice.Page.LogoFile = logo;
    invoice.RType = ReportType::DailyLog;
    ASSERT_TRUE(invoice.SaveReportTemplate(Path(QStringLiteral("invoice.xml"))));
    // value(0) gives an empty element if nothing was read, so a failure shows up in the checks
    // below and not as an access out of range.
    const WrittenElement root = ReadElements(Path(QStringLiteral("invoice.xml"))).value(0);
    EXPECT_EQ(root.name, QStringLiteral("root"));
    // Compares the whole list, so an attribute that is added, lost or moved fails. The names are
    // part of the file format, with their mixed case and the spelling "omitprojectotals"; changing
    // one would cut off templates already saved.
    EXPECT_EQ(root.Names(),
              QStringList({QStringLiteral("filetype"),
                           QStringLiteral("reporttype"),
                           QStringLiteral("textfont"),
                           QStringLiteral("fontsize"),
                           QStringLiteral("textlinespacing"),
                           QStringLiteral("fieldfont"),
                           QStringLiteral("fieldsize"),
                           QStringLiteral("leftmargin"),
                           QStringLiteral("bodylabelleft"),
                           QStringLiteral("footerheight"),
                           QStringLiteral("headerheight"),
                           QStringLiteral("showheaderline"),
                           QStringLiteral("headerlinewidth"),
                           QStringLiteral("headerlinecolor"),
                           QStringLiteral("firstgroupoffset"),
                           QStringLiteral("interprojectoffset"),
                           QStringLiteral("pagecounttype"),
                           QStringLiteral("printdatetype"),
                           QStringLiteral("headeronfirstpageonly"),
                           QStringLiteral("backgroundonfirstpageonly"),
                           QStringLiteral("IncludeClientNamesInProjects"),
                           QStringLiteral("omitcolumnlabels"),
                           QStringLiteral("columnlabeltextcolor"),
                           QStringLiteral("AmountDueLocation"),
                           QStringLiteral("omitinvoicedate"),
                           QStringLiteral("omitinvoicenumber"),
                           QStringLiteral("omitprojectotals"),
                           QStringLiteral("titleleft"),
                           QStringLiteral("titletop"),
                           QStringLiteral("titlewidth"),
                           QStringLiteral("titleheight"),
                           QStringLiteral("titlesize"),
                           QStringLiteral("titlefont"),
                           QStringLiteral("reporttitle"),
                           QStringLiteral("titlebold"),
                           QStringLiteral("titleitalic"),
                           QStringLiteral("titleunderline"),
                           QStringLiteral("titletextcolor"),
                           QStringLiteral("titlelinespacing"),
                           QStringLiteral("showlabels"),
                           QStringLiteral("logolayer"),
                           QStringLiteral("logoscale"),
                           QStringLiteral("logotop"),
                           QStringLiteral("logoleft"),
                           QStringLiteral("logofile"),
                           QStringLiteral("pagesetup")}));
    // DailyLog is stored as 0. A type of 0 must still be written and not be taken for an unset
    // value.
    EXPECT_EQ(root.Value(QStringLiteral("reporttype")), QStringLiteral("0"));
    EXPECT_EQ(root.Value(QStringLiteral("filetype")), QStringLiteral("QM 7.0 Report Template"));
    // The page setup stays on one line, unlike the background reference below, which is broken
    // into lines.
    EXPECT_FALSE(root.Value(QStringLiteral("pagesetup")).contains(u'\n'));

    // A plain report without page setup, with a deleted logo and a deleted
    // background outside the data folder.
    ReportControl report(2);
    FillLayout(report);
    // An empty page setup must leave the attribute out, not write it empty. FillLayout has set
    // one, so it is cleared here.
    report.Page.PageSetupString.clear();
    report.Page.LogoFile = Path(QStringLiteral("gone/logo.png"));
    // The part after the temporary folder already has 26 + 60 + 15 = 101 characters, which makes
    // the reference too long for one line of 76.
    report.Page.BackgroundFile = Path(QStringLiteral("a folder with a long name/%1/background.pdf").arg(QString(60, u'x')));
    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("plain.xml"))));
    const WrittenElement plain = ReadElements(Path(QStringLiteral("plain.xml"))).value(0);
    // The first four belong to invoices, the next five go with the logo whose file is missing, and
    // the last is the page setup cleared above.
    for (const char* absent : {"AmountDueLocation", "omitinvoicedate", "omitinvoicenumber", "omitprojectotals",
                               "logolayer", "logoscale", "logotop", "logoleft", "logofile", "pagesetup"})
        EXPECT_FALSE(plain.Has(QString::fromUtf8(absent))) << absent;
    const QStringList lines = plain.Value(QStringLiteral("backgroundfile")).split(u'\n');
    // Makes sure the reference really was broken, since the loop below would also accept a single
    // short line.
    ASSERT_GT(lines.size(), 1);
    // Each line but the last has exactly 76 characters, and the last has at most 76. With lines of
    // 76, 76 and 20, for example, i = 0 and 1 take the exact test and i = 2 the other.
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(i + 1 < lines.size() ? lines[i].size() == 76 : lines[i].size() <= 76) << i;
    // Undoes the two steps of writing a reference: decoding joins the lines to the stored text,
    // and resolving turns that into a path. A missing background keeps its reference, while a
    // missing logo loses its own.
    EXPECT_EQ(ReportTemplateFile::ResolveReference(ReportTemplateFile::DecodeReference(plain.Value(QStringLiteral("backgroundfile")))),
              report.Page.BackgroundFile);
    ExpectWellFormed(Path(QStringLiteral("plain.xml")));
}

// Covers which rows become elements, when a field text is kept, and which values are written as
// numbers. The row order matters, because the first row with an id wins over later ones with the
// same number.
TEST_F(ReportTemplateTest, FieldsAndCellsAreWrittenByTheirRules)
{
    ReportControl report(1);
    QList<FieldSpec>& fields = report.Layout().fields;
    //              id     label  left   top   width height font size bold   italic underline part showlabel text
    AddRow(fields, {QStringLiteral("5"), QStringLiteral("last five"), QStringLiteral("2"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("20"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("kept"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("yes"),
                    QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("maybe")});
    // An id of "5.0" is the same number as the "5" in the first row, so this row is dropped; ids
    // are compared by number and not as text.
    AddRow(fields, {QStringLiteral("5.0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("20"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("H"), QStringLiteral("0"), QStringLiteral("a")});
    // The height is as good as that of the first row, yet the text is not written: an id of 82
    // goes without a field text whatever the row holds.
    AddRow(fields, {QStringLiteral("82"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("20"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("F"), QStringLiteral("3"), QStringLiteral("message")});
    // A height of 0 costs the field its text but not its place in the file. The "abc" in the next
    // row, which is no number, has the same effect.
    AddRow(fields, {QStringLiteral("7"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("0"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("H"), QStringLiteral("0"), QStringLiteral("no height")});
    AddRow(fields, {QStringLiteral("8"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("abc"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("H"), QStringLiteral("0"), QStringLiteral("no number")});
    AddRow(fields, {QStringLiteral("5"), QStringLiteral("first five"), QStringLiteral("1"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("20"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("1.0"), QStringLiteral("yes"), QStringLiteral(""), QStringLiteral("H"), QStringLiteral("1"), QStringLiteral("five text")});
    // Wrap and subtotal are written as numbers: "1.0" becomes "1", and "word", which is no number,
    // becomes "0".
    AddRow(report.Layout().columns, {QStringLiteral("13"), QStringLiteral("Hours"), QStringLiteral("50"), QStringLiteral("2"), QStringLiteral("1.0"), QStringLiteral("word")});
    // Saved without an extension on purpose; the file read next is fields.xml, the name that
    // saving makes of it.
    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("fields"))));

    const QList<WrittenElement> elements = ReadElements(Path(QStringLiteral("fields.xml")));
    QList<WrittenElement> written;
    for (const WrittenElement& e : elements)
        if (e.name == QStringLiteral("field"))
            written.append(e);
    // Rows 2 (5.0) and 6 (5) give way to row 1's 5, the first field written
    // as 5 (the one the window finds by it); 82, 7 and 8 have no field
    // text. An empty value is left out.
    ASSERT_EQ(written.size(), 4);
    // The order of the rows is kept, so index 1 is the field 82, and 2 and 3 are the fields 7 and
    // 8.
    EXPECT_EQ(written[1].Value(QStringLiteral("id")), QStringLiteral("82"));
    EXPECT_FALSE(written[1].Has(QStringLiteral("fieldtext")));
    EXPECT_FALSE(written[2].Has(QStringLiteral("fieldtext")));
    EXPECT_FALSE(written[3].Has(QStringLiteral("fieldtext")));
    EXPECT_EQ(written[0].Value(QStringLiteral("id")), QStringLiteral("5"));
    EXPECT_EQ(written[0].Value(QStringLiteral("label")), QStringLiteral("last five"));
    EXPECT_EQ(written[0].Value(QStringLiteral("fieldtext")), QStringLiteral("kept"));
    // Filled and plainlabel are written as the text they hold, even where it is no number. Bold,
    // italic, underline and showlabel are turned into numbers instead.
    EXPECT_EQ(written[0].Value(QStringLiteral("filled")), QStringLiteral("yes"));
    EXPECT_EQ(written[0].Value(QStringLiteral("plainlabel")), QStringLiteral("maybe"));
    // An empty flag is left out and not written as 0, so that it reads back as empty.
    EXPECT_FALSE(written[0].Has(QStringLiteral("bold")));
    EXPECT_EQ(written[0].Names(),
              (QStringList{QStringLiteral("id"), QStringLiteral("label"), QStringLiteral("left"),
                           QStringLiteral("height"), QStringLiteral("part"), QStringLiteral("showlabel"),
                           QStringLiteral("fieldtext"), QStringLiteral("filled"), QStringLiteral("plainlabel")}));

    // Index 0 is the root and columns are written before fields, so the one column is at index 1.
    const WrittenElement column = elements.value(1);
    EXPECT_EQ(column.Names(), QStringList({QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("align"), QStringLiteral("wrap"), QStringLiteral("subtotal")}));
    EXPECT_EQ(column.Value(QStringLiteral("wrap")), QStringLiteral("1"));
    EXPECT_EQ(column.Value(QStringLiteral("subtotal")), QStringLiteral("0"));

    // A first row of 5 with 1.0 and yes as flags, when alone.
    report.Layout().fields = {LayoutTest::Field({QStringLiteral("5"), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral(""), QStringLiteral("20"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("1.0"), QStringLiteral("yes")}, false)};
    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("narrow.xml"))));
    // Root, column, field: the field that replaced the six rows is at index 2.
    const WrittenElement narrow = ReadElements(Path(QStringLiteral("narrow.xml"))).value(2);
    EXPECT_EQ(narrow.Value(QStringLiteral("bold")), QStringLiteral("1"));
    // "yes" can't be read as a number and is written as 0, while the "1.0" of bold comes out as 1.
    EXPECT_EQ(narrow.Value(QStringLiteral("italic")), QStringLiteral("0"));
    EXPECT_FALSE(narrow.Has(QStringLiteral("plainlabel")));
    // Just id, height, bold and italic remain. The other cells are empty or were never given, as
    // with the plain label of a row built this short.
    EXPECT_EQ(narrow.Names().size(), 4);
}

TEST_F(ReportTemplateTest, TheNameGainsXmlUnlessItEndsSoInAnyCase)
{
    // The ending is compared without regard to case and the given spelling is kept. Another
    // extension is not replaced: "Monthly.txt" becomes "Monthly.txt.xml".
    const struct {
        const char* given;
        const char* written;
    } cases[] = {{"Monthly", "Monthly.xml"}, {"Monthly.XML", "Monthly.XML"}, {"Monthly.xml", "Monthly.xml"},
                 {"Monthly.txt", "Monthly.txt.xml"}};
    for (const auto& c : cases) {
        ReportControl report(1);
        QString saved;
        ASSERT_TRUE(report.SaveReportTemplate(Path(QString::fromUtf8(c.given)), &saved));
        EXPECT_EQ(saved, Path(QString::fromUtf8(c.written)));
        EXPECT_TRUE(QFileInfo(Path(QString::fromUtf8(c.written))).isFile()) << c.written;
    }
    ReportControl report(1);
    // An empty name must fail, and must not gain an extension and become a file called ".xml".
    EXPECT_FALSE(report.SaveReportTemplate(QString()));
}

// Writes a long template and then a short one to the same path. If the file were overwritten in
// place without being cut, the end of the long one would remain after the short one's closing tag.
TEST_F(ReportTemplateTest, SavingOverATemplateLeavesNoTailOfTheOldOne)
{
    ReportControl big(1);
    FillLayout(big);
    ASSERT_TRUE(big.SaveReportTemplate(Path(QStringLiteral("t.xml"))));
    ReportControl small(2);
    ASSERT_TRUE(small.SaveReportTemplate(Path(QStringLiteral("t.xml"))));
    // The same report saved to a new path gives the bytes that the overwritten file must have.
    ASSERT_TRUE(small.SaveReportTemplate(Path(QStringLiteral("expected.xml"))));
    EXPECT_EQ(TempFolders::ReadAll(Path(QStringLiteral("t.xml"))), TempFolders::ReadAll(Path(QStringLiteral("expected.xml"))));
}

TEST_F(ReportTemplateTest, OldSpellingsAndFlagsReadAsTheyAlwaysHave)
{
    using Check = std::function<void(ReportControl&)>;
    // Each case gives the root's attributes, the kind of report that reads them and the checks to
    // run afterwards. The flags don't share one rule, so a change to how flags are read has to
    // keep each case as it stands.
    const struct {
        const char* attributes;
        bool invoice;
        Check check;
    } cases[] = {
        {R"(showheaderline="2" headeronfirstpageonly="2" titlebold="-1" showlabels="2")", false,
         [](ReportControl& r) {
             // The same "2" turns the header line on and leaves the first-page header off. The
             // first kind of flag takes numbers other than 1, as "-1" for the bold title shows
             // too, while the second wants exactly "1".
             EXPECT_TRUE(r.Page.ShowHeaderLine);
             EXPECT_FALSE(r.Page.HeaderOnFirstPageOnly);
             EXPECT_TRUE(r.Page.TitleBold);
             EXPECT_TRUE(r.Page.ShowLabels);
         }},
        {R"(showheaderline="true" headeronfirstpageonly="true" backgroundonfirstpageonly=" 1")", false,
         [](ReportControl& r) {
             // The word "true" turns on neither kind of flag. For the background flag even a space
             // before the 1 is enough to leave it off.
             EXPECT_FALSE(r.Page.ShowHeaderLine);
             EXPECT_FALSE(r.Page.HeaderOnFirstPageOnly);
             EXPECT_FALSE(r.Page.BackgroundOnFirstPageOnly);
         }},
        {R"(fontsize="10")", false, [](ReportControl& r) { EXPECT_TRUE(r.Page.IncludeColumnLabels); }},
        {R"(omitcolumnlabels="1")", false, [](ReportControl& r) { EXPECT_FALSE(r.Page.IncludeColumnLabels); }},
        {R"(omitcolumnlabels="yes")", false, [](ReportControl& r) { EXPECT_TRUE(r.Page.IncludeColumnLabels); }},
        {R"(omitprojectotals="1" omitinvoicedate="2" omitinvoicenumber="1" AmountDueLocation="1")", true,
         [](ReportControl& r) {
             // The invoice flags want a "1" as well: the date's "2" counts as off.
             EXPECT_TRUE(r.InvoiceOptions()->OmitProjectTotals);
             EXPECT_FALSE(r.InvoiceOptions()->OmitInvoiceDate);
             EXPECT_TRUE(r.InvoiceOptions()->OmitInvoiceNumber);
             EXPECT_EQ(r.InvoiceOptions()->AmountDueLocation, 1);
         }},
        {R"(omitprojecttotals="1")", true,
         [](ReportControl& r) { EXPECT_FALSE(r.InvoiceOptions()->OmitProjectTotals); }},
        // No attribute at all: the preferences fill the three offsets, and
        // the text leading follows the size.
        {R"(fontsize="10")", false,
         [](ReportControl& r) {
             // The numbers come from the preferences set in SetUp.
             EXPECT_EQ(r.Page.FirstGroupOffset, 11);
             EXPECT_EQ(r.Page.InterProjectOffset, 22);
             EXPECT_EQ(r.Page.HeaderLineWidth, 3);
             // With no line spacing given, the leading is derived from the font size: 10 gives 12
             // here, and the cases below have 9 giving 10 and 12 giving 14. These fit 1.2 times
             // the size with the fraction cut off, as in 9 x 1.2 = 10.8.
             EXPECT_EQ(r.Page.ColumnTextLeading, 12);
             EXPECT_EQ(r.Page.HeaderLineColor, QColor(Qt::black));
             EXPECT_TRUE(r.Page.TextFont.isEmpty());
         }},
        {R"(fontsize="9" textlinespacing="0" firstgroupoffset="0")", false,
         [](ReportControl& r) {
             // A written 0 counts as not given. The leading is derived from the size again, and
             // the group offset falls back to the preference's 11.
             EXPECT_EQ(r.Page.ColumnTextLeading, 10);
             EXPECT_EQ(r.Page.FirstGroupOffset, 11);
         }},
        {R"(fontsize="12" headerlinecolor="16711680" titlesize="14.9")", false,
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.ColumnTextLeading, 14);
             // 16711680 is 0xFF0000, so red is in the highest byte of the stored number.
             EXPECT_EQ(r.Page.HeaderLineColor, QColor(255, 0, 0));
             // The fraction is cut off and not rounded: 14.9 gives 14.
             EXPECT_EQ(r.Page.TitleSize, 14);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        std::unique_ptr<ReportControl> report =
            c.invoice ? std::make_unique<Invoice>(1) : std::make_unique<ReportControl>(1);
        UseTemplate(*report, TemplateText(QString::fromLatin1(c.attributes)));
        ASSERT_TRUE(report->ReadReportTemplateFile());
        c.check(*report);
    }

    // A plain report ignores the invoice attributes.
    ReportControl plain(1);
    UseTemplate(plain, TemplateText(QStringLiteral(R"(AmountDueLocation="1" omitprojectotals="1")")));
    // The attributes must not make the read fail on a report that has no place for them.
    EXPECT_TRUE(plain.ReadReportTemplateFile());
}

// Values in LayoutUpdates replace what the template says, and those without an entry still come
// from the template. Each entry here contradicts its attribute, so a value taken from the wrong
// side shows.
TEST_F(ReportTemplateTest, SetupChoicesWinOverTheTemplate)
{
    Invoice invoice(1);
    // The keys aren't the attribute names: "headerfirstonly" goes with headeronfirstpageonly and
    // "amountdueoption" with AmountDueLocation. An entry of false has to win too, so a lookup must
    // ask whether the key is there and not whether its value is true.
    invoice.LayoutUpdates = {{QStringLiteral("headerfirstonly"), false},
                             {QStringLiteral("displayclientinprojectnames"), true},
                             {QStringLiteral("amountdueoption"), 2},
                             {QStringLiteral("omitprojectotals"), false}};
    UseTemplate(invoice, TemplateText(QStringLiteral(R"(headeronfirstpageonly="1" backgroundonfirstpageonly="1" )"
                                      R"(IncludeClientNamesInProjects="0" AmountDueLocation="1" )"
                                      R"(omitprojectotals="1" omitinvoicedate="1")")));
    ASSERT_TRUE(invoice.ReadReportTemplateFile());
    EXPECT_FALSE(invoice.Page.HeaderOnFirstPageOnly);
    // No entry names this flag or the invoice date, so both keep the template's 1.
    EXPECT_TRUE(invoice.Page.BackgroundOnFirstPageOnly);
    EXPECT_TRUE(invoice.DisplayClientInProjectNames);
    EXPECT_EQ(invoice.InvoiceOptions()->AmountDueLocation, 2);
    EXPECT_FALSE(invoice.InvoiceOptions()->OmitProjectTotals);
    EXPECT_TRUE(invoice.InvoiceOptions()->OmitInvoiceDate);
}

TEST_F(ReportTemplateTest, TheTemplateTitleIsTakenByItsRule)
{
    // A plain report keeps its own title unless it is a print job. An invoice takes the template's
    // title when it has none itself. The invoice list takes it in any case, and the last row shows
    // that a template without a title empties the list's own.
    const struct {
        const char* kind;
        bool printJob;
        const char* ownTitle;
        const char* attributes;
        const char* expected;
    } cases[] = {
        {"plain", false, "Own", R"(reporttitle="Template")", "Own"},
        {"plain", true, "Own", R"(reporttitle="Template")", "Template"},
        {"invoice", false, "Own", R"(reporttitle="Template")", "Own"},
        {"invoice", false, "", R"(reporttitle="Template")", "Template"},
        {"list", false, "Own", R"(reporttitle="Template")", "Template"},
        {"list", false, "Own", R"(fontsize="10")", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.attributes);
        std::unique_ptr<ReportControl> report;
        if (QLatin1String(c.kind) == QLatin1String("invoice"))
            report = std::make_unique<Invoice>(1);
        else if (QLatin1String(c.kind) == QLatin1String("list"))
            report = std::make_unique<InvoiceListReport>(1);
        else
            report = std::make_unique<ReportControl>(1);
        // The print job flag and the own title must be set before the read, because the read
        // decides by them which title stays.
        report->isPrintJob = c.printJob;
        report->Title(QString::fromLatin1(c.ownTitle));
        UseTemplate(*report, TemplateText(QString::fromLatin1(c.attributes)));
        ASSERT_TRUE(report->ReadReportTemplateFile());
        EXPECT_EQ(report->Title(), QString::fromLatin1(c.expected));
    }
}

TEST_F(ReportTemplateTest, TextFontAndSizeAreReadOnlyBeforeTheReportIsShown)
{
    ReportControl report(1);
    report.Page.TextFont = QStringLiteral("Kept");
    report.Page.FontSize = 20;
    // Marks the report as already shown. From then on the font and size on the report are kept,
    // and the template's values for them are passed over.
    report.SetInited(true);
    UseTemplate(report, TemplateText(QStringLiteral(R"(textfont="Template" fontsize="9")")));
    ASSERT_TRUE(report.ReadReportTemplateFile());
    EXPECT_EQ(report.Page.TextFont, QStringLiteral("Kept"));
    EXPECT_EQ(report.Page.FontSize, 20);
    // The leading is still worked out on reading, and from the size that was kept: 20 gives 24.
    // The template's 9 would have given 10.
    EXPECT_EQ(report.Page.ColumnTextLeading, 24);
}

TEST_F(ReportTemplateTest, ChildElementsFillTheTablesByTheirRules)
{
    ReportControl report(1);
    // This row must be gone after the read, which fills the tables anew and doesn't add to them.
    AddRow(report.Layout().fields, {QStringLiteral("99"), QStringLiteral("from before")});
    // Mixes valid children with repeated ids, missing and empty ids, a tag in other letter case,
    // an unknown tag and a column nested in another element. What is left should be two columns,
    // two fields and two drawn items.
    const QString children = QStringLiteral(
        R"(<column id="7"/><field id="9" label="first"/><Column id="7" width="" name="again"/>)"
        R"(<drawitem id="1001" left="5" typename="HLine"/><field id="9" label="second" left="3"/>)"
        R"(<field label="no id"/><field id=""/><drawitem id="1001" left="99"/><drawitem left="1"/>)"
        R"(<drawitem left="2"/><fields id="3"/><other><column id="8"/></other>)"
        R"(<field id="10" size="10.5" bold="maybe" left=" 12"/>)");
    UseTemplate(report, TemplateText(QStringLiteral(R"(leftmargin="25")"), children));
    ASSERT_TRUE(report.ReadReportTemplateFile());

    using LayoutTest::Cell;
    const QList<GridColumnSpec>& grid = report.Layout().columns;
    // Both columns with id 7 are kept, as columns may repeat an id. "Column" is accepted in spite
    // of its capital, and the column inside "other" is not, since it isn't a direct child of the
    // root.
    ASSERT_EQ(grid.size(), 2);
    // What a column with just an id gets: an empty name, a width of 60 and zeros for align, wrap
    // and subtotal.
    const QStringList defaults{QStringLiteral("7"), QStringLiteral(""), QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Cell(grid, 1, c), defaults[c - 1]) << c;
    EXPECT_EQ(grid[1].name, QStringLiteral("again"));
    // An empty width attribute gets the default like a missing one.
    EXPECT_EQ(grid[1].width.Text(), QStringLiteral("60"));
    // Comes from the root's leftmargin, not from a column.
    EXPECT_EQ(report.Layout().gridLeft.Text(), QStringLiteral("25"));

    const QList<FieldSpec>& fields = report.Layout().fields;
    // The fields 9 and 10 remain. The second 9 is dropped, and so are the fields with a missing or
    // empty id.
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].label, QStringLiteral("first"));
    // The first field 9 gave no left value. It stays empty, because the dropped duplicate's 3 is
    // not merged into it; unlike columns, fields get no default here.
    EXPECT_EQ(fields[0].left.Text(), QStringLiteral(""));
    EXPECT_EQ(fields[1].id.Text(), QStringLiteral("10"));
    EXPECT_EQ(fields[1].size.Text(), QStringLiteral("10.5"));
    EXPECT_EQ(fields[1].bold.Text(), QStringLiteral("maybe"));
    // Field values keep their text as written, including a space in front, a fraction or a word
    // where a number is usual.
    EXPECT_EQ(fields[1].left.Text(), QStringLiteral(" 12"));

    const QList<DrawItemSpec>& items = report.Layout().drawItems;
    // Unlike a field, a drawn item may lack an id. The missing id counts as an id of its own, so
    // the item with left 1 is kept and the next one without an id is a repeat, as is the second
    // 1001.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].left.Text(), QStringLiteral("5"));
    EXPECT_EQ(items[0].typeName, QStringLiteral("HLine"));
    EXPECT_EQ(items[0].fillColor.Text(), QStringLiteral(""));
    EXPECT_EQ(items[1].id.Text(), QStringLiteral(""));
    EXPECT_EQ(items[1].left.Text(), QStringLiteral("1"));
}

TEST_F(ReportTemplateTest, EachAttributeOfAnElementGoesToItsOwnValueAndBack)
{
    // Every attribute a distinct number, so a value read into or written from
    // the wrong member shows.
    const auto element = [](const char* name, const QStringList& attributes) {
        QString text = QStringLiteral("<%1").arg(QLatin1String(name));
        // Numbers the attributes from 101 in list order, so the lists below fix the numbers: a
        // column's id is 101 and its subtotal 106, and a field's run up to 126.
        for (qsizetype i = 0; i < attributes.size(); ++i)
            text += QStringLiteral(" %1=\"%2\"").arg(attributes.at(i)).arg(101 + i);
        return text + QStringLiteral("/>");
    };
    const QStringList columnNames{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("width"), QStringLiteral("align"), QStringLiteral("wrap"), QStringLiteral("subtotal")};
    // The order is the one in which a field's attributes are written, and the last check of the
    // test compares the two.
    const QStringList fieldNames{QStringLiteral("id"),        QStringLiteral("label"),     QStringLiteral("left"),       QStringLiteral("top"),       QStringLiteral("width"),          QStringLiteral("height"),
                                 QStringLiteral("font"),      QStringLiteral("size"),      QStringLiteral("bold"),       QStringLiteral("italic"),    QStringLiteral("underline"),      QStringLiteral("part"),
                                 QStringLiteral("showlabel"), QStringLiteral("fieldtext"), QStringLiteral("valign"),     QStringLiteral("textcolor"), QStringLiteral("fillcolor"),      QStringLiteral("filled"),
                                 QStringLiteral("textalign"), QStringLiteral("linewidth"), QStringLiteral("linecolor"),  QStringLiteral("horztextoffset"), QStringLiteral("verttextoffset"),
                                 QStringLiteral("linespacing"), QStringLiteral("labelalign"), QStringLiteral("plainlabel")};
    const QStringList drawItemNames{QStringLiteral("id"),     QStringLiteral("left"),      QStringLiteral("top"),    QStringLiteral("width"),     QStringLiteral("height"),    QStringLiteral("section"),
                                    QStringLiteral("fillcolor"), QStringLiteral("filled"), QStringLiteral("linewidth"), QStringLiteral("linecolor"), QStringLiteral("typename")};
    ReportControl report(1);
    UseTemplate(report, TemplateText(QStringLiteral(R"(leftmargin="20" pagesetup=")") + Base64(LetterSetup()) + QStringLiteral(R"(")"),
                                     element("column", columnNames) + element("field", fieldNames) +
                                         element("drawitem", drawItemNames)));
    ASSERT_TRUE(report.ReadReportTemplateFile());
    const ReportLayout& layout = report.Layout();
    ASSERT_EQ(layout.columns.size(), 1);
    ASSERT_EQ(layout.fields.size(), 1);
    ASSERT_EQ(layout.drawItems.size(), 1);

    const GridColumnSpec& c = layout.columns.first();
    const FieldSpec& f = layout.fields.first();
    const DrawItemSpec& d = layout.drawItems.first();
    // Each entry ties an attribute to the member that should hold it. The keys have the form "kind
    // attribute", the same as those of the expected map.
    const QList<std::pair<const char*, QString>> read{
        {"column id", c.id.Text()},         {"column name", c.name},
        {"column width", c.width.Text()},   {"column align", c.align.Text()},
        {"column wrap", c.wrap.Text()},     {"column subtotal", c.subtotal.Text()},
        {"field id", f.id.Text()},          {"field label", f.label},
        {"field left", f.left.Text()},      {"field top", f.top.Text()},
        {"field width", f.width.Text()},    {"field height", f.height.Text()},
        {"field font", f.font},             {"field size", f.size.Text()},
        {"field bold", f.bold.Text()},      {"field italic", f.italic.Text()},
        {"field underline", f.underline.Text()}, {"field part", f.part},
        {"field showlabel", f.showLabel.Text()}, {"field fieldtext", f.fieldText},
        {"field valign", f.vAlign.Text()},  {"field textcolor", f.textColor.Text()},
        {"field fillcolor", f.fillColor.Text()}, {"field filled", f.filled.Text()},
        {"field textalign", f.textAlign.Text()}, {"field linewidth", f.lineWidth.Text()},
        {"field linecolor", f.lineColor.Text()}, {"field horztextoffset", f.horzTextOffset.Text()},
        {"field verttextoffset", f.vertTextOffset.Text()}, {"field linespacing", f.lineSpacing.Text()},
        {"field labelalign", f.labelAlign.Text()}, {"field plainlabel", f.plainLabel.value_or(LayoutNumber()).Text()},
        {"drawitem id", d.id.Text()},       {"drawitem left", d.left.Text()},
        {"drawitem top", d.top.Text()},     {"drawitem width", d.width.Text()},
        {"drawitem height", d.height.Text()}, {"drawitem section", d.section},
        {"drawitem fillcolor", d.fillColor.Text()}, {"drawitem filled", d.filled.Text()},
        {"drawitem linewidth", d.lineWidth.Text()}, {"drawitem linecolor", d.lineColor.Text()},
        {"drawitem typename", d.typeName},
    };
    // Built from the name lists with the numbering of the element texts, so "field label" maps to
    // 102 and "drawitem typename" to 111.
    QMap<QString, QString> expected;
    for (const auto& [kind, names] : {std::pair{"column", columnNames}, std::pair{"field", fieldNames},
                                       std::pair{"drawitem", drawItemNames}})
        for (qsizetype i = 0; i < names.size(); ++i)
            expected[QStringLiteral("%1 %2").arg(QLatin1String(kind), names.at(i))] = QString::number(101 + i);
    // 6 + 26 + 11 = 43 entries on both sides. An attribute added to a name list but not to the
    // table above stops the test here.
    ASSERT_EQ(read.size(), expected.size());
    for (const auto& [key, value] : read)
        EXPECT_EQ(value, expected.value(QLatin1String(key))) << key;

    // Written again, each attribute holds what was read.
    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("again.xml"))));
    const QList<WrittenElement> written = ReadElements(Path(QStringLiteral("again.xml")));
    ASSERT_EQ(written.size(), 4);
    // Skips the root, whose attributes aren't numbered. The field keeps its text, 114, since its
    // height of 106 is a number above 0.
    for (const WrittenElement& e : written.mid(1))
        for (const auto& [name, value] : e.attributes)
            EXPECT_EQ(value, expected.value(e.name + QLatin1Char(' ') + name))
                << e.name.toStdString() << " " << name.toStdString();
    // The loop above checks just the attributes that are there. Comparing the names finds those
    // that were left out or moved.
    EXPECT_EQ(written[1].Names(), columnNames);
    EXPECT_EQ(written[2].Names(), fieldNames);
    EXPECT_EQ(written[3].Names(), drawItemNames);
}

TEST_F(ReportTemplateTest, APageSetupIsTakenOnlyWhenItCanBeRead)
{
    const QString a4 = PageSetupText::FromLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                             QMarginsF(20, 20, 20, 20), QPageLayout::Point));
    // Only the second case holds a setup that can be read. The others have no attribute, valid
    // Base64 of some other text, and text that isn't Base64; each must leave the report's old
    // setup in place.
    const struct {
        QString attribute;
        QString expected;
    } cases[] = {
        {QString(), LetterSetup()},
        {Base64(a4), a4},
        {Base64(QStringLiteral("some printer's own setup")), LetterSetup()},
        {QStringLiteral("!!!not base64"), LetterSetup()},
    };
    for (const auto& c : cases) {
        ReportControl report(1);
        // Set before the read, so that a setup which is kept can be told from one that was
        // cleared.
        report.Page.PageSetupString = LetterSetup();
        // A null attribute means that pagesetup is left out altogether, which is a different case
        // from an empty one.
        UseTemplate(report,
                    TemplateText(c.attribute.isNull() ? QString() : QStringLiteral("pagesetup=\"%1\"").arg(c.attribute)));
        ASSERT_TRUE(report.ReadReportTemplateFile());
        EXPECT_EQ(report.Page.PageSetupString, c.expected) << qPrintable(c.attribute);
    }
}

TEST_F(ReportTemplateTest, TheLogoIsReadBackAndItsNumbersFollowTheReference)
{
    const QString logo = Path(QStringLiteral("art/logo.png"));
    // The file must be there when the template is saved, or the logo and its numbers would be left
    // out.
    ASSERT_TRUE(TempFolders::WriteAll(logo, "picture"));
    ReportControl original(1);
    FillLayout(original);
    original.Page.LogoFile = logo;
    // The four numbers all differ, and StoredValues lists each of them, so a mix-up between them
    // fails the comparison below.
    original.Page.LogoLayer = 1;
    original.Page.LogoScale = 75;
    original.Page.LogoTop = 12;
    original.Page.LogoLeft = 400;
    ASSERT_TRUE(original.SaveReportTemplate(Path(QStringLiteral("logo.xml"))));
    ReportControl read(2);
    read.RType = original.RType;
    // A plain report takes the template's title just for a print job, and the title is among the
    // values compared.
    read.isPrintJob = true;
    read.TemplateFile = Path(QStringLiteral("logo.xml"));
    ASSERT_TRUE(read.ReadReportTemplateFile());
    EXPECT_EQ(StoredValues(read), StoredValues(original));

    // A logo that names a folder keeps the old logo but reads the numbers;
    // no logo reference leaves the numbers too.
    ReportControl folderLogo(3);
    folderLogo.Page.LogoFile = logo;
    // The reference names the temporary folder itself, a path that exists but is no file.
    UseTemplate(folderLogo, TemplateText(QStringLiteral(R"(logofile="%1" logoscale="50" logotop="7")")
                                             .arg(ReportTemplateFile::LogoReference(folders.Root()))));
    ASSERT_TRUE(folderLogo.ReadReportTemplateFile());
    EXPECT_EQ(folderLogo.Page.LogoFile, logo);
    EXPECT_EQ(folderLogo.Page.LogoScale, 50);
    EXPECT_EQ(folderLogo.Page.LogoTop, 7);

    ReportControl noLogo(4);
    // 60 differs from the template's 50, so the check can tell that the number was passed over for
    // want of a logofile attribute.
    noLogo.Page.LogoScale = 60;
    UseTemplate(noLogo, TemplateText(QStringLiteral(R"(logoscale="50")")));
    ASSERT_TRUE(noLogo.ReadReportTemplateFile());
    EXPECT_EQ(noLogo.Page.LogoScale, 60);
}

TEST_F(ReportTemplateTest, GetTemplateValueReadsTheRootAfresh)
{
    ReportControl report(1);
    // Without a template file the answer is an empty string, as it is below for an unknown
    // attribute, for a file that isn't XML and for a deleted file.
    EXPECT_EQ(report.GetTemplateValue(QStringLiteral("reporttitle")), QStringLiteral(""));
    UseTemplate(report, TemplateText(QStringLiteral(R"(reporttitle="First")")), QStringLiteral("title.xml"));
    EXPECT_EQ(report.GetTemplateValue(QStringLiteral("reporttitle")), QStringLiteral("First"));
    EXPECT_EQ(report.GetTemplateValue(QStringLiteral("missing")), QStringLiteral(""));
    // Changes the file behind the report's back. The next call has to give the new title, so the
    // value must not be kept from the call before.
    ASSERT_TRUE(TempFolders::WriteAll(report.TemplateFile, TemplateText(QStringLiteral(R"(reporttitle="Second")"))));
    EXPECT_EQ(report.GetTemplateValue(QStringLiteral("reporttitle")), QStringLiteral("Second"));
    ASSERT_TRUE(TempFolders::WriteAll(report.TemplateFile, "not xml"));
    EXPECT_EQ(report.GetTemplateValue(QStringLiteral("reporttitle")), QStringLiteral(""));
    ASSERT_TRUE(QFile::remove(report.TemplateFile));
    EXPECT_EQ(report.GetTemplateValue(QStringLiteral("reporttitle")), QStringLiteral(""));
}

TEST_F(ReportTemplateTest, CharactersXmlCannotHoldAreLeftOutOfTheFile)
{
    ReportControl report(1);
    // XML 1.0 allows neither the bell character nor U+FFFF, even as a character reference, so they
    // can't be escaped and have to be dropped. The tab is allowed, but must be written as a
    // reference to come back as a tab and not as a space.
    report.Title(QStringLiteral("Bell") + QChar(7) + QStringLiteral("\ttab ") + QChar(0xFFFF) + QStringLiteral("end"));
    // Half of a surrogate pair stands for no character and would make the file malformed, so it is
    // dropped and the letters around it close up to "Date".
    AddRow(report.Layout().columns, {QStringLiteral("7"), QStringLiteral("Da") + QChar(0xD800) + QStringLiteral("te")});
    ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("odd.xml"))));
    ExpectWellFormed(Path(QStringLiteral("odd.xml")));
    ReportControl read(2);
    // Needed for the plain report to take the title from the template.
    read.isPrintJob = true;
    read.TemplateFile = Path(QStringLiteral("odd.xml"));
    ASSERT_TRUE(read.ReadReportTemplateFile());
    EXPECT_EQ(read.Title(), QStringLiteral("Bell\ttab end"));
    EXPECT_EQ(read.Layout().columns.value(0).name, QStringLiteral("Date"));
}

TEST_F(ReportTemplateTest, NumbersWrittenAsNumbersReadBackAsTheSameNumber)
{
    // Each value as a template may hold it, in the plain form the reader
    // reads (digits and a period).
    const QStringList values{QStringLiteral("0"),
                             QStringLiteral("-1"),
                             QStringLiteral("2147483647"),
                             QStringLiteral("1000000000000000"),
                             QStringLiteral("100000000000000000000"),
                             QStringLiteral("55555555555555600000000000000000000000000000"),
                             QStringLiteral("0.1"),
                             QStringLiteral("0.33333333333333333333"),
                             QStringLiteral("16777215")};
    // The attributes written as numbers: a column's wrap and subtotal and a
    // field's bold, italic, underline and showlabel.
    const QStringList columnNumbers{QStringLiteral("wrap"), QStringLiteral("subtotal")};
    const QStringList fieldNumbers{QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
                                   QStringLiteral("showlabel")};
    for (const QString& value : values) {
        SCOPED_TRACE(value.toStdString());
        // The expected number is the double nearest to the text. All later comparisons are exact
        // ones between doubles.
        const double expected = std::strtod(value.toLatin1().constData(), nullptr);
        ReportControl report(1);
        AddRow(report.Layout().columns, {QStringLiteral("13"), QStringLiteral("Hours"), QStringLiteral("50"),
                                         QStringLiteral("2"), value, value});
        AddRow(report.Layout().fields, {QStringLiteral("9"), QStringLiteral(""), QStringLiteral("1"),
                                        QStringLiteral("1"), QStringLiteral("20"), QStringLiteral("14"),
                                        QStringLiteral(""), QStringLiteral("10"), value, value, value,
                                        QStringLiteral("H"), value});
        ASSERT_TRUE(report.SaveReportTemplate(Path(QStringLiteral("first.xml"))));

        // The file holds each number in a form a plain reader takes whole.
        const QList<WrittenElement> written = ReadElements(Path(QStringLiteral("first.xml")));
        // The root, one column and one field, so indexes 1 and 2 below are the column and the
        // field.
        ASSERT_EQ(written.size(), 3);
        const auto expectWritten = [&](const WrittenElement& element, const QStringList& names) {
            for (const QString& name : names) {
                // Kept in a variable because end points into its bytes, which must still exist
                // when *end is read below.
                const QByteArray text = element.Value(name).toLatin1();
                char* end = nullptr;
                const double read = std::strtod(text.constData(), &end);
                // strtod stops at the first character it can't use. Standing at the closing zero
                // means that the whole text was a number; with "1,5", for example, end would point
                // at the comma.
                EXPECT_EQ(*end, '\0') << name.toStdString() << "=" << text.toStdString();
                // A large number must be written out in digits, as 100000000000000000000 and not
                // as 1e+20.
                EXPECT_FALSE(text.contains('e') || text.contains('E')) << name.toStdString();
                EXPECT_EQ(read, expected) << name.toStdString() << "=" << text.toStdString();
            }
        };
        expectWritten(written[1], columnNumbers);
        expectWritten(written[2], fieldNumbers);

        // Read by the program, each is the number saved, and a second save
        // writes the same column and field (the page values of a report
        // never read from a template take their defaults when read).
        ReportControl again(1);
        again.TemplateFile = Path(QStringLiteral("first.xml"));
        ASSERT_TRUE(again.ReadReportTemplateFile());
        ASSERT_EQ(again.Layout().columns.size(), 1);
        ASSERT_EQ(again.Layout().fields.size(), 1);
        const GridColumnSpec& column = again.Layout().columns.first();
        const FieldSpec& field = again.Layout().fields.first();
        // Points at the six members that hold the value, so that one loop checks each of them.
        for (const LayoutNumber* number : {&column.wrap, &column.subtotal, &field.bold, &field.italic,
                                           &field.underline, &field.showLabel})
            EXPECT_EQ(number->Number(), expected) << number->Text().toStdString();
        ASSERT_TRUE(again.SaveReportTemplate(Path(QStringLiteral("second.xml"))));
        const QList<WrittenElement> second = ReadElements(Path(QStringLiteral("second.xml")));
        ASSERT_EQ(second.size(), 3);
        // Compares names, values and order of the attributes of the column, and the next line does
        // so for the field. The roots are left out of it, for the reason given above.
        EXPECT_EQ(second[1].attributes, written[1].attributes);
        EXPECT_EQ(second[2].attributes, written[2].attributes);
    }
}

TEST_F(ReportTemplateTest, ATemplateWithLongNumbersSavesTheSameFromTheFirstSave)
{
    // A template whose underline flag is a 44-digit number, as the reports
    // and the invoices read it.
    const QByteArray seed = TempFolders::ReadAll(
        QStringLiteral(QM_TEST_FIXTURES "/../../fuzz/corpus/report_template_text/exponent-number.xml"));
    ASSERT_FALSE(seed.isEmpty());
    // Guards the test's premise: if the file lost its long number, the checks below would pass
    // without testing anything.
    ASSERT_TRUE(seed.contains("55555555555555555555555555555555555555555550"));
    for (const bool invoice : {false, true}) {
        SCOPED_TRACE(invoice ? "invoice" : "report");
        const auto make = [invoice]() -> std::unique_ptr<ReportControl> {
            std::unique_ptr<ReportControl> report;
            if (invoice)
                report = std::make_unique<Invoice>(1);
            else
                report = std::make_unique<ReportControl>(1);
            // Lets both kinds take the template's title, so that the title takes part in the
            // comparison of the saves.
            report->isPrintJob = true;
            return report;
        };
        const QString seedPath = Path(QStringLiteral("seed.xml"));
        ASSERT_TRUE(TempFolders::WriteAll(seedPath, seed));
        QStringList saved;
        QString from = seedPath;
        // A chain: the first pass reads the seed and writes save1.xml, the second reads save1.xml
        // and writes save2.xml. A new report is made each time, so nothing but the file carries
        // over.
        for (int save = 1; save <= 2; ++save) {
            const std::unique_ptr<ReportControl> report = make();
            report->TemplateFile = from;
            ASSERT_TRUE(report->ReadReportTemplateFile());
            from = Path(QStringLiteral("save%1.xml").arg(save));
            ASSERT_TRUE(report->SaveReportTemplate(from));
            saved.append(from);
        }
        const QByteArray first = TempFolders::ReadAll(saved.at(0));
        // The first save must already be in its final form. A number that lost digits in each
        // pass, or changed its notation, would make the two files differ.
        EXPECT_EQ(first.toStdString(), TempFolders::ReadAll(saved.at(1)).toStdString());
        const QList<WrittenElement> written = ReadElements(saved.at(0));
        // Finds the field by its id and not by position, as other elements may come before it.
        const auto field = std::find_if(written.begin(), written.end(), [](const WrittenElement& e) {
            return e.name == QStringLiteral("field") && e.Value(QStringLiteral("id")) == QStringLiteral("-1");
        });
        // Has to be fatal, because the iterator is dereferenced in the next line.
        ASSERT_NE(field, written.end());
        const QString underline = field->Value(QStringLiteral("underline"));
        // A double holds about 17 significant digits, so the written digits may differ from the 44
        // in the seed. What must match is the double that both texts stand for.
        EXPECT_EQ(std::strtod(underline.toLatin1().constData(), nullptr),
                  std::strtod("55555555555555555555555555555555555555555550", nullptr))
            << underline.toStdString();
    }
}
