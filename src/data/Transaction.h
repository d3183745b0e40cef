#pragma once

class OBDataBase;

// One change that lands whole or not at all:
//
//     Transaction change(db);
//     if (!change.Begun()) return false;
//     ... statements, returning false on the first failure ...
//     return change.Commit();
//
// Leaving the scope without Commit rolls the change back.
//
// Statements that may run inside a caller's change join it instead:
//
//     Transaction change(db);
//     if (!change.Ready()) return false;
//     ... statements ...
//     return change.Finish();
//
// A joined change is neither committed nor rolled back here: the caller's
// transaction decides, and rolls back on our false answer.
class Transaction {
public:
    explicit Transaction(OBDataBase* database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the transaction was started (false without a connection, when
    // one was already open, or when the file is locked by another program).
    [[nodiscard]] bool Begun() const { return m_begun; }
    // Whether a transaction of the caller's was already open, so the
    // statements belong to that change.
    [[nodiscard]] bool Joined() const { return m_joined; }
    // Whether the statements may run: in our own transaction or the caller's.
    [[nodiscard]] bool Ready() const { return m_begun || m_joined; }

    // Commits; true when the commit succeeded. After a failed commit the
    // change is rolled back.
    bool Commit();
    // Ends the change: true at once when it joined the caller's (that
    // transaction commits later), else Commit.
    bool Finish();

private:
    OBDataBase* m_database;
    bool m_begun = false;
    bool m_joined = false;
    bool m_done = false;
};

// A part of an open transaction that can be undone alone:
//
//     Savepoint part(db);
//     if (!part.Begun()) return false;
//     ... statements, returning false on the first failure ...
//     return part.Release();
//
// Leaving the scope without Release undoes the part's statements; the
// transaction stays open with what came before. A part whose undo fails
// rolls the whole transaction back, so it never lands half done.
class Savepoint {
public:
    explicit Savepoint(OBDataBase* database);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;

    // Whether the part was started (false without an open transaction).
    [[nodiscard]] bool Begun() const { return m_begun; }

    // Keeps the part's statements in the transaction; true when it
    // succeeded. After a failed release the whole transaction is rolled back.
    bool Release();

private:
    OBDataBase* m_database;
    bool m_begun = false;
    bool m_done = false;
};
