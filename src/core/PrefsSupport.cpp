#include "core/PrefsSupport.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/UtilitiesNumbers.h"
#include "core/WriteFailure.h"
#include "platform/SafeFile.h"

#include <QDomDocument>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace {

PrefsSupport::LoadResult parseBounded(const QByteArray& bytes, QDomDocument& doc)
{
    using PrefsSupport::LoadResult;
    if (bytes.size() > PrefsSupport::kMaxSettingsFileBytes || !PrefsSupport::IsPlainBoundedXml(bytes))
        return LoadResult::Unreadable;
    if (!doc.setContent(bytes) || doc.documentElement().isNull())
        return LoadResult::Unreadable;
    return LoadResult::Loaded;
}

PrefsSupport::LoadResult loadBounded(const QString& path, QDomDocument& doc)
{
    using PrefsSupport::LoadResult;
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return LoadResult::Missing;
    // Not a FIFO, device or kernel file, whose reading may never end, and
    // never more than the bound, whatever size the file reports.
    const SafeFile::BoundedRead read = SafeFile::ReadBounded(path, PrefsSupport::kMaxSettingsFileBytes);
    if (!read.Ok())
        return LoadResult::Unreadable;
    return parseBounded(read.bytes, doc);
}

} // namespace

namespace PrefsSupport {

bool IsPlainBoundedXml(const QByteArray& bytes)
{
    // One streaming pass that builds nothing, so its time is linear in the
    // bytes whatever their nesting.
    QXmlStreamReader reader(bytes);
    int depth = 0;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement:
            if (++depth > PrefsSupport::kMaxSettingsDepth || ++elements > PrefsSupport::kMaxSettingsElements)
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError() && elements > 0;
}

LoadResult LoadSettingsFile(const QString& path, QDomDocument& doc)
{
    LoadResult result = LoadResult::Unreadable;
    try {
        result = loadBounded(path, doc);
    } catch (const std::exception&) {
        // std::bad_alloc among them: the file is what failed, not the start-up.
        result = LoadResult::Unreadable;
    }
    if (result != LoadResult::Loaded)
        doc = QDomDocument();
    return result;
}

LoadResult ParseSettings(const QByteArray& bytes, QDomDocument& doc)
{
    LoadResult result = LoadResult::Unreadable;
    try {
        result = parseBounded(bytes, doc);
    } catch (const std::exception&) {
        result = LoadResult::Unreadable;
    }
    if (result != LoadResult::Loaded)
        doc = QDomDocument();
    return result;
}

QString PreferencesFolderOrAlert()
{
    const QString folder = Locations::PreferencesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        Globals::MyAlert(AppConstants::kApplicationName()
                             + QStringLiteral(" cannot access the Preferences folder and cannot continue."),
                         true);
        return {};
    }
    return folder;
}

int LeadingInteger(const QString& text)
{
    const double value = Utilities::Val(text);
    if (const std::optional<qint64> number =
            Utilities::WholeNumber(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return static_cast<int>(*number);
    return value > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int IndexFromName(const QString& name)
{
    const qsizetype first = name.indexOf(QLatin1Char('-'));
    if (first < 0)
        return 0;
    const qsizetype second = name.indexOf(QLatin1Char('-'), first + 1);
    const QString field = second < 0 ? name.mid(first + 1) : name.mid(first + 1, second - first - 1);
    // No index reaches a million; anything that large comes from a damaged
    // file and must not wrap round to a valid index.
    return static_cast<int>(Utilities::WholeVal(field, -1000000, 1000000).value_or(-1));
}

QString EncodeBase64(const QString& text)
{
    return QString::fromLatin1(text.toUtf8().toBase64());
}

QByteArray DecodeBase64Bytes(const QString& text)
{
    return QByteArray::fromBase64(text.toLatin1());
}

QString DecodeBase64(const QString& text)
{
    return QString::fromUtf8(DecodeBase64Bytes(text));
}

bool LooksLikeText(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return false;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::ReplacementCharacter)
            return false;
    }
    return true;
}

QString XmlSafe(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result.append(c);
            result.append(text.at(++i));
            continue;
        }
        if (c.isSurrogate())
            continue;
        if (u < 0x20 && u != 0x09 && u != 0x0a && u != 0x0d)
            continue;
        if (u == 0xfffe || u == 0xffff)
            continue;
        result.append(c);
    }
    return result;
}

void MakeOwnerOnly(const QString& path)
{
    // Qt reports the owner's rights twice, as the owner's and as this user's.
    const QFileDevice::Permissions kept =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser;
    const QFileInfo info(path);
    if (info.isFile() && !info.isSymLink() && (info.permissions() & ~kept))
        QFile::setPermissions(path, info.permissions() & kept);
}

bool SaveOwnerOnly(const QString& path, const QByteArray& bytes)
{
    QString ignored;
    return SaveOwnerOnly(path, bytes, ignored);
}

bool SaveOwnerOnly(const QString& path, const QByteArray& bytes, QString& cause)
{
    // The temporary file becomes the file: it is made private before any
    // byte of a secret is in it.
    SafeFile::SaveError error;
    cause.clear();
    if (SafeFile::SaveWhole(path, bytes, error, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return true;
    cause = WriteFailure::CauseOfFile(error.error, error.text);
    return false;
}

} // namespace PrefsSupport
