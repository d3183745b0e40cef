// The upgrade ladder of the main data file by version, and its first steps:
// version 1 to 1.5.

#include "data/DataDBBase.h"

#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/QuotedName.h"
#include "data/TableRebuild.h"

#include <utility>
#include <vector>

namespace {

} // namespace

DataDBBase::Step DataDBBase::StepFor(double version)
{
    const double v = Utilities::QMRound(version);
    if (version == 1)
        return &DataDBBase::UpdateTo1Point1;
    static constexpr std::pair<double, Step> early[] = {
        {1.1, &DataDBBase::UpdateTo1Point2}, {1.2, &DataDBBase::UpdateTo1Point3}, {1.3, &DataDBBase::UpdateTo1Point4},
        {1.4, &DataDBBase::UpdateTo1Point5}, {1.5, &DataDBBase::UpdateTo1Point6}, {1.6, &DataDBBase::UpdateTo1Point7},
        {1.7, &DataDBBase::UpdateTo1Point8},
    };
    for (const auto& [from, step] : early) {
        if (v == from)
            return step;
    }
    // Any other version below 2 (in practice 1.8) goes to 19, where the
    // numbering changed to whole numbers.
    if (v < 2)
        return &DataDBBase::UpdateTo1Point9;
    if (version == 19)
        return &DataDBBase::UpdateToV20;
    static constexpr std::pair<double, Step> later[] = {
        {20, &DataDBBase::UpdateToV21}, {21, &DataDBBase::UpdateToV22}, {22, &DataDBBase::UpdateToV23},
        {23, &DataDBBase::UpdateToV24}, {24, &DataDBBase::UpdateToV25}, {25, &DataDBBase::UpdateToV26},
        {26, &DataDBBase::UpdateToV27}, {27, &DataDBBase::UpdateToV28},
    };
    for (const auto& [from, step] : later) {
        if (v == from)
            return step;
    }
    return nullptr;
}

QMap<QString, QString> DataDBBase::TypeDefaults(const QString& table)
{
    return Trail("DataDBBase.TypeDefaults", [&] {
        // The step to 23 gives every entry without a type the type of time;
        // a rebuild before it must do the same, since the current layouts
        // do not allow the type empty.
        const QString column = table.compare(QStringLiteral("DLEntriesTable"), Qt::CaseInsensitive) == 0
                                   ? QStringLiteral("dle_Type")
                                   : QStringLiteral("de_Type");
        QMap<QString, QString> expressions;
        if (ColumnNames(table).contains(column, Qt::CaseInsensitive))
            expressions.insert(column, QStringLiteral("COALESCE(NULLIF(%1, ''), 0)").arg(QuotedName(column)));
        return expressions;
    });
}

bool DataDBBase::RebuildEntriesWithClient(const QString& table, const QString& clientColumn, const QString& jobColumn)
{
    return Trail("DataDBBase.RebuildEntriesWithClient", [&] {
        // The client comes from the entry's project as it stands now; an
        // entry whose project is gone gets -1.
        const QString client =
            TableExists(QStringLiteral("ProjectTable"))
                ? QStringLiteral("COALESCE((SELECT pr_Client FROM ProjectTable WHERE pr_ID = %1.%2), -1)")
                      .arg(QuotedName(table), QuotedName(jobColumn))
                : QStringLiteral("-1");
        QMap<QString, QString> expressions = TypeDefaults(table);
        expressions.insert(clientColumn, client);
        return TableRebuild::Rebuild(*this, table, DBOps::GetTableSpecs(table), QStringLiteral("tempDataEntryTable"),
                                     expressions);
    });
}

bool DataDBBase::UpdateTo1Point1()
{
    return Trail("DataDBBase.UpdateTo1Point1", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point1", 1.1, [&] {
            if (!RebuildEntriesWithClient(QStringLiteral("DataEntryTable"), QStringLiteral("de_Client"),
                                          QStringLiteral("de_JobID")))
                return false;
            // A file that never kept a daily log has nothing to rebuild here;
            // failing on it would keep the file from ever opening again.
            if (!TableExists(QStringLiteral("DLEntriesTable")))
                return true;
            return RebuildEntriesWithClient(QStringLiteral("DLEntriesTable"), QStringLiteral("dle_Client"),
                                            QStringLiteral("dle_JobID"));
        });
    });
}

bool DataDBBase::UpdateTo1Point2()
{
    return Trail("DataDBBase.UpdateTo1Point2", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point2", 1.2, [&] {
            // Only logged: unrounded taxes are no reason to keep the file shut.
            // Each tax is rounded as every amount of money is (QMRound), and
            // only the taxes that change are written, one statement reused
            // per column; an empty tax stays empty.
            const char* const label = "DataDBBase.UpdateTo1Point2";
            QStringList updates;
            for (const char* column : {"de_Tax1", "de_Tax2", "de_Tax3"})
                updates << QStringLiteral("UPDATE DataEntryTable SET %1 = ? WHERE de_ID = ?")
                               .arg(QuotedName(QString::fromUtf8(column)));
            struct Rounded {
                qint64 id;
                int column;
                double tax;
            };
            std::vector<Rounded> changed;
            QMDQuery::forEachRow(this, label,
                                 QStringLiteral("SELECT de_ID, de_Tax1, de_Tax2, de_Tax3 FROM DataEntryTable"), {},
                                 [&](const QueryRow& row) {
                                     for (int n = 0; n < 3; ++n) {
                                         if (row.IsNull(n + 1))
                                             continue;
                                         const double tax = row.Double(n + 1);
                                         const double rounded = Utilities::QMRound(tax);
                                         if (rounded != tax)
                                             changed.push_back({row.Int(0), n, rounded});
                                     }
                                     return true;
                                 });
            for (const Rounded& tax : changed)
                QMDQuery::execute(this, label, updates.at(tax.column), {tax.tax, tax.id});
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point3()
{
    return Trail("DataDBBase.UpdateTo1Point3", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point3", 1.3, [&] {
            // A missing table (older files may have no archive) or a column
            // already there is no failure: each column is added when missing.
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 Project table", QStringLiteral("ProjectTable"),
                               QStringLiteral("pr_ExtrnRef"), QStringLiteral("Text"));
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 Archive table", QStringLiteral("ArchiveTable"),
                               QStringLiteral("ar_ExtrnRef"), QStringLiteral("Text"));
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 Category table", QStringLiteral("BillCatTable"),
                               QStringLiteral("bc_ExtrnRef"), QStringLiteral("Text"));
            AddColumnIfMissing("DataDBBase.UpdateTo1Point3 User table", QStringLiteral("UserTable"),
                               QStringLiteral("us_ExtrnRef"), QStringLiteral("Text"));
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point4()
{
    return Trail("DataDBBase.UpdateTo1Point4", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point4", 1.4, [&] {
            AddColumnIfMissing("DataDBBase.UpdateTo1Point4", QStringLiteral("ClientTable"),
                               QStringLiteral("cl_Calendar"), QStringLiteral("Text"));
            return true;
        });
    });
}

bool DataDBBase::UpdateTo1Point5()
{
    return Trail("DataDBBase.UpdateTo1Point5", [&] {
        return RunUpgradeStep("DataDBBase.UpdateTo1Point5", 1.5, [&] {
            // Copied by column name: every client keeps the columns it has,
            // and the ones the old table lacks start out empty.
            return TableRebuild::Rebuild(*this, QStringLiteral("ClientTable"),
                                         DBOps::GetTableSpecs(QStringLiteral("ClientTable")),
                                         QStringLiteral("tempTable"));
        });
    });
}
