// An AccountEdge list file (customer cards, jobs, activities or employee
// cards), imported as each of the lists into the data file; the data file
// is put back after each input.
#include "FuzzSupport.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/ListKind.h"
#include "transfer/MYOBListImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    const QString path =
        FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("lists")), QStringLiteral("list.txt"), data, size);
    Prefs::BoolPrefs(Prefs::kListImportKeepDuplicates) = (size % 2) == 0;
    for (const ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Timekeepers}) {
        MYOBListImporter importer(path);
        importer.Import(kind);
    }
    FuzzSupport::ResetDataFile();
    return 0;
}
