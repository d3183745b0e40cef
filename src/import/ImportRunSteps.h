#pragma once

#include "import/ImportRun.h"
#include "import/ImportRunner.h"

#include <memory>

// The import run as the import window drives it: a source file at a time,
// each merged as a savepoint of the run's one transaction, so that the
// window's Cancel is seen between files; Finish, or the runner's end,
// commits.
class ImportRunSteps : public ImportRunner {
public:
    bool Prepare(const QString& folder, MissingItemsResolver& resolver, ImportProgress& progress) override;
    [[nodiscard]] int FilesToImport() const override;
    bool ImportNextFile(ImportProgress& progress) override;
    ImportReport Finish(bool cancelled) override;

    // The report the window shows for what a run did.
    [[nodiscard]] static ImportReport ReportOf(const ImportSummary& summary);

private:
    std::unique_ptr<ImportRun> m_run;
    ImportProgress* m_progress = nullptr;
};
