#include "app/CompanionLists.h"

#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "data/DataFileCheck.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/Transaction.h"

#include <QFileInfo>

namespace {

// One list: the companion's table, ours, and the columns, in order.
struct ListCopy {
    const char* source;
    const char* target;
    const char* targetColumns;
    const char* sourceColumns;
    const char* label;
};

constexpr ListCopy kLists[] = {
    {"ClientListing", "ClientTable",
     "cl_ID, cl_Address1, cl_Address2, cl_BillRate, cl_Calendar, cl_City, cl_Code, cl_Company, cl_Contact, "
     "cl_Country, cl_Email, cl_Name, cl_State, cl_Phone, cl_Zip",
     "ID, Address1, Address2, BillRate, Calendar, City, Code, Company, Contact, Country, Email, Name, State, "
     "Telephone, Zip",
     "App.CopyQMDataFileLists: Copy client table"},
    {"ProjectListing", "ProjectTable",
     "pr_ID, pr_Client, pr_CustomData, pr_Estimate, pr_JobNum, pr_Name, pr_PONum, pr_BillRate, pr_Description, "
     "pr_Archive, pr_ExtrnRef",
     "ID, Client, CustomData, Estimate, JobNum, Name, PONum, BillRate, Description, Archive, ExtrnRef",
     "App.CopyQMDataFileLists: Copy project table"},
    {"CategoryListing", "BillCatTable",
     "bc_ID, bc_MarkupPct, bc_MarkupName, bc_NoRate, bc_RetainerDefault, bc_Name, bc_Alias, bc_Rate, bc_Taxable1, "
     "bc_Taxable2, bc_Taxable3, bc_Type, bc_ExtrnRef, bc_LEDESType, bc_Account",
     "ID, MarkupPct, MarkupName, NoRate, RetainerDefault, Name, Alias, Rate, Taxable1, Taxable2, Taxable3, Type, "
     "ExtrnRef, '', ''",
     "App.CopyQMDataFileLists: Copy categories table"},
    {"MarkupItem", "MarkupTable", "mu_id, mu_Name, mu_Percentage", "id, name, percent",
     "App.CopyQMDataFileLists: Copy markups table"},
};

using Outcome = CompanionLists::Outcome;

// Checks the four lists in one schema of the connection ("main" for the
// companion's own connection, "companion" once attached): each must be one
// plain table with no trigger on it. Table names compare as SQLite compares
// them, without regard to letter case.
Outcome checkPlainTables(OBDataBase& database, const QString& schema)
{
    const QString master = schema + QStringLiteral(".sqlite_master");
    for (const ListCopy& list : kLists) {
        const QString name = QString::fromLatin1(list.source);
        int tables = 0;
        bool plain = true;
        const bool read = database.ForEachRow(
            QStringLiteral("SELECT type, sql FROM ") + master + QStringLiteral(" WHERE name = ? COLLATE NOCASE"),
            {name}, [&](const QueryRow& row) {
                // The stored text starts "CREATE TABLE " for a plain table,
                // "CREATE VIRTUAL TABLE " for a module's.
                if (row.Text(0) == QLatin1String("table") && row.Text(1).startsWith(QLatin1String("CREATE TABLE ")))
                    ++tables;
                else
                    plain = false;
                return true;
            });
        if (!read)
            return Outcome::Unreadable;
        if (!plain || tables != 1)
            return Outcome::NotPlainTables;
        int triggers = -1;
        const bool counted = database.ForEachRow(
            QStringLiteral("SELECT count(*) FROM ") + master +
                QStringLiteral(" WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE"),
            {name}, [&](const QueryRow& row) {
                triggers = static_cast<int>(row.Int(0));
                return false;
            });
        if (!counted)
            return Outcome::Unreadable;
        if (triggers != 0)
            return Outcome::NotPlainTables;
    }
    return Outcome::Copied;
}

// While it lives, the connection trusts nothing in the schemas it reads: a
// function the companion's table definitions name cannot run here.
class UntrustedSchema {
public:
    explicit UntrustedSchema(OBDataBase& database) : m_database(database)
    {
        m_database.ForEachRow(QStringLiteral("PRAGMA trusted_schema"), {}, [&](const QueryRow& row) {
            m_previous = row.Int(0) != 0;
            return false;
        });
        m_database.Execute(QStringLiteral("PRAGMA trusted_schema = OFF"));
    }
    ~UntrustedSchema()
    {
        if (m_previous)
            m_database.Execute(QStringLiteral("PRAGMA trusted_schema = ON"));
    }
    UntrustedSchema(const UntrustedSchema&) = delete;
    UntrustedSchema& operator=(const UntrustedSchema&) = delete;

private:
    OBDataBase& m_database;
    bool m_previous = false;
};

// The change itself, on the data file's connection with the companion
// attached.
Outcome copyAttached(OBDataBase& target, QString& cause)
{
    // Why a statement failed, before the rollback clears it.
    const auto failed = [&] {
        cause = target.FailureCause();
        return Outcome::CopyFailed;
    };
    const UntrustedSchema untrusted(target);
    Transaction change(&target, "App.CopyQMDataFileLists");
    if (!change.Begun())
        return failed();
    // Again inside the change: the file could have been replaced since the
    // first look, and from here on no one else writes it.
    const Outcome attached = checkPlainTables(target, QStringLiteral("companion"));
    if (attached != Outcome::Copied)
        return attached == Outcome::Unreadable ? Outcome::CopyFailed : attached;
    for (const ListCopy& list : kLists) {
        if (!QMDQuery::execute(&target,
                               QStringLiteral("App.CopyQMDataFileLists: Empty ") + QString::fromLatin1(list.target),
                               QStringLiteral("DELETE FROM main.") + QString::fromLatin1(list.target)))
            return failed();
    }
    for (const ListCopy& list : kLists) {
        const QString sql = QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM companion.%4")
                                .arg(QString::fromLatin1(list.target), QString::fromLatin1(list.targetColumns),
                                     QString::fromLatin1(list.sourceColumns), QString::fromLatin1(list.source));
        if (!QMDQuery::execute(&target, list.label, sql))
            return failed();
    }
    return change.Commit() ? Outcome::Copied : failed();
}

} // namespace

CompanionLists::Outcome CompanionLists::Copy(OBDataBase& target, const QString& companionFile, QString* cause)
{
    return Trail("App.CopyQMDataFileLists", [&] {
        QString why;
        const auto told = [&](Outcome outcome) {
            if (cause)
                *cause = why;
            return outcome;
        };
        // Only a fault of this copy is told as its cause.
        target.ClearWriteFault();
        if (!QFileInfo(companionFile).isFile())
            return Outcome::Unreadable;
        {
            // A file that is no database is told below as unreadable, not
            // as a damaged file of ours.
            const DataFileCheck::OpenScope quiet(companionFile);
            OBDataBase source(companionFile);
            if (!source.Connect(false, true, true))
                return Outcome::Unreadable;
            const Outcome checked = checkPlainTables(source, QStringLiteral("main"));
            if (checked != Outcome::Copied)
                return checked;
        }
        // While attached, a damaged companion fails statements on the data
        // file's connection: that is a failed copy, not a damaged data file.
        const DataFileCheck::OpenScope quiet(target.FilePath());
        const DataFileCheck::OpenScope quietCompanion(companionFile);
        if (!QMDQuery::execute(&target, "App.CopyQMDataFileLists", QStringLiteral("ATTACH DATABASE ? AS companion"),
                               {companionFile})) {
            why = target.FailureCause();
            return told(Outcome::AttachFailed);
        }
        const Outcome outcome = copyAttached(target, why);
        QMDQuery::execute(&target, "App.CopyQMDataFileLists", QStringLiteral("DETACH DATABASE companion"));
        return told(outcome);
    });
}

QString CompanionLists::FailureMessage(Outcome outcome, const QString& fileName, const OBDataBase* target,
                                       const QString& cause)
{
    const QString first = QStringLiteral("There was a problem importing listings into this file.");
    switch (outcome) {
    case Outcome::Copied:
        return {};
    case Outcome::Unreadable:
        return QStringLiteral("There is a problem reading the file: ") + fileName;
    case Outcome::NotPlainTables:
        return QStringLiteral("There is a problem reading the file: ") + fileName +
               QStringLiteral(". Its lists are not stored as plain tables, so nothing was copied.");
    case Outcome::AttachFailed:
        return first + QStringLiteral(" The file \"%1\" could not be opened beside it").arg(fileName) +
               (cause.isEmpty() ? QString() : QStringLiteral(": ") + cause) +
               QStringLiteral(". Nothing was changed.");
    case Outcome::CopyFailed:
        break;
    }
    const QString kept = QStringLiteral("Nothing was changed: its lists are as they were.");
    if (!target)
        return first + QLatin1Char(' ') + kept;
    // A full disk met on the way outlasts the rollback; otherwise the cause
    // is the refused statement's, as Copy read it.
    const QString why = target->WriteFaulted() || cause.isEmpty() ? target->FailureCause() : cause;
    return WriteFailure::Text(first, {{QStringLiteral("data file"), target->FilePath()}}, why, kept);
}

bool CompanionLists::FailureBeeps(Outcome outcome)
{
    return outcome == Outcome::AttachFailed || outcome == Outcome::CopyFailed || outcome == Outcome::NotPlainTables;
}
