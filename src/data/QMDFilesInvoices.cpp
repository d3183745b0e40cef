// Invoice lookups of the data-file queries: they read the open invoice file
// (DBOps::InvoiceDB) and, for client names, the main data file. The invoice
// category itself lives with the item lookups.

#include "data/QMDFiles.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"

QString QMDFiles::GetInvoiceClient(int invoiceNumber)
{
    return Trail("QMDFiles.GetInvoiceClient", [&]() -> QString {
        OBDataBase* invoices = DBOps::InvoiceDB();
        if (!invoices)
            return {};
        const auto invoice = invoices->DBSelect(QStringLiteral("SELECT in_Client FROM InvoiceTable WHERE in_Number = ?"),
                                                {invoiceNumber});
        Globals::SQLError(QStringLiteral("QMDFiles.GetInvoiceClient"), invoices);
        if (!invoice || invoice->AtEnd())
            return {};
        const int clientID = invoice->IdxField(0).toInt();
        if (clientID < 1)
            return {};
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return {};
        const auto client = db->DBSelect(QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID = ?"), {clientID});
        Globals::SQLError(QStringLiteral("QMDFiles.GetInvoiceClient"), db);
        if (!client || client->AtEnd())
            return {};
        return client->IdxField(0).toString();
    });
}

QList<int> QMDFiles::GetInvoiceNumbers()
{
    return Trail("QMDFiles.GetInvoiceNumbers", [&] {
        QList<int> numbers;
        OBDataBase* invoices = DBOps::InvoiceDB();
        if (!invoices)
            return numbers;
        const auto rs = invoices->DBSelect(QStringLiteral("SELECT in_Number FROM InvoiceTable"));
        Globals::SQLError(QStringLiteral("QMDFiles.GetInvoiceNumbers"), invoices);
        if (!rs)
            return numbers;
        for (; !rs->AtEnd(); rs->MoveNext())
            numbers << rs->IdxField(0).toInt();
        return numbers;
    });
}

bool QMDFiles::zz_UpdateInvoiceTo1Point8(const QString& file)
{
    Q_UNUSED(file);
    return false;
}
