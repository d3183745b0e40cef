#pragma once

#include <QString>

// Having AccountEdge import the activity slips just exported. Where
// AccountEdge cannot be driven (this system has no AppleScript) the user is
// told so and given the file to import by hand.
namespace MYOBImport {

// The company file to import into: the stored AccountEdge file when the
// automatic import is on and that file exists and is no folder; empty
// otherwise (no import is offered).
[[nodiscard]] QString CompanyFile();

// After an AccountEdge export that wrote slips: when CompanyFile() names a
// file, asks "Would you like to import your data into AccountEdge now?" and
// on yes runs HandleMYOBAutoImport. Nothing otherwise.
void OfferImport(const QString& slipsFile);

// Opens the company file in AccountEdge, waits for it, imports the slips
// file and tells the gist of AccountEdge's import log; the first step that
// fails is told and ends the run. Where AccountEdge cannot be scripted, the
// user is told that and which file to import by hand, and nothing is run.
void HandleMYOBAutoImport(const QString& companyFile, const QString& slipsFile);

} // namespace MYOBImport
