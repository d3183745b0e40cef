#pragma once

#include "preferences/PrefsPage.h"

class MarkupPop;

// Page 5, "Hourly billing": whether hourly rates are set per client or per
// project (the standard rate mode; off while hourly billing is off) and the
// defaults of the standard hourly rate: its name, the retainer, its markup
// and the taxes that apply to it.
class HourlyBillingPage : public PrefsPage {
    Q_OBJECT
public:
    explicit HourlyBillingPage(QWidget* parent = nullptr);

    // Lists the markups of the data file again.
    void Fill() override;

private:
    void showMarkup();
    void chooseMarkup(int row);
    void enableControls();

    MarkupPop* m_markup = nullptr;
    QList<QWidget*> m_rateControls;
    QList<QWidget*> m_taxBoxes;
};
