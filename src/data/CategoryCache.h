#pragma once

#include <memory>

class CategoryListing;

// The billing categories of the open main data file (DBOps::DataDB) by id,
// read with one query and shared by everything that asks, so that loading
// many entries does not look each one's category up on its own. The cache
// is read again after a row of BillCatTable changed (saved, deleted, moved;
// the wrapper's change stamp tells), after a rollback, and when another data
// file is open. Entries keep the category they were given even after the
// cache has moved on. The objects are shared: code that edits a category
// edits a copy and saves it, never the object handed out here.
namespace CategoryCache {

// The category with the id, by the rules of QMDFiles::FindItemByID: null
// when no row has it or its name is empty, or no data file is open. Id 0
// is the application's standard hourly-rate category, given only while its
// row exists and the standard-rate mode is on; -11 is the invoice category's
// row.
[[nodiscard]] std::shared_ptr<CategoryListing> Find(int id);

// Forgets the categories read; the next Find reads them again.
void Invalidate();

} // namespace CategoryCache
