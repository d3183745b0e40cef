/*
 * Builds the QuickBooks IIF text for the unexported time entries and writes it to the device it is
 * given. ExportToIIF runs the steps in order: settle on a list file, read the entries, collect the
 * data file's own names, let BuildIIF compose the text in memory, then write it and mark the
 * entries. BuildIIF is a static function that touches neither database nor device; it hands back
 * the text, the ids that got an activity line and the names it could not place. A refusal from
 * BuildIIF ends the run before the first byte is written, and the marks are made only after the
 * whole text has been written.
 */
#include "transfer/QBExporter.h"

#include "app/StoredLocations.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/StringUtils.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/EntrySelections.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "platform/TextEncoding.h"
#include "transfer/ExportMarks.h"
#include "ui/WaitCursor.h"

#include <QFileInfo>
#include <QIODevice>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

const QLatin1String kQBLineEnd("\r\n");

// The headers QuickBooks documents, for a list file that lacks a section
// (a file passes its check with a header text anywhere, even inside a line).
const QLatin1String kQBCustomerHeader(
    "!CUST\tNAME\tREFNUM\tTIMESTAMP\tBADDR1\tBADDR2\tBADDR3\tBADDR4\tBADDR5\tSADDR1\tSADDR2\tSADDR3\tSADDR4\t"
    "SADDR5\tPHONE1\tPHONE2\tFAXNUM\tCONT1\tCONT2\tCTYPE\tTERMS\tTAXABLE\tLIMIT\tRESALENUM\tREP\tTAXITEM\t"
    "NOTEPAD\tSALUTATION\tCOMPANYNAME\tFIRSTNAME\tMIDINIT\tLASTNAME\tCUSTFLD1\tCUSTFLD2\tCUSTFLD3\tCUSTFLD4\t"
    "CUSTFLD5\tCUSTFLD6\tCUSTFLD7\tCUSTFLD8\tCUSTFLD9\tCUSTFLD10\tCUSTFLD11\tCUSTFLD12\tCUSTFLD13\tCUSTFLD14\t"
    "CUSTFLD15");
const QLatin1String kQBItemHeader(
    "!INVITEM\tNAME\tREFNUM\tTIMESTAMP\tINVITEMTYPE\tDESC\tPURCHASEDESC\tACCNT\tASSETACCNT\tCOGSACCNT\tPRICE\t"
    "COST\tTAXABLE\tPAYMETH\tTAXVEND\tTAXDIST\tPREFVEND\tREORDERPOINT\tEXTRA\tCUSTFLD1\tCUSTFLD2\tCUSTFLD3\t"
    "CUSTFLD4\tCUSTFLD5\tDEP_TYPE\tISPASSEDTHRU");
const QLatin1String kQBClassHeader("!CLASS\tNAME\tREFNUM\tTIMESTAMP\tHIDDEN\tDELCOUNT");
const QLatin1String kQBEmployeeHeader(
    "!EMP\tNAME\tREFNUM\tTIMESTAMP\tINIT\tFIRSTNAME\tMIDINIT\tLASTNAME\tSALUTATION\tHIDDEN\tDELCOUNT");
// Used for every export rather than as a fallback: TimeActivityLine writes its fields in exactly
// this column order, so the two must change together.
const QLatin1String kQBTimeActivityHeader(
    "!TIMEACT\tDATE\tJOB\tEMP\tITEM\tPITEM\tDURATION\tPROJ\tNOTE\tXFERTOPAYROLL\tBILLINGSTATUS");

constexpr int kQBTimeEntry = 0;
// Zero-based positions in the split timer data line, that is its fifth and sixth fields.
constexpr int kQBImportedBefore = 4;
constexpr int kQBFromTimer = 5;

// Names compared as QuickBooks compares them: letter case ignored.
bool qbFirstSeen(QSet<QString>& seen, const QString& name)
{
    // The set holds folded keys only: after "Acme" has been added, "ACME" folds to the same key
    // and returns false, so the first spelling met is the one the caller keeps.
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded))
        return false;
    seen.insert(folded);
    return true;
}

} // namespace

// --- The format -----------------------------------------------------------

QString QBExporter::CleanField(const QString& value) { return TextEncoding::Composed(ListLine::Field(value)); }

QString QBExporter::DateText(const QDate& date)
{
    // Month and day always take two digits: 5 March 2024 becomes "03/05/2024".
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString QBExporter::DurationText(double hours)
{
    // Rounding an infinite or not-a-number value to an integer has no defined result, so such
    // hours are written as "0:00".
    if (!std::isfinite(hours))
        hours = 0;
    // Hours typed as 0:20 are held as 0.3333...: the minutes are taken from
    // their decimal value, to the nearest minute, so none is lost to a cut.
    const qint64 minutes = std::llround(Utilities::QMRound(hours * 60.0));
    // The sign is split off because C++ division and remainder both carry it: -75 minutes would
    // give -1 and -15. From the magnitude 75 come 1 and 15, and the result is "-1:15".
    const qint64 magnitude = minutes < 0 ? -minutes : minutes;
    return QStringLiteral("%1%2:%3")
        .arg(minutes < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

void QBExporter::NotTime::Add(int type)
{
    // The default branch counts whatever is not named above it, a time entry included, so the
    // caller has to filter those out first, as BuildIIF does.
    switch (type) {
    case StoredNumber(EntryType::Expense):
        ++expenses;
        break;
    case StoredNumber(EntryType::Retainer):
        ++retainers;
        break;
    case StoredNumber(EntryType::Invoice):
        ++invoices;
        break;
    default:
        ++others;
        break;
    }
}

QString QBExporter::NonTimeNote(const NotTime& left)
{
    QStringList kinds;
    // Kinds with a zero count add nothing, so two expenses and one invoice entry are told as "2
    // expenses, 1 invoice entry".
    const auto add = [&](int count, const QString& one, const QString& many) {
        if (count > 0)
            kinds << StringUtils::Counted(count, one, many);
    };
    add(left.expenses, QStringLiteral("%1 expense"), QStringLiteral("%1 expenses"));
    add(left.retainers, QStringLiteral("%1 retainer deposit"), QStringLiteral("%1 retainer deposits"));
    add(left.invoices, QStringLiteral("%1 invoice entry"), QStringLiteral("%1 invoice entries"));
    add(left.others, QStringLiteral("%1 entry of another kind"), QStringLiteral("%1 entries of other kinds"));
    if (kinds.isEmpty())
        return {};
    return QStringLiteral("Left for another export, as they are not timer activities: %1.")
        .arg(kinds.join(QStringLiteral(", ")));
}

QString QBExporter::Initials(const QString& name)
{
    QString initials;
    // Skipping empty parts keeps at(0) valid when a name has leading or doubled spaces. Only a
    // space parts words, so "Mary-Ann Lee" gives "ML".
    for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        initials += word.at(0).toUpper();
    return initials;
}

// The fields come by value, so the padding and the two changed fields stay out of the caller's
// list.
QString QBExporter::TimerDataLine(QStringList fields)
{
    // Columns are one more than the tabs between them. The padding has to come before the
    // assignments below, which index fixed positions and would run past the end of a short line. A
    // line longer than the header keeps its extra fields.
    const qsizetype wanted = QBListFile::kTimerHeader.count(QLatin1Char('\t')) + 1;
    while (fields.size() < wanted)
        fields.append(QString());
    fields[kQBImportedBefore] = QStringLiteral("N");
    fields[kQBFromTimer] = QStringLiteral("Y");
    return fields.join(QLatin1Char('\t'));
}

// Walks the header column by column and adds exactly one field for each, so the values stay
// aligned whatever column order the list file uses. With the header "!EMP, NAME, REFNUM, INIT",
// the name "jane doe" and the code "7", the fields are "EMP", "jane doe", "7" and "JD". A column
// not known here gets an empty field rather than being skipped, which would shift the ones after
// it.
QString QBExporter::MadeUpEmployeeLine(const QStringList& header, const QString& name, const QString& code,
                                       const QString& timeStamp)
{
    QStringList fields{QStringLiteral("EMP")};
    // Starts at 1 because column 0 is the "!EMP" keyword, whose place in the data line is already
    // taken by "EMP".
    for (qsizetype i = 1; i < header.size(); ++i) {
        const QString column = header.at(i).toUpper();
        if (column == QLatin1String("NAME") || column == QLatin1String("FIRSTNAME"))
            fields << name;
        else if (column == QLatin1String("REFNUM"))
            fields << code;
        else if (column == QLatin1String("TIMESTAMP"))
            fields << timeStamp;
        else if (column == QLatin1String("INIT"))
            fields << Initials(name);
        else if (column == QLatin1String("MIDINIT") || column == QLatin1String("LASTNAME") ||
                 column == QLatin1String("SALUTATION"))
            fields << QStringLiteral(" ");
        else if (column == QLatin1String("HIDDEN"))
            fields << QStringLiteral("N");
        else if (column == QLatin1String("DELCOUNT"))
            fields << QStringLiteral("0");
        else
            fields << QString();
    }
    return fields.join(QLatin1Char('\t'));
}

QString QBExporter::TimeActivityLine(const Entry& entry)
{
    // Cleaning happens here as well because this function can be called on its own, and because
    // BuildIIF passes the note on uncleaned. A tab left in any value would push the following
    // fields into the wrong columns.
    const QString client = CleanField(entry.client);
    const QString project = CleanField(entry.project);
    const QString job = project.isEmpty() ? client : client + QLatin1Char(':') + project;
    // Eleven fields for the eleven columns of kQBTimeActivityHeader; PITEM and PROJ stay empty but
    // must keep their places. The project travels in the JOB field, as "client:project".
    return QStringList{QStringLiteral("TIMEACT"),
                       DateText(entry.date),
                       job,
                       CleanField(entry.timekeeper),
                       CleanField(entry.category),
                       QString(),
                       DurationText(entry.hours),
                       QString(),
                       CleanField(entry.note),
                       QStringLiteral("N"),
                       QStringLiteral("1")}
        .join(QLatin1Char('\t'));
}

// Works in two passes, because the name sections stand before the activities in the file: the
// first pass decides which entries can go and gathers their names, the second writes the sections
// and then the activity lines.
QBExporter::Output QBExporter::BuildIIF(const QBListFile& list, const QList<Entry>& entries,
                                        const QSet<QString>& dataNames)
{
    return Trail("QBExporter.BuildIIF", [&] {
        Output out;
        QString& text = out.text;
        const auto line = [&text](const QString& value) {
            text += value;
            text += kQBLineEnd;
        };
        // The list file's own header is preferred since records are copied from it line for line
        // and their fields follow its columns.
        const auto header = [&](const QString& type, QLatin1String fallback) {
            const QString own = list.HeaderLine(type);
            line(own.isEmpty() ? QString(fallback) : own);
        };

        // Which entries QuickBooks can take, and the names their sections need.
        QList<Entry> written;
        QStringList customers;
        // The entries at one index of timekeepers and codes belong together, so both lists must
        // grow in the same step.
        QStringList timekeepers;
        QStringList codes;
        QStringList items;
        // The first three sets go through qbFirstSeen and hold folded names, while seenMissing
        // holds messages exactly as spelled.
        QSet<QString> seenCustomers, seenTimekeepers, seenItems, seenMissing;
        const auto missing = [&](const QString& what) {
            // Spelled just so: two listings of one name are each told.
            if (!seenMissing.contains(what)) {
                seenMissing.insert(what);
                out.nonListedNames << what;
            }
        };
        // QuickBooks takes names letter case aside: a record spelled
        // otherwise is the entry's only when no other listing of the data
        // file is spelled as the record is.
        const auto ownRecord = [&](const QBListFile::Record* record, const QString& wanted) {
            if (!record)
                return false;
            // Suppose the entry says "ACME" and the record found is "Acme". The record is taken
            // when the data file has no listing "Acme" of its own; if it has one, the record
            // belongs to that listing and the entry counts as not listed. With an empty dataNames,
            // a difference in letter case is always accepted.
            const QString held = CleanField(list.Field(*record, QStringLiteral("NAME")));
            return held == wanted || !dataNames.contains(held);
        };
        for (const Entry& raw : entries) {
            // Tested before any name is looked up, so an expense for an unlisted customer is
            // counted by kind and does not show up among the missing names.
            if (raw.type != kQBTimeEntry) {
                out.notTime.Add(raw.type);
                continue;
            }
            Entry e = raw;
            // Cleaned before the lookups so that these names have the same form as dataNames and
            // as the record names ownRecord compares.
            e.client = CleanField(e.client);
            e.project = CleanField(e.project);
            e.timekeeper = CleanField(e.timekeeper);
            e.timekeeperCode = CleanField(e.timekeeperCode);
            e.category = CleanField(e.category);
            bool listed = true;
            // An unlisted customer hides the question of its job, so only the customer is told.
            // The item is checked either way, so one run can report both a customer and an item
            // for the same entry.
            if (!ownRecord(list.FindCustomer(e.client), e.client)) {
                missing(QStringLiteral("Customer: ") + e.client);
                listed = false;
            } else if (!e.project.isEmpty() &&
                       !ownRecord(list.FindJob(e.client, e.project), e.client + QLatin1Char(':') + e.project)) {
                missing(QStringLiteral("Job: ") + e.client + QLatin1Char(':') + e.project);
                listed = false;
            }
            if (!list.GetItemListings(e.category)) {
                missing(QStringLiteral("Item: ") + e.category);
                listed = false;
            }
            // Names are gathered below this point only, so an entry left out brings no customer,
            // employee or item listing into the file.
            if (!listed)
                continue;
            if (qbFirstSeen(seenCustomers, e.client))
                customers << e.client;
            // An entry without a timekeeper is still written, with an empty EMP field and no
            // employee listing. Of names that differ only in letter case, the first one's code is
            // kept.
            if (!e.timekeeper.isEmpty() && qbFirstSeen(seenTimekeepers, e.timekeeper)) {
                timekeepers << e.timekeeper;
                codes << e.timekeeperCode;
            }
            if (qbFirstSeen(seenItems, e.category))
                items << e.category;
            written << e;
        }

        line(QBListFile::kTimerHeader);
        line(TimerDataLine(list.TimerData()));

        // A customer comes with all its jobs, as QuickBooks lists them.
        header(QStringLiteral("CUST"), kQBCustomerHeader);
        for (const QString& client : std::as_const(customers)) {
            // The lookup cannot come back null here: each name in customers passed ownRecord in
            // the first pass, and the list is const.
            line(list.FindCustomer(client)->Line());
            for (const QBListFile::Record* job : list.GetJobsForClient(client))
                line(job->Line());
        }

        // The header is needed split as well as joined, because MadeUpEmployeeLine follows its
        // columns.
        QStringList employeeHeader = list.HeaderFields(QStringLiteral("EMP"));
        if (employeeHeader.isEmpty())
            employeeHeader = QString(kQBEmployeeHeader).split(QLatin1Char('\t'));
        line(employeeHeader.join(QLatin1Char('\t')));
        // A made-up listing borrows a time stamp QuickBooks wrote, the same
        // one for the whole section.
        QString timeStamp;
        // The time stamp is settled once and then kept. A listed employee met first supplies it;
        // when an unlisted one comes before that, or the listed ones had an empty stamp,
        // GetEmployeeTimeStamp is asked instead.
        for (qsizetype i = 0; i < timekeepers.size(); ++i) {
            const QString& name = timekeepers.at(i);
            if (const QBListFile::Record* listing = list.GetEmployeeListings(name)) {
                line(listing->Line());
                if (timeStamp.isEmpty())
                    timeStamp = list.Field(*listing, QStringLiteral("TIMESTAMP"));
                continue;
            }
            out.nonListedEmployees << name;
            if (timeStamp.isEmpty())
                timeStamp = list.GetEmployeeTimeStamp();
            line(MadeUpEmployeeLine(employeeHeader, name, codes.at(i), timeStamp));
        }

        header(QStringLiteral("CLASS"), kQBClassHeader);
        // Class listings are not narrowed down to the entries, since an entry carries no class to
        // choose by.
        for (const QBListFile::Record* listing : list.GetClassListings())
            line(listing->Line());

        header(QStringLiteral("INVITEM"), kQBItemHeader);
        // The items go in alphabetical order with letter case aside, unlike customers and
        // employees, which keep the order in which the entries first name them.
        std::sort(items.begin(), items.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        for (const QString& item : std::as_const(items))
            line(list.GetItemListings(item)->Line());

        line(kQBTimeActivityHeader);
        const TextEncoding cp1252(TextEncoding::Kind::Windows1252);
        for (const Entry& e : std::as_const(written)) {
            const QString activity = TimeActivityLine(e);
            // A "?" in place of a letter would reach QuickBooks as another
            // name: the export stops instead, naming the entry and the field.
            const QString job = e.project.isEmpty() ? e.client : e.client + QLatin1Char(':') + e.project;
            // Only the first entry that does not fit is explained; once refused is set, later
            // entries skip this test.
            if (out.refused.isEmpty() && !cp1252.FirstLost(activity).isEmpty()) {
                // These four hold all the free text of an activity line. The rest is digits,
                // punctuation and fixed ASCII words, so a character that is lost must come from
                // one of them.
                const struct {
                    const char* field;
                    QString value;
                } fields[] = {{"customer and job", job},
                              {"employee", e.timekeeper},
                              {"service item", e.category},
                              {"note", CleanField(e.note)}};
                for (const auto& field : fields) {
                    const QString lost = cp1252.FirstLost(field.value);
                    if (lost.isEmpty())
                        continue;
                    // All six values go into a single arg call, which replaces every placeholder
                    // in one pass: a "%2" inside a note or name stays as it is and is not filled
                    // in again.
                    out.refused =
                        QStringLiteral("The entry of %1 for \"%2\" by \"%3\" holds %4 in its %5 \"%6\", which a "
                                       "QuickBooks IIF file (Windows Latin 1) cannot hold, so nothing was exported. "
                                       "Change that text, in QuickBooks too when it is a name, and export again.")
                            .arg(e.date.isValid() ? DateText(e.date) : QStringLiteral("no date"), job, e.timekeeper,
                                 TextEncoding::Shown(lost), QString::fromLatin1(field.field), field.value);
                    break;
                }
            }
            line(activity);
            out.written << e.id;
        }
        if (out.refused.isEmpty()) {
            // The listings and headers copied from the list file have not been tested so far, so
            // the complete text is checked once more. An entry's own message takes precedence
            // because it tells the user what to change.
            const QString lost = cp1252.FirstLost(text);
            if (!lost.isEmpty())
                out.refused = QStringLiteral("The file would hold %1, which a QuickBooks IIF file (Windows "
                                             "Latin 1) cannot hold, so nothing was exported.")
                                  .arg(TextEncoding::Shown(lost));
        }
        // With a refusal no id may remain that could be marked as exported. The text itself is
        // left filled, so a caller must look at refused before using it.
        if (!out.refused.isEmpty())
            out.written.clear();
        return out;
    });
}

// --- The run --------------------------------------------------------------

QString QBExporter::GetQBListFile(QBListFile& list)
{
    return Trail("QBExporter.GetQBListFile", [&] {
        // Both a cancelled choice and an unusable file return an empty path; this flag lets
        // ExportToIIF tell them apart, so it starts afresh on each call.
        m_choiceCancelled = false;
        const auto tell = [](QBListFile::Check check) {
            const QString message = QBListFile::CheckMessage(check);
            Globals::MyAlert(message.isEmpty()
                                 ? QStringLiteral("The QuickBooks list file is missing or cannot be accessed.")
                                 : message);
        };
        // When there is no stored file or it has gone, the chooser opens without a message. A
        // stored file that is there but fails its check is explained first, and then the chooser
        // opens as well.
        if (!m_qbListFilePath.isEmpty() && QFileInfo(m_qbListFilePath).isFile()) {
            list.Load(m_qbListFilePath);
            if (list.LoadCheck() == QBListFile::Check::Ok)
                return m_qbListFilePath;
            tell(list.LoadCheck());
        }
        // A file picked here serves this export only; the stored choice is
        // the options panel's.
        const QString chosen = Utilities::CurrentFileChooser().OpenFile(
            AppFileTypes::NameFilters(QStringLiteral("QuickBooks IIF")), QStringLiteral("Locate QuickBooks list file"));
        if (chosen.isEmpty()) {
            m_choiceCancelled = true;
            return QString();
        }
        list.Load(chosen);
        // A picked file that fails its check ends the run after the message; the user is not asked
        // a second time.
        if (list.LoadCheck() != QBListFile::Check::Ok) {
            tell(list.LoadCheck());
            return QString();
        }
        m_qbListFilePath = chosen;
        return chosen;
    });
}

ExportOutcome QBExporter::ExportToIIF(QIODevice& out)
{
    return Trail("QBExporter.ExportToIIF", [&] {
        // Cleared at the start so that a run that ends early does not leave the previous run's
        // results for the summary to show.
        m_nonListedEmployees.clear();
        m_nonTimeEntries = {};
        m_qbListFilePath = StoredLocations::GetFileAlias(Prefs::kQuickBooksTimerList);
        QBListFile list;
        const QString path = GetQBListFile(list);
        if (path.isEmpty())
            return m_choiceCancelled ? ExportOutcome::Stopped() : ExportOutcome::Failed();
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("Can't connect to the database to complete this operation."), true);
            return ExportOutcome::Failed();
        }
        // BuildIIF relies on the timer data line being present, so this has to be settled before
        // it is called.
        if (!list.HasTimerData()) {
            Globals::MyAlert(QStringLiteral("The QuickBooks list file has no timer header line followed by its "
                                            "data line. Export the list file from QuickBooks again. Nothing was "
                                            "exported."));
            return ExportOutcome::Failed();
        }
        WaitCursor wait;

        QList<Entry> entries;
        QList<int> c;
        // In date order, so the file reads as the entries were made.
        const QString sql =
            EntrySelections::UnexportedEntriesWithCodes() + QStringLiteral(" ORDER BY d.de_EntryDate, d.de_ID");
        const bool read = QMDQuery::forEachRow(db, "QBExporter.GetDataRecordSet", sql, {}, [&](const QueryRow& row) {
            // The column positions are looked up on the first row only and kept for the rest. The
            // order of the names here is the order in which c[0] to c[9] are read below.
            if (c.isEmpty()) {
                for (const char* name : {"de_ID", "de_EntryDate", "de_Hours", "de_Note", "cl_Name", "pr_Name",
                                         "us_Name", "us_ExtrnRef", "bc_Name", "de_Type"})
                    c << row.ColumnIndex(QString::fromLatin1(name));
            }
            Entry e;
            e.id = row.Int(c[0]);
            e.date = row.IsNull(c[1]) ? QDate() : Utilities::DateFromInteger(static_cast<qint32>(row.Int(c[1])));
            e.hours = row.Double(c[2]);
            e.note = row.Text(c[3]);
            e.client = row.Text(c[4]);
            e.project = row.Text(c[5]);
            e.timekeeper = row.Text(c[6]);
            e.timekeeperCode = row.Text(c[7]);
            e.category = row.Text(c[8]);
            e.type = static_cast<int>(row.Int(c[9]));
            entries << e;
            return true;
        });
        // A read that breaks off may have filled entries in part; the run ends here so that an
        // incomplete set is never exported.
        if (!read) {
            Globals::MyAlert(QStringLiteral("There was a problem reading the database. Nothing was exported."), true);
            return ExportOutcome::Failed();
        }

        // The names the data file's listings hold, so that a list file's
        // record of one listing never takes the time of its look-alike.
        QSet<QString> dataNames;
        // The left join also returns clients without projects, once, with a null project name. A
        // client "Acme" with the project "Website" adds "Acme" and "Acme:Website"; the client's
        // name comes again with each further project, and the set absorbs the repeats.
        const bool namesRead = QMDQuery::forEachRow(
            db, "QBExporter.GetDataRecordSet",
            QStringLiteral("SELECT c.cl_Name, p.pr_Name FROM ClientTable c LEFT JOIN ProjectTable p ON p.pr_Client = "
                           "c.cl_ID"),
            {}, [&](const QueryRow& row) {
                const QString client = CleanField(row.Text(0));
                dataNames.insert(client);
                if (!row.IsNull(1))
                    dataNames.insert(client + QLatin1Char(':') + CleanField(row.Text(1)));
                return true;
            });
        if (!namesRead) {
            Globals::MyAlert(QStringLiteral("There was a problem reading the database. Nothing was exported."), true);
            return ExportOutcome::Failed();
        }
        const Output built = BuildIIF(list, entries, dataNames);
        if (!built.refused.isEmpty()) {
            Globals::MyAlert(built.refused, true);
            return ExportOutcome::Failed();
        }
        const QByteArray bytes = TextEncoding(TextEncoding::Kind::Windows1252).Encode(built.text);
        // A short write and the -1 of an error both differ from the size. The run then ends before
        // the marks, so the entries remain unexported and are picked up again next time.
        if (out.write(bytes) != bytes.size()) {
            return ExportOutcome::WriteFailed();
        }
        // Only the ids in built.written are marked: entries that are not time, or whose names are
        // not listed, stay available for a later export.
        if (!ExportMarks::MarkExported(db, built.written, "QBExporter.ExportToIIF")) {
            Globals::MyAlert(ExportMarks::FailureMessage(QStringLiteral("IIF file"), db), true);
            return ExportOutcome::Failed();
        }
        m_nonListedEmployees = built.nonListedEmployees;
        m_nonTimeEntries = built.notTime;
        // Unlisted names do not make the export fail. The message comes after the file and the
        // marks are done, and the outcome is still Written, with a count of 0 if every entry was
        // left out.
        if (!built.nonListedNames.isEmpty()) {
            Globals::MyAlert(QStringLiteral("Some entries were not exported, because your QuickBooks list file has no "
                                            "listing for:\n") +
                                 built.nonListedNames.join(QLatin1Char('\n')) +
                             QStringLiteral("\n\nAdd them in QuickBooks, export your list file again and then "
                                            "export these entries."),
                             true);
        }
        return ExportOutcome::Written(static_cast<int>(built.written.size()));
    });
}
