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
class Transaction {
public:
    explicit Transaction(OBDataBase* database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether the transaction was started (false without a connection, or
    // when the file is locked by another program).
    [[nodiscard]] bool Begun() const { return m_begun; }

    // Commits; true when the commit succeeded. After a failed commit the
    // change is rolled back.
    bool Commit();

private:
    OBDataBase* m_database;
    bool m_begun = false;
    bool m_done = false;
};
