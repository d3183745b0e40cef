#pragma once

#include "platform/SafeFile.h"
#include "core/ReportType.h"

#include <QList>
#include <QSize>
#include <QStringList>
#include <QString>
#include <QXmlStreamAttributes>
#include <optional>

class ReportControl;

// The report-layout template file ("QM 7.0 Report Template") as outside
// input: a template may come from anywhere, so it is loaded with bounds,
// the files it names are accepted only as regular files of bounded size,
// and the values read from it are clamped to the page.
namespace ReportTemplateFile {

// The marker of the root's "filetype".
inline const QString kFileType = QStringLiteral("QM 7.0 Report Template");

// The largest template file that is read at all.
inline constexpr qint64 kMaxTemplateBytes = 4 * 1024 * 1024;
// The largest background or logo file a template may name.
inline constexpr qint64 kMaxReferencedFileBytes = 64 * 1024 * 1024;
// The largest text size a template may set, in points.
inline constexpr int kMaxTextSize = 288;
// The largest logo scale a template may set, in percent.
inline constexpr int kMaxLogoScale = 1000;

// The message of a save refused because its template would take the bytes
// given, more than kMaxTemplateBytes.
[[nodiscard]] QString TooLargeToSave(const QString& path, qint64 bytes);

// One element of a template: its name and its attributes.
struct Element {
    QString name;
    QXmlStreamAttributes attributes;
    // The attribute's text; the empty text when the element lacks it.
    [[nodiscard]] QString Attribute(const QString& attributeName) const;
    // The same for a name the program spells, looked up without a copy.
    [[nodiscard]] QString Attribute(QLatin1StringView attributeName) const;
};

// A template document as its readers see it: the root element and the
// root's own child elements in document order (what those contain, and
// text or comments between them, is not kept).
struct Document {
    Element root;
    QList<Element> children;
};

// The template document in the file; nothing when the file is not a
// regular file of at most kMaxTemplateBytes, is not well-formed XML, has a
// document type declaration (so no entity is ever declared, fetched or
// expanded), or has no root element. Nothing but a regular file on a real
// file system is read, and never past the bound, whatever size it reports.
[[nodiscard]] std::optional<Document> Load(const QString& path);
// The template document in the bytes of a file, by Load's rules.
[[nodiscard]] std::optional<Document> Parse(const QByteArray& bytes);

// The template files in the folder, in the folder's order by name, each
// with its report type: every regular "*.xml" file (any case) whose root
// carries the template marker (its case ignored). The type is the one the
// leading number of "reporttype" names, the date report when there is no
// number, and nothing for a number that names no type. Files that cannot
// be read as templates are passed over; a missing folder gives none.
struct FolderEntry {
    QString path;
    std::optional<ReportType> type;
};
[[nodiscard]] QList<FolderEntry> ScanFolder(const QString& folder);
// The entries of the scan with the report type, in scan order.
[[nodiscard]] QStringList OfType(const QList<FolderEntry>& entries, ReportType type);
// A template's name as the pop-ups show it: its file name without ".xml".
[[nodiscard]] QString DisplayName(const QString& path);

// The "backgroundfile" text of a file: Base64 of its location, relative to
// the data folder when the file lies inside it, otherwise absolute, broken
// into lines of 76 characters.
[[nodiscard]] QString BackgroundReference(const QString& path);
// The "logofile" text of a file: Base64 of its absolute location in lines
// of 76 characters.
[[nodiscard]] QString LogoReference(const QString& path);
// The location text inside a reference (line breaks are passed over).
[[nodiscard]] QString DecodeReference(const QString& reference);
// Whether the volume a location text names is mounted (true for none).
[[nodiscard]] bool ReferenceAvailable(const QString& location);
// The path a location text names, a relative one taken from the data
// folder; empty when there is none or its volume is not mounted.
[[nodiscard]] QString ResolveReference(const QString& location);
// True when the path names an existing regular file (links followed) of at
// most kMaxReferencedFileBytes on a real file system. Folders, FIFOs,
// devices and kernel files (/proc, /sys) are refused without being opened.
[[nodiscard]] bool IsAcceptableFile(const QString& path);
// The bytes of a background or logo file: only a regular file on a real
// file system, read no further than kMaxReferencedFileBytes + 1 bytes
// whatever size it reports.
[[nodiscard]] SafeFile::BoundedRead ReadReferencedFile(const QString& path);

// A Double as whole points: the fraction dropped (toward zero), held to the
// range of a layout value; NaN gives 0.
[[nodiscard]] int WholePoints(double value);

// The page the layout lies on, in whole points with its orientation: the
// page setup text when PageSetupText understands it, otherwise the default
// paper of the user's locale (Letter where US measures are used, else A4).
[[nodiscard]] QSize PageSize(const QString& pageSetup);

// Holds the report's layout values, grid columns, fields and drawn items to
// the page (see ReportTemplateFile.cpp for the bounds of each value); grid
// columns and fields whose id does not fit an int are dropped.
void ClampLayout(ReportControl& report);

} // namespace ReportTemplateFile
