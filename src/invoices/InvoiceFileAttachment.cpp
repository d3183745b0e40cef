/*
 * Reads the connection's trusted_schema setting, turns it off, and only then attaches the file;
 * the destructor undoes the two in reverse order.
 */
#include "invoices/InvoiceFileAttachment.h"

#include "data/QMDQuery.h"
#include "data/RecordSet.h"

InvoiceFileAttachment::InvoiceFileAttachment(OBDataBase& database, const QString& file, const char* label)
    : m_database(database), m_label(label)
{
    // The old setting is read before it is changed, because the destructor turns it back on only
    // where it was on. A failed read counts as off.
    const auto trusted = QMDQuery::selectRows(&m_database, m_label, QStringLiteral("PRAGMA trusted_schema"));
    m_trusted = trusted && !trusted->AtEnd() && trusted->Int(0) != 0;
    if (!QMDQuery::execute(&m_database, m_label, QStringLiteral("PRAGMA trusted_schema = OFF")))
        return;
    m_attached = QMDQuery::execute(&m_database, m_label, QStringLiteral("ATTACH DATABASE ? AS %1").arg(Schema()),
                                   {file});
}

InvoiceFileAttachment::~InvoiceFileAttachment()
{
    if (m_attached)
        QMDQuery::execute(&m_database, m_label, QStringLiteral("DETACH DATABASE %1").arg(Schema()));
    if (m_trusted)
        QMDQuery::execute(&m_database, m_label, QStringLiteral("PRAGMA trusted_schema = ON"));
}
