#include "platform/PasswordHash.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QStringList>

#include <nettle/memops.h>
#include <nettle/pbkdf2.h>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr qsizetype kSaltBytes = 16;
constexpr qsizetype kKeyBytes = 32;
// A record asking for more work than this was not made here: checking it
// would hold the program for minutes.
constexpr unsigned kMaxIterations = 10 * PasswordHash::kIterations;

QByteArray derive(const QString& password, unsigned iterations, const QByteArray& salt)
{
    const QByteArray key = password.toUtf8();
    QByteArray derived(kKeyBytes, '\0');
    pbkdf2_hmac_sha256(static_cast<size_t>(key.size()), reinterpret_cast<const uint8_t*>(key.constData()),
                       iterations, static_cast<size_t>(salt.size()),
                       reinterpret_cast<const uint8_t*>(salt.constData()), static_cast<size_t>(derived.size()),
                       reinterpret_cast<uint8_t*>(derived.data()));
    return derived;
}

struct Parts {
    unsigned iterations = 0;
    QByteArray salt;
    QByteArray key;
};

// The record's parts; false when the text is not a record.
bool split(const QString& record, Parts& parts)
{
    const QStringList fields = record.split(QLatin1Char('$'));
    if (fields.size() != 4 || fields[0] != kScheme)
        return false;
    bool ok = false;
    const qulonglong iterations = fields[1].toULongLong(&ok);
    if (!ok || iterations == 0 || iterations > kMaxIterations)
        return false;
    const auto decode = [](const QString& text, qsizetype size, QByteArray& into) {
        const QByteArray::FromBase64Result result =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!result || result.decoded.size() != size)
            return false;
        into = result.decoded;
        return true;
    };
    if (!decode(fields[2], kSaltBytes, parts.salt) || !decode(fields[3], kKeyBytes, parts.key))
        return false;
    parts.iterations = static_cast<unsigned>(iterations);
    return true;
}

} // namespace

namespace PasswordHash {

QString Make(const QString& password)
{
    QByteArray salt(kSaltBytes, '\0');
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return kScheme + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
           + QString::fromLatin1(derive(password, kIterations, salt).toBase64());
}

bool IsRecord(const QString& text)
{
    Parts parts;
    return split(text, parts);
}

bool Matches(const QString& password, const QString& record)
{
    Parts parts;
    if (!split(record, parts))
        return false;
    const QByteArray derived = derive(password, parts.iterations, parts.salt);
    return memeql_sec(derived.constData(), parts.key.constData(), static_cast<size_t>(kKeyBytes)) != 0;
}

} // namespace PasswordHash
