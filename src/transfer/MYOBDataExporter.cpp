#include "transfer/MYOBDataExporter.h"

#include "core/Globals.h"

int MYOBDataExporter::ExportData(QIODevice&)
{
    Globals::MyAlert(QStringLiteral("The AccountEdge export is not available in this version. Nothing was saved."),
                     true);
    return -3;
}
