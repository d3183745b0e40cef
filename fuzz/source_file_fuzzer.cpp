// A timekeeper's source file, merged by the import as the import window
// runs it: the file alone in the source folder, a labelled report rewritten
// in the marked form first, missing listings left missing, every line read
// into an entry of the data file. The labelled form is also converted from
// the decoded text in memory. The data file and the folder are put back
// after each input.
#include "FuzzSupport.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "import/ImportRunSteps.h"
#include "import/LabelledReport.h"

#include <QBuffer>
#include <QDir>

namespace {

class GoOn final : public MissingItemsResolver {
public:
    bool Resolve(const MissingItems&) override { return true; }
};

class Quiet final : public ImportProgress {
public:
    void Show(const QString&, int, int) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    Prefs::BoolPrefs(Prefs::kMoveImportedToTrash) = false;
    Prefs::BoolPrefs(Prefs::kExportAfterImport) = false;
    Prefs::BoolPrefs(Prefs::kShowImportLog) = true;
    Prefs::BoolPrefs(Prefs::kSkipDuplicates) = (size % 2) == 0;

    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QBuffer device;
        device.setData(bytes);
        if (device.open(QIODevice::ReadOnly))
            (void)LabelledReport::Recognise(device);
        (void)LabelledReport::Convert(QString::fromUtf8(bytes));
    }

    QDir source(FuzzSupport::Folder(QStringLiteral("source")));
    source.removeRecursively();
    const QString folder = FuzzSupport::Folder(QStringLiteral("source"));
    FuzzSupport::WriteInput(folder, QStringLiteral("timesheet.txt"), data, size);
    {
        GoOn resolver;
        Quiet progress;
        ImportRunSteps run;
        if (run.Prepare(folder, resolver, progress)) {
            while (run.ImportNextFile(progress)) {
            }
        }
        (void)run.Finish(false);
    }
    FuzzSupport::ResetDataFile();
    return 0;
}
