#include "core/Prefs.h"
#include "core/UtilitiesNumbers.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/PrefsSupport.h"
#include "core/Trail.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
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

// The settings that make sense only on the timekeepers' computers go back
// to this program's starting values; a few terms the companion may lack are
// filled in.
void adjustImported()
{
    using namespace Prefs;
    // A page setup already in XML form is kept; older ones are Base64.
    if (!StringPrefs(19).contains(QStringLiteral("xml version=")))
        StringPrefs(19) = PrefsSupport::DecodeBase64(StringPrefs(19));
    for (int index : {49, 61, 69, 63, 3})
        StringPrefs(index) = PrefsSupport::DecodeBase64(StringPrefs(index));
    StringPrefs(64).clear(); // the invoice file lives on this computer only

    // No currency symbol: the companion file lacks the terms too.
    if (StringPrefs(kCurrencySymbolString).isEmpty())
        InitPrefs();

    for (int index : {141, 142}) {
        if (ShortPrefs(index) == 0)
            ShortPrefs(index) = 30;
    }
    for (int index : {72, 73, 75, 76, 78, 79, 82})
        AssureString(index);

    // Read before the options below are cleared.
    if (BoolPrefs(13)) {
        BytePrefs(64) = 1;
        BoolPrefs(13) = false;
    }
    if (BytePrefs(64) == 0)
        BytePrefs(64) = 4;
    if (StringPrefs(83).isEmpty())
        StringPrefs(83) = StringPrefs(71);
    if (!BoolPrefs(118)) {
        BoolPrefs(119) = true;
        BytePrefs(69) = 12;
        BytePrefs(70) = 30;
        BytePrefs(71) = 1;
    }

    for (int index : {15, 3, 6, 10, 11, 13, 14, 18, 19, 23, 24})
        BoolPrefs(index) = false;
    BoolPrefs(kSkipDuplicatesBool) = true;
    for (int index : {62, 71, 72, 73, 75, 76, 77, 79, 80, 81, 82, 83, 89, 91, 92, 93, 94, 95, 96, 97, 113, 114, 115,
                      116, 118})
        BoolPrefs(index) = false;
    for (int index : {0, 11, 12, 29, 34, 35, 37})
        BytePrefs(index) = 0;
    BytePrefs(36) = 2;
    for (int index : {0, 1, 2, 3, 6})
        ShortPrefs(index) = 0;
    ShortPrefs(7) = 1001;
    for (int index : {9, 10, 11})
        ShortPrefs(index) = 0;
    StringPrefs(8) = QStringLiteral("Employee");
    BytePrefs(53) = 2;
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
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        QDomDocument doc;
        if (!doc.setContent(file.readAll()))
            return false;
        const QDomElement root = doc.documentElement();
        if (root.isNull())
            return false;
        for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling())
            QM7NodeToPref(node);
        adjustImported();
        return true;
    });
}

void QM7NodeToPref(const QDomNode& node)
{
    Trail("Prefs.NodeToPref", [&] {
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
