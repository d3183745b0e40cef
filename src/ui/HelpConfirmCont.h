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
    static constexpr int kDesignWidth = 331;
    static constexpr int kDesignHeight = 40;

    explicit HelpConfirmCont(QWidget* parent = nullptr);

    // Opens the help book at its HelpID ("0" for a new bar) and AnchorName.
    [[nodiscard]] ShowHelpBtn* Help() const { return m_help; }

protected:
    // Yes and No stay at the right end, the help button at its distance
    // from the bottom.
    void placeButtons() override;

private:
    ShowHelpBtn* m_help = nullptr;
};
