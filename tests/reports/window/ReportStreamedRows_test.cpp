// A report whose groups hold only their first rows and stream the rest reads,
// page by page, exactly as the same report holding every row.
#include "core/ParallelRuns.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/PageSetupTestSupport.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/FirstPagePresenter.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PdfCheck.h"
#include "reports/output/PrintRowStream.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportPage.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <iterator>
#include <vector>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <thread>

namespace {

// The limits of the program, put back after each test.
struct Limits {
    Limits(qsizetype streamAbove, qsizetype held) { ReportRowSource::SetLimits(streamAbove, held); }
    ~Limits() { ReportRowSource::SetLimits(before.first, before.second); }
    std::pair<qsizetype, qsizetype> before{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
};

struct Made {
    QString pdf;
    int streamed = 0; // groups that stream
    int groups = 0;
    qsizetype streamedHeld = 0; // rows the streaming groups hold
};

// The rows a run gathers whole before its groups stream, put back after.
struct FirstGather {
    explicit FirstGather(qsizetype rows) { ReportControl::SetFirstGatherRows(rows); }
    ~FirstGather() { ReportControl::SetFirstGatherRows(before); }
    qsizetype before = ReportControl::FirstGatherRows();
};

// The rows a run's first groups hold whole, put back after.
struct WholeGroups {
    explicit WholeGroups(qsizetype rows) { ReportControl::SetWholeGroupRows(rows); }
    ~WholeGroups() { ReportControl::SetWholeGroupRows(before); }
    qsizetype before = ReportControl::WholeGroupRows();
};

class ReportStreamedRowsTest : public SubtotalsTestFile {
protected:
    ReportStreamedRowsTest() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }

    // Entries of both projects: time and expenses mixed, many on each day
    // (so rows tie on their date), amounts that differ row by row.
    void AddEntries(int count)
    {
        Exec(QStringLiteral("BEGIN"));
        for (int i = 0; i < count; ++i)
            Add({.project = i % 3 ? Alpha : Beta, .category = i % 5 ? Research : Copies, .type = i % 5 ? 0 : 1,
                 .day = kDay + i % 9, .hours = 0.25 * (1 + i % 6), .net = 10.0 + i * 0.37});
        Exec(QStringLiteral("COMMIT"));
    }

    // The report laid out as its window lays it out, rendered to a PDF.
    // whilePrinted runs once the PDF is written, the printer still there.
    Made Render(ReportType type, bool pageBreaks, const QString& subSort = {},
                const std::function<void()>& whilePrinted = {})
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report, type);
        if (!jobs.isEmpty())
            report->SetJobID(jobs);
        report->SubSortCol = subSort;
        report->PageBreaksAfterSubtotals = pageBreaks;
        if (wrapNotes)
            for (GridColumnSpec& column : report->Layout().columns)
                if (column.id == static_cast<int>(FieldId::Notes))
                    column.wrap = 1;
        report->Page.PageSetupString = LetterPageSetup();
        report->Page.PageCountType = 3;
        report->Layout().fields << PageCountField();
        report->SetInited(true);
        report->MakeReport(false, true);
        Made made;
        for (const auto& group : report->ShownGroups()) {
            made.streamed += group && group->RestRows ? 1 : 0;
            made.groups += group ? 1 : 0;
            made.streamedHeld += group && group->RestRows ? group->DataArr().size() : 0;
        }
        ReportPage page;
        ReportPageBuild build(page, report->ReportID);
        const QRectF full = PDFReportPrinter::PageLayout(report->Page.PageSetupString).fullRectPoints();
        build.Specs = {int(full.width()), int(full.height())};
        build.Build(report->ShownGroups());
        PDFReportPrinter printer(*report, build.PrintModel());
        made.pdf = printer.PrintDoc(out.path());
        if (whilePrinted)
            whilePrinted();
        build.ClearPage();
        modReport::RemoveReportDictEntry(report->ReportID);
        return made;
    }

    // The report of the type made as a window makes it, with its groups.
    static std::shared_ptr<ReportControl> MadeReport(ReportType type)
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report, type);
        report->SetInited(true);
        report->MakeReport(false, true);
        return report;
    }

    // The text of each page, read from outside.
    static QStringList Pages(const QString& pdf)
    {
        QStringList pages;
        const int count = PdfCheck::Pages(pdf);
        for (int p = 1; p <= count; ++p)
            pages << PdfCheck::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"),
                                                                QString::number(p), QStringLiteral("-l"),
                                                                QString::number(p), pdf, QStringLiteral("-")});
        return pages;
    }

    // A firm's many short projects after Alpha and Beta, all reported on.
    void AddShortProjects()
    {
        AddEntries(60);
        jobs = {Alpha, Beta};
        Exec(QStringLiteral("BEGIN"));
        for (int p = 0; p < 30; ++p) {
            const int project = 100 + p;
            AddProject(project, baker, QString::number(3000 + p), QStringLiteral("Matter %1").arg(p));
            jobs << project;
            for (int i = 0; i <= p % 7 + 1; ++i)
                Add({.project = project, .category = i % 3 ? Research : Copies, .type = i % 3 ? 0 : 1,
                     .day = kDay + (i * 5 + p) % 9, .hours = 0.25 * (1 + i % 4),
                     .net = 20.0 + p * 1.13 + i * 0.41});
        }
        Exec(QStringLiteral("COMMIT"));
    }

    // The report of the projects AddShortProjects adds, made as a window
    // makes it.
    [[nodiscard]] std::shared_ptr<ReportControl> MadeShortProjectsReport() const
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->SetJobID(jobs);
        report->SetInited(true);
        report->MakeReport(false, true);
        return report;
    }

    // Whether another program's save goes through at once, waiting for no
    // read lock.
    [[nodiscard]] bool SavesAtOnce() const
    {
        sqlite3* other = nullptr;
        if (sqlite3_open_v2(QFile::encodeName(db->FilePath()).constData(), &other, SQLITE_OPEN_READWRITE, nullptr)
            != SQLITE_OK) {
            sqlite3_close(other);
            ADD_FAILURE() << "the data file does not open";
            return false;
        }
        sqlite3_busy_timeout(other, 0);
        bool saved = sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        saved = saved && sqlite3_exec(other, "UPDATE DataEntryTable SET de_Note = de_Note WHERE de_ID = 1", nullptr,
                                      nullptr, nullptr) == SQLITE_OK;
        saved = saved && sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!saved)
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        return saved;
    }

    ScriptedPrompter::Scope prompter;
    QTemporaryDir out;
    // The projects reported on, when not the file's two.
    QList<int> jobs;
    // Whether the notes column is wrapped: the pages are then counted by
    // the streamed rows' notes.
    bool wrapNotes = false;
};

struct Case {
    const char* name;
    ReportType type;
    bool pageBreaks;
    int entries;
    QString subSort;
};

class StreamedCases : public ReportStreamedRowsTest, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(StreamedCases, TheStreamedReportReadsAsTheWholeOnePageByPage)
{
    AddEntries(GetParam().entries);
    const Made whole = [&] {
        // Every group of the run gathered whole.
        const WholeGroups all(ReportControl::FirstGatherRows());
        return Render(GetParam().type, GetParam().pageBreaks, GetParam().subSort);
    }();
    ASSERT_FALSE(whole.pdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(whole.streamed, 0);

    // Held rows end well inside a page, and the rest comes in several chunks.
    const Limits limits(100, 37);
    const Made streamed = Render(GetParam().type, GetParam().pageBreaks, GetParam().subSort);
    ASSERT_FALSE(streamed.pdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(streamed.streamed, 0);
    EXPECT_TRUE(PdfCheck::QpdfCheckPasses(streamed.pdf));

    const QStringList expected = Pages(whole.pdf);
    const QStringList shown = Pages(streamed.pdf);
    ASSERT_GT(expected.size(), 3);
    ASSERT_EQ(shown.size(), expected.size());
    for (qsizetype p = 0; p < expected.size(); ++p)
        EXPECT_EQ(shown.at(p), expected.at(p)) << "page " << p + 1;
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Reports, StreamedCases,
                         ::testing::Values(Case{"OneProject", ReportType::Project, false, 1400, {}},
                                           Case{"ProjectsWithPageBreaks", ReportType::MultiProject, true, 1600, {}},
                                           Case{"ProjectsRunningOn", ReportType::MultiProject, false, 900, {}},
                                           // Rows by entry type first, expenses on top.
                                           Case{"ExpensesFirst", ReportType::Project, false, 1400,
                                                ReportConstants::ExpenseFirstSetting()},
                                           Case{"TimeFirst", ReportType::MultiProject, false, 1600,
                                                ReportConstants::TimeFirstSetting()}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ReportStreamedRowsTest, AGroupWithRetainerRowsHoldsThemAll)
{
    AddEntries(400);
    Add({.category = Retainer, .type = -4, .day = kDay + 3, .net = -500.0});
    const Limits limits(100, 37);
    const Made made = Render(ReportType::MultiProject, false);
    ASSERT_FALSE(made.pdf.isEmpty());
    // Beta has no retainer row and streams; Alpha's retainer goes on top.
    EXPECT_EQ(made.streamed, 1);
    EXPECT_TRUE(PdfCheck::Text(made.pdf).contains(QStringLiteral("(500.00)"))
                || PdfCheck::Text(made.pdf).contains(QStringLiteral("-500.00")));
}

TEST_F(ReportStreamedRowsTest, TheRestIsReadInStretchesAndTheDataFileSavesBetweenThem)
{
    AddEntries(400);
    const Limits limits(100, 37);
    const auto report = MadeReport(ReportType::Project);
    const ReportGroups groups = report->ShownGroups();
    ASSERT_FALSE(groups.isEmpty());
    const auto source = groups.first()->RestRows;
    ASSERT_NE(source, nullptr);
    ASSERT_EQ(source->Held(), 37);

    // The rest as gathered: Alpha's entries by day and then entry, past the
    // ones the group holds.
    std::vector<Line> alpha;
    std::copy_if(lines.cbegin(), lines.cend(), std::back_inserter(alpha), [](const Line& l) { return l.project == Alpha; });
    std::stable_sort(alpha.begin(), alpha.end(), [](const Line& a, const Line& b) {
        return a.day != b.day ? a.day < b.day : a.id < b.id;
    });
    ASSERT_EQ(groups.first()->RowCount(), static_cast<qsizetype>(alpha.size()));
    QStringList held;
    for (const ReportRow& row : groups.first()->DataArr())
        held << row.Text(QStringLiteral("ID"));
    QStringList rest;
    for (size_t i = 0; i < alpha.size(); ++i) {
        if (i >= 37)
            rest << QString::number(alpha.at(i).id);
        else
            ASSERT_EQ(held.at(static_cast<qsizetype>(i)), QString::number(alpha.at(i).id));
    }
    ASSERT_EQ(source->Count(), rest.size());

    // Saves on the window's connection after the held rows were gathered and
    // between stretches: an entry that sorts among the held rows, an edit of
    // every note, and the removal of a row already read.
    Add({.project = Alpha, .day = kDay});
    ReportRowCursor cursor(source);
    ReportRows rows;
    QStringList read;
    QStringList notes;
    const auto take = [&](const ReportRows& stretch) {
        for (const ReportRow& row : stretch) {
            read << row.Text(QStringLiteral("ID"));
            notes << row.Text(QStringLiteral("Note"));
        }
    };
    ASSERT_TRUE(cursor.Read(0, 50, rows));
    take(rows);
    EXPECT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'changed'")));
    EXPECT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID = ?"),
                                         {read.at(10).toInt()}));
    ASSERT_TRUE(cursor.Read(50, 60, rows));
    take(rows);
    EXPECT_TRUE(DBOps::DataDB()->Execute(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'again'")));
    ASSERT_TRUE(cursor.Read(110, 1000, rows));
    take(rows);

    // Every row of the rest once, in order; each read as it stood when its
    // stretch was read.
    EXPECT_EQ(read, rest);
    ASSERT_EQ(notes.size(), rest.size());
    for (qsizetype i = 0; i < notes.size(); ++i)
        EXPECT_EQ(notes.at(i), i < 50 ? QStringLiteral("entry") : i < 110 ? QStringLiteral("changed") : QStringLiteral("again"))
            << "row " << i;
    EXPECT_FALSE(cursor.Failed());

    // A read further back starts over and finds the rows as they are now.
    ASSERT_TRUE(cursor.Read(5, 1, rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().Text(QStringLiteral("ID")), rest.at(5));
    modReport::RemoveReportDictEntry(report->ReportID);
}

TEST_F(ReportStreamedRowsTest, ARenderingsReadsSharedOverStretchesEndWithinAMomentAndWithItsPass)
{
    AddEntries(400);
    const Limits limits(100, 37);
    const auto report = MadeReport(ReportType::Project);
    ASSERT_FALSE(report->ShownGroups().isEmpty());
    const auto source = report->ShownGroups().first()->RestRows;
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(SavesAtOnce());
    // Reads within a minute of each other share theirs, however slowly
    // this build reads.
    const std::chrono::steady_clock::duration window = ReportRowCursor::SharedReadWindow();
    const auto restored = qScopeGuard([&] { ReportRowCursor::SetSharedReadWindow(window); });
    ReportRowCursor::SetSharedReadWindow(std::chrono::minutes(1));
    // Read alone, each stretch lets a save through after it; read for a
    // rendering that shares its reads, stretches read within a moment of
    // each other hold the read lock until then, and read the same rows.
    QList<QStringList> read;
    for (const bool sharing : {false, true}) {
        SCOPED_TRACE(sharing ? "shared" : "alone");
        auto connection = std::make_shared<ReportRowCursor::Connection>();
        connection->sharesReads = sharing;
        ReportRowCursor cursor(source, connection);
        QStringList ids;
        ReportRows rows;
        for (const qsizetype first : {0, 50}) {
            ASSERT_TRUE(cursor.Read(first, 50, rows));
            for (const ReportRow& row : rows)
                ids << row.Text(QStringLiteral("ID"));
        }
        read << ids;
        EXPECT_EQ(connection->readSince.has_value(), sharing);
        EXPECT_EQ(SavesAtOnce(), !sharing);
        connection->EndLongRead();
        EXPECT_EQ(connection->readSince.has_value(), sharing);
        ReportRowCursor::SetSharedReadWindow(std::chrono::milliseconds(2));
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        connection->EndLongRead();
        ReportRowCursor::SetSharedReadWindow(std::chrono::minutes(1));
        EXPECT_FALSE(connection->readSince.has_value());
        EXPECT_TRUE(SavesAtOnce());
    }
    EXPECT_EQ(read.at(1), read.at(0));
    EXPECT_EQ(read.at(0).size(), 100);
    modReport::RemoveReportDictEntry(report->ReportID);

    // A rendering whose count reads the streamed rows lets go of its last
    // stretches with its pass, before the printer goes.
    AddShortProjects();
    wrapNotes = true;
    const FirstGather first(25);
    bool saved = false;
    const Made streamed = Render(ReportType::MultiProject, false, {}, [&] { saved = SavesAtOnce(); });
    ASSERT_FALSE(streamed.pdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    EXPECT_GE(streamed.streamed, 28);
    EXPECT_TRUE(saved);
}

TEST_F(ReportStreamedRowsTest, TheWindowsExportOfAStreamedReportWritesEveryRow)
{
    AddEntries(700);
    // The groups on show written as the window writes them.
    const auto exported = [&](int* streamed) {
        const auto report = MadeReport(ReportType::MultiProject);
        const ReportGroups groups = report->ShownGroups();
        *streamed = 0;
        for (const auto& group : groups)
            *streamed += group && group->RestRows ? 1 : 0;
        const QList<FieldId> shown = ReportExport::LayoutColumns(*report);
        const QList<FieldId> columns = ReportExport::BuildExportColumnGrid(*report, nullptr, &shown);
        const QString text = ReportExport(*report, columns).Assemble(groups, *report->ReportTotals);
        modReport::RemoveReportDictEntry(report->ReportID);
        return text;
    };
    int streamed = 0;
    const QString whole = [&] {
        // Every group of the run gathered whole.
        const WholeGroups all(ReportControl::FirstGatherRows());
        return exported(&streamed);
    }();
    ASSERT_EQ(streamed, 0);
    const Limits limits(100, 37);
    const QString text = exported(&streamed);
    EXPECT_EQ(streamed, 2);
    EXPECT_TRUE(text == whole);
    // One line per entry, its note among its tab-separated fields.
    int rows = 0;
    for (const QString& line : text.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n"))))
        rows += line.split(QLatin1Char('\t')).contains(QStringLiteral("entry")) ? 1 : 0;
    EXPECT_EQ(rows, 700);
}

// A read that starts further on passes over the rows before it without
// reading them (or, nearer the end, those after it) and gives the rows a
// read from the start gives there:
// from a new reader, on from one that read some, past the rest's end, and
// in a group read through its own index or through the entry date's (a
// group of most of the file).
TEST_F(ReportStreamedRowsTest, AReadFurtherOnGivesTheRowsThereAsAReadFromTheStart)
{
    for (const int entries : {400, 1500}) {
        SCOPED_TRACE(entries);
        lines.clear();
        Exec(QStringLiteral("DELETE FROM DataEntryTable"));
        AddEntries(entries);
        const Limits limits(100, 37);
        const auto report = MadeReport(ReportType::Project);
        const auto source = report->ShownGroups().first()->RestRows;
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->SeeksByFirstKey(DBOps::DataDB()), entries == 1500);
        const auto ids = [](const ReportRows& rows) {
            QStringList read;
            for (const ReportRow& row : rows)
                read << row.Text(QStringLiteral("ID")) + QLatin1Char('/') + row.Text(QStringLiteral("Note"));
            return read;
        };
        ReportRows rows;
        ReportRowCursor whole(source);
        ASSERT_TRUE(whole.Read(0, 100000, rows));
        const QStringList all = ids(rows);
        ASSERT_EQ(all.size(), source->Count());
        const auto count = static_cast<int>(all.size());
        // Rows past the rest's middle are found counting back from its end.
        for (const int first : {1, 2, 99, count / 2, count / 2 + 1, count - 10, count - 1, count}) {
            SCOPED_TRACE(first);
            ReportRowCursor fresh(source);
            ASSERT_TRUE(fresh.Read(first, 7, rows));
            EXPECT_EQ(ids(rows), all.mid(first, 7));
            // On from there, and on again further.
            ASSERT_TRUE(fresh.Read(first + 20, 3, rows));
            EXPECT_EQ(ids(rows), all.mid(first + 20, 3));
            EXPECT_FALSE(fresh.Failed());
        }
        ReportRowCursor past(source);
        ASSERT_TRUE(past.Read(count + 5, 3, rows));
        EXPECT_TRUE(rows.isEmpty());
        EXPECT_FALSE(past.Failed());
        modReport::RemoveReportDictEntry(report->ReportID);
    }
}

TEST_F(ReportStreamedRowsTest, ACancelEndsTheReadingOfTheRest)
{
    AddEntries(700);
    const Limits limits(100, 37);
    const auto report = MadeReport(ReportType::Project);
    const auto source = report->ShownGroups().first()->RestRows;
    ASSERT_NE(source, nullptr);

    bool asked = false;
    ReportRowCursor cancelled(source);
    cancelled.SetInterrupt([&] {
        asked = true;
        return true;
    });
    ReportRows rows;
    EXPECT_FALSE(cancelled.Read(0, 10, rows));
    EXPECT_TRUE(asked);
    EXPECT_TRUE(cancelled.Failed());
    EXPECT_TRUE(rows.isEmpty());

    ReportRowCursor going(source);
    going.SetInterrupt([] { return false; });
    ASSERT_TRUE(going.Read(0, 10, rows));
    EXPECT_EQ(rows.size(), 10);
    modReport::RemoveReportDictEntry(report->ReportID);
}

TEST_F(ReportStreamedRowsTest, PastTheFirstPagesEveryGroupHoldsItsFirstRowAndReadsAsTheWholeOne)
{
    AddShortProjects();

    for (const auto& [pageBreaks, wrapped] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(pageBreaks ? "page breaks" : "running on");
        SCOPED_TRACE(wrapped ? "notes wrapped" : "notes on one line");
        wrapNotes = wrapped;
        const qsizetype inTurnBefore = ReportRowCursor::RestsReadInTurn();
        const Made whole = Render(ReportType::MultiProject, pageBreaks);
        ASSERT_FALSE(whole.pdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(whole.streamed, 0);
        ASSERT_EQ(whole.groups, 32);

        // Past its first rows the run holds one row a group, each group's
        // rest read as the rendering reaches it. The first rows are the
        // first project's 25 of 30: it streams past them.
        const FirstGather first(25);
        const Made streamed = Render(ReportType::MultiProject, pageBreaks);
        ASSERT_FALSE(streamed.pdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(streamed.groups, 32);
        EXPECT_EQ(streamed.streamed, 32);
        EXPECT_EQ(streamed.streamedHeld, 25 + streamed.streamed - 1);
        EXPECT_TRUE(PdfCheck::QpdfCheckPasses(streamed.pdf));

        const QStringList expected = Pages(whole.pdf);
        const QStringList shown = Pages(streamed.pdf);
        ASSERT_GT(expected.size(), 2);
        ASSERT_EQ(shown.size(), expected.size());
        for (qsizetype p = 0; p < expected.size(); ++p)
            EXPECT_EQ(shown.at(p), expected.at(p)) << "page " << p + 1;
        // Where the notes wrap, the count reads the short groups' rests a
        // run of them at a time.
        if (wrapped) {
            EXPECT_GE(ReportRowCursor::RestsReadInTurn() - inTurnBefore, streamed.streamed - 2);
        } else {
            EXPECT_EQ(ReportRowCursor::RestsReadInTurn(), inTurnBefore);
        }
    }
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReportStreamedRowsTest, RestsReadInTurnAreEachTheRowsItsOwnReadGives)
{
    AddShortProjects();
    const FirstGather first(25);
    const auto report = MadeShortProjectsReport();
    const auto removed = qScopeGuard([&] { modReport::RemoveReportDictEntry(report->ReportID); });
    std::vector<std::shared_ptr<const ReportRowSource>> rests;
    for (const auto& group : report->ShownGroups())
        if (group && group->RestRows)
            rests.push_back(group->RestRows);
    ASSERT_GE(rests.size(), 28U);

    // Saves after the gathering: an entry that sorts before one group's
    // held row (its rest no longer follows its held rows in its statement),
    // one in another group's rest, and a rest's row removed.
    Add({.project = 103, .category = Research, .day = kDay - 5, .hours = 1, .net = 99.0});
    Add({.project = 106, .category = Copies, .type = 1, .day = kDay + 8, .net = 12.5});
    EXPECT_TRUE(DBOps::DataDB()->Execute(
        QStringLiteral("DELETE FROM DataEntryTable WHERE de_ID = (SELECT de_ID FROM DataEntryTable "
                       "WHERE de_JobID = 108 ORDER BY de_EntryDate DESC, de_ID DESC LIMIT 1)")));

    // Each rest's rows (every cell, and the rows of one column alone, as a
    // count reads them), then nothing past them.
    const auto readAll = [&](const std::shared_ptr<ReportRowCursor::Connection>& connection, bool plainNotes) {
        QStringList read;
        for (const auto& source : rests) {
            ReportRowCursor cursor(source, connection);
            const auto plain = plainNotes ? source->Builder().PlainBuilderOf({QStringLiteral("Note")}) : nullptr;
            EXPECT_TRUE(!plainNotes || plain);
            ReportRows rows;
            EXPECT_TRUE(cursor.Read(0, PrintRowStream::kChunkRows, rows, plain));
            QStringList ids;
            for (const ReportRow& row : rows) {
                QStringList cells;
                for (const QString& key : row.Keys())
                    cells << key + QLatin1Char('=') + row.Text(key);
                ids << cells.join(QLatin1Char(';'));
            }
            ReportRows after;
            EXPECT_TRUE(cursor.Read(rows.size(), PrintRowStream::kChunkRows, after, plain));
            read << ids.join(QLatin1Char(',')) + QStringLiteral(" then %1").arg(after.size());
        }
        return read;
    };
    // The rests in one run, and in runs of about 16 rows (two groups of
    // up to 8 rows or more each), read side by side on connections of
    // their own where the machine has processors for it.
    const qsizetype runRows = ReportRowCursor::RunRows();
    const auto putBack = qScopeGuard([&] { ReportRowCursor::SetRunRows(runRows); });
    for (const qsizetype rows : {runRows, qsizetype(16)}) {
        ReportRowCursor::SetRunRows(rows);
        for (const bool plainNotes : {false, true}) {
            SCOPED_TRACE(std::string(plainNotes ? "notes alone" : "whole rows") + ", runs of " + std::to_string(rows));
            const QStringList alone = readAll(nullptr, plainNotes);
            auto connection = std::make_shared<ReportRowCursor::Connection>();
            connection->sharesReads = true;
            connection->ReadInTurn(rests);
            const qsizetype before = ReportRowCursor::RestsReadInTurn();
            const qsizetype beside = ReportRowCursor::RunsReadBeside();
            const QStringList inTurn = readAll(connection, plainNotes);
            ASSERT_EQ(inTurn.size(), alone.size());
            for (qsizetype r = 0; r < alone.size(); ++r)
                EXPECT_EQ(inTurn.at(r).toStdString(), alone.at(r).toStdString()) << "rest " << r;
            // All but the group whose held row moved, read in turn (in
            // short runs, a run that ends with one rest reads it alone
            // too).
            const qsizetype taken = ReportRowCursor::RestsReadInTurn() - before;
            if (rows == runRows) {
                EXPECT_EQ(taken, qsizetype(rests.size()) - 1);
            } else {
                EXPECT_GE(taken, qsizetype(rests.size()) - 3);
            }
            const qsizetype besideRead = ReportRowCursor::RunsReadBeside() - beside;
            if (rows == runRows) {
                EXPECT_EQ(besideRead, 0);
            } else if (ParallelRuns::Lanes() > 1) {
                EXPECT_GE(besideRead, 3);
            }
        }
    }
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
}

TEST_F(ReportStreamedRowsTest, AWindowsFirstPagesAreGatheredByTheRowsTheirGroupsStreamToo)
{
    AddShortProjects();
    ReportPresenter::Install(std::make_unique<FirstPagePresenter>());
    const auto uninstall = qScopeGuard([] { ReportPresenter::Install(nullptr); });
    const FirstGather first(80);
    const WholeGroups whole(10);
    const auto report = MadeShortProjectsReport();

    // Past the first rows each group holds one: the first pages are
    // gathered once the groups have about 80 rows, not once they hold 80.
    ASSERT_TRUE(report->GatheringPending());
    qsizetype rows = 0;
    qsizetype held = 0;
    for (const auto& group : report->ShownGroups()) {
        rows += group->RowCount();
        held += group->DataArr().size();
    }
    EXPECT_GE(rows, 80);
    EXPECT_LT(held, rows);
    EXPECT_LT(report->ShownGroups().size(), 32);
    report->GatherMore(0);
    EXPECT_FALSE(report->GatheringPending());
    EXPECT_EQ(report->ShownGroups().size(), 32);
    modReport::RemoveReportDictEntry(report->ReportID);
}

// A long group holds the rows of its page 1, read with the group, and not
// pages of rows more: the pages after it read theirs from the rest.
TEST_F(ReportStreamedRowsTest, ALongGroupHoldsTheRowsOfItsPageOneAndNoPagesMore)
{
    AddEntries(1400);
    // Short of the program's threshold, so a small file streams; the rows
    // held are the program's own.
    const Limits limits(300, ReportRowSource::HeldRows());
    const Made made = Render(ReportType::Project, false);
    ASSERT_FALSE(made.pdf.isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();
    ASSERT_GT(made.streamed, 0);
    const qsizetype held = made.streamedHeld / made.streamed;
    const QStringList pages = Pages(made.pdf);
    ASSERT_GT(pages.size(), 3);
    // An entry's row begins with its date.
    static const QRegularExpression rowLine(QStringLiteral("^\\s*\\d{1,2}/\\d{1,2}/\\d{2,4}\\s"),
                                            QRegularExpression::MultilineOption);
    const auto rowsOn = [&](qsizetype page) { return pages.at(page).count(rowLine); };
    ASSERT_GT(rowsOn(0), 20);
    EXPECT_GE(held, rowsOn(0));
    EXPECT_LE(held, 2 * rowsOn(1)) << "page 1 " << rowsOn(0) << ", page 2 " << rowsOn(1);
}

// A printer cuts a page's cells together, reading a few rows past the page,
// then draws the page from its first row: a page that reaches into the next
// chunk of the rest is drawn from the chunk before it without the rows
// being read again from the rest's first row, each time.
TEST_F(ReportStreamedRowsTest, APageCutAcrossAChunksStartIsDrawnWithoutReadingTheRestAgain)
{
    AddEntries(2400);
    const Limits limits(100, 37);
    const auto report = MadeReport(ReportType::Project);
    const auto source = report->ShownGroups().first()->RestRows;
    ASSERT_NE(source, nullptr);
    ASSERT_GT(source->Count(), 2 * PrintRowStream::kChunkRows + 100);
    const QStringList keys{QStringLiteral("ID"), QStringLiteral("Note")};
    PrintRowStream straight(source, keys, false);
    QStringList expected;
    for (int row = 1; row <= straight.Count(); ++row)
        expected << straight.Cell(0, row) + QLatin1Char('/') + straight.Cell(1, row);
    ASSERT_FALSE(straight.Failed());

    PrintRowStream stream(source, keys, false);
    const qsizetype startedOver = ReportRowCursor::ReadsStartedOver();
    constexpr int kPage = 45;
    const int count = stream.Count();
    for (int top = 1; top <= count; top += kPage) {
        for (int row = top; row <= std::min(count, top + kPage + 5); ++row)
            (void)stream.Cell(1, row);
        for (int row = top; row <= std::min(count, top + kPage - 1); ++row)
            ASSERT_EQ(stream.Cell(0, row) + QLatin1Char('/') + stream.Cell(1, row), expected.at(row - 1)) << row;
    }
    EXPECT_FALSE(stream.Failed());
    EXPECT_EQ(ReportRowCursor::ReadsStartedOver() - startedOver, 0);
    modReport::RemoveReportDictEntry(report->ReportID);
}
