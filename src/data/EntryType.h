#pragma once

#include <QString>
#include <array>

// The kinds of entry and of billing category. The values are the numbers
// DataEntryTable (de_Type), DLEntriesTable and BillCatTable store; they never
// change. A stored number outside the list is kept as it is (the type holds
// any int), so a row read and written again keeps its number.
enum class EntryType {
    Activity = 0,
    Expense = 1,
    // The entries and the category of saved invoices in the data file.
    Invoice = 3,
    Retainer = -4,
    // Lines added to an invoice, as the invoice file's ind_TypeCode and the
    // report rows gathered from it carry them.
    Payment = 47,
    Adjustment = 54,
};

// Everything that sets one entry type apart from the others.
struct EntryTypeTraits {
    EntryType type;
    // The name the category lists show and the list files carry; empty for
    // a type the user never picks.
    const char* name;
};

inline constexpr std::array<EntryTypeTraits, 6> kEntryTypeTraits{{
    {EntryType::Activity, "Activity"},
    {EntryType::Expense, "Expense"},
    {EntryType::Invoice, ""},
    {EntryType::Retainer, "Retainer"},
    {EntryType::Payment, ""},
    {EntryType::Adjustment, ""},
}};

// The row of an entry type; nothing for a number outside the list. A switch
// with no default, so a new type without its row is a compiler warning.
constexpr const EntryTypeTraits* FindTraits(EntryType type)
{
    switch (type) {
    case EntryType::Activity:
        return &kEntryTypeTraits[0];
    case EntryType::Expense:
        return &kEntryTypeTraits[1];
    case EntryType::Invoice:
        return &kEntryTypeTraits[2];
    case EntryType::Retainer:
        return &kEntryTypeTraits[3];
    case EntryType::Payment:
        return &kEntryTypeTraits[4];
    case EntryType::Adjustment:
        return &kEntryTypeTraits[5];
    }
    return nullptr;
}

// The number an entry type is stored as.
constexpr int StoredNumber(EntryType type) { return static_cast<int>(type); }

// The entry type of a stored number, kept as it is even when it names no
// listed type.
constexpr EntryType EntryTypeFromStored(int stored) { return static_cast<EntryType>(stored); }

// "Activity", "Expense" or "Retainer"; "" for any other type.
inline QString EntryTypeName(EntryType type)
{
    const EntryTypeTraits* row = FindTraits(type);
    return row ? QString::fromLatin1(row->name) : QString();
}

namespace EntryTypeChecks {
constexpr bool EachRowOnce()
{
    for (const EntryTypeTraits& row : kEntryTypeTraits) {
        if (FindTraits(row.type) != &row)
            return false;
    }
    return true;
}
static_assert(EachRowOnce(), "each entry type has exactly one row, at its place in the table");
static_assert(!FindTraits(EntryTypeFromStored(2)), "unlisted numbers have no row");
static_assert(StoredNumber(EntryTypeFromStored(-4)) == -4 && StoredNumber(EntryType::Invoice) == 3);
} // namespace EntryTypeChecks
