// The import window's run: a source file at a step, stopping between files,
// and its report.

#include "import/ImportRunSteps.h"

#include "ImportTestFile.h"
#include "app/StoredLocations.h"
#include "import/ImportDataWin.h"
#include "ui/LogWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class RecordedProgress final : public ImportProgress {
public:
    void Show(const QString& text, int value, int maximum) override { shown << QStringLiteral("%1 %2/%3").arg(text).arg(value).arg(maximum); }
    QStringList shown;
};

class ImportRunStepsTest : public ImportTestFile {};

} // namespace

TEST_F(ImportRunStepsTest, EachStepMergesOneFileAndAStopLeavesTheRest)
{
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = true;
    const auto file = [this](const char* name, const char* id) {
        return Write(QString::fromLatin1(name), QStringLiteral("Exported\tI\n") + Header()
                                                    + QStringLiteral("Notes\tTax\tCategory\tDate\tHours\tID\tL\n")
                                                    + QStringLiteral("Work\t0\tConsulting\t2011-03-05\t1\t%1\tD\n")
                                                          .arg(QString::fromLatin1(id)));
    };
    file("a.txt", "S-1");
    file("b.txt", "S-2");
    ScriptedResolver resolver;
    RecordedProgress progress;

    ImportRunSteps whole;
    ASSERT_TRUE(whole.Prepare(source, resolver, progress));
    EXPECT_TRUE(whole.ImportNextFile(progress)) << "a file is left";
    EXPECT_FALSE(whole.ImportNextFile(progress)) << "the last file";
    const ImportReport report = whole.Finish(false);
    EXPECT_EQ(Entries(), 2);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("Importing data complete. Added 2 entr"))) << report.text.toStdString();
    EXPECT_FALSE(progress.shown.isEmpty());

    file("c.txt", "S-3");
    file("d.txt", "S-4");
    ImportRunSteps stopped;
    ASSERT_TRUE(stopped.Prepare(source, resolver, progress));
    EXPECT_TRUE(stopped.ImportNextFile(progress));
    const ImportReport halted = stopped.Finish(true);
    EXPECT_EQ(Entries(), 3) << "the file read is merged whole, the other is not read";
    const QString d = QFileInfo(source).canonicalFilePath() + QStringLiteral("/d.txt");
    EXPECT_EQ(halted.text, QStringLiteral("Import halted!\n\nBefore the import stopped, 1 entry was added to the "
                                          "database:\n%1: 1 entry\n\nThese files were moved to the Trash:\n%1")
                               .arg(d));
    EXPECT_FALSE(QFileInfo::exists(d));
    EXPECT_TRUE(QFileInfo::exists(source + QStringLiteral("/c.txt"))) << "an unread file stays in place";
}

TEST_F(ImportRunStepsTest, ARunThatEndsBeforeAnyFileTellsWhy)
{
    ScriptedResolver resolver;
    RecordedProgress progress;
    ImportRunSteps steps;
    QDir(source).removeRecursively();
    EXPECT_FALSE(steps.Prepare(source, resolver, progress));
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("You need to choose a folder with Quillmark exported data files in it first.")});
}

TEST(ImportRunStepsReport, AnAlertStandsAloneAndTheLogFollowsItsPreference)
{
    ImportSummary summary;
    summary.summaryText = QStringLiteral("Importing data complete.");
    summary.trashText = QStringLiteral("1 source file was moved to the Trash.");
    summary.importedLog = {QStringLiteral("in")};
    summary.errorLog = {QStringLiteral("out")};
    summary.exportAfter = true;

    ImportReport report = ImportRunSteps::ReportOf(summary);
    EXPECT_EQ(report.text, QStringLiteral("Importing data complete.\n\n1 source file was moved to the Trash."));
    EXPECT_TRUE(report.log.isEmpty());
    EXPECT_TRUE(report.exportAfter);

    summary.showLog = true;
    summary.outcome = ImportSummary::Outcome::Halted;
    summary.alertText = QStringLiteral("The import was stopped.");
    report = ImportRunSteps::ReportOf(summary);
    EXPECT_EQ(report.text, QStringLiteral("The import was stopped."));
    EXPECT_TRUE(report.showLog);
    EXPECT_EQ(report.log.mid(3), (QStringList{QStringLiteral("Imported entries"), QString(), QStringLiteral("in"),
                                              QString(), QString(), QString(), QStringLiteral("Import Errors"),
                                              QString(), QStringLiteral("out")}))
        << "no data folder line without a folder";
    EXPECT_FALSE(report.exportAfter) << "no export after a run that did not complete";
}

TEST_F(ImportRunStepsTest, TheImportLogWindowShowsItsHeadingsFolderAndLinesOrSaysItIsEmpty)
{
    Prefs::BoolPrefs(Prefs::kShowImportLog) = true;
    StoredLocations::SetSourceFolder(source);
    const QString titles = QStringLiteral("Exported\tI\n") + Header()
                           + QStringLiteral("Notes\tTax\tCategory\tDate\tHours\tID\tL\n");
    // The import window over a real run; the log window's text after it,
    // every date and time shown as <now>.
    const auto logAfterRun = [&] {
        const std::function<ImportWindow*(const QString&)> opener =
            ImportDataWin::Opener([] { return std::make_unique<ImportRunSteps>(); });
        QPointer<ImportDataWin> win = static_cast<ImportDataWin*>(opener(source)->Window());
        win->SetResolverFactory([](QWidget*) { return std::make_unique<ScriptedResolver>(); });
        win->show();
        QSignalSpy ended(win.data(), &ImportDataWin::RunEnded);
        win->ImportBtn()->click();
        if (ended.isEmpty()) {
            EXPECT_TRUE(ended.wait());
        }
        delete win;
        QPointer<LogWindow> log = LogWindow::Shared();
        EXPECT_TRUE(log->isVisible());
        EXPECT_EQ(log->windowTitle(), QStringLiteral("Data Import Log"));
        QString text = log->logFld()->toPlainText();
        delete log;
        return text.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")),
                            QStringLiteral("<now>"));
    };

    Write(QStringLiteral("a.txt"), (titles + QStringLiteral("Work\t0\tConsulting\t2011-03-05\t1\tS-1\tD\n"
                                                            "Work\t0\tConsulting\t13/45/2011\t1\tS-2\tD\n"))
                                       .toUtf8());
    EXPECT_EQ(logAfterRun(),
              QStringLiteral("Import Data Log: <now>\n\n\nData folder: %1\n\n\nImported entries\n\n"
                             "<now>   a.txt   Line: 6   New data entry was successfully imported\n\n\n\n"
                             "Import Errors\n\n<now>   a.txt   Line: 7   The entry's date cannot be read\n")
                  .arg(QFileInfo(source).canonicalFilePath()));
    EXPECT_EQ(prompter->Messages().size(), 1) << "the summary alone";

    // Nothing imported and nothing refused: the log says so, then shows.
    QFile::remove(source + QStringLiteral("/a.txt"));
    Write(QStringLiteral("b.txt"), titles.toUtf8());
    const int before = static_cast<int>(prompter->Messages().size());
    EXPECT_EQ(logAfterRun(), QString());
    ASSERT_GE(prompter->Messages().size(), before + 1);
    EXPECT_EQ(prompter->Messages().at(before),
              QStringLiteral("There are no successfully imported entries, or import errors to display in the import log."));
}
