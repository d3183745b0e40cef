/*
 * Keeps person records as .vcf files in one folder and reads that folder afresh on each call, so
 * no listing is cached. Reading runs from a size-bounded file read through the vCard parser into
 * records; writing builds the path from a checked id and saves the file whole. A record's id and
 * card index hold only as long as its file is unchanged, so list again after a write before
 * passing records to a replacement. With no folder set, lookups come back empty and writes and
 * removals return false.
 */
#include "platform/AddressBook.h"

#include "platform/SafeFile.h"
#include "platform/VCard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QUuid>

namespace {

// Too few fields read the same as a missing property: "N:Doe" gives "Doe" for index 0 and an empty
// string for index 1. The index must not be negative.
QString component(const VCard& card, const char* name, int index)
{
    const VCardProperty* property = card.Property(QString::fromLatin1(name));
    if (!property)
        return {};
    const QStringList parts = property->Components();
    return index < parts.size() ? parts.at(index) : QString();
}

// The bytes of a file; none when the file is too large to be a person
// record (also when it grew past the limit while read) or cannot be read.
std::optional<QByteArray> bytesOf(const QFileInfo& info)
{
    const SafeFile::BoundedRead read = SafeFile::ReadBounded(info.absoluteFilePath(), AddressBook::kMaxCardBytes);
    if (!read.Ok())
        return std::nullopt;
    return read.bytes;
}

// Every card of a file; none when its bytes cannot be had.
QList<VCard> cardsOf(const QFileInfo& info)
{
    // A failed read becomes an empty list, so callers cannot tell it from a file without cards.
    const std::optional<QByteArray> bytes = bytesOf(info);
    return bytes ? VCard::Parse(*bytes) : QList<VCard>();
}

// The first card of a file; none when the file is too large to be a card,
// cannot be read or holds no card.
std::optional<VCard> firstCard(const QFileInfo& info)
{
    const QList<VCard> cards = cardsOf(info);
    if (cards.isEmpty())
        return std::nullopt;
    return cards.front();
}

} // namespace

QList<AddressBook::Record> AddressBook::Records() const
{
    QList<Record> records;
    if (m_folder.isEmpty())
        return records;
    const QDir dir(m_folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.vcf")},
                                                  QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& info : files)
        records += CardRecords(cardsOf(info), info.completeBaseName(), info.absoluteFilePath());
    return records;
}

// Touches no file. The index stored in each record is the card's place in the parsed list, and
// ReplacedText later uses it as an index into VCard::Spans, so parsing and spans must count cards
// alike.
QList<AddressBook::Record> AddressBook::CardRecords(const QList<VCard>& cards, const QString& id,
                                                    const QString& filePath)
{
    QList<Record> records;
    for (int i = 0; i < cards.size(); ++i) {
        const VCard& card = cards.at(i);
        Record record;
        record.id = id;
        record.filePath = filePath;
        record.card = i;
        record.last = component(card, "N", 0);
        record.first = component(card, "N", 1);
        record.organization = component(card, "ORG", 0);
        if (const VCardProperty* fn = card.Property(QStringLiteral("FN")))
            record.formattedName = fn->Text();
        records.append(record);
    }
    return records;
}

// All three texts must match, so Search("an", "", "") finds both "Jane" and "Dan" whatever their
// last names. Each call reads the whole folder again.
QList<AddressBook::Record> AddressBook::Search(const QString& first, const QString& last,
                                               const QString& organization) const
{
    QList<Record> matches;
    for (const Record& record : Records()) {
        if (record.first.contains(first, Qt::CaseInsensitive) && record.last.contains(last, Qt::CaseInsensitive) &&
            record.organization.contains(organization, Qt::CaseInsensitive))
            matches.append(record);
    }
    return matches;
}

bool AddressBook::IsValidID(const QString& id)
{
    if (id.isEmpty() || id.size() > 64)
        return false;
    // Explicit ASCII ranges are used because QChar's own letter test also accepts other alphabets.
    // Dots and slashes fail here, so "../x" is refused before a path is built from it.
    for (const QChar ch : id) {
        const char16_t c = ch.unicode();
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                             c == u'-' || c == u'_';
        if (!allowed)
            return false;
    }
    return true;
}

QString AddressBook::NewID()
{
    // Without braces the text is 36 hex digits and hyphens, which IsValidID accepts; the braces
    // would make it fail.
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

bool AddressBook::Write(const QString& id, const VCard& card, WriteFault* fault) const
{
    // This return leaves fault untouched, so a caller must not expect a reason for a refused id.
    if (m_folder.isEmpty() || !IsValidID(id))
        return false;
    const QString path = QDir(m_folder).filePath(id + QStringLiteral(".vcf"));
    // mkpath also succeeds when the folder already exists, so this is harmless on repeated writes.
    if (!QDir().mkpath(m_folder)) {
        if (fault)
            *fault = {m_folder, QFileDevice::WriteError, QStringLiteral("the folder could not be made")};
        return false;
    }
    SafeFile::SaveError error;
    if (SafeFile::SaveWhole(path, card.Serialize(), error))
        return true;
    if (fault)
        *fault = {path, error.error, error.text};
    return false;
}

bool AddressBook::ReplaceCards(const QList<Record>& cards, const VCard& replacement, WriteFault* fault) const
{
    if (cards.isEmpty() || m_folder.isEmpty())
        return false;
    // The files in the order they are changed, the first card's file first,
    // each with what happens to its cards: the replacement for the first
    // card, removal (no card) for the others.
    QStringList ids;
    QMap<QString, QMap<int, bool>> changes; // id -> card -> replaced
    // Every record is checked before a file is touched. Records (a,0), (b,1), (a,2) give ids a, b
    // with a = {0: true, 2: false} and b = {1: false}, so each file is rewritten once.
    for (qsizetype i = 0; i < cards.size(); ++i) {
        const Record& record = cards.at(i);
        if (!IsValidID(record.id) || record.card < 0)
            return false;
        if (!changes.contains(record.id))
            ids.append(record.id);
        changes[record.id].insert(record.card, i == 0);
    }
    // Files are changed one by one with no rollback. If b fails after a was saved, the replacement
    // is already stored and b's old card remains, so the person is not lost.
    for (const QString& id : ids) {
        const QString path = QDir(m_folder).filePath(id + QStringLiteral(".vcf"));
        const std::optional<QByteArray> bytes = bytesOf(QFileInfo(path));
        if (!bytes)
            return false;
        const std::optional<QByteArray> text = ReplacedText(*bytes, changes.value(id), replacement);
        if (!text)
            return false;
        // Judged on the changed text: a file whose last card was cut out has no spans left and is
        // deleted instead of saved.
        const bool kept = !VCard::Spans(*text).isEmpty();
        SafeFile::SaveError error;
        if (kept ? !SafeFile::SaveWhole(path, *text, error) : (QFile::exists(path) && !QFile::remove(path))) {
            if (fault)
                *fault = {path, kept ? error.error : QFileDevice::RemoveError,
                          kept ? error.text : QStringLiteral("the file could not be removed")};
            return false;
        }
    }
    return true;
}

std::optional<QByteArray> AddressBook::ReplacedText(const QByteArray& bytes, const QMap<int, bool>& change,
                                                    const VCard& replacement)
{
    // Must come before firstKey and lastKey, which may not be called on an empty map.
    if (change.isEmpty())
        return bytes;
    const QList<VCard::Span> spans = VCard::Spans(bytes);
    // The map is sorted by card, so checking its two ends covers every key between them.
    if (change.firstKey() < 0 || change.lastKey() >= spans.size())
        return std::nullopt;
    // From the last card back, so the places of the earlier ones hold.
    QByteArray text = bytes;
    // With cards at bytes 0-99 and 100-179, growing card 0 to 120 bytes first would move card 1 to
    // 120 while its span still said 100.
    for (auto it = change.constEnd(); it != change.constBegin();) {
        --it;
        const VCard::Span& span = spans.at(it.key());
        text.replace(span.start, span.length, it.value() ? replacement.Serialize() : QByteArray());
    }
    return text;
}

// Deletes the whole file, with every card in it. A record that is already gone counts as success.
bool AddressBook::Remove(const QString& id) const
{
    if (m_folder.isEmpty() || !IsValidID(id))
        return false;
    QFile file(QDir(m_folder).filePath(id + QStringLiteral(".vcf")));
    return !file.exists() || file.remove();
}

// PersonOf matches these with exact letter case, so a name added here must be spelled as VCard
// stores it.
const QStringList& AddressBook::PersonProperties()
{
    static const QStringList names{QStringLiteral("N"),   QStringLiteral("FN"),    QStringLiteral("ORG"),
                                   QStringLiteral("ADR"), QStringLiteral("TEL"),   QStringLiteral("EMAIL"),
                                   QStringLiteral("X-ABLABEL")};
    return names;
}

QList<VCard> AddressBook::People(QStringList* leftOut) const
{
    QList<VCard> people;
    if (m_folder.isEmpty())
        return people;
    const QDir dir(m_folder);
    const QFileInfoList files = dir.entryInfoList({QStringLiteral("*.vcf")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& info : files) {
        // Checked before reading because cardsOf returns an empty list for an oversized file,
        // which would leave nothing to report. A file that fails to read later adds no people and
        // no name to leftOut.
        if (info.size() > kMaxCardBytes) {
            if (leftOut)
                leftOut->append(info.fileName());
            continue;
        }
        for (const VCard& card : cardsOf(info))
            people.append(PersonOf(card));
    }
    return people;
}

// Passes on the matching properties in card order, repeats included, so a label stays in sequence
// with the lines around it.
VCard AddressBook::PersonOf(const VCard& card)
{
    VCard person;
    for (const VCardProperty& property : card.Properties()) {
        if (PersonProperties().contains(property.name))
            person.AddProperty(property);
    }
    return person;
}

// An oversized or unreadable file gives the same empty result as a missing one.
std::optional<VCard> AddressBook::Read(const QString& id) const
{
    if (m_folder.isEmpty() || !IsValidID(id))
        return std::nullopt;
    const QFileInfo info(QDir(m_folder).filePath(id + QStringLiteral(".vcf")));
    if (!info.isFile())
        return std::nullopt;
    return firstCard(info);
}
