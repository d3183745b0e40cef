#pragma once

#include "core/PrefsIndex.h"

#include <QString>
#include <QVector>

class QByteArray;
class QDomDocument;
class QDomNode;

// Every setting of the program, in six fixed-size arrays addressed by index.
// An index outside an array's bounds raises OutOfBoundsException.
namespace Prefs {

constexpr int kShortPrefsMax = 200;
constexpr int kDoublePrefsMax = 100;
constexpr int kBoolPrefsMax = 200;
constexpr int kStringPrefsMax = 125;
constexpr int kBytePrefsMax = 100;
constexpr int kShowFldPrefsMax = 50;

// The version written into every preferences file. Version 1 added the
// duplicate-skipping option; version 2 gave the report and invoice
// backgrounds and the AccountEdge password indices of their own.
constexpr int kPrefsFileVersion = 2;

// The preferences file, in the preferences folder.
inline QString kPrefsFileName() { return QStringLiteral("Quillmark Manager 1.1 Preferences"); }
// The companion program's preferences files, newest first.
inline QString kCompanion8PrefsFileName() { return QStringLiteral("Quillmark 8.0 Preferences"); }
inline QString kCompanion7PrefsFileName() { return QStringLiteral("Quillmark 7.0 Preferences"); }
// The settings file written for the companion program, in the data folder.
inline QString kDefaultConfigFileName() { return QStringLiteral("Default Configuration"); }

// By number, for the code that walks a whole array (the file, the defaults).
int& ShortPrefs(int index);
double& DoublePrefs(int index);
bool& BoolPrefs(int index);
QString& StringPrefs(int index);
int& BytePrefs(int index);
bool& ShowFldPrefs(int index);

// By name (PrefsIndex.h), for everything else.
inline int& ShortPrefs(ShortPref pref) { return ShortPrefs(pref.index); }
inline double& DoublePrefs(DoublePref pref) { return DoublePrefs(pref.index); }
inline bool& BoolPrefs(BoolPref pref) { return BoolPrefs(pref.index); }
inline QString& StringPrefs(StringPref pref) { return StringPrefs(pref.index); }
inline int& BytePrefs(BytePref pref) { return BytePrefs(pref.index); }
inline bool& ShowFldPrefs(ShowFldPref pref) { return ShowFldPrefs(pref.index); }

// Gives every array its bounds with every entry 0, false or empty.
void ResetArrays();

// The version of the preferences file read last (1 after the first-run
// defaults).
[[nodiscard]] int PrefsVersion();
void SetPrefsVersion(int version);

// --- The preferences file ---------------------------------------------------

// Reads the preferences file at start-up (a first run takes over the
// companion program's preferences or sets the defaults, then writes the
// file; an unreadable file, damaged or beyond the bounds of
// PrefsSupport::LoadSettingsFile, is kept aside under another name and the
// user told, and the defaults take its place); false only when the
// preferences folder cannot be had, so start-up cannot go on.
bool ReadPrefs();

// Writes the non-default entries to the preferences file (readable by its
// owner only), then "Default Configuration". False when the file could not
// be written (the user has been told).
bool WritePrefs();

// Stores the document of a preferences file (as read at start-up, bounds
// already checked) into the arrays; false when its entries failed to apply,
// the arrays then holding part of it.
bool ApplyPrefsDocument(const QDomDocument& doc);

// The preferences file's bytes as WritePrefs writes them, the lock
// password's entry holding lockValue.
[[nodiscard]] QByteArray PrefsFileBytes(const QString& lockValue);

// Stores the entries of one group element ("ShortPrefs", "String", ...) into
// its array; entries whose index is outside the array are skipped.
void NodesToPrefs(const QDomNode& group);

// The string indices stored in the file as Base64 text, once per appearance
// (kAccountEdgeFile appears twice: it was encoded twice).
[[nodiscard]] QVector<int> EncodeArr();

// The preferences file's location (it need not exist); empty, after an
// alert, when the preferences folder cannot be had.
[[nodiscard]] QString GetPrefsFile();

// --- First-run defaults -----------------------------------------------------

// Sets every first-run default (and writes the file once on the way).
void InitPrefs();
void InitBoolPrefs();
void initShortPrefs();
void InitStringPrefs();
// The chart colours (ChartColor(0) to ChartColor(kChartColorCount - 1)).
void InitChartColors();
// An empty StringPrefs(index) takes its default text.
void AssureString(int index);
inline void AssureString(StringPref pref) { AssureString(pref.index); }

// The default text of a string preference (terms, labels, titles, the
// currency symbol); empty for an index without one, including any index
// outside 0..125.
[[nodiscard]] QString GetDefaultString(int index);
[[nodiscard]] inline QString GetDefaultString(StringPref pref) { return GetDefaultString(pref.index); }
// The string preference, or its default while it is empty.
[[nodiscard]] inline QString StringOrDefault(StringPref pref)
{
    const QString& text = StringPrefs(pref);
    return text.isEmpty() ? GetDefaultString(pref) : text;
}

// --- The companion program's preferences ------------------------------------

// "Quillmark 8.0 Preferences" when it exists, else "Quillmark 7.0
// Preferences" (which need not exist); empty, after an alert, when the
// preferences folder cannot be had.
[[nodiscard]] QString GetQM7PrefsFile();

// Takes over the companion program's preferences from its file and adjusts
// them for this program; false (arrays and file untouched) when the file
// cannot be read as XML, has no root element or is beyond the bounds of
// PrefsSupport::LoadSettingsFile.
bool ReadQM7Prefs(const QString& path);

// Takes over the companion program's preferences from its document, as
// ReadQM7Prefs does once the file is read.
void ApplyQM7Document(const QDomDocument& doc);

// Stores one element of the companion's file ("sho-3", "str-8", ...) into
// its array; anything else, and an index outside the array, is skipped.
void QM7NodeToPref(const QDomNode& node);

// --- "Default Configuration" ------------------------------------------------

// Writes the settings the companion program takes over into "Default
// Configuration" in the data folder (readable by its owner only). Failures
// are silent: the file is a convenience for the administrator.
void WriteDefaultConfigFile();

} // namespace Prefs
