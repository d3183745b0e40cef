#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"

#include "core/AppConstants.h"
#include "core/ClassExtensions.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/LockPasswordKeeper.h"
#include "core/PrefsSupport.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <exception>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

namespace {

using PrefsSupport::LoadResult;

int encodeCount(int index)
{
    return static_cast<int>(Prefs::EncodeArr().count(index));
}

void appendEntry(QDomDocument& doc, QDomElement& group, const QString& prefix, int index, const QString& value)
{
    QDomElement entry = doc.createElement(prefix + QString::number(index));
    entry.setAttribute(QStringLiteral("Value"), value);
    group.appendChild(entry);
}

QDomElement appendGroup(QDomDocument& doc, QDomElement& root, const QString& name)
{
    QDomElement group = doc.createElement(name);
    root.appendChild(group);
    return group;
}

// The whole file: six groups, always present, each holding the entries that
// differ from 0, false or the empty text. The lock password's entry holds
// lockValue, never the password.
QByteArray buildPrefsFile(const QString& lockValue)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("root"));
    root.setAttribute(QStringLiteral("prefsfileversion"), QString::number(Prefs::kPrefsFileVersion));
    doc.appendChild(root);

    QDomElement shorts = appendGroup(doc, root, QStringLiteral("ShortPrefs"));
    for (int i = 0; i <= Prefs::kShortPrefsMax; ++i) {
        if (Prefs::ShortPrefs(i) != 0)
            appendEntry(doc, shorts, QStringLiteral("sho-"), i, QString::number(Prefs::ShortPrefs(i)));
    }
    QDomElement doubles = appendGroup(doc, root, QStringLiteral("DoublePrefs"));
    for (int i = 0; i <= Prefs::kDoublePrefsMax; ++i) {
        // Fixed notation with the fewest digits that read back to the same
        // double, so colour numbers and day numbers come back exactly.
        if (Prefs::DoublePrefs(i) != 0.0)
            appendEntry(doc, doubles, QStringLiteral("dbl-"), i,
                        QString::number(Prefs::DoublePrefs(i), 'f', QLocale::FloatingPointShortest));
    }
    QDomElement bools = appendGroup(doc, root, QStringLiteral("BoolPrefs"));
    for (int i = 0; i <= Prefs::kBoolPrefsMax; ++i) {
        if (Prefs::BoolPrefs(i))
            appendEntry(doc, bools, QStringLiteral("boo-"), i, QStringLiteral("1"));
    }
    QDomElement strings = appendGroup(doc, root, QStringLiteral("String"));
    for (int i = 0; i <= Prefs::kStringPrefsMax; ++i) {
        const QString& value = i == Prefs::kCompanionLockPassword.index ? lockValue : Prefs::StringPrefs(i);
        if (value.isEmpty())
            continue;
        const int times = encodeCount(i);
        QString stored = times > 0 ? value : PrefsSupport::XmlSafe(value);
        for (int k = 0; k < times; ++k)
            stored = PrefsSupport::EncodeBase64(stored);
        appendEntry(doc, strings, QStringLiteral("str-"), i, stored);
    }
    QDomElement bytes = appendGroup(doc, root, QStringLiteral("BytePrefs"));
    for (int i = 0; i <= Prefs::kBytePrefsMax; ++i) {
        if (Prefs::BytePrefs(i) != 0)
            appendEntry(doc, bytes, QStringLiteral("byt-"), i, QString::number(Prefs::BytePrefs(i)));
    }
    QDomElement fields = appendGroup(doc, root, QStringLiteral("ShowFldPrefs"));
    for (int i = 0; i <= Prefs::kShowFldPrefsMax; ++i) {
        if (Prefs::ShowFldPrefs(i))
            appendEntry(doc, fields, QStringLiteral("fld-"), i, QStringLiteral("1"));
    }
    return ClassExtensions::GetString(doc).toUtf8();
}

bool sameKey(const QString& a, const char* b)
{
    return QString::compare(a, QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The stored text of the last "str-<index>" entry of the file, as it stands
// in the file.
QString storedString(const QDomElement& root, Prefs::StringPref pref)
{
    QString found;
    for (QDomElement group = root.firstChildElement(); !group.isNull(); group = group.nextSiblingElement()) {
        if (!sameKey(group.nodeName(), "String"))
            continue;
        for (QDomElement entry = group.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            if (PrefsSupport::IndexFromName(entry.nodeName()) == pref.index)
                found = entry.attribute(QStringLiteral("Value"));
        }
    }
    return found;
}

bool isColumnOrder(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]+(\\t[0-9]+)*$"));
    return pattern.match(text).hasMatch();
}

// Files written before version 2 kept two settings in each of three string
// entries; whichever was stored last is there. Give the value to the
// setting it plainly belongs to.
void separateSharedEntries(const QDomElement& root)
{
    using namespace Prefs;
    QString& order = StringPrefs(kExportColumnOrder);
    if (!order.isEmpty() && !isColumnOrder(order)) {
        if (StringPrefs(kReportBackground).isEmpty())
            StringPrefs(kReportBackground) = order;
        order.clear();
    }

    // Both are file locations; only the background is a PDF file.
    QString& accountEdgeFile = StringPrefs(kAccountEdgeFile);
    if (accountEdgeFile.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        if (StringPrefs(kInvoiceBackground).isEmpty())
            StringPrefs(kInvoiceBackground) = accountEdgeFile;
        accountEdgeFile.clear();
    }

    // A typed term is text; the cipher's output is not. A term lost under
    // the password comes back as its default.
    const QString stored = storedString(root, kTimeTerm);
    if (!stored.isEmpty()) {
        const QByteArray bytes = PrefsSupport::DecodeBase64Bytes(stored);
        if (!PrefsSupport::LooksLikeText(bytes)) {
            if (StringPrefs(kAccountEdgePassword).isEmpty())
                StringPrefs(kAccountEdgePassword) = QString::fromLatin1(bytes.toBase64());
            StringPrefs(kTimeTerm) = GetDefaultString(kTimeTerm);
        }
    }
}

bool noChartColors()
{
    for (int i = 0; i < Prefs::kChartColorCount; ++i) {
        if (Prefs::DoublePrefs(Prefs::ChartColor(i)) != 0.0)
            return false;
    }
    return true;
}

// The last steps of a read, on the values now in memory.
void finishReading(bool imported, bool mayWrite)
{
    using namespace Prefs;
    // The lock is off: no password. On: the file's record is answered by
    // the secret store; a clear password of an older file leaves the file
    // at once.
    const LockPasswordKeeper::Settled lock =
        LockPasswordKeeper::Settle(StringPrefs(kCompanionLockPassword), BoolPrefs(kCompanionLock));
    StringPrefs(kCompanionLockPassword) = lock.password;
    if (lock.lost)
        Globals::MyAlert(QStringLiteral("The password that locks the Quillmark preferences could not be read back "
                                        "from where it is kept. Please type it again on the Admin tools page of "
                                        "Preferences; until then the \"Default Configuration\" file is left as "
                                        "it was."),
                         true);
    if (lock.rewrite && mayWrite && !imported)
        WritePrefs();
    if (imported) {
        StringPrefs(kExportColumnOrder).clear();
        StringPrefs(kEmployeeTerm) = QStringLiteral("Employee");
        if (mayWrite)
            WritePrefs();
        return;
    }
    // Only a file that holds no chart colour at all gets the defaults: a
    // colour chosen as black is stored as 0 too, and must stay.
    if (noChartColors())
        InitChartColors();
    if (PrefsVersion() < 1) {
        BoolPrefs(kSkipDuplicates) = true;
        Globals::MyAlert(AppConstants::kApplicationName()
                             + QStringLiteral(" now offers the option to skip duplicate entries when importing "
                                              "Quillmark timekeeper data. ")
                             + QStringLiteral("You can turn off this option in Preferences if desired."),
                         true);
    }
}

// Moves an unreadable file out of the way under a name of its own; the new
// name, or empty when it could be neither renamed nor copied.
QString keepAside(const QString& path)
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    if (QFile::rename(path, target))
        return target;
    if (QFile::copy(path, target))
        return target;
    return {};
}

void tellUnreadable(const QString& keptAs)
{
    const QString start = QStringLiteral("Your Preferences file could not be read. ");
    const QString end = AppConstants::kApplicationName() + QStringLiteral(" starts with its default settings.");
    if (keptAs.isEmpty())
        Globals::MyAlert(start + end, true);
    else
        Globals::MyAlert(start + QStringLiteral("It has been kept as \"") + QFileInfo(keptAs).fileName()
                             + QStringLiteral("\", and ") + end,
                         true);
}

void applyDocument(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    Prefs::SetPrefsVersion(PrefsSupport::LeadingInteger(root.attribute(QStringLiteral("prefsfileversion"))));
    for (QDomNode group = root.firstChild(); !group.isNull(); group = group.nextSibling())
        Prefs::NodesToPrefs(group);
    if (Prefs::PrefsVersion() < Prefs::kPrefsFileVersion)
        separateSharedEntries(root);
}

// Reads the file into the arrays. A file whose entries fail to apply is as
// unreadable as one that cannot be parsed: the arrays may then hold part of
// it, and the caller starts over.
LoadResult readFile(const QString& path)
{
    QDomDocument doc;
    const LoadResult loaded = PrefsSupport::LoadSettingsFile(path, doc);
    if (loaded != LoadResult::Loaded)
        return loaded;
    return Prefs::ApplyPrefsDocument(doc) ? LoadResult::Loaded : LoadResult::Unreadable;
}

} // namespace

namespace Prefs {

bool ApplyPrefsDocument(const QDomDocument& doc)
{
    try {
        applyDocument(doc);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

QByteArray PrefsFileBytes(const QString& lockValue) { return buildPrefsFile(lockValue); }

QVector<int> EncodeArr()
{
    return Trail("Prefs.EncodeArr", [] {
        // File locations and the old shared entries, as files have always
        // held them; the AccountEdge file twice. The two background entries
        // hold the same kind of value as the entries they came from.
        const StringPref encoded[] = {kQuickBooksTimerList, kMergeImportFolder, kInvoiceFile,   kListImportSource,
                                      kExportFolder,        kAccountEdgeFile,   kTimeTerm,      kExportColumnOrder,
                                      kAccountEdgeFile,     kExportOpener,      kReportBackground, kInvoiceBackground};
        QVector<int> indices;
        for (const StringPref pref : encoded)
            indices.append(pref.index);
        return indices;
    });
}

QString GetPrefsFile()
{
    return Trail("Prefs.GetPrefsFile", [&]() -> QString {
        const QString folder = PrefsSupport::PreferencesFolderOrAlert();
        if (folder.isEmpty())
            return {};
        return QDir(folder).filePath(kPrefsFileName());
    });
}

void NodesToPrefs(const QDomNode& group)
{
    Trail("Prefs.NodesToPrefs", [&] {
        if (group.isNull() || !group.isElement())
            return;
        const QString name = group.nodeName();
        for (QDomElement entry = group.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement()) {
            const int index = PrefsSupport::IndexFromName(entry.nodeName());
            const QString value = entry.attribute(QStringLiteral("Value"));
            // An index outside its array comes from a damaged file: skip it.
            if (sameKey(name, "BoolPrefs")) {
                if (index >= 0 && index <= kBoolPrefsMax)
                    BoolPrefs(index) = PrefsSupport::LeadingInteger(value) != 0;
            } else if (sameKey(name, "BytePrefs")) {
                if (index >= 0 && index <= kBytePrefsMax)
                    BytePrefs(index) = PrefsSupport::LeadingInteger(value);
            } else if (sameKey(name, "ShortPrefs")) {
                if (index >= 0 && index <= kShortPrefsMax)
                    ShortPrefs(index) = PrefsSupport::LeadingInteger(value);
            } else if (sameKey(name, "DoublePrefs")) {
                if (index >= 0 && index <= kDoublePrefsMax)
                    DoublePrefs(index) = Utilities::Val(value);
            } else if (sameKey(name, "String")) {
                if (index >= 0 && index <= kStringPrefsMax) {
                    QString text = value;
                    for (int k = encodeCount(index); k > 0; --k)
                        text = PrefsSupport::DecodeBase64(text);
                    StringPrefs(index) = text;
                }
            } else if (sameKey(name, "ShowFldPrefs")) {
                if (index >= 0 && index <= kShowFldPrefsMax)
                    ShowFldPrefs(index) = PrefsSupport::LeadingInteger(value) != 0;
            } else {
                return; // a group of another name
            }
        }
    });
}

bool WritePrefs()
{
    return Trail("Prefs.WritePrefs", [&] {
        const QString path = GetPrefsFile();
        if (path.isEmpty())
            return false;
        bool refused = false;
        const QString lockValue = LockPasswordKeeper::FileValue(StringPrefs(kCompanionLockPassword),
                                                                BoolPrefs(kCompanionLock), &refused);
        if (refused)
            Globals::MyAlert(QStringLiteral("The password that locks the Quillmark preferences could not be kept "
                                            "safely, and will be asked for again at the next start."),
                             true);
        const QByteArray content = buildPrefsFile(lockValue);
        QString cause;
        const bool written = PrefsSupport::SaveOwnerOnly(path, content, cause);
        if (!written)
            WriteFailure::Tell(QStringLiteral("There was a problem saving your Preferences file."),
                               {{QStringLiteral("preferences file"), path}}, cause,
                               QStringLiteral("Nothing was saved: the file keeps the preferences it held before."));
        WriteDefaultConfigFile();
        return written;
    });
}

bool ReadPrefs()
{
    return Trail("Prefs.ReadPrefs", [&] {
        const QString path = GetPrefsFile();
        if (path.isEmpty())
            return false;

        bool imported = false;
        if (!QFileInfo::exists(path)) {
            const QString companion = GetQM7PrefsFile();
            if (!companion.isEmpty() && QFileInfo::exists(companion) && ReadQM7Prefs(companion)) {
                WritePrefs();
                imported = true;
            } else {
                InitPrefs();
                WritePrefs();
            }
        }

        // A file opened up to others (copied, restored, set by hand) may hold
        // passwords: it is made private again now, not at its next write.
        PrefsSupport::MakeOwnerOnly(path);
        LoadResult loaded = readFile(path);
        if (loaded == LoadResult::Unreadable) {
            // A damaged or hostile file must not stop every later start:
            // keep it for the user and start over from the defaults.
            const QString keptAs = keepAside(path);
            tellUnreadable(keptAs);
            ResetArrays();
            imported = false;
            InitPrefs();
            WritePrefs();
            loaded = readFile(path);
        }
        if (loaded != LoadResult::Loaded) {
            // The folder takes no file (the user has been told): run on the
            // values in memory, as the read-back would have left them.
            finishReading(imported, false);
            return true;
        }
        finishReading(imported, true);
        return true;
    });
}

} // namespace Prefs
