#pragma once

#include "core/UtilitiesNumbers.h"

#include <optional>
#include "data/ListKind.h"
#include "data/ListNames.h"
#include "transfer/ListImportRun.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariantList>
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

class OBDataBase;

// Imports one text list file into the lists of the main data file: the
// list files this program writes for the timekeepers (their lock line is
// passed over), one listing per line, fields separated by tabs, any line
// end. A listing whose name is already stored (the same name by the rule
// of ListNames) is a duplicate: kept as stored when asked, else updated
// from the file in the columns the file carries; whatever else the stored
// listing holds stays. Where the data file holds two listings of one name,
// the one spelled just so is taken, and a row spelled like neither is
// skipped and told; two spellings of one name in the file itself are two
// listings, so a file exported from a data file that holds both brings both.
// What became of every row is counted (added, overwritten, skipped, could
// not be saved) and told: at once with alerts on, else in ImportResult.
// The counts the importer carries are those of the last list imported (a
// duplicate updated from the file counts as updated).
class ListImporter : public ListImportCounts {
public:
    ListImporter(QString file, bool showAlerts);

    // The largest list file that is read; a larger one is refused before a
    // byte of it is read.
    static constexpr qint64 kMaxListFileBytes = 64 * 1024 * 1024;

    // What reading the list file came to.
    enum class LoadStatus { Loaded, Missing, NotReadable, TooLarge };

    // Reads SrcFile through the calling order (decoding, cleaning, data
    // order, import array); only a regular file of at most
    // kMaxListFileBytes is read. LoadProblem says why when it is not
    // Loaded.
    LoadStatus LoadFile();
    QString LoadProblem;

    // Reads and decodes a list file of any kind, refusing what is missing,
    // unreadable, not a regular file or larger than kMaxListFileBytes;
    // problem holds the message to tell when it is not Loaded. Every list
    // importer reads its file through here.
    static LoadStatus ReadListText(const QString& file, QString& text, QString& problem);
    // The same refusals, giving the bytes undecoded, for a reader that lets
    // the user choose how they are decoded.
    static LoadStatus ReadListBytes(const QString& file, QByteArray& bytes, QString& problem);

    // The lines of a text whose lines end with LF, CR LF or CR, as views of
    // it; the text after the last line end is the last line.
    [[nodiscard]] static QList<QStringView> SplitLines(QStringView text);
    // The tab-separated fields of a line, as views of it, into the list
    // (emptied first, its room kept): a line without tabs is one field, and
    // a tab at either end makes an empty field there.
    static void SplitFields(QStringView line, QList<QStringView>& fields);

    // The one decoding of list files, by the encoding DetectEncoding finds
    // (a byte-order mark is dropped).
    [[nodiscard]] static QString DecodeListFile(const QByteArray& bytes);
    // The encoding of a list file's bytes, as the List Import window's
    // encoding codes (1 UTF-16, 2 UTF-8, 3 Windows Latin 1): a byte-order
    // mark names its own; else bytes that are valid UTF-8 are UTF-8; else
    // Windows Latin 1, the text that older list files and spreadsheets
    // write.
    [[nodiscard]] static int DetectEncoding(const QByteArray& bytes);

    // A row's amount (a rate, an estimate, a markup percentage) as the
    // import reads it: in the user's own form (form), or in the plain form
    // list files write ("1234.50", whatever the locale); the whole field is
    // the number ("12abc", "1e300" and "inf" are none) and an empty field
    // is 0; nothing for one in no such form or larger than limit in size.
    [[nodiscard]] static std::optional<double> AmountOf(const QString& text, const Utilities::LocaleNumberForm& form,
                                                        double limit = kLargestAmount);
    // A markup fraction as list files write it (".15"), in either decimal
    // form, by the same rules.
    [[nodiscard]] static std::optional<double> FractionOf(const QString& text,
                                                          const Utilities::LocaleNumberForm& form);
    // The largest rate, estimate or markup a list file may give: far above
    // any real one, so its cents stay exact in every sum made of it.
    static constexpr double kLargestAmount = 1e12;

    // The longest line of a text list file that is read, in characters (in
    // bytes for a file of 8-bit text); a longer one is refused and counted, and never decoded.
    static constexpr qsizetype kMaxLineChars = 32 * 1024;
    // Takes every line longer than kMaxLineChars out of the bytes (UTF-16
    // bytes counted in their two-byte units, a byte-order mark deciding the
    // order), so a file of one huge line costs no more than its bytes;
    // the count of lines taken out.
    static int DropLongLines(QByteArray& bytes);
    // Lines of the file refused for their length.
    int LongLines = 0;

    // The file's text with a byte-order mark and the lock line removed,
    // every line end made "\n", surrounding blanks and trailing line ends
    // dropped.
    [[nodiscard]] QString CleanImportData(const QString& text) const;

    // Takes the decoded text as importData, cleaned, counts its lines and
    // the fields of its first line, and widens the data order to it.
    void SetImportData(QString text);

    // Raises DataItemCount to the largest field count of any line of
    // importData and sizes OrderArr to it; an entry not set yet takes its
    // own index, so the order starts as the file's and the entries already
    // set (an earlier load, the user's matching) stay.
    void InitDataOrder();
    // Splits importData into rows of fields, passing over blank lines; the
    // field at column k of a row is the line's field OrderArr[k]. A field
    // the line does not have is not carried: an overwrite keeps what is
    // stored there. The flag is not used by text lists.
    void LoadImportArray(bool flag);
    // The rows of the lines LoadImportArray kept, made one at a time as
    // they are handed over: their texts live in the importer, so they are
    // read while it lives. Rows makes them all at once.
    void ForEachRow(const std::function<void(const QStringList& row)>& each) const;
    // Whether those lines are plain ASCII throughout.
    [[nodiscard]] bool RowsPlainAscii() const;
    [[nodiscard]] QList<QStringList> Rows() const;

    // The lists, in the columns of ListFileColumns: clients (13 fields:
    // name, code, rate, contact, company, address lines 1 and 2, city,
    // state, postal code, country, telephone, e-mail); projects (client
    // name, project name, job number, the optional fields the preferences
    // use, purchase-order number; the client must exist and a project of
    // that name under it, or a job number in use, is never replaced);
    // billing categories (name, alias, rate or "--", "Activity", "Expense"
    // or "Retainer", "NR", code, LEDES type, markup, markup percent, three
    // taxable marks, retainer default; a row with neither a rate nor "NR"
    // is skipped, and the program's own categories are never changed; each
    // category skipped is named in the summary with why);
    // markups (name, fraction); timekeepers (first name, last name, code,
    // LEDES role, and the name entries show when it is not the two names
    // joined; first name and code required). A colon in a client's
    // name becomes a hyphen, since the full name of a project joins client
    // and project with a colon and is split at the first one. Amounts are
    // read in the user's form or in the plain form the list files write.
    void ClientImport(bool keepDuplicates);
    void ProjImport();
    void CatImport(bool keepDuplicates);
    void MarkupsImport(bool keepDuplicates);
    void UserImport(bool keepDuplicates);
    // The import of the list among the five above; any other list imports
    // nothing. keepDuplicates is not asked of projects. A file whose lines
    // mostly lack the list's shape (ShapeProblem) imports nothing: false,
    // and the refusal is told.
    bool ImportList(ListKind kind, bool keepDuplicates);

    // Why the loaded lines are no list file of the kind, empty when most
    // non-blank lines are: at least the fields the list needs and at most
    // kMaxFields, separated by tabs, with no control characters but the
    // tab and the rate trailer's marks.
    [[nodiscard]] QString ShapeProblem(ListKind kind) const;
    static constexpr int kMaxFields = 64;
    // The fields a line of the list needs at least.
    [[nodiscard]] static int FieldsNeeded(ListKind kind);

    QString SrcFile;
    bool ShowAlerts;
    QString importData;
    int DataLineCount = 0;
    int DataItemCount = 0;
    // The data order: entry k (1 .. DataItemCount) is the line's field,
    // counted from 1, that feeds column k; entry 0 is not used.
    QList<int> OrderArr;
    // What the import has to report; empty when nothing.
    QString ImportResult;

    // Names whose colons became hyphens.
    int ColonChanges = 0;
    // Rows skipped because a value holds text the file's encoding could not
    // give (the replacement character).
    int Undecodable = 0;
    // Clients skipped for the client code the preferences require, told
    // with the column of the file the code is read from.
    int MissingCodes = 0;
    // Rows skipped because their name matches two or more stored listings
    // of the same name and none exactly, each told in a sentence naming them.
    QStringList Ambiguous;
    // Rows skipped because a number in them is in no plain form ("12abc",
    // "1e300", "inf") or too large for its field.
    int BadNumbers = 0;

    // Rows skipped by a list that names each (the billing categories): the
    // reason, as it follows "Skipped, ", and the names skipped for it, in
    // the file's order; rows without a name are only counted.
    std::vector<std::pair<QString, QStringList>> SkippedNames;
    int SkippedUnnamed = 0;
    // Categories added from rows that hold no taxes (the timekeepers'
    // five-column files): told, as they come in with none.
    int AddedWithoutTaxes = 0;

    // The text that tells the counts of the last list imported; a list that
    // names its skipped rows tells each by name and reason in place of
    // skipReason.
    [[nodiscard]] QString CountsText(const QString& word, const QString& skipReason) const;

private:
    // Walks the rows of the list named word, counting what importRow made
    // of each, then tells the counts. A row saved by one statement (clients,
    // projects) or by several (categories, markups, timekeepers): a row that
    // fails leaves nothing behind while the others stay; when the data file
    // loses the whole transaction, that is told instead.
    void importRows(const QString& word, const QString& skipReason, ListImportRun::RowSaves saves,
                    const std::function<ListRowOutcome(const QStringList& row)>& importRow);
    void setCounts(const ListImportCounts& counts) { ListImportCounts::operator=(counts); }
    // Keeps the row's save when it succeeded.
    [[nodiscard]] static ListRowOutcome saved(bool ok, bool overwrite)
    {
        return !ok ? ListRowOutcome::Failed : overwrite ? ListRowOutcome::Updated : ListRowOutcome::Added;
    }
    // A row skipped for a number it cannot give, counted.
    ListRowOutcome refusedNumber()
    {
        ++BadNumbers;
        return ListRowOutcome::Skipped;
    }
    // A row skipped for the reason, named in the summary (counted only
    // when it has no name).
    ListRowOutcome skippedAs(const QString& name, const QString& reason);
    // Whether the list being imported names its skipped rows.
    bool m_namesSkips = false;
    // The names of a list, read once for a run: the id in the first column,
    // the name in the last and, with three columns, the group in the second;
    // ok tells whether the table could be read.
    ListNameTable namesOf(const QString& sql, bool& ok);
    // The stored listing a row's name takes (0 for a new one): the one
    // spelled just so, else the one listing of that name. A name that
    // matches two or more and none exactly is recorded in Ambiguous and
    // gives -1. A spelling of its own of a name this run brought in is a
    // listing of its own.
    int matchOf(const ListNameTable::Match& match, const QString& name, const QString& word);
    // The name with its colons made hyphens, counted.
    QString colonFree(const QString& name);

public:
    // A stored or imported value compared with letter case ignored, within
    // its group: a project's name or job number within its client, 0 for
    // the other lists. It hashes as it compares, so no folded copy of every
    // name is made.
    struct Key {
        Key() : Key(0, QString()) {}
        Key(int inGroup, QString value)
            : text(std::move(value)), group(inGroup), folded(static_cast<quint32>(foldedHash(group, text)))
        {
        }
        // Set once: the hash below is made from them.
        QString text;
        int group;
        // The group's and the folded letters' hash, made once with the key:
        // a look-up passing other keys compares it before any letters.
        quint32 folded;
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.folded == b.folded && a.group == b.group && sameFolded(a.text, b.text);
        }
        static size_t foldedHash(int group, QStringView text) { return ListNames::FoldedHash(group, text); }
        // As QString::compare with letter case ignored, ASCII folded in place.
        static bool sameFolded(QStringView a, QStringView b) { return ListNames::SameFolded(a, b); }
        friend size_t qHash(const Key& key, size_t seed);
    };

private:
    // Stored values to the id of their record, read once for a whole file:
    // a look-up per row would read the table again for every row of a long
    // list. Rows saved during the import are added as they are saved.
    struct ValueIndex {
        bool ok = false;
        QHash<Key, int> ids;
        [[nodiscard]] int find(const Key& key) const { return ids.value(key, 0); }
    };
    // The query's rows as key to id: the id in the first column, the text
    // in the last and, with three columns, the group in the second.
    ValueIndex indexOf(const QString& sql);

    // The id of the stored listing the query finds, 0 when none, -1 when
    // the look-up failed.
    int findID(const QString& sql, const QVariantList& values);
    void tell(const QString& text);

    OBDataBase* m_db;
    // The text LoadImportArray split: the rows' fields are views of it, so
    // it lives as long as they do.
    QString m_rowText;
    // Its lines that hold a row, each without its rate trailer.
    QList<QStringView> m_lines;
    // CleanImportData's cleaning, done on the text itself.
    static void cleanInPlace(QString& text);
    // The row of a line: the field at column k is the line's field OrderArr[k].
    void rowOf(QStringView line, QList<QStringView>& fields, QStringList& row) const;
    // The user's number symbols, looked up once per list.
    Utilities::LocaleNumberForm m_numbers;
};

// A key moves as its bytes do, so a growing index copies its storage whole.
Q_DECLARE_TYPEINFO(ListImporter::Key, Q_RELOCATABLE_TYPE);
