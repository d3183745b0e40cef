/*
 * The mover line and field control handlers have empty bodies, so calling them changes nothing.
 */
#include "reports/window/ReportWinController.h"

void ReportWinController::MakeMoverLines()
{
}

void ReportWinController::ShowFieldMoveLines(DrawRect*)
{
}

void ReportWinController::ShowVerticalMoveLine(int)
{
}

void ReportWinController::HideFieldMoveLines()
{
}

void ReportWinController::HandleFieldControlClick(Overlay*)
{
}
