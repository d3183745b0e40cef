// Invoice lookups of the data-file queries: they read the open invoice file
// (DBOps::InvoiceDB) and, for client names, the main data file. The invoice
// category itself lives with the item lookups.

#include "data/QMDFiles.h"

#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"

QString QMDFiles::GetInvoiceClient(int invoiceNumber)
{
    return Trail("QMDFiles.GetInvoiceClient", [&]() -> QString {
        const char* const label = "QMDFiles.GetInvoiceClient";
        const auto invoice =
            QMDQuery::selectRows(DBOps::InvoiceDB(), label,
                                 QStringLiteral("SELECT in_Client FROM InvoiceTable WHERE in_Number = ?"), {invoiceNumber});
        if (!invoice || invoice->AtEnd())
            return {};
        const int clientID = invoice->IdxField(0).toInt();
        if (clientID < 1)
            return {};
        const auto client = QMDQuery::selectRows(DBOps::DataDB(), label,
                                                 QStringLiteral("SELECT cl_Name FROM ClientTable WHERE cl_ID = ?"), {clientID});
        if (!client || client->AtEnd())
            return {};
        return client->IdxField(0).toString();
    });
}

QList<int> QMDFiles::GetInvoiceNumbers()
{
    return Trail("QMDFiles.GetInvoiceNumbers", [&] {
        QList<int> numbers;
        const auto rs = QMDQuery::selectRows(DBOps::InvoiceDB(), "QMDFiles.GetInvoiceNumbers",
                                             QStringLiteral("SELECT in_Number FROM InvoiceTable"));
        if (!rs)
            return numbers;
        for (; !rs->AtEnd(); rs->MoveNext())
            numbers << rs->IdxField(0).toInt();
        return numbers;
    });
}
