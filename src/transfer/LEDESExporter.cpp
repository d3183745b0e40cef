#include "transfer/LEDESExporter.h"

#include "core/Globals.h"

int LEDESExporter::DBToLEDESOutput(QIODevice&)
{
    Globals::MyAlert(QStringLiteral("The LEDES export is not available in this version. Nothing was saved."), true);
    return -1;
}
