#pragma once

#include "core/UtilitiesNumbers.h"
#include "data/ListKind.h"
#include "transfer/ListImportRun.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>
#include <memory>
#include <optional>

class CategoryListing;
class DBObj;
class ListFileLines;
class ListNameIndex;
class OBDataBase;
class QMDFiles;

// Imports lists from a QuickBooks IIF list file: its customers become
// clients and projects (a customer named "client:job" is a job of that
// client; a sub-job "client:job:phase" is a project of its own under the
// client, named "job - phase"), its employees timekeepers and its service, part and other-charge
// items billing categories. A section opens with its "!" header line, whose
// fields name the columns of the records after it, and ends at the first
// line that is no record of its kind; each field is found by the name of its
// column, so the columns may stand in any order and a column the file does
// not have reads as empty. The file is read once, within the size limit of
// list files, and its bytes are decoded a line at a time for each list
// (ListFileLines: the one decoding of list files), with any line end, its
// last line read even without one.
//
// The columns read: customers NAME, REFNUM, BADDR1 (contact), BADDR2
// (company), BADDR3 (street), BADDR4 (city, state and zip), BADDR5
// (country), PHONE1 and HIDDEN (only "N", or no such column, is active); the
// custom fields CUSTFLD8 (the client code that kRequireClientCodes asks
// for), CUSTFLD9 (the job number), CUSTFLD10 (the project's own field),
// CUSTFLD11 (purchase order) and CUSTFLD12 (estimate). Employees NAME,
// REFNUM, FIRSTNAME and LASTNAME. Items NAME, REFNUM, INVITEMTYPE, DESC (the
// report alias), PRICE, TAXABLE ("Y": the first tax), CUSTFLD2 (a markup's
// name), CUSTFLD4 and CUSTFLD5 (the second and third taxes, when filled);
// a tax whose column the file lacks stays as the category has it. An item's
// REFNUM becomes the code of a category that has none and never replaces a
// code (a category's code is its LEDES and AccountEdge code); each stored
// category whose taxes or code changed, or whose code was kept against the
// file, is named in the summary.
//
// A listing whose name is stored already (the same name by the rule of
// ListNames; of two stored listings of one name the one spelled just so,
// and a name spelled like neither is refused and told) is kept as it is
// while kListImportKeepDuplicates is on (only its external reference
// follows the file) and otherwise updated in the columns the file carries:
// an empty field carries nothing, and everything else the stored listing
// holds stays. Names and job numbers are
// looked up in an index read once per run. Each Import runs in one
// transaction; a record saved by several statements (a category, a
// timekeeper) has a savepoint of its own, so a record that fails leaves
// nothing behind and the others stay. Every record passed over or saved is
// counted, and the counters add up over the Import calls of one importer.
class QBImporter {
public:
    explicit QBImporter(QString file);
    ~QBImporter();
    QBImporter(QBImporter&&) noexcept;

    // Imports the records of one list (clients, projects, categories,
    // timekeepers) from the file; the caller asks for clients before
    // projects, so a job finds its client. True when the file was read and
    // holds that list's section; false for another list kind, without a
    // data file, and when the file cannot be read (LoadProblem then says
    // why).
    bool Import(ListKind kind);

    // What the Import calls came to, for the closing alert: the added,
    // updated and skipped listings of each list asked for with the reasons
    // for skipping, or that the file held nothing for those lists.
    [[nodiscard]] QString SummaryText() const;

    // A price or estimate field as the import reads it: quotes dropped, the
    // whole field the number, in the user's own form or the plain one
    // ("1,250.00", "1250.5"), an empty field 0; nothing for one that is no
    // such number ("12abc", "1e300") or larger than
    // ListImporter::kLargestAmount in size.
    [[nodiscard]] static std::optional<double> AmountOf(QStringView field, const Utilities::LocaleNumberForm& form);

    QString SrcFile;
    // Why the file could not be read; empty after a read that worked.
    QString LoadProblem;
    // 0 before the first Import read the file; 2 when "Macintosh" stands in
    // its first 300 bytes (the Mac QuickBooks layout), else 1. The columns
    // are found by their names, whatever the layout.
    int ListVersion = 0;

    // Kept as stored because of a duplicate name: clients, projects (also a
    // new job whose job number is in use), categories, timekeepers.
    int ClientSkipCount = 0;
    int ProjSkipCount = 0;
    int CatSkipCount = 0;
    int UserSkipCount = 0;
    // Clients without the code that kRequireClientCodes asks for; jobs
    // without a job number.
    int ClientMissCount = 0;
    int ProjMissCount = 0;
    // Jobs whose client is not in the data file: never stored without one.
    int ProjNoClientCount = 0;
    // Records without a name.
    int ShortCount = 0;
    // Record lines longer than ListImporter::kMaxLineChars: refused unread.
    int LongLineCount = 0;
    // Records whose price or estimate is no amount read whole, or one
    // larger than ListImporter::kLargestAmount: refused, never stored.
    int BadAmountCount = 0;
    // Customers marked hidden (inactive) in QuickBooks.
    int InactiveCount = 0;
    // Listings saved new, existing ones updated from the file, and saves the
    // data file refused.
    int AddedCount = 0;
    int UpdatedCount = 0;
    int SaveFailCount = 0;
    // Names in which a colon became a hyphen.
    int ColonChanges = 0;
    // Records refused by name (a name two stored listings hold, spelled
    // like neither), one sentence each, told in the summary.
    QStringList Refused;
    // Billing categories overwritten whose rate the file priced otherwise:
    // the rate is kept, one line each ("Research: rate 150.00 kept, the
    // file's price 165.00"), told in the summary with why.
    QStringList RatesKept;
    // Billing categories updated whose taxes the file's tax columns changed
    // ("Research: tax 2, before tax 1 and tax 3"); a tax the file has no
    // column for is left as it is.
    QStringList TaxesChanged;
    // Billing categories that had no code and took the file's reference as
    // one ("Research: code 41, from the file's reference"), and those whose
    // code was kept though the file's reference differs ("Research: code
    // A102 kept, the file's reference 41"), told in the summary.
    QStringList CodesChanged;
    QStringList CodesKept;

    // A section: the column names of its header line (upper case, blanks
    // dropped). Its records are the lines after it that open with its word.
    struct Section {
        QHash<QByteArray, int> columns;
        // The position of the named column; -1 when the header lacks it.
        [[nodiscard]] int Column(const char* column) const;

    private:
        // The names asked for, by their address: a handful, so a scan.
        mutable QList<QPair<const char*, int>> m_asked;
    };
    // The section opened by the first of the lines to come whose first
    // field equals header, the lines read up to and with that header line;
    // none when no line opens it.
    [[nodiscard]] static std::optional<Section> FindSection(ListFileLines& lines, const QString& header,
                                                            Qt::CaseSensitivity headerCase);

    // One record line and the column names of its section's header line.
    struct Record {
        const QList<QStringView>& fields;
        const Section& section;
        // The field of the named column; empty when the file has no such
        // column or the line ends before it.
        [[nodiscard]] QString operator()(const char* column) const;
        // The same field as a view of the file's text.
        [[nodiscard]] QStringView View(const char* column) const;
        [[nodiscard]] bool Has(const char* column) const;
        // Whether the line is long enough to hold the named column.
        [[nodiscard]] bool Reaches(const char* column) const;
    };

private:
    // Reads the file the first time it is asked for; false when it cannot
    // be read.
    bool load();

    ListRowOutcome routeCustomer(const Record& record, ListKind kind);
    ListRowOutcome ParseClient(const Record& record);
    ListRowOutcome ParseProject(const Record& record);
    ListRowOutcome ParseEmployee(const Record& record);
    ListRowOutcome ParseCategory(const Record& record);

    // The stored listing of the name (ListNameIndex::Find); a name that is
    // ambiguous is told in Refused and gives ListNameIndex::kAmbiguous.
    int listingOf(ListKind kind, const QString& name, int clientID = 0);
    // A field of the file into a listing's value: an empty field carries
    // nothing, so an updated listing keeps what it holds there.
    static void carry(QString& stored, const QString& value);
    // The file's reference ref for a stored category's code: it fills a
    // code that is missing (told in CodesChanged; true: the category
    // changed) and never replaces one (a different one told in CodesKept).
    bool followCode(CategoryListing& category, const QString& ref);
    // The taxes that are on, by the names the user gives them.
    [[nodiscard]] static QString taxesText(const std::array<bool, 3>& taxes);
    // Joins the parts of a sub-job's path ("Litigation:Phase 2") into the
    // name of its project ("Litigation - Phase 2").
    static constexpr QLatin1String kSubJobSeparator{" - "};
    // Counts a save's result as added or updated, or as failed (the
    // listing named in the summary).
    ListRowOutcome saved(bool ok, bool existing, const QString& name);
    // A listing skipped: counted in the counter and named in the summary
    // (one without a name only counted).
    using Counter = int QBImporter::*;
    ListRowOutcome skip(Counter counter, const QString& name);
    // The names the counter's listings were skipped under, in their order.
    [[nodiscard]] QStringList skippedNames(Counter counter) const;
    // A duplicate kept as stored, counted in skipCount: only the external
    // reference (storedRef, a member of existing) follows the file, and a
    // changed one that cannot be saved fails the record.
    ListRowOutcome keptAsStored(DBObj& existing, QString& storedRef, const QString& ref, Counter skipCount,
                                const QString& name);
    // The name of a client, or the client and job parts of a job's name,
    // from the NAME field: split at each colon outside quotes, and a colon
    // left in a part becomes a hyphen (counted in ColonChanges), as the
    // list imports store names, since a project's full name joins its
    // client's with a colon.
    [[nodiscard]] QStringList nameParts(QStringView field);
    // The next automatic job number, as App::NextJobNumber gives it, from
    // the job numbers of the run's index.
    QString nextJobNumber(int clientID);

    // What each list asked for came to.
    QList<QPair<ListKind, ListImportCounts>> m_tallies;
    // The names of the skipped listings, by their counter.
    std::vector<std::pair<Counter, QStringList>> m_skippedNames;
    ListImportCounts& tally(ListKind kind);

    bool m_readTried = false;
    // The file's bytes, decoded a line at a time for each list read.
    QByteArray m_bytes;
    std::unique_ptr<ListNameIndex> m_index;
    OBDataBase* m_db = nullptr;
    QMDFiles* m_files = nullptr;
    bool m_overwrite = false;
    // The user's number form, looked up once.
    Utilities::LocaleNumberForm m_numbers;
};
