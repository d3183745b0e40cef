#include "transfer/QBImporter.h"

bool QBImporter::Import(const QString&) { return false; }
