#pragma once

// A main data file and an invoice file beside it, both made and opened as
// the program makes them, for tests of what an invoice writes.

#include "data/QueriesTestFile.h"

#include <QCryptographicHash>
#include <QFile>

class InvoiceFiles : public QueriesTestFile {
protected:
    InvoiceFiles()
    {
        invoicePath = folders.DataFile(QStringLiteral("Invoices.qmmi"));
        EXPECT_TRUE(DBOps::NewInvoiceFile(invoicePath));
        inv = DBOps::InvoiceDB();
        EXPECT_TRUE(inv);
    }

    // The bytes of both files, hashed.
    [[nodiscard]] QByteArray FilesHash() const
    {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        for (const QString& path : {DBOps::gDataFile(), invoicePath}) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            hash.addData(file.readAll());
        }
        return hash.result();
    }

    void InvExec(const QString& sql, const QVariantList& values = {}) const
    {
        EXPECT_TRUE(inv->Execute(sql, values)) << sql.toStdString() << ": " << inv->ErrorMessage().toStdString();
    }

    [[nodiscard]] QVariant InvValue(const QString& sql, const QVariantList& values = {}) const
    {
        auto rs = inv->DBSelect(sql, values);
        EXPECT_TRUE(rs) << sql.toStdString() << ": " << inv->ErrorMessage().toStdString();
        return (!rs || rs->AtEnd()) ? QVariant() : rs->IdxField(0);
    }

    QString invoicePath;
    OBDataBase* inv = nullptr;
};
