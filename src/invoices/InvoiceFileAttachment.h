#pragma once

#include <QString>

class OBDataBase;

// The open invoice file attached to the main data file's connection for the
// life of the object, so that statements over both files land in one
// transaction. The connection's trust of schema code is turned off while an
// outside file is attached, and put back afterwards. The invoice tables are
// reached as "<Schema()>.Table", the data tables as "main.Table".
class InvoiceFileAttachment {
public:
    // Attaches the file under Schema(); label names the caller in the SQL
    // error log.
    InvoiceFileAttachment(OBDataBase& database, const QString& file, const char* label);
    ~InvoiceFileAttachment();
    InvoiceFileAttachment(const InvoiceFileAttachment&) = delete;
    InvoiceFileAttachment& operator=(const InvoiceFileAttachment&) = delete;

    [[nodiscard]] bool Attached() const { return m_attached; }
    // The name the invoice file is attached under.
    [[nodiscard]] static QString Schema() { return QStringLiteral("inv"); }

private:
    OBDataBase& m_database;
    const char* m_label;
    bool m_attached = false;
    bool m_trusted = false;
};
