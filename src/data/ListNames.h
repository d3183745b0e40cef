#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QStringView>

// The one rule for "the same name" of two listings: names are kept in
// composed Unicode form (NFC), and two names are the same when their
// composed forms are equal with letter case ignored, as the program
// compares texts everywhere. So "Chloé" typed with a composed é and pasted
// with an e and a combining accent is one name, and so are "Nguyen Trust"
// and "NGUYEN TRUST".
namespace ListNames {

// The text in composed form; a text without a character at or above
// U+0300 (no combining mark, nothing that composes) is returned as it is.
[[nodiscard]] QString Composed(const QString& text);
// Whether the text may not be in composed form: it holds a character at or
// above U+0300. Every character below that stands composed.
[[nodiscard]] bool MayDecompose(QStringView text);
// Whether the two names are the same name.
[[nodiscard]] bool Same(const QString& a, const QString& b);
// The order of two names, as the data file's QMNOCASE collation orders
// them: their composed forms compared with letter case ignored (below 0: a
// first). Lists, choosers and exports sort by it, so names that are the same
// name sort together however their accents are encoded.
[[nodiscard]] int Compare(const QString& a, const QString& b);
// The name folded for a hash: equal for the same names, and only for them.
[[nodiscard]] QString Folded(const QString& name);
// A hash of the text within its group, its letters folded as
// QString::compare folds them: texts equal with letter case ignored hash
// alike. Nothing is copied.
[[nodiscard]] size_t FoldedHash(int group, QStringView text);
// As QString::compare with letter case ignored: ASCII letters are folded in
// place, and only a text with other letters takes the full comparison.
[[nodiscard]] inline bool SameFolded(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.compare(b, Qt::CaseInsensitive) == 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.utf16()[i];
        char16_t y = b.utf16()[i];
        if (x == y)
            continue;
        if (x >= 128 || y >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (x >= u'A' && x <= u'Z')
            x += u'a' - u'A';
        if (y >= u'A' && y <= u'Z')
            y += u'a' - u'A';
        if (x != y)
            return false;
    }
    return true;
}

// A client's name as it is stored: a colon becomes a hyphen, since a
// project's full name joins client and project with a colon and is split
// at the first one. Every import of a client name follows this rule.
[[nodiscard]] QString ClientName(const QString& name);
// What the user is told where a name with a colon is typed: the name as it
// will be stored.
[[nodiscard]] QString ClientNameNote(const QString& typed);

// One listing among those a place shows together (a pop-up, a chart, a
// report's rows): its name as the place shows it, its code (a client's
// code, a project's job number; empty for a list without codes) and its
// number in its list.
struct Shown {
    QString name;
    QString code;
    qint64 id = 0;
};
// The text each listing is shown by, in the listings' order. A name that no
// other listing's name reads alike (is the same name) is shown as stored.
// Of two or more that read alike, each shows its code after the name,
// "Nguyen Trust 0005 (NGU5)", or its number, "Chloe (#12)", when its code
// is empty or another of them has the same code. An empty name stays empty.
// A printed page, which never shows a record number, passes byCodeOnly: a
// listing without a code of its own to tell it apart keeps its name.
[[nodiscard]] QStringList Distinguished(const QList<Shown>& listings, bool byCodeOnly = false);
// The name with the text that tells it apart, as Distinguished shows it:
// "Nguyen Trust 0005 (NGU5)".
[[nodiscard]] QString WithCode(const QString& name, const QString& code);

} // namespace ListNames

// The names of one list as a data file (or a list file) holds them, found by
// the one rule. A file may already hold two listings of the same name (an
// older file, a file made elsewhere): a name then finds the listing spelled
// just so, and a name spelled like neither finds none of them and is told as
// ambiguous, so nothing is ever merged into a guessed listing. Names are
// grouped (a project's within its client; 0 for the other lists).
class ListNameTable {
public:
    // What a name found.
    struct Match {
        // The listing found; 0 when none, or when the name is ambiguous.
        int id = 0;
        // Whether it is spelled just as the name is (in composed form; the
        // listing spelled just so in the given form comes first).
        bool exact = false;
        // Whether the listing found came in through Add with addedNow: a
        // listing this run saved, not one the file held before it.
        bool addedNow = false;
        // Whether a listing holds the name in its composed form (the one
        // found, exact or not): what HeldByAnother tells for an id no
        // listing has, without a second look-up.
        bool composedHeld = false;
        // The names of the listings the name equals, letter case aside, when
        // it is spelled like none of them and there are two or more.
        QStringList ambiguous;
        [[nodiscard]] bool Ambiguous() const { return !ambiguous.isEmpty(); }
        // Why an ambiguous name matched nothing, after the words naming it
        // ("\"Acme\" was not imported"): ": the data file holds "ACME" and
        // "acme", the same name spelled differently, and it matches none of
        // them exactly."
        [[nodiscard]] QString AmbiguityReason() const;
    };

    // Takes one listing; the first of an exact spelling is the one it finds.
    void Add(int group, const QString& name, int id, bool addedNow = false);
    [[nodiscard]] Match Find(int group, const QString& name) const;
    // Whether a listing other than the one with the id holds the name in its
    // composed form, so that the name stored composed would be spelled just
    // as that one is: a listing of such a name keeps its own spelling.
    [[nodiscard]] bool HeldByAnother(int group, const QString& name, int id) const;
    void Reserve(qsizetype more) { m_names.reserve(m_names.size() + more); }
    void Clear()
    {
        m_names.clear();
        m_more.clear();
        m_letters.clear();
    }

private:
    struct Listing {
        QString name; // composed
        int id;
        bool addedNow;
        // The name as given, when its composed form differs: a file may hold
        // one name composed beside the same name decomposed, and each is
        // found by its own spelling.
        QString stored;
    };
    // A composed name within its group, hashed and compared with letter
    // case ignored, so a look-up folds no copy of the name.
    struct NameKey {
        QString composed;
        int group;
        quint32 hash;
        friend bool operator==(const NameKey& a, const NameKey& b)
        {
            return a.hash == b.hash && a.group == b.group && ListNames::SameFolded(a.composed, b.composed);
        }
        friend size_t qHash(const NameKey& key, size_t seed) { return size_t(key.hash) ^ seed; }
    };
    [[nodiscard]] static NameKey keyOf(int group, const QString& composed)
    {
        return {composed, group, static_cast<quint32>(ListNames::FoldedHash(group, composed))};
    }
    // A name's listings. Nearly every name has one, spelled as its key:
    // that one is the entry itself (more below 0). Otherwise more is the
    // place in m_more of all its listings, in the order taken.
    struct Entry {
        int id = 0;
        int more = -1;
        bool addedNow = false;
    };
    // The entry's listings, in the order taken, into the list.
    void listingsOf(const NameKey& key, const Entry& entry, QVarLengthArray<Listing, 1>& listings) const;
    // By group and folded name; a long list is an entry of a few bytes a name.
    QHash<NameKey, Entry> m_names;
    QList<QVarLengthArray<Listing, 1>> m_more;
    // The keys' letters, copied in blocks: a long list holds no text of its
    // own for each name, and lets go of a few blocks when it goes (a key
    // that is a view of letters it does not own stays a view). A block is
    // filled only while this table alone holds it, so a copy of the table
    // never moves letters another copy's keys point into.
    QList<QString> m_letters;
    [[nodiscard]] QString kept(const QString& text);
};
