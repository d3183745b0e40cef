#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/PrefsSupport.h"
#include "core/Trail.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLocale>

namespace {

// A number written in the user's locale form: group separators are
// dropped and the locale's decimal separator stands for the period.
double localeNumber(QString text)
{
    const QLocale locale;
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    if (!group.isEmpty() && group != decimal)
        text.remove(group);
    if (!decimal.isEmpty() && decimal != QStringLiteral("."))
        text.replace(decimal, QStringLiteral("."));
    return Utilities::Val(text);
}

bool kindIs(const QString& name, const char* kind)
{
    return QString::compare(name.left(3), QLatin1String(kind), Qt::CaseInsensitive) == 0;
}

using namespace Prefs;

// Entries the companion stores as Base64 text.
constexpr StringPref kEncodedStrings[] = {kListImportSource, kQuickBooksTimerList, {69}, kMergeImportFolder,
                                          kExportOpener};
// Terms and labels the companion may lack, given their default text.
constexpr StringPref kAssuredStrings[] = {kCompanionLockPassword, {73}, {75}, {76}, {78}, {79}, kDueDateMessage};

// The settings that make sense only on the timekeepers' computers, which
// go back to this program's starting values, in the order they are reset.
constexpr BoolPref kClearedBoolsFirst[] = {{15}, {3}, {6}, {10}, {11}, kHideMarkedEntries,
                                           {14}, {18}, {19}, kObscureRates, {24}};
constexpr BoolPref kClearedBoolsThen[] = {{62}, {71}, {72}, {73}, {75}, {76}, {77}, {79}, {80},
                                          {81}, {82}, {83}, {89}, {91}, {92}, {93}, {94}, {95},
                                          {96}, {97}, {113}, {114}, {115}, {116}, kLayoutOptionsSet};
constexpr BytePref kClearedBytes[] = {kExportLineEnds, kDataViewInclude, kDataViewGroup, kDataViewSubSort,
                                      {34},            {35},             kUpgradeBackupCounter};
constexpr ShortPref kClearedShortsFirst[] = {{0}, {1}, {2}, {3}, kTimeExportFormat};
constexpr ShortPref kClearedShortsThen[] = {kDataViewFirstDay, kDataViewLastDay, kMainWindowLeft};

// The settings that make sense only on the timekeepers' computers go back
// to this program's starting values; a few terms the companion may lack are
// filled in.
void adjustImported()
{
    // A page setup already in XML form is kept; older ones are Base64.
    if (!StringPrefs(kPageSetup).contains(QStringLiteral("xml version=")))
        StringPrefs(kPageSetup) = PrefsSupport::DecodeBase64(StringPrefs(kPageSetup));
    for (const StringPref pref : kEncodedStrings)
        StringPrefs(pref) = PrefsSupport::DecodeBase64(StringPrefs(pref));
    StringPrefs(kInvoiceFile).clear(); // the invoice file lives on this computer only

    // No currency symbol: the companion file lacks the terms too.
    if (StringPrefs(kCurrencySymbol).isEmpty())
        InitPrefs();

    for (const ShortPref pref : {kInterestPeriodDays, kPaymentTermDays}) {
        if (ShortPrefs(pref) == 0)
            ShortPrefs(pref) = 30;
    }
    for (const StringPref pref : kAssuredStrings)
        AssureString(pref);

    // Read before the options below are cleared.
    if (BoolPrefs(kHideMarkedEntries)) {
        BytePrefs(kMarkedEntriesChoice) = 1;
        BoolPrefs(kHideMarkedEntries) = false;
    }
    if (BytePrefs(kMarkedEntriesChoice) == 0)
        BytePrefs(kMarkedEntriesChoice) = 4;
    if (StringPrefs(kDefaultCalendar).isEmpty())
        StringPrefs(kDefaultCalendar) = StringPrefs(kLedesFirmId);
    if (!BoolPrefs(kLayoutOptionsSet)) {
        BoolPrefs(kShowHeaderLine) = true;
        BytePrefs(kFirstGroupOffset) = 12;
        BytePrefs(kInterProjectOffset) = 30;
        BytePrefs(kHeaderLineWidth) = 1;
    }

    for (const BoolPref pref : kClearedBoolsFirst)
        BoolPrefs(pref) = false;
    BoolPrefs(kSkipDuplicates) = true;
    for (const BoolPref pref : kClearedBoolsThen)
        BoolPrefs(pref) = false;
    for (const BytePref pref : kClearedBytes)
        BytePrefs(pref) = 0;
    BytePrefs(kLastReportType) = 2;
    for (const ShortPref pref : kClearedShortsFirst)
        ShortPrefs(pref) = 0;
    ShortPrefs(kLastLedesInvoiceNumber) = 1001;
    for (const ShortPref pref : kClearedShortsThen)
        ShortPrefs(pref) = 0;
    StringPrefs(kEmployeeTerm) = QStringLiteral("Employee");
    BytePrefs(kListImportEncoding) = 2;
}

} // namespace

namespace Prefs {

QString GetQM7PrefsFile()
{
    return Trail("Prefs.GetQM7PrefsFile", [&]() -> QString {
        const QString folder = PrefsSupport::PreferencesFolderOrAlert();
        if (folder.isEmpty())
            return {};
        const QDir dir(folder);
        const QString newer = dir.filePath(kCompanion8PrefsFileName());
        if (QFileInfo::exists(newer))
            return newer;
        return dir.filePath(kCompanion7PrefsFileName());
    });
}

bool ReadQM7Prefs(const QString& path)
{
    return Trail("Prefs.ReadQM7Prefs", [&] {
        // The companion's file is only read: one that cannot be read is left
        // as it is, and the first-run defaults take over.
        QDomDocument doc;
        if (PrefsSupport::LoadSettingsFile(path, doc) != PrefsSupport::LoadResult::Loaded)
            return false;
        ApplyQM7Document(doc);
        return true;
    });
}

void ApplyQM7Document(const QDomDocument& doc)
{
    const QDomElement root = doc.documentElement();
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
        QM7NodeToPref(node);
    adjustImported();
}

void QM7NodeToPref(const QDomNode& node)
{
    Trail("Prefs.QM7NodeToPref", [&] {
        if (node.isNull() || !node.isElement())
            return;
        const QString name = node.nodeName();
        const int index = PrefsSupport::IndexFromName(name);
        const QString value = node.toElement().attribute(QStringLiteral("Value"));
        // An index outside its array is skipped: the arrays never grow.
        if (index < 0)
            return;
        if (kindIs(name, "sho")) {
            if (index <= kShortPrefsMax)
                ShortPrefs(index) = PrefsSupport::LeadingInteger(value);
        } else if (kindIs(name, "str")) {
            if (index <= kStringPrefsMax)
                StringPrefs(index) = value;
        } else if (kindIs(name, "boo")) {
            if (index <= kBoolPrefsMax)
                BoolPrefs(index) = PrefsSupport::LeadingInteger(value) != 0;
        } else if (kindIs(name, "byt")) {
            if (index <= kBytePrefsMax)
                BytePrefs(index) = PrefsSupport::LeadingInteger(value);
        } else if (kindIs(name, "dou")) {
            if (index <= kDoublePrefsMax)
                DoublePrefs(index) = localeNumber(value);
        }
    });
}

} // namespace Prefs
