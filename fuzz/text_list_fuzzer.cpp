// A text list file (tab-separated listings, the list files this program
// writes for the timekeepers), imported as each list it can be, keeping
// and overwriting duplicates in turn, into the data file; the data file
// is put back after each input.
#include "FuzzSupport.h"

#include "data/ListKind.h"
#include "transfer/ListImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    const QString path =
        FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("lists")), QStringLiteral("list.txt"), data, size);
    bool keep = (size % 2) == 0;
    for (const ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Markups,
                                ListKind::Timekeepers}) {
        ListImporter importer(path, false);
        if (importer.LoadFile() != ListImporter::LoadStatus::Loaded)
            break;
        (void)importer.ShapeProblem(kind);
        importer.ImportList(kind, keep);
        keep = !keep;
    }
    FuzzSupport::ResetDataFile();
    return 0;
}
