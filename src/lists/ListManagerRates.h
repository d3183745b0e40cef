#pragma once

#include <QString>
#include <optional>

class QWidget;

// A default billing rate typed in the list manager's rate field and not yet
// stored. It belongs to the listing whose rate the field showed while it was
// typed (its list and id), never to a row: rows move when a list is sorted
// or read again.
struct PendingRate {
    int list = -1; // ListManagerLists::kClients or kProjects; -1: nothing pending
    qint64 id = 0;
    QString text;

    [[nodiscard]] bool IsPending() const { return list >= 0; }
    void Clear() { *this = PendingRate(); }
};

// The rules of the rate row under the client or project list.
namespace ListManagerRates {

// The list whose listings keep the default rates: the clients while
// kStandardRateMode is 1, the projects while it is 2; -1 otherwise.
[[nodiscard]] int RateList();

// The amount a typed rate text shows: digits with the locale's group
// separators and decimal symbol, an optional leading minus. Nothing for an
// empty or blank text and for one that is no number ("-", "1.2.3", "abc").
[[nodiscard]] std::optional<double> ReadRate(const QString& text);

// The listing's stored default rate as the field shows it (the money
// format without the symbol); "" when no data file is open or the listing
// is not found.
[[nodiscard]] QString RateText(int list, qint64 id);

// Stores the rate on the listing (a client or a project); false without a
// data file, when the listing is not found or when the save failed.
bool StoreRate(int list, qint64 id, double rate);

// Stores the listing's own rate again, as it is kept (a listing without a
// rate takes 0): the field's text, rounded when cents are hidden, is never
// read back. False as StoreRate, and told with "There was a problem saving
// this rate change."
bool StoreShownRate(int list, qint64 id);

// Stores the pending rate on its listing. An empty or unreadable text is
// refused with "Enter a billing rate amount.", a failed store told with
// "There was a problem saving this rate change."; true when stored.
bool SavePending(const PendingRate& pending);

// What became of a typed rate when the user was asked.
enum class Outcome {
    Stored,  // stored on its listing; no longer pending
    Dropped, // not stored; no longer pending
    Kept,    // could not be stored (refused or failed, and told): still pending
};

// Before the typed rate is left behind (another row chosen, the list read
// again): "Do you want to save your billing rate changes?" Yes stores it on
// its listing, No drops it. Nothing pending: Dropped, nothing asked.
Outcome AskBeforeLeaving(PendingRate& pending, QWidget* parent = nullptr);

// Before the window closes with a typed rate: Save (as above), Don't Save
// (dropped) or Cancel. True when the window may close.
bool AskBeforeClosing(PendingRate& pending, QWidget* parent = nullptr);

} // namespace ListManagerRates
