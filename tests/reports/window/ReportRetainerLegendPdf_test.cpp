// A report that shows rows paid from a retainer, rendered through its real
// report window and read back with pdftotext: the page says what the
// italic rows are and how the subtotals count them, and the subtotals add
// the rows shown as it says, to the cent.
#include "ReportWinTestFixture.h"

#include "reports/engine/ReportRowSource.h"
#include "support/ShownAmounts.h"

#include <QRegularExpression>

namespace {

class ReportRetainerLegendPdfTest : public ReportWinTest {
protected:
    ReportRetainerLegendPdfTest()
    {
        Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    }

    // The page's lines that hold the text, squeezed to single blanks.
    static QStringList PageLinesWith(const QString& page, const QString& text)
    {
        QStringList found;
        for (QString line : page.split(QLatin1Char('\n'))) {
            line = line.simplified();
            if (line.contains(text))
                found << line;
        }
        return found;
    }

    // The amounts a printed line ends with, in cents, last first.
    static QList<long long> TrailingAmounts(const QString& line)
    {
        QList<long long> amounts;
        QStringList words = line.split(QLatin1Char(' '));
        while (!words.isEmpty() && words.last().contains(QRegularExpression(QStringLiteral("^\\$?-?[\\d,]+\\.\\d\\d$")))) {
            amounts << CentsOf(words.takeLast());
        }
        return amounts;
    }
};

} // namespace

TEST_F(ReportRetainerLegendPdfTest, ThePageExplainsItsRetainerRowsAndItsSubtotalsCountThemAsItSays)
{
    // Audit: a deposit, a row paid from it and one billed; Review: billed
    // rows only.
    Add({.category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    Add({.day = kDay + 1, .hours = 2.5, .net = 312.5, .applied = true});
    Add({.day = kDay + 2, .hours = 1.25, .net = 156.25});
    Add({.project = Beta, .day = kDay + 3, .hours = 3, .net = 450.05});
    const QString legend = QStringLiteral("Paid by retainer (in italics): hours in subtotals, amounts not");

    struct Case {
        const char* name;
        QList<int> projects;
        int legends; // groups whose rows are paid from the retainer
    };
    const Case cases[] = {
        {"both projects", {Alpha, Beta}, 1},
        {"the project paid from the retainer", {Alpha}, 1},
        {"the project billed in full", {Beta}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->SetJobID(c.projects);
        report->Page.PageSetupString = LetterPageSetup();
        report->MakeReport(false, true);
        ReportWin* window = ReportWindows::RptWin(report->RWin());
        ASSERT_NE(window, nullptr);
        const QString page = PdfCheck::Text(window->Controller().Output().PDFPreviewFile());
        EXPECT_EQ(PageLinesWith(page, legend).size(), c.legends) << page.toStdString();
        if (c.projects.contains(Alpha)) {
            // The rows shown: the deposit of 1,000.00, 2.50 hours paid from
            // it and 1.25 hours billed at 156.25. The subtotal counts every
            // row's hours and leaves the paid row's 312.50 out.
            const QStringList subtotal = PageLinesWith(page, QStringLiteral("Audit Subtotal"));
            ASSERT_EQ(subtotal.size(), 1) << page.toStdString();
            const QList<long long> amounts = TrailingAmounts(subtotal.first());
            ASSERT_GE(amounts.size(), 3) << subtotal.first().toStdString();
            EXPECT_EQ(amounts.last(), 375) << subtotal.first().toStdString();
            EXPECT_EQ(amounts.first(), 115625) << subtotal.first().toStdString();
            // The legend follows the subtotal it explains.
            EXPECT_LT(page.indexOf(subtotal.first().section(QLatin1Char(' '), 0, 1)), page.indexOf(legend));
        }
        window->close();
        QApplication::processEvents();
    }
}

// A long group holds its first rows and streams the rest: a row paid from
// the retainer among the streamed ones still brings the legend, and the
// subtotal counts its hours.
TEST_F(ReportRetainerLegendPdfTest, ARowPaidFromTheRetainerPastTheHeldRowsBringsTheLegend)
{
    struct Limits {
        Limits()
        {
            ReportRowSource::SetLimits(20, 10);
            ReportControl::SetWholeGroupRows(0);
        }
        ~Limits()
        {
            ReportRowSource::SetLimits(before.first, before.second);
            ReportControl::SetWholeGroupRows(whole);
        }
        std::pair<qsizetype, qsizetype> before{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
        qsizetype whole = ReportControl::WholeGroupRows();
    } limits;
    // The retainer is the other project's: a group holding retainer
    // entries holds all its rows.
    Add({.project = Beta, .category = Retainer, .type = -4, .day = kDay - 50, .net = 1000});
    for (int i = 0; i < 40; ++i)
        Add({.day = kDay + i, .hours = 0.5, .net = 75});
    Add({.day = kDay + 60, .hours = 2, .net = 300, .applied = true});
    const auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->SetJobID(QList<int>{Alpha});
    report->Page.PageSetupString = LetterPageSetup();
    report->MakeReport(false, true);
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Controller().SettleSums());
    bool streams = false;
    for (const auto& group : report->ShownGroups())
        streams = streams || (group && group->RestRows);
    ASSERT_TRUE(streams);
    const QString page = PdfCheck::Text(window->Controller().Output().PDFPreviewFile());
    EXPECT_EQ(PageLinesWith(page, QStringLiteral("Paid by retainer (in italics)")).size(), 1) << page.toStdString();
    // 40 half hours and the 2 paid hours; 40 times 75.00.
    const QStringList subtotal = PageLinesWith(page, QStringLiteral("Audit Subtotal"));
    ASSERT_EQ(subtotal.size(), 1) << page.toStdString();
    const QList<long long> amounts = TrailingAmounts(subtotal.first());
    ASSERT_GE(amounts.size(), 3) << subtotal.first().toStdString();
    EXPECT_EQ(amounts.last(), 2200) << subtotal.first().toStdString();
    EXPECT_EQ(amounts.first(), 300000) << subtotal.first().toStdString();
    window->close();
    QApplication::processEvents();
}
