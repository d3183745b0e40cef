#include "core/QuickSettingsFile.h"

#include "core/PrefsSupport.h"
#include "core/UtilitiesNumbers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <limits>

namespace QuickSettingsFile {

std::optional<QDomDocument> Load(const QString& file, LoadError* error)
{
    const auto fail = [&](LoadError why) -> std::optional<QDomDocument> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    const QFileInfo info(file);
    if (file.isEmpty() || !info.isFile())
        return fail(LoadError::Missing);
    if (info.size() > kMaxFileBytes)
        return fail(LoadError::TooLarge);
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return fail(LoadError::Missing);
    return Parse(in.read(kMaxFileBytes + 1), error);
}

std::optional<QDomDocument> Parse(const QByteArray& bytes, LoadError* error)
{
    const auto fail = [&](LoadError why) -> std::optional<QDomDocument> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() > kMaxFileBytes)
        return fail(LoadError::TooLarge);
    // Checked first in one linear pass: a document is only built from a file
    // of the format's own shallow nesting and bounded size.
    if (!PrefsSupport::IsPlainBoundedXml(bytes))
        return fail(LoadError::NotXml);
    QDomDocument doc;
    if (!doc.setContent(bytes))
        return fail(LoadError::NotXml);
    if (doc.documentElement().isNull())
        return fail(LoadError::NoElement);
    if (error)
        *error = LoadError::None;
    return doc;
}

int LeadingNumber(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(u'+'))
        t.remove(0, 1);
    // A number too large for an int is no choice of the file, not its
    // first digits.
    return static_cast<int>(
        Utilities::WholeVal(t, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()).value_or(0));
}

bool Flag(const QString& text) { return text == QLatin1String("1"); }

QString FlagText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

QString FileInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty() || !QFileInfo(canonicalFolder).isDir())
        return {};
    const QString fileName = name + QStringLiteral(".xml");
    const QFileInfo file(QDir(canonicalFolder).filePath(fileName));
    // The file must be a direct child of the folder, whatever the name holds.
    if (file.absolutePath() != canonicalFolder || file.fileName() != fileName)
        return {};
    // An existing entry must be a plain file of the folder itself.
    if (file.isSymLink() || (file.exists() && !file.isFile()))
        return {};
    return file.absoluteFilePath();
}

} // namespace QuickSettingsFile
