/*
 * Puts the question about an already exported entry to the user and turns the yes or no into an
 * Answer for the caller to act on.
 */
#include "entries/ExportedChange.h"

#include "core/Globals.h"
#include "core/Trail.h"

QString ExportedChange::Question()
{
    return QStringLiteral(
        "Send this entry again in full with the next export?\n\n"
        "No keeps it marked as exported: the next export leaves it out. The new figures stay in this program; "
        "the program it was exported to keeps the old ones.\n\n"
        "Yes sends it again with the next export, in full, as a new line (in a LEDES file on a new invoice "
        "number, in a QuickBooks file as a second activity). The line of the earlier file is not credited: "
        "void it in the program that received it, or the entry is billed twice.");
}

ExportedChange::Answer ExportedChange::Ask()
{
    return Trail("ExportedChange.Ask", [] {
        // The false passed along makes No the default, so an entry is sent a second time only on
        // an explicit Yes.
        return Globals::RealConfirm(Question(), false) ? Answer::SendAgain : Answer::KeepMarked;
    });
}
