#pragma once

#include <QtGlobal>

#include <functional>

class DataEntry;
class OBDataBase;

// Re-rating entries from the current billing rates, one rule for every
// caller (the data viewer's Re-rate and the start-up of the program).
//
// An entry takes the rate of BillingRates for its client, category and
// timekeeper when there is one above 0, else its category's own rate (for
// the standard hourly-rate category, the client's or project's standard rate
// that its charges follow), and its charges from that very rate: markup,
// taxes (by the current tax rates) and total are recomputed with them, so
// the stored rate and charges always agree. An amount entered as such (a
// category without a rate) keeps its rate and amount, and its taxes and
// total are figured by the same rule. Entries already invoiced or exported
// (their money has left the program), retainer money and entries whose
// category is gone are left as they are, and so is an entry whose stored
// rate and amounts come out the same.
namespace EntryRerate {

// Gives the loaded entry its current rate and its charges from that rate,
// unless the rule leaves it as it is; changed tells whether its rate or an
// amount it stores now differs. Saves nothing. False when a statement
// failed.
bool Rerate(OBDataBase* database, DataEntry& entry, bool& changed);

// Re-rates the entry with that row id (none: nothing happens) and saves it
// when it changed; changed (when given) tells whether it did. False when a
// statement failed; the database's error state says why. Runs in the
// caller's transaction, if any.
bool RerateEntry(OBDataBase* database, int entryID, bool* changed = nullptr);

// Told now and then while many entries are figured: the id of the entry
// reached and the highest id there is (entries are read in id order).
using Progress = std::function<void(qint64 reached, qint64 last)>;

// Re-rates every entry with a billing category above 0 that is neither
// invoiced nor exported (an amount entered as such has its taxes figured),
// reading them in one pass in bounded memory and writing only the money of
// those that changed; refigured, when given, receives how many that was.
// False when a statement failed. Runs in the caller's transaction, if any,
// so a caller that holds one keeps the change whole.
bool RerateAll(OBDataBase* database, int* refigured = nullptr, const Progress& progress = {});

// The re-rate of the start-up: every entry when the rates or tax settings
// moved since the entries were last figured (or the file was never marked),
// else only the entries added since; then the file is marked with what they
// are figured with now. The same answers as RerateAll, in the caller's
// transaction, if any.
bool RerateWhereChanged(OBDataBase* database, int* refigured = nullptr, const Progress& progress = {});

} // namespace EntryRerate
