#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>
#include <optional>

// What the QuickReport and QuickInvoice settings files share: one XML
// element whose attributes hold the choices, read with a size bound, its
// numbers and flags read leniently, and a name that must stay a plain file
// of its folder.
namespace QuickSettingsFile {

// The largest settings file that is read at all.
inline constexpr qint64 kMaxFileBytes = 256 * 1024;

enum class LoadError { None, Missing, TooLarge, NotXml, NoElement };

// The document of a settings file of at most kMaxFileBytes (never read past
// the bound, whatever size the file reports); nothing, and the reason in
// *error when asked, for a missing, too large or malformed file or one
// without a root element. A file nested deeper than the preferences file may
// be, or holding a document type declaration, is malformed: it is refused
// before any document is built.
[[nodiscard]] std::optional<QDomDocument> Load(const QString& file, LoadError* error = nullptr);
// The document of a settings file's bytes, by Load's rules.
[[nodiscard]] std::optional<QDomDocument> Parse(const QByteArray& bytes, LoadError* error = nullptr);

// The decimal number at the start of the text (a sign allowed, a fraction
// dropped); 0 when there is none or it does not fit an int.
[[nodiscard]] int LeadingNumber(const QString& text);
// A flag is set only by "1".
[[nodiscard]] bool Flag(const QString& text);
[[nodiscard]] QString FlagText(bool value);

// The file "<name>.xml" directly inside the folder's real path; empty when
// the folder is not there, when the name would lead out of it, or when
// something other than a plain file (a link, a folder) has that name. The
// name's own rules are the caller's.
[[nodiscard]] QString FileInFolder(const QString& folder, const QString& name);

} // namespace QuickSettingsFile
