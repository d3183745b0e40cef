#include "transfer/QBExporter.h"

#include "core/Globals.h"

int QBExporter::ExportToIIF(QIODevice&)
{
    Globals::MyAlert(QStringLiteral("The QuickBooks export is not available in this version. Nothing was saved."),
                     true);
    return -1;
}
