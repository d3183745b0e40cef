#include "reports/engine/ReportControl.h"

void ReportControl::HandlePrintSetupString() {}

void ReportControl::LoadDefaultBackgroundFile() {}
