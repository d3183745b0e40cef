#pragma once

#include "data/DataFileCheck.h"
#include "data/OpenOutcome.h"

#include <QString>
#include <QStringList>

// What the user is told about opening and making the program's files: the
// text for each outcome the data layer hands back, and the notices it raises
// while it works (the wait notice of an upgrade, a damaged file found by any
// statement). Every alert here beeps.
namespace FileTeller {

// The alerts an outcome calls for, in the order they are shown: the
// newer-version warning first, then the failure. Empty when there is
// nothing to tell.
[[nodiscard]] QStringList Texts(const OpenOutcome& outcome);

// Shows Texts(outcome), each with a beep; whether the file opened.
bool Tell(const OpenOutcome& outcome);

// Whether Texts(outcome) tells why the file did not open (a failure that
// is not Silent).
[[nodiscard]] bool TellsFailure(const OpenOutcome& outcome);

// The noun an alert names the kind of file with: "data file", "invoice file".
[[nodiscard]] QString Noun(FileKind kind);

// The alert for a file the inspection refused; noun as above. Empty for a
// usable file.
[[nodiscard]] QString RefusalText(const DataFileCheck::Findings& findings, const QString& file, const QString& noun);
// The alert for a folder chosen as a file.
[[nodiscard]] QString FolderText(const QString& file, const QString& noun);
// The alert for a connection that could not be made.
[[nodiscard]] QString FailedOpenText(const QString& file, const QString& noun, const QString& reason);
// The alert for a data or invoice file (the noun) that cannot be written.
[[nodiscard]] QString ReadOnlyText(const QString& file, const QString& noun = QStringLiteral("data file"));
// The alert for a change refused because the file (the noun) is open for
// reading only.
[[nodiscard]] QString ReadOnlyChangeText(const QString& file, const QString& noun);
// Tells ReadOnlyChangeText and answers true when the open invoice file is
// open for reading only; false, telling nothing, otherwise. Every change of
// the invoice file asks first.
bool RefuseInvoiceChange();
// The alert for a damaged file (noun as above, "file" when it is neither),
// with the way to its backup copies.
[[nodiscard]] QString MalformedText(const QString& file, const QString& noun = QStringLiteral("file"));
// The wait notice shown while a file of that kind is upgraded.
[[nodiscard]] QString WaitText(FileKind kind);

// Tells that the standard hourly-rate category cannot take the name another
// category carries.
void TellStandardNameTaken(const QString& name);
// Tells, without a beep, that a change needing the data file found none open.
void TellNoDataFile();

// Installs the damage alert and the upgrade's wait notice into the data
// layer (FileNotices); done once at start-up.
void InstallNotices();

} // namespace FileTeller
