// A program the export's kill test runs: it exports the unexported entries
// of a data file as tab-delimited text (or as a LEDES file numbered from
// 4242, a QuickBooks IIF file or an AccountEdge file) into a chosen file
// and ends itself with SIGKILL at the chosen step, as a crash or a kill
// would end it.
//
//     export_kill_child <data file> <export file> <step> [text|ledes|iif|myob] [QuickBooks list file]
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/DBOps.h"
#include "support/ScriptedChooser.h"
#include "transfer/DataExport.h"
#include "transfer/DataExporter.h"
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
    if (argc < 4 || argc > 6) {
        std::fputs("usage: export_kill_child <data file> <export file> <step> [text|ledes|iif|myob] [list file]\n",
                   stderr);
        return 2;
    }
    const QByteArray format = argc >= 5 ? QByteArray(argv[4]) : QByteArray("text");
    const int formatNumber = format == "ledes" ? 1 : format == "iif" ? 2 : format == "myob" ? 3 : 0;
    const QString dataFile = QString::fromLocal8Bit(argv[1]);
    const QString exportFile = QString::fromLocal8Bit(argv[2]);
    const QByteArray killAt = argv[3];

    Prefs::ResetArrays();
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Invoice");
    Prefs::ShortPrefs(Prefs::kTimeExportFormat) = formatNumber;
    Prefs::StringPrefs(Prefs::kLedesFirmId) = QStringLiteral("FIRM-1");
    // The invoice page confirmed for 2000 to 2030; a code page is
    // cancelled (the file holds every code).
    DataExporter::SetInfoOpener([](int page, DataExporter&, RecordSet*) -> std::optional<InvoiceInfo> {
        if (page != 0)
            return std::nullopt;
        InvoiceInfo info;
        info.Description = QStringLiteral("Services");
        info.StartDate = QDate(2000, 1, 1);
        info.EndDate = QDate(2030, 12, 31);
        info.FirstNumber = 1;
        info.InvoiceDate = QDate(2031, 1, 2);
        info.InvoiceNum = 4242;
        return info;
    });
    if (!DBOps::OpenDataFile(dataFile)) {
        std::fputs("the data file does not open\n", stderr);
        return 3;
    }
    auto chooser = std::make_unique<ScriptedChooser>();
    chooser->answers.push_back(exportFile);
    // The QuickBooks export asks for its list file after the file to write.
    if (argc == 6)
        chooser->answers.push_back(QString::fromLocal8Bit(argv[5]));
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
