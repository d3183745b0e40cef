#include "data/DataDBBase.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/FileBackup.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/QMDQuery.h"
#include "data/QuotedName.h"
#include "data/TableRebuild.h"
#include "data/DataFileCheck.h"
#include "data/LookupIndexes.h"
#include "data/OpenOutcome.h"
#include "data/Transaction.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <optional>
#include <utility>

namespace {


// Seconds from 1 January 1904, local time: the file identifier keeps the
// form the older program wrote.
double secondsSince1904()
{
    const QDateTime origin(QDate(1904, 1, 1), QTime(0, 0));
    return static_cast<double>(origin.secsTo(QDateTime::currentDateTime()));
}

} // namespace

DataDBBase::DataDBBase(QString file) : OBDataBase(std::move(file))
{
}

OpenOutcome DataDBBase::NewDataFile(DBOps::NewDataFileRows rows)
{
    return Trail("DataDBBase.NewDataFile", [&] {
        OpenOutcome outcome;
        outcome.file = m_dbFile;
        const auto fail = [&](OpenOutcome::Failure failure) {
            outcome.failure = failure;
            return outcome;
        };
        if (m_dbFile.isEmpty())
            return fail(OpenOutcome::Failure::Silent);
        // Tables written into a file that holds something would change a file
        // that is not a new one of ours.
        const QFileInfo existing(m_dbFile);
        if (existing.isDir())
            return fail(OpenOutcome::Failure::Folder);
        if (existing.exists() && existing.size() > 0)
            return fail(OpenOutcome::Failure::AlreadyExists);
        if (!Connect(true, false))
            return fail(OpenOutcome::Failure::Silent);
        // One transaction: the tables, their indexes and the version row land
        // together.
        const QString label = QStringLiteral("DataDBBase.NewDataFile");
        Transaction creation(this, label);
        // Without a transaction each table would land alone, and a disk
        // that refuses them would leave a file reported as made.
        if (!creation.Ready())
            return fail(OpenOutcome::Failure::Silent);
        CreateNewDataListingTable();
        SetVersion(this, 0);
        QMDQuery::execute(this, label, QStringLiteral("UPDATE FileInfoDataTable SET fi_FileIdentifier = ?"),
                          {secondsSince1904()});
        LookupIndexes::Create(*this, label);
        // The standard rate category and its default rate row, when asked
        // for, are part of the new file: made in the same transaction, so a
        // disk with room for the tables but not for them leaves no file that
        // later starts would take as made without them. The category is
        // prepared on the open data file, which must be this one.
        if (rows == DBOps::NewDataFileRows::WithStandardCategory
            && (DBOps::DataDB() != this
                || DBOps::PrepareStandardBillRateCategory(false) != DBOps::StandardCategoryResult::Ready))
            return fail(OpenOutcome::Failure::Silent);
        if (creation.Begun() && !creation.Commit())
            return fail(OpenOutcome::Failure::Silent);
        return outcome;
    });
}

void DataDBBase::CreateNewDataListingTable()
{
    Trail("DataDBBase.CreateNewDataListingTable", [&] {
        if (!GetEngineDB())
            return;
        const QString projectMessage =
            QStringLiteral("Can't create project table").replace(QStringLiteral("project"), Globals::ProjStr(1));
        const std::pair<QString, QString> tables[] = {
            {QStringLiteral("BillCatTable"), QStringLiteral("Can't create billing category table")},
            {QStringLiteral("ProjectTable"), projectMessage},
            {QStringLiteral("ClientTable"), QStringLiteral("Can't create client table")},
            {QStringLiteral("MarkupTable"), QStringLiteral("Can't create markup table")},
            {QStringLiteral("GlossaryTable"), QStringLiteral("Can't create glossary table")},
            {QStringLiteral("UserTable"), QStringLiteral("Can't create user table")},
            {QStringLiteral("DataEntryTable"), QStringLiteral("Can't create data entry table")},
            {QStringLiteral("InvoiceIDMasterTable"), QStringLiteral("Can't create invoice ID table")},
            {QStringLiteral("InvoiceFileIDTable"), QStringLiteral("Can't create invoice file table")},
            {QStringLiteral("FileInfoDataTable"), QStringLiteral("Can't create file info table")},
            {QStringLiteral("TaskTable"), QStringLiteral("Can't create detail table.")},
            {QStringLiteral("BillingRates"), QStringLiteral("Can't create rate table.")},
            {QStringLiteral("LEDESInfoTable"), QStringLiteral("Can't create LEDES Info table.")},
            {QStringLiteral("ExcludedCategoriesTable"), QStringLiteral("Can't create excluded categories table.")},
            // Archiving projects writes here, so a new file needs it too.
            {QStringLiteral("ArchiveTable"), QStringLiteral("Can't create archived projects table")},
        };
        for (const auto& [table, message] : tables) {
            if (!DBOps::VerifyTable(table, this, false))
                Globals::PostError(message);
        }
    });
}

OpenOutcome DataDBBase::OpenDataFile()
{
    return Trail("DataDBBase.OpenDataFile", [&] {
        m_errCheck = 0;
        m_upgradeFailure.clear();
        m_upgradeWrittenFile.clear();
        m_upgradeWrittenRole.clear();
        m_upgradeWriteCause.clear();
        m_newerVersion = false;
        if (m_dbFile.isEmpty() || !QFileInfo::exists(m_dbFile)) {
            OpenOutcome missing;
            missing.file = m_dbFile;
            missing.failure = OpenOutcome::Failure::Silent;
            return missing;
        }
        OpenOutcome outcome = ConnectChecked();
        if (!outcome)
            return outcome;

        const bool current = CheckVersion(m_dbFile, false);
        outcome.newerVersion = m_newerVersion;
        if (!current) {
            outcome.failure = OpenOutcome::Failure::UpgradeFailed;
            outcome.detail = m_upgradeFailure;
            outcome.writtenFile = m_upgradeWrittenFile;
            outcome.writtenRole = m_upgradeWrittenRole;
            outcome.writeCause = m_upgradeWriteCause;
            return outcome;
        }

        // Files from before archiving was kept in this table get it now:
        // archiving projects writes into it.
        if (!DBOps::VerifyTable(QStringLiteral("ArchiveTable"), this, false))
            Globals::PostError(QStringLiteral("Can't create archived projects table"));

        // Made after the upgrade, which brings the columns they cover; a file
        // without them still works, only slower.
        LookupIndexes::Create(*this, QStringLiteral("DataDBBase.OpenDataFile"));

        ClearWriteFault();
        switch (DBOps::PrepareStandardBillRateCategory(false)) {
        case DBOps::StandardCategoryResult::Ready:
            break;
        case DBOps::StandardCategoryResult::NotMade:
        case DBOps::StandardCategoryResult::NameTaken: { // not asked for: the flag is off
            const bool wasOn = Prefs::BytePrefs(Prefs::kStandardRateMode) > 0;
            Prefs::BytePrefs(Prefs::kStandardRateMode) = 0;
            Globals::PostError(QStringLiteral("There was a problem loading a standard hourly billing rate."));
            // One the disk refused (a full disk) is told, naming the file
            // and why, and what became of the setting.
            if (WriteFaulted()) {
                QString kept = AppConstants::kApplicationName() +
                               QStringLiteral(" makes it at its next start once the disk has room.");
                if (wasOn)
                    kept = QStringLiteral("The standard hourly rate is turned off until then: ") + kept +
                           QStringLiteral(" Then turn it on again in Preferences.");
                DBOps::TellDataWriteFailure(
                    QStringLiteral("There was a problem making the standard hourly billing rate category."), kept);
            }
            break;
        }
        case DBOps::StandardCategoryResult::Unreadable:
            // A failed read tells nothing of the category, so the user's
            // setting stays as it is.
            Globals::PostError(QStringLiteral("There was a problem loading a standard hourly billing rate."));
            break;
        }
        CheckInvoiceCategory();
        return outcome;
    });
}

OpenOutcome DataDBBase::ConnectChecked()
{
    return Trail("DataDBBase.ConnectChecked", [&] {
        OpenOutcome outcome =
            DataFileCheck::ConnectAndInspect(*this, FileKind::Data, false, DataFileCheck::InspectDataFile);
        const auto refuse = [&](OpenOutcome::Failure failure) {
            Close();
            m_dbFile.clear();
            if (failure != OpenOutcome::Failure::None)
                outcome.failure = failure;
            return outcome;
        };
        if (!outcome)
            return refuse(OpenOutcome::Failure::None);
        // Every change is saved as it is made: a file that cannot take them
        // is not opened, rather than failing each save unseen.
        if (!DataFileCheck::IsWritable(*this))
            return refuse(OpenOutcome::Failure::ReadOnly);

        // Another program's write lock shows only at the first write; it is
        // probed here, writing nothing, so that it ends the open now.
        const Transaction probe(this);
        if (!probe.Begun() && IsLockCode(ErrorCode()))
            return refuse(OpenOutcome::Failure::Locked);
        return outcome;
    });
}

bool DataDBBase::CheckVersion(const QString& file, bool giveUp)
{
    return Trail("DataDBBase.CheckVersion", [&] {
        if (!RecoverInterruptedRebuild())
            return false;
        // One step per round; a step that reports success without moving the
        // version on, or a version without a step, ends the check.
        double previous = -1;
        bool first = true;
        for (;;) {
            if (giveUp || m_errCheck >= 3)
                return false;
            auto rows = DBSelect(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable"));
            if (!rows || rows->RecordCount() == 0) {
                ++m_errCheck;
                DBOps::VerifyTable(QStringLiteral("FileInfoDataTable"), this, false);
                m_upgradeFailure = QStringLiteral("The file holds no version information.");
                return false;
            }
            const double version = rows->Field(QStringLiteral("fi_Version")).toDouble();
            const double rounded = Utilities::QMRound(version);
            if (rounded >= kCurrentVersion) {
                if (rounded > kCurrentVersion && first)
                    m_newerVersion = true;
                ClearWriteFault();
                if (!CompleteSchema()) {
                    m_upgradeFailure = QStringLiteral("Its tables could not be given the columns they lack.");
                    if (WriteFaulted()) {
                        m_upgradeWrittenFile = m_dbFile;
                        m_upgradeWrittenRole = QStringLiteral("data file");
                        m_upgradeWriteCause = FailureCause();
                    }
                    return false;
                }
                return true;
            }
            if (!first && version == previous) {
                m_upgradeFailure = QStringLiteral("An update step did not complete.");
                return false;
            }
            // The copy is the file as it was before any step; the steps that
            // follow change the file only inside their own transactions.
            if (first && StepFor(version)) {
                const FileBackup::Copy copy =
                    FileBackup::MakeCopy(file, Prefs::kUpgradeBackupCounter, BackupAlertStr());
                // A copy that could not be written is told by the update's
                // own failure, which names it; the rest (a copy made outside
                // the support folder, no support folder) is told here.
                if (copy.made || copy.target.isEmpty())
                    FileNotices::BackupCopy(copy);
                if (!copy.made) {
                    m_upgradeFailure = QStringLiteral("No safety copy of the file could be made.");
                    if (!copy.target.isEmpty()) {
                        m_upgradeWrittenFile = copy.target;
                        m_upgradeWrittenRole = QStringLiteral("safety copy");
                        m_upgradeWriteCause = copy.cause;
                    }
                    return false;
                }
            }
            first = false;
            previous = version;
            ClearWriteFault();
            const bool stepDone = UpdateFile(version);
            FileNotices::WaitEnds();
            giveUp = !stepDone;
            // A step the disk refused (full, or failing) is told as a write
            // that failed, naming the file.
            if (!stepDone && WriteFaulted()) {
                m_upgradeWrittenFile = m_dbFile;
                m_upgradeWrittenRole = QStringLiteral("data file");
                m_upgradeWriteCause = FailureCause();
            }
        }
    });
}

bool DataDBBase::UpdateFile(double version)
{
    return Trail("DataDBBase.UpdateFile", [&] {
        if (const Step step = StepFor(version))
            return (this->*step)();
        // No step knows this version; running none again and again would
        // never end, so the open fails instead.
        m_upgradeFailure = QStringLiteral("Its version (%1) is not one that %2 can update.")
                               .arg(version)
                               .arg(AppConstants::kApplicationName());
        return false;
    });
}

DataDBBase::InvoiceCategoryCheck DataDBBase::CheckInvoiceCategory()
{
    return Trail("DataDBBase.CheckInvoiceCategory", [&] {
        InvoiceCategoryCheck result;
        if (!GetEngineDB())
            return result;
        const QString label = QStringLiteral("DataDBBase.CheckInvoiceCategory");
        QString name = Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
        if (name.isEmpty())
            name = Prefs::GetDefaultString(Prefs::kInvoiceCategoryName);
        result.name = name;
        if (name.isEmpty())
            return result;
        // The statement's own log entry says what went wrong; leaving the
        // change uncommitted rolls back what came before it.
        const auto fail = [&] {
            result.failed = true;
            result.failure = ErrorMessage();
            result.renamedTo.clear();
            result.invoiceRenamed = false;
            return result;
        };

        // Read first: a file already in order is opened without a write.
        auto others = QMDQuery::selectRows(this, label,
                                           QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = ? COLLATE "
                                                          "QMNOCASE AND bc_ID <> ? ORDER BY bc_ID"),
                                           {name, CategoryListing::kInvoiceCategoryID});
        auto invoice = QMDQuery::selectRows(
            this, label, QStringLiteral("SELECT bc_Name FROM BillCatTable WHERE bc_ID = ?"), {CategoryListing::kInvoiceCategoryID});
        if (!others || !invoice)
            return fail();
        const bool renameInvoice =
            invoice->RecordCount() > 0 &&
            invoice->Field(QStringLiteral("bc_Name")).toString().compare(name, Qt::CaseInsensitive) != 0;
        if (others->RecordCount() == 0 && !renameInvoice)
            return result;

        Transaction change(this, label);
        if (!change.Ready())
            return fail();
        int n = 1;
        for (const QVariantList& row : others->Rows()) {
            // A name already taken would fail on the table's unique names.
            QString renamed;
            for (;; ++n) {
                renamed = name + QLatin1Char('-') + QString::number(n);
                const std::optional<bool> taken = QMDQuery::hasRow(
                    this, label, QStringLiteral("SELECT 1 FROM BillCatTable WHERE bc_Name = ? COLLATE QMNOCASE"),
                    {renamed});
                if (!taken)
                    return fail();
                if (!*taken)
                    break;
            }
            ++n;
            if (!QMDQuery::execute(this, label, QStringLiteral("UPDATE BillCatTable SET bc_Name = ? WHERE bc_ID = ?"),
                                   {renamed, row.value(0)}))
                return fail();
            result.renamedTo << renamed;
        }
        if (renameInvoice) {
            if (!QMDQuery::execute(this, label, QStringLiteral("UPDATE BillCatTable SET bc_Name = ? WHERE bc_ID = ?"),
                                   {name, CategoryListing::kInvoiceCategoryID}))
                return fail();
            result.invoiceRenamed = true;
        }
        if (!change.Finish())
            return fail();
        return result;
    });
}

bool DataDBBase::TestForField(const QString& table, const QString& field, bool& error)
{
    return Trail("DataDBBase.TestForField", [&] {
        auto rows = DBSelect(QStringLiteral("SELECT * FROM %1 LIMIT 1").arg(QuotedName(table)));
        error = Error();
        return rows && rows->HasField(field);
    });
}

bool DataDBBase::FlipDLDetailIDs()
{
    return Trail("DataDBBase.FlipDLDetailIDs", [&] {
        if (!TableExists(QStringLiteral("DLEntriesTable")) || !TableExists(QStringLiteral("TaskTable")))
            return true;
        // One statement, so an id is never negated twice.
        return Execute(QStringLiteral("UPDATE TaskTable SET tsk_EntryID = -tsk_EntryID "
                                      "WHERE tsk_EntryID IN (SELECT dle_ID FROM DLEntriesTable)"));
    });
}

bool DataDBBase::SetVersion(OBDataBase* database, double version)
{
    return Trail("DataDBBase.SetVersion", [&] {
        if (!database)
            return false;
        const double stamped = version == 0 ? kCurrentVersion : version;
        return database->WriteVersionRow(QStringLiteral("FileInfoDataTable"), stamped,
                                         QStringLiteral("DataDBBase.SetVersion"));
    });
}

QString DataDBBase::BackupAlertStr() const
{
    const QString app = AppConstants::kApplicationName();
    const QString support = AppConstants::kSupportAddress();
    QString text = app + QStringLiteral(" is about to update your data file, but could not save a backup file ") +
                   QStringLiteral("to the ") + app +
                   QStringLiteral(" folder in your Application Support folder. Your backup was saved to the ") +
                   QFileInfo(Locations::DataFolder()).fileName() +
                   QStringLiteral(" folder instead. For help resolving this problem, please contact technical "
                                  "support at The Orbitwell ");
    text += support.isEmpty() ? QStringLiteral("Company.") : QStringLiteral("Company (") + support + QStringLiteral(").");
    return text;
}

bool DataDBBase::RunUpgradeStep(const char* label, double target, const std::function<bool()>& body)
{
    return Trail("DataDBBase.RunUpgradeStep", [&] {
        FileNotices::WaitBegins(FileKind::Data);
        Transaction step(this, QString::fromUtf8(label));
        if (!step.Begun())
            return false;
        if (!body() || !SetVersion(this, target))
            return step.Fail();
        if (!step.Commit())
            return false;
        FileNotices::WaitEnds();
        return true;
    });
}

bool DataDBBase::AddColumnIfMissing(const char* label, const QString& table, const QString& column,
                                    const QString& declaration)
{
    return Trail("DataDBBase.AddColumnIfMissing", [&] {
        if (!TableExists(table))
            return true;
        bool error = false;
        if (TestForField(table, column, error))
            return true;
        return QMDQuery::execute(
            this, label,
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(QuotedName(table), QuotedName(column), declaration));
    });
}

bool DataDBBase::RecoverInterruptedRebuild()
{
    return Trail("DataDBBase.RecoverInterruptedRebuild", [&] {
        const QString label = QStringLiteral("DataDBBase.RecoverInterruptedRebuild");
        const QString entryWork = QStringLiteral("tempDataEntryTable");
        const QString entries = QStringLiteral("DataEntryTable");
        const std::pair<QString, QStringList> workTables[] = {
            {entryWork, {entries, QStringLiteral("DLEntriesTable")}},
            {QStringLiteral("tempTable"), {QStringLiteral("ClientTable")}},
        };
        // A file without a version row counts as the oldest.
        auto versionRows = DBSelect(QStringLiteral("SELECT fi_Version FROM FileInfoDataTable"));
        const double version =
            versionRows && versionRows->RecordCount() > 0 ? versionRows->IdxField(0).toDouble() : 0;

        Transaction recovery(this, label);
        if (!recovery.Begun())
            return false;
        QStringList restored;
        for (const auto& [work, tables] : workTables) {
            // From version 22 on the entries' work table is the copy that the
            // step to 22 of earlier versions kept; the entries table is the
            // one in use, even when it is empty.
            if (work == entryWork && Utilities::QMRound(version) >= 22 && TableExists(entries)
                && ColumnNames(work).contains(QStringLiteral("de_ID"), Qt::CaseInsensitive))
                continue;
            QString table;
            switch (TableRebuild::RecoverWorkTable(*this, work, tables, &table)) {
            case TableRebuild::Leftover::None:
                break;
            case TableRebuild::Leftover::Restored:
                restored << QStringLiteral("Restored ") + table + QStringLiteral(" from ") + work;
                break;
            case TableRebuild::Leftover::Both:
                m_upgradeFailure = QStringLiteral("An earlier update of this file did not finish: both %1 and its "
                                                  "work table %2 hold rows. The file was left as it is.")
                                       .arg(table, work);
                return false;
            case TableRebuild::Leftover::Failed:
                m_upgradeFailure = QStringLiteral("The rows left by an unfinished update could not be put back.");
                return recovery.Fail();
            }
        }
        if (!recovery.Commit()) {
            m_upgradeFailure = QStringLiteral("The rows left by an unfinished update could not be put back.");
            return false;
        }
        for (const QString& line : restored)
            Globals::PostError(line);
        return true;
    });
}

namespace DBOps {

OpenOutcome OpenDataFile(const QString& file)
{
    return Trail("DBOps.OpenDataFile", [&] {
        auto database = std::make_unique<DataDBBase>(file);
        DataDBBase* opening = database.get();
        // Kept before it opens: the upgrade steps and the SQL error log reach
        // the file being opened through DataDB().
        SetDataDB(std::move(database));
        return opening->OpenDataFile();
    });
}

OpenOutcome NewDataFile(const QString& file, NewDataFileRows rows)
{
    return Trail("DBOps.NewDataFile", [&] {
        auto database = std::make_unique<DataDBBase>(file);
        DataDBBase* creating = database.get();
        SetDataDB(std::move(database));
        return creating->NewDataFile(rows);
    });
}

} // namespace DBOps
