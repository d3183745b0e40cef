#include "reports/window/ReportWinController.h"

void ReportWinController::ResetBody()
{
}
