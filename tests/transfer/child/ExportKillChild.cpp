// A program the export's kill test runs: it exports the unexported entries
// of a data file as tab-delimited text into a chosen file and ends itself
// with SIGKILL at the chosen step, as a crash or a kill would end it.
//
//     export_kill_child <data file> <export file> <step>
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "support/ScriptedChooser.h"
#include "transfer/DataExport.h"
#include "transfer/TransferDialogs.h"

#include <QApplication>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

class OkDialogs final : public TransferDialogs {
public:
    bool DataExportOptions() override { return true; }
    bool ListExportOptions() override { return false; }
    bool ListImportOptions() override { return false; }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: export_kill_child <data file> <export file> <step>\n", stderr);
        return 2;
    }
    const QString dataFile = QString::fromLocal8Bit(argv[1]);
    const QString exportFile = QString::fromLocal8Bit(argv[2]);
    const QByteArray killAt = argv[3];

    Prefs::ResetArrays();
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Invoice");
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = 0;
    if (!DBOps::OpenDataFile(dataFile)) {
        std::fputs("the data file does not open\n", stderr);
        return 3;
    }
    auto chooser = std::make_unique<ScriptedChooser>();
    chooser->answers.push_back(exportFile);
    Utilities::SetFileChooser(std::move(chooser));
    DataExport::StepHook() = [killAt](const char* step) {
        if (killAt == step)
            std::raise(SIGKILL);
    };
    OkDialogs dialogs;
    DataExport exporter(dialogs, [](const QString&, const QString&) { return true; });
    exporter.ExportData();
    // The step named was never reached.
    return 4;
}
