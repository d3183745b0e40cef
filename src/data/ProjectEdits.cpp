// The project's texts (full name, full job number, list line) and its row
// writes outside DBObj::Save.

#include "data/ProjectListing.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/ListKind.h"
#include "data/ListLine.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/ProjectLauncher.h"
#include "data/QMDFiles.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QStringList>

#include <algorithm>

namespace {


// The project's client, when the open data file has it.
std::shared_ptr<ClientListing> findClient(int clientID)
{
    QMDFiles* files = QMDFiles::Instance();
    if (!files)
        return nullptr;
    return std::dynamic_pointer_cast<ClientListing>(files->FindItemByID(ListKind::Clients, clientID));
}

} // namespace

QString ProjectListing::GetFullName() const
{
    return Trail("ProjectListing.GetFullName", [&] {
        const auto found = findClient(client);
        const QString clientName = found ? found->Name() : QString();
        return clientName + QLatin1Char(':') + Name();
    });
}

QString ProjectListing::FullJobNum() const
{
    return Trail("ProjectListing.FullJobNum", [&] {
        const bool withCode = Prefs::BoolPrefs(Prefs::kCodeInJobNumbers);
        QString code;
        if (withCode) {
            if (const auto found = findClient(client))
                code = found->Code;
        }
        const bool codeFirst = !withCode || Prefs::BytePrefs(Prefs::kJobNumberCodePlacement) == 0;
        const QString separator = Prefs::StringPrefs(Prefs::kCodeSeparator);
        if (code.isEmpty())
            return JobNum();
        return codeFirst ? code + separator + JobNum() : JobNum() + separator + code;
    });
}

QString ProjectListing::FlattenData() const
{
    return Trail("ProjectListing.FlattenData", [&] { return FlattenData(false); });
}

QString ProjectListing::FlattenData(bool split) const
{
    return Trail("ProjectListing.FlattenData", [&] {
        if (client < 1 || Name().isEmpty())
            return QString();
        const auto found = findClient(client);
        const QString clientName = ListLine::Field(found ? found->Name() : QString());
        // Split, only the colon that joins client and project becomes a tab:
        // a colon inside another field must not shift the columns after it.
        const QString fullName =
            clientName + (split ? QLatin1Char('\t') : QLatin1Char(':')) + ListLine::Field(Name());
        const QStringList fields{
            fullName,
            ListLine::Field(JobNum()),
            ListLine::Field(CurrencyFormat::FormatCurr(Estimate(), false)),
            ListLine::Field(customData),
            ListLine::Field(CurrencyFormat::FormatCurr(ProjBillRate, false)),
            ListLine::Field(PONum),
        };
        return fields.join(QLatin1Char('\t'));
    });
}

QString ProjectListing::DataFields() const
{
    return Trail("ProjectListing.DataFields", [&] {
        return QStringList{QStringLiteral("Client"), QStringLiteral("Name"), QStringLiteral("Job number"),
                           QStringLiteral("Estimate"), QStringLiteral("Custom field"), QStringLiteral("Billing rate")}
            .join(QLatin1Char('\t'));
    });
}

int ProjectListing::EditProjectListing(const RecordSet& row, OBDataBase* database)
{
    return Trail("ProjectListing.EditProjectListing", [&] {
        if (!database || row.AtEnd())
            return -1;
        const QString p = m_archive ? ListKinds::Prefix(ListKind::ArchivedProjects) : ListKinds::Prefix(ListKind::Projects);
        const QString idColumn = p + QStringLiteral("ID");
        if (!row.HasField(idColumn))
            return -1;
        const QString launcher = m_launcher.isEmpty() ? m_launcherStored : ProjectLauncher::StoredForm(m_launcher);
        const QList<QPair<QString, QVariant>> values{
            {QStringLiteral("Client"), client},
            {QStringLiteral("CustomData"), customData},
            {QStringLiteral("Estimate"), Estimate()},
            {QStringLiteral("JobNum"), JobNum()},
            {QStringLiteral("Name"), (KeepNameSpelling ? m_name : ListNames::Composed(m_name))},
            {QStringLiteral("PONum"), PONum},
            {QStringLiteral("BillRate"), ProjBillRate},
            {QStringLiteral("Description"), Description},
            {QStringLiteral("Archive"), m_archive},
            {QStringLiteral("ExtrnRef"), ExternalReference},
            {QStringLiteral("Exclude"), Exclude},
            {QStringLiteral("Launcher"), launcher},
        };
        DatabaseRecord record;
        for (const auto& [name, value] : values)
            record.append({p + name, value});
        const QString table = m_archive ? ListKinds::Table(ListKind::ArchivedProjects) : ListKinds::Table(ListKind::Projects);
        return database->UpdateRow(table, idColumn, row.Field(idColumn), record, &row) ? 0 : -1;
    });
}

int ProjectListing::GetSafeJobID(const QString& ofPrefix)
{
    return Trail("ProjectListing.GetSafeJobID", [&] {
        if (!m_db)
            return 0;
        const QString sql = ofPrefix == ListKinds::Prefix(ListKind::Projects) ? QStringLiteral("SELECT MAX(ar_ID) FROM ArchiveTable")
                                                       : QStringLiteral("SELECT MAX(pr_ID) FROM ProjectTable");
        const auto rs = QMDQuery::selectRows(m_db, "ProjectListing.GetSafeJobID", sql);
        int n = 0;
        if (rs && !rs->AtEnd())
            n = rs->IdxField(0).toInt() + 1;
        return std::max(n, DBOps::LastID(DBOps::DataDB()));
    });
}
