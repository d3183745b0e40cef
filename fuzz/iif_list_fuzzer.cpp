// A QuickBooks IIF list file, imported list by list (clients before
// projects, as the import asks) into the data file; the data file is put
// back after each input.
#include "FuzzSupport.h"

#include "data/ListKind.h"
#include "transfer/QBImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::Setup();
    FuzzSupport::DataFile();
    const QString path =
        FuzzSupport::WriteInput(FuzzSupport::Folder(QStringLiteral("lists")), QStringLiteral("lists.iif"), data, size);
    QBImporter importer(path);
    for (const ListKind kind : {ListKind::Clients, ListKind::Projects, ListKind::Categories, ListKind::Timekeepers})
        importer.Import(kind);
    (void)importer.SummaryText();
    FuzzSupport::ResetDataFile();
    return 0;
}
