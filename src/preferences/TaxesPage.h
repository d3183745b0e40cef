#pragma once

#include "preferences/PrefsPage.h"

// Page 6, "Taxes": up to three taxes, each a rate in percent and a name,
// whether they are cumulative and what they are charged on. A tax row is
// usable once the tax before it has a rate.
class TaxesPage : public PrefsPage {
    Q_OBJECT
public:
    explicit TaxesPage(QWidget* parent = nullptr);

    // A tax whose name is empty takes its default name ("Tax 1" to "Tax 3"),
    // which its field then shows and the preferences file keeps.
    void Fill() override;
    void Leaving() override;

private:
    void enableRows();
    void nameUnnamedTaxes();

    QList<QWidget*> m_tax2Row;
    QList<QWidget*> m_tax3Row;
    QList<QWidget*> m_taxBase;
    QWidget* m_cumulative = nullptr;
};
