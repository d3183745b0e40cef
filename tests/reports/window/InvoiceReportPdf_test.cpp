// The printed invoice list rendered through the real report window: what
// its PDF says, read back with pdftotext.
#include "ReportWinTestFixture.h"

#include "data/DBOps.h"
#include "invoices/InvoicePrintDlgLogic.h"
#include "invoices/InvoiceReport.h"

namespace {

class InvoiceReportPdfTest : public ReportWinTest {
protected:
    InvoiceReportPdfTest()
    {
        EXPECT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qmmi"))));
        // Out of order, one outside the period and one hidden.
        AddInvoice(12, kDay + 5, QStringLiteral("Review of accounts"), 1234.56, false);
        AddInvoice(10, kDay, QStringLiteral("March audit"), 20.5, {});
        AddInvoice(11, kDay, QStringLiteral("Filing fees"), -10, {});
        AddInvoice(13, kDay + 6, QStringLiteral("Hidden work"), 500, true);
        AddInvoice(14, kDay + 40, QStringLiteral("Next quarter"), 999, {});
        Prefs::BoolPrefs(Prefs::kInvoicesHideChecked) = true;
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    }

    static void AddInvoice(int number, int day, const QString& description, double balance, const QVariant& hide)
    {
        EXPECT_TRUE(DBOps::InvoiceDB()->Execute(
            QStringLiteral("INSERT INTO InvoiceTable (in_Number, in_Date, in_Description, in_Balance, in_TotalCharges, "
                           "in_Hide, in_Client, in_HeaderHeight, in_FooterHeight, in_FieldInfo, in_ColumnInfo) "
                           "VALUES (?, ?, ?, ?, ?, ?, 1, 144, 72, '', '')"),
            {number, day, description, balance, balance + 100, hide}))
            << DBOps::InvoiceDB()->ErrorMessage().toStdString();
    }

    // The lines of the text that hold the needle, in order.
    static QStringList LinesWith(const QString& text, const QStringList& needles)
    {
        QStringList found;
        for (const QString& line : text.split(QLatin1Char('\n'))) {
            for (const QString& needle : needles) {
                if (line.contains(needle))
                    found << needle;
            }
        }
        return found;
    }

    // Checks one rendering of the list of kDay to kDay + 30.
    void CheckListText(const QString& pdf)
    {
        ASSERT_TRUE(QFileInfo::exists(pdf)) << pdf.toStdString();
        EXPECT_TRUE(PdfCheck::QpdfCheckPasses(pdf));
        const QString text = PdfCheck::Text(pdf);
        EXPECT_TRUE(text.contains(QStringLiteral("Invoice Report"))) << text.toStdString();
        for (const char* heading : {"Number", "Date", "Description", "Balance"})
            EXPECT_TRUE(text.contains(QLatin1String(heading))) << heading;
        // One line per listed invoice, by date and number.
        EXPECT_EQ(LinesWith(text, {QStringLiteral("March audit"), QStringLiteral("Filing fees"),
                                   QStringLiteral("Review of accounts"), QStringLiteral("Hidden work"),
                                   QStringLiteral("Next quarter")}),
                  QStringList({QStringLiteral("March audit"), QStringLiteral("Filing fees"),
                               QStringLiteral("Review of accounts")}))
            << text.toStdString();
        // Each line ends on its balance: no column beyond the four.
        for (const char* balance : {"20.50", "-10.00", "1,234.56"}) {
            const QRegularExpression line(QStringLiteral("\\s%1\\s*$").arg(QRegularExpression::escape(QLatin1String(balance))),
                                          QRegularExpression::MultilineOption);
            EXPECT_TRUE(line.match(text).hasMatch()) << balance << text.toStdString();
        }
        // The total is that of the balances printed above it, and says so.
        EXPECT_TRUE(text.contains(QStringLiteral("1,245.06"))) << text.toStdString();
        EXPECT_TRUE(text.contains(InvoiceReport::TotalNote())) << text.toStdString();
    }
};

TEST_F(InvoiceReportPdfTest, ThePreviewedListShowsOneLinePerInvoiceAndTheirTotal)
{
    InvoicePrintDlgLogic sheet;
    const int id = sheet.NewReport().ReportID;
    sheet.Print({kDay, kDay + 30}, true);
    const auto report = modReport::Find(id);
    ASSERT_TRUE(report);
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    CheckListText(window->Controller().Output().PDFPreviewFile());
    // Its window gone, so is the list.
    window->close();
    QApplication::processEvents();
    EXPECT_FALSE(modReport::Find(id));
}

TEST_F(InvoiceReportPdfTest, ThePrintedListLeavesNoWindowBehind)
{
    const int windows = ReportWindows::Count();
    InvoicePrintDlgLogic sheet;
    const int id = sheet.NewReport().ReportID;
    sheet.Print({kDay, kDay + 30}, false);
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CheckListText(print->printFile);
    EXPECT_EQ(ReportWindows::Count(), windows);
    EXPECT_FALSE(modReport::Find(id));
}

} // namespace
