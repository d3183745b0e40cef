#pragma once

#include "preferences/PrefsPage.h"

// Page 7, "Formats": how money amounts are written (the currency symbol,
// its place, the thousands separator, the amounts that carry the symbol),
// the abbreviations of expense, payment, invoice and retainer entries, and
// how a fixed-rate expense shows where hours would stand.
class FormatsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit FormatsPage(QWidget* parent = nullptr);
};
