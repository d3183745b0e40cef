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
#include <functional>

using namespace TemplateTest;

namespace {

class ReportTemplateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::BytePrefs(Prefs::kFirstGroupOffset) = 11;
        Prefs::BytePrefs(Prefs::kInterProjectOffset) = 22;
        Prefs::BytePrefs(Prefs::kHeaderLineWidth) = 3;
    }
    void TearDown() override { Prefs::ResetArrays(); }

    QString Path(const QString& name) const { return folders.Root() + QLatin1Char('/') + name; }

    // A file in the data folder (made with its folder).
    QString DataFile(const QString& name, const QByteArray& bytes = "data") const
    {
        const QString path = folders.DataFile(name);
        EXPECT_TRUE(TempFolders::WriteAll(path, bytes));
        return path;
    }

    // A report of the kind with its template file holding the text.
    void UseTemplate(ReportControl& report, const QByteArray& text, const QString& name = "t.xml") const
    {
        ASSERT_TRUE(TempFolders::WriteAll(Path(name), text));
        report.TemplateFile = Path(name);
    }

    TempFolders folders;
};

// Compares a written file with its golden file; QM_UPDATE_GOLDEN=1 writes
// the golden file instead.
void ExpectGolden(const QString& written, const QString& golden)
{
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(TempFolders::WriteAll(golden, TempFolders::ReadAll(written)));
    }
    const QByteArray expected = TempFolders::ReadAll(golden);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden file " << qPrintable(golden);
    EXPECT_EQ(TempFolders::ReadAll(written).toStdString(), expected.toStdString());
}

} // namespace

TEST_F(ReportTemplateTest, GoldenTemplatesAreWrittenAndReadBackWhole)
{
    struct Case {
        const char* golden;
        // A report of the case's kind, with its layout filled or fresh.
        std::function<std::unique_ptr<ReportControl>(bool filled)> make;
    };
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
                 r->RType = ReportType::Summary;
                 *r->InvoiceOptions() = {1, true, false, true};
                 QList<FieldSpec>& fields = r->Layout().fields;
                 AddRow(fields, {"24", "Invoice #", "500", "40", "80", "14", "Geneva", "10", "1", "0", "0", "H", "1"});
                 AddRow(fields, {"51", "Amount due", "120", "10", "120", "14", "Geneva", "10", "1", "0", "0", "F", "1"});
             }
             return r;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        const QString name = QString::fromLatin1(c.golden);
        const std::unique_ptr<ReportControl> original = c.make(true);
        QString saved;
        ASSERT_TRUE(original->SaveReportTemplate(Path(name), &saved));
        EXPECT_EQ(saved, Path(name));
        ExpectWellFormed(saved);
        ExpectGolden(saved, GoldenPath(name));

        // A fresh report of the same kind that takes the template's title
        // (a print job; an invoice without a title of its own).
        const std::unique_ptr<ReportControl> read = c.make(false);
        read->RType = original->RType;
        read->isPrintJob = !read->IsInvoice();
        read->TemplateFile = GoldenPath(name);
        ASSERT_TRUE(read->ReadReportTemplateFile());
        EXPECT_EQ(StoredValues(*read), StoredValues(*original));
    }
}

TEST_F(ReportTemplateTest, RootAttributesComeInTheirOrderAndOnlyWhenDue)
{
    const QString logo = DataFile(QStringLiteral("logo.png"));
    Invoice invoice(1);
    FillLayout(invoice);
    invoice.Page.LogoFile = logo;
    invoice.RType = ReportType::DailyLog;
    ASSERT_TRUE(invoice.SaveReportTemplate(Path("invoice.xml")));
    const WrittenElement root = ReadElements(Path("invoice.xml")).value(0);
    EXPECT_EQ(root.name, "root");
    EXPECT_EQ(root.Names(),
              QStringList({"filetype",
                           "reporttype",
                           "textfont",
                           "fontsize",
                           "textlinespacing",
                           "fieldfont",
                           "fieldsize",
                           "leftmargin",
                           "bodylabelleft",
                           "footerheight",
                           "headerheight",
                           "showheaderline",
                           "headerlinewidth",
                           "headerlinecolor",
                           "firstgroupoffset",
                           "interprojectoffset",
                           "pagecounttype",
                           "printdatetype",
                           "headeronfirstpageonly",
                           "backgroundonfirstpageonly",
                           "IncludeClientNamesInProjects",
                           "omitcolumnlabels",
                           "columnlabeltextcolor",
                           "AmountDueLocation",
                           "omitinvoicedate",
                           "omitinvoicenumber",
                           "omitprojectotals",
                           "titleleft",
                           "titletop",
                           "titlewidth",
                           "titleheight",
                           "titlesize",
                           "titlefont",
                           "reporttitle",
                           "titlebold",
                           "titleitalic",
                           "titleunderline",
                           "titletextcolor",
                           "titlelinespacing",
                           "showlabels",
                           "logolayer",
                           "logoscale",
                           "logotop",
                           "logoleft",
                           "logofile",
                           "pagesetup"}));
    EXPECT_EQ(root.Value("reporttype"), "0");
    EXPECT_EQ(root.Value("filetype"), "QM 7.0 Report Template");
    EXPECT_FALSE(root.Value("pagesetup").contains('\n'));

    // A plain report without page setup, with a deleted logo and a deleted
    // background outside the data folder.
    ReportControl report(2);
    FillLayout(report);
    report.Page.PageSetupString.clear();
    report.Page.LogoFile = Path("gone/logo.png");
    report.Page.BackgroundFile = Path(QStringLiteral("a folder with a long name/%1/background.pdf").arg(QString(60, 'x')));
    ASSERT_TRUE(report.SaveReportTemplate(Path("plain.xml")));
    const WrittenElement plain = ReadElements(Path("plain.xml")).value(0);
    for (const char* absent : {"AmountDueLocation", "omitinvoicedate", "omitinvoicenumber", "omitprojectotals",
                               "logolayer", "logoscale", "logotop", "logoleft", "logofile", "pagesetup"})
        EXPECT_FALSE(plain.Has(absent)) << absent;
    const QStringList lines = plain.Value("backgroundfile").split('\n');
    ASSERT_GT(lines.size(), 1);
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(i + 1 < lines.size() ? lines[i].size() == 76 : lines[i].size() <= 76) << i;
    EXPECT_EQ(ReportTemplateFile::ResolveReference(ReportTemplateFile::DecodeReference(plain.Value("backgroundfile"))),
              report.Page.BackgroundFile);
    ExpectWellFormed(Path("plain.xml"));
}

TEST_F(ReportTemplateTest, FieldsAndCellsAreWrittenByTheirRules)
{
    ReportControl report(1);
    QList<FieldSpec>& fields = report.Layout().fields;
    //              id     label  left   top   width height font size bold   italic underline part showlabel text
    AddRow(fields, {"5", "first five", "1", "", "", "20", "", "", "1.0", "yes", "", "H", "1", "five text"});
    AddRow(fields, {"5.0", "", "", "", "", "20", "", "", "", "", "", "H", "0", "a"});
    AddRow(fields, {"82", "", "", "", "", "20", "", "", "", "", "", "F", "3", "message"});
    AddRow(fields, {"7", "", "", "", "", "0", "", "", "", "", "", "H", "0", "no height"});
    AddRow(fields, {"8", "", "", "", "", "abc", "", "", "", "", "", "H", "0", "no number"});
    AddRow(fields, {"5", "last five", "2", "", "", "20", "", "", "", "", "", "B", "1", "kept", "", "", "", "yes",
                    "", "", "", "", "", "", "", "maybe"});
    AddRow(fields, {"5.0", "", "", "", "", "", "", "", "", "", "", "H", "0", ""});
    AddRow(report.Layout().columns, {"13", "Hours", "50", "2", "1.0", "word"});
    ASSERT_TRUE(report.SaveReportTemplate(Path("fields")));

    const QList<WrittenElement> elements = ReadElements(Path("fields.xml"));
    QList<WrittenElement> written;
    for (const WrittenElement& e : elements)
        if (e.name == "field")
            written.append(e);
    // Rows 1 (5) and 2 (5.0) give way to row 6's 5; row 6 stays, as the
    // later 5.0 is another text; 82, 7 and 8 have no field text.
    ASSERT_EQ(written.size(), 5);
    EXPECT_EQ(written[0].Value("id"), "82");
    EXPECT_FALSE(written[0].Has("fieldtext"));
    EXPECT_FALSE(written[1].Has("fieldtext"));
    EXPECT_FALSE(written[2].Has("fieldtext"));
    EXPECT_EQ(written[3].Value("id"), "5");
    EXPECT_EQ(written[3].Value("label"), "last five");
    EXPECT_EQ(written[3].Value("fieldtext"), "kept");
    EXPECT_EQ(written[3].Value("filled"), "yes");
    EXPECT_EQ(written[3].Value("plainlabel"), "maybe");
    EXPECT_EQ(written[4].Value("id"), "5");
    EXPECT_EQ(written[4].Value("bold"), "0");
    EXPECT_EQ(written[3].Names().size(), 26);

    const WrittenElement column = elements.value(1);
    EXPECT_EQ(column.Names(), QStringList({"id", "name", "width", "align", "wrap", "subtotal"}));
    EXPECT_EQ(column.Value("wrap"), "1");
    EXPECT_EQ(column.Value("subtotal"), "0");

    // A first row of 5 with 1.0 and yes as flags, when alone.
    report.Layout().fields = {LayoutTest::Field({"5", "", "", "", "", "20", "", "", "1.0", "yes"}, false)};
    ASSERT_TRUE(report.SaveReportTemplate(Path("narrow.xml")));
    const WrittenElement narrow = ReadElements(Path("narrow.xml")).value(2);
    EXPECT_EQ(narrow.Value("bold"), "1");
    EXPECT_EQ(narrow.Value("italic"), "0");
    EXPECT_FALSE(narrow.Has("plainlabel"));
    EXPECT_EQ(narrow.Names().size(), 25);
}

TEST_F(ReportTemplateTest, TheNameGainsXmlUnlessItEndsSoInAnyCase)
{
    const struct {
        const char* given;
        const char* written;
    } cases[] = {{"Monthly", "Monthly.xml"}, {"Monthly.XML", "Monthly.XML"}, {"Monthly.xml", "Monthly.xml"},
                 {"Monthly.txt", "Monthly.txt.xml"}};
    for (const auto& c : cases) {
        ReportControl report(1);
        QString saved;
        ASSERT_TRUE(report.SaveReportTemplate(Path(c.given), &saved));
        EXPECT_EQ(saved, Path(c.written));
        EXPECT_TRUE(QFileInfo(Path(c.written)).isFile()) << c.written;
    }
    ReportControl report(1);
    EXPECT_FALSE(report.SaveReportTemplate(QString()));
}

TEST_F(ReportTemplateTest, SavingOverATemplateLeavesNoTailOfTheOldOne)
{
    ReportControl big(1);
    FillLayout(big);
    ASSERT_TRUE(big.SaveReportTemplate(Path("t.xml")));
    ReportControl small(2);
    ASSERT_TRUE(small.SaveReportTemplate(Path("t.xml")));
    ASSERT_TRUE(small.SaveReportTemplate(Path("expected.xml")));
    EXPECT_EQ(TempFolders::ReadAll(Path("t.xml")), TempFolders::ReadAll(Path("expected.xml")));
}

TEST_F(ReportTemplateTest, OldSpellingsAndFlagsReadAsTheyAlwaysHave)
{
    using Check = std::function<void(ReportControl&)>;
    const struct {
        const char* attributes;
        bool invoice;
        Check check;
    } cases[] = {
        {R"(showheaderline="2" headeronfirstpageonly="2" titlebold="-1" showlabels="2")", false,
         [](ReportControl& r) {
             EXPECT_TRUE(r.Page.ShowHeaderLine);
             EXPECT_FALSE(r.Page.HeaderOnFirstPageOnly);
             EXPECT_TRUE(r.Page.TitleBold);
             EXPECT_TRUE(r.Page.ShowLabels);
         }},
        {R"(showheaderline="true" headeronfirstpageonly="true" backgroundonfirstpageonly=" 1")", false,
         [](ReportControl& r) {
             EXPECT_FALSE(r.Page.ShowHeaderLine);
             EXPECT_FALSE(r.Page.HeaderOnFirstPageOnly);
             EXPECT_FALSE(r.Page.BackgroundOnFirstPageOnly);
         }},
        {R"(fontsize="10")", false, [](ReportControl& r) { EXPECT_TRUE(r.Page.IncludeColumnLabels); }},
        {R"(omitcolumnlabels="1")", false, [](ReportControl& r) { EXPECT_FALSE(r.Page.IncludeColumnLabels); }},
        {R"(omitcolumnlabels="yes")", false, [](ReportControl& r) { EXPECT_TRUE(r.Page.IncludeColumnLabels); }},
        {R"(omitprojectotals="1" omitinvoicedate="2" omitinvoicenumber="1" AmountDueLocation="1")", true,
         [](ReportControl& r) {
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
             EXPECT_EQ(r.Page.FirstGroupOffset, 11);
             EXPECT_EQ(r.Page.InterProjectOffset, 22);
             EXPECT_EQ(r.Page.HeaderLineWidth, 3);
             EXPECT_EQ(r.Page.ColumnTextLeading, 12);
             EXPECT_EQ(r.Page.HeaderLineColor, QColor(Qt::black));
             EXPECT_TRUE(r.Page.TextFont.isEmpty());
         }},
        {R"(fontsize="9" textlinespacing="0" firstgroupoffset="0")", false,
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.ColumnTextLeading, 10);
             EXPECT_EQ(r.Page.FirstGroupOffset, 11);
         }},
        {R"(fontsize="12" headerlinecolor="16711680" titlesize="14.9")", false,
         [](ReportControl& r) {
             EXPECT_EQ(r.Page.ColumnTextLeading, 14);
             EXPECT_EQ(r.Page.HeaderLineColor, QColor(255, 0, 0));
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
    UseTemplate(plain, TemplateText(R"(AmountDueLocation="1" omitprojectotals="1")"));
    EXPECT_TRUE(plain.ReadReportTemplateFile());
}

TEST_F(ReportTemplateTest, SetupChoicesWinOverTheTemplate)
{
    Invoice invoice(1);
    invoice.LayoutUpdates = {{"headerfirstonly", false},
                             {"displayclientinprojectnames", true},
                             {"amountdueoption", 2},
                             {"omitprojectotals", false}};
    UseTemplate(invoice, TemplateText(R"(headeronfirstpageonly="1" backgroundonfirstpageonly="1" )"
                                      R"(IncludeClientNamesInProjects="0" AmountDueLocation="1" )"
                                      R"(omitprojectotals="1" omitinvoicedate="1")"));
    ASSERT_TRUE(invoice.ReadReportTemplateFile());
    EXPECT_FALSE(invoice.Page.HeaderOnFirstPageOnly);
    EXPECT_TRUE(invoice.Page.BackgroundOnFirstPageOnly);
    EXPECT_TRUE(invoice.DisplayClientInProjectNames);
    EXPECT_EQ(invoice.InvoiceOptions()->AmountDueLocation, 2);
    EXPECT_FALSE(invoice.InvoiceOptions()->OmitProjectTotals);
    EXPECT_TRUE(invoice.InvoiceOptions()->OmitInvoiceDate);
}

TEST_F(ReportTemplateTest, TheTemplateTitleIsTakenByItsRule)
{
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
    report.SetInited(true);
    UseTemplate(report, TemplateText(R"(textfont="Template" fontsize="9")"));
    ASSERT_TRUE(report.ReadReportTemplateFile());
    EXPECT_EQ(report.Page.TextFont, "Kept");
    EXPECT_EQ(report.Page.FontSize, 20);
    EXPECT_EQ(report.Page.ColumnTextLeading, 24);
}

TEST_F(ReportTemplateTest, ChildElementsFillTheTablesByTheirRules)
{
    ReportControl report(1);
    AddRow(report.Layout().fields, {"99", "from before"});
    const QString children = QStringLiteral(
        R"(<column id="7"/><field id="9" label="first"/><Column id="7" width="" name="again"/>)"
        R"(<drawitem id="1001" left="5" typename="HLine"/><field id="9" label="second" left="3"/>)"
        R"(<field label="no id"/><field id=""/><drawitem id="1001" left="99"/><drawitem left="1"/>)"
        R"(<drawitem left="2"/><fields id="3"/><other><column id="8"/></other>)"
        R"(<field id="10" size="10.5" bold="maybe" left=" 12"/>)");
    UseTemplate(report, TemplateText(R"(leftmargin="25")", children));
    ASSERT_TRUE(report.ReadReportTemplateFile());

    using LayoutTest::Cell;
    const QList<GridColumnSpec>& grid = report.Layout().columns;
    ASSERT_EQ(grid.size(), 2);
    const QStringList defaults{"7", "", "60", "0", "0", "0"};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(Cell(grid, 1, c), defaults[c - 1]) << c;
    EXPECT_EQ(grid[1].name, "again");
    EXPECT_EQ(grid[1].width.Text(), "60");
    EXPECT_EQ(report.Layout().gridLeft.Text(), "25");

    const QList<FieldSpec>& fields = report.Layout().fields;
    ASSERT_EQ(fields.size(), 2);
    EXPECT_EQ(fields[0].label, "first");
    EXPECT_EQ(fields[0].left.Text(), "");
    EXPECT_EQ(fields[1].id.Text(), "10");
    EXPECT_EQ(fields[1].size.Text(), "10.5");
    EXPECT_EQ(fields[1].bold.Text(), "maybe");
    EXPECT_EQ(fields[1].left.Text(), " 12");

    const QList<DrawItemSpec>& items = report.Layout().drawItems;
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].left.Text(), "5");
    EXPECT_EQ(items[0].typeName, "HLine");
    EXPECT_EQ(items[0].fillColor.Text(), "");
    EXPECT_EQ(items[1].id.Text(), "");
    EXPECT_EQ(items[1].left.Text(), "1");
}

TEST_F(ReportTemplateTest, EachAttributeOfAnElementGoesToItsOwnValueAndBack)
{
    // Every attribute a distinct number, so a value read into or written from
    // the wrong member shows.
    const auto element = [](const char* name, const QStringList& attributes) {
        QString text = QStringLiteral("<%1").arg(QLatin1String(name));
        for (qsizetype i = 0; i < attributes.size(); ++i)
            text += QStringLiteral(" %1=\"%2\"").arg(attributes.at(i)).arg(101 + i);
        return text + QStringLiteral("/>");
    };
    const QStringList columnNames{"id", "name", "width", "align", "wrap", "subtotal"};
    const QStringList fieldNames{"id",        "label",     "left",       "top",       "width",          "height",
                                 "font",      "size",      "bold",       "italic",    "underline",      "part",
                                 "showlabel", "fieldtext", "valign",     "textcolor", "fillcolor",      "filled",
                                 "textalign", "linewidth", "linecolor",  "horztextoffset", "verttextoffset",
                                 "linespacing", "labelalign", "plainlabel"};
    const QStringList drawItemNames{"id",     "left",      "top",    "width",     "height",    "section",
                                    "fillcolor", "filled", "linewidth", "linecolor", "typename"};
    ReportControl report(1);
    UseTemplate(report, TemplateText(R"(leftmargin="20" pagesetup=")" + Base64(LetterSetup()) + R"(")",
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
    QMap<QString, QString> expected;
    for (const auto& [kind, names] : {std::pair{"column", columnNames}, std::pair{"field", fieldNames},
                                       std::pair{"drawitem", drawItemNames}})
        for (qsizetype i = 0; i < names.size(); ++i)
            expected[QStringLiteral("%1 %2").arg(QLatin1String(kind), names.at(i))] = QString::number(101 + i);
    ASSERT_EQ(read.size(), expected.size());
    for (const auto& [key, value] : read)
        EXPECT_EQ(value, expected.value(QLatin1String(key))) << key;

    // Written again, each attribute holds what was read.
    ASSERT_TRUE(report.SaveReportTemplate(Path("again.xml")));
    const QList<WrittenElement> written = ReadElements(Path("again.xml"));
    ASSERT_EQ(written.size(), 4);
    for (const WrittenElement& e : written.mid(1))
        for (const auto& [name, value] : e.attributes)
            EXPECT_EQ(value, expected.value(e.name + QLatin1Char(' ') + name))
                << e.name.toStdString() << " " << name.toStdString();
    EXPECT_EQ(written[1].Names(), columnNames);
    EXPECT_EQ(written[2].Names(), fieldNames);
    EXPECT_EQ(written[3].Names(), drawItemNames);
}

TEST_F(ReportTemplateTest, APageSetupIsTakenOnlyWhenItCanBeRead)
{
    const QString a4 = PageSetupText::FromLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                                                             QMarginsF(20, 20, 20, 20), QPageLayout::Point));
    const struct {
        QString attribute;
        QString expected;
    } cases[] = {
        {QString(), LetterSetup()},
        {Base64(a4), a4},
        {Base64("some printer's own setup"), LetterSetup()},
        {"!!!not base64", LetterSetup()},
    };
    for (const auto& c : cases) {
        ReportControl report(1);
        report.Page.PageSetupString = LetterSetup();
        UseTemplate(report,
                    TemplateText(c.attribute.isNull() ? QString() : QStringLiteral("pagesetup=\"%1\"").arg(c.attribute)));
        ASSERT_TRUE(report.ReadReportTemplateFile());
        EXPECT_EQ(report.Page.PageSetupString, c.expected) << qPrintable(c.attribute);
    }
}

TEST_F(ReportTemplateTest, TheLogoIsReadBackAndItsNumbersFollowTheReference)
{
    const QString logo = Path("art/logo.png");
    ASSERT_TRUE(TempFolders::WriteAll(logo, "picture"));
    ReportControl original(1);
    FillLayout(original);
    original.Page.LogoFile = logo;
    original.Page.LogoLayer = 1;
    original.Page.LogoScale = 75;
    original.Page.LogoTop = 12;
    original.Page.LogoLeft = 400;
    ASSERT_TRUE(original.SaveReportTemplate(Path("logo.xml")));
    ReportControl read(2);
    read.RType = original.RType;
    read.isPrintJob = true;
    read.TemplateFile = Path("logo.xml");
    ASSERT_TRUE(read.ReadReportTemplateFile());
    EXPECT_EQ(StoredValues(read), StoredValues(original));

    // A logo that names a folder keeps the old logo but reads the numbers;
    // no logo reference leaves the numbers too.
    ReportControl folderLogo(3);
    folderLogo.Page.LogoFile = logo;
    UseTemplate(folderLogo, TemplateText(QStringLiteral(R"(logofile="%1" logoscale="50" logotop="7")")
                                             .arg(ReportTemplateFile::LogoReference(folders.Root()))));
    ASSERT_TRUE(folderLogo.ReadReportTemplateFile());
    EXPECT_EQ(folderLogo.Page.LogoFile, logo);
    EXPECT_EQ(folderLogo.Page.LogoScale, 50);
    EXPECT_EQ(folderLogo.Page.LogoTop, 7);

    ReportControl noLogo(4);
    noLogo.Page.LogoScale = 60;
    UseTemplate(noLogo, TemplateText(R"(logoscale="50")"));
    ASSERT_TRUE(noLogo.ReadReportTemplateFile());
    EXPECT_EQ(noLogo.Page.LogoScale, 60);
}

TEST_F(ReportTemplateTest, GetTemplateValueReadsTheRootAfresh)
{
    ReportControl report(1);
    EXPECT_EQ(report.GetTemplateValue("reporttitle"), "");
    UseTemplate(report, TemplateText(R"(reporttitle="First")"), "title.xml");
    EXPECT_EQ(report.GetTemplateValue("reporttitle"), "First");
    EXPECT_EQ(report.GetTemplateValue("missing"), "");
    ASSERT_TRUE(TempFolders::WriteAll(report.TemplateFile, TemplateText(R"(reporttitle="Second")")));
    EXPECT_EQ(report.GetTemplateValue("reporttitle"), "Second");
    ASSERT_TRUE(TempFolders::WriteAll(report.TemplateFile, "not xml"));
    EXPECT_EQ(report.GetTemplateValue("reporttitle"), "");
    ASSERT_TRUE(QFile::remove(report.TemplateFile));
    EXPECT_EQ(report.GetTemplateValue("reporttitle"), "");
}

TEST_F(ReportTemplateTest, CharactersXmlCannotHoldAreLeftOutOfTheFile)
{
    ReportControl report(1);
    report.Title(QStringLiteral("Bell") + QChar(7) + QStringLiteral("\ttab ") + QChar(0xFFFF) + QStringLiteral("end"));
    AddRow(report.Layout().columns, {QStringLiteral("7"), QStringLiteral("Da") + QChar(0xD800) + QStringLiteral("te")});
    ASSERT_TRUE(report.SaveReportTemplate(Path("odd.xml")));
    ExpectWellFormed(Path("odd.xml"));
    ReportControl read(2);
    read.isPrintJob = true;
    read.TemplateFile = Path("odd.xml");
    ASSERT_TRUE(read.ReadReportTemplateFile());
    EXPECT_EQ(read.Title(), "Bell\ttab end");
    EXPECT_EQ(read.Layout().columns.value(0).name, "Date");
}
