#pragma once

#include <QStringList>
#include <optional>

// The billing categories the user excluded from the list manager and the
// list exports: ExcludedCategoriesTable of the main data file, one row per
// category name (exc_CategoryName). Names, not ids: a category renamed after
// it was excluded is no longer excluded.
namespace ExcludedCategories {

// The stored names that are not empty, in the engine's row order. With
// create, the table is made when it is missing; without, a missing table
// holds none. Nothing (nullopt) without a data file, when the table cannot
// be made or when the query failed (logged).
[[nodiscard]] std::optional<QStringList> Read(bool create);

// Replaces the stored list with the names, in one transaction that also
// makes the table when it is missing. False without a data file or when a
// statement failed (logged); the stored list is then as it was.
bool Store(const QStringList& names);

} // namespace ExcludedCategories
