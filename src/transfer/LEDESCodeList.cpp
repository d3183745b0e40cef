/*
 * Holds the list of records that lack a code, takes the codes typed for them and writes them to
 * the data file. Fill copies a record set into m_items, with m_ids, m_stored and m_clients running
 * parallel to its rows, so the four must be replaced together. LeaveCode accepts a code only after
 * HeldInList and HeldOutsideList have both answered a firm no; an answer that could not be found
 * counts against the code. Save then writes the rows inside one Transaction and sends a
 * timekeeper's classification either to the record itself or to LEDESRoleAnswers. The column names
 * for searching come from codeColumnsOf, those for writing from UpdateStatement, so a new kind
 * needs both.
 */
#include "transfer/LEDESCodeList.h"

#include "app/DuplicateChecks.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/LEDESClassification.h"
#include "data/LEDESRoleAnswers.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"

#include <algorithm>

namespace {

// The columns of one kind of list record; names from this file only.
struct CodeColumns {
    const char* table;
    const char* prefix;
    // Kept without the prefix because the archive table is searched for the same column under
    // another prefix.
    const char* code; // after the prefix
};

// Timekeepers and categories share the suffix ExtrnRef and differ by prefix: us_ExtrnRef against
// bc_ExtrnRef.
CodeColumns codeColumnsOf(LEDESCodeList::Kind kind)
{
    switch (kind) {
    case LEDESCodeList::Kind::Timekeepers:
        return {"UserTable", "us_", "ExtrnRef"};
    case LEDESCodeList::Kind::Categories:
        return {"BillCatTable", "bc_", "ExtrnRef"};
    case LEDESCodeList::Kind::Clients:
        return {"ClientTable", "cl_", "Code"};
    case LEDESCodeList::Kind::Projects:
        return {"ProjectTable", "pr_", "JobNum"};
    }
    // Reached only by a value cast from outside the enumeration, since each enumerator returns
    // above.
    throw OutOfBoundsException(QStringLiteral("No such code list."));
}

QString codeListColumn(const CodeColumns& columns, const char* name)
{
    return QString::fromLatin1(columns.prefix) + QString::fromLatin1(name);
}

// The text of the named column in a row of the set; NULL and a missing
// column read as the empty text.
QString codeListText(const QVariantList& row, int index)
{
    // The upper bound matters as well as the lower: a row may hold fewer values than the set has
    // columns.
    if (index < 0 || index >= row.size() || row.at(index).isNull())
        return {};
    return row.at(index).toString();
}

} // namespace

std::optional<LEDESCodeList::Kind> LEDESCodeList::ForPage(int page)
{
    switch (page) {
    case 1:
        return Kind::Timekeepers;
    case 2:
        return Kind::Categories;
    case 3:
        return Kind::Clients;
    case 4:
        return Kind::Projects;
    default:
        return std::nullopt;
    }
}

// ColumnCount() reads m_kind and m_ledes while m_items is being built, so those two must stay
// declared before m_items in the class. The array starts with no rows, which lets RowCount() and
// Needs() work before the first Fill.
LEDESCodeList::LEDESCodeList(Kind kind, bool ledes, OBDataBase* db, LEDESClassification::Form form)
    : m_kind(kind), m_ledes(ledes), m_form(form), m_db(db), m_items(std::make_unique<MDArray>(0, ColumnCount()))
{
}

LEDESCodeList::~LEDESCodeList() = default;

// A row outside the list gives 0, as does a listed record whose set had no ID column.
int LEDESCodeList::ID(int row) const
{
    return row >= 0 && row < static_cast<int>(m_ids.size()) ? m_ids[static_cast<size_t>(row)] : 0;
}

// Rows are gathered first and stored afterwards, because blank names drop out and the size of the
// array is known only at the end. A null record set simply empties the list.
void LEDESCodeList::Fill(const RecordSet* records)
{
    Trail("LEDESCodeList.Fill", [&] {
        const CodeColumns columns = codeColumnsOf(m_kind);
        struct Row {
            int id;
            QString name;
            QString code;
            QString classification;
            QString stored;
        };
        std::vector<Row> rows;
        if (records) {
            const int name = records->ColumnIndex(codeListColumn(columns, "Name"));
            const int code = records->ColumnIndex(codeListColumn(columns, columns.code));
            const int id = records->ColumnIndex(codeListColumn(columns, "ID"));
            // An index of -1 makes codeListText give empty text, so lists without a classification
            // need no separate path below.
            const int role = HasClassification() ? records->ColumnIndex(QStringLiteral("us_LEDESRole")) : -1;
            const int forForm = HasClassification() ? records->ColumnIndex(QString::fromLatin1(kRoleForForm)) : -1;
            for (const QVariantList& values : records->Rows()) {
                const QString rowName = codeListText(values, name);
                if (rowName.trimmed().isEmpty())
                    continue;
                const QString stored = codeListText(values, role).trimmed();
                // The presence of the column decides, not its content: where it exists but is
                // empty for a record, the stored code is not used in its place.
                QString classification = forForm >= 0 ? codeListText(values, forForm).trimmed() : stored;
                // Clearing the classification leaves the third column empty, which keeps the row
                // incomplete until PickClassification fills it. The stored text still goes into
                // the row untouched, since Question and Save need to know what the record really
                // holds.
                if (LEDESClassification::FileCode(classification, m_form).isEmpty())
                    classification.clear();
                rows.push_back({id >= 0 && id < values.size() ? values.at(id).toInt() : 0, rowName,
                                codeListText(values, code).trimmed(), classification, stored});
            }
        }
        m_items = std::make_unique<MDArray>(static_cast<int>(rows.size()), ColumnCount());
        m_ids.clear();
        m_stored.clear();
        // Clients are left unread here; ClientOf looks one up the first time a clash of job
        // numbers depends on it.
        m_clients.assign(rows.size(), std::nullopt);
        for (size_t i = 0; i < rows.size(); ++i) {
            // The array counts from 1 while the vectors count from 0: the first record has its
            // name in Cell(1, 1) and its id in m_ids[0].
            const int tableRow = static_cast<int>(i) + 1;
            m_items->Cell(tableRow, 1, rows[i].name);
            m_items->Cell(tableRow, 2, rows[i].code);
            if (HasClassification())
                m_items->Cell(tableRow, 3, rows[i].classification);
            m_ids.push_back(rows[i].id);
            m_stored.push_back(rows[i].stored);
        }
        // Filling the cells is not an edit by the user, so the mark is taken off once they are all
        // set.
        m_items->SetModified(false);
    });
}

// With "A1" held in row 0, typing " A1 " into row 1 is trimmed to "A1", found by HeldInList and
// refused, and row 1 ends with an empty code even if it held another one before.
LEDESCodeList::Outcome LEDESCodeList::LeaveCode(int row, const QString& typed)
{
    return Trail("LEDESCodeList.LeaveCode", [&] {
        if (row < 0 || row >= RowCount())
            throw OutOfBoundsException(QStringLiteral("No such row in the code list."));
        const QString code = typed.trimmed();
        if (code.isEmpty()) {
            m_items->Cell(row + 1, 2, QString());
            return Outcome::Emptied;
        }
        // Three answers are possible: true for taken, false for free and nothing for not
        // checkable. The data file is searched only after a firm false, so a clash within the list
        // is told without that search.
        std::optional<bool> taken = HeldInList(row, code);
        if (taken && !*taken)
            taken = HeldOutsideList(row, code);
        if (!taken || *taken) {
            // The cell is emptied before the alert, so the list already holds its final state
            // while the message is up.
            m_items->Cell(row + 1, 2, QString());
            if (taken)
                Globals::MyAlert(DuplicateMessage(code), true);
            else
                Globals::MyAlert(QStringLiteral("The data file could not be checked for a code already in use, "
                                                "so the code was not taken. Please try again."),
                                 true);
            return Outcome::Refused;
        }
        m_items->Cell(row + 1, 2, code);
        return Outcome::Stored;
    });
}

// The code must match an offered one exactly, letter case included; nothing is trimmed here as it
// is for typed codes.
bool LEDESCodeList::PickClassification(int row, const QString& code)
{
    if (!HasClassification() || row < 0 || row >= RowCount() || !Classifications().contains(code))
        return false;
    m_items->Cell(row + 1, 3, code);
    return true;
}

// The cases run from nothing stored, through text that is no LEDES code, to a valid code this form
// can carry, which needs no question. Only a valid code without a single counterpart in the form
// reaches the long text at the end.
QString LEDESCodeList::Question(int row) const
{
    if (!HasClassification() || row < 0 || row >= RowCount())
        return {};
    const QString& stored = m_stored[static_cast<size_t>(row)];
    if (stored.isEmpty())
        return {};
    const QString code = LEDESClassification::Code(stored);
    const bool original = m_form == LEDESClassification::Form::Original;
    if (code.isEmpty())
        return QStringLiteral("The classification stored for %1, \"%2\", is no LEDES classification. The one you "
                              "pick replaces it.")
            .arg(Name(row), stored);
    if (!LEDESClassification::FileCode(code, m_form).isEmpty())
        return {};
    const QString why = original ? QStringLiteral("It has no counterpart among the original classifications this "
                                                  "file is written in.")
                                 : QStringLiteral("It stands for more than one of the revised classifications this "
                                                  "file is written in.");
    // All values go into one arg call, which replaces the markers in a single pass. Chained calls
    // would take a "%3" inside a timekeeper's name for a marker.
    return QStringLiteral("The classification stored for %1 is %2. %3 Pick the one this file sends: it is kept for "
                          "files of %4 classifications, and %5 stays stored for files of %6 classifications.")
        .arg(Name(row), LEDESClassification::Shown(code), why,
             original ? QStringLiteral("original") : QStringLiteral("revised"), code,
             original ? QStringLiteral("revised") : QStringLiteral("original"));
}

// The row is not checked here and must lie between 0 and RowCount() - 1. Fill lets no blank name
// in, so in practice the code and the classification decide.
bool LEDESCodeList::RowComplete(int row) const
{
    for (int c = 1; c <= ColumnCount(); ++c) {
        if (m_items->Cell(row + 1, c).isEmpty())
            return false;
    }
    return true;
}

// Three rows of which two lack a code give "OK needs a code for each of the 2 shaded rows."; a
// single one gets the singular wording.
QString LEDESCodeList::Needs() const
{
    int incomplete = 0;
    for (int row = 0; row < RowCount(); ++row)
        incomplete += RowComplete(row) ? 0 : 1;
    if (incomplete == 0)
        return QString();
    const QString what = HasClassification() ? QStringLiteral("a code and a classification")
                                             : QStringLiteral("a code");
    return incomplete == 1 ? QStringLiteral("OK needs %1 for the shaded row.").arg(what)
                           : QStringLiteral("OK needs %1 for each of the %2 shaded rows.").arg(what).arg(incomplete);
}

QString LEDESCodeList::DuplicateMessage(const QString& code) const
{
    QString what;
    switch (m_kind) {
    case Kind::Timekeepers:
        what = QStringLiteral("timekeeper");
        break;
    case Kind::Categories:
        what = QStringLiteral("category");
        break;
    case Kind::Clients:
        what = QStringLiteral("client");
        break;
    case Kind::Projects:
        what = Globals::ProjStr(0);
        break;
    }
    // The typed code and the noun are put in by one call, so a code that itself contains "%2" is
    // shown as typed.
    return QStringLiteral("You are already using the code \"%1\" for another %2. Please enter a unique code for "
                          "this %2.")
        .arg(code, what);
}

// The preference counts for projects alone; codes of the other kinds must differ across the whole
// table.
bool LEDESCodeList::JobNumbersPerClient() const
{
    return m_kind == Kind::Projects && Prefs::BoolPrefs(Prefs::kJobNumbersPerClient);
}

// Under the per-client rule, "100" for a project of client 5 and "100" for one of client 7 may
// stand together, while a second "100" for client 5 is a clash. If either client cannot be read
// the search stops without an answer, and LeaveCode refuses the code.
std::optional<bool> LEDESCodeList::HeldInList(int row, const QString& code)
{
    for (int other = 0; other < RowCount(); ++other) {
        if (other == row || !DuplicateChecks::SameValue(Code(other), code))
            continue;
        if (!JobNumbersPerClient())
            return true;
        // Job numbers need only differ within a client.
        const auto mine = ClientOf(row);
        const auto theirs = ClientOf(other);
        if (!mine || !theirs)
            return std::nullopt;
        if (*mine == *theirs)
            return true;
    }
    return false;
}

std::optional<int> LEDESCodeList::ClientOf(int row)
{
    // A reference into m_clients, so assigning to it below keeps the answer for later calls. A
    // failed read assigns nothing and is tried again next time.
    auto& known = m_clients[static_cast<size_t>(row)];
    if (known)
        return known;
    const auto rows = QMDQuery::selectRows(m_db, "LEDESCodeList.ClientOf",
                                           QStringLiteral("SELECT pr_Client FROM ProjectTable WHERE pr_ID = ?"),
                                           {ID(row)});
    if (!rows)
        return std::nullopt;
    // A project deleted meanwhile belongs to no client and clashes with none.
    known = rows->AtEnd() ? 0 : static_cast<int>(rows->Int(0));
    return known;
}

// The archive is added only if the data file has that table; a query on a missing one would fail,
// and HeldOutsideList would then have no answer for any job number.
std::vector<LEDESCodeList::Table> LEDESCodeList::TablesToSearch() const
{
    const CodeColumns columns = codeColumnsOf(m_kind);
    std::vector<Table> tables{{QString::fromLatin1(columns.table), QString::fromLatin1(columns.prefix)}};
    // Archived projects keep their job numbers taken, as everywhere else.
    if (m_kind == Kind::Projects && m_db && m_db->TableExists(QStringLiteral("ArchiveTable")))
        tables.push_back({QStringLiteral("ArchiveTable"), QStringLiteral("ar_")});
    return tables;
}

// Without a data file there is no answer rather than a no, so the code is refused instead of being
// taken unchecked.
std::optional<bool> LEDESCodeList::HeldOutsideList(int row, const QString& code)
{
    if (!m_db)
        return std::nullopt;
    const char* codeName = codeColumnsOf(m_kind).code;
    std::optional<int> client;
    if (JobNumbersPerClient()) {
        client = ClientOf(row);
        if (!client)
            return std::nullopt;
    }
    for (const Table& table : TablesToSearch()) {
        // For a project this becomes SELECT pr_ID FROM ProjectTable WHERE TRIM(pr_JobNum) = ?,
        // with pr_Client = ? added under the per-client rule. Only table and column names are put
        // into the text; the code and the client are bound, in the order of their markers.
        QString sql = QStringLiteral("SELECT %1ID FROM %2 WHERE TRIM(%1%3) = ? COLLATE QMNOCASE")
                          .arg(table.prefix, table.table, QString::fromLatin1(codeName));
        QVariantList values{code};
        if (client) {
            sql += QStringLiteral(" AND %1Client = ?").arg(table.prefix);
            values << *client;
        }
        const auto rows = QMDQuery::selectRows(m_db, "LEDESCodeList.HeldOutsideList", sql, values);
        if (!rows)
            return std::nullopt;
        // The listed records get the codes of the list; only the others hold theirs.
        for (const QVariantList& found : rows->Rows()) {
            // Listed records are skipped because HeldInList has already compared the codes they
            // are about to get.
            if (std::find(m_ids.cbegin(), m_ids.cend(), found.value(0).toInt()) == m_ids.cend())
                return true;
        }
    }
    return false;
}

// The markers stand in the order Save binds them: code, then the classification if there is one,
// and the id last. Timekeepers listed without LEDES get the statement that leaves us_LEDESRole
// alone.
QString LEDESCodeList::UpdateStatement() const
{
    switch (m_kind) {
    case Kind::Timekeepers:
        return m_ledes ? QStringLiteral("UPDATE UserTable SET us_ExtrnRef = ?, us_LEDESRole = ? WHERE us_ID = ?")
                       : QStringLiteral("UPDATE UserTable SET us_ExtrnRef = ? WHERE us_ID = ?");
    case Kind::Categories:
        return QStringLiteral("UPDATE BillCatTable SET bc_ExtrnRef = ? WHERE bc_ID = ?");
    case Kind::Clients:
        return QStringLiteral("UPDATE ClientTable SET cl_Code = ? WHERE cl_ID = ?");
    case Kind::Projects:
        return QStringLiteral("UPDATE ProjectTable SET pr_JobNum = ? WHERE pr_ID = ?");
    }
    return {};
}

// Rows are written as they stand, empty codes included, so call this only when OKEnabled() is
// true. The first row that fails ends the loop.
bool LEDESCodeList::Save()
{
    return Trail("LEDESCodeList.Save", [&] {
        // Gives back false so that each failing path can tell the user and return in one
        // statement. The file path and cause stay blank when there is no data file.
        const auto tellFailure = [this] {
            Globals::MyAlert(
                WriteFailure::Text(QStringLiteral("The codes could not be saved."),
                                   {{QStringLiteral("data file"), m_db ? m_db->FilePath() : QString()}},
                                   m_db ? m_db->FailureCause() : QString(),
                                   QStringLiteral("None of them was changed. Please try again.")),
                true);
            return false;
        };
        if (m_db)
            m_db->ClearWriteFault();
        Transaction change(m_db, "LEDESCodeList.Save");
        if (!change.Ready())
            return tellFailure();
        const QString sql = UpdateStatement();
        // Leaves us_LEDESRole out, for timekeepers whose stored classification must survive the
        // save.
        const QString codeOnly = QStringLiteral("UPDATE UserTable SET us_ExtrnRef = ? WHERE us_ID = ?");
        for (int row = 0; row < RowCount(); ++row) {
            // A record deleted meanwhile matches no row and is passed over.
            bool saved = true;
            if (!HasClassification()) {
                saved = QMDQuery::execute(m_db, "LEDESCodeList.Save", sql, {Code(row), ID(row)});
            } else {
                const QString& stored = m_stored[static_cast<size_t>(row)];
                const QString picked = Classification(row);
                const QString storedCode = LEDESClassification::Code(stored);
                if (storedCode.isEmpty()) {
                    // Nothing the file could read was stored: the pick is.
                    saved = QMDQuery::execute(m_db, "LEDESCodeList.Save", sql, {Code(row), picked, ID(row)});
                } else {
                    // A stored code is never replaced: an answer for this
                    // form is kept beside it.
                    saved = QMDQuery::execute(m_db, "LEDESCodeList.Save", codeOnly, {Code(row), ID(row)});
                    // A pick that comes back to what the stored code sends
                    // takes away an answer kept before, which would
                    // otherwise still be sent.
                    const bool asStored =
                        storedCode == picked || LEDESClassification::FileCode(storedCode, m_form) == picked;
                    // The answer is touched only after the code was written, and its result
                    // replaces saved, so a failure in either step fails the whole change.
                    if (saved)
                        saved = asStored ? LEDESRoleAnswers::Forget(m_db, ID(row), stored, m_form,
                                                                    "LEDESCodeList.Save")
                                         : LEDESRoleAnswers::Keep(m_db, ID(row), stored, m_form, picked,
                                                                  "LEDESCodeList.Save");
                }
            }
            if (!saved) {
                change.Fail();
                return tellFailure();
            }
        }
        // Success is reported only once the change has been finished; rows that were all written
        // still count as unsaved if this step fails.
        if (!change.Finish())
            return tellFailure();
        return true;
    });
}
