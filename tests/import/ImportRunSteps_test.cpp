// The import window's run: the whole folder in one step, its report and the
// labelled report files converted before they are read.

#include "import/ImportRunSteps.h"

#include "ImportTestFile.h"

#include <gtest/gtest.h>

namespace {

class RecordedProgress final : public ImportProgress {
public:
    void Show(const QString& text, int value, int maximum) override { shown << QStringLiteral("%1 %2/%3").arg(text).arg(value).arg(maximum); }
    QStringList shown;
};

class ImportRunStepsTest : public ImportTestFile {};

} // namespace

TEST_F(ImportRunStepsTest, OneStepImportsTheFolderAndReportsIt)
{
    Write(QStringLiteral("day.txt"), QStringLiteral("Exported\tI\n") + Header()
                                         + QStringLiteral("Notes\tTax\tCategory\tDate\tHours\tID\tL\n")
                                         + QStringLiteral("First\t0\tConsulting\t2011-03-05\t1\tS-1\tD\n"));
    ScriptedResolver resolver;
    RecordedProgress progress;
    ImportRunSteps steps;
    ASSERT_TRUE(steps.Prepare(source, resolver, progress));
    EXPECT_FALSE(steps.ImportNextFile(progress)) << "the whole run is one step";
    EXPECT_FALSE(steps.ImportNextFile(progress)) << "nothing is left after it";
    const ImportReport report = steps.Finish(false);

    EXPECT_EQ(Entries(), 1);
    EXPECT_TRUE(report.text.startsWith(QStringLiteral("Importing data complete. Added 1 entr"))) << report.text.toStdString();
    EXPECT_FALSE(progress.shown.isEmpty());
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
    EXPECT_EQ(report.log, (QStringList{QStringLiteral("in"), QStringLiteral("out")}));
    EXPECT_FALSE(report.exportAfter) << "no export after a run that did not complete";
}
