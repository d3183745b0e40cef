/*
 * Saves the rows of a finished invoice into the test's invoice database, has an Invoice read them
 * back, and compares what comes out with what went in. The reading is tested in three stages:
 * looking up jobs, grids and lines by invoice number, turning one invoice row into page settings
 * and a layout, and showing a whole invoice as groups with totals, payments and adjustments. The
 * fixtures derive from one another, so the later tests share the save helpers and the invoice
 * member of the earlier ones. Rows must be saved before the Invoice is asked, and a test that
 * takes a database away does so after the checks that need it. Preferences, the locale and the
 * message prompter lie outside the Invoice and are set or inspected by some tests.
 */
#include "data/CurrencyFormat.h"
#include "SavedInvoiceFixture.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesNumbers.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceSpecText.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <sys/stat.h>

namespace {

// Several tests also save rows under this number plus one. Those rows must stay out of the
// results, which shows that a lookup filters by invoice number and doesn't just return what the
// table holds.
constexpr int kReadBackNumber = 57;

// Gives a path in the form the file columns of an invoice row hold it: base64 of its UTF-8 bytes.
// Base64 is plain ASCII, so reading it as Latin-1 loses nothing, even for a path with other
// letters.
QString Reference(const QString& path)
{
    return QString::fromLatin1(path.toUtf8().toBase64());
}

// Collects one column from the whole set, in the set's own order, so a test can compare both
// values and row order in a single check.
QStringList Texts(RecordSet& set, const char* column)
{
    QStringList texts;
    const int index = set.ColumnIndex(QString::fromLatin1(column));
    for (set.MoveFirst(); !set.AtEnd(); set.MoveNext())
        texts << set.Text(index);
    // Leaves the set at its first row again, since the callers pass the same set several times for
    // different columns.
    set.MoveFirst();
    return texts;
}

} // namespace

class InvoiceReadBackTest : public SavedInvoiceFixture {
protected:
    // Each test gets a new fixture object and with it a new invoice. Tests that need a second,
    // untouched Invoice construct one themselves with another argument.
    Invoice invoice{9};
};

TEST_F(InvoiceReadBackTest, JobIdsAndGridNumbersOfASavedInvoice)
{
    // The rows are saved out of order and with repeats on purpose: job 12 has lines in grid 3,
    // then 1, then 3 again. The arguments are invoice number, job, grid, amount text and type;
    // negative jobs stand for lines added to the invoice, such as payments and adjustments.
    SaveLine(kReadBackNumber, 7, 2, QStringLiteral("$10.00"));
    SaveLine(kReadBackNumber, -1, 4, QStringLiteral("-$5.00"), 47);
    SaveLine(kReadBackNumber, 12, 3, QStringLiteral("$10.00"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$10.00"));
    SaveLine(kReadBackNumber, 12, 3, QStringLiteral("$10.00"));
    SaveLine(kReadBackNumber, -2, 5, QStringLiteral("$2.00"), 54);
    SaveLine(kReadBackNumber + 1, 99, 8, QStringLiteral("$1.00"));
    SaveProject(kReadBackNumber, 12, 6, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveProject(kReadBackNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveTotals(kReadBackNumber, 12, 7, 1, 30, QStringLiteral("Subtotal"));
    SaveTotals(kReadBackNumber + 1, 12, 9, 1, 30, QStringLiteral("Subtotal"));

    // A job is listed once however many lines it has, and the list runs downwards: 12, 7, -1, -2.
    // The added lines with negative jobs therefore follow the real jobs. Job 99 belongs to the
    // next invoice and must not show up.
    EXPECT_EQ(Invoice::JobIDsForInvoice(kReadBackNumber), (QList<int>{12, 7, -1, -2}));
    EXPECT_EQ(Invoice::JobIDsForInvoice(-3), QList<int>{});

    struct Case {
        int jobID;
        const char* table;
        QList<int> grids;
    };
    // Grid numbers come back without repeats and in rising order: the project rows were saved as
    // 6, 1 and are expected as 1, 6. The table name matches without regard to case, but as a
    // whole: a table that isn't one of the invoice's own, or a known name with more SQL after it,
    // gives an empty list.
    const Case cases[] = {
        {12, "InvoiceDataTable", {1, 3}},
        {12, "invoicedatatable", {1, 3}},
        {12, "InvoiceProjectTable", {1, 6}},
        {12, "InvoiceTotalsTable", {7}},
        {7, "InvoiceDataTable", {2}},
        {-1, "InvoiceDataTable", {4}},
        {99, "InvoiceDataTable", {}},
        {12, "DataEntryTable", {}},
        {12, "InvoiceDataTable WHERE 1=1 --", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Invoice::GridNumsForJobID(c.jobID, kReadBackNumber, invoices, QString::fromLatin1(c.table)), c.grids)
            << c.jobID << " " << c.table;

    // Without the main data file there is no invoice database to ask.
    DBOps::SetDataDB(nullptr);
    // This check stands last because the data database stays detached for whatever follows in the
    // test. The rows are still saved, yet the answer is an empty list and not an error.
    EXPECT_EQ(Invoice::JobIDsForInvoice(kReadBackNumber), QList<int>{});
}

TEST_F(InvoiceReadBackTest, SavedLinesComeBackPerGridInTheOrderAsked)
{
    invoice.InvoiceNum = kReadBackNumber;
    // SaveLine returns the number of the row it wrote. It is kept for the first and third line
    // because the EntryID column is compared with it below.
    const qint64 first = SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$1.00"), 0, QStringLiteral("one"));
    SaveLine(kReadBackNumber, 12, 2, QStringLiteral("$2.00"), 0, QStringLiteral("two"));
    const qint64 third = SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$3.00"), 0, QStringLiteral("three"));
    SaveLine(kReadBackNumber + 1, 12, 1, QStringLiteral("$9.00"), 0, QStringLiteral("other invoice"));

    // No grids asked for means no sets at all, not one set with every line of the job.
    EXPECT_TRUE(invoice.RecordSetForSavedInvoice(kReadBackNumber, 12, {}).empty());

    // The invoice's own number is asked for, whatever the first argument.
    auto sets = invoice.RecordSetForSavedInvoice(0, 12, {2, 1, 5});
    // There is one set for each grid asked for, in the order of the request: 2, 1, 5. Grid 5 has
    // no lines but still gets its place, with an empty set, so a caller can pair request and
    // result by position. The size is asserted because the next lines index into the result.
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(sets[0].GridNum, 2);
    EXPECT_EQ(sets[1].GridNum, 1);
    EXPECT_EQ(sets[2].GridNum, 5);
    EXPECT_EQ(Texts(*sets[0].rs, "Note"), QStringList{QStringLiteral("two")});
    // Within a grid the lines keep the order they were saved in, although a line of grid 2 was
    // saved between these two.
    EXPECT_EQ(Texts(*sets[1].rs, "Note"), (QStringList{QStringLiteral("one"), QStringLiteral("three")}));
    EXPECT_EQ(Texts(*sets[1].rs, "EntryID"), (QStringList{QString::number(first), QString::number(third)}));
    // An older file's amount text, shown as the preferences print an amount.
    const QString one = CurrencyFormat::FormatCurr(1.0, static_cast<int>(CurrencyFormat::kAmount));
    EXPECT_EQ(Texts(*sets[1].rs, "Writeoff"), (QStringList{one, one}));
    EXPECT_EQ(Texts(*sets[1].rs, "type"), (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(sets[2].rs->RecordCount(), 0);
}

// The earlier invoice's lines are joined with its invoice row and its project rows, and a join can
// multiply lines. The data invites that twice: the invoice row is there two times, and job 12 has
// more than one line. Five lines saved must still be five lines read, in the order they were
// saved.
TEST_F(InvoiceReadBackTest, EachEarlierLineComesOnceWithItsOwnProject)
{
    constexpr int kEarlier = 40;
    SaveInvoiceRow(kEarlier, {{QStringLiteral("in_Client"), 3}});
    SaveInvoiceRow(kEarlier, {{QStringLiteral("in_Client"), 4}}); // a duplicate row of that number
    SaveProject(kEarlier, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveProject(kEarlier, 7, 2, QStringLiteral("Acme"), QStringLiteral("Tax"));
    // The grid here is 0 while the job's line below is in grid 4, so job and grid together find no
    // match. The project must then be found by the job alone, which is why line e is expected with
    // Bolt and Old.
    SaveProject(kEarlier, 9, 0, QStringLiteral("Bolt"), QStringLiteral("Old")); // written before grids were saved
    SaveLine(kEarlier, 12, 1, QStringLiteral("$1.00"), 0, QStringLiteral("a"));
    SaveLine(kEarlier, 7, 2, QStringLiteral("$2.00"), 0, QStringLiteral("b"));
    SaveLine(kEarlier, 12, 1, QStringLiteral("$3.00"), 0, QStringLiteral("c"));
    // A payment line has no project row. It must still come back, with empty project and client
    // names, instead of dropping out of the join.
    SaveLine(kEarlier, -1, 3, QStringLiteral("-$4.00"), 47, QStringLiteral("d"));
    SaveLine(kEarlier, 9, 4, QStringLiteral("$5.00"), 0, QStringLiteral("e"));

    // The source is chosen by this property, not by the invoice's own number, which the test
    // leaves alone.
    invoice.BalanceFromInvoiceNum = kEarlier;
    auto set = invoice.RecordSetForBalanceForwardInvoice();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GridNum, 0);
    RecordSet& rs = *set->rs;
    EXPECT_EQ(Texts(rs, "Note"), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"), QStringLiteral("e")}));
    EXPECT_EQ(Texts(rs, "JobID"), (QStringList{QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("-1"), QStringLiteral("9")}));
    EXPECT_EQ(Texts(rs, "ProjName"), (QStringList{QStringLiteral("Audit"), QStringLiteral("Tax"), QStringLiteral("Audit"), QStringLiteral(""), QStringLiteral("Old")}));
    EXPECT_EQ(Texts(rs, "ClientName"), (QStringList{QStringLiteral("Acme"), QStringLiteral("Acme"), QStringLiteral("Acme"), QStringLiteral(""), QStringLiteral("Bolt")}));
    // The client number comes from the first of the two rows for invoice 40, so it is 3 throughout
    // and 4 does not appear.
    EXPECT_EQ(Texts(rs, "Client"), (QStringList{QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("3")}));
    // Unlike the sets read per grid, EntryID is not the number of the saved row here: lines a and
    // c are different rows but share 501. The values follow the grid, 501 for grid 1, 502 for grid
    // 2 and 504 for grid 4, while the payment line carries -1.
    EXPECT_EQ(Texts(rs, "EntryID"), (QStringList{QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("501"), QStringLiteral("-1"), QStringLiteral("504")}));

    // An invoice number without rows gives a set with no records, not a null pointer, so the
    // caller can use the result in the same way.
    invoice.BalanceFromInvoiceNum = 41;
    auto none = invoice.RecordSetForBalanceForwardInvoice();
    ASSERT_TRUE(none);
    EXPECT_EQ(none->rs->RecordCount(), 0);
}

// Adds what the template tests need: real files on disk for the logo and background columns, a
// one-row record built in memory, and field layouts as text. Most tests here skip the database and
// hand the row straight to the Invoice.
class InvoiceTemplateRebuildTest : public InvoiceReadBackTest {
protected:
    // A picture file in the temporary folder.
    QString Picture(const QString& name) const
    {
        const QString path = folders.DataFile(name);
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        // EXPECT is used and not ASSERT because a fatal assertion returns without a value and so
        // compiles only in functions returning void. On a failed save the path is still returned.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Writes the bytes as they are, so the content of the file can be chosen apart from its name.
    // The QFile closes when it goes out of scope, so the content is on disk by the time the caller
    // uses the path.
    QString Plain(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folders.DataFile(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // Columns and values are paired by position, so both lists need the same length. The row is
    // read into the fixture's invoice, which keeps what an earlier call left there; a test that
    // calls this in a loop has to set the properties it checks before each call.
    void Rebuild(const QStringList& columns, const QVariantList& values)
    {
        RecordSet row(columns, {values});
        invoice.BuildInvoiceTemplateFromSavedRecord(row);
    }

    // Builds the layout text from pairs of field id and page part, using the same table and writer
    // as the other layout tests. The escaped flag has to agree with the in_Version value the test
    // puts next to the text.
    static QString FieldText(const QList<std::pair<int, QString>>& fields, bool escaped)
    {
        ReportLayout layout;
        for (const auto& [id, part] : fields) {
            FieldSpec& f = layout.AddField(FieldIdOf(id));
            f.part = part;
            // The tab is deliberate. Tabs also separate the cells of the layout text, so this
            // value survives only if writing and reading agree on the escaping.
            f.fieldText = QStringLiteral("text\tof %1").arg(id);
        }
        return InvoiceSpecText::SpecArrayToString(InvoiceSpecText::FieldTable(layout), escaped);
    }
};

// A full round trip through the database. Most numbers differ from their neighbours, such as 10
// and 11 for the logo's left and top, so a value read into the wrong property is noticed.
TEST_F(InvoiceTemplateRebuildTest, ARowOfACurrentFileSetsEveryProperty)
{
    ReportLayout saved;
    saved.gridLeft = 36;
    GridColumnSpec& column = saved.columns.emplace_back();
    column.id = 42;
    // As a tab is the cell separator too, the comparison of the columns at the end fails if this
    // name is split into two cells.
    column.name = QStringLiteral("Amount\tdue");
    column.width = 80;
    FieldSpec& due = saved.AddField(FieldId::AmountDue);
    // The part of the amount due field decides the location checked at the end: F gives 1.
    due.part = QStringLiteral("F");
    DrawItemSpec& box = saved.drawItems.emplace_back();
    box.id = 3;
    box.typeName = QStringLiteral("Rect");
    // Both files have to exist with real content before the row is read, because a reference to a
    // missing or unsuitable file leaves the old path in place.
    const QString logo = Picture(QStringLiteral("logo.png"));
    const QString background = Plain(QStringLiteral("paper.pdf"), "%PDF-1.4\n%%EOF\n");

    SaveInvoiceRow(kReadBackNumber,
                   {{QStringLiteral("in_Client"), 5},
                    {QStringLiteral("in_Balance"), 1234.56},
                    {QStringLiteral("in_Version"), 4},
                    {QStringLiteral("in_ProjDescriptions"), QStringLiteral("Description")},
                    {QStringLiteral("in_ProjIdentifierLabel"), QStringLiteral("Matter:")},
                    {QStringLiteral("in_TotalLabel"), QStringLiteral("Total due")},
                    {QStringLiteral("in_HeaderHeight"), 150},
                    {QStringLiteral("in_FooterHeight"), 80},
                    {QStringLiteral("in_ShowHeaderLine"), 1},
                    {QStringLiteral("in_HeaderLineWidth"), 2},
                    {QStringLiteral("in_HeaderLineColor"), 255.0},
                    {QStringLiteral("in_FirstGroupOffset"), 14},
                    {QStringLiteral("in_InterProjectOffset"), 31},
                    {QStringLiteral("in_ColumnTextLeading"), 3},
                    {QStringLiteral("in_BodyLabelLeft"), 40},
                    {QStringLiteral("in_PageCountType"), 2},
                    {QStringLiteral("in_PrintDateType"), 1},
                    {QStringLiteral("in_LeftMargin"), 36},
                    {QStringLiteral("in_FieldInfo"), InvoiceSpecText::SpecArrayToString(InvoiceSpecText::FieldTable(saved))},
                    {QStringLiteral("in_ColumnInfo"), InvoiceSpecText::SpecArrayToString(InvoiceSpecText::ColumnTable(saved))},
                    {QStringLiteral("in_DrawInfo"), InvoiceSpecText::SpecArrayToString(InvoiceSpecText::DrawItemTable(saved))},
                    {QStringLiteral("in_Title"), QStringLiteral("INVOICE")},
                    {QStringLiteral("in_TitleFont"), QStringLiteral("DejaVu Sans")},
                    {QStringLiteral("in_TitleSize"), 24},
                    {QStringLiteral("in_TitleLeft"), 300},
                    {QStringLiteral("in_TitleTop"), 20},
                    {QStringLiteral("in_TitleBold"), 1},
                    {QStringLiteral("in_TitleItalic"), 1},
                    {QStringLiteral("in_TitleTextColor"), 65536.0},
                    {QStringLiteral("in_TitleFillColor"), 256.0},
                    {QStringLiteral("in_TitleBackFill"), 1},
                    {QStringLiteral("in_TitleUnderline"), 1},
                    {QStringLiteral("in_TitleLineWidth"), 3},
                    {QStringLiteral("in_TitleLineColor"), 1.0},
                    {QStringLiteral("in_TitleWidth"), 200},
                    {QStringLiteral("in_TitleHeight"), 40},
                    {QStringLiteral("in_TitleAlign"), 2},
                    {QStringLiteral("in_TitleLineSpacing"), 4},
                    {QStringLiteral("in_LogoFile"), Reference(logo)},
                    {QStringLiteral("in_LogoLeft"), 10},
                    {QStringLiteral("in_LogoTop"), 11},
                    {QStringLiteral("in_LogoLayer"), 1},
                    {QStringLiteral("in_LogoScale"), 100.0},
                    {QStringLiteral("in_PageSetup"), QString::fromLatin1(QByteArray("Letter;portrait").toBase64())},
                    {QStringLiteral("in_ShowLabels"), 1},
                    {QStringLiteral("in_TextFont"), QStringLiteral("DejaVu Serif")},
                    {QStringLiteral("in_FontSize"), 10},
                    {QStringLiteral("in_TotalHours"), 7.5},
                    {QStringLiteral("in_TotalCharges"), 1500.25},
                    {QStringLiteral("in_TotalNet"), 1400.0},
                    {QStringLiteral("in_TotalMarkup"), 50.0},
                    {QStringLiteral("in_TotalWriteoff"), 20.0},
                    {QStringLiteral("in_TotalTax1"), 30.0},
                    {QStringLiteral("in_TotalTax2"), 20.0},
                    {QStringLiteral("in_TotalTax3"), 10.0},
                    {QStringLiteral("in_BackgroundFile"), Reference(background)},
                    {QStringLiteral("in_IncludeColumnLabels"), 1},
                    {QStringLiteral("in_ColumnLabelTextColor"), 65280.0}});
    invoice.BuildInvoiceTemplateFromSavedRecord(*SavedInvoiceRow(kReadBackNumber));

    EXPECT_EQ(invoice.InvoiceNum, kReadBackNumber);
    EXPECT_EQ(invoice.ClientID, 5);
    EXPECT_EQ(invoice.Balance(), 1234.56);
    EXPECT_EQ(invoice.InvoiceVersion(), 4);
    EXPECT_EQ(invoice.InvoiceOptions()->DescriptionLabelStr, QStringLiteral("Description"));
    EXPECT_EQ(invoice.ProjLabelText(), QStringLiteral("Matter:"));
    EXPECT_EQ(invoice.TotalLabel, QStringLiteral("Total due"));
    EXPECT_EQ(invoice.GetHeaderHeight(), 150);
    EXPECT_EQ(invoice.GetFooterHeight(), 80);
    EXPECT_TRUE(invoice.Page.ShowHeaderLine);
    EXPECT_EQ(invoice.Page.HeaderLineWidth, 2);
    // Colours are saved as one number, red times 65536 plus green times 256 plus blue. So 255 is
    // pure blue here, and further down 65536 is QColor(1, 0, 0), 256 is QColor(0, 1, 0) and 65280,
    // which is 255 times 256, is pure green.
    EXPECT_EQ(invoice.Page.HeaderLineColor, QColor(0, 0, 255));
    EXPECT_EQ(invoice.Page.FirstGroupOffset, 14);
    EXPECT_EQ(invoice.Page.InterProjectOffset, 31);
    EXPECT_EQ(invoice.Page.ColumnTextLeading, 3);
    EXPECT_EQ(invoice.Page.BodyLabelLeft, 40);
    EXPECT_EQ(invoice.Page.PageCountType, 2);
    EXPECT_EQ(invoice.Page.PrintDateType, 1);
    EXPECT_EQ(invoice.Page.LeftMargin, 36);
    EXPECT_EQ(invoice.Title(), QStringLiteral("INVOICE"));
    EXPECT_EQ(invoice.Page.TitleFont, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(invoice.Page.TitleSize, 24);
    EXPECT_EQ(invoice.Page.TitleLeft, 300);
    EXPECT_EQ(invoice.Page.TitleTop, 20);
    EXPECT_TRUE(invoice.Page.TitleBold && invoice.Page.TitleItalic && invoice.Page.TitleUnderline && invoice.Page.TitleBackFill);
    EXPECT_EQ(invoice.Page.TitleTextColor, QColor(1, 0, 0));
    EXPECT_EQ(invoice.Page.TitleFillColor, QColor(0, 1, 0));
    EXPECT_EQ(invoice.Page.TitleLineColor, QColor(0, 0, 1));
    EXPECT_EQ(invoice.Page.TitleLineWidth, 3);
    EXPECT_EQ(invoice.Page.TitleWidth, 200);
    EXPECT_EQ(invoice.Page.TitleHeight, 40);
    EXPECT_EQ(invoice.Page.TitleAlign, 2);
    EXPECT_EQ(invoice.Page.TitleLineSpacing, 4);
    // The property holds the plain path again, so the base64 form stays confined to the saved row.
    // The page setup text is decoded in the same way.
    EXPECT_EQ(invoice.Page.LogoFile, logo);
    EXPECT_EQ(invoice.Page.LogoLeft, 10);
    EXPECT_EQ(invoice.Page.LogoTop, 11);
    EXPECT_EQ(invoice.Page.LogoLayer, 1);
    EXPECT_EQ(invoice.Page.LogoScale, 100);
    EXPECT_EQ(invoice.Page.PageSetupString, QStringLiteral("Letter;portrait"));
    EXPECT_TRUE(invoice.Page.ShowLabels);
    EXPECT_EQ(invoice.Page.TextFont, QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(invoice.Page.FontSize, 10);
    EXPECT_EQ(invoice.Page.BackgroundFile, background);
    EXPECT_TRUE(invoice.Page.IncludeColumnLabels);
    EXPECT_EQ(invoice.Page.ColumnLabelTextColor, QColor(0, 255, 0));
    const ReportSubTotals& totals = *invoice.ReportTotals;
    EXPECT_EQ(totals.hours, 7.5);
    EXPECT_EQ(totals.Total, 1500.25);
    EXPECT_EQ(totals.Net, 1400.0);
    EXPECT_EQ(totals.Markup, 50.0);
    EXPECT_EQ(totals.Writeoff, 20.0);
    EXPECT_EQ(totals.Tax1, 30.0);
    EXPECT_EQ(totals.Tax2, 20.0);
    EXPECT_EQ(totals.Tax3, 10.0);
    EXPECT_EQ(invoice.Layout().columns, saved.columns);
    EXPECT_EQ(invoice.Layout().gridLeft, saved.gridLeft);
    EXPECT_EQ(invoice.Layout().drawItems, saved.drawItems);
    ASSERT_EQ(invoice.Layout().fields.size(), 1);
    EXPECT_EQ(invoice.Layout().fields[0].part, QStringLiteral("F"));
    EXPECT_EQ(invoice.AmountDueLocation(), 1);
}

// Tells a column that is absent from one that is there but empty. An absent column leaves its
// property as it was, so a row with fewer columns doesn't wipe the page's settings.
TEST_F(InvoiceTemplateRebuildTest, MissingColumnsLeaveTheirPropertiesAndTotalsStartAfresh)
{
    invoice.Page.TextFont = QStringLiteral("Keep");
    invoice.Page.LogoFile = QStringLiteral("/kept/logo.png");
    invoice.Page.LeftMargin = 18;
    invoice.Title(QStringLiteral("Kept title"));
    invoice.SetAmountDueLocation(2);
    invoice.ReportTotals->Total = 99;
    Rebuild({QStringLiteral("in_Number"), QStringLiteral("in_TitleSize")}, {kReadBackNumber, 20});
    EXPECT_EQ(invoice.InvoiceNum, kReadBackNumber);
    EXPECT_EQ(invoice.Page.TitleSize, 20);
    EXPECT_EQ(invoice.Page.TextFont, QStringLiteral("Keep"));
    EXPECT_EQ(invoice.Page.LogoFile, QStringLiteral("/kept/logo.png"));
    EXPECT_EQ(invoice.Page.LeftMargin, 18);
    EXPECT_EQ(invoice.Title(), QStringLiteral("Kept title"));
    EXPECT_EQ(invoice.AmountDueLocation(), 2);
    // The totals are the exception: the row has no in_TotalCharges, yet the 99 set before is gone.
    // Totals belong to the invoice being read, so leftovers from before must not be added to it or
    // shown with it.
    EXPECT_EQ(invoice.ReportTotals->Total, 0.0);
}

TEST_F(InvoiceTemplateRebuildTest, ValuesOutsideThePageAreHeldToIt)
{
    // The column text has a first row of 36, which is not a column, and then one column with id 42
    // and width 900000. The literal is split after \x07 because a hex escape takes in all hex
    // digits that follow; joined up, the digits 42 would become part of the escape.
    Rebuild({QStringLiteral("in_PageSetup"), QStringLiteral("in_FontSize"), QStringLiteral("in_HeaderHeight"), QStringLiteral("in_FooterHeight"), QStringLiteral("in_TitleLeft"), QStringLiteral("in_ColumnInfo")},
            {QString::fromLatin1(QByteArray("A4").toBase64()), 100000, 99999, 72, -40,
             QStringLiteral("36\x07" "42\tTotal\t900000\x07")});
    EXPECT_EQ(invoice.Page.FontSize, ReportTemplateFile::kMaxTextSize);
    // In points, A4 is 595 wide and 842 high. The limits 900 here and 700 below lie just above
    // that, so the checks hold without fixing the exact size to which a value is cut. Header and
    // footer are limited together: 99999 is cut down although the footer's 72 would fit by itself.
    EXPECT_LT(invoice.GetHeaderHeight() + invoice.GetFooterHeight(), 900);
    EXPECT_EQ(invoice.Page.TitleLeft, 0);
    ASSERT_EQ(invoice.Layout().columns.size(), 1);
    EXPECT_LT(invoice.Layout().columns[0].width.Text().toInt(), 700);
}

// The saved value may arrive as a number, a text or NULL. Any non-zero number tried here counts as
// true, the word true counts in either case, and NULL or an empty text is false.
TEST_F(InvoiceTemplateRebuildTest, BooleansReadNumbersTextsAndNulls)
{
    struct Case {
        QVariant value;
        bool expected;
    };
    const Case cases[] = {
        {QStringLiteral("true"), true}, {QStringLiteral("TRUE"), true}, {QStringLiteral("false"), false},
        {QStringLiteral("1"), true},    {1, true},                      {2, true},
        {0, false},                     {QVariant(), false},
        {QString(), false},
    };
    for (const Case& c : cases) {
        // Starts from the opposite of the expected value, so a read that leaves the property alone
        // fails the check. The red on the next line serves the same purpose for the NULL colour,
        // which must turn black.
        invoice.Page.ShowHeaderLine = !c.expected;
        invoice.Page.ColumnLabelTextColor = Qt::red;
        Rebuild({QStringLiteral("in_ShowHeaderLine"), QStringLiteral("in_ColumnLabelTextColor")},
                {c.value, QVariant()});
        EXPECT_EQ(invoice.Page.ShowHeaderLine, c.expected) << c.value.toString().toStdString();
        EXPECT_EQ(invoice.Page.ColumnLabelTextColor, QColor(Qt::black));
    }
    // A NULL number reads as 0, a NULL text as "".
    invoice.Page.TitleAlign = 2;
    invoice.TotalLabel = QStringLiteral("Label");
    Rebuild({QStringLiteral("in_TitleAlign"), QStringLiteral("in_TotalLabel"), QStringLiteral("in_DrawInfo")},
            {QVariant(), QVariant(), QString()});
    EXPECT_EQ(invoice.Page.TitleAlign, 0);
    EXPECT_EQ(invoice.TotalLabel, QString());
    // An empty layout text means a layout without draw items. It isn't an error and leaves nothing
    // behind.
    EXPECT_TRUE(invoice.Layout().drawItems.isEmpty());
    // A font or a text size the invoice never set keeps the invoice's own:
    // the page's defaults, not a font without a name or a size of 0 or 1.
    invoice.Page.TitleFont = QStringLiteral("Font");
    invoice.Page.TextFont = QStringLiteral("Text font");
    invoice.Page.FontSize = 11;
    // Sizes of 0 are set on purpose: a NULL or 0 in the row must leave them at 0, and must not
    // raise them to the lowest size that limiting a value would give.
    invoice.Page.TitleSize = 0;
    invoice.Page.FieldSize = 0;
    Rebuild({QStringLiteral("in_TitleFont"), QStringLiteral("in_TextFont"), QStringLiteral("in_FontSize"), QStringLiteral("in_TitleSize")}, {QVariant(), QString(), 0, QVariant()});
    EXPECT_EQ(invoice.Page.TitleFont, QStringLiteral("Font"));
    EXPECT_EQ(invoice.Page.TextFont, QStringLiteral("Text font"));
    EXPECT_EQ(invoice.Page.FontSize, 11);
    EXPECT_EQ(invoice.Page.TitleSize, 0);
    EXPECT_EQ(invoice.Page.FieldSize, 0);
    // The counterpart to the check above: usable values in the same columns do replace what was
    // kept.
    Rebuild({QStringLiteral("in_TitleFont"), QStringLiteral("in_FontSize"), QStringLiteral("in_TitleSize")}, {QStringLiteral("Serif"), 9, 20});
    EXPECT_EQ(invoice.Page.TitleFont, QStringLiteral("Serif"));
    EXPECT_EQ(invoice.Page.FontSize, 9);
    EXPECT_EQ(invoice.Page.TitleSize, 20);
}

TEST_F(InvoiceTemplateRebuildTest, TheAmountDueStandsWhereFieldFiftyOneIs)
{
    struct Case {
        QList<std::pair<int, QString>> fields;
        int expected;
    };
    // The part of field 51 decides: H gives 0, F and B give 1, and a field table without field 51
    // gives 3. An empty table still counts as a table and gives 3 as well.
    const Case cases[] = {
        {{{24, QStringLiteral("H")}, {51, QStringLiteral("H")}}, 0},
        {{{51, QStringLiteral("F")}}, 1},
        {{{51, QStringLiteral("B")}}, 1},
        {{{24, QStringLiteral("H")}}, 3},
        {{}, 3},
    };
    for (const Case& c : cases) {
        // The value 2 is not expected in any of the cases, so a location that was left alone can't
        // pass as a result.
        invoice.SetAmountDueLocation(2);
        Rebuild({QStringLiteral("in_Version"), QStringLiteral("in_FieldInfo")}, {4, FieldText(c.fields, true)});
        EXPECT_EQ(invoice.AmountDueLocation(), c.expected) << c.fields.size();
    }
    // Without any field table the place stays.
    Invoice fresh{10};
    // Needs an Invoice of its own, because the loop has already fed field tables to the fixture's
    // invoice. A row without the in_FieldInfo column must not be treated like an empty field
    // table, so the 2 stays.
    fresh.SetAmountDueLocation(2);
    RecordSet row({QStringLiteral("in_Number")}, {{kReadBackNumber}});
    fresh.BuildInvoiceTemplateFromSavedRecord(row);
    EXPECT_EQ(fresh.AmountDueLocation(), 2);
}

TEST_F(InvoiceTemplateRebuildTest, OnlyBoundedPicturesAndPdfsAreTakenFromTheFile)
{
    const QString picture = Picture(QStringLiteral("logo.png"));
    const QString pdf = Plain(QStringLiteral("paper.pdf"), "%PDF-1.4\n%%EOF\n");
    const QString text = Plain(QStringLiteral("notes.txt"), "just words");
    const QString folder = folders.DataFile(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString fifo = folders.DataFile(QStringLiteral("pipe"));
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. The reader therefore has to look at the kind of file before it opens it;
    // otherwise this test would hang instead of failing.
    ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString large = folders.DataFile(QStringLiteral("large.png"));
    QFile::copy(picture, large);
    // The copy still begins as a valid PNG and is then stretched to 65 MiB, so it is the size that
    // has to get it refused, not the content.
    ASSERT_TRUE(QFile(large).resize(65LL * 1024 * 1024));

    struct Case {
        QString path;
        bool logoTaken;
        bool backgroundTaken;
    };
    // A PDF will do as a background but not as a logo, while a picture will do for both. A refused
    // file keeps the path the invoice had before instead of clearing it.
    const Case cases[] = {
        {picture, true, true},
        {pdf, false, true},
        {text, false, false},
        {folders.DataFile(QStringLiteral("gone.png")), false, false},
        {folder, false, false},
        {fifo, false, false},
        {large, false, false},
        {QString(), false, false},
    };
    for (const Case& c : cases) {
        // Set again for each case, since a path taken in one case would otherwise still be there
        // in the next and hide a refusal.
        invoice.Page.LogoFile = QStringLiteral("before.png");
        invoice.Page.BackgroundFile = QStringLiteral("before.pdf");
        const QString reference = c.path.isEmpty() ? QString() : Reference(c.path);
        Rebuild({QStringLiteral("in_LogoFile"), QStringLiteral("in_BackgroundFile")}, {reference, reference});
        EXPECT_EQ(invoice.Page.LogoFile, c.logoTaken ? c.path : QStringLiteral("before.png")) << c.path.toStdString();
        EXPECT_EQ(invoice.Page.BackgroundFile, c.backgroundTaken ? c.path : QStringLiteral("before.pdf"))
            << c.path.toStdString();
    }
}

TEST_F(InvoiceTemplateRebuildTest, LayoutTextIsReadAsItsVersionWroteIt)
{
    // An older invoice wrote its cells as they were: a backslash is itself.
    const QString raw = QStringLiteral("0\tFields\x07" "51\tDue \\t now\tF\x07");
    Rebuild({QStringLiteral("in_Version"), QStringLiteral("in_FieldInfo")}, {3, raw});
    // The first row of the text, 0 and Fields, is a heading and not a field, hence one field. In
    // the label a backslash and a t are two characters. In a version 4 text the same pair would be
    // read as a tab, so the version has to be known before the cells are decoded.
    ASSERT_EQ(invoice.Layout().fields.size(), 1);
    EXPECT_EQ(invoice.Layout().fields[0].label, QStringLiteral("Due \\t now"));

    // The current version escapes its cells, so a tab in a text comes back.
    Rebuild({QStringLiteral("in_Version"), QStringLiteral("in_FieldInfo")}, {4, FieldText({{51, QStringLiteral("H")}, {101, QStringLiteral("F")}}, true)});
    // Here the tab inside each field's text was escaped when written. Two fields with their parts
    // intact show that it was not taken for a cell border.
    ASSERT_EQ(invoice.Layout().fields.size(), 2);
    EXPECT_EQ(invoice.Layout().fields[1].fieldText, QStringLiteral("text\tof 101"));
    EXPECT_EQ(invoice.Layout().fields[1].part, QStringLiteral("F"));
    EXPECT_EQ(invoice.AmountDueLocation(), 0);
}

TEST_F(InvoiceTemplateRebuildTest, ALayoutTextBeyondAnyLayoutIsRefusedWithAMessage)
{
    // A first row far wider than any layout, and rows to pad to it.
    const QString huge = QString(20'000, u'\t') + QChar(0x07) + QString(200, QChar(0x07));
    // The first row has 20,000 tabs and so 20,001 cells, and 200 empty rows follow. Padding each
    // of the 201 rows to that width would make over four million cells from a text of about 20 KB,
    // so the size has to be judged before the table is built.
    Rebuild({QStringLiteral("in_Number"), QStringLiteral("in_Version"), QStringLiteral("in_ColumnInfo")}, {kReadBackNumber, 4, huge});
    // The refusal is reported once for the text, not once per row, and names invoice 57 so the
    // user can tell which invoice it concerns.
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(prompter->Messages().first().contains(QString::number(kReadBackNumber)))
        << prompter->Messages().first().toStdString();
    EXPECT_LE(invoice.Layout().columns.size(), InvoiceSpecText::kMaxRows);
}

// Tests the whole way from a saved number to the groups on screen. It adds a standard invoice row
// and a way to compare the resulting groups by job, grid and notes.
class ShowExistingInvoiceTest : public InvoiceReadBackTest {
protected:
    // Saves the invoice row without any lines; the tests add those themselves. The layout texts
    // are escaped from version 4 on, as the reader expects. Balance 40 and total 300 are plain
    // saved figures that don't have to agree with the lines, so a test can tell a value read from
    // one computed.
    void SaveRow(int version)
    {
        ReportLayout layout;
        for (const int id : {7, 11, 14, 13, 42})
            layout.columns.emplace_back().id = id;
        // Part H puts the amount due at location 0, unless the invoice is old enough to take the
        // location from the preferences.
        layout.AddField(FieldId::AmountDue).part = QStringLiteral("H");
        SaveInvoiceRow(kReadBackNumber, {{QStringLiteral("in_Version"), version},
                                 {QStringLiteral("in_Balance"), 40.0},
                                 {QStringLiteral("in_TotalCharges"), 300.0},
                                 {QStringLiteral("in_FieldInfo"), InvoiceSpecText::SpecArrayToString(
                                                      InvoiceSpecText::FieldTable(layout), version >= 4)},
                                 {QStringLiteral("in_ColumnInfo"), InvoiceSpecText::SpecArrayToString(
                                                       InvoiceSpecText::ColumnTable(layout), version >= 4)}});
    }

    // A plain copy of what identifies a group, so expected groups can be written as literals.
    struct Shown {
        int jobID;
        int gridNum;
        QStringList notes;
    };
    static std::vector<Shown> Groups(const Invoice& invoice)
    {
        std::vector<Shown> shown;
        for (const auto& group : invoice.GetInvoiceData()) {
            QStringList notes;
            for (const ReportRow& row : group->DataArr())
                notes << row.Text(QStringLiteral("Note"));
            shown.push_back({group->JobID, group->gridNum, notes});
        }
        return shown;
    }
    // Returns void so that ASSERT can be used. A wrong number of groups ends this helper before it
    // indexes past the shorter list, but the calling test carries on after it.
    static void ExpectGroups(const Invoice& invoice, const std::vector<Shown>& expected)
    {
        const std::vector<Shown> shown = Groups(invoice);
        ASSERT_EQ(shown.size(), expected.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].jobID, expected[i].jobID) << i;
            EXPECT_EQ(shown[i].gridNum, expected[i].gridNum) << i;
            EXPECT_EQ(shown[i].notes, expected[i].notes) << i;
        }
    }
};

TEST_F(ShowExistingInvoiceTest, ACurrentInvoiceComesBackGroupByGrid)
{
    SaveRow(4);
    // The arguments are invoice, job, grid, client, project, the text for the body field and the
    // description. The grid ties the row to its lines; grid 6 has a project row but no lines.
    SaveProject(kReadBackNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("Acme:Audit"), QStringLiteral("Yearly audit"));
    SaveProject(kReadBackNumber, 12, 2, QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("Acme:Audit"), QStringLiteral("Yearly audit"));
    SaveProject(kReadBackNumber, 7, 3, QStringLiteral("Acme"), QStringLiteral("Tax"), QStringLiteral("Acme:Tax"));
    SaveProject(kReadBackNumber, 12, 6, QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("Acme:Audit"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
    SaveLine(kReadBackNumber, 7, 3, QStringLiteral("$125.00"), 0, QStringLiteral("d"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$50.00"), 0, QStringLiteral("b"));
    SaveLine(kReadBackNumber, 12, 2, QStringLiteral("$25.00"), 0, QStringLiteral("c"));
    SaveLine(kReadBackNumber, -1, 4, QStringLiteral("-$1,050.00"), 47, QStringLiteral("pay"));
    SaveLine(kReadBackNumber, -2, 5, QStringLiteral("$10.00"), 54, QStringLiteral("adjust"));
    // The closing line a later balance-forward invoice wrote into this one.
    SaveLine(kReadBackNumber, -1, -1, QStringLiteral("-$300.00"), 0, QStringLiteral("closed"));
    // The argument after the grid is the rank of the subtotal: 1 comes back as the group's main
    // subtotal and 2 as its secondary one. The letter at the end becomes the group's TypeStr.
    SaveTotals(kReadBackNumber, 12, 1, 1, 150, QStringLiteral("Audit Subtotal"), QStringLiteral("T"));
    SaveTotals(kReadBackNumber, 12, 1, 2, 140, QStringLiteral("Time Subtotal"));
    SaveTotals(kReadBackNumber, 12, 2, 1, 25, QStringLiteral("Audit Subtotal"));
    SaveTotals(kReadBackNumber, 7, 3, 1, 125, QStringLiteral("Tax Subtotal"), QStringLiteral("E"));
    // Totals alone don't make a group: job 30 has neither lines nor a project row and is missing
    // from the expected groups.
    SaveTotals(kReadBackNumber, 30, 9, 1, 5, QStringLiteral("Subtotal only"));
    SaveLine(kReadBackNumber + 1, 12, 1, QStringLiteral("$1.00"), 0, QStringLiteral("another invoice"));

    ASSERT_TRUE(invoice.ShowExistingInvoice(kReadBackNumber));
    EXPECT_TRUE(invoice.IsExistingInvoice());
    EXPECT_EQ(invoice.RType, ReportType::Client);
    EXPECT_EQ(invoice.InvoiceNum, kReadBackNumber);
    EXPECT_EQ(invoice.Balance(), 40.0);
    EXPECT_EQ(invoice.ReportTotals->Total, 300.0);
    EXPECT_EQ(invoice.AmountDueLocation(), 0);
    // The lowest job number among the added lines, -1 and -2, is remembered.
    EXPECT_EQ(invoice.LastAddedID(), -2);
    EXPECT_EQ(invoice.DescriptionsSetting, 2);
    EXPECT_TRUE(invoice.isMulti);
    EXPECT_EQ(invoice.InvoiceJobIDs, (QList<int>{12, 7, -1, -2}));

    // Groups follow the grid number, not the job or the order of saving: job 12 appears in grids 1
    // and 2, job 7 in grid 3, and job 12 once more in grid 6. Line d was saved between a and b and
    // still lands in its own group.
    ExpectGroups(invoice, {{12, 1, {QStringLiteral("a"), QStringLiteral("b")}},
                           {12, 2, {QStringLiteral("c")}},
                           {7, 3, {QStringLiteral("d")}},
                           {12, 6, {}},
                           {-1, 4, {QStringLiteral("pay")}},
                           {-2, 5, {QStringLiteral("adjust")}},
                           // Shown after the added lines: it tells where the
                           // balance went.
                           {-1, -1, {QStringLiteral("closed")}}});
    const ReportGroups& groups = invoice.GetInvoiceData();
    const ReportData& audit = *groups[0];
    EXPECT_EQ(audit.client, QStringLiteral("Acme"));
    EXPECT_EQ(audit.project, QStringLiteral("Audit"));
    EXPECT_EQ(audit.company, QStringLiteral("Acme Inc."));
    EXPECT_EQ(audit.jobNum, QStringLiteral("J-Audit"));
    EXPECT_EQ(audit.estimate, 1500.5);
    EXPECT_EQ(audit.Address, QStringLiteral("1 Main St\nSpringfield"));
    EXPECT_EQ(audit.MainBodyFldStr, QStringLiteral("Acme:Audit"));
    EXPECT_EQ(audit.LabelForBodyFld, QStringLiteral("Matter:"));
    EXPECT_EQ(audit.ProjectDescription, QStringLiteral("Yearly audit"));
    EXPECT_EQ(audit.TypeStr, QStringLiteral("T"));
    ASSERT_TRUE(audit.Subtotals() && audit.SecondarySubtotals);
    // The 150 is the saved subtotal of grid 1. The job's other grid has its own saved subtotal of
    // 25, so the totals must be matched by grid as well as by job.
    EXPECT_EQ(audit.Subtotals()->Total, 150.0);
    EXPECT_EQ(audit.Subtotals()->GetName(), QStringLiteral("Audit Subtotal"));
    EXPECT_EQ(audit.SecondarySubtotals->GetName(), QStringLiteral("Time Subtotal"));
    // The second line of the group is b, saved as $50.00. The amount is shown in the format the
    // preferences ask for, so the expected text is built with the same formatter and not written
    // out.
    EXPECT_EQ(audit.DataArr()[1].Text(QStringLiteral("EntryTotal")),
              CurrencyFormat::FormatCurr(50.0, static_cast<int>(CurrencyFormat::kAmount)));
    // The job's later grid shows no description again.
    EXPECT_EQ(groups[1]->ProjectDescription, QString());
    EXPECT_EQ(groups[1]->Subtotals()->Total, 25.0);
    EXPECT_EQ(groups[2]->TypeStr, QStringLiteral("E"));
    // A project row without lines is still shown, as a group that has just its body text.
    EXPECT_TRUE(groups[3]->BodyFldOnly);
    EXPECT_EQ(groups[4]->PaymentCount, 1);
    EXPECT_TRUE(groups[4]->InvoiceAddition);
    EXPECT_EQ(groups[5]->AdjustmentCount, 1);
}

TEST_F(ShowExistingInvoiceTest, AnOlderInvoiceShowsOneGroupPerJob)
{
    // The saved layout would put the amount due at location 0. The expected 1 shows that an
    // invoice of version 1 takes the location from this preference instead.
    Prefs::BytePrefs(Prefs::kDefaultAmountDueLocation) = 1;
    SaveRow(1);
    // The grid is NULL in these project rows, so a project can be matched to its lines by job
    // alone.
    SaveProject(kReadBackNumber, 12, QVariant(), QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveProject(kReadBackNumber, 7, QVariant(), QStringLiteral("Acme"), QStringLiteral("Tax"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$50.00"), 0, QStringLiteral("b"));
    SaveLine(kReadBackNumber, 12, 2, QStringLiteral("$25.00"), 0, QStringLiteral("c"));
    SaveLine(kReadBackNumber, 7, 3, QStringLiteral("$125.00"), 0, QStringLiteral("d"));
    SaveLine(kReadBackNumber, -1, 4, QStringLiteral("-$50.00"), 47, QStringLiteral("pay"));
    SaveLine(kReadBackNumber, -2, 5, QStringLiteral("$10.00"), 54, QStringLiteral("adjust"));
    SaveTotals(kReadBackNumber, 12, 1, 1, 150, QStringLiteral("Audit Subtotal"));
    SaveTotals(kReadBackNumber, 7, 3, 1, 125, QStringLiteral("Tax Subtotal"));

    ASSERT_TRUE(invoice.ShowExistingInvoice(kReadBackNumber));
    EXPECT_EQ(invoice.AmountDueLocation(), 1);
    EXPECT_EQ(invoice.LastAddedID(), -2);
    // Groups follow the job list, 12, 7, -1, -2, and have grid number 0. Job 12 shows the lines of
    // its grid 1; line c from grid 2 is not among them, which agrees with the saved subtotal of
    // 150, the sum of 100 and 50.
    ExpectGroups(invoice, {{12, 0, {QStringLiteral("a"), QStringLiteral("b")}}, {7, 0, {QStringLiteral("d")}}, {-1, 0, {QStringLiteral("pay")}}, {-2, 0, {QStringLiteral("adjust")}}});
    const ReportGroups& groups = invoice.GetInvoiceData();
    EXPECT_EQ(groups[0]->project, QStringLiteral("Audit"));
    EXPECT_EQ(groups[0]->company, QString());
    EXPECT_EQ(groups[0]->Subtotals()->Total, 150.0);
    EXPECT_EQ(groups[1]->Subtotals()->Total, 125.0);
    EXPECT_EQ(groups[2]->client, QString());
    // No totals were saved for the payment, so its group has a null subtotal. Code that walks the
    // groups has to check before using it.
    EXPECT_FALSE(groups[2]->Subtotals());
}

TEST_F(ShowExistingInvoiceTest, NothingToShowIsNoInvoice)
{
    SaveRow(4);
    // The line belongs to the next invoice number, so invoice 57 has a row but no lines, and its
    // neighbour has a line but no row.
    SaveLine(kReadBackNumber + 1, 12, 1, QStringLiteral("$1.00"));
    // An invoice row without lines, a number with no row, no invoice file.
    EXPECT_FALSE(invoice.ShowExistingInvoice(kReadBackNumber));
    Invoice unknown{10};
    EXPECT_FALSE(unknown.ShowExistingInvoice(kReadBackNumber + 5));
    // Comes after the first two checks because they need the database. A new Invoice is used for
    // each case so that nothing from an earlier attempt is carried over.
    DBOps::CloseInvoiceBase();
    Invoice closed{11};
    EXPECT_FALSE(closed.ShowExistingInvoice(kReadBackNumber));
    EXPECT_FALSE(closed.IsExistingInvoice());
}

TEST_F(ShowExistingInvoiceTest, AnInvoiceWithoutAddedLinesAddsFromMinusOne)
{
    SaveRow(4);
    SaveProject(kReadBackNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
    ASSERT_TRUE(invoice.ShowExistingInvoice(kReadBackNumber));
    // With no added lines the counter stands at -1, while an invoice with lines -1 and -2 gives
    // -2.
    EXPECT_EQ(invoice.LastAddedID(), -1);
    // The project was saved without a description, so the setting is 0; the invoice above that has
    // descriptions gives 2.
    EXPECT_EQ(invoice.DescriptionsSetting, 0);
}

TEST_F(ShowExistingInvoiceTest, PaymentsAndAdjustmentsGoBackIntoTheirListsWithTheirAmounts)
{
    struct Case {
        QLocale locale;
        const char* symbol;
        const char* payment;
        const char* adjustment;
    };
    // The two cases use the separators in opposite roles. In -1.050,50 € the point groups
    // thousands and the comma starts the decimals, so a reader that assumed the American form
    // would not arrive at -1050.5.
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "$", "-$1,050.50", "$10.25"},
        {QLocale(QLocale::German, QLocale::Germany), "€", "-1.050,50 €", "10,25 €"},
    };
    SaveRow(4);
    SaveProject(kReadBackNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
    for (const Case& c : cases) {
        // Locale and symbol are set before the invoice is opened, because the amounts are saved as
        // text and turned into numbers while reading.
        UseLocale(c.locale);
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QString::fromUtf8(c.symbol);
        // Removes the payment and the adjustment of the previous pass; otherwise the second pass
        // would find two of each. The line of job 12 stays, as it is saved once for both passes.
        EXPECT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceDataTable WHERE ind_JobID < 0")));
        SaveLine(kReadBackNumber, -1, 2, QString::fromUtf8(c.payment), 47, QStringLiteral("pay"));
        SaveLine(kReadBackNumber, -2, 3, QString::fromUtf8(c.adjustment), 54, QStringLiteral("adjust"));

        Invoice reopened{20};
        ASSERT_TRUE(reopened.ShowExistingInvoice(kReadBackNumber));
        const ReportGroups& groups = reopened.GetInvoiceData();
        ASSERT_EQ(groups.size(), 3);
        ASSERT_EQ(reopened.Payments.size(), 1) << c.symbol;
        ASSERT_EQ(reopened.Adjustments.size(), 1) << c.symbol;
        // The list entry refers to the very group that is displayed, not to a copy with equal
        // content. Code that removes a payment can therefore find its group through the entry.
        EXPECT_EQ(reopened.Payments[0].Data, groups[1]);
        // Exact comparison works here because 1050.5 and 10.25 can be held in a double without
        // rounding.
        EXPECT_EQ(reopened.Payments[0].Amount, -1050.5) << c.symbol;
        EXPECT_EQ(reopened.Adjustments[0].Data, groups[2]);
        EXPECT_EQ(reopened.Adjustments[0].Amount, 10.25) << c.symbol;
    }
}

TEST_F(ShowExistingInvoiceTest, ALineAddedToABalanceForwardInvoiceNamesTheEarlierProject)
{
    const int client = AddClient(QStringLiteral("Acme"));
    AddProject(21, client, QStringLiteral("J-21"), QStringLiteral("Audit"));
    constexpr int kEarlier = 40;
    SaveInvoiceRow(kEarlier, {{QStringLiteral("in_Client"), client}});
    SaveProject(kEarlier, 21, 1, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveLine(kEarlier, 21, 1, QStringLiteral("$300.00"), 0, QStringLiteral("earlier"));

    invoice.InvoiceNum = kReadBackNumber;
    // Flag and source number have to be set before the line is added, since the project of the new
    // line is looked up through them. No project is passed to AddItem.
    invoice.IsBalanceForwardInvoice = true;
    invoice.BalanceFromInvoiceNum = kEarlier;
    const auto group = invoice.AddItem(InvoiceLineCode::kPreviousBalance, 300, QStringLiteral("$300.00"),
                                       QDate(2008, 1, 20), QStringLiteral("Invoice # 40"));
    ASSERT_TRUE(group);
    EXPECT_EQ(group->project, QStringLiteral("Audit"));
    EXPECT_EQ(group->client, QStringLiteral("Acme"));
    // The saved project row of the earlier invoice would give J-Audit, as in the test of a current
    // invoice. J-21 is the number given to AddProject, so it comes from the project itself.
    EXPECT_EQ(group->jobNum, QStringLiteral("J-21"));
}

TEST_F(ShowExistingInvoiceTest, APaymentOfAReopenedInvoiceComesOffForGood)
{
    SaveRow(4);
    SaveProject(kReadBackNumber, 12, 1, QStringLiteral("Acme"), QStringLiteral("Audit"));
    SaveLine(kReadBackNumber, 12, 1, QStringLiteral("$100.00"), 0, QStringLiteral("a"));
    const qint64 payment = SaveLine(kReadBackNumber, -1, 2, QStringLiteral("-$1,050.50"), 47, QStringLiteral("pay"));
    SaveTotals(kReadBackNumber, -1, 2, 1, -1050.5, QStringLiteral("Payment"));

    ASSERT_TRUE(invoice.ShowExistingInvoice(kReadBackNumber));
    // Remembered and not written as 40, so the check below concerns just the change: taking off a
    // payment of -1050.5 raises the balance by 1050.5.
    const double balance = invoice.Balance();
    // The payment is identified by the number of its saved row, not by its job number or its place
    // in the list.
    ASSERT_TRUE(invoice.RemovePayment(static_cast<int>(payment)));
    EXPECT_EQ(invoice.Balance(), balance + 1050.5);
    EXPECT_TRUE(invoice.Payments.isEmpty());

    // A second Invoice shares no memory with the first, so it can miss the payment only if the
    // removal reached the database.
    Invoice again{21};
    ASSERT_TRUE(again.ShowExistingInvoice(kReadBackNumber));
    ExpectGroups(again, {{12, 1, {QStringLiteral("a")}}});
}
