#include "data/TextCollation.h"

#include "data/ListNames.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <sqlite3.h>

namespace {

// SQLite hands both texts over as native UTF-16 (aligned, as asked at
// registration), so they are compared in place without a copy.
int compareTexts(void* /*context*/, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const QStringView a(static_cast<const char16_t*>(left), leftBytes / 2);
    const QStringView b(static_cast<const char16_t*>(right), rightBytes / 2);
    // Names compare in composed form: an accent typed as a letter and a
    // combining mark is the same letter.
    if (ListNames::MayDecompose(a) || ListNames::MayDecompose(b))
        return QStringView(ListNames::Composed(a.toString()))
            .compare(QStringView(ListNames::Composed(b.toString())), Qt::CaseInsensitive);
    return a.compare(b, Qt::CaseInsensitive);
}

int compareWide(int leftBytes, const void* left, int rightBytes, const void* right)
{
    const QString a = ListNames::Composed(QString::fromUtf8(static_cast<const char*>(left), leftBytes));
    const QString b = ListNames::Composed(QString::fromUtf8(static_cast<const char*>(right), rightBytes));
    return QStringView(a).compare(QStringView(b), Qt::CaseInsensitive);
}

// The same for texts as a UTF-8 file stores them, so the engine converts
// nothing: while both texts are plain ASCII (most names) they are folded
// byte by byte, which orders exactly as the comparison above; from the
// first other character on, that comparison decides. Two letters that
// differ decide only when no other character follows either: a combining
// mark after one ("u" and U+0308) makes it another letter ("ü").
int compareUtf8Texts(void* /*context*/, int leftBytes, const void* left, int rightBytes, const void* right)
{
    const auto* a = static_cast<const unsigned char*>(left);
    const auto* b = static_cast<const unsigned char*>(right);
    const int common = std::min(leftBytes, rightBytes);
    auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : int(c); };
    for (int i = 0; i < common; ++i) {
        if ((a[i] | b[i]) & 0x80)
            return compareWide(leftBytes, left, rightBytes, right);
        if (lower(a[i]) != lower(b[i])) {
            const bool marked = (i + 1 < leftBytes && (a[i + 1] & 0x80)) || (i + 1 < rightBytes && (b[i + 1] & 0x80));
            if (marked)
                return compareWide(leftBytes, left, rightBytes, right);
            return lower(a[i]) < lower(b[i]) ? -1 : 1;
        }
    }
    // One text begins the other: the shorter comes first.
    return leftBytes == rightBytes ? 0 : (leftBytes < rightBytes ? -1 : 1);
}

} // namespace

void TextCollation::AppendSortKey(QStringView given, bool wide, std::string& keys)
{
    // Keyed in composed form, as the collation compares.
    const QString composed = wide && ListNames::MayDecompose(given) ? ListNames::Composed(given.toString()) : QString();
    const QStringView text = composed.isNull() ? given : QStringView(composed);
    const char16_t* codes = text.utf16();
    const qsizetype length = text.size();
    const size_t start = keys.size();
    if (!wide) {
        // Plain ASCII folds A to Z only.
        keys.resize(start + size_t(length));
        char* key = keys.data() + start;
        for (qsizetype i = 0; i < length; ++i)
            key[i] = static_cast<char>(codes[i] >= 'A' && codes[i] <= 'Z' ? codes[i] + ('a' - 'A') : codes[i]);
        return;
    }
    // Code by code as the comparison folds: a low surrogate after a high one
    // stands for the whole folded character, any other code for its own
    // folded self; each value, at most 21 bits, big-endian in three bytes.
    keys.resize(start + 3 * size_t(length));
    char* key = keys.data() + start;
    char32_t last = 0;
    for (qsizetype i = 0; i < length; ++i) {
        char32_t character = codes[i];
        if (QChar::isLowSurrogate(character) && QChar::isHighSurrogate(last))
            character = QChar::surrogateToUcs4(char16_t(last), codes[i]);
        last = codes[i];
        const char32_t folded = QChar::toCaseFolded(character);
        *key++ = static_cast<char>((folded >> 16) & 0xFF);
        *key++ = static_cast<char>((folded >> 8) & 0xFF);
        *key++ = static_cast<char>(folded & 0xFF);
    }
}

bool TextCollation::IsPlainAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

bool RegisterTextCollation(sqlite3* connection)
{
    if (!connection)
        return false;
    return sqlite3_create_collation_v2(connection, TextCollation::kName, SQLITE_UTF16_ALIGNED, nullptr,
                                       &compareTexts, nullptr) == SQLITE_OK &&
           sqlite3_create_collation_v2(connection, TextCollation::kName, SQLITE_UTF8, nullptr, &compareUtf8Texts,
                                       nullptr) == SQLITE_OK;
}
