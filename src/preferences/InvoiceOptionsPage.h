#pragma once

#include "preferences/InvoiceCategoryRename.h"
#include "preferences/PrefsPage.h"

#include <array>

class ColorChooserRect;
class QCheckBox;
class QComboBox;
class QLineEdit;

// Page 14, "Invoice options": where a new invoice shows the amount due,
// project names without their client, the three ages and colours in which
// the invoices window marks overdue invoices, and the name of the invoice
// category, which the data file takes when the preferences are saved.
class InvoiceOptionsPage : public PrefsPage {
    Q_OBJECT
public:
    explicit InvoiceOptionsPage(QWidget* parent = nullptr);

    // Renames the data file's invoice category when its name was changed,
    // and tells what was renamed or why nothing could be.
    void Leaving() override;

    [[nodiscard]] QCheckBox* JobNumberBox() const { return m_jobNumber; }
    [[nodiscard]] QComboBox* AmountDueMenu() const { return m_amountDue; }
    [[nodiscard]] QCheckBox* ExcludeClientNamesBox() const { return m_excludeClientNames; }
    // Row 0 to 2 of the overdue listing colours.
    [[nodiscard]] QLineEdit* OverdueDaysField(int row) const { return m_overdueDays.at(row); }
    [[nodiscard]] ColorChooserRect* OverdueColorSwatch(int row) const { return m_overdueColor.at(row); }
    [[nodiscard]] QLineEdit* CategoryNameField() const { return m_categoryName; }

private:
    QCheckBox* m_jobNumber;
    QComboBox* m_amountDue;
    QCheckBox* m_excludeClientNames;
    std::array<QLineEdit*, 3> m_overdueDays{};
    std::array<ColorChooserRect*, 3> m_overdueColor{};
    QLineEdit* m_categoryName;
    InvoiceCategoryRename m_rename;
    bool m_leaving = false;
};
