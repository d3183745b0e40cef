#include "data/ProjectLauncher.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace {

bool hasControlCharacters(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool isAbsolutePath(const QString& text)
{
    static const QRegularExpression drivePath(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return text.startsWith(QLatin1Char('/')) || text.startsWith(QStringLiteral("\\\\")) ||
           drivePath.match(text).hasMatch();
}

// Bounds-checked reading of the little- and big-endian numbers of the Mac's
// reference formats: a value outside the bytes is no value.
std::optional<quint32> u32le(const QByteArray& b, qint64 at)
{
    if (at < 0 || at + 4 > b.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

std::optional<int> i16be(const QByteArray& b, qint64 at)
{
    if (at < 0 || at + 2 > b.size())
        return std::nullopt;
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + at);
    return static_cast<qint16>(static_cast<quint16>((p[0] << 8) | p[1]));
}

// A bookmark: a header whose 32-bit size (offset 12) is the base of every
// offset, the offset of the first table of contents at that base, tables of
// (key, offset) entries, and typed items (length, type, data). Key 0x1004
// holds the path as an array of UTF-8 component strings.
QString bookmarkPath(const QByteArray& b)
{
    constexpr quint32 kTocMagic = 0xfffffffe;
    constexpr quint32 kPathKey = 0x1004;
    const auto base = u32le(b, 12);
    if (!base)
        return {};
    auto tocOffset = u32le(b, *base);
    for (int tables = 0; tocOffset && *tocOffset != 0 && tables < 64; ++tables) {
        const qint64 toc = qint64(*base) + *tocOffset;
        const auto magic = u32le(b, toc + 4);
        const auto count = u32le(b, toc + 16);
        if (!magic || *magic != kTocMagic || !count)
            return {};
        for (quint32 n = 0; n < *count && n < 4096; ++n) {
            const qint64 entry = toc + 20 + 12 * qint64(n);
            const auto key = u32le(b, entry);
            const auto offset = u32le(b, entry + 4);
            if (!key || !offset)
                return {};
            if ((*key & 0x7fffffff) != kPathKey)
                continue;
            const qint64 item = qint64(*base) + *offset;
            const auto length = u32le(b, item);
            const auto type = u32le(b, item + 4);
            if (!length || !type || (*type & 0xff00) != 0x0600)
                return {};
            QStringList parts;
            for (quint32 i = 0; i + 4 <= *length; i += 4) {
                const auto partOffset = u32le(b, item + 8 + i);
                if (!partOffset)
                    return {};
                const qint64 part = qint64(*base) + *partOffset;
                const auto partLength = u32le(b, part);
                const auto partType = u32le(b, part + 4);
                if (!partLength || !partType || (*partType & 0xff00) != 0x0100 || part + 8 + *partLength > b.size())
                    return {};
                parts << QString::fromUtf8(b.constData() + part + 8, *partLength);
            }
            if (parts.isEmpty())
                return {};
            return QLatin1Char('/') + parts.join(QLatin1Char('/'));
        }
        tocOffset = u32le(b, toc + 12);
    }
    return {};
}

// An alias record: creator (4 bytes), record size and version (2 or 3) as
// big-endian 16-bit numbers, a fixed part, then tagged items (tag, length,
// data padded to an even length) up to tag -1. Tag 18 is the path within the
// volume, tag 19 the volume's mount point.
QString aliasPath(const QByteArray& b)
{
    const auto version = i16be(b, 6);
    if (!version || (*version != 2 && *version != 3))
        return {};
    qint64 at = *version == 2 ? 150 : 58;
    QString path;
    QString mount;
    for (int items = 0; items < 256; ++items) {
        const auto tag = i16be(b, at);
        const auto length = i16be(b, at + 2);
        if (!tag || !length || *tag == -1 || *length < 0 || at + 4 + *length > b.size())
            break;
        const QString text = QString::fromUtf8(b.constData() + at + 4, *length);
        if (*tag == 18)
            path = text;
        else if (*tag == 19)
            mount = text;
        at += 4 + *length + (*length & 1);
    }
    if (path.isEmpty())
        return {};
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    if (mount.isEmpty() || mount == QStringLiteral("/"))
        return path;
    if (mount.endsWith(QLatin1Char('/')))
        mount.chop(1);
    return mount + path;
}

} // namespace

namespace ProjectLauncher {

QString StoredForm(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(path));
}

QString Resolve(const QString& stored)
{
    const QString text = stored.trimmed();
    if (text.isEmpty())
        return {};
    if (isAbsolutePath(text) && !hasControlCharacters(text))
        return QDir::cleanPath(text);

    // Base64 from the Mac, in lines of any length.
    QString compact = text;
    compact.remove(QRegularExpression(QStringLiteral("\\s")));
    static const QRegularExpression base64(QStringLiteral("^[A-Za-z0-9+/]+={0,2}$"));
    if (compact.size() % 4 == 0 && base64.match(compact).hasMatch()) {
        const auto decoded =
            QByteArray::fromBase64Encoding(compact.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (decoded)
            return PathFromReference(*decoded);
    }
    if (hasControlCharacters(text))
        return {};
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(text));
}

QString PathFromReference(const QByteArray& bytes)
{
    if (bytes.startsWith("book"))
        return bookmarkPath(bytes);
    const QString asText = QString::fromUtf8(bytes);
    if (asText.toUtf8() == bytes && isAbsolutePath(asText) && !hasControlCharacters(asText))
        return QDir::cleanPath(asText);
    return aliasPath(bytes);
}

} // namespace ProjectLauncher
