#pragma once

#include "data/DataEntry.h"

// A time or expense entry made by the invoice code (payment and adjustment
// lines and the like); stored and computed like any other entry.
class InvoiceDataEntry : public DataEntry {
public:
    using DataEntry::DataEntry;
};
