#pragma once

#include <QByteArray>
#include <QString>

class QDomDocument;

// Small conversions shared by the preferences file, the companion import and
// "Default Configuration".
namespace PrefsSupport {

// The preferences folder; when it cannot be reached the user is told that
// the program cannot continue, and the result is empty.
[[nodiscard]] QString PreferencesFolderOrAlert();

// The leading plain number (Utilities::Val) as a 32-bit integer: the fraction is dropped and a
// value beyond the integer's range is held at its end.
[[nodiscard]] int LeadingInteger(const QString& text);

// The index in an entry's name: the second field when the name is split at
// "-" ("sho-12" gives 12), read as its leading whole number; 0 for a name
// without "-" or without a number there; -1 for a number too large to be
// any index.
[[nodiscard]] int IndexFromName(const QString& name);

// A text as Base64 of its UTF-8 bytes, without line breaks, and back.
[[nodiscard]] QString EncodeBase64(const QString& text);
[[nodiscard]] QString DecodeBase64(const QString& text);
// The decoded bytes, for callers that must tell text from other bytes.
[[nodiscard]] QByteArray DecodeBase64Bytes(const QString& text);

// True when the bytes are valid UTF-8 and hold no control characters: what
// a typed term can be, unlike the output of a cipher.
[[nodiscard]] bool LooksLikeText(const QByteArray& bytes);

// The text without the characters that XML 1.0 cannot carry (control
// characters other than tab and line ends, lone surrogates, U+FFFE/U+FFFF),
// so a value can never make the file unreadable.
[[nodiscard]] QString XmlSafe(const QString& text);

// Takes every permission but the owner's own reading and writing from a
// file that others may read; nothing for a link or a missing file.
void MakeOwnerOnly(const QString& path);

// Replaces the file whole through a temporary file, so a failed write leaves
// the old file as it was; the file is readable and writable by its owner
// only, also when it existed before with other permissions.
bool SaveOwnerOnly(const QString& path, const QByteArray& bytes);
// As above; on a failure, cause says why, in the shared teller's words
// (WriteFailure), "the disk is full" for a full disk.
bool SaveOwnerOnly(const QString& path, const QByteArray& bytes, QString& cause);

// --- Reading a settings file ------------------------------------------------

// Bounds on a preferences or settings file, far above what a real one holds
// (a few kilobytes, some eight hundred entries at most two levels deep), so
// a damaged or hostile file cannot take the memory or time of a start-up.
constexpr qint64 kMaxSettingsFileBytes = 4 * 1024 * 1024;
constexpr int kMaxSettingsDepth = 32;
constexpr int kMaxSettingsElements = 20000;

// True when the bytes are well-formed XML with a root element, without a
// document type declaration and within the depth and element bounds above:
// what a settings file must be before a document is built from it.
[[nodiscard]] bool IsPlainBoundedXml(const QByteArray& bytes);

enum class LoadResult { Missing, Unreadable, Loaded };

// Reads a settings file into doc. Unreadable, with doc left empty, for
// anything but a regular file of plain XML with a root element within the
// bounds above: a document type declaration (and so any entity of its own)
// is refused before the document is built, and a failure while reading (an
// exception, memory running out) makes the file unreadable, not the caller's
// problem.
LoadResult LoadSettingsFile(const QString& path, QDomDocument& doc);
// The same for bytes already read (at most kMaxSettingsFileBytes of them):
// Loaded or Unreadable, never Missing.
LoadResult ParseSettings(const QByteArray& bytes, QDomDocument& doc);

} // namespace PrefsSupport
