/*
 * Forwards the button's action, with its public fields, to the help link.
 */
#include "ui/ShowHelpBtn.h"

#include "core/Trail.h"
#include "ui/HelpLink.h"

ShowHelpBtn::ShowHelpBtn(QWidget* parent) : HelpButton(parent) {}

void ShowHelpBtn::Action()
{
    TrailHandler("ShowHelpBtn.Action", [&] { HelpLink::Show(HelpID, AnchorName, WinHelp); });
}
