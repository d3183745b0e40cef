// The text export of a report: whole texts gathered from a data file and
// compared with golden files, the report left as it was, and the builders'
// rules for labels, rows, totals and project headers.

#include "ReportExportTestFile.h"

#include "invoices/Invoice.h"
#include "reports/engine/ReportExport.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Compares the text with its golden file; QM_UPDATE_GOLDEN=1 writes the
// golden file instead.
void ExpectExportGolden(const QString& text, const char* golden)
{
    // The golden name is plain ASCII, so reading it as Latin-1 loses nothing.
    const QString path = TemplateTest::GoldenPath(QString::fromLatin1(golden));
    // Update mode does not return early: the file just written is read back and compared below, so
    // a text that did not survive the write still fails the test.
    if (qEnvironmentVariable("QM_UPDATE_GOLDEN") == QLatin1String("1")) {
        // A failed ASSERT leaves only this helper, not the test that called it; the caller goes on
        // with its own checks.
        ASSERT_TRUE(TempFolders::WriteAll(path, text.toUtf8()));
    }
    // An empty golden file counts as a missing one, so a text expected to be empty cannot be
    // tested through this helper.
    const QByteArray expected = TempFolders::ReadAll(path);
    ASSERT_FALSE(expected.isEmpty()) << "missing golden file " << golden;
    // The compare is on UTF-8 bytes, so each tab, line end and trailing blank counts.
    EXPECT_EQ(text.toUtf8().toStdString(), expected.toStdString()) << golden;
}

// The lines of a text; the line end after the last one makes no line.
QStringList ExportLines(const QString& text)
{
    // "a\nb\n" splits into "a", "b" and an empty part, which is dropped. Only one such part goes:
    // "a\n\n" still gives "a" and an empty line. An empty text splits into one empty part and so
    // gives no lines.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

// GoogleTest builds a new fixture object for each test, so the data file is filled again each time
// and no test sees the rows another one changed.
class ReportExportTest : public ReportExportTestFile {};

TEST_F(ReportExportTest, GatheredReportsGiveTheirGoldenTexts)
{
    // prefs runs after the common settings of the loop, so a case can override them. dataRows is
    // the number of lines that must name a timekeeper, which need not be the number of entries.
    struct Case {
        const char* golden;
        ReportType type;
        bool merge;
        std::function<void()> prefs;
        int dataRows;
    };
    // Turns on the optional header lines and three amount columns together, for the two cases that
    // should show the fullest plain text.
    const auto headerPrefs = [] {
        for (Prefs::BoolPref pref : {Prefs::kRequireClientCodes, Prefs::kReportExportClientCode,
                                     Prefs::kReportExportJobNumber, Prefs::kReportExportContact,
                                     Prefs::kReportExportAddress, Prefs::kReportExportDescription,
                                     Prefs::kPromptForEstimate, Prefs::kReportExportCustom,
                                     Prefs::kReportExportPONumber, Prefs::kReportExportNet,
                                     Prefs::kReportExportCharges, Prefs::kReportExportRate})
            Prefs::BoolPrefs(pref) = true;
    };
    // The data file has three entries, and NewReport includes the one applied to a retainer, so a
    // report by entry gives 3 rows. Project totals join the two Audit entries into one line, and
    // with the Tax line that makes 2.
    const Case cases[] = {
        {"export-plain-multi.txt", ReportType::MultiProject, false, headerPrefs, 3},
        {"export-merge-multi.txt", ReportType::MultiProject, true,
         [] { Prefs::DoublePrefs(Prefs::kReportMergeIDSuffix) = 42; }, 3},
        // "," decimals and "." grouping; every optional header line off.
        {"export-plain-summary-comma.txt", ReportType::MultiSummary, false,
         [] {
             // This replaces the US locale set in the loop, which works only because prefs is
             // called after it.
             UseLocale(QLocale(QLocale::German, QLocale::Germany));
             Prefs::BoolPrefs(Prefs::kReportExportNet) = true;
             Prefs::BoolPrefs(Prefs::kReportExportCharges) = true;
         },
         3},
        {"export-merge-summary.txt", ReportType::Summary, true, [] {}, 3},
        // The Audit line adds two timekeepers' entries at two rates: it
        // names no rate, and both timekeepers.
        {"export-totals.txt", ReportType::ProjectTotals, false, headerPrefs, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // The preferences are global to the loop. Without this reset, the header lines and columns
        // turned on by the first case would show up in the texts of the later ones. It has to come
        // before any other setting here, or it would wipe that setting.
        Prefs::ResetArrays();
        Prefs::InitStringPrefs();
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
        // Set for each case anew, since the summary case switches to German and the cases after it
        // expect US number forms.
        UseLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = c.merge;
        c.prefs();
        // The report is made once all preferences stand and is not generated here: BuildExportData
        // has to gather the entries itself.
        const auto report = NewReport(c.type);
        const QString text = report->BuildExportData();
        ExpectExportGolden(text, c.golden);

        // Every value stays inside its field: a Merge line always ends in
        // its mark, and each row is one line (only rows name timekeepers).
        int rows = 0;
        // A line that names both timekeepers counts once, as the project totals line for Audit
        // does.
        for (const QString& line : ExportLines(text)) {
            if (line.contains(QLatin1String("Pat Lee")) || line.contains(QLatin1String("Sam Roe")))
                ++rows;
            // Empty lines and the title line carry no mark. The title "Work\tin progress" comes
            // after two tabs, hence the prefix that is skipped.
            if (c.merge && !line.isEmpty() && !line.startsWith(QLatin1String("\t\tWork"))) {
                EXPECT_TRUE(QStringList({QStringLiteral("H"), QStringLiteral("L"), QStringLiteral("D"), QStringLiteral("I")}).contains(line.section(QLatin1Char('\t'), -1)))
                    << line.toStdString();
            }
        }
        EXPECT_EQ(rows, c.dataRows);
    }
}

TEST_F(ReportExportTest, AnInvoiceIsLabelledByItsOwnColumnsInThePlainForm)
{
    // Merge is turned on so that the plain form expected here has to come from the report being an
    // invoice and not from the preference.
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
    Invoice invoice(90);
    SetUpProjectReport(invoice);
    invoice.RType = ReportType::MultiProject;
    invoice.IncludeAppliedToRetainer = true;
    invoice.SetJobID(QList<int>{Audit, Tax});
    invoice.Title(QStringLiteral("Invoice"));
    // The columns are appended by hand, since this invoice's own layout decides what the export
    // shows. Their order here is not the order of the export's columns, as the shown grid case
    // further down spells out.
    for (int id : {9, 7, 11, 14, 13, 42})
        invoice.Layout().columns.append(LayoutTest::ColumnOf(id, QStringLiteral("shown")));
    invoice.SetInited(true);
    const ReportGroups groups = invoice.GenerateReport();
    // One group for each project, Audit and Tax. The test stops here if that fails, as the steps
    // below build on these groups.
    ASSERT_EQ(groups.size(), 2);
    invoice.SetInvoiceData(groups);
    // The layout is copied, not referred to, and the total below is taken as a number. A reference
    // would follow any change the export made, and the checks after it would compare a thing with
    // itself.
    const ReportLayout layout = invoice.Layout();
    const double total = invoice.ReportTotals->Total;

    ExpectExportGolden(invoice.BuildExportData(), "export-invoice.txt");
    // The invoice's groups, layout and totals are its own still.
    EXPECT_EQ(invoice.GetInvoiceData(), groups);
    // This compares with the copy taken before the export, so a column added, dropped or changed
    // on the way would show.
    EXPECT_EQ(invoice.Layout(), layout);
    EXPECT_EQ(invoice.ReportTotals->Total, total);
    // Without this check the one above would also pass if both totals were zero, that is, if
    // nothing had been gathered.
    EXPECT_NE(total, 0);
}

// Gives the report a state that differs from what NewReport set up, exports, and then checks each
// piece of it. An export that works on the report itself has to put all of this back.
TEST_F(ReportExportTest, AnExportLeavesTheReportsLayoutTotalsAndFlagsAsTheyWere)
{
    const auto report = NewReport(ReportType::MultiProject);
    for (int id : {7, 14, 42})
        report->Layout().columns.append(LayoutTest::ColumnOf(id, QStringLiteral("Shown")));
    // A width set by hand tells this layout from one built anew with the same columns.
    report->Layout().columns[0].width = 90;
    // The address and the copy below check two things: that the report still holds the same layout
    // object, and that its content is unchanged.
    const ReportLayout* layoutObject = &report->Layout();
    const ReportLayout layout = report->Layout();
    // The test keeps its own pointer to the totals, so it can tell totals swapped for another
    // object from totals changed in place. The number is never calculated with, so an exact
    // compare of doubles holds.
    auto totals = std::make_shared<ReportSubTotals>();
    totals->Total = 123.45;
    report->ReportTotals = totals;
    // These three flags are set against the report's kind and against NewReport, which sets
    // isMulti to true. A flag the export sets for its own use and leaves behind would show below.
    report->Summarize = true;
    report->isMulti = false;
    report->SetInited(false);

    const QString first = report->BuildExportData();
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(&report->Layout(), layoutObject);
    EXPECT_EQ(report->Layout(), layout);
    EXPECT_EQ(report->ReportTotals, totals);
    EXPECT_EQ(totals->Total, 123.45);
    EXPECT_TRUE(report->Summarize);
    EXPECT_FALSE(report->isMulti);
    EXPECT_FALSE(report->IsInited());
    EXPECT_FALSE(report->IsExport());
    // A second export gives the same text: nothing of the first stayed.
    report->SetInited(true);
    EXPECT_EQ(report->BuildExportData(), first);

    // Report kinds without groups to export give no text.
    for (ReportType type : {ReportType::Date, ReportType::DateRange, ReportType::Category, ReportType::Timekeeper}) {
        const auto other = NewReport(type);
        EXPECT_TRUE(other->BuildExportData().isEmpty()) << StoredNumber(type);
    }
}

// --- The builders on groups made here -------------------------------------------

namespace {

// Makes a group without the database. The values of a row are placed by position, so they must
// come in the order of keys and must not outnumber them. With no rows the group still has its
// client and project, which is enough for the header tests.
std::shared_ptr<ReportData> ExportGroup(ReportControl& report, const QList<QStringList>& rows, const QStringList& keys)
{
    auto group = std::make_shared<ReportData>(&report);
    group->client = QStringLiteral("Acme");
    group->project = QStringLiteral("Audit");
    group->UserName = QStringLiteral("North");
    group->JobID = 7;
    ReportRows data;
    for (const QStringList& values : rows) {
        // The keys name the row's fields; the export later finds a value by its key, not by its
        // place, and a column without a key in the row comes out empty.
        ReportRow row(keys);
        for (qsizetype i = 0; i < values.size(); ++i)
            row.SetValueAt(static_cast<int>(i), values.at(i));
        data << row;
    }
    group->SetData(data);
    // Its rows are time, as their hours say: a group made from entries
    // knows it from their types.
    group->isExpenseType = false;
    return group;
}

} // namespace

// The same column list is used for the labels, the row and the totals of a case, so that a value
// and its label keep the same field. The three expected texts of a case are best read together,
// field by field.
TEST_F(ReportExportTest, ColumnsLabelsRowsAndTotalsFollowOneColumnList)
{
    Prefs::StringPrefs(Prefs::kDateTerm) = QStringLiteral("Day");
    // The tab in this term must become a blank, or the label would take up two fields. Only the
    // plain form uses the two terms: Merge keeps the fixed labels "Date" and "Hours".
    Prefs::StringPrefs(Prefs::kHoursTerm) = QStringLiteral("Time\tspent");
    struct Case {
        const char* name;
        ReportType type;
        bool summary;
        bool merge;
        QList<FieldId> shown; // empty: no shown grid
        QList<FieldId> columns;
        QString labels;
        QString row;
        QString totals;
    };
    // The totals label goes into the field just before Hours. In the first case Hours is the fifth
    // column, so three tabs put "Sub:" in the fourth field and 1.50 in the fifth. Merge has Rate
    // before Hours, so the label moves one field on. Plain summary lines start with an empty
    // field, and the totals line has it too.
    const Case cases[] = {
        {"project report, plain",
         ReportType::Project,
         false,
         false,
         {},
         {FieldId::Date, FieldId::Category, FieldId::Notes, FieldId::Timekeeper, FieldId::Hours},
         QStringLiteral("Day\tCategory\tNotes\tTimekeeper\tTime spent\n"),
         QStringLiteral("1/15/08\tRes\tA B C\tSam\t1.50\t\n"),
         QStringLiteral("\t\t\tSub:\t1.50\t\n")},
        {"summary report, plain",
         ReportType::Summary,
         true,
         false,
         {},
         {FieldId::Category, FieldId::Timekeeper, FieldId::Hours},
         QStringLiteral("\tCategory\tTimekeeper\tTime spent\t\n"),
         QStringLiteral("\tRes\tSam\t1.50\t\n"),
         QStringLiteral("\t\tSub:\t1.50\t\n")},
        {"project totals report, plain",
         ReportType::ProjectTotals,
         true,
         false,
         {},
         {FieldId::Category, FieldId::Timekeeper, FieldId::Hours},
         QStringLiteral("\tProject\tTimekeeper\tTime spent\t\n"),
         QStringLiteral("\tRes\tSam\t1.50\t\n"),
         QStringLiteral("\t\tSub:\t1.50\t\n")},
        {"project report, Merge",
         ReportType::Project,
         false,
         true,
         {},
         {FieldId::Date, FieldId::Category, FieldId::Notes, FieldId::Timekeeper, FieldId::Rate, FieldId::Hours,
          FieldId::Net, FieldId::Tax1, FieldId::Tax2, FieldId::Tax3, FieldId::Markup, FieldId::Writeoff,
          FieldId::Charges},
         QStringLiteral("Date\tCategory\tNotes\tTimekeeper\tBilling rate\tHours\tNet\tTax 1\tTax 2\tTax 3\tMarkup\tWriteoff\tCharges"
                        "\tType\tID\tATR\tL\n"),
         QStringLiteral("1/15/08\tRes\tA B C\tSam\t\t1.50\t\t\t\t\t\t\t\t0\t17Sam42\t0\tD\n"),
         QStringLiteral("\t\t\t\tSub:\t1.50\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\t$9.50\t\t\t\tI\n")},
        {"summary report, Merge",
         ReportType::Summary,
         true,
         true,
         {},
         {FieldId::Category, FieldId::Timekeeper, FieldId::Rate, FieldId::Hours, FieldId::Net, FieldId::Tax1,
          FieldId::Tax2, FieldId::Tax3, FieldId::Markup, FieldId::Writeoff, FieldId::Charges},
         QStringLiteral("\tCategory\tTimekeeper\tBilling rate\tHours\tNet\tTax 1\tTax 2\tTax 3\tMarkup\tWriteoff\tCharges\tType\tID"
         "\tATR\t\tL\n"),
         QStringLiteral("\tRes\tSam\t\t1.50\t\t\t\t\t\t\t\t0\t17Sam42\t0\t\tD\n"),
         QStringLiteral("\t\t\tSub:\t1.50\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\t$0.00\t$9.50\t\t\t\t\tI\n")},
        // A shown grid (an invoice's columns) decides alone; its client
        // column brings the project's.
        {"shown grid",
         ReportType::Project,
         false,
         false,
         {FieldId::Client, FieldId::Charges, FieldId::Hours, FieldId::Date},
         {FieldId::Client, FieldId::Project, FieldId::Date, FieldId::Category, FieldId::Notes, FieldId::Timekeeper,
          FieldId::Hours, FieldId::Charges},
         QStringLiteral("Client\tProject\tDay\tCategory\tNotes\tTimekeeper\tTime spent\tCharges\n"),
         QStringLiteral("\t\t1/15/08\tRes\tA B C\tSam\t1.50\t\t\n"),
         QStringLiteral("\t\t\t\t\tSub:\t1.50\t$9.50\t\n")},
    };
    // The Merge ID joins the row's ExportID, its timekeeper and this suffix: 17, Sam and 42 give
    // "17Sam42".
    Prefs::DoublePrefs(Prefs::kReportMergeIDSuffix) = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::BoolPrefs(Prefs::kReportMergeExport) = c.merge;
        ReportControl report(1);
        // The kind, the summary flag and the Merge preference must be set before the column list
        // is built, as the list depends on them: summaries drop Date and Notes, and Merge adds the
        // rate and all amounts.
        report.RType = c.type;
        report.Summarize = c.summary;
        // An empty list in the table stands for no shown grid and is passed as null. In the grid
        // case the result keeps the export's own column order, and Category, Notes and Timekeeper
        // come in although the grid does not show them.
        const QList<FieldId> columns =
            ReportExport::BuildExportColumnGrid(report, c.shown.isEmpty() ? nullptr : &c.shown);
        EXPECT_EQ(columns, c.columns);
        const ReportExport builders(report, columns);
        EXPECT_EQ(builders.ExportGetXLColumnLabels(), c.labels);
        // The row has no ATR: "0"; its own timekeeper makes the ID.
        const auto group = ExportGroup(report, {{QStringLiteral("1/15/08"), QStringLiteral("Res"), QStringLiteral("A\tB\nC"), QStringLiteral("Sam"), QStringLiteral("1.50"), QStringLiteral("0"), QStringLiteral("17")}},
                                       {QStringLiteral("Date"), QStringLiteral("Category"), QStringLiteral("Note"), QStringLiteral("Timekeeper"), QStringLiteral("Hours"), QStringLiteral("Type"), QStringLiteral("ExportID")});
        // The note "A\tB\nC" comes out as "A B C", so the row stays one line with the right number
        // of fields.
        EXPECT_EQ(builders.ExportGetData(*group), c.row);
        // Only hours and Total are filled. Total appears under Charges as $9.50, and the amounts
        // left alone are written as $0.00 in Merge, not left empty.
        ReportSubTotals totals;
        totals.hours = 1.5;
        totals.Total = 9.5;
        EXPECT_EQ(builders.ExportGetTotals(QStringLiteral("Sub:"), &totals), c.totals);
        // Missing totals give no line at all, not a line of zeros.
        EXPECT_TRUE(builders.ExportGetTotals(QStringLiteral("Sub:"), nullptr).isEmpty());
    }

    // Amount preferences add their columns without a shown grid.
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = false;
    Prefs::BoolPrefs(Prefs::kReportExportWriteoff) = true;
    Prefs::BoolPrefs(Prefs::kReportExportRate) = true;
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    // Rate lands before Hours and Writeoff after it, although the preferences were set the other
    // way round: the place of a column is fixed.
    EXPECT_EQ(ReportExport::BuildExportColumnGrid(report, nullptr),
              (QList<FieldId>{FieldId::Date, FieldId::Category, FieldId::Notes, FieldId::Timekeeper, FieldId::Rate,
                              FieldId::Hours, FieldId::Writeoff}));
}

TEST_F(ReportExportTest, ProjectHeadersInBothFormsKeepEveryValueInItsField)
{
    // Fourteen tabs pad a header line up to its mark. "Client:\tAcme" fills two fields, thirteen
    // empty ones follow, and H stands in the sixteenth. Plain address lines get the same padding,
    // but no mark.
    const QString fill(14, QLatin1Char('\t'));
    ReportControl report(1);
    report.RType = ReportType::Project;
    // The header is made from the group's own fields, so no rows are needed. The values below hold
    // tabs and line ends on purpose.
    auto group = ExportGroup(report, {}, {});
    group->ClientCode = QStringLiteral("AC");
    group->jobNum = QStringLiteral("1007");
    group->PONum = QStringLiteral("PO\t9");
    group->custom = QStringLiteral("x");
    group->Contact = QStringLiteral("Jo\nDoe");
    // Tests several rules at once: the tab becomes a blank, \r\n counts as one line end, and the
    // empty line in the middle stays empty, with no tab or padding.
    group->Address = QStringLiteral("1 Main\tSt\r\n\nSpringfield\n");
    group->ProjectDescription = QStringLiteral("Line one\nline two");

    // Every optional line off: client, project, the custom line's empty
    // line and the closing empty line.
    EXPECT_EQ(ReportExport(report, {}).ExportGetProjectHeader(*group), QStringLiteral("Client:\tAcme\nProject:\tAudit\n\n\n"));

    for (Prefs::BoolPref pref : {Prefs::kRequireClientCodes, Prefs::kReportExportClientCode,
                                 Prefs::kReportExportJobNumber, Prefs::kPromptForEstimate, Prefs::kReportExportCustom,
                                 Prefs::kReportExportPONumber, Prefs::kReportExportContact,
                                 Prefs::kReportExportAddress, Prefs::kReportExportDescription})
        Prefs::BoolPrefs(pref) = true;
    // The plain form takes the name of the custom line from this term, "Dept:". Merge ignores it
    // and writes "Custom field:".
    Prefs::StringPrefs(Prefs::kCustomFieldTerm) = QStringLiteral("Dept");
    EXPECT_EQ(ReportExport(report, {}).ExportGetProjectHeader(*group),
              QStringLiteral("Client:\tAcme\nClient code:\tAC\nProject:\tAudit\nJob number:\t1007\nEstimate:\t$0.00\nDept:\tx\n"
              "PO #:\tPO 9\nJo Doe\n\t1 Main St") + fill + QStringLiteral("\n\n\tSpringfield") + fill +
                  QStringLiteral("\n\n\n\nDescription\tLine one line two\n\n"));

    // Merge is not just the plain header with marks. It starts with an empty line, uses some
    // labels of its own such as "Job #:", and leaves out the contact and address although their
    // preferences are still on.
    Prefs::BoolPrefs(Prefs::kReportMergeExport) = true;
    const auto merged = [&](const QString& line) { return line + fill + QStringLiteral("H\n"); };
    EXPECT_EQ(ReportExport(report, {}).ExportGetProjectHeader(*group),
              QStringLiteral("\n") + merged(QStringLiteral("Client:\tAcme")) + merged(QStringLiteral("Client code:\tAC")) + merged(QStringLiteral("Project:\tAudit")) +
                  merged(QStringLiteral("Job #:\t1007")) + merged(QStringLiteral("Estimate:\t$0.00")) + merged(QStringLiteral("Custom field:\tx")) + merged(QStringLiteral("PO #:\tPO 9")) +
                  QStringLiteral("\n\n") + merged(QStringLiteral("Description:\tLine one line two")) + QStringLiteral("\n"));

    // Type 7 and kinds the export never asks about have no header.
    for (ReportType type : {ReportType::ClientSummary, ReportType::Category, ReportType::ProjectTotals}) {
        report.RType = type;
        EXPECT_TRUE(ReportExport(report, {}).ExportGetProjectHeader(*group).isEmpty()) << StoredNumber(type);
    }
    // Merge is still on here, so each filled line gets the given padding and then H; the empty
    // line between them gets neither.
    EXPECT_EQ(ReportExport::ExportFormatAddress(QStringLiteral("a\n\nb"), QStringLiteral("|")), QStringLiteral("\ta|H\n\n\tb|H"));
}

// Checks the order of the whole text: title, header, labels, rows, subtotals, and the totals line
// at the end. The blank lines between the parts belong to the format and are compared as well.
TEST_F(ReportExportTest, AssemblyPlacesHeadersSeparatorsAndTotalLines)
{
    ReportControl report(1);
    report.RType = ReportType::MultiProject;
    report.isMulti = true;
    report.Title(QStringLiteral("T"));
    const QStringList keys{QStringLiteral("Category"), QStringLiteral("Timekeeper"), QStringLiteral("Hours")};
    // The lambda changes the group it is given and returns the same pointer, so that it can wrap
    // the call that makes the group.
    const auto withTotals = [](const std::shared_ptr<ReportData>& group, double hours) {
        auto totals = std::make_shared<ReportSubTotals>();
        totals->hours = hours;
        group->Subtotals(totals);
        return group;
    };
    auto first = withTotals(ExportGroup(report, {{QStringLiteral("Res"), QStringLiteral("Sam"), QStringLiteral("1.00")}}, keys), 1);
    // These secondary subtotals are left at zero, which gives the "Acme Subtotal:" line its 0.00.
    // The second group has none, and so no such line.
    first->SecondarySubtotals = std::make_shared<ReportSubTotals>();
    // The same project again: no header and no labels; then an empty group.
    auto second = withTotals(ExportGroup(report, {{QStringLiteral("Res"), QStringLiteral("Pat"), QStringLiteral("2.00")}}, keys), 2);
    // This group has no rows and no subtotals, so it adds nothing but blank lines. The null in the
    // list below must be passed over without a crash.
    auto empty = ExportGroup(report, {}, keys);
    ReportSubTotals grand;
    // Matches the 1 and 2 hours of the two groups and is printed as 3.00 in the closing line.
    grand.hours = 3;
    const QList<FieldId> columns{FieldId::Category, FieldId::Timekeeper, FieldId::Hours};
    const QString header = QStringLiteral("Client:\tAcme\nProject:\tAudit\n\n\n");
    const QString labels = QStringLiteral("Category\tTimekeeper\tHours\n");
    EXPECT_EQ(ReportExport(report, columns).Assemble({first, second, empty, nullptr}, grand),
              QStringLiteral("\t\tT\n\n") + header + labels
                  + QStringLiteral("\nRes\tSam\t1.00\t\n\tSubtotal:\t1.00\t\n\n\tAcme Subtotal:\t0.00\t\n"
                                   "\n\nRes\tPat\t2.00\t\n\tSubtotal:\t2.00\t\n\n\n\n\n\n\n\tTotals:\t3.00\t\n"));

    // Other export types: headers, labels and rows only. The database-import
    // form writes nothing.
    Prefs::BytePrefs(Prefs::kReportExportFormat) = 2;
    // The title is gone too, though the report still has one: the text starts right at the project
    // header.
    EXPECT_EQ(ReportExport(report, columns).Assemble({first}, grand), header + labels + QStringLiteral("\nRes\tSam\t1.00\t\n"));
    Prefs::BytePrefs(Prefs::kReportExportFormat) = 1;
    EXPECT_TRUE(ReportExport(report, columns).Assemble({first, second}, grand).isEmpty());
}
