#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The data of one LEDES invoice that the data file does not hold: what the
// user confirms on the invoice page of the LEDES information window, plus
// the law firm id the export adds. A code page of that window gives back
// an empty record; only its presence means OK.
struct InvoiceInfo {
    QString Description;
    QDate EndDate;
    QString FirmID;
    int FirstNumber = 0;
    QDate InvoiceDate;
    int InvoiceNum = 0;
    QDate StartDate;
    // The clients whose invoices the user left out of the LEDES file.
    QList<int> LeftOutClients;
};
