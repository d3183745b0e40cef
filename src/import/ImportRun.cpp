#include "import/ImportRun.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "core/UtilitiesFiles.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/OBDataBase.h"
#include "data/Transaction.h"
#include "import/ImportDictionaries.h"
#include "import/ImportLog.h"
#include "import/ImportText.h"
#include "import/LineChecker.h"
#include "import/LineColumnContainer.h"
#include "import/LineData.h"
#include "import/LineHeader.h"
#include "import/SourceFileSearch.h"
#include "import/SourceLineReader.h"
#include "platform/Trash.h"
#include "app/App.h"
#include "core/HoursAndMoney.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>

namespace {

const QString kBreak = QStringLiteral("\n\n");

QString counted(qint64 n, const char* one, const char* many)
{
    return StringUtils::Counted(n, QString::fromUtf8(one), QString::fromUtf8(many));
}

// How a source file came out of the search.
enum class Prepared { Marked, Unreadable, MissingData, NotAReport, NoTitles };

// The counts of one file, merged into the summary only once the run's
// transaction committed.
struct FileTally {
    int added = 0;
    int duplicates = 0;
    int missingEmployee = 0;
    int missingData = 0;
    int dateErrors = 0;
    int amountsNotKept = 0;
    int failedSaves = 0;
    int linesNotImported = 0;
    int taxWords = 0;
    QStringList errorLines;
    QStringList importedLines;
};

// Walks the lines of a source, in order: each is called with a line and
// whether it could be read as text, until it answers false. False when the
// source could not be read.
using LineWalk = std::function<bool(const std::function<bool(const QString& line, bool readable)>& each)>;

// Walks the reader's lines from where it stands (as a LineWalk does); with
// sum, a walk to the end leaves there the SHA-256 sum hash took of the bytes.
bool walkOn(SourceLineReader& reader, const QCryptographicHash& hash, QString* sum,
            const std::function<bool(const QString& line, bool readable)>& each)
{
    while (reader.Next()) {
        if (!each(reader.Text(), reader.LineProblem() == SourceLineReader::Problem::None))
            return true;
    }
    if (reader.ReadFailed())
        return false;
    if (sum)
        *sum = QString::fromLatin1(hash.result().toHex());
    return true;
}

// The lines of a file on disk, read as they are walked (bounded memory).
// With sum, a walk that reads the file to its end leaves there the SHA-256
// sum of the bytes it read (empty after a walk stopped early or failed).
LineWalk fileLines(const QString& path, QString* sum = nullptr)
{
    return [path, sum](const auto& each) {
        if (sum)
            sum->clear();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        SourceLineReader reader(file);
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (sum)
            reader.SumInto(&hash);
        return walkOn(reader, hash, sum, each);
    };
}

// The lines of a file on disk whose first lines are read before it is known
// how the file is to be walked: a walk gives those lines again and reads on
// from where they end, so a file checked from its start is read once. Only a
// walk after one that read on past them reads the file again from its start.
// With sum, as fileLines.
class ReadAhead {
public:
    ReadAhead(const QString& path, QString* sum) : m_path(path), m_sum(sum), m_file(path), m_reader(m_file)
    {
        if (m_sum)
            m_reader.SumInto(&m_hash);
    }

    // Reads the first lines, up to count of them; false when the file could
    // not be opened or read.
    bool ReadFirst(qsizetype count)
    {
        if (m_sum)
            m_sum->clear();
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        while (m_first.size() < count && m_reader.Next())
            m_first.append({m_reader.Text(), m_reader.LineProblem() == SourceLineReader::Problem::None});
        return !m_reader.ReadFailed();
    }
    [[nodiscard]] QStringList FirstLines() const
    {
        QStringList lines;
        for (const auto& [line, readable] : m_first)
            lines << line;
        return lines;
    }
    // Lets the file go (before another writes it).
    void Close() { m_file.close(); }

    [[nodiscard]] LineWalk Walk()
    {
        return [this](const auto& each) {
            if (m_readOn || !m_file.isOpen())
                return fileLines(m_path, m_sum)(each);
            if (m_sum)
                m_sum->clear();
            for (const auto& [line, readable] : std::as_const(m_first)) {
                if (!each(line, readable))
                    return true;
            }
            m_readOn = true;
            return walkOn(m_reader, m_hash, m_sum, each);
        };
    }

private:
    QString m_path;
    QString* m_sum;
    QFile m_file;
    SourceLineReader m_reader;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QList<std::pair<QString, bool>> m_first;
    // A walk read on past the first lines: the reader is no longer where
    // they end.
    bool m_readOn = false;
};

// The files merged whole by a run that meant to move them to the Trash, by
// name and content, kept with their entries: a file the Trash refused is
// known at the next run. A table of the program's own, made when first
// needed; it changes no other table and no version.
const QString kMergedFilesTable = QStringLiteral("ImportedSourceFileTable");

bool makeMergedFilesTable(OBDataBase* db)
{
    return db->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kMergedFilesTable
                       + QStringLiteral(" (isf_Name Text NOT NULL, isf_Sum Text NOT NULL, "
                                        "PRIMARY KEY (isf_Name, isf_Sum))"));
}

// The entry lines merged, by the name of their source file and their import
// id, kept with the entries in the same change: a file left in the folder
// (for a line it refused, or with the Trash not used) is read again by the
// next run, which passes over the lines it merged before.
const QString kMergedLinesTable = QStringLiteral("ImportedSourceLineTable");

bool makeMergedLinesTable(OBDataBase* db)
{
    return db->Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kMergedLinesTable
                       + QStringLiteral(" (isl_File Text NOT NULL, isl_ImportID Text NOT NULL, "
                                        "PRIMARY KEY (isl_File, isl_ImportID)) WITHOUT ROWID"));
}

// Why a line of a file cannot be read as text.
QString problemText(SourceLineReader::Problem problem)
{
    return problem == SourceLineReader::Problem::Nul
               ? QStringLiteral("The line holds NUL bytes and cannot be read")
               : QStringLiteral("The line is longer than %1 bytes and cannot be read")
                     .arg(SourceLineReader::kMaxLineBytes);
}

QString quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

} // namespace

struct ImportRun::State {
    QString sourceFolder;
    MissingItemsResolver* resolver = nullptr;
    Progress progress;
    LabelledConverter converter;
    QString prefix;
    OBDataBase* db = nullptr;

    // One run.
    QString root;
    OBDataBase* data = nullptr;
    ImportDictionaries lists;
    EntryRules rules;
    MissingItems missing;
    std::unique_ptr<ImportLog> log;
    ImportSummary summary;
    int totalLines = 0;
    int counter = 0;
    bool cancelRequested = false;
    // The files left to read, the last one first; whether Begin ended the
    // run already (its summary then stands as it is).
    QStringList toRead;
    bool ended = false;
    // The run's one transaction, open from the first file read until the
    // run ends; each file is a savepoint in it. The files read into it wait
    // here to be counted, and moved to the Trash, until it committed.
    struct ReadFile {
        QString path;
        FileTally tally;
        bool everyLineDealtWith = true;
        // Why the file's part was undone; empty when it stands in the change.
        QString undone;
    };
    std::unique_ptr<Transaction> change;
    QList<ReadFile> uncommitted;
    // Whether the table of merged files could be made.
    bool mergedFilesKept = false;
    // How many files of each name (letter case folded) the search found.
    QHash<QString, int> namesFound;

    // The sums are those of the bytes read: by the search (the file as it
    // will be merged) and by the merge itself.
    [[nodiscard]] bool mergedBefore(const QString& path, const QString& sum);
    [[nodiscard]] bool keepMerged(const QString& path, const QString& sum);
    // Set by prepare when asked for: the sum of the file as its check read it.
    QString* preparedSum = nullptr;

    bool report(const QString& message)
    {
        if (!progress)
            return true;
        const bool goOn = progress(counter, totalLines, prefix + message);
        if (!goOn)
            cancelRequested = true;
        return goOn;
    }

    Prepared prepare(const QString& path);
    Prepared preCheck(const QString& path, const LineWalk& walk);
    void readFile(const QString& path);
    void settle();
    void forgetMergedLines();
    // The Trash folders of the source folders, found once for the files
    // one settle moves.
    void settleFile(ReadFile& file, bool committed, const QString& why, QHash<QString, QString>& trashOfFolder);
    void compose();
    [[nodiscard]] QString haltedText() const;
};

ImportRun::ImportRun(QString sourceFolder) : m_d(std::make_unique<State>()) { m_d->sourceFolder = std::move(sourceFolder); }

ImportRun::~ImportRun()
{
    // A run left without Finish (a failure on the way) still lands the files
    // read whole: the change never stays open on the shared connection.
    try {
        m_d->settle();
    } catch (...) {
        // The change is rolled back as it is let go.
        m_d->change.reset();
    }
}

QString ImportRun::MissingListingsText()
{
    const QString app = AppConstants::kApplicationName();
    return QStringLiteral("There are one or more entries with missing listings in your ") + app
           + QStringLiteral(" database. You need to add listings for those items in order for ") + app
           + QStringLiteral(" to import those entries.");
}

void ImportRun::SetResolver(MissingItemsResolver* resolver) { m_d->resolver = resolver; }
void ImportRun::SetProgress(Progress progress) { m_d->progress = std::move(progress); }
void ImportRun::SetLabelledConverter(LabelledConverter converter) { m_d->converter = std::move(converter); }
void ImportRun::SetProgressPrefix(const QString& prefix) { m_d->prefix = prefix; }
void ImportRun::SetDataBase(OBDataBase* db) { m_d->db = db; }

Prepared ImportRun::State::preCheck(const QString& path, const LineWalk& walk)
{
    return Trail("ImportRun.QuickCheck", [&] {
        // The first column-title line serves every entry line of the check.
        LineColumnContainer map;
        bool haveTitles = false;
        bool titlesUsable = true;
        if (!walk([&](const QString& line, bool readable) {
                if (!readable || line.isEmpty() || ImportText::LineMark(line) != ImportText::Mark::Titles)
                    return true;
                haveTitles = true;
                titlesUsable = map.AssignInputColumns(ImportText::Fields(line));
                return false;
            }))
            return Prepared::Unreadable;
        if (!haveTitles)
            return Prepared::NoTitles;
        if (!titlesUsable)
            return Prepared::MissingData;

        LineHeader header(path);
        LineChecker checker(map, lists, rules.standardRateName);
        int counted = 0;
        const bool read = walk([&](const QString& line, bool readable) {
            if (!readable || line.isEmpty())
                return true;
            switch (ImportText::LineMark(line)) {
            case ImportText::Mark::Titles:
                ++counted;
                break;
            case ImportText::Mark::Header:
                checker.CheckHeader(header, header.HandleHeaderLine(line), missing);
                ++counted;
                break;
            case ImportText::Mark::Entry:
                checker.CheckLineForValidEntries(QStringView(line), missing);
                ++counted;
                break;
            case ImportText::Mark::Other:
                break;
            }
            return true;
        });
        if (!read)
            return Prepared::Unreadable;
        totalLines += counted;
        return Prepared::Marked;
    });
}

Prepared ImportRun::State::prepare(const QString& path)
{
    return Trail("ImportRun.PreprocessFile", [&] {
        // The first lines tell the form of the file; a marked file is
        // checked from them on, in the same read.
        ReadAhead lines(path, preparedSum);
        if (!lines.ReadFirst(13))
            return Prepared::Unreadable;
        if (ImportText::HasTypeIndicators(lines.FirstLines()))
            return preCheck(path, lines.Walk());
        if (!converter)
            return Prepared::NotAReport;
        lines.Close();
        const LabelledConversion converted = converter(path);
        switch (converted.result) {
        case LabelledConversion::Result::Converted:
            // The file now holds the marked form: it is checked as it is read.
            return preCheck(path, fileLines(path, preparedSum));
        case LabelledConversion::Result::MissingData:
            return Prepared::MissingData;
        case LabelledConversion::Result::Failed:
            return Prepared::Unreadable;
        case LabelledConversion::Result::NotAReport:
            break;
        }
        return Prepared::NotAReport;
    });
}

void ImportRun::State::readFile(const QString& path)
{
    Trail("ImportRun.GetFileData", [&] {
        report(QStringLiteral("Now reading file ") + quoted(path));
        QFile file(path);
        if (!SourceFileSearch::IsInside(path, root) || !file.open(QIODevice::ReadOnly)) {
            summary.unreadableFiles << path;
            return;
        }
        SourceLineReader lines(file);
        // A file merged whole is recorded by the sum of the bytes merged.
        const bool recordFile = mergedFilesKept && Prefs::BoolPrefs(Prefs::kMoveImportedToTrash);
        QCryptographicHash merged(QCryptographicHash::Sha256);
        if (recordFile)
            lines.SumInto(&merged);

        FileTally tally;
        bool everyLineDealtWith = true;
        auto error = [&](int index, const QString& message) {
            tally.errorLines << log->MakeLine(path, index, message);
        };

        if (!change) {
            data->ClearWriteFault();
            change = std::make_unique<Transaction>(data);
            if (!change->Begun())
                change.reset();
        }
        std::optional<Savepoint> part;
        if (change)
            part.emplace(data);
        if (!part || !part->Begun()) {
            summary.filesKept << path;
            log->AppendErrors({log->MakeLine(path, 0, QStringLiteral("The data file could not be written: ")
                                                           + data->ErrorMessage())});
            return;
        }

        // The run's change holds the write lock: the ids the engine would
        // give the file's entries are counted on from here.
        std::optional<qint64> nextID = DataEntry::NextNewID(data);
        LineHeader header(path);
        LineLookups lookups;
        const QString fileName = QFileInfo(path).fileName();
        if (!data->ForEachRow(QStringLiteral("SELECT isl_ImportID FROM ") + kMergedLinesTable
                                  + QStringLiteral(" WHERE isl_File = ?"),
                              {fileName}, [&](const QueryRow& row) {
                                  lookups.mergedBefore.insert(row.Text(0));
                                  return true;
                              })) {
            // Unknown which lines were merged before: none is merged now.
            summary.filesKept << path;
            log->AppendErrors({log->MakeLine(path, 0, QStringLiteral("The data file could not be read: ")
                                                           + data->ErrorMessage())});
            return;
        }
        const QString recordLine = QStringLiteral("INSERT OR IGNORE INTO ") + kMergedLinesTable
                                   + QStringLiteral(" (isl_File, isl_ImportID) VALUES (?, ?)");
        std::optional<LineColumnContainer> map;
        ImportText::FieldViews fields;
        bool abandoned = false;
        while (!abandoned && lines.Next()) {
            const int index = lines.Index();
            if (progress && index % 10 == 0)
                report(QStringLiteral("Processing ") + path);
            const QString& line = lines.Text();
            if (lines.LineProblem() != SourceLineReader::Problem::None) {
                // Never read with bytes left out: the line stays in its file.
                ++tally.linesNotImported;
                everyLineDealtWith = false;
                error(index, problemText(lines.LineProblem()));
                continue;
            }
            if (line.isEmpty())
                continue;
            switch (ImportText::LineMark(line)) {
            case ImportText::Mark::Header:
                header.HandleHeaderLine(line);
                ++counter;
                break;
            case ImportText::Mark::Titles: {
                ++counter;
                LineColumnContainer titles;
                if (titles.AssignInputColumns(ImportText::Fields(line))) {
                    map = titles;
                } else {
                    // The entry lines below cannot be read until titles with
                    // "ID" come again.
                    map.reset();
                    everyLineDealtWith = false;
                    ++tally.linesNotImported;
                    error(index, QStringLiteral("Column titles without \"ID\""));
                }
                break;
            }
            case ImportText::Mark::Entry: {
                ++counter;
                ImportText::ViewsInto(line, fields);
                LineData parsed = LineData::Parse(fields, map ? &*map : nullptr, header, lists,
                                                  data, rules, lookups);
                switch (parsed.LastError) {
                case LineStatus::Built: {
                    // An entry is one INSERT: the engine undoes a failed
                    // statement by itself, so a failed entry is rolled back
                    // alone and the file's other entries stay in its part.
                    if (nextID)
                        parsed.LineEntry->SetNewID(*nextID);
                    const bool saved = parsed.LineEntry->Save();
                    // The line is recorded as merged with its entry, or the
                    // file's part is undone: never an entry without its record.
                    if (saved && !data->ExecuteBound(recordLine, [&](BoundValues& values) {
                            values.Text(fileName).Text(parsed.LineEntry->ImportID);
                        })) {
                        ++tally.failedSaves;
                        everyLineDealtWith = false;
                        error(index, QStringLiteral("The entry could not be recorded as merged: ") + data->ErrorMessage());
                        abandoned = true;
                        break;
                    }
                    if (saved) {
                        if (nextID)
                            ++*nextID;
                        ++tally.added;
                        if (log->KeepsLog())
                            tally.importedLines << log->MakeLine(path, index,
                                                                 QStringLiteral("New data entry was successfully imported"));
                        if (!parsed.TaxWords.isEmpty()) {
                            ++tally.taxWords;
                            error(index, QStringLiteral("Imported as not taxable: a tax field held a word, not a number (")
                                             + parsed.TaxWords.join(QStringLiteral(", ")) + QLatin1Char(')'));
                        }
                        if (parsed.WithoutCategory)
                            error(index, rules.hourlyBilling
                                             ? QStringLiteral("Imported without a billing category, at the standard hourly rate")
                                             : QStringLiteral("Imported without a billing category and without a rate"));
                    } else {
                        ++tally.failedSaves;
                        everyLineDealtWith = false;
                        error(index, QStringLiteral("The entry could not be saved: ") + data->ErrorMessage());
                        // A full disk or an I/O failure ends the run's whole
                        // change; nothing more may be written outside it.
                        if (!data->InTransaction())
                            abandoned = true;
                    }
                    break;
                }
                case LineStatus::Duplicate:
                    ++tally.duplicates;
                    error(index, QStringLiteral("Duplicate entry"));
                    break;
                case LineStatus::MergedBefore:
                    ++tally.duplicates;
                    error(index, QStringLiteral("Merged from this file by an earlier import"));
                    break;
                case LineStatus::MissingEmployee:
                    ++tally.missingEmployee;
                    everyLineDealtWith = false;
                    error(index, QStringLiteral("Missing employee"));
                    break;
                case LineStatus::MissingData:
                    ++tally.missingData;
                    everyLineDealtWith = false;
                    error(index, QStringLiteral("Missing listing for entry's Client, %1 or Billing Category")
                                     .arg(Globals::ProjStr(1)));
                    break;
                case LineStatus::AmountNotKept:
                    ++tally.amountsNotKept;
                    everyLineDealtWith = false;
                    error(index, QStringLiteral("The entry's amount cannot be kept under its billing category"));
                    break;
                case LineStatus::NumberOutOfRange:
                    ++tally.linesNotImported;
                    everyLineDealtWith = false;
                    error(index, QStringLiteral("A number on the line is too large for its field: \"%1\" holds \"%2\"")
                                     .arg(parsed.RefusedColumn, parsed.RefusedText));
                    break;
                case LineStatus::NotANumber:
                    ++tally.linesNotImported;
                    everyLineDealtWith = false;
                    error(index, QStringLiteral("A number on the line is not in a form the timekeepers' program "
                                                "writes: \"%1\" holds \"%2\"")
                                     .arg(parsed.RefusedColumn, parsed.RefusedText));
                    break;
                case LineStatus::BadDate:
                    ++tally.dateErrors;
                    everyLineDealtWith = false;
                    error(index, QStringLiteral("The entry's date cannot be read"));
                    break;
                case LineStatus::NoColumns:
                case LineStatus::NoDataFile:
                    ++tally.linesNotImported;
                    everyLineDealtWith = false;
                    error(index, map ? QStringLiteral("Entry line without an import ID")
                                     : QStringLiteral("Entry line above the column titles"));
                    break;
                }
                break;
            }
            case ImportText::Mark::Other:
                break;
            }
        }

        if (lines.ReadFailed()) {
            // The file could not be read to its end: nothing of it is kept
            // (leaving its part unreleased rolls it back).
            summary.unreadableFiles << path;
            return;
        }
        ++summary.filesRead;
        // Recorded with the file's entries, so that whatever the Trash does
        // with it afterwards the file is never merged twice.
        if (!abandoned && everyLineDealtWith && Prefs::BoolPrefs(Prefs::kMoveImportedToTrash)
            && !keepMerged(path, recordFile ? QString::fromLatin1(merged.result().toHex()) : QString())) {
            everyLineDealtWith = false;
            error(0, QStringLiteral("The file could not be recorded as merged: ") + data->ErrorMessage());
        }
        const QString lost = data->ErrorMessage();
        const bool kept = !abandoned && part->Release();
        // An abandoned file's part is undone before anything else commits.
        part.reset();
        uncommitted.append({path, std::move(tally), everyLineDealtWith,
                            kept ? QString() : lost.isEmpty() ? QStringLiteral("the data file failed") : lost});
        // When the engine ended the run's change, the files read into it
        // were not saved: they are told so now, and the next file starts a
        // change of its own.
        if (!kept || !data->InTransaction())
            settle();
    });
}

bool ImportRun::State::mergedBefore(const QString& path, const QString& sum)
{
    return Trail("ImportRun.MergedBefore", [&] {
        if (!mergedFilesKept || sum.isEmpty())
            return false;
        return data
            ->HasRow(QStringLiteral("SELECT 1 FROM ") + kMergedFilesTable
                         + QStringLiteral(" WHERE isf_Name = ? AND isf_Sum = ?"),
                     [&](BoundValues& values) { values.Text(QFileInfo(path).fileName()).Text(sum); })
            .value_or(false);
    });
}

bool ImportRun::State::keepMerged(const QString& path, const QString& sum)
{
    return Trail("ImportRun.KeepMerged", [&] {
        if (!mergedFilesKept || sum.isEmpty())
            return false;
        return data->ExecuteBound(QStringLiteral("INSERT OR IGNORE INTO ") + kMergedFilesTable
                                      + QStringLiteral(" (isf_Name, isf_Sum) VALUES (?, ?)"),
                                  [&](BoundValues& values) { values.Text(QFileInfo(path).fileName()).Text(sum); });
    });
}

// Commits the run's change, then counts the files read into it and moves
// them to the Trash; when the change did not commit, every one of them stays
// with nothing of it merged.
void ImportRun::State::settle()
{
    Trail("ImportRun.Settle", [&] {
        if (!change)
            return;
        const bool open = data->InTransaction();
        // The causes in the words every writer tells (a full disk as such).
        const QString lost = data->FailureCause();
        const bool committed = open && change->Commit();
        const QString why = open ? data->FailureCause() : lost;
        change.reset();
        QList<ReadFile> files;
        files.swap(uncommitted);
        if (committed && StepHook())
            StepHook()("committed");
        QHash<QString, QString> trashOfFolder;
        for (ReadFile& file : files)
            settleFile(file, committed, why, trashOfFolder);
        if (committed && StepHook())
            StepHook()("moved");
        forgetMergedLines();
    });
}

// The record of merged lines keeps only what a file still in the source
// folders needs: a later run reads such a file again and passes over the
// lines it merged before. A name none of whose files stays (every one gone
// to the Trash, or gone from the folders since) leaves nothing behind, so
// the record stays bounded by the lines of the files still there, however
// often timekeepers send files of one name.
void ImportRun::State::forgetMergedLines()
{
    Trail("ImportRun.ForgetMergedLines", [&] {
        QHash<QString, int> staying = namesFound;
        for (const QString& path : std::as_const(summary.filesMoved)) {
            const auto name = staying.find(QFileInfo(path).fileName().toCaseFolded());
            if (name != staying.end() && --*name <= 0)
                staying.erase(name);
        }
        // Each name found by a seek past the one before, on the table's key:
        // a run reads one index entry a name, never every record kept.
        const QString names = QStringLiteral("WITH RECURSIVE names(name) AS (SELECT MIN(isl_File) FROM ")
                              + kMergedLinesTable
                              + QStringLiteral(" UNION ALL SELECT (SELECT MIN(isl_File) FROM ") + kMergedLinesTable
                              + QStringLiteral(" WHERE isl_File > names.name) FROM names WHERE names.name IS NOT "
                                               "NULL) SELECT name FROM names WHERE name IS NOT NULL");
        QStringList gone;
        if (!data->ForEachRow(names, {},
                              [&](const QueryRow& row) {
                                  if (!staying.contains(row.Text(0).toCaseFolded()))
                                      gone << row.Text(0);
                                  return true;
                              })
            || gone.isEmpty())
            return;
        Transaction forget(data);
        if (!forget.Begun())
            return;
        for (const QString& name : std::as_const(gone)) {
            if (!data->Execute(QStringLiteral("DELETE FROM ") + kMergedLinesTable + QStringLiteral(" WHERE isl_File = ?"),
                               {name}))
                return;
        }
        (void)forget.Commit();
    });
}

void ImportRun::State::settleFile(ReadFile& file, bool committed, const QString& why,
                                  QHash<QString, QString>& trashOfFolder)
{
    Trail("ImportRun.SettleFile", [&] {
        const QString& path = file.path;
        FileTally& tally = file.tally;
        if (!committed || !file.undone.isEmpty()) {
            const QString cause = committed ? file.undone : why;
            tally.errorLines = {log->MakeLine(path, 0, QStringLiteral("The file's entries could not be saved: ") + cause)};
            file.everyLineDealtWith = false;
            summary.unsavedFiles.append({path, cause});
        } else {
            summary.entriesAdded += tally.added;
            summary.alreadyImported += tally.duplicates;
            summary.missingEmployee += tally.missingEmployee;
            summary.missingData += tally.missingData;
            summary.dateErrors += tally.dateErrors;
            summary.amountsNotKept += tally.amountsNotKept;
            summary.failedSaves += tally.failedSaves;
            summary.linesNotImported += tally.linesNotImported;
            summary.taxWords += tally.taxWords;
            summary.addedByFile.append({path, tally.added});
            for (const QString& line : std::as_const(tally.importedLines))
                log->KeepImported(line);
        }
        for (const QString& line : std::as_const(tally.errorLines))
            log->KeepError(line);
        log->AppendErrors(tally.errorLines);

        if (!file.everyLineDealtWith) {
            summary.filesKept << path;
            return;
        }
        if (!Prefs::BoolPrefs(Prefs::kMoveImportedToTrash))
            return;
        // Checked again: the file must still be the one the search found.
        if (SourceFileSearch::IsInside(path, root) && Trash::MoveToTrash(path, trashOfFolder))
            summary.filesMoved << path;
        else
            summary.trashFailures << path;
    });
}

void ImportRun::State::compose()
{
    ImportSummary& s = summary;
    QString text = StringUtils::Counted(s.entriesAdded, QStringLiteral("Importing data complete. Added %1 entry to the database."),
                                        QStringLiteral("Importing data complete. Added %1 entries to the database."));
    if (s.alreadyImported > 0)
        text += kBreak + counted(s.alreadyImported, "%1 entry was not saved because it has already been imported.", "%1 entries were not saved because they have already been imported.");
    if (s.missingEmployee > 0)
        text += kBreak + counted(s.missingEmployee, "%1 entry was not saved because of a missing employee identifier.", "%1 entries were not saved because of a missing employee identifier.");
    if (s.missingData > 0)
        text += kBreak + counted(s.missingData, "%1 entry was not saved because of missing required data.", "%1 entries were not saved because of missing required data.");
    if (s.dateErrors > 0)
        text += kBreak + counted(s.dateErrors, "%1 entry was not saved because of date formatting problems.", "%1 entries were not saved because of date formatting problems.");
    if (s.amountsNotKept > 0)
        text += kBreak
                + counted(s.amountsNotKept,
                               "%1 entry was not saved because its billing category cannot keep its amount.",
                               "%1 entries were not saved because their billing category cannot keep their amount.");
    if (s.failedSaves > 0)
        text += kBreak + counted(s.failedSaves, "%1 entry could not be saved.", "%1 entries could not be saved.");
    if (s.linesNotImported > 0)
        text += kBreak + counted(s.linesNotImported, "%1 line could not be read as an entry.",
                                         "%1 lines could not be read as entries.");
    if (s.taxWords > 0)
        text += kBreak
                + counted(s.taxWords,
                          "%1 entry was imported as not taxable because a tax field held a word, not a number.",
                          "%1 entries were imported as not taxable because a tax field held a word, not a number.");
    if (!s.unsavedFiles.isEmpty()) {
        text += kBreak
                + QStringLiteral("Nothing of these files could be saved in the data file %1, so their entries were "
                                 "not imported and the files were left in place:")
                      .arg(quoted(data ? data->FilePath() : QString()));
        for (const ImportSummary::UnsavedFile& file : std::as_const(s.unsavedFiles))
            text += QLatin1Char('\n') + file.path + QStringLiteral(": ") + file.why;
    }
    QStringList refusedLines;
    for (const QString& path : std::as_const(s.filesKept)) {
        if (std::none_of(s.unsavedFiles.begin(), s.unsavedFiles.end(),
                         [&](const ImportSummary::UnsavedFile& file) { return file.path == path; }))
            refusedLines << path;
    }
    if (!refusedLines.isEmpty())
        text += kBreak + QStringLiteral("These files were left in place because some of their lines were not imported:\n")
                + refusedLines.join(QLatin1Char('\n'));
    if (!s.unreadableFiles.isEmpty())
        text += kBreak + QStringLiteral("These files could not be read and were left in place:\n")
                + s.unreadableFiles.join(QLatin1Char('\n'));
    if (!s.notReports.isEmpty())
        text += kBreak + QStringLiteral("These text files hold no timekeeper data and were left as they are:\n")
                + s.notReports.join(QLatin1Char('\n'));
    if (!s.mergedBefore.isEmpty())
        text += kBreak + QStringLiteral("These files were merged before and were not merged again:\n")
                + s.mergedBefore.join(QLatin1Char('\n'));
    if (!s.foldersTooDeep.isEmpty())
        text += kBreak
                + QStringLiteral("These folders lie more than %1 folders deep in the source folder; the files in them "
                                 "were not imported:\n")
                      .arg(SourceFileSearch::kMaxDepth)
                + s.foldersTooDeep.join(QLatin1Char('\n'));
    const bool anyErrors = s.alreadyImported + s.missingEmployee + s.missingData + s.dateErrors + s.amountsNotKept
                               + s.failedSaves + s.linesNotImported + s.taxWords
                           > 0
                           || !s.filesKept.isEmpty();
    if (!s.showLog && anyErrors) {
        if (log->WriteFailed())
            text += kBreak + QStringLiteral("The details could not be written to ") + quoted(s.errorFilePath)
                    + QLatin1Char('.');
        else
            text += kBreak + QStringLiteral("There should be a file named ")
                    + quoted(QFileInfo(s.errorFilePath).fileName()) + QStringLiteral(" with details in the folder ")
                    + quoted(QFileInfo(s.errorFilePath).absolutePath()) + QLatin1Char('.');
    }
    s.summaryText = text;

    const QString folderName = QFileInfo(root).fileName();
    if (!s.filesMoved.isEmpty() || !s.trashFailures.isEmpty()) {
        QString trash;
        if (!s.filesMoved.isEmpty())
            trash = counted(s.filesMoved.size(), "%1 source file was moved from %2 to the Trash.",
                                 "%1 source files were moved from %2 to the Trash.")
                        .arg(folderName);
        if (!s.filesKept.isEmpty())
            trash += (trash.isEmpty() ? QString() : kBreak)
                     + counted(s.filesKept.size(), "%1 file was left in %2 because of errors importing its data.",
                                    "%1 files were left in %2 because of errors importing their data.")
                           .arg(folderName);
        if (!s.trashFailures.isEmpty())
            trash += (trash.isEmpty() ? QString() : kBreak)
                     + QStringLiteral("These files were imported but could not be moved to the Trash, and were "
                                      "left in %1:\n")
                           .arg(folderName)
                     + s.trashFailures.join(QLatin1Char('\n'));
        s.trashText = trash;
    }

    if (!s.missingDataFiles.isEmpty()) {
        QString report = QStringLiteral("The following file(s) are missing items that should have been included in a "
                                        "Quillmark report exported for merging, and their data could not be "
                                        "imported. ")
                         + kBreak;
        for (const QString& file : std::as_const(s.missingDataFiles))
            report += file + QLatin1Char('\n');
        s.missingDataText = report;
    }
    s.importedLog = log->Imported();
    s.errorLog = log->Errors();

    if (s.outcome == ImportSummary::Outcome::Halted)
        s.alertText = haltedText();
}

// What a halted run already did: the entries each file added (they stay)
// and the files moved to the Trash; the files not read stay in the folder.
QString ImportRun::State::haltedText() const
{
    const ImportSummary& s = summary;
    QString text = QStringLiteral("Import halted!");
    if (s.addedByFile.isEmpty())
        return text + kBreak + QStringLiteral("Nothing was imported.");
    text += kBreak
            + counted(s.entriesAdded, "Before the import stopped, %1 entry was added to the database:",
                           "Before the import stopped, %1 entries were added to the database:");
    for (const ImportSummary::FileAdded& file : s.addedByFile)
        text += QLatin1Char('\n') + file.path + QStringLiteral(": ") +
                StringUtils::Counted(file.added, QStringLiteral("entry"), QStringLiteral("entries"));
    if (!s.filesMoved.isEmpty())
        text += kBreak + QStringLiteral("These files were moved to the Trash:\n")
                + s.filesMoved.join(QLatin1Char('\n'));
    if (!s.trashFailures.isEmpty())
        text += kBreak + QStringLiteral("These files were imported but could not be moved to the Trash:\n")
                + s.trashFailures.join(QLatin1Char('\n'));
    return text;
}

ImportSummary ImportRun::Run()
{
    return Trail("ImportRun.Run", [&] {
        if (Begin()) {
            while (ReadNextFile()) {
            }
        }
        return Finish(false);
    });
}

bool ImportRun::Begin()
{
    return Trail("ImportRun.Begin", [&] {
        State& r = *m_d;
        r.settle();
        r.summary = ImportSummary();
        r.missing = MissingItems();
        r.totalLines = 0;
        r.counter = 0;
        r.cancelRequested = false;
        r.toRead.clear();
        r.ended = true;
        // The timekeepers the user gave the last import (chosen, new or for
        // that import only) hold for that import alone.
        if (App* app = App::Current())
            app->UserDictClear();
        ImportSummary& s = r.summary;
        s.showLog = Prefs::BoolPrefs(Prefs::kShowImportLog);
        s.exportAfter = Prefs::BoolPrefs(Prefs::kExportAfterImport);
        s.errorFilePath = ImportLog::ErrorFilePath();

        const QFileInfo folder(r.sourceFolder);
        if (r.sourceFolder.isEmpty() || !folder.isDir()) {
            s.outcome = ImportSummary::Outcome::NoFolder;
            s.alertText = QStringLiteral("You need to choose a folder with Quillmark exported data files in it first.");
            return false;
        }
        r.data = r.db ? r.db : DBOps::DataDB();
        if (!r.data) {
            s.outcome = ImportSummary::Outcome::NoDataFile;
            s.alertText = QStringLiteral("There is no data file open to import into.");
            return false;
        }
        r.mergedFilesKept = makeMergedFilesTable(r.data);
        // Without it no file could be read without the risk of doubling its lines.
        if (!makeMergedLinesTable(r.data)) {
            s.outcome = ImportSummary::Outcome::NoDataFile;
            s.alertText = QStringLiteral("The data file \"%1\" could not be written, so nothing was imported: %2")
                              .arg(r.data->FilePath(), r.data->ErrorMessage());
            return false;
        }
        r.root = folder.canonicalFilePath();
        s.sourceFolder = r.root;
        r.log = std::make_unique<ImportLog>(r.root, s.showLog);
        r.rules.skipDuplicates = Prefs::BoolPrefs(Prefs::kSkipDuplicates);
        r.rules.hourlyBilling = Prefs::BytePrefs(Prefs::kStandardRateMode) > 0;
        r.rules.standardRateName = Prefs::StringPrefs(Prefs::kStandardRateName);
        r.rules.timeSeparator = Utilities::GetSymbol(QStringLiteral("TimeSep"));
        r.rules.numbers = SourceNumberForm::Current();

        // The search: every file is read once to gather what the lists lack
        // and to count the lines, before anything is written.
        r.lists.Load(r.data);
        r.report(QStringLiteral("Calculating lines to process..."));
        const QStringList found = SourceFileSearch::Find(r.root, &s.foldersTooDeep);
        s.filesFound = static_cast<int>(found.size());
        r.namesFound.clear();
        for (const QString& path : found)
            ++r.namesFound[QFileInfo(path).fileName().toCaseFolded()];
        QStringList toRead;
        for (const QString& path : found) {
            if (!r.report(QStringLiteral("Examining file ") + quoted(path))) {
                s.outcome = ImportSummary::Outcome::Halted;
                s.alertText = QStringLiteral("Import halted!");
                r.compose();
                return false;
            }
            // With duplicates let through, a file merged whole before would
            // be merged twice: its sum is taken as the check reads it, and
            // what the check gathered from it is let go again.
            const bool checkMerged = !r.rules.skipDuplicates && r.mergedFilesKept;
            QString sum;
            std::optional<MissingItems> missingBefore;
            const int linesBefore = r.totalLines;
            if (checkMerged)
                missingBefore = r.missing;
            r.preparedSum = checkMerged ? &sum : nullptr;
            const Prepared prepared = r.prepare(path);
            r.preparedSum = nullptr;
            if (checkMerged && prepared == Prepared::Marked && r.mergedBefore(path, sum)) {
                r.missing = std::move(*missingBefore);
                r.totalLines = linesBefore;
                s.mergedBefore << path;
                continue;
            }
            switch (prepared) {
            case Prepared::Marked:
                toRead << path;
                break;
            case Prepared::Unreadable:
                s.unreadableFiles << path;
                break;
            case Prepared::MissingData:
                s.missingDataFiles << path;
                break;
            case Prepared::NotAReport:
                s.notReports << path;
                break;
            case Prepared::NoTitles:
                // Nothing has been written yet, wherever the file stands.
                s.outcome = ImportSummary::Outcome::Uninterpretable;
                s.stoppedFile = path;
                s.alertText = QStringLiteral("There is a problem interpreting this file: ") + quoted(path);
                return false;
            }
        }

        if (!r.missing.isEmpty() && r.resolver) {
            Globals::MyAlert(MissingListingsText(), true);
            if (!r.resolver->Resolve(r.missing)) {
                s.outcome = ImportSummary::Outcome::ResolverCancelled;
                return false;
            }
            // The listings made meanwhile are found under their stored names.
            r.lists.Load(r.data);
        }
        // The files found last are read first.
        r.toRead = toRead;
        r.ended = false;
        return true;
    });
}

std::function<void(const char*)>& ImportRun::StepHook()
{
    static std::function<void(const char*)> hook;
    return hook;
}

int ImportRun::FilesToRead() const { return m_d->ended ? 0 : static_cast<int>(m_d->toRead.size()); }

bool ImportRun::ReadNextFile()
{
    return Trail("ImportRun.ReadNextFile", [&] {
        State& r = *m_d;
        if (r.ended || r.toRead.isEmpty() || r.cancelRequested)
            return false;
        r.readFile(r.toRead.takeLast());
        return !r.toRead.isEmpty() && !r.cancelRequested;
    });
}

ImportSummary ImportRun::Finish(bool stop)
{
    return Trail("ImportRun.Finish", [&] {
        State& r = *m_d;
        if (r.ended)
            return r.summary;
        r.ended = true;
        r.settle();
        if ((stop || r.cancelRequested) && !r.toRead.isEmpty()) {
            r.summary.outcome = ImportSummary::Outcome::Halted;
            r.summary.alertText = QStringLiteral("Import halted!");
        }
        r.toRead.clear();
        r.compose();
        return r.summary;
    });
}
