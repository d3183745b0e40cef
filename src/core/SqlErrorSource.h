#pragma once

#include <QString>

// What the SQL error log needs of a database: the error state its last
// statement left. The database wrapper of the data layer implements it, so
// the log can stay below that layer.
class SqlErrorSource {
public:
    virtual ~SqlErrorSource() = default;

    // The result code of the last statement; 0 when it succeeded or when no
    // database is open.
    [[nodiscard]] virtual int ErrorCode() const = 0;

    // The message of the last statement's failure; empty when there is none.
    [[nodiscard]] virtual QString ErrorMessage() const = 0;
};
