#include "data/ListNames.h"

#include "platform/TextEncoding.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace ListNames {

bool MayDecompose(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x300; });
}

QString Composed(const QString& text)
{
    return TextEncoding::Composed(text);
}

bool Same(const QString& a, const QString& b)
{
    return Compare(a, b) == 0;
}

int Compare(const QString& a, const QString& b)
{
    if (!MayDecompose(a) && !MayDecompose(b))
        return a.compare(b, Qt::CaseInsensitive);
    return Composed(a).compare(Composed(b), Qt::CaseInsensitive);
}

QString Folded(const QString& name)
{
    return Composed(name).toCaseFolded();
}

size_t FoldedHash(int group, QStringView text)
{
    // Folded one character at a time as QString::compare folds them, ASCII
    // by a table-free shortcut; then mixed so every bit a table picks its
    // bucket by depends on every character.
    size_t hash = 0xCBF29CE484222325ULL ^ (static_cast<size_t>(group) * 0x9E3779B97F4A7C15ULL);
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text.at(i).unicode();
        if (c < 128) {
            if (c >= 'A' && c <= 'Z')
                c += 'a' - 'A';
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::toCaseFolded(QChar::surrogateToUcs4(text.at(i), text.at(i + 1)));
            ++i;
        } else {
            c = QChar::toCaseFolded(c);
        }
        hash = (hash ^ c) * 0x100000001B3ULL;
    }
    hash ^= hash >> 29;
    hash *= 0xBF58476D1CE4E5B9ULL;
    hash ^= hash >> 32;
    return hash;
}

QString ClientName(const QString& name)
{
    return QString(name).replace(QLatin1Char(':'), QLatin1Char('-'));
}

QString ClientNameNote(const QString& typed)
{
    return QStringLiteral("A name keeps no colon, since a project\u2019s full name joins client and project with one: "
                          "\u201C%1\u201D will be stored as \u201C%2\u201D.")
        .arg(typed, ClientName(typed));
}

QString WithCode(const QString& name, const QString& code)
{
    return name + QStringLiteral(" (") + code + QLatin1Char(')');
}

QStringList Distinguished(const QList<Shown>& listings, bool byCodeOnly)
{
    QStringList shown;
    shown.reserve(listings.size());
    // The listings of each name; most names have one, and stay as stored.
    QHash<QString, QList<qsizetype>> byName;
    byName.reserve(listings.size());
    for (qsizetype i = 0; i < listings.size(); ++i) {
        shown << listings.at(i).name;
        if (!listings.at(i).name.isEmpty())
            byName[Folded(listings.at(i).name)].append(i);
    }
    for (const QList<qsizetype>& alike : std::as_const(byName)) {
        if (alike.size() < 2)
            continue;
        for (const qsizetype i : alike) {
            const Shown& listing = listings.at(i);
            const bool codeShared = std::any_of(alike.begin(), alike.end(), [&](qsizetype other) {
                return other != i && Same(listings.at(other).code, listing.code);
            });
            const bool noCode = listing.code.trimmed().isEmpty() || codeShared;
            if (noCode && byCodeOnly)
                continue;
            shown[i] = WithCode(listing.name, noCode ? QLatin1Char('#') + QString::number(listing.id) : listing.code);
        }
    }
    return shown;
}

} // namespace ListNames

void ListNameTable::listingsOf(const NameKey& key, const Entry& entry, QVarLengthArray<Listing, 1>& listings) const
{
    if (entry.more >= 0)
        listings = m_more.at(entry.more);
    else
        listings = {Listing{key.composed, entry.id, entry.addedNow, QString()}};
}

QString ListNameTable::kept(const QString& text)
{
    constexpr qsizetype kBlock = 16 * 1024;
    // A text that owns no letters of its own (a literal, a view of a list
    // file's text that its importer keeps) is held as it is.
    if (text.isEmpty() || !text.data_ptr().isMutable())
        return text;
    if (m_letters.isEmpty() || !m_letters.last().isDetached() ||
        m_letters.last().capacity() - m_letters.last().size() < text.size()) {
        QString block;
        block.reserve(std::max(kBlock, text.size()));
        m_letters.append(std::move(block));
    }
    QString& block = m_letters.last();
    const qsizetype at = block.size();
    block.append(text);
    return QString::fromRawData(block.constData() + at, text.size());
}

void ListNameTable::Add(int group, const QString& name, int id, bool addedNow)
{
    if (id <= 0)
        return;
    const QString composed = ListNames::Composed(name);
    const QString stored = composed == name ? QString() : name;
    // A new name's key holds its letters in the table's blocks.
    const NameKey key = keyOf(group, kept(composed));
    // One look-up for a new name, as nearly every name of an import is.
    Entry& entry = m_names[key];
    if (entry.id == 0 && entry.more < 0) {
        if (stored.isNull()) {
            entry = Entry{id, -1, addedNow};
            return;
        }
        m_more.append({Listing{composed, id, addedNow, stored}});
        entry.more = static_cast<int>(m_more.size() - 1);
        return;
    }
    if (entry.more < 0) {
        // The name's first listing, spelled as the key it was taken under.
        m_more.append({Listing{m_names.constFind(key).key().composed, entry.id, entry.addedNow, QString()}});
        entry.more = static_cast<int>(m_more.size() - 1);
    }
    m_more[entry.more].append({composed, id, addedNow, stored});
}

ListNameTable::Match ListNameTable::Find(int group, const QString& name) const
{
    Match match;
    if (name.isEmpty())
        return match;
    const QString composed = ListNames::Composed(name);
    const auto found = m_names.constFind(keyOf(group, composed));
    if (found == m_names.cend())
        return match;
    // The name's one listing, spelled as its key, as nearly every name has.
    const bool given = composed != name;
    if (found->more < 0) {
        if (found.key().composed == composed) {
            match.id = found->id;
            match.exact = !given;
            match.addedNow = found->addedNow;
            match.composedHeld = true;
            return match;
        }
        match.id = found->id;
        match.addedNow = found->addedNow;
        return match;
    }
    const QVarLengthArray<Listing, 1>& listings = m_more.at(found->more);
    // The spelling given, in its own form, then in composed form: of one
    // name stored composed and decomposed, each finds itself.
    const auto sameForm = [&](const Listing& listing) {
        return given ? listing.stored == name : listing.stored.isEmpty();
    };
    for (const Listing& listing : listings) {
        if (listing.name == composed && sameForm(listing)) {
            match.id = listing.id;
            match.exact = true;
            match.addedNow = listing.addedNow;
            match.composedHeld = true;
            return match;
        }
    }
    // Spelled so in the other form: found, but not as spelled just so, so a
    // run that brought the one in keeps the other apart.
    for (const Listing& listing : listings) {
        if (listing.name == composed) {
            match.id = listing.id;
            match.exact = false;
            match.addedNow = listing.addedNow;
            match.composedHeld = true;
            return match;
        }
    }
    // Spelled like none of them: one listing of the name is the name; of
    // several, none is guessed. Each spelling counts as stored: one name
    // composed and decomposed is two.
    QStringList spellings;
    for (const Listing& listing : listings) {
        const QString& spelling = listing.stored.isEmpty() ? listing.name : listing.stored;
        if (!spellings.contains(spelling))
            spellings << spelling;
    }
    if (spellings.size() == 1) {
        match.id = listings.front().id;
        match.addedNow = listings.front().addedNow;
        return match;
    }
    match.ambiguous = spellings;
    return match;
}

bool ListNameTable::HeldByAnother(int group, const QString& name, int id) const
{
    const QString composed = ListNames::Composed(name);
    const auto found = m_names.constFind(keyOf(group, composed));
    if (found == m_names.cend())
        return false;
    QVarLengthArray<Listing, 1> listings;
    listingsOf(found.key(), *found, listings);
    return std::any_of(listings.cbegin(), listings.cend(),
                       [&](const Listing& listing) { return listing.id != id && listing.name == composed; });
}

QString ListNameTable::Match::AmbiguityReason() const
{
    QStringList quoted;
    for (const QString& other : ambiguous)
        quoted << QLatin1Char('"') + other + QLatin1Char('"');
    return QStringLiteral(": the data file holds %1, the same name spelled differently, and it matches none of "
                          "them exactly.")
        .arg(quoted.join(QStringLiteral(" and ")));
}
