#pragma once

#include <QByteArray>
#include <QString>

// A text encoding for files exchanged with other programs. Qt's own
// converters lack Windows Latin 1 when Qt is built without ICU, so that one
// is table-based here; the others forward to QStringConverter.
class TextEncoding {
public:
    enum class Kind {
        SystemDefault, // the locale's encoding (UTF-8 on current Linux systems)
        Utf16,         // byte order from the byte-order mark, else the machine's
        Utf8,
        Windows1252,   // Windows code page 1252 (Windows Latin 1)
    };

    explicit TextEncoding(Kind kind = Kind::SystemDefault) : m_kind(kind) {}

    [[nodiscard]] Kind kind() const { return m_kind; }

    // A short name for logs and bug reports ("UTF-8", "windows-1252", ...).
    [[nodiscard]] QString Name() const;

    // Bytes to text; a leading byte-order mark is dropped.
    [[nodiscard]] QString Decode(const QByteArray& bytes) const;

    // Text to bytes, in composed Unicode form (NFC), so an accent typed as
    // a letter and a combining mark is written as one letter, as the other
    // program expects it. UTF-16 starts with a byte-order mark so that
    // readers know the byte order; a character Windows Latin 1 lacks
    // becomes "?".
    [[nodiscard]] QByteArray Encode(const QString& text) const;

    // The first character of the text, in composed form, that this
    // encoding cannot hold (both halves of a character outside the first
    // plane); empty when it holds them all, so the text reads back exactly
    // as written (composed).
    [[nodiscard]] QString FirstLost(const QString& text) const;

    // The text in composed Unicode form (NFC).
    [[nodiscard]] static QString Composed(const QString& text);
    // A character as a message shows it: quoted, a combining mark on a
    // dotted circle so that it is seen, and its code point beside it:
    // "Ł" (U+0141), "◌̱" (U+0331).
    [[nodiscard]] static QString Shown(const QString& character);

    friend bool operator==(const TextEncoding& a, const TextEncoding& b) { return a.m_kind == b.m_kind; }

private:
    Kind m_kind;
};
