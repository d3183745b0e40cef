#pragma once

#include "invoices/InvoiceSetup.h"
#include "invoices/InvoiceSetupChoices.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;

// The invoice setup window's page "Options": where the amount due shows and
// the flags of the invoice's layout (client names, the omitted number, date
// and project totals, the header and the background on the first page
// only). They open at their defaults, "Set As Defaults" makes the page's
// values the defaults, and a user's change is recorded for the invoice's
// layout; a template's presets change the controls alone.
class InvoiceSetupOptionsPage : public QWidget {
    Q_OBJECT

public:
    explicit InvoiceSetupOptionsPage(InvoiceSetup& setup, QWidget* parent = nullptr);

    // The controls take their defaults.
    void Fill();
    // The controls show a template's presets; the invoice and the recorded
    // layout changes stay as they are.
    void ApplyPresets(const InvoiceSetup::TemplatePresets& presets);
    // The page's choices; setting them acts as the user's changes do (each
    // is recorded for the invoice's layout).
    [[nodiscard]] InvoiceOptionChoices Choices() const;
    void SetChoices(const InvoiceOptionChoices& choices);
    // The background choice is offered for a layout with a background.
    void OfferBackgroundChoice(bool offered);

private:
    // The controls, named for the tests that click them.
    QComboBox* AmountDueChoicePM = nullptr;
    QCheckBox* IncludeClientNamesCB = nullptr;
    QCheckBox* OmitInvDateCB = nullptr;
    QCheckBox* OmitInvNum = nullptr;
    QCheckBox* OmitProjTotals = nullptr;
    QCheckBox* HeaderOnFirstPgCB = nullptr;
    QCheckBox* BackgroundOnFirstPageOnlyCB = nullptr;
    QPushButton* SetDefaultsBtn = nullptr;

    void connectHandlers();
    void SetDefaultsBtn_Action();

    InvoiceSetup& m_setup;
};
