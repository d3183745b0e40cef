#pragma once

#include <QString>

class OBDataBase;

// Replaces the clients, projects, billing categories and markups of the open
// main data file with those of the companion timekeeping program's data file.
//
// The companion file comes from outside: it is first opened read-only and
// defensively to check that the four lists are plain tables (no views, no
// virtual tables, no triggers on them), then attached to the data file's
// connection by a bound path, checked again inside the change, and the four
// lists are emptied and copied in one transaction. Any failure rolls the
// whole change back, so the lists land whole or not at all.
class CompanionLists {
public:
    enum class Outcome {
        Copied,         // committed
        Unreadable,     // not a file that opens as a database
        NotPlainTables, // a list missing, or not a plain table, or with a trigger
        AttachFailed,   // it could not be attached; nothing was changed
        CopyFailed,     // a statement failed; everything was rolled back
    };

    // Copies the lists into the data file open in target; the failed
    // statement, if any, goes to the SQL error log, and why it failed to
    // cause (when given), read before the rollback.
    static Outcome Copy(OBDataBase& target, const QString& companionFile, QString* cause = nullptr);

    // What the user is told when the copy did not happen; empty for Copied.
    // A copy the data file refused names the data file of target and why
    // (its disk full, or the cause Copy gave), in the words of the shared
    // teller; a companion that could not be attached is named with why.
    [[nodiscard]] static QString FailureMessage(Outcome outcome, const QString& fileName,
                                                const OBDataBase* target = nullptr, const QString& cause = {});
    // Whether that alert beeps.
    [[nodiscard]] static bool FailureBeeps(Outcome outcome);
};
