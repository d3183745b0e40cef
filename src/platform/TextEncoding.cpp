#include "platform/TextEncoding.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>

namespace {

// Code page 1252 differs from Latin 1 only in 0x80-0x9F. The five bytes the
// code page leaves undefined map to the C1 controls of the same value, so
// every byte reads as some character and writes back unchanged.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decode1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b <= 0x9F)
            text.append(QChar(kHighControls[b - 0x80]));
        else
            text.append(QChar(static_cast<char16_t>(b)));
    }
    return text;
}

char encode1252(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == u)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

QByteArray encode1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (QChar ch : text)
        bytes.append(encode1252(ch.unicode()));
    return bytes;
}

QStringConverter::Encoding qtEncoding(TextEncoding::Kind kind)
{
    switch (kind) {
    case TextEncoding::Kind::Utf16:
        return QStringConverter::Utf16;
    case TextEncoding::Kind::Utf8:
        return QStringConverter::Utf8;
    default:
        return QStringConverter::System;
    }
}

} // namespace

QString TextEncoding::Name() const
{
    switch (m_kind) {
    case Kind::SystemDefault:
        return QStringLiteral("System");
    case Kind::Utf16:
        return QStringLiteral("UTF-16");
    case Kind::Utf8:
        return QStringLiteral("UTF-8");
    case Kind::Windows1252:
        return QStringLiteral("windows-1252");
    }
    return {};
}

QString TextEncoding::Decode(const QByteArray& bytes) const
{
    if (m_kind == Kind::Windows1252)
        return decode1252(bytes);
    QStringDecoder decoder(qtEncoding(m_kind), QStringConverter::Flag::Default);
    return decoder.decode(bytes);
}

QString TextEncoding::Composed(const QString& text)
{
    // Every character below U+0300 stands composed already.
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x300; });
    return plain ? text : text.normalized(QString::NormalizationForm_C);
}

QString TextEncoding::Shown(const QString& character)
{
    if (character.isEmpty())
        return {};
    const char32_t code = character.size() > 1 && character.at(0).isHighSurrogate()
                              ? QChar::surrogateToUcs4(character.at(0), character.at(1))
                              : character.at(0).unicode();
    // A combining mark stands on a dotted circle, so it shows at all.
    const bool mark = QChar::isMark(code);
    return QStringLiteral("\"%1%2\" (U+%3)")
        .arg(mark ? QString(QChar(0x25CC)) : QString(), character,
             QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

QByteArray TextEncoding::Encode(const QString& given) const
{
    const QString text = Composed(given);
    if (m_kind == Kind::Windows1252)
        return encode1252(text);
    const auto flags = m_kind == Kind::Utf16 ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default;
    QStringEncoder encoder(qtEncoding(m_kind), flags);
    return encoder.encode(text);
}

QString TextEncoding::FirstLost(const QString& given) const
{
    const QString text = Composed(given);
    const QString written = Decode(Encode(text));
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (i >= written.size() || text.at(i) != written.at(i)) {
            const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            return text.mid(i, length);
        }
    }
    return {};
}
