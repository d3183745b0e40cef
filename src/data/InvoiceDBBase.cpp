#include "data/InvoiceDBBase.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/TableRebuild.h"
#include "data/Transaction.h"
#include "data/DataFileCheck.h"
#include "data/Transaction.h"
#include "platform/Trash.h"

#include <QFile>
#include <QFileInfo>

namespace {

} // namespace

InvoiceDBBase::InvoiceDBBase(QString file) : OBDataBase(std::move(file))
{
}

bool InvoiceDBBase::NewInvoiceFile()
{
    return Trail("InvoiceDBBase.NewInvoiceFile", [&] {
        if (m_dbFile.isEmpty())
            return false;
        if (!Connect(true, true))
            return false;
        // One transaction: a file that cannot take the tables (a file chosen
        // on top of something that is no database) fails here as a whole.
        Transaction change(this);
        if (!change.Begun())
            return false;
        CreateNewInvoiceListingTable();
        if (!SetInvoiceVersion(this, kCurrentVersion))
            return false;
        return change.Commit();
    });
}

OpenOutcome InvoiceDBBase::OpenInvoiceFile()
{
    return Trail("InvoiceDBBase.OpenInvoiceFile", [&] {
        if (m_dbFile.isEmpty() || !QFileInfo::exists(m_dbFile)) {
            OpenOutcome missing;
            missing.kind = FileKind::Invoice;
            missing.file = m_dbFile;
            missing.failure = OpenOutcome::Failure::Silent;
            return missing;
        }
        // Before anything is written: the file must be an invoice file;
        // nothing is written into an empty or foreign file.
        OpenOutcome outcome =
            DataFileCheck::ConnectAndInspect(*this, FileKind::Invoice, true, DataFileCheck::InspectInvoiceFile);
        if (!outcome)
            return outcome;
        // Every invoice made is written into the file: one that cannot take
        // a write is refused now, not first when an invoice is made.
        const auto refuse = [&](OpenOutcome::Failure failure) {
            Close();
            outcome.failure = failure;
            return outcome;
        };
        if (!DataFileCheck::IsWritable(*this)) {
            // A file the user may read but not write (an archived year) is
            // opened for reading only: SQLite then writes no journal into
            // its folder, and nothing here writes to it. A file an open
            // would have to change cannot be opened so.
            if (!Connect(false, true, true))
                return refuse(OpenOutcome::Failure::ConnectFailed);
            if (!StandsCurrent())
                return refuse(OpenOutcome::Failure::ReadOnlyOld);
            DBOps::VerifyTable(QStringLiteral("InvoiceIDMasterTable"), DBOps::DataDB(), false);
            DBOps::VerifyTable(QStringLiteral("InvoiceFileIDTable"), DBOps::DataDB(), false);
            return outcome;
        }
        {
            // Another program's write lock shows only at the first write; it
            // is probed here, writing nothing.
            const Transaction probe(this);
            if (!probe.Begun() && IsLockCode(ErrorCode()))
                return refuse(OpenOutcome::Failure::Locked);
        }
        // Saved invoices are tied to their invoice file through these tables
        // of the main data file; with no data file open this does nothing.
        DBOps::VerifyTable(QStringLiteral("InvoiceIDMasterTable"), DBOps::DataDB(), false);
        DBOps::VerifyTable(QStringLiteral("InvoiceFileIDTable"), DBOps::DataDB(), false);
        m_upgradeWrittenFile.clear();
        m_upgradeWrittenRole.clear();
        m_upgradeWriteCause.clear();
        ClearWriteFault();
        if (!InvoiceVersionCheck(m_dbFile)) {
            outcome.failure = OpenOutcome::Failure::UpgradeFailed;
            outcome.detail = m_upgradeFailure;
            // A step the disk refused (full, or failing) names the file.
            if (m_upgradeWrittenFile.isEmpty() && WriteFaulted())
                upgradeWriteFailed(m_dbFile, QStringLiteral("invoice file"), FailureCause());
            outcome.writtenFile = m_upgradeWrittenFile;
            outcome.writtenRole = m_upgradeWrittenRole;
            outcome.writeCause = m_upgradeWriteCause;
        }
        return outcome;
    });
}

bool InvoiceDBBase::StandsCurrent()
{
    return Trail("InvoiceDBBase.StandsCurrent", [&] {
        const QString work = QStringLiteral("tempDataEntryTable");
        if (TableExists(work)) {
            const auto left = DBSelect(QStringLiteral("SELECT 1 FROM tempDataEntryTable LIMIT 1"));
            if (!left || left->RecordCount() > 0)
                return false;
        }
        const auto rows = DBSelect(QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable"));
        if (!rows || rows->AtEnd())
            return false;
        if (Utilities::QMRound(rows->Field(QStringLiteral("fi_Version")).toDouble()) < kCurrentVersion)
            return false;
        for (const QString& table : DBOps::SchemaTables(DBOps::SchemaFile::Invoice)) {
            const QString spec = DBOps::GetTableSpecs(table);
            if (spec.isEmpty())
                continue;
            if (!TableExists(table) || !TableRebuild::MissingColumns(*this, table, spec).isEmpty())
                return false;
        }
        return true;
    });
}

bool InvoiceDBBase::CreateNewInvoiceListingTable()
{
    return Trail("InvoiceDBBase.CreateNewInvoiceListingTable", [&] {
        QString projectMessage = QStringLiteral("Can't create invoice project info table");
        projectMessage.replace(projectMessage.indexOf(QLatin1String("project")), 7, Globals::ProjStr(0));
        const QPair<QString, QString> tables[] = {
            {QStringLiteral("InvoiceDataTable"), QStringLiteral("Can't create invoice data table")},
            {QStringLiteral("InvoiceTable"), QStringLiteral("Can't create invoice info table")},
            {QStringLiteral("InvoiceTotalsTable"), QStringLiteral("Can't create invoice totals table")},
            {QStringLiteral("InvoiceProjectTable"), projectMessage},
            {QStringLiteral("InvoiceFileDataTable"), QStringLiteral("Can't create invoice file version table")},
        };
        for (const auto& [table, message] : tables) {
            if (!DBOps::VerifyTable(table, this, false))
                Globals::PostError(message);
        }
        return true;
    });
}

bool InvoiceDBBase::InvoiceVersionCheck(const QString& file)
{
    return Trail("InvoiceDBBase.InvoiceVersionCheck", [&] {
        m_upgradeFailure.clear();
        if (!RecoverInterruptedRebuild())
            return false;
        const QString query = QStringLiteral("SELECT fi_Version FROM InvoiceFileDataTable");
        double previous = -1;
        for (;;) {
            auto rows = DBSelect(query);
            if (!rows || rows->RecordCount() == 0) {
                if (!DBOps::VerifyTable(QStringLiteral("InvoiceFileDataTable"), this, false))
                    return false;
                rows = DBSelect(query);
            }
            // No version row: nothing says what the file holds.
            if (!rows || rows->AtEnd())
                return false;
            const double stored = rows->Field(QStringLiteral("fi_Version")).toDouble();
            const double rounded = Utilities::QMRound(stored);
            if (rounded == 0)
                return false;
            if (rounded >= kCurrentVersion)
                return CompleteSchema();
            // Every step stamps a later version; reading the same one again
            // means nothing moved, and trying once more would never end.
            if (rounded <= previous)
                return false;
            previous = rounded;
            const bool stepped = UpdateInvoiceVersion(stored, file);
            FileNotices::WaitEnds();
            if (!stepped)
                return false;
        }
    });
}

bool InvoiceDBBase::SetInvoiceVersion(OBDataBase* database, double version)
{
    return Trail("InvoiceDBBase.SetInvoiceVersion", [&] {
        if (!database)
            return false;
        return database->WriteVersionRow(QStringLiteral("InvoiceFileDataTable"), version,
                                         QStringLiteral("InvoiceDBBase.SetInvoiceVersion"));
    });
}

bool InvoiceDBBase::UpdateInvoiceVersion(double version, const QString& file)
{
    return Trail("InvoiceDBBase.UpdateInvoiceVersion", [&] {
        // Compared in hundredths, as the versions are stamped.
        switch (qRound(Utilities::QMRound(version) * 100)) {
        case 100:
            return UpdateInvoiceTo1Point1(file);
        case 110:
            return UpdateInvoiceTo1Point2(file);
        case 120:
            return UpdateInvoiceTo1Point3(file);
        case 130:
            return UpdateInvoiceTo1Point4(file);
        case 140:
            return UpdateInvoiceTo1Point5(file);
        case 150:
            return UpdateInvoiceTo1Point6(file);
        case 160:
        case 170: // no version stamped 1.7; such a file takes the step to 1.8
            return UpdateInvoiceTo1Point8(file);
        case 180:
            return UpdateInvoiceTo2(file);
        case 200:
            return UpdateInvoiceTo3(file);
        default:
            // A version no program wrote: upgrading it blindly could damage it.
            return false;
        }
    });
}

bool InvoiceDBBase::RunUpgradeStep(const char* label, const QString& file, double target,
                                   const std::function<StepEnd()>& body)
{
    return Trail("InvoiceDBBase.RunUpgradeStep", [&] {
        const QString stepLabel = QString::fromUtf8(label);
        // Taken while no transaction is open, so the copy is the file as the
        // last step committed it.
        FileBackup::Failure failure;
        const QString copy = FileBackup::GetDuplicateFile(file, QStringLiteral("Obsolete"), &failure);
        // No step changes the file without its safety copy.
        if (copy.isEmpty()) {
            if (!failure.file.isEmpty()) {
                m_upgradeFailure = QStringLiteral("No safety copy of the file could be made.");
                upgradeWriteFailed(failure.file, QStringLiteral("safety copy"), failure.cause);
            }
            return false;
        }
        FileNotices::WaitBegins(FileKind::Invoice);
        StepEnd end = StepEnd::Failed;
        {
            Transaction change(this, stepLabel);
            if (!change.Begun())
                return false;
            end = body();
            if (end == StepEnd::Failed)
                return change.Fail();
            if (!SetInvoiceVersion(this, target))
                return false;
            if (!change.Commit())
                return false;
        }
        FileNotices::WaitEnds();
        // A copy that cannot go to the Trash stays beside the file, unreported.
        if (end == StepEnd::Done && !copy.isEmpty() && QFileInfo::exists(copy))
            Trash::MoveToTrash(copy);
        return true;
    });
}

void InvoiceDBBase::upgradeWriteFailed(const QString& file, const QString& role, const QString& cause)
{
    m_upgradeWrittenFile = file;
    m_upgradeWrittenRole = role;
    m_upgradeWriteCause = cause;
}

bool InvoiceDBBase::RecoverInterruptedRebuild()
{
    return Trail("InvoiceDBBase.RecoverInterruptedRebuild", [&] {
        const QString label = QStringLiteral("InvoiceDBBase.RecoverInterruptedRebuild");
        const QString work = QStringLiteral("tempDataEntryTable");
        Transaction recovery(this, label);
        if (!recovery.Begun())
            return false;
        QString table;
        switch (TableRebuild::RecoverWorkTable(*this, work,
                                               {QStringLiteral("InvoiceTable"), QStringLiteral("InvoiceTotalsTable"),
                                                QStringLiteral("InvoiceProjectTable"), QStringLiteral("InvoiceDataTable")},
                                               &table)) {
        case TableRebuild::Leftover::None:
            return true;
        case TableRebuild::Leftover::Restored:
            if (!recovery.Commit())
                break;
            Globals::PostError(QStringLiteral("Restored ") + table + QStringLiteral(" from ") + work);
            return true;
        case TableRebuild::Leftover::Both:
            m_upgradeFailure = QStringLiteral("An earlier update of this file did not finish: both %1 and its work "
                                              "table %2 hold rows. The file was left as it is.")
                                   .arg(table, work);
            return false;
        case TableRebuild::Leftover::Failed:
            recovery.Fail();
            break;
        }
        m_upgradeFailure = QStringLiteral("The rows left by an unfinished update could not be put back.");
        return false;
    });
}

bool InvoiceDBBase::CompleteSchema()
{
    return Trail("InvoiceDBBase.CompleteSchema", [&] {
        const QString label = QStringLiteral("InvoiceDBBase.CompleteSchema");
        const QStringList tables = DBOps::SchemaTables(DBOps::SchemaFile::Invoice);
        Transaction change(this, label);
        const bool completed = change.Begun()
            && (TableRebuild::CompleteTables(*this, tables, tables, QStringLiteral("tempDataEntryTable"))
                    ? change.Commit()
                    : change.Fail());
        if (!completed) {
            m_upgradeFailure = QStringLiteral("Its tables could not be given the columns they lack.");
            return false;
        }
        return true;
    });
}

namespace DBOps {

OpenOutcome OpenInvoiceFile(const QString& file)
{
    return Trail("DBOps.OpenInvoiceFile", [&] {
        // The file open before stays open until the new one is ready.
        auto database = std::make_unique<InvoiceDBBase>(file);
        OpenOutcome outcome = database->OpenInvoiceFile();
        if (outcome)
            SetInvoiceDB(std::move(database));
        return outcome;
    });
}

bool NewInvoiceFile(const QString& file)
{
    return Trail("DBOps.NewInvoiceFile", [&] {
        auto database = std::make_unique<InvoiceDBBase>(file);
        if (!database->NewInvoiceFile())
            return false;
        SetInvoiceDB(std::move(database));
        return true;
    });
}

} // namespace DBOps
