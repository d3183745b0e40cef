// What a report prints, read back from its saved PDF with pdftotext -bbox:
// reports run over a temp data file with their default layouts, built on
// their page as the window builds them, and saved as PDF.
#include "core/Prefs.h"
#include "core/HoursAndMoney.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PdfCheck.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextColumn.h"
#include "support/ScriptedPrompter.h"

#include <QRegularExpression>

#include <QDir>
#include <QSet>
#include <QGraphicsScene>
#include <QMap>
#include <QLocale>
#include <QTemporaryDir>

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using PdfCheck::Word;

// The words of one page of the PDF.
QList<Word> OnPage(const QList<Word>& words, int page)
{
    QList<Word> out;
    for (const Word& w : words)
        if (w.page == page)
            out << w;
    return out;
}

bool Has(const QList<Word>& words, const QString& text)
{
    return std::any_of(words.cbegin(), words.cend(), [&](const Word& w) { return w.text == text; });
}

// The text that starts at word `first` and runs on to the right along its
// line, word by word, while the gap to the next word is at most one space.
QString RunFrom(const QList<Word>& words, const Word& first, double gap)
{
    QString text = first.text;
    double right = first.xMax;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Word& w : words) {
            if (w.page == first.page && std::abs(w.yMin - first.yMin) < 1 && w.xMin > right - 0.5
                && w.xMin - right <= gap) {
                text += QLatin1Char(' ') + w.text;
                right = w.xMax;
                grew = true;
                break;
            }
        }
    }
    return text;
}

FieldSpec FooterField(int id, int left, int top)
{
    FieldSpec f;
    f.id = id;
    f.left = left;
    f.top = top;
    f.part = QStringLiteral("F");
    return f;
}

class PrintedReport : public SubtotalsTestFile {
protected:
    PrintedReport()
    {
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        // Dates in their day-month-year form, as the C locale writes them.
        QLocale::setDefault(QLocale::c());
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
    }
    ~PrintedReport() override
    {
        for (int id : ids)
            modReport::RemoveReportDictEntry(id);
    }

    // A report of the type over every entry, its default layout set up as
    // a run sets it up, with the page number in its footer.
    std::shared_ptr<ReportControl> NewReport(ReportType type, const QString& title, bool runSetsUp = false)
    {
        auto report = modReport::NewReportControl();
        ids << report->ReportID;
        report->RType = type;
        report->IncludeTime = report->IncludeExpenses = true;
        report->IncludeMarked = report->IncludeUnmarked = true;
        report->IncludeInvoicedEntries = report->IncludeInvoices = true;
        report->FirstDate = kDay - 100;
        report->LastDate = kDay + 100;
        report->SetJobID(QList<int>{Alpha, Beta});
        report->Employees = {1};
        report->Title(title);
        // As a report from the setup dialog: the run lays it out.
        if (runSetsUp)
            return report;
        report->Summarize = type == ReportType::Summary || type == ReportType::MultiSummary
                            || type == ReportType::ClientSummary || type == ReportType::ProjectTotals;
        report->isMulti = type == ReportType::MultiProject || type == ReportType::MultiSummary
                          || type == ReportType::Client || type == ReportType::ClientSummary
                          || type == ReportType::Timekeeper;
        report->SetupLayout();
        report->Page.PageCountType = 2;
        report->Layout().fields << FooterField(32, 300, 20);
        report->SetInited(true);
        return report;
    }

    // The report run, built on its page and saved as PDF; the first page
    // is kept as a picture for review.
    QString Print(ReportControl& report, const QString& picture)
    {
        report.MakeReport(false, true);
        if (report.ShownGroups().isEmpty())
            return {};
        ReportPage page;
        ReportPageBuild build(page, report.ReportID);
        build.Build(report.ShownGroups());
        PDFReportPrinter printer(report, build.PrintModel());
        const QString file = printer.PrintDoc(out.path());
        if (!file.isEmpty()) {
            const QString named = qEnvironmentVariable("QM_TEST_PICTURES");
            const QString folder = named.isEmpty() ? QDir::current().filePath(QStringLiteral("test-pictures")) : named;
            QDir().mkpath(folder);
            const QStringList args{QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                   QStringLiteral("-f"),   QStringLiteral("1"),  QStringLiteral("-l"),
                                   QStringLiteral("1"),    QStringLiteral("-singlefile")};
            PdfCheck::run(QStringLiteral("pdftoppm"), args + QStringList{file, QDir(folder).filePath(picture)});
        }
        return file;
    }

    int AddCategory(int id, const QString& name) const
    {
        Exec(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES (?, ?, ?, "
                             "150, 0)"),
             {id, name, name});
        return id;
    }

    void Rename(int client, const QString& name) const
    {
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Name = ? WHERE cl_ID = ?"), {name, client});
    }

    QList<int> ids;
    ScriptedPrompter::Scope prompter;
    QTemporaryDir out;
};

} // namespace

TEST_F(PrintedReport, APageThatCarriesOnALongNoteHasTheHeaderTheColumnLabelsAndItsPageNumber)
{
    Prefs::BoolPrefs(Prefs::kWrapNotesByDefault) = true;
    Add({.day = kDay, .hours = 1, .net = 100});
    const int longOne = Add({.day = kDay + 1, .hours = 2, .net = 200});
    Add({.day = kDay + 2, .hours = 3, .net = 300});
    QStringList note;
    for (int i = 0; i < 1500; ++i)
        note << QStringLiteral("word%1").arg(i);
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = ? WHERE de_ID = ?"),
         {note.join(QLatin1Char(' ')), longOne});

    auto report = NewReport(ReportType::Project, QStringLiteral("Matter Notes"));
    const QString file = Print(*report, QStringLiteral("long-note-first-page"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const int pages = PdfCheck::Pages(file);
    ASSERT_GE(pages, 3);
    const QList<Word> words = PdfCheck::Words(file);
    // The note is all there.
    EXPECT_TRUE(Has(words, QStringLiteral("word0")));
    EXPECT_TRUE(Has(words, QStringLiteral("word1499")));
    const double fieldSize = Prefs::BytePrefs(Prefs::kReportFieldSize);
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QList<Word> page = OnPage(words, p);
        for (const QString& heading : {QStringLiteral("Matter"), QStringLiteral("Notes"), QStringLiteral("Acme"),
                                       QStringLiteral("Audit"), QStringLiteral("Hours")})
            EXPECT_TRUE(Has(page, heading)) << heading.toStdString();
        // The client's name in the header, at the size of the fields.
        for (const Word& w : page)
            if (w.text == QLatin1String("Acme")) {
                EXPECT_LT(w.yMax, 140);
                EXPECT_GT(w.yMax - w.yMin, 0.8 * fieldSize);
            }
        // "Page n" in the footer.
        const auto pageWord = std::find_if(page.cbegin(), page.cend(), [&](const Word& w) {
            return w.text == QLatin1String("Page") && RunFrom(page, w, 8) == QStringLiteral("Page %1").arg(p);
        });
        ASSERT_NE(pageWord, page.cend());
        EXPECT_GT(pageWord->yMin, 600);
        // The note carries on below the column labels and above the footer.
        const auto hours = std::find_if(page.cbegin(), page.cend(),
                                        [](const Word& w) { return w.text == QLatin1String("Hours"); });
        ASSERT_NE(hours, page.cend());
        for (const Word& w : page) {
            if (w.text.startsWith(QLatin1String("word"))) {
                EXPECT_GT(w.yMin, hours->yMax) << w.text.toStdString();
                EXPECT_LT(w.yMax, pageWord->yMin) << w.text.toStdString();
            }
        }
    }
}

TEST_F(PrintedReport, TextThatDoesNotFitItsColumnEndsInASignAndDatesShowWhole)
{
    const int court = AddCategory(5, QStringLiteral("Court Appearance"));
    Rename(acme, QStringLiteral("García Holdings 0000"));
    Rename(baker, QStringLiteral("García Holdings 0001"));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Name = ? WHERE pr_ID = ?"),
         {QStringLiteral("Smith\tJones"), Alpha});
    int entries = 0;
    for (int i = 0; i < 6; ++i, ++entries)
        Add({.project = i % 2 ? Beta : Alpha, .category = court, .day = kDay + 29 + i, .hours = 1, .net = 10.0 + i});

    struct Case {
        ReportType type;
        const char* picture;
    };
    for (const Case& c : {Case{ReportType::Timekeeper, "timekeeper-report-first-page"},
                          Case{ReportType::MultiProject, "multi-project-report-first-page"},
                          Case{ReportType::Category, "category-report-first-page"}}) {
        SCOPED_TRACE(StoredNumber(c.type));
        auto report = NewReport(c.type, QStringLiteral("Billing"));
        report->Categories = {court};
        const QString file = Print(*report, QString::fromLatin1(c.picture));
        ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        const QList<Word> words = PdfCheck::Words(file);
        const double space = report->Page.FontSize * 0.6;
        int dates = 0;
        int names = 0;
        const QRegularExpression wholeDate(QStringLiteral("^02/\\d\\d/2008$"));
        for (const Word& w : words) {
            const QString run = RunFrom(words, w, space);
            // Each row's date, whole, in the date preference's form: "02/13/2008".
            if (w.text.startsWith(QLatin1String("02/")) && !wholeDate.match(w.text).hasMatch())
                ADD_FAILURE() << "a date cut to " << run.toStdString();
            if (wholeDate.match(w.text).hasMatch())
                ++dates;
            // A name is whole or shows that it is cut.
            const bool startsName = w.text == QStringLiteral("García") || w.text == QLatin1String("Court")
                                    || w.text == QLatin1String("Smith");
            if (!startsName)
                continue;
            ++names;
            const bool whole = run.startsWith(QStringLiteral("García Holdings 000"))
                               || run.startsWith(QLatin1String("Court Appearance"))
                               || run.startsWith(QLatin1String("Smith Jones"));
            EXPECT_TRUE(whole || run.contains(QChar(0x2026))) << run.toStdString();
        }
        EXPECT_EQ(dates, entries);
        EXPECT_GT(names, 0);
    }
}

TEST_F(PrintedReport, LettersAreNotJoinedSoTheTextIsFoundAsWritten)
{
    Add({.hours = 1, .net = 100});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = ?"), {QStringLiteral("filing office fluff")});
    auto report = NewReport(ReportType::Project, QStringLiteral("Office filing"));
    const QString file = Print(*report, QStringLiteral("letters-first-page"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<Word> words = PdfCheck::Words(file);
    for (const QString& word : {QStringLiteral("filing"), QStringLiteral("office"), QStringLiteral("fluff"),
                                QStringLiteral("Office")})
        EXPECT_TRUE(Has(words, word)) << word.toStdString() << "\n" << PdfCheck::Text(file).toStdString();
}

TEST_F(PrintedReport, AClientSummaryHeadsEveryPageWithTheClientAndPrintsItsSubtotalLabelsAtTheFieldSize)
{
    Rename(acme, QStringLiteral("García Holdings 0000"));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Name = 'Matter 01' WHERE pr_ID = ?"), {Alpha});
    constexpr int kSecond = 11;
    AddProject(kSecond, acme, QStringLiteral("1008"), QStringLiteral("Matter 02"));
    // Enough categories for more than a page.
    for (int i = 0; i < 60; ++i) {
        const int category = 10 + i % 40;
        if (i < 40)
            AddCategory(category, QStringLiteral("Work %1").arg(i, 2, 10, QLatin1Char('0')));
        Add({.project = i % 2 ? kSecond : int(Alpha), .category = category, .day = kDay + i, .hours = 1,
             .net = 10.0 + i});
    }
    auto report = NewReport(ReportType::ClientSummary, QStringLiteral("Client Summary Report"), true);
    report->SetJobID(QList<int>{Alpha, kSecond});
    const QString file = Print(*report, QStringLiteral("client-summary-first-page"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const int pages = PdfCheck::Pages(file);
    ASSERT_GE(pages, 2);
    const QList<Word> words = PdfCheck::Words(file);
    // The height of a word at the field size, as the header's client shows.
    double fieldHeight = 0;
    for (int p = 1; p <= pages; ++p) {
        SCOPED_TRACE(p);
        const QList<Word> page = OnPage(words, p);
        const auto client = std::find_if(page.cbegin(), page.cend(), [&](const Word& w) {
            return w.text == QLatin1String("Client:") && w.yMax < 140;
        });
        ASSERT_NE(client, page.cend());
        EXPECT_TRUE(RunFrom(page, *client, 8).startsWith(QStringLiteral("Client: García Holdings 0000")))
            << RunFrom(page, *client, 8).toStdString();
        EXPECT_FALSE(std::any_of(page.cbegin(), page.cend(), [](const Word& w) {
            return w.yMax < 120 && w.text == QLatin1String("Project:");
        }));
        fieldHeight = client->yMax - client->yMin;
    }
    int labels = 0;
    QStringList subtotals;
    for (const Word& w : words) {
        const QString run = RunFrom(words, w, 8);
        const bool subtotal = w.text == QLatin1String("Matter") && run.endsWith(QStringLiteral("Subtotal"));
        if ((!w.text.startsWith(QStringLiteral("García")) && !subtotal) || w.yMax < 140)
            continue;
        // A subtotal label or a group's heading, at the size of the fields.
        ++labels;
        EXPECT_NEAR(w.yMax - w.yMin, fieldHeight, 0.5) << run.toStdString();
        if (subtotal)
            subtotals << run;
    }
    EXPECT_GE(labels, 4);
    // Each matter's line names its matter; the header names the client.
    EXPECT_EQ(subtotals, (QStringList{QStringLiteral("Matter 01 Subtotal"), QStringLiteral("Matter 02 Subtotal")}));
}

TEST_F(PrintedReport, AClientSummaryByCategoryNamesEachCategoryOnceInsideTheMargin)
{
    Rename(acme, QStringLiteral("Kowalski / Holdings"));
    constexpr int kSecond = 11;
    AddProject(kSecond, acme, QStringLiteral("1008"), QStringLiteral("Lease"));
    const int filing = AddCategory(5, QStringLiteral("Filing"));
    const int court = AddCategory(6, QStringLiteral("Hearing"));
    Add({.project = Alpha, .category = filing, .day = kDay, .hours = 1.25, .net = 187.5});
    Add({.project = Alpha, .category = court, .day = kDay + 1, .hours = 2.5, .net = 375});
    Add({.project = kSecond, .category = filing, .day = kDay + 2, .hours = 0.75, .net = 112.5});
    auto report = NewReport(ReportType::ClientSummary, QStringLiteral("Client Summary Report"), true);
    report->SetJobID(QList<int>{Alpha, kSecond});
    report->SubtotalOnSubsort = true;
    report->SubSortCol = QStringLiteral("Billing Category");
    const QString file = Print(*report, QStringLiteral("client-summary-by-category"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<Word> words = PdfCheck::Words(file);
    const QString text = PdfCheck::Text(file);
    // The body starts at the projects' headings: nothing is printed left of
    // them, outside the page's margin.
    const auto heading = std::find_if(words.cbegin(), words.cend(),
                                      [](const Word& w) { return w.text == QLatin1String("Project:"); });
    ASSERT_NE(heading, words.cend());
    QMap<QString, int> shown;
    for (const Word& w : words) {
        ++shown[w.text];
        EXPECT_GE(w.xMin, heading->xMin - 1) << w.text.toStdString() << "\n" << text.toStdString();
    }
    // Each category row is named, each figure printed once on its row and
    // once more only where a subtotal adds it.
    EXPECT_EQ(shown.value(QStringLiteral("Filing")), 2) << text.toStdString();
    EXPECT_EQ(shown.value(QStringLiteral("Hearing")), 1) << text.toStdString();
    EXPECT_EQ(shown.value(QStringLiteral("187.50")), 1) << text.toStdString();
    EXPECT_EQ(shown.value(QStringLiteral("375.00")), 1) << text.toStdString();
    EXPECT_EQ(shown.value(QStringLiteral("562.50")), 1) << text.toStdString();
    EXPECT_GE(shown.value(QStringLiteral("112.50")), 1) << text.toStdString();
}

TEST_F(PrintedReport, TheProjectTotalsReportHeadsItsProjectsWithTheProjectTerm)
{
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Matter");
    Add({.day = kDay, .hours = 1, .net = 100});
    Add({.project = Beta, .day = kDay, .hours = 2, .net = 200});
    auto report = NewReport(ReportType::ProjectTotals, QStringLiteral("Totals"));
    const QString file = Print(*report, QStringLiteral("project-totals"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<Word> words = PdfCheck::Words(file);
    EXPECT_TRUE(Has(words, QStringLiteral("Matter"))) << PdfCheck::Text(file).toStdString();
    EXPECT_FALSE(Has(words, QStringLiteral("Category"))) << PdfCheck::Text(file).toStdString();
}

TEST_F(PrintedReport, ASubtotalLabelCutForALongNameKeepsItsTermWhole)
{
    Prefs::StringPrefs(Prefs::kSubtotalTerm) = QStringLiteral("Subtotal");
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Name = ? WHERE pr_ID = ?"),
         {QStringLiteral("Very Long Matter Name of the Consolidated Holdings Incorporated Group and Partners of the Northern and Western Counties Limited"), Alpha});
    for (int i = 0; i < 4; ++i)
        Add({.project = i % 2 ? Beta : int(Alpha), .day = kDay + i, .hours = 1, .net = 10.0 + i});
    auto report = NewReport(ReportType::MultiProject, QStringLiteral("Project Report"));
    const QString file = Print(*report, QStringLiteral("subtotal-label-cut"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QString text = PdfCheck::Text(file, false);
    int cut = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // The only cut text of the page is the subtotal label's.
        if (!line.contains(QChar(0x2026)))
            continue;
        ++cut;
        // Cut inside the name, before the term.
        EXPECT_TRUE(line.trimmed().endsWith(QStringLiteral("Limited Subtotal"))) << line.toStdString();
    }
    EXPECT_GE(cut, 1) << text.toStdString();
}

TEST_F(PrintedReport, ThePageCountAndThePrintDateBesideItNeverTouchInPrint)
{
    for (int i = 0; i < 4; ++i)
        Add({.day = kDay + i, .hours = 1, .net = 100});
    auto report = NewReport(ReportType::Project, QStringLiteral("Footer"));
    report->Page.PageCountType = 4;
    report->Page.PrintDateType = 2;
    // The print date set just right of the page count's rectangle, as the
    // editor places a field beside another.
    report->MakeReport(false, true);
    ASSERT_FALSE(report->ShownGroups().isEmpty());
    int right = 0;
    {
        ReportPage page;
        ReportPageBuild build(page, report->ReportID);
        build.Build(report->ShownGroups());
        for (const PrintText& t : build.PrintModel().texts)
            if (t.Look().id == FieldId::PageCount && !t.Look().isLabel)
                right = t.rect.right() + 1;
    }
    ASSERT_GT(right, 300);
    report->Layout().fields << FooterField(33, right + 3, 20);
    const QString file = Print(*report, QStringLiteral("page-count-and-print-date"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<Word> words = PdfCheck::Words(file);
    const auto count = std::find_if(words.cbegin(), words.cend(),
                                    [](const Word& w) { return w.text.startsWith(QLatin1String("1/1")); });
    const auto printed = std::find_if(words.cbegin(), words.cend(),
                                      [](const Word& w) { return w.text == QLatin1String("Printed"); });
    ASSERT_NE(count, words.cend()) << PdfCheck::Text(file).toStdString();
    ASSERT_NE(printed, words.cend()) << PdfCheck::Text(file).toStdString();
    EXPECT_GE(printed->xMin - count->xMax, 1.5) << PdfCheck::Text(file).toStdString();
}

// A page count wider than the layout's sample ("13/13" for "1/1") takes the
// room beside its field and prints in the size of the print date beside it,
// never shrunk to a fraction of it.
TEST_F(PrintedReport, AWidePageCountPrintsInTheSizeOfTheFooterBesideIt)
{
    for (int i = 0; i < 1000; ++i)
        Add({.day = kDay + i % 300, .hours = 1, .net = 100});
    auto report = NewReport(ReportType::Project, QStringLiteral("Footer"));
    report->Page.PageCountType = 4;
    report->Page.PrintDateType = 2;
    report->MakeReport(false, true);
    ASSERT_FALSE(report->ShownGroups().isEmpty());
    // The print date beside the page count, as the editor places a field
    // beside another.
    int right = 0;
    {
        ReportPage page;
        ReportPageBuild build(page, report->ReportID);
        build.Build(report->ShownGroups());
        for (const PrintText& t : build.PrintModel().texts)
            if (t.Look().id == FieldId::PageCount && !t.Look().isLabel)
                right = t.rect.right() + 1;
    }
    ASSERT_GT(right, 300);
    report->Layout().fields << FooterField(33, right + 40, 20);
    const QString file = Print(*report, QStringLiteral("wide-page-count"));
    ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    const QList<Word> words = PdfCheck::Words(file);
    static const QRegularExpression counted(QStringLiteral("^\\d\\d/\\d\\d$"));
    const auto count = std::find_if(words.crbegin(), words.crend(),
                                    [](const Word& w) { return counted.match(w.text).hasMatch(); });
    const auto printed = std::find_if(words.crbegin(), words.crend(),
                                      [](const Word& w) { return w.text == QLatin1String("Printed"); });
    ASSERT_NE(count, words.crend()) << "fewer than ten pages: " << PdfCheck::Text(file).toStdString();
    ASSERT_NE(printed, words.crend()) << PdfCheck::Text(file).toStdString();
    const double countHeight = count->yMax - count->yMin;
    const double printedHeight = printed->yMax - printed->yMin;
    EXPECT_GE(countHeight, 0.9 * printedHeight) << count->text.toStdString() << " " << countHeight << " against "
                                                << printedHeight;
}

TEST_F(PrintedReport, DatesPrintWithTheYearInFullAndHoursTotalsGroupAsMoneyDoes)
{
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    for (int i = 0; i < 3; ++i)
        Add({.day = kDay + i, .hours = 600, .net = 60000});
    struct Case {
        const char* locale;
        QString firstDay;  // the rows' first date
        QString dateForm;  // today's date as the footer prints it
        QString hours;     // the hours total
        QString money;     // the charges total
    };
    const Case cases[] = {
        {"de_DE", QStringLiteral("15.01.2008"), QStringLiteral("dd.MM.yyyy"), QStringLiteral("1.800,00"),
         QStringLiteral("$180.000,00")},
        {"en_US", QStringLiteral("1/15/2008"), QStringLiteral("M/d/yyyy"), QStringLiteral("1,800.00"),
         QStringLiteral("$180,000.00")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(k.locale)));
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
        auto report = NewReport(ReportType::Project, QStringLiteral("Hours"));
        report->Page.PrintDateType = 1;
        report->Layout().fields << FooterField(33, 100, 20);
        const QString file = Print(*report, QStringLiteral("dates-and-totals-") + QString::fromLatin1(k.locale));
        ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        const QList<Word> words = PdfCheck::Words(file);
        const QString text = PdfCheck::Text(file);
        for (const QString& shown : {k.firstDay, QDate::currentDate().toString(k.dateForm), k.hours, k.money})
            EXPECT_TRUE(Has(words, shown)) << shown.toStdString() << "\n" << text.toStdString();
    }
}

TEST_F(PrintedReport, DefaultColumnsAreAsWideAsTheirNamesWhereThePageHasRoom)
{
    const int court = AddCategory(5, QStringLiteral("Court Appearance"));
    Rename(acme, QStringLiteral("Dupré & \"Söhne\""));
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Name = ? WHERE pr_ID = ?"),
         {QStringLiteral("Claim \"A\" & Réclamation"), Alpha});
    for (int i = 0; i < 4; ++i)
        Add({.project = Alpha, .category = court, .day = kDay + i, .hours = 1, .net = 10.0 + i});
    const QString longest = QStringLiteral("O'Malley & Co asked for every letter, memo and note of the file read "
                                           "again, page by page, before the hearing");
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = ?"), {longest});

    struct Case {
        ReportType type;
        QStringList whole;
    };
    const Case cases[] = {
        // Categories and notes in columns; the client and project head the group.
        {ReportType::MultiProject, {QStringLiteral("Court Appearance")}},
        // Clients and projects in columns; the category heads the group.
        {ReportType::Category, {QStringLiteral("Dupré & \"Söhne\""), QStringLiteral("Claim \"A\" & Réclamation")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(StoredNumber(c.type));
        auto report = NewReport(c.type, QStringLiteral("Billing"));
        report->Categories = {court};
        const QString file = Print(*report, QStringLiteral("fitted-columns-%1").arg(StoredNumber(c.type)));
        ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        const QString printed = PdfCheck::Text(file, false);
        for (const QString& name : c.whole)
            EXPECT_TRUE(printed.contains(name)) << name.toStdString() << "\n" << printed.toStdString();
        // A note wider than the page's room shows where it is cut.
        if (c.type == ReportType::MultiProject) {
            EXPECT_FALSE(printed.contains(longest));
            const QRegularExpression cut(QStringLiteral("O'Malley & Co[^\\n]*\u2026"));
            EXPECT_TRUE(cut.match(printed).hasMatch()) << printed.toStdString();
        }
        // The grid stays on the page.
        for (const Word& w : PdfCheck::Words(file))
            EXPECT_LE(w.xMax, 612) << w.text.toStdString();
    }
}

// Clients and matters whose long names read alike up to where a column or
// a subtotal line cuts them: every line keeps what tells it from the others
// whole, the code or the matter's name after its client's, and shows "…"
// where its name is cut, in print as on the page.
TEST_F(PrintedReport, ALongNameCutToItsColumnKeepsTheCodeOrMatterThatTellsItApart)
{
    Prefs::StringPrefs(Prefs::kProjectTerm) = QStringLiteral("Matter");
    Prefs::StringPrefs(Prefs::kSubtotalTerm) = QStringLiteral("Subtotal");
    const QString longName = QStringLiteral("Kowalski Verm\u00F6gensverwaltungsgesellschaft & Partner mbH "
                                            "Immobilien und Beteiligungen, Grundbesitzverwaltung und Treuhand "
                                            "Nordrhein-Westfalen");
    // Four clients of one name in letter case and Unicode form, told apart
    // by their codes, and one more of the name with a longer end, whose
    // eight matters differ in their last word alone.
    const QString twins[] = {longName, longName.toUpper(), longName.toLower(),
                             QString(longName).replace(QStringLiteral("\u00F6"), QStringLiteral("o\u0308"))};
    QList<int> projects;
    QStringList ends; // what each line keeps whole
    for (int k = 1; k <= 4; ++k) {
        const int twin = AddClient(twins[k - 1]);
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = ? WHERE cl_ID = ?"), {QStringLiteral("KOW%1").arg(k), twin});
        AddProject(100 + k, twin, QStringLiteral("K%1").arg(k), QStringLiteral("Beratung"));
        projects << 100 + k;
        ends << QStringLiteral(" (KOW%1):Beratung").arg(k);
    }
    const int berlin = AddClient(longName + QStringLiteral(" Berlin"));
    for (int k = 1; k <= 8; ++k) {
        AddProject(200 + k, berlin, QStringLiteral("B%1").arg(k), QStringLiteral("Verfahren %1").arg(k));
        projects << 200 + k;
        ends << QStringLiteral(":Verfahren %1").arg(k);
    }
    for (int i = 0; i < projects.size(); ++i) {
        const int project = projects.at(i);
        const int client = Count(QStringLiteral("SELECT pr_Client FROM ProjectTable WHERE pr_ID = ?"), {project});
        Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, de_Charges, "
                            "de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Hours, de_Note) "
                            "VALUES (?, ?, 1, 100, ?, ?, ?, 1, 0, 1, 'entry')"),
             {project, client, 100 + i, kDay, 100 + i});
    }
    const QString sign(QChar(0x2026));
    // The texts cut, each ending in what it keeps after a cut in its name,
    // are as many as the lines, all different: the ends, as read, in order.
    const auto expectCut = [&](const QStringList& texts, const QString& after) {
        QStringList kept;
        for (const QString& text : texts) {
            const QString shown = text.normalized(QString::NormalizationForm_C);
            for (const QString& end : std::as_const(ends)) {
                if (shown.endsWith(end + after)) {
                    kept << end;
                    // Cut inside the name, which keeps its own end.
                    EXPECT_TRUE(shown.chopped(end.size() + after.size()).contains(sign)) << shown.toStdString();
                    EXPECT_FALSE(shown.chopped(end.size() + after.size()).endsWith(sign)) << shown.toStdString();
                }
            }
        }
        QStringList sorted = kept;
        sorted.sort();
        QStringList wanted = ends;
        wanted.sort();
        EXPECT_EQ(sorted, wanted) << texts.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(QSet<QString>(texts.cbegin(), texts.cend()).size(), texts.size())
            << texts.join(QLatin1Char('\n')).toStdString();
    };
    const auto cutLines = [&](const QString& file, const QString& after) {
        QStringList found;
        for (const QString& line : PdfCheck::Text(file, false).split(QLatin1Char('\n'))) {
            if (line.contains(sign) && line.trimmed().endsWith(after))
                found << line.trimmed();
        }
        return found;
    };

    // The project totals: a line for each matter, its name cut to the column
    // on the page and in print alike.
    {
        SCOPED_TRACE("project totals");
        auto report = NewReport(ReportType::ProjectTotals, QStringLiteral("Long Names"));
        report->SetJobID(projects);
        report->MakeReport(false, true);
        ASSERT_FALSE(report->ShownGroups().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        ReportPage page;
        ReportPageBuild build(page, report->ReportID);
        build.Build(report->ShownGroups());
        // The layout's three columns, and no other: the names as stored,
        // kept for the export, are no column of the page.
        QStringList screen;
        int columns = 0;
        for (QGraphicsItem* item : page.Scene().items()) {
            auto* column = qobject_cast<TextColumn*>(item->toGraphicsObject());
            if (!column || !column->isVisible())
                continue;
            ++columns;
            if (!column->Cell(1).contains(QLatin1Char(':')))
                continue;
            for (int n = 1; n <= column->RowCount(); ++n)
                screen << column->ShownCell(n);
        }
        EXPECT_EQ(columns, 3);
        ASSERT_EQ(screen.size(), projects.size());
        expectCut(screen, QString());
        PDFReportPrinter printer(*report, build.PrintModel());
        const QString file = printer.PrintDoc(out.path());
        ASSERT_FALSE(file.isEmpty());
        QStringList printed = cutLines(file, QString());
        expectCut(printed, QString());
        // One rule cuts them on the page and in print.
        for (QString& line : printed)
            line = line.normalized(QString::NormalizationForm_C);
        for (QString& line : screen)
            line = line.normalized(QString::NormalizationForm_C);
        EXPECT_EQ(printed, screen);
    }
    // The timekeeper's report by matter: each matter's subtotal line names
    // it, cut before its code or matter and the term.
    {
        SCOPED_TRACE("timekeeper by matter");
        auto report = NewReport(ReportType::Timekeeper, QStringLiteral("Long Names"));
        report->SetJobID(projects);
        report->SubSortCol = Globals::ProjStr(0);
        report->SubtotalOnSubsort = true;
        const QString file = Print(*report, QStringLiteral("long-names-timekeeper"));
        ASSERT_FALSE(file.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        expectCut(cutLines(file, QStringLiteral(" Subtotal")), QStringLiteral(" Subtotal"));
    }
}
