#include "transfer/ListImporter.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/MarkupItem.h"
#include "data/OBDataBase.h"
#include "data/ProjectListing.h"
#include "data/QMDQuery.h"
#include "data/UserListing.h"
#include "transfer/ListExport.h"

#include <QLocale>
#include <memory>

namespace {

QString fieldOf(const QStringList& row, int index) { return row.value(index).trimmed(); }

double amountOf(const QStringList& row, int index) { return Utilities::LocaleVal(fieldOf(row, index)); }

// A markup fraction as list files write it (".15"), in either decimal form.
double fractionOf(const QString& text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : Utilities::LocaleVal(text);
}

} // namespace

ListImporter::ListImporter(QString file, bool showAlerts)
    : SrcFile(std::move(file)), ShowAlerts(showAlerts), m_db(DBOps::DataDB())
{
}

QString ListImporter::CleanImportData(const QString& text) const
{
    QString clean = text;
    if (clean.startsWith(QChar(0xFEFF)))
        clean.remove(0, 1);
    clean.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    clean.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString lock = ListExport::LockLine();
    if (clean.startsWith(lock)) {
        clean.remove(0, lock.size());
        if (clean.startsWith(QLatin1Char('\n')))
            clean.remove(0, 1);
    }
    return clean;
}

void ListImporter::InitDataOrder() { m_rows.clear(); }

void ListImporter::LoadImportArray(bool)
{
    m_rows.clear();
    const QStringList lines = importData.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (!line.trimmed().isEmpty())
            m_rows.append(line.split(QLatin1Char('\t')));
    }
}

int ListImporter::findByName(const QString& sql, const QVariantList& values)
{
    const auto rows = QMDQuery::selectRows(m_db, "ListImporter", sql, values);
    if (!rows)
        return -1;
    return rows->AtEnd() ? 0 : rows->IdxField(0).toInt();
}

void ListImporter::report(const QString& word)
{
    QString text;
    if (Duplicates > 0)
        text += QStringLiteral("%1 %2 listings were already in the list and were not imported again.")
                    .arg(Duplicates)
                    .arg(word);
    if (Skipped > 0) {
        if (!text.isEmpty())
            text += QLatin1Char('\n');
        text += QStringLiteral("%1 %2 listings could not be imported.").arg(Skipped).arg(word);
    }
    if (text.isEmpty())
        return;
    if (ShowAlerts)
        Globals::MyAlert(text);
    else
        ImportResult += (ImportResult.isEmpty() ? QString() : QStringLiteral("\n")) + text;
}

void ListImporter::importRows(const QString& word, const std::function<RowResult(const QStringList& row)>& importRow)
{
    Imported = Duplicates = Skipped = 0;
    if (!m_db)
        return;
    for (const QStringList& row : std::as_const(m_rows)) {
        switch (importRow(row)) {
        case RowResult::Passed:
            break;
        case RowResult::Imported:
            ++Imported;
            break;
        case RowResult::Duplicate:
            ++Duplicates;
            break;
        case RowResult::Skipped:
            ++Skipped;
            break;
        }
    }
    report(word);
}

void ListImporter::ClientImport(bool keepDuplicates)
{
    Trail("ListImporter.ClientImport", [&] {
        importRows(QStringLiteral("Client"), [&](const QStringList& row) {
            const QString name = fieldOf(row, 0);
            if (name.isEmpty())
                return RowResult::Passed;
            const int id = findByName(QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Name = ? COLLATE QMNOCASE"),
                                      {name});
            if (id < 0 || (id > 0 && keepDuplicates))
                return notImported(id);
            std::unique_ptr<ClientListing> stored;
            if (id > 0) {
                const auto rows = m_db->SQLSelect(QStringLiteral("SELECT * FROM ClientTable WHERE cl_ID = ?"), {id});
                if (!rows || rows->AtEnd())
                    return RowResult::Skipped;
                stored = std::make_unique<ClientListing>(m_db, *rows);
                stored->Name(name);
                stored->Code = fieldOf(row, 1);
            }
            ClientListing fresh(m_db, name, fieldOf(row, 1));
            ClientListing& client = stored ? *stored : fresh;
            client.BillRate = amountOf(row, 2);
            client.Contact = fieldOf(row, 3);
            client.Company = fieldOf(row, 4);
            client.Address1 = fieldOf(row, 5);
            client.Address2 = fieldOf(row, 6);
            client.City = fieldOf(row, 7);
            client.State = fieldOf(row, 8);
            client.Zip = fieldOf(row, 9);
            client.Country = fieldOf(row, 10);
            client.Telephone = fieldOf(row, 11);
            client.Email = fieldOf(row, 12);
            return saved(client.Save());
        });
    });
}

void ListImporter::ProjImport()
{
    Trail("ListImporter.ProjImport", [&] {
        importRows(QStringLiteral("Project"), [&](const QStringList& row) {
            const QString clientName = fieldOf(row, 0);
            const QString name = fieldOf(row, 1);
            if (name.isEmpty())
                return RowResult::Passed;
            const int clientID =
                clientName.isEmpty()
                    ? 0
                    : findByName(QStringLiteral("SELECT cl_ID FROM ClientTable WHERE cl_Name = ? COLLATE QMNOCASE"),
                                 {clientName});
            if (clientID <= 0)
                return RowResult::Skipped;
            const int id = findByName(QStringLiteral("SELECT pr_ID FROM ProjectTable WHERE pr_Client = ? AND "
                                                     "pr_Name = ? COLLATE QMNOCASE"),
                                      {clientID, name});
            if (id != 0)
                return notImported(id);
            ProjectListing project(m_db, 0, clientID, name, fieldOf(row, 2), QString(), fieldOf(row, 4),
                                   amountOf(row, 3), amountOf(row, 5));
            project.SetPONum(fieldOf(row, 6));
            return saved(project.Save());
        });
    });
}

void ListImporter::CatImport(bool keepDuplicates)
{
    Trail("ListImporter.CatImport", [&] {
        importRows(QStringLiteral("Billing category"), [&](const QStringList& row) {
            const QString name = fieldOf(row, 0);
            if (name.isEmpty())
                return RowResult::Passed;
            const int id = findByName(QStringLiteral("SELECT bc_ID FROM BillCatTable WHERE bc_Name = ? COLLATE QMNOCASE "
                                                     "AND bc_ID > 0"),
                                      {name});
            if (id < 0 || (id > 0 && keepDuplicates))
                return notImported(id);
            const QString rateText = fieldOf(row, 2);
            const int type = fieldOf(row, 3).compare(QLatin1String("Expense"), Qt::CaseInsensitive) == 0
                                 ? CategoryListing::kTypeExpense
                                 : CategoryListing::kTypeActivity;
            const bool noRate = fieldOf(row, 4).compare(QLatin1String("NR"), Qt::CaseInsensitive) == 0;
            std::unique_ptr<CategoryListing> stored;
            if (id > 0) {
                const auto rows = m_db->SQLSelect(QStringLiteral("SELECT * FROM BillCatTable WHERE bc_ID = ?"), {id});
                if (!rows || rows->AtEnd())
                    return RowResult::Skipped;
                stored = std::make_unique<CategoryListing>(m_db, *rows);
                stored->Name(name);
                stored->ReportAlias = fieldOf(row, 1).isEmpty() ? name : fieldOf(row, 1);
                stored->Type = type;
                stored->NoRate = noRate;
            }
            CategoryListing fresh(m_db, name, 0, type, noRate, fieldOf(row, 1));
            CategoryListing& category = stored ? *stored : fresh;
            // "--" stands for a rate the file does not show.
            if (rateText != QLatin1String("--"))
                category.Rate = Utilities::LocaleVal(rateText);
            return saved(category.Save());
        });
    });
}

void ListImporter::MarkupsImport(bool keepDuplicates)
{
    Trail("ListImporter.MarkupsImport", [&] {
        importRows(QStringLiteral("Markup"), [&](const QStringList& row) {
            const QString name = fieldOf(row, 0);
            if (name.isEmpty())
                return RowResult::Passed;
            const int id = findByName(QStringLiteral("SELECT mu_ID FROM MarkupTable WHERE mu_Name = ? COLLATE QMNOCASE"),
                                      {name});
            if (id < 0 || (id > 0 && keepDuplicates))
                return notImported(id);
            MarkupItem markup(name, fractionOf(fieldOf(row, 1)) * 100.0);
            if (id > 0)
                markup.AssignID(id);
            return saved(markup.Save());
        });
    });
}

void ListImporter::UserImport()
{
    Trail("ListImporter.UserImport", [&] {
        importRows(QStringLiteral("Employee"), [&](const QStringList& row) {
            const QString name = fieldOf(row, 0);
            if (name.isEmpty())
                return RowResult::Passed;
            const int id = findByName(QStringLiteral("SELECT us_ID FROM UserTable WHERE us_Name = ? COLLATE QMNOCASE"),
                                      {name});
            // A timekeeper has nothing but the name in a list file: a
            // stored one is never replaced.
            if (id != 0)
                return notImported(id);
            UserListing user(m_db, name, QString());
            return saved(user.Save());
        });
    });
}
