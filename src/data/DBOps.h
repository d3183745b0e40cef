#pragma once

#include <memory>

class OBDataBase;

// The databases the program has open.
namespace DBOps {

// The open main data file's database, or null while none is open.
[[nodiscard]] OBDataBase* DataDB();

// Keeps the main data file's database (null: none), releasing the one held
// before, and makes it the database the SQL error log looks at by default.
void SetDataDB(std::unique_ptr<OBDataBase> database);

} // namespace DBOps
