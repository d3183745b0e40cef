#pragma once

#include <QDialog>
#include <memory>

class CategoryListing;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;

// The billing category editor: name, type and rate. On OK it builds a copy
// of the category with the fields, keeping its id and every other
// property, once the editor's checks pass; nothing is stored here.
class QMMCategoryInfoWin : public QDialog {
    Q_OBJECT

public:
    // The category, or a new activity named name when null.
    QMMCategoryInfoWin(const CategoryListing* listing, const QString& name, QWidget* parent = nullptr);
    ~QMMCategoryInfoWin() override;

    [[nodiscard]] std::shared_ptr<CategoryListing> Result() const { return m_result; }
    [[nodiscard]] QLineEdit* NameField() const { return m_name; }
    [[nodiscard]] QComboBox* TypeBox() const { return m_type; }
    [[nodiscard]] QDoubleSpinBox* RateField() const { return m_rate; }

    void accept() override;

    // Shown modally; the category on OK, null on Cancel.
    static std::shared_ptr<CategoryListing> Init(const CategoryListing* listing, const QString& name);

private:
    std::shared_ptr<CategoryListing> m_category;
    QLineEdit* m_name;
    QComboBox* m_type;
    QDoubleSpinBox* m_rate;
    std::shared_ptr<CategoryListing> m_result;
};
