#pragma once

#include "preferences/PrefsPage.h"

class FilePathContainer;
class QCheckBox;
class QComboBox;
class QPushButton;

// Page 17, "Invoice printing": where a new invoice shows the amount due,
// client names in project names, what it omits, its header and project
// totals, and the default background PDF file with its first-page option.
class InvoicePrintingPage : public PrefsPage {
    Q_OBJECT
public:
    explicit InvoicePrintingPage(QWidget* parent = nullptr);

    // Shows the stored background file again: it may have moved, or its
    // volume may have been mounted or removed since. Stores nothing.
    void Fill() override;

    // Makes the file the default invoice background (empty: none).
    void SetInvBkgdFile(const QString& file);

    [[nodiscard]] QComboBox* AmountDueMenu() const { return m_amountDue; }
    [[nodiscard]] QCheckBox* IncludeClientNamesBox() const { return m_includeClientNames; }
    [[nodiscard]] QCheckBox* OmitDateBox() const { return m_omitDate; }
    [[nodiscard]] QCheckBox* OmitNumberBox() const { return m_omitNumber; }
    [[nodiscard]] QCheckBox* HeaderFirstPageBox() const { return m_headerFirstPage; }
    [[nodiscard]] QCheckBox* OmitProjectTotalsBox() const { return m_omitProjectTotals; }
    [[nodiscard]] QCheckBox* ProjectWordBox() const { return m_projectWord; }
    [[nodiscard]] QCheckBox* BackgroundFirstPageBox() const { return m_backgroundFirstPage; }
    [[nodiscard]] FilePathContainer* BackgroundDisplay() const { return m_background; }
    [[nodiscard]] QPushButton* BrowseButton() const { return m_browse; }
    [[nodiscard]] QPushButton* NoneButton() const { return m_none; }

private:
    void showBackground();
    void browse();

    QComboBox* m_amountDue;
    QCheckBox* m_includeClientNames;
    QCheckBox* m_omitDate;
    QCheckBox* m_omitNumber;
    QCheckBox* m_headerFirstPage;
    QCheckBox* m_omitProjectTotals;
    QCheckBox* m_projectWord;
    QCheckBox* m_backgroundFirstPage;
    FilePathContainer* m_background;
    QPushButton* m_none;
    QPushButton* m_browse;
};
