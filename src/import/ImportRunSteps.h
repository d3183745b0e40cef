#pragma once

#include "import/ImportRun.h"
#include "import/ImportRunner.h"

#include <optional>

// The import run as the import window drives it. The whole run is one
// step for now: ImportRun merges every file of the folder, each in its own
// transaction, and the window shows its progress and summary.
class ImportRunSteps : public ImportRunner {
public:
    bool Prepare(const QString& folder, MissingItemsResolver& resolver, ImportProgress& progress) override;
    bool ImportNextFile(ImportProgress& progress) override;
    ImportReport Finish(bool cancelled) override;

    // The report the window shows for what a run did.
    [[nodiscard]] static ImportReport ReportOf(const ImportSummary& summary);

private:
    QString m_folder;
    MissingItemsResolver* m_resolver = nullptr;
    std::optional<ImportSummary> m_summary;
};
