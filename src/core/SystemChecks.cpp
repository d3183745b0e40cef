#include "core/SystemChecks.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "platform/ProcessManager.h"

#include <QSysInfo>
#include <QVersionNumber>

namespace {

float& sysVers()
{
    static float value = 0;
    return value;
}

bool& hasAqua()
{
    static bool value = false;
    return value;
}

// The leading plain number of a text; 0 when it does not begin with one.
float leadingVersionNumber(const QString& text)
{
    qsizetype end = 0;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    return end == 0 ? 0.0f : text.left(end).toFloat();
}

} // namespace

namespace Globals {

bool CheckSysVers()
{
    return Trail("Globals.CheckSysVers", [&] {
        // No system here is too old to run the program; the kernel version
        // (6.1 as 601) only tells a bug report where it came from.
        const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
        sysVers() = static_cast<float>(kernel.majorVersion() * 100 + kernel.minorVersion());
        hasAqua() = true;
        return true;
    });
}

bool CheckVersionCode(quint32 code)
{
    return Trail("Globals.CheckVersionCode", [&] {
        sysVers() = leadingVersionNumber(QString::number(code, 16));
        if (sysVers() < 800) {
            MyAlert(QStringLiteral("This application requires Mac System 8.0 or higher."), true);
            return false;
        }
        hasAqua() = sysVers() >= 1000;
        if (hasAqua())
            return true;
        MyAlert(QStringLiteral("This version of ") + AppConstants::kApplicationName() +
                    QStringLiteral(" is designed to run only in Mac OS X."),
                true);
        return false;
    });
}

float SysVers() { return sysVers(); }
bool HasAqua() { return hasAqua(); }

void BringAllWindowsToFront(const QString& creator)
{
    Trail("Globals.BringAllWindowsToFront", [&] {
        if (const std::optional<QByteArray> process = CarbonDeclares::GetProcessByCreator(creator))
            ProcessManager::SetFrontProcess(*process);
    });
}


TextEncoding EncodingForCode(int code)
{
    switch (code) {
    case 1:
        return TextEncoding(TextEncoding::Kind::Utf16);
    case 2:
        return TextEncoding(TextEncoding::Kind::Utf8);
    case 3:
        return TextEncoding(TextEncoding::Kind::Windows1252);
    default:
        return TextEncoding(TextEncoding::Kind::SystemDefault);
    }
}

TextEncoding GetExportImportEncoding(int which)
{
    return Trail("Globals.GetExportImportEncoding", [&] {
        const Prefs::BytePref code = which == 0 ? Prefs::kExportEncoding : Prefs::kListImportEncoding;
        return EncodingForCode(Prefs::BytePrefs(code));
    });
}

QString AddressBookFolder() { return Locations::DataFile(QStringLiteral("Address Book")); }

ContactName SplitContactName(const QString& contact)
{
    ContactName name;
    // The family name is the last word, the given names everything before
    // the blank ahead of it; the given names may hold the family name too
    // ("Ann Lee Lee"), so it is not searched for.
    const qsizetype lastBlank = contact.lastIndexOf(QLatin1Char(' '));
    name.last = lastBlank < 0 ? contact : contact.mid(lastBlank + 1);
    name.first = lastBlank > 0 ? contact.left(lastBlank) : QString();
    return name;
}

std::optional<QList<AddressBook::Record>> FindClientListingInAddressBook(const QString& contact, const QString& company)
{
    return Trail("Globals.FindClientListingInAddressBook", [&]() -> std::optional<QList<AddressBook::Record>> {
        const ContactName name = SplitContactName(contact);
        if (name.first.isEmpty() && name.last.isEmpty())
            return std::nullopt;
        return AddressBook(AddressBookFolder()).Search(name.first, name.last, company);
    });
}

} // namespace Globals

namespace CarbonDeclares {

std::optional<QByteArray> GetProcessByCreator(const QString& creator) { return ProcessManager::ProcessByCreator(creator); }

} // namespace CarbonDeclares
