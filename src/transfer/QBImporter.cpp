#include "transfer/QBImporter.h"

bool QBImporter::Import(ListKind) { return false; }
