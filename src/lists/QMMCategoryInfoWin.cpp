#include "lists/QMMCategoryInfoWin.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "lists/ListEditorChecks.h"
#include "ui/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QMMCategoryInfoWin::QMMCategoryInfoWin(const CategoryListing* listing, const QString& name, QWidget* parent)
    : QDialog(parent)
    // The record shown is a copy: categories handed out are shared.
    , m_category(listing ? std::make_shared<CategoryListing>(*listing)
                         : std::make_shared<CategoryListing>(DBOps::DataDB(), name, 0.0))
    , m_name(new QLineEdit(m_category->Name(), this))
    , m_type(new QComboBox(this))
    , m_rate(new QDoubleSpinBox(this))
{
    setWindowTitle(listing ? QStringLiteral("Edit Billing Category") : QStringLiteral("New Billing Category"));
    m_name->setMinimumWidth(260);
    for (int type : {CategoryListing::kTypeActivity, CategoryListing::kTypeExpense, CategoryListing::kTypeRetainer})
        m_type->addItem(App::CategoryTypeToString(type), type);
    m_type->setCurrentIndex(std::max(m_type->findData(m_category->Type), 0));
    m_rate->setRange(0, 1e9);
    m_rate->setDecimals(2);
    m_rate->setValue(m_category->Rate);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Category name:"), m_name);
    form->addRow(QStringLiteral("Type:"), m_type);
    form->addRow(QStringLiteral("Rate:"), m_rate);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

QMMCategoryInfoWin::~QMMCategoryInfoWin() = default;

void QMMCategoryInfoWin::accept()
{
    TrailHandler("QMMCategoryInfoWin.accept", [&] {
        auto category = std::make_shared<CategoryListing>(*m_category);
        category->Name(m_name->text().trimmed());
        category->Type = m_type->currentData().toInt();
        category->Rate = m_rate->value();
        // A retainer never has a rate of its own.
        if (category->Type == CategoryListing::kTypeRetainer) {
            category->Rate = 0;
            category->NoRate = true;
        }
        const QString problem = ListEditorChecks::CategoryProblem(*category);
        if (!problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return;
        }
        m_result = std::move(category);
        QDialog::accept();
    });
}

std::shared_ptr<CategoryListing> QMMCategoryInfoWin::Init(const CategoryListing* listing, const QString& name)
{
    return Trail("QMMCategoryInfoWin.Init", [&]() -> std::shared_ptr<CategoryListing> {
        QMMCategoryInfoWin dialog(listing, name);
        return dialog.exec() == QDialog::Accepted ? dialog.Result() : nullptr;
    });
}
