#include "app/FileDeleteDlg.h"

#include "core/Globals.h"
#include "core/Trail.h"

#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

FileDeleteDlg::FileDeleteDlg(QuickFiles::Kind kind, QString folder, const QStringList& names, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_folder(std::move(folder)), m_model(new QStandardItemModel(this)),
      m_list(new QListView(this)), m_delete(new QPushButton(QStringLiteral("Delete item"), this))
{
    setObjectName(QStringLiteral("FileDeleteDlg"));
    setWindowTitle(QuickFiles::DeleteTitle(kind));
    // Each row shows the name the user knows and keeps the file name it
    // stands for, so the file is never found again from what is shown.
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        auto* row = new QStandardItem(QuickFiles::ShownName(kind, name));
        row->setData(name, kFileNameRole);
        row->setEditable(false);
        m_model->appendRow(row);
    }
    m_list->setModel(m_model);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setMinimumSize(260, 200);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_delete, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_delete, &QPushButton::clicked, this,
            [this] { TrailHandler("FileDeleteDlg.DeleteButton.Action", [&] { DeleteSelected(); }); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { updateButton(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
    updateButton();
}

FileDeleteDlg* FileDeleteDlg::ShowNew(QuickFiles::Kind kind, const QString& folder, const QStringList& names)
{
    auto* dialog = new FileDeleteDlg(kind, folder, names);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->show();
    return dialog;
}

QStringList FileDeleteDlg::Names() const
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(); ++row)
        names << m_model->item(row)->text();
    return names;
}

void FileDeleteDlg::DeleteSelected()
{
    Trail("FileDeleteDlg.DeleteSelected", [&] {
        const QModelIndex current = m_list->selectionModel()->currentIndex();
        if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
            return;
        const QString name = current.data().toString();
        // A template is a layout the firm may still want: it goes to the
        // Trash, and only once the user said so.
        if (m_kind == QuickFiles::Kind::Template &&
            !Globals::ConfirmDelete(QStringLiteral("Delete the template \"%1\"?").arg(name),
                                QStringLiteral("The template file will be moved to the Trash."), false, this))
            return;
        const QuickFiles::Deletion result =
            QuickFiles::Delete(m_kind, m_folder, current.data(kFileNameRole).toString());
        if (result != QuickFiles::Deletion::Deleted) {
            Globals::MyAlert(QuickFiles::DeletionMessage(result, name), true);
            return;
        }
        m_model->removeRow(current.row());
        // The next deletion is chosen afresh, never the row that moved up.
        m_list->selectionModel()->clearSelection();
        updateButton();
    });
}

void FileDeleteDlg::updateButton()
{
    m_delete->setEnabled(m_list->selectionModel()->hasSelection());
}
