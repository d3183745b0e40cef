#pragma once

#include "data/EntryType.h"
#include "lists/CategoryEditForm.h"

#include <QDialog>
#include <array>
#include <memory>

class CategoryListing;
class MarkupPop;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The billing category editor: name, report alias, the LEDES activity code
// while time is exported as LEDES, rate, markup, type, the per-unit flag of
// an expense, the apply-to-retainer flag and one flag per tax with a rate.
// On OK it builds the category through CategoryEditForm and keeps the
// window open while that refuses it; nothing is stored here.
class QMMCategoryInfoWin : public QDialog {
    Q_OBJECT

public:
    // The category, or a new activity named name when null.
    // newType: the type a new category starts with.
    QMMCategoryInfoWin(const CategoryListing* listing, const QString& name, QWidget* parent = nullptr,
                       EntryType newType = EntryType::Activity);
    ~QMMCategoryInfoWin() override;

    [[nodiscard]] std::shared_ptr<CategoryListing> Result() const { return m_result; }
    [[nodiscard]] QLineEdit* NameField() const { return m_name; }
    [[nodiscard]] QLineEdit* AliasField() const { return m_alias; }
    [[nodiscard]] QLineEdit* CodeField() const { return m_code; }
    [[nodiscard]] QLineEdit* RateField() const { return m_rate; }
    [[nodiscard]] MarkupPop* MarkupField() const { return m_markup; }
    // 0 Activity, 1 Expense, 2 Retainer.
    [[nodiscard]] QRadioButton* TypeButton(int index) const { return m_typeButtons.at(index); }
    [[nodiscard]] QCheckBox* TaxBox(int n) const { return m_taxes.at(n); }
    [[nodiscard]] QCheckBox* PerUnitBox() const { return m_perUnit; }
    [[nodiscard]] QCheckBox* RetainerBox() const { return m_retainer; }
    [[nodiscard]] QPushButton* OKButton() const { return m_ok; }

    // The fields as they stand.
    [[nodiscard]] CategoryEditFields Fields() const;

    void accept() override;
    // Keeps the window's place for the next one.
    void done(int result) override;

    // Shown modally; the category on OK, null on Cancel.
    static std::shared_ptr<CategoryListing> Init(const CategoryListing* listing, const QString& name,
                                                 EntryType newType = EntryType::Activity);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Show(const CategoryEditFields& fields);
    // Shows the boxes of the chosen type and enables the rate and OK.
    void CheckControls();
    void TypeChosen();
    void PerUnitChanged();
    void NameLeft();
    void RateLeft();
    void MarkupChanged();

    CategoryEditForm m_form;
    QLineEdit* m_name;
    QLineEdit* m_alias;
    QLabel* m_codeLabel;
    QLineEdit* m_code;
    QLabel* m_rateLabel;
    QLineEdit* m_rate;
    MarkupPop* m_markup;
    QLabel* m_pct;
    std::array<QRadioButton*, 3> m_typeButtons{};
    std::array<QCheckBox*, 3> m_taxes{};
    QCheckBox* m_perUnit;
    QCheckBox* m_retainer;
    QPushButton* m_ok = nullptr;
    // The rate last accepted, shown again when the per-unit box is checked.
    QString m_lastRate;
    bool m_filling = false;
    // The user typed in the name or the rate.
    bool m_dirty = false;
    // The rate-change question came up in this window.
    bool m_askedRate = false;
    std::shared_ptr<CategoryListing> m_result;
};
