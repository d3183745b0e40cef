#pragma once

#include "data/ListKind.h"
#include "transfer/ListImportRun.h"

#include <QString>
#include <QStringList>
#include <QStringMatcher>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

class ListFileLines;
class ListNameIndex;
class OBDataBase;
class RecordSet;

// Imports one list file that AccountEdge exports as tab-separated text into
// the lists of the main data file: customer cards become clients, jobs
// projects, activities billing categories and employee cards timekeepers.
//
// A line is a record when it has at least the list's number of fields and
// its status reads "N"; header and blank lines are passed over, inactive
// cards and lines too long to be records counted, and other lines with too
// few fields counted and named. An item
// already stored under the record's name (letter case ignored; a project
// under its client; names looked up in an index read once per list) is,
// while "Overwrite duplicates" is off, only given the record's AccountEdge
// key (the client its code, the others their external reference); with the
// option on it takes every value the record carries and keeps whatever else
// it holds, a customer card's blank field carrying nothing. A colon in a
// customer's name becomes a hyphen, as in the text list import. Amounts are
// read in the file's own form. What became of every record is counted, in
// the counts the importer carries: saved as new items, saved over stored
// items, found stored with nothing to change, passed over for a missing
// name, key or client (ClientSkipCount and ClientMissCount included), not
// saved.
class MYOBListImporter : public ListImportCounts {
public:
    explicit MYOBListImporter(QString file);
    ~MYOBListImporter();
    MYOBListImporter(MYOBListImporter&&) noexcept;

    // Imports the file's records as the list (clients, projects, categories,
    // timekeepers; any other list imports nothing). The whole file lands in
    // one transaction, each activity and employee card (saved by several
    // statements) on a savepoint of its own, so a record that cannot be
    // saved leaves nothing behind and the others stay. False
    // when the file is missing, unreadable or too large: LoadProblem then
    // says why and nothing is imported.
    bool Import(ListKind kind);

    // The counts of the last import as one sentence, for the caller's
    // summary.
    [[nodiscard]] QString CountsText() const;

    QString SrcFile;
    QString LoadProblem;
    // The file was refused for its size, which the caller tells.
    bool TooLarge = false;

    // Customer cards without a name or a card ID: never imported.
    int ClientSkipCount = 0;
    // Jobs whose client is not in the client list: never imported.
    int ClientMissCount = 0;
    // Timekeepers that could not be saved.
    int UserSaveFailure = 0;
    // Why the data file refused the import's records (the disk is full),
    // when it lost them all with the transaction that held them; empty
    // otherwise. DataFile is the file that refused them.
    QString SaveCause;
    QString DataFile;
    // Why the data file refused the first record it refused alone, while
    // the others landed; empty when none was. DataFile names the file then
    // too.
    QString RowCause;

    // Lines with a record's fields whose status is not "N" (inactive
    // cards), and lines too long to be records; neither is imported.
    int Inactive = 0;
    int TooLong = 0;
    // Lines, not blank, with fewer fields than a record of the list: never
    // imported, counted and named (by their first field) in CountsText.
    int TooFewFields = 0;
    // Customer names whose colons became hyphens (a job's client is
    // found under either spelling).
    int ColonChanges = 0;
    // What the last import refused by name (a second card of a name, a name
    // two listings hold), one sentence each, told after the counts.
    QStringList Refused;

    // A record's fields, as views of the file's text.
    using Fields = QList<QStringView>;

    // What one line of a file is to the list: its header line (which may
    // stand anywhere), a line too long to be a record, one with fewer
    // fields than the list's records, an inactive card, or a record (its
    // fields then in fields). Lines of a list other than the four are
    // always Short.
    enum class LineRole { Header, TooLong, Short, Inactive, Record };
    [[nodiscard]] static LineRole RecordLine(ListKind kind, QStringView line, Fields& fields);

    // An amount of a record (a card's or an activity's rate) in the file's
    // own form, whatever the user's locale and whatever currency sign or
    // code stands with it ("$1,250.00", "€1.250,00", "CHF 1 250,75"), read
    // whole; 0 for a blank text; nothing for a text that is no such amount
    // ("1e300", "12.5.x") or one larger than ListImporter::kLargestAmount in
    // size, which refuses its record (told in Refused).
    [[nodiscard]] static std::optional<double> MoneyOf(QStringView text);

private:

    // One AccountEdge list file's shape: its header line holds the titles,
    // a record has at least fieldCount fields, and statusField reads "N".
    struct Layout {
        const char* titles;
        int fieldCount;
        int statusField;
    };

    // The stored listing a record names: id 0 when none is stored (or the
    // name is ambiguous, which is told), ok false when the look-up failed;
    // addedNow when an earlier record of this file saved it.
    struct FoundID {
        bool ok = false;
        int id = 0;
        bool ambiguous = false;
        bool addedNow = false;
    };
    // The stored row a record names; row is null when none is stored.
    struct Found : FoundID {
        std::unique_ptr<RecordSet> row;
    };
    // The row of the list's table whose name is the same name (ListNames:
    // the exact spelling first; a name two listings hold otherwise spelled
    // is ambiguous and told, never guessed); for a project only among the
    // client's projects. The names come from an index read once per list.
    Found find(ListKind kind, const QString& name, int clientID = 0);
    FoundID findID(ListKind kind, const QString& name, int clientID = 0);
    // A record whose name an earlier record of this file already took:
    // refused and told with its key (a card ID, a job number, an activity
    // ID), never written over the first.
    ListRowOutcome refuseSecond(const QString& name, const QString& key);
    // A record whose amount (its text) cannot be read: refused and told with
    // its key, never stored.
    ListRowOutcome refuseAmount(const QString& what, const QString& name, const QString& key, const QString& amount,
                                QStringView text);
    // Adds a listing the import saved to the index.
    void added(ListKind kind, const QString& name, int id, int clientID = 0);
    // The name with its colons made hyphens, counted.
    QString colonFree(const QString& name);

    // The shape of the list's file; null for another list.
    [[nodiscard]] static const Layout* layoutOf(ListKind kind);
    [[nodiscard]] static LineRole lineRole(const QStringMatcher& titles, const Layout& layout, QStringView line,
                                           Fields& fields);

    // Walks the lines (about lineCount of them), handing each record to importRecord and counting what
    // it made of it.
    void importRecords(ListFileLines& lines, qsizetype lineCount, const Layout& layout,
                       const std::function<ListRowOutcome(const Fields& fields)>& importRecord);

    ListRowOutcome importActivity(const Fields& fields);
    ListRowOutcome importEmployee(const Fields& fields);
    ListRowOutcome importJob(const Fields& fields);
    ListRowOutcome importCustomer(const Fields& fields);

    OBDataBase* m_db = nullptr;
    ListKind m_kind = ListKind::Clients;
    // "Overwrite duplicates" off: a stored item only gets its key refreshed.
    bool m_keepDuplicates = true;
    std::unique_ptr<ListNameIndex> m_index;
    // The first fields of the last import's lines with too few fields.
    QStringList m_shortNames;
};
