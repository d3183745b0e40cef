#include "reports/window/ReportWinController.h"

void ReportWinController::ChangeFieldText(TextRect*)
{
}

void ReportWinController::ChangeTitleText()
{
}
