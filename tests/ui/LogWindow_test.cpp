/*
 * Follows a log from its window to a saved text file and to printed pages. The file chooser and
 * the print dialogs are replaced by versions that answer at once and count or record the requests;
 * scope objects install them and take them away again. Text conversion, line placement and the
 * stored form of a page setup are tested as plain functions from tables of input and expected
 * output. The window tests press the real buttons and then compare files on disk, the stored
 * preference and, for printing, text drawn back out of the PDF by command line tools.
 */
#include "core/FileChooser.h"
#include "core/PageSetupText.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/LogOutput.h"
#include "ui/LogWindow.h"
#include "ui/PrintDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Answers the save dialog with a fixed path and records what it was asked.
class AnsweringChooser final : public FileChooser {
public:
    struct Asked {
        QString prompt;
        QString suggestedName;
        QString title;
    };
    // The chooser is handed over to Utilities and cannot be reached afterwards, so it writes into
    // a vector owned by the test. The vector is held by reference and has to outlive the chooser,
    // so declare it before the ChooserScope.
    AnsweringChooser(QString answer, std::vector<Asked>& asked) : m_answer(std::move(answer)), m_asked(asked) {}
    QString OpenFile(const QStringList&, const QString&) override { return {}; }
    QString SaveFile(const QStringList&, const QString& prompt, const QString& suggestedName,
                     const QString& title) override
    {
        m_asked.push_back({prompt, suggestedName, title});
        return m_answer;
    }

private:
    QString m_answer;
    std::vector<Asked>& m_asked;
};

// Installs the chooser for one block and removes it on the way out, also when an assertion ends
// the test early.
struct ChooserScope {
    ChooserScope(const QString& answer, std::vector<AnsweringChooser::Asked>& asked)
    {
        Utilities::SetFileChooser(std::make_unique<AnsweringChooser>(answer, asked));
    }
    ~ChooserScope() { Utilities::SetFileChooser(nullptr); }
};

// Page setup and print dialogs that answer at once; an accepted print goes
// to a PDF file.
class AnsweringPrintDialogs final : public PrintDialogs {
public:
    // Empty stands for a cancelled page setup.
    QString pageSetupAnswer;
    QString pdfPath; // empty: the print dialog is cancelled
    int pageSetups = 0;
    int prints = 0;

    QString PageSetup(const QString&, QWidget*) override
    {
        ++pageSetups;
        return pageSetupAnswer;
    }
    bool Print(QPrinter& printer, QWidget*) override
    {
        ++prints;
        if (pdfPath.isEmpty())
            return false;
        // Sends the print job to a file, so an accepted print needs no printer and can be examined
        // afterwards.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        return true;
    }
};

struct PrintScope {
    // Set takes the ownership, and this plain pointer stays behind so that the test can set
    // answers and read counters. It is valid only while the scope lives.
    AnsweringPrintDialogs* dialogs;
    PrintScope()
    {
        auto owned = std::make_unique<AnsweringPrintDialogs>();
        dialogs = owned.get();
        PrintDialogs::Set(std::move(owned));
    }
    ~PrintScope() { PrintDialogs::Set(nullptr); }
};

// A file that is missing or cannot be opened reads as empty, just like an empty file. Where the
// difference matters, check that the file exists.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns whatever the program wrote to standard output within 30 seconds. A program that is not
// installed gives an empty text and no error here, so the printing test needs pdfinfo and
// pdftotext on the search path and fails at its first check without them.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(LogWindow, AddsLinesAndClosesOnFileClose)
{
    TempFolders folders;
    LogWindow* log = LogWindow::Shared();
    log->AddLine(QStringLiteral("a"));
    log->AddLine(QStringLiteral("b"));
    EXPECT_EQ(log->logFld()->toPlainText(), QStringLiteral("a\nb\n"));
    log->DisplayWithTitle(QStringLiteral("Data Import Log"));
    EXPECT_TRUE(log->isVisible());
    EXPECT_TRUE(log->MenuHandler(QStringLiteral("FileClose")));
    EXPECT_FALSE(log->isVisible());
    // Closing the shared window does not end the log: the next call has to deliver a window again.
    // It is closed too, so nothing stays open for the tests that follow.
    EXPECT_NE(LogWindow::Shared(), nullptr);
    LogWindow::Shared()->close();
}

TEST(LogOutput, ThreeSpacesAreSavedAsATab)
{
    // Runs are replaced from the left, three spaces at a time: six give two tabs, four give a tab
    // and one space, and two are left alone. A tab already in the log passes through.
    struct Case {
        const char* log;
        const char* saved;
    } cases[] = {
        {"x   y      z", "x\ty\t\tz"}, {"a    b", "a\t b"}, {"a  b", "a  b"}, {"a\tb", "a\tb"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.log);
        EXPECT_EQ(LogOutput::SavedText(QString::fromUtf8(c.log)), QString::fromUtf8(c.saved));
    }
}

TEST(LogOutput, SuggestedNameNamesNoFolder)
{
    const QString name = LogOutput::SuggestedName(QStringLiteral("Data Import Log"), QDate(2024, 2, 29));
    EXPECT_TRUE(name.startsWith(QStringLiteral("Data Import Log ("))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(").txt"))) << name.toStdString();
    // Dates are often written with slashes, and a slash in the suggested name would be taken for a
    // folder.
    EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
    EXPECT_TRUE(name.contains(QStringLiteral("29"))) << name.toStdString();
}

// Save writes the log as it stands, tabs for runs of three spaces and tabs
// kept, and replaces an older file; a file that cannot be written is told
// and leaves the old one alone; a cancelled save writes nothing.
TEST(LogWindow, SaveWritesTheLogByteExact)
{
    TempFolders folders;
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("old.txt"));
    // The third line added below is empty, which accounts for the second line break at the end of
    // the expected bytes. The last case names a folder that does not exist, so the file cannot be
    // created.
    struct Case {
        const char* name;
        QString answer;
        QByteArray expected;
        int alerts;
    } cases[] = {
        {"new file", dir.filePath(QStringLiteral("log.txt")), QByteArray("x\ty\t\tz\na\tb\n\n"), 0},
        {"replaces a file", existing, QByteArray("x\ty\t\tz\na\tb\n\n"), 0},
        {"cancelled", QString(), QByteArray(), 0},
        {"cannot be written", dir.filePath(QStringLiteral("missing/log.txt")), QByteArray(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // Written anew for each pass, and longer than the log, so bytes left over from the old
            // file would show in the comparison. The inner block closes the file and flushes it
            // before the window saves.
            QFile old(existing);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("older text that is longer than the log");
        }
        ScriptedPrompter::Scope prompter;
        std::vector<AnsweringChooser::Asked> asked;
        ChooserScope chooser(c.answer, asked);
        LogWindow* log = LogWindow::Shared();
        log->AddLine(QStringLiteral("x   y      z"));
        log->AddLine(QStringLiteral("a\tb"));
        log->AddLine(QString());
        log->DisplayWithTitle(QStringLiteral("Data Import Log"));
        log->SaveBtn()->click();

        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].title, QStringLiteral("Save Data Import Log"));
        EXPECT_EQ(asked[0].prompt, QStringLiteral("Save file as..."));
        EXPECT_EQ(asked[0].suggestedName,
                  LogOutput::SuggestedName(QStringLiteral("Data Import Log"), QDate::currentDate()));
        // Three outcomes are told apart: expected bytes mean a written file, a path without bytes
        // means a failed save that must leave no file behind, and no path means a cancelled
        // dialog, where there is nothing to look for.
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(readAll(c.answer), c.expected);
        } else if (!c.answer.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.answer));
        }
        // In every case but the replacing one, the old file has to keep its text, including after
        // a failed save.
        if (c.answer != existing) {
            EXPECT_EQ(readAll(existing), QByteArray("older text that is longer than the log"));
        }
        EXPECT_EQ(static_cast<int>(prompter->Log().size()), c.alerts);
        if (c.alerts) {
            // The file by name, why it failed, and that nothing was saved.
            const QString told = prompter->Messages().value(0);
            EXPECT_TRUE(told.startsWith(QStringLiteral("There is a problem saving the file. The log file \"") +
                                        QDir::toNativeSeparators(c.answer) + QStringLiteral("\" could not be written: ")))
                << told.toStdString();
            EXPECT_TRUE(told.endsWith(QStringLiteral(". Nothing was saved."))) << told.toStdString();
        }
        // Closing also discards the lines. The next pass adds the same three and expects no others
        // before them.
        log->close();
    }
}

TEST(LogOutput, LinesFillAPageAndTheNextStartsAtTheTop)
{
    using P = LogOutput::Placement;
    // Each expected pair is a page and a distance from its top. A line starts its predecessor's
    // height plus 5 further down: 10 + 10 + 5 = 25, then 40. A third line of 10 would end at 50,
    // the full page height, and that already sends it to page two. A line of 100 fits nowhere, so
    // it leaves page 1 empty and takes page 2, and the next line goes to page 3.
    struct Case {
        const char* name;
        QVector<int> heights;
        QVector<P> expected;
    } cases[] = {
        {"all on one page", {10, 10}, {{1, 10}, {1, 25}}},
        {"third line starts page two", {10, 10, 10}, {{1, 10}, {1, 25}, {2, 10}}},
        {"exactly fits", {10, 10, 20}, {{1, 10}, {1, 25}, {2, 10}}},
        {"a wrapped line moves whole", {10, 30, 0}, {{1, 10}, {2, 10}, {2, 45}}},
        {"taller than a page", {100, 10}, {{2, 10}, {3, 10}}},
        {"nothing", {}, {}},
    };
    // Ascent 5, pages 50 high, lines starting 10 down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogOutput::PlaceLines(c.heights, 5, 50, 10), c.expected);
    }
}

TEST(PageSetupText, ReadsWhatItWritesAndRefusesOtherTexts)
{
    // The side margins differ from those above and below, and the orientation is not the upright
    // one, so values that were swapped or dropped would be noticed.
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 18, 36, 18),
                             QPageLayout::Point);
    QPageLayout read;
    ASSERT_TRUE(PageSetupText::ToLayout(PageSetupText::FromLayout(letter), read));
    EXPECT_EQ(read.pageSize().id(), QPageSize::Letter);
    EXPECT_EQ(read.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(read.margins(QPageLayout::Point), QMarginsF(36, 18, 36, 18));
    // These texts are empty, in another format, or wrong in one part. In the third, two margins of
    // 400 make 800, more than either side of the paper; the others have a negative width and an
    // unknown orientation.
    for (const char* other : {"", "<?xml version=\"1.0\"?><plist/>", "qm-page-setup;612x792;portrait;400,0,400,0",
                              "qm-page-setup;-1x792;portrait;0,0,0,0", "qm-page-setup;612x792;sideways;0,0,0,0"}) {
        SCOPED_TRACE(other);
        // Starts with known values to show that a refused text leaves the caller's layout as it
        // was.
        QPageLayout untouched = letter;
        EXPECT_FALSE(PageSetupText::ToLayout(QString::fromUtf8(other), untouched));
        EXPECT_TRUE(untouched.isEquivalentTo(letter));
    }
}

// A page setup with nothing stored starts on the paper of the user's
// locale, whatever the platform's own default: Letter in the United States.
TEST(PageSetupText, TheFirstPageSetupOffersTheLocalesPaper)
{
    // A QLocale made without arguments copies the current default, which is put back after the
    // loop.
    const QLocale before;
    for (const auto& [locale, paper] : {std::pair{QLocale(QLocale::English, QLocale::UnitedStates), QPageSize::Letter},
                                        std::pair{QLocale(QLocale::German, QLocale::Germany), QPageSize::A4}}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        // PageSetup blocks in the dialog's own event loop, so the timer is set before the call and
        // fires inside it. The flag proves that a dialog really came up; otherwise an answer given
        // without one would pass.
        bool seen = false;
        // The Qt dialog itself, accepted as it stands once it is up.
        QTimer::singleShot(0, [&] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // The list of top-level widgets includes hidden ones left from elsewhere, so only
                // a visible dialog is accepted.
                if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible()) {
                    seen = true;
                    dialog->accept();
                }
            }
        });
        const QString chosen = PrintDialogs::Current().PageSetup(QString(), nullptr);
        EXPECT_TRUE(seen);
        QPageLayout layout;
        ASSERT_TRUE(PageSetupText::ToLayout(chosen, layout)) << chosen.toStdString();
        // Finds the paper by its size in points, since the stored text holds measurements and not
        // a paper name.
        EXPECT_EQ(QPageSize(layout.pageSize().size(QPageSize::Point), QPageSize::Point).id(), paper);
    }
    QLocale::setDefault(before);
}

// Without a stored page setup the page setup comes first, and its result is
// kept; a cancelled page setup or print dialog prints nothing.
TEST(LogWindow, PrintAsksForAPageSetupFirstAndStopsOnCancel)
{
    TempFolders folders;
    QTemporaryDir dir;
    const QString kept = PageSetupText::FromLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                               QMarginsF(20, 20, 20, 20), QPageLayout::Point));
    // The counters show the order of the steps. A cancelled page setup ends the run before the
    // print dialog, which is then asked 0 times. In the last case the stored text is not in the
    // program's own format, yet it counts as stored: no page setup is asked for, the log is
    // printed and the text is kept unchanged.
    struct Case {
        const char* name;
        QString stored;
        QString pageSetupAnswer;
        bool printAccepted;
        int pageSetups;
        int prints;
        QString storedAfter;
        bool printed;
    } cases[] = {
        {"page setup cancelled", QString(), QString(), true, 1, 0, QString(), false},
        {"page setup then print", QString(), kept, true, 1, 1, kept, true},
        {"stored setup, print cancelled", kept, QString(), false, 0, 1, kept, false},
        {"stored setup from elsewhere", QStringLiteral("<?xml version=\"1.0\"?>"), QString(), true, 0, 1,
         QStringLiteral("<?xml version=\"1.0\"?>"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a file of its own, so a PDF from an earlier pass cannot be mistaken for
        // this one's.
        const QString pdf = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        PrintScope print;
        print.dialogs->pageSetupAnswer = c.pageSetupAnswer;
        // An empty path makes the replaced print dialog answer as cancelled.
        print.dialogs->pdfPath = c.printAccepted ? pdf : QString();
        Prefs::StringPrefs(Prefs::kPageSetup) = c.stored;
        LogWindow* log = LogWindow::Shared();
        log->AddLine(QStringLiteral("Imported 12 entries."));
        log->PrintBtn()->click();
        EXPECT_EQ(print.dialogs->pageSetups, c.pageSetups);
        EXPECT_EQ(print.dialogs->prints, c.prints);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageSetup), c.storedAfter);
        EXPECT_EQ(QFile::exists(pdf), c.printed);
        log->close();
    }
    // Leaves no page setup behind for later tests.
    Prefs::StringPrefs(Prefs::kPageSetup).clear();
}

// Every line is printed, in order, over as many pages as it takes, each
// page numbered, on the paper the stored page setup names.
TEST(LogWindow, PrintsEveryLineOnNumberedPages)
{
    TempFolders folders;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("log.pdf"));
    PrintScope print;
    print.dialogs->pdfPath = pdf;
    Prefs::StringPrefs(Prefs::kPageSetup) = PageSetupText::FromLayout(QPageLayout(
        QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(36, 36, 36, 36), QPageLayout::Point));
    LogWindow* log = LogWindow::Shared();
    // Enough lines to need a second page: 612 points less two margins of 36 leave 540, which would
    // give each of 120 lines just 4.5 points.
    const int lines = 120;
    for (int i = 1; i <= lines; ++i)
        log->AddLine(QStringLiteral("Entry line %1 imported").arg(i));
    log->PrintBtn()->click();
    log->close();
    // Cleared before the checks begin, so an assertion that stops the test below cannot leave the
    // setup stored.
    Prefs::StringPrefs(Prefs::kPageSetup).clear();

    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("792 x 612"))) << info.toStdString();
    // Takes what follows the label up to the end of that line, so "Pages:   3" gives 3. If the
    // label is missing, the result is 0 and the next check fails.
    const int pages = info.section(QStringLiteral("Pages:"), 1).trimmed().section(QLatin1Char('\n'), 0, 0).toInt();
    EXPECT_GE(pages, 2) << info.toStdString();

    // Runs on across the pages instead of starting over on each, so a line that is lost, doubled
    // or out of order breaks the count.
    int expected = 1;
    for (int page = 1; page <= pages; ++page) {
        // The same number as first and last page limits the output to one page, and the final dash
        // sends the text to standard output, where run() picks it up.
        const QString text = run(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                  QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // The page number is the page's last word; the lines come in order.
        ASSERT_FALSE(words.isEmpty());
        EXPECT_EQ(words.last(), QString::number(page));
        for (int at = 0; at + 1 < words.size(); ++at) {
            if (words[at] == QStringLiteral("line")) {
                EXPECT_EQ(words[at + 1].toInt(), expected);
                ++expected;
            }
        }
    }
    // After the last line the counter stands one past it, at 121. A smaller value means that lines
    // are missing at the end.
    EXPECT_EQ(expected, lines + 1);
}
