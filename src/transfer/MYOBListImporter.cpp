#include "transfer/MYOBListImporter.h"

bool MYOBListImporter::Import(const QString&) { return false; }
