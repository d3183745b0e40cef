#pragma once

#include "ui/OKCancelCC.h"
#include "ui/ShowHelpBtn.h"

// The button bar of the confirmation dialog: "Yes" (the default button,
// Return and Enter press it, never while it is disabled), "No" (the cancel
// button, Escape presses it while it is shown) at the right end and a "?"
// help button at the left end. The bar hands every press to its owner and
// decides nothing itself.
class HelpConfirmCont : public OKCancelCC {
    Q_OBJECT

public:
    explicit HelpConfirmCont(QWidget* parent = nullptr);

    // Opens the help book at its HelpID ("0" for a new bar) and AnchorName.
    [[nodiscard]] ShowHelpBtn* Help() const { return m_help; }

private:
    ShowHelpBtn* m_help = nullptr;
};
