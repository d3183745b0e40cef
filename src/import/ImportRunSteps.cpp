#include "import/ImportRunSteps.h"

#include "import/LabelledReport.h"

namespace {

// Files in the labelled report form are rewritten in the marked form before
// they are read; any other file is left as it was.
LabelledConversion convertLabelled(const QString& path, const QString& /*text*/)
{
    const LabelledReport::FileOutcome outcome = LabelledReport::ConvertFile(path);
    LabelledConversion conversion;
    switch (outcome.result) {
    case LabelledReport::FileOutcome::Result::Rewritten:
        conversion.result = LabelledConversion::Result::Converted;
        conversion.markedText = outcome.conversion.markedText;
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

bool ImportRunSteps::Prepare(const QString& folder, MissingItemsResolver& resolver, ImportProgress& /*progress*/)
{
    m_folder = folder;
    m_resolver = &resolver;
    m_summary.reset();
    return true;
}

bool ImportRunSteps::ImportNextFile(ImportProgress& progress)
{
    if (m_summary)
        return false;
    ImportRun run(m_folder);
    run.SetResolver(m_resolver);
    run.SetLabelledConverter(convertLabelled);
    run.SetProgress([&progress](int done, int total, const QString& message) {
        progress.Show(message, total > 0 ? done : -1, total > 0 ? total : -1);
        return true;
    });
    m_summary = run.Run();
    return false;
}

ImportReport ImportRunSteps::Finish(bool /*cancelled*/)
{
    return m_summary ? ReportOf(*m_summary) : ImportReport{};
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
    if (summary.showLog)
        report.log = summary.importedLog + summary.errorLog;
    report.exportAfter = summary.exportAfter && summary.outcome == ImportSummary::Outcome::Completed;
    return report;
}
