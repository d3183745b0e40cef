#include "data/Transaction.h"

#include "core/FailureLogs.h"
#include "data/OBDataBase.h"

Transaction::Transaction(OBDataBase* database, QAnyStringView label, Mode mode)
    : m_database(database)
    , m_label(label.toString())
{
    m_joined = m_database && m_database->InTransaction();
    m_begun = m_database && !m_joined
        && (mode == Mode::Read ? m_database->Execute(QStringLiteral("BEGIN DEFERRED")) : m_database->Begin());
    if (m_database && !m_joined && !m_begun)
        logFailure();
}

void Transaction::logFailure() const
{
    if (!m_label.isEmpty() && m_database->Error())
        Globals::SQLError(m_label, m_database);
}

Transaction::~Transaction()
{
    if (m_begun && !m_done)
        m_database->Rollback();
}

bool Transaction::Commit()
{
    if (!m_begun || m_done)
        return false;
    m_database->Commit();
    const bool committed = !m_database->Error() && !m_database->InTransaction();
    if (!committed) {
        logFailure();
        m_database->Rollback();
    }
    m_done = true;
    return committed;
}

bool Transaction::Finish()
{
    return m_joined || Commit();
}

bool Transaction::Fail()
{
    if (m_database && !m_done)
        logFailure();
    if (m_begun && !m_done)
        m_database->Rollback();
    m_done = true;
    return false;
}

Savepoint::Savepoint(OBDataBase* database) : m_database(database)
{
    m_begun = m_database && m_database->BeginSavepoint();
}

Savepoint::~Savepoint()
{
    if (m_begun && !m_done && !m_database->RollbackToSavepoint())
        m_database->Rollback();
}

bool Savepoint::Release()
{
    if (!m_begun || m_done)
        return false;
    m_done = true;
    if (m_database->ReleaseSavepoint())
        return true;
    m_database->Rollback();
    return false;
}
