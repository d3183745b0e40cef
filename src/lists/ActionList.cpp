#include "lists/ActionList.h"

#include "core/Trail.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

ActionList::ActionList(const QStringList& items, const QString& action, QWidget* parent)
    : QDialog(parent)
    , m_model(new QStringListModel(this))
    , m_prompt(new QLabel(this))
    , m_list(new QListView(this))
{
    QStringList texts;
    for (const QString& item : items) {
        if (!item.isEmpty())
            texts << item;
    }
    m_model->setStringList(texts);
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(260, 200);

    auto* buttons = new QDialogButtonBox(this);
    if (action == QStringLiteral("Employee")) {
        setWindowTitle(QStringLiteral("Select employee"));
        m_prompt->setText(QStringLiteral("Choose existing employee listing"));
        buttons->addButton(QStringLiteral("Select"), QDialogButtonBox::AcceptRole)->setDefault(true);
        if (m_model->rowCount() > 0)
            m_list->setCurrentIndex(m_model->index(0, 0));
    } else {
        buttons->addButton(QDialogButtonBox::Ok)->setDefault(true);
    }
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

int ActionList::ChosenPosition() const
{
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return 0;
    return current.row() + 1;
}

int ActionList::init(const QStringList& items, const QString& action)
{
    return Trail("ActionList.init", [&] {
        ActionList dialog(items, action);
        return dialog.exec() == QDialog::Accepted ? dialog.ChosenPosition() : 0;
    });
}
