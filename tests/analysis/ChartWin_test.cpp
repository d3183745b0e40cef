// The chart window on tables built by hand: pie and bar, the share under
// the pointer, the "Other" fold, more items than a chart shows, an empty
// total, printing to PDF, and pictures of each kind for review.
#include "analysis/ChartWin.h"

#include "analysis/AnalysisDetailsWin.h"
#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/UtilitiesDates.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/PrintDialogs.h"
#include "ui/cColorList.h"

#include <QAbstractBarSeries>
#include <QApplication>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QValueAxis>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPieSlice>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The total is always 200, so an amount is twice its share, whatever the shares add up to. The
// table comes back changeable, so a test can set names and dates before init().
std::shared_ptr<AnalysisTable> tableOf(int kind, const QList<double>& shares)
{
    auto table = std::make_shared<AnalysisTable>();
    table->kind = kind;
    table->total = 200;
    for (qsizetype i = 0; i < shares.size(); ++i)
        table->items.append({QStringLiteral("Item %1").arg(i + 1), shares.at(i), shares.at(i) * 2});
    return table;
}

// Prints into the PDF file it is given after a page setup that is A4.
class PdfPrintDialogs final : public PrintDialogs {
public:
    explicit PdfPrintDialogs(QString pdf) : m_pdf(std::move(pdf)) {}
    // Answers in place of the page setup dialog with A4 across and no margins, as the text the
    // preferences store.
    QString PageSetup(const QString&, QWidget*) override
    {
        return PageSetupText::FromLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
    }
    // Returning true stands for a user who pressed Print. The printer is turned to the PDF file
    // here, before anything is drawn on it.
    bool Print(QPrinter& printer, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_pdf);
        return true;
    }

private:
    QString m_pdf;
};

// Keeps a picture of the window for review when QM_TEST_PICTURES names a
// folder.
void keepPicture(const QImage& picture, const QString& name)
{
    // Without the variable no picture is written, so an ordinary run leaves no files behind.
    if (!qEnvironmentVariableIsSet("QM_TEST_PICTURES"))
        return;
    const QString folder = qEnvironmentVariable("QM_TEST_PICTURES");
    // A failed ASSERT leaves just this helper; the calling test is marked failed but runs on.
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(picture.save(QDir(folder).filePath(name)));
}

// The window, the preferences, the note's delay and the print dialogs are all shared by the whole
// process. The constructor and destructor therefore set and clear them around each test.
class ChartWinTest : public ::testing::Test {
protected:
    ChartWinTest()
    {
        // The reset comes first, or it would wipe the colours. A colour is stored as red * 65536 +
        // green * 256 + blue, so number 3 is 30 * 65536 + 200 * 256 + 40 = 2017320.
        Prefs::ResetArrays();
        // Fifteen colours of their own: the n-th is (10 n, 200, 40).
        for (int i = 0; i < Prefs::kChartColorCount; ++i)
            Prefs::DoublePrefs(Prefs::ChartColor(i)) = (10 * i) * 65536 + 200 * 256 + 40;
        // A minute, so that no note closes by itself during a slow run. Tests that want one closed
        // shorten its own timer.
        InfoCloseTimer::SetDelayForTesting(60000);
    }
    ~ChartWinTest() override
    {
        // The window goes before the preferences are reset, so nothing it stores on its way out
        // reaches the next test. Current() is null when a test opened none or has deleted it.
        if (ChartWin* open = ChartWin::Current())
            delete open;
        InfoCloseTimer::SetDelayForTesting(0);
        PrintDialogs::Set(nullptr);
        Prefs::ResetArrays();
    }
    // The same numbers as the constructor stores; the two must be changed together.
    static QColor colour(int n) { return QColor(10 * n, 200, 40); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
};

} // namespace

TEST_F(ChartWinTest, ThePieShowsTheShareOfTheSliceUnderThePointerFromTheFoldedSlices)
{
    ChartWin* win = ChartWin::Shared();
    // Item 2 folds into "Other" with item 4; item 3 comes second.
    win->init(tableOf(0, {50, 0.6, 30, 0.4, 19}), 0);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Time analysis chart"));
    EXPECT_TRUE(win->ChartTypeRB(0)->isChecked());
    const QList<QPieSlice*> slices = win->Slices();
    // Five items give four slices: 50, 30 and 19 keep theirs, and 0.6 and 0.4 become one of 1.0.
    ASSERT_EQ(slices.size(), 4);
    const QStringList names{QStringLiteral("Item 1"), QStringLiteral("Item 3"), QStringLiteral("Item 5"),
                            QStringLiteral("Other")};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(slices.at(k)->label(), names.at(k));
        EXPECT_EQ(slices.at(k)->color(), colour(k));
    }

    // The indexes are those of the folded slices. Index 1 must tell 30.00%, the share of item 3;
    // looking it up in the table's items would tell that of item 2, 0.6.
    const std::pair<int, const char*> hovers[] = {{1, "30.00%"}, {3, "1.00%"}, {0, "50.00%"}};
    for (const auto& [slice, text] : hovers) {
        // Sends the slice's own signal, so the test needs no real pointer over the window.
        emit slices.at(slice)->hovered(true);
        ASSERT_TRUE(win->Info());
        EXPECT_EQ(win->Info()->label()->text(), QString::fromLatin1(text));
        // While one note is open, moving over another slice opens none.
        infoWin* open = win->Info();
        // The neighbour, going round from the last slice to the first: 3 leads to 0.
        emit slices.at((slice + 1) % 4)->hovered(true);
        EXPECT_EQ(win->Info(), open);
        // The note's time runs out.
        open->Closer()->setInterval(5);
        // Starting a running timer again makes it count from now, with the 5 ms just set instead
        // of the minute.
        open->Closer()->start();
        // Waits at most 200 times 10 ms, about two seconds, and stops as soon as the note is gone.
        for (int wait = 0; wait < 200 && win->Info(); ++wait)
            QTest::qWait(10);
        EXPECT_FALSE(win->Info());
    }
}

TEST_F(ChartWinTest, TheBarChartHasOneBarPerItemAndNoPointerNote)
{
    ChartWin* win = ChartWin::Shared();
    win->init(tableOf(1, {50, 0.6, 30}), 0);
    // Opens a note first, so that the switch to bars has one to hide.
    emit win->Slices().at(0)->hovered(true);
    ASSERT_TRUE(win->Info());
    // Switching takes the note out of sight and keeps the choice for the
    // next chart.
    win->ChartTypeRB(1)->click();
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kAnalysisChartType), 1);
    // The note is hidden, not deleted, and still counts as the open one until its timer ends.
    ASSERT_TRUE(win->Info());
    EXPECT_FALSE(win->Info()->isVisible());
    EXPECT_TRUE(win->Slices().isEmpty());
    QChart* chart = win->ChartCanvas()->chart();
    ASSERT_EQ(chart->series().size(), 1);
    auto* bars = qobject_cast<QAbstractBarSeries*>(chart->series().front());
    ASSERT_TRUE(bars);
    ASSERT_EQ(bars->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bars->barSets().at(i)->color(), colour(i));
        // Each item has a bar set of its own, with its value at its own place: set 2 holds 30 at
        // index 2. A set has one colour, so this is what lets the bars differ. The 0.6 keeps its
        // bar, as bars do not fold.
        EXPECT_DOUBLE_EQ(bars->barSets().at(i)->at(i), win->Table()->items.at(i).share);
    }
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Charges analysis chart"));
    // The largest share, 50, is already a round end for the scale.
    EXPECT_DOUBLE_EQ(win->Plan().scaleTop, 50);
}

TEST_F(ChartWinTest, MoreThanSixteenItemsShowSixteenAndSaySo)
{
    QList<double> shares;
    // Seventeen equal shares of about 5.88, one item more than a chart draws.
    for (int i = 0; i < 17; ++i)
        shares << 100.0 / 17;
    ChartWin* win = ChartWin::Shared();
    win->init(tableOf(3, shares), 1);
    // isHidden() tells whether the label itself was hidden, whatever the state of the window
    // around it.
    EXPECT_FALSE(win->OverloadWarningST()->isHidden());
    // Sixteen bars and the seventeenth item as "Other", named in the note.
    ASSERT_EQ(win->Plan().parts.size(), 17);
    EXPECT_EQ(win->Plan().parts.last().name, ChartPlan::OtherName());
    EXPECT_EQ(win->ChartCanvas()->chart()->title(),
              QStringLiteral("Other holds the value past the first 16."));
    // The window draws fewer items but leaves the table whole.
    EXPECT_EQ(win->Table()->items.size(), 17);
    // A second analysis reuses the window with its own title.
    win->init(tableOf(4, {60, 40}), 1);
    EXPECT_EQ(ChartWin::Shared(), win);
    // The same window object is used again, so the warning of the last chart has to be taken back.
    EXPECT_TRUE(win->OverloadWarningST()->isHidden());
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Timekeepers analysis chart"));
}

TEST_F(ChartWinTest, ATotalOfNothingDrawsAnEmptyChartWithItsNote)
{
    ChartWin* win = ChartWin::Shared();
    // The sum is -3, so there is nothing to draw, and the negative value adds its own note after
    // the first.
    win->init(tableOf(2, {0, 0, -3}), 0);
    EXPECT_TRUE(win->Slices().isEmpty());
    EXPECT_TRUE(win->Plan().empty);
    EXPECT_EQ(win->ChartCanvas()->chart()->title(),
              ChartPlan::EmptyNote() + QLatin1Char(' ') + ChartPlan::NegativeNote());
    // The plan is made anew for the bars and must come out empty there as well.
    win->ChartTypeRB(1)->click();
    EXPECT_TRUE(win->Plan().empty);
    EXPECT_TRUE(win->ChartCanvas()->chart()->title().startsWith(ChartPlan::EmptyNote()));
}

TEST_F(ChartWinTest, TheWindowOpensWhereItClosedAndAtLeastItsSmallestSize)
{
    ChartWin* win = ChartWin::Shared();
    win->init(tableOf(0, {100}), 0);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kChartWinLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kChartWinTop), 100);
    EXPECT_GE(win->width(), 500);
    EXPECT_GE(win->height(), 300);
    // Larger than the smallest size both ways, so the stored numbers can only come from this
    // resize.
    win->resize(640, 420);
    win->close();
    QApplication::processEvents();
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kChartWinWidth), 640);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kChartWinHeight), 420);
}

TEST_F(ChartWinTest, EachChartKindDrawsItsColoursAndIsKeptAsAPicture)
{
    // The colours a new preferences file starts with.
    Prefs::InitChartColors();
    // Loaded after the line above has replaced the fixture's colours; it is the colour of the
    // first item.
    const QColor first = ChartColors::Load().front();
    ChartWin* win = ChartWin::Shared();
    // The shares add up to 100. The last one, 0.5, folds in the pie and has its own bar in the
    // other chart.
    auto table = tableOf(0, {40, 25, 15, 12.5, 5, 2, 0.5});
    table->items[0].name = QStringLiteral("Research");
    table->items[1].name = QStringLiteral("Drafting");
    for (int type : {0, 1}) {
        SCOPED_TRACE(type);
        win->init(table, type);
        win->resize(700, 420);
        // Layout and painting wait for events; without this the picture could show the chart at
        // its old size.
        QApplication::processEvents();
        const QImage picture = win->ChartCanvas()->grab().toImage();
        keepPicture(win->grab().toImage(), type == 0 ? QStringLiteral("analysis-pie-chart.png")
                                                     : QStringLiteral("analysis-bar-chart.png"));
        QChart* chart = win->ChartCanvas()->chart();
        // The picture counts device pixels while the chart counts logical ones. At a ratio of 2
        // the chart's point (100, 50) is pixel (200, 100).
        const qreal ratio = picture.devicePixelRatio();
        if (type == 1) {
            // Inside the first bar, halfway up, the bar's own colour.
            auto* series = chart->series().front();
            // The first bar stands at 0 across and runs up to 40, so 20 is its middle.
            const QPointF middle = chart->mapToPosition(QPointF(0, 20), series);
            EXPECT_EQ(picture.pixelColor((middle * ratio).toPoint()), first);
        } else {
            // A point well inside the largest slice (it starts at the bottom
            // of the circle and runs over the right-hand side first).
            const QRectF plot = chart->plotArea();
            // 40 % of the circle is 144 degrees. Counted from the bottom over the right, the point
            // straight to the right lies at 90, well inside the slice. A quarter of the plot's
            // height is also less than the radius of a circle that fills it.
            const QPointF inside = plot.center() + QPointF(plot.height() * 0.25, 0);
            EXPECT_EQ(picture.pixelColor((inside * ratio).toPoint()), first);
        }
    }
}

TEST_F(ChartWinTest, PrintingFillsThePageWithTheChart)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    // Set() takes over the dialogs, and the fixture's destructor takes them out again.
    PrintDialogs::Set(std::make_unique<PdfPrintDialogs>(pdf));
    ChartWin* win = ChartWin::Shared();
    auto table = tableOf(0, {62.5, 37.5});
    table->items[0].name = QStringLiteral("Research");
    table->items[1].name = QStringLiteral("Drafting");
    win->init(table, 1);
    // No page setup is stored yet, so this run also has to ask for one and keep the answer, which
    // the next line checks.
    win->_FilePrint_Action();
    EXPECT_FALSE(Prefs::StringPrefs(Prefs::kPageSetup).isEmpty());
    QProcess text;
    // Reads the text back with an outside program that must be on the path; the last argument
    // sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // Also false when the program could not be started, so a missing tool fails here and not as
    // missing words.
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const char* word : {"Research", "Drafting", "62.50%", "37.50%"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word << "\n" << words.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // The stored page setup's page: A4 across.
    const QString pageInfo = QString::fromUtf8(info.readAllStandardOutput());
    // A4 across in points: 297 mm is 842 and 210 mm is 595.
    EXPECT_TRUE(pageInfo.contains(QStringLiteral("842 x 595"))) << pageInfo.toStdString();
    // Scaled to the page: the chart's background reaches the far right of
    // the page near its top, beyond the size the chart has on the screen.
    QProcess raster;
    // 30 dots per inch is enough to look at one colour; the page is about 351 pixels wide. The
    // single-file option keeps a page number out of the name, so the picture is exactly page.png.
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("30"),
                                               QStringLiteral("-singlefile"), pdf, dir.filePath(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(30000));
    const QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    keepPicture(page, QStringLiteral("analysis-bar-chart-printed.png"));
    // 95 % across and 10 % down, where a chart left at its screen size would show bare paper.
    const QColor far = page.pixelColor(page.width() * 95 / 100, page.height() / 10);
    // The three channels together may be off by 6, for rounding on the way through the PDF. White
    // paper would be off by 35 + 30 + 25 = 90.
    EXPECT_LE(std::abs(far.red() - 220) + std::abs(far.green() - 225) + std::abs(far.blue() - 230), 6)
        << far.name().toStdString();
}

TEST_F(ChartWinTest, AfterAChartTypeChangeTheNextNoteWaitsForTheThreeSecondsOfTheLast)
{
    ChartWin* win = ChartWin::Shared();
    win->init(tableOf(0, {50, 30, 20}), 0);
    emit win->Slices().at(0)->hovered(true);
    infoWin* first = win->Info();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // To the bars and back within the note's time: the note is gone from
    // sight, and the pie opens no other until that time is up.
    win->ChartTypeRB(1)->click();
    win->ChartTypeRB(0)->click();
    // Both switches redraw the chart, yet the hidden note remains the current one and so blocks
    // the next.
    EXPECT_EQ(win->Info(), first);
    EXPECT_FALSE(first->isVisible());
    // Slices() is asked again because the pie was built anew; pointers from before the switch no
    // longer belong to it.
    emit win->Slices().at(1)->hovered(true);
    EXPECT_EQ(win->Info(), first);
    EXPECT_FALSE(first->isVisible());

    // Lets the note's time run out now instead of after the fixture's minute.
    first->Closer()->setInterval(5);
    first->Closer()->start();
    for (int wait = 0; wait < 200 && win->Info(); ++wait)
        QTest::qWait(10);
    ASSERT_FALSE(win->Info());
    emit win->Slices().at(1)->hovered(true);
    ASSERT_TRUE(win->Info());
    EXPECT_TRUE(win->Info()->isVisible());
    // The text is that of the slice hovered now, not of the first note's 50.00%.
    EXPECT_EQ(win->Info()->label()->text(), QStringLiteral("30.00%"));
}

TEST_F(ChartWinTest, AtItsFirstSizeTheBarChartShowsEveryNameWholeInColoursOfItsOwnOnARoundScale)
{
    Prefs::InitChartColors();
    // Lengths from one letter to three words, so that names needing several lines stand beside
    // names that need one.
    const char* names[] = {"Acme: Alpha", "Bolt: Beta matter", "Research", "Drafting", "Court appearances",
                           "Travel", "Copies", "Phone calls", "Meetings with client", "Letters", "E",
                           "Filing", "Discovery", "Depositions", "Trial preparation", "Billing review"};
    // 16 is the most items drawn one by one, and one more than the palette has colours.
    for (const int count : {3, 5, 16}) {
        SCOPED_TRACE(count);
        // The shares lie one below, on and one above the average in turn: for 3 items about 32.33,
        // 33.33 and 34.33. All stay above zero, so each item has a bar to compare.
        QList<double> shares;
        for (int i = 0; i < count; ++i)
            shares << 100.0 / count + (i % 3) - 1;
        auto table = tableOf(2, shares);
        for (int i = 0; i < count; ++i)
            table->items[i].name = QString::fromLatin1(names[i]);
        ChartWin* win = ChartWin::Shared();
        win->init(table, 1);
        QApplication::processEvents();
        // The names have to fit at this size, so the rest would prove little in a larger window.
        ASSERT_EQ(win->size(), QSize(500, 300));
        keepPicture(win->grab().toImage(), QStringLiteral("analysis-bar-chart-%1.png").arg(count));

        QStringList texts;
        // Reads the texts as they are drawn. The names handed to the chart would be whole even
        // where a label was cut to fit.
        for (QGraphicsItem* item : win->ChartCanvas()->scene()->items()) {
            // A hidden text is not on the screen and must not count as a name shown.
            if (!item->isVisible())
                continue;
            if (auto* simple = dynamic_cast<QGraphicsSimpleTextItem*>(item))
                texts << simple->text();
            else if (auto* rich = dynamic_cast<QGraphicsTextItem*>(item))
                texts << rich->toPlainText();
        }
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(texts.contains(QString::fromLatin1(names[i]))) << names[i];
        // A cut label may end in three dots or in the single ellipsis character.
        for (const QString& text : texts)
            EXPECT_FALSE(text.contains(QStringLiteral("...")) || text.contains(QChar(0x2026))) << text.toStdString();

        QChart* chart = win->ChartCanvas()->chart();
        auto* bars = qobject_cast<QAbstractBarSeries*>(chart->series().front());
        ASSERT_TRUE(bars);
        for (int i = 0; i < count; ++i) {
            for (int k = 0; k < i; ++k)
                EXPECT_NE(bars->barSets().at(i)->color(), bars->barSets().at(k)->color()) << i << " " << k;
        }
        auto* scale = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
        ASSERT_TRUE(scale);
        // The ticks include both ends, so 5 ticks make 4 steps.
        const double step = scale->max() / (scale->tickCount() - 1);
        const double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 || std::abs(mantissa - 5) < 1e-9)
            << step;
        // The next count needs a new window; this one would be used again by Shared().
        delete win;
    }
}

TEST_F(ChartWinTest, APrintoutCarriesTheTitleAndDatesAndAFailedOneIsTold)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    PrintDialogs::Set(std::make_unique<PdfPrintDialogs>(pdf));
    ChartWin* win = ChartWin::Shared();
    auto table = tableOf(1, {62.5, 37.5});
    // The table holds its dates as day numbers. The printout is searched for their short text,
    // made by the same function whatever the date format is.
    table->from = Utilities::DateInteger(QDate(2026, 3, 1));
    table->to = Utilities::DateInteger(QDate(2026, 3, 31));
    win->init(table, 0);
    win->_FilePrint_Action();
    // A printout that worked tells nothing, so the one message counted further down belongs to the
    // failed one.
    EXPECT_TRUE(prompter->Messages().isEmpty());
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString& word : {QStringLiteral("Charges analysis chart"),
                                Utilities::ShortDateText(QDate(2026, 3, 1)),
                                Utilities::ShortDateText(QDate(2026, 3, 31))})
        EXPECT_TRUE(words.contains(word)) << word.toStdString() << "\n" << words.toStdString();

    // A printer that cannot be drawn on: a file in a folder that is not there.
    const QString nowhere = dir.filePath(QStringLiteral("no such folder/chart.pdf"));
    // Replaces the dialogs of the first printout. Print() still returns true, so the failure shows
    // only when drawing on the printer starts.
    PrintDialogs::Set(std::make_unique<PdfPrintDialogs>(nowhere));
    win->_FilePrint_Action();
    ASSERT_EQ(prompter->Messages().size(), 1);
    EXPECT_TRUE(prompter->Messages().first().contains(QStringLiteral("could not be printed")));
    // The message names the file, so the user can see what was wrong with it.
    EXPECT_TRUE(prompter->Messages().first().contains(nowhere));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST_F(ChartWinTest, TheLegendAndThePrintoutNameEveryItemWhole)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    PrintDialogs::Set(std::make_unique<PdfPrintDialogs>(pdf));
    // Fifteen shares of about 6.67 are all above 1, so none folds and the legend has a row for
    // each item.
    QList<double> shares;
    for (int i = 0; i < 15; ++i)
        shares << 100.0 / 15;
    auto table = tableOf(0, shares);
    // Ampersands, quotes and accents are here on purpose: an ampersand read as a shortcut mark or
    // as markup would vanish from the name.
    const QStringList firms{
        QStringLiteral("O'Malley & Co"),          QStringLiteral("Hartwell, Okonkwo & Lindqvist"),
        QStringLiteral("Dupré & \"Söhne\""),      QStringLiteral("Claim \"A\" & Réclamation"),
        QStringLiteral("Northern Territories Ltd"), QStringLiteral("Baker Street Holdings"),
        QStringLiteral("García Holdings"),        QStringLiteral("Smith Jones Estate"),
        QStringLiteral("Court Appearance Fund"),  QStringLiteral("Acme Widgets International"),
        QStringLiteral("Fairweather Trust"),      QStringLiteral("Lindqvist Shipping"),
        QStringLiteral("Moreau et Fils"),         QStringLiteral("Quarry Lane Partners"),
        QStringLiteral("Zeller Family Foundation")};
    for (int i = 0; i < 15; ++i)
        table->items[i].name = firms.at(i);
    // One name longer than any legend is wide.
    table->items[1].name = QStringLiteral("Hartwell, Okonkwo & Lindqvist Consolidated Holdings of the North");
    ChartWin* win = ChartWin::Shared();
    win->init(table, 0);
    QApplication::processEvents();

    // On the screen: every name in the list beside the pie, the long one
    // wrapped inside the list, never cut.
    QListView* legend = win->LegendList();
    ASSERT_NE(legend, nullptr);
    EXPECT_TRUE(legend->isVisible());
    ASSERT_EQ(legend->model()->rowCount(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(legend->model()->index(i, 0).data().toString(), table->items[i].name);
    // Row 1 is the long name. It must end inside the visible width and be taller than row 0, which
    // together mean that it wrapped.
    const QRect longRow = legend->visualRect(legend->model()->index(1, 0));
    EXPECT_LE(longRow.right(), legend->viewport()->width());
    EXPECT_GT(longRow.height(), legend->visualRect(legend->model()->index(0, 0)).height()) << "wrapped";

    // Printed: every name whole, the long one across its lines.
    win->_FilePrint_Action();
    QProcess text;
    // Without the layout option the lines of a wrapped name follow one another, instead of being
    // set beside what stands next to them on the page.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString words = QString::fromUtf8(text.readAllStandardOutput());
    QString flat = words;
    // A wrapped name has a line break where a space was; turned back into spaces, it can be found
    // whole.
    flat.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const AnalysisItem& item : table->items)
        EXPECT_TRUE(flat.contains(item.name)) << item.name.toStdString() << "\n" << words.toStdString();
    EXPECT_FALSE(words.contains(QChar(0x2026))) << words.toStdString();

    // The bar chart's printout lists them too.
    win->ChartTypeRB_Action(1);
    // Writes over the same file, so the words read next are those of the bar chart alone.
    win->_FilePrint_Action();
    QProcess bars;
    bars.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(bars.waitForFinished(30000));
    QString barWords = QString::fromUtf8(bars.readAllStandardOutput());
    barWords.replace(QLatin1Char('\n'), QLatin1Char(' '));
    for (const AnalysisItem& item : table->items)
        EXPECT_TRUE(barWords.contains(item.name)) << item.name.toStdString();
}

// 19 clients cut to the 16 highest: the pie shows the three left out as one
// "Other" slice and says so, its shares add up to the whole circle, and the
// details name every client, so both add up to 100 %.
TEST_F(ChartWinTest, ACutChartShowsWhatItLeftOutAsOtherAndTheDetailsAgree)
{
    auto table = std::make_shared<AnalysisTable>();
    table->kind = 3;
    table->total = 400;
    // The first sixteen add up to 96.25 and the last three to 3.75, together 100. With a total of
    // 400 each amount is four times its share.
    const QList<double> shares{10, 9, 8, 8, 7, 7, 6, 6, 6, 5, 5, 5, 4, 4, 3.25, 3, 1.5, 1.25, 1.0};
    // In the order the query gives them: the lowest first.
    for (qsizetype i = shares.size() - 1; i >= 0; --i)
        table->items.append({QStringLiteral("Client %1").arg(i + 1), shares.at(i), shares.at(i) * 4});
    // Works on the table itself: the 16 highest stay in the items, and clients 17 to 19 move to
    // the left-out list.
    CutTo16Highest(*table);
    ASSERT_EQ(table->items.size(), 16);

    ChartWin* win = ChartWin::Shared();
    win->init(table, 0);
    // The table now holds just 16 items, so the warning stays away even though there is an
    // "Other"; the note tells of the rest.
    EXPECT_TRUE(win->OverloadWarningST()->isHidden());
    const QList<QPieSlice*> slices = win->Slices();
    // Sixteen slices and "Other". The lowest share kept is 3, so no small one folds in, and
    // "Other" is exactly 1.5 + 1.25 + 1.0.
    ASSERT_EQ(slices.size(), 17);
    double circle = 0;
    for (const QPieSlice* slice : slices)
        circle += slice->value();
    EXPECT_DOUBLE_EQ(circle, 100);
    EXPECT_EQ(slices.last()->label(), QStringLiteral("Other"));
    EXPECT_DOUBLE_EQ(slices.last()->value(), 3.75);
    const QString note = QStringLiteral("Other holds the 3 values past the first 16.");
    EXPECT_EQ(win->ChartCanvas()->chart()->title(), note);
    emit slices.last()->hovered(true);
    ASSERT_TRUE(win->Info());
    EXPECT_EQ(win->Info()->label()->text(), QStringLiteral("3.75%"));
    keepPicture(win->grab().toImage(), QStringLiteral("analysis-pie-chart-cut.png"));

    // The left-out items must survive the switch, with the same last part and the same note.
    win->ChartTypeRB(1)->click();
    ASSERT_EQ(win->Plan().parts.size(), 17);
    EXPECT_EQ(win->Plan().parts.last().name, QStringLiteral("Other"));
    EXPECT_EQ(win->ChartCanvas()->chart()->title(), note);
    keepPicture(win->grab().toImage(), QStringLiteral("analysis-bar-chart-cut.png"));

    win->DetailsBtn()->click();
    AnalysisDetailsWin* details = AnalysisDetailsWin::Shared();
    ASSERT_NE(details, nullptr);
    // Every client, the three left out named after the 16.
    const QList<QStringList> rows = details->ShownRows();
    ASSERT_EQ(rows.size(), 19);
    double listed = 0;
    // Takes a copy of the cell, as remove() changes the string it is called on and the row is
    // const.
    for (const QStringList& row : rows)
        listed += QString(row.at(1)).remove(QLatin1Char('%')).toDouble();
    EXPECT_DOUBLE_EQ(listed, 100);
    // The amounts are shares of 400: 1.50% is 6.00.
    EXPECT_EQ(rows.mid(16), (QList<QStringList>{
                                {QStringLiteral("Client 17"), QStringLiteral("1.50%"), QStringLiteral("6.00")},
                                {QStringLiteral("Client 18"), QStringLiteral("1.25%"), QStringLiteral("5.00")},
                                {QStringLiteral("Client 19"), QStringLiteral("1.00%"), QStringLiteral("4.00")}}));
    // The fixture deletes only the chart window, so the details window has to go here.
    delete details;
}
