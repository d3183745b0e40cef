// Printing each list of the list manager from the rows a window hands over,
// to PDF files read back with pdftotext.
#include "core/Prefs.h"
#include "lists/ListPrinting.h"
#include "support/TempFolders.h"
#include "ui/PrintDialogs.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Returns standard output alone. A program that is missing or fails before writing gives an empty
// text, which the callers' checks then reject.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The PDF's text lines with runs of blanks as one, blank lines and page
// breaks left out.
QStringList pdfLines(const QString& pdf)
{
    QStringList lines = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\n'));
    QStringList kept;
    for (QString& line : lines) {
        // The form feed that marks a page break can precede the first line of a page, so it is
        // taken out before the line is tested and kept.
        line.remove(QLatin1Char('\f'));
        if (!line.trimmed().isEmpty())
            kept << line.simplified();
    }
    return kept;
}

// Prints to the PDF file it is given, or cancels when it has none.
class PdfPrintDialogs final : public PrintDialogs {
public:
    explicit PdfPrintDialogs(QString pdf) : m_pdf(std::move(pdf)) {}
    QString PageSetup(const QString&, QWidget*) override { return {}; }
    bool Print(QPrinter& printer, QWidget*) override
    {
        // An empty path leaves the printer untouched and answers false, as a cancelled dialog
        // would.
        if (m_pdf.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    }

private:
    QString m_pdf;
};

class ListPrintingTest : public ::testing::Test {
protected:
    // Preferences are shared by the whole process. They are reset before and after each test, so
    // titles and labels start from the defaults and no change reaches another test.
    ListPrintingTest() { Prefs::ResetArrays(); }
    ~ListPrintingTest() override
    {
        PrintDialogs::Set(nullptr);
        Prefs::ResetArrays();
    }
    QString pdf(const QString& name) const { return dir.filePath(name + QStringLiteral(".pdf")); }

    TempFolders folders;
    QTemporaryDir dir;
};

} // namespace

TEST_F(ListPrintingTest, EveryListPrintsItsLoadedRowsWithTitleAndLabels)
{
    // The term changes the title to "Customer List", while the label "Client code" stays as it is.
    Prefs::StringPrefs(Prefs::kClientTerm) = QStringLiteral("Customer");
    struct Case {
        int list;
        bool clientCodes;
        // The cells of each row, in the order the list expects them. A row whose cells are all
        // empty, as in the last case, yields no line.
        QList<QStringList> rows;
        QStringList lines;
    } cases[] = {
        {0, false, {{QStringLiteral("Acme")}, {QStringLiteral("acme")}}, {QStringLiteral("Customer List"), QStringLiteral("Acme"), QStringLiteral("acme")}},
        {0, true, {{QStringLiteral("Acme"), QStringLiteral("A1")}, {QStringLiteral("Beta"), QStringLiteral("")}},
         {QStringLiteral("Customer List"), QStringLiteral("Acme, Client code: A1"), QStringLiteral("Beta, Client code: ")}},
        {1, false, {{QStringLiteral("Acme"), QStringLiteral("Audit"), QStringLiteral("2001")}},
         {QStringLiteral("Project List"), QStringLiteral("Acme:Audit, Job number: 2001")}},
        {2, false, {{QStringLiteral("Research"), QStringLiteral("Activity"), QStringLiteral("$80.00")}, {QStringLiteral("Copies"), QStringLiteral("Expense"), QStringLiteral("NR")}},
         {QStringLiteral("Billing Categories List"), QStringLiteral("Research, Type: Activity, Rate: $80.00"), QStringLiteral("Copies, Type: Expense, Rate: NR")}},
        {3, false, {{QStringLiteral("Rush"), QStringLiteral("10.0%")}}, {QStringLiteral("Markups list"), QStringLiteral("Rush:  10.0%")}},
        {4, false, {{QStringLiteral("Pat Jones"), QStringLiteral("E1")}, {QStringLiteral(""), QStringLiteral("")}}, {QStringLiteral("User List"), QStringLiteral("Pat Jones:  E1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Must be set before the printout is built. When it is on, the label is printed even for
        // an empty code: "Beta, Client code: ".
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = c.clientCodes;
        const ListPrintout printout = ListPrinting::ForList(c.list, c.rows);
        QStringList expected = c.lines;
        // The text form has an empty line after the title, giving "Customer List", a blank line,
        // "Acme", "acme". The PDF comparison below leaves it out because pdfLines drops blank
        // lines.
        expected.insert(1, QString());
        EXPECT_EQ(ListPrinting::Text(printout), expected.join(QLatin1Char('\n')) + QLatin1Char('\n'));

        // Two cases share list 0, so the flag is part of the name: "00.pdf" without client codes
        // and "01.pdf" with them.
        const QString file = pdf(QString::number(c.list) + QString::number(c.clientCodes));
        ASSERT_TRUE(ListPrinting::SavePdf(printout, file));
        QStringList read;
        // The expected lines get the same treatment as those read back: the two blanks in "Rush:
        // 10.0%" become one and the blank after "Client code:" goes.
        for (const QString& line : c.lines)
            read << line.simplified();
        EXPECT_EQ(pdfLines(file), read);
    }
}

TEST_F(ListPrintingTest, ALongListGoesOnToFurtherPages)
{
    QList<QStringList> rows;
    for (int i = 1; i <= 150; ++i)
        rows << QStringList{QStringLiteral("Client %1").arg(i)};
    const QString file = pdf(QStringLiteral("long"));
    ASSERT_TRUE(ListPrinting::SavePdf(ListPrinting::ForList(0, rows), file));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // Takes what follows "Pages:" up to the end of that line. If pdfinfo is missing or prints no
    // such line, toInt() gives 0 and the check fails.
    EXPECT_GE(info.section(QStringLiteral("Pages:"), 1).trimmed().section(QLatin1Char('\n'), 0, 0).toInt(), 2);
    const QStringList lines = pdfLines(file);
    // 150 rows and one title: no row is lost at a page break, and neither the title nor a page
    // number is added on further pages.
    ASSERT_EQ(lines.size(), 151);
    EXPECT_EQ(lines.last(), QStringLiteral("Client 150"));
}

TEST_F(ListPrintingTest, ThePrintDialogPrintsOrCancels)
{
    const QList<QStringList> rows{{QStringLiteral("Rush"), QStringLiteral("10.0%")}};
    // With no path the dialog cancels, and Print must pass that on as false.
    PrintDialogs::Set(std::make_unique<PdfPrintDialogs>(QString()));
    EXPECT_FALSE(ListPrinting::Print(ListPrinting::ForList(3, rows), nullptr));

    const QString file = pdf(QStringLiteral("dialog"));
    // Replaces the cancelling dialog; the same rows now print and Print answers true.
    PrintDialogs::Set(std::make_unique<PdfPrintDialogs>(file));
    EXPECT_TRUE(ListPrinting::Print(ListPrinting::ForList(3, rows), nullptr));
    EXPECT_EQ(pdfLines(file), (QStringList{QStringLiteral("Markups list"), QStringLiteral("Rush: 10.0%")}));
    // Saving asks no dialog. A folder that doesn't exist makes it answer false.
    EXPECT_FALSE(ListPrinting::SavePdf(ListPrinting::ForList(3, rows), dir.filePath(QStringLiteral("no/such/dir.pdf"))));
}
