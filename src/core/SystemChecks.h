#pragma once

#include "platform/AddressBook.h"
#include "platform/TextEncoding.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The start-up system check, the text encoding of imports and exports, and the address-book lookup.
namespace Globals {

// The first step of start-up: true when the program may run. This system
// always may; the kernel version is recorded for bug reports.
bool CheckSysVers();

// The check for a Mac system version code (hexadecimal digits read as a
// decimal number, 0x1068 for 10.6.8): records SysVers and HasAqua, alerts
// with a beep and answers false below 8.0 or below 10.0.
bool CheckVersionCode(quint32 code);

// The system version recorded at start-up (0 before), for bug reports.
[[nodiscard]] float SysVers();
// Whether the system has the modern interface (SysVers 1000 or more).
[[nodiscard]] bool HasAqua();

// Brings the running application with that creator code to the front;
// applications here have no creator codes, so nothing happens.
void BringAllWindowsToFront(const QString& creator);

// The encoding of an encoding code: 1 UTF-16, 2 UTF-8, 3 Windows Latin 1,
// anything else the system's default.
TextEncoding EncodingForCode(int code);

// The encoding of text imports and exports chosen in the preferences:
// kExportEncoding for which = 0, kListImportEncoding for any other value.
TextEncoding GetExportImportEncoding(int which);

// The folder of the program's address book: "Address Book" in the data
// folder.
QString AddressBookFolder();

// A contact's full name split the way the address book stores it: the
// last name is the word after the last blank, the first name the text
// before the first " " + last name.
struct ContactName {
    QString first;
    QString last;
};
ContactName SplitContactName(const QString& contact);

// The address book's person records that belong to a client with that
// contact and company: first name, last name and organisation each
// contained, letter case ignored; no answer (nullopt) when the contact
// gives neither a first nor a last name.
std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const QString& contact,
                                                                         const QString& company);

} // namespace Globals

namespace CarbonDeclares {

// The running process with that creator code; never found here.
std::optional<QByteArray> GetProcessByCreator(const QString& creator);

} // namespace CarbonDeclares
