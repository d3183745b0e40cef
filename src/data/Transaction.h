#pragma once

#include <QAnyStringView>
#include <QString>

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
//
// Given the caller's "Class.Method" label, a change logs its own failures to
// the SQL error log: a start or commit that fails, and the failure that ends
// a change given up through Fail.
class Transaction {
public:
    // A write takes the file's write lock at once (a locked file fails at
    // the start, not halfway through); a read sees one state of the file
    // and takes no lock until it writes.
    enum class Mode { Write, Read };

    explicit Transaction(OBDataBase* database, QAnyStringView label = {}, Mode mode = Mode::Write);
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
    // Gives the change up after a failed step: logs the failure the step
    // left under the label and rolls our own transaction back now (a joined
    // one is rolled back by the caller's). Always false, for `return`.
    bool Fail();

private:
    void logFailure() const;

    OBDataBase* m_database;
    QString m_label;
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
