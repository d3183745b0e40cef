// The one-way form the lock password is kept in: salted, slow, and checked
// against the password it was made of.
#include "platform/PasswordHash.h"

#include <QByteArray>
#include <QStringList>
#include <gtest/gtest.h>

#include <nettle/pbkdf2.h>

namespace {

QByteArray field(const QString& record, int index)
{
    return QByteArray::fromBase64(record.split(QLatin1Char('$')).value(index).toLatin1());
}

} // namespace

TEST(PasswordHashTest, ARecordHoldsNoClearTextAndIsFreshlySalted)
{
    const QString password = QStringLiteral("correct horse battery");
    const QString first = PasswordHash::Make(password);
    const QString second = PasswordHash::Make(password);
    EXPECT_NE(first, second);
    EXPECT_NE(field(first, 2), field(second, 2));
    for (const QString& record : {first, second}) {
        EXPECT_FALSE(record.contains(password));
        EXPECT_FALSE(record.toUtf8().contains(password.toUtf8().toBase64()));
        const QStringList parts = record.split(QLatin1Char('$'));
        ASSERT_EQ(parts.size(), 4);
        EXPECT_EQ(parts[0], QStringLiteral("pbkdf2-sha256"));
        EXPECT_GE(parts[1].toUInt(), 100000U);
        EXPECT_EQ(field(record, 2).size(), 16);
        EXPECT_EQ(field(record, 3).size(), 32);
        EXPECT_TRUE(PasswordHash::IsRecord(record));
    }
}

TEST(PasswordHashTest, OnlyThePasswordItWasMadeOfMatches)
{
    const QString record = PasswordHash::Make(QStringLiteral("Zeit für Überstunden 😀"));
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("Zeit für Überstunden 😀"), record));
    for (const char* wrong : {"Zeit fur Uberstunden", "zeit für überstunden 😀", "Zeit für Überstunden 😀 ", ""})
        EXPECT_FALSE(PasswordHash::Matches(QString::fromUtf8(wrong), record)) << wrong;
}

TEST(PasswordHashTest, TheDerivedKeyIsStandardPbkdf2)
{
    // A record built by hand from the published PBKDF2-HMAC-SHA-256 vector
    // (password "passwd", salt "salt", one iteration, 64 bytes; the first
    // 32 are the key) is read like one of the program's own. The salt here
    // is not 16 bytes, so the vector is first checked on nettle directly.
    const QByteArray expected = QByteArray::fromHex(
        "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc");
    QByteArray derived(32, '\0');
    pbkdf2_hmac_sha256(6, reinterpret_cast<const uint8_t*>("passwd"), 1, 4,
                       reinterpret_cast<const uint8_t*>("salt"), 32, reinterpret_cast<uint8_t*>(derived.data()));
    ASSERT_EQ(derived, expected);

    // Sixteen bytes of salt, ten iterations: the record's key is what
    // nettle derives for them, and it matches.
    const QByteArray salt("0123456789abcdef");
    QByteArray key(32, '\0');
    pbkdf2_hmac_sha256(6, reinterpret_cast<const uint8_t*>("passwd"), 10, 16,
                       reinterpret_cast<const uint8_t*>(salt.constData()), 32, reinterpret_cast<uint8_t*>(key.data()));
    const QString record = QStringLiteral("pbkdf2-sha256$10$") + QString::fromLatin1(salt.toBase64())
                           + QLatin1Char('$') + QString::fromLatin1(key.toBase64());
    EXPECT_TRUE(PasswordHash::Matches(QStringLiteral("passwd"), record));
    EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("passwe"), record));
}

TEST(PasswordHashTest, TextsThatAreNotRecordsAreNeitherRecordsNorMatched)
{
    const QString good = PasswordHash::Make(QStringLiteral("secret password"));
    const QStringList parts = good.split(QLatin1Char('$'));
    const QString cases[] = {
        QString(),
        QStringLiteral("secret password"),
        QStringLiteral("pbkdf2-sha256$210000$abc"),
        QStringLiteral("sha1$%1$%2$%3").arg(parts[1], parts[2], parts[3]),
        QStringLiteral("pbkdf2-sha256$0$%1$%2").arg(parts[2], parts[3]),
        QStringLiteral("pbkdf2-sha256$-5$%1$%2").arg(parts[2], parts[3]),
        QStringLiteral("pbkdf2-sha256$99999999999$%1$%2").arg(parts[2], parts[3]),
        QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(parts[1], QStringLiteral("!!notbase64!!"), parts[3]),
        QStringLiteral("pbkdf2-sha256$%1$%2$%3").arg(parts[1], parts[2], parts[3].left(20)),
        good + QStringLiteral("$extra"),
    };
    for (const QString& text : cases) {
        EXPECT_FALSE(PasswordHash::IsRecord(text)) << text.toStdString();
        EXPECT_FALSE(PasswordHash::Matches(QStringLiteral("secret password"), text)) << text.toStdString();
    }
}
