#include "transfer/MYOBListImporter.h"

bool MYOBListImporter::Import(ListKind) { return false; }
