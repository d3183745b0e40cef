#include "import/ImportRunSteps.h"

#include "core/Globals.h"
#include "import/ImportLog.h"
#include "import/LabelledReport.h"

namespace {

// Files in the labelled report form are rewritten in the marked form before
// they are read; any other file is left as it was.
LabelledConversion convertLabelled(const QString& path)
{
    const LabelledReport::FileOutcome outcome = LabelledReport::ConvertFile(path);
    LabelledConversion conversion;
    switch (outcome.result) {
    case LabelledReport::FileOutcome::Result::Rewritten:
        conversion.result = LabelledConversion::Result::Converted;
        break;
    case LabelledReport::FileOutcome::Result::LeftAsItWas:
        conversion.result = LabelledConversion::Result::NotAReport;
        break;
    case LabelledReport::FileOutcome::Result::Unreadable:
    case LabelledReport::FileOutcome::Result::WriteFailed:
        conversion.result = LabelledConversion::Result::Failed;
        break;
    }
    return conversion;
}

} // namespace

bool ImportRunSteps::Prepare(const QString& folder, MissingItemsResolver& resolver, ImportProgress& progress)
{
    m_progress = &progress;
    m_run = std::make_unique<ImportRun>(folder);
    m_run->SetResolver(&resolver);
    m_run->SetLabelledConverter(convertLabelled);
    m_run->SetProgress([this](int done, int total, const QString& message) {
        if (m_progress)
            m_progress->Show(message, total > 0 ? done : -1, total > 0 ? total : -1);
        return true;
    });
    if (m_run->Begin())
        return true;
    // The run ended before any entry was merged: tell why (a cancelled
    // resolver says nothing).
    const ImportSummary summary = m_run->Finish(false);
    if (!summary.alertText.isEmpty())
        Globals::MyAlert(summary.alertText, true);
    return false;
}

int ImportRunSteps::FilesToImport() const { return m_run ? m_run->FilesToRead() : 0; }

bool ImportRunSteps::ImportNextFile(ImportProgress& progress)
{
    m_progress = &progress;
    return m_run && m_run->ReadNextFile();
}

ImportReport ImportRunSteps::Finish(bool cancelled)
{
    return m_run ? ReportOf(m_run->Finish(cancelled)) : ImportReport{};
}

ImportReport ImportRunSteps::ReportOf(const ImportSummary& summary)
{
    ImportReport report;
    if (!summary.alertText.isEmpty()) {
        report.text = summary.alertText;
    } else {
        QStringList parts{summary.summaryText, summary.trashText, summary.missingDataText};
        parts.removeAll(QString());
        report.text = parts.join(QStringLiteral("\n\n"));
    }
    report.showLog = summary.showLog;
    if (summary.showLog)
        report.log = ImportLog::ShownLines(summary.sourceFolder, summary.importedLog, summary.errorLog,
                                           QDateTime::currentDateTime());
    report.exportAfter = summary.exportAfter && summary.outcome == ImportSummary::Outcome::Completed;
    return report;
}
