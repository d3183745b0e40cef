#include "lists/ActionList.h"

#include "core/Globals.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace ActionListFiles {

std::optional<QString> PathInFolder(const QString& folder, const QString& name, const QString& extension)
{
    const QString fileName = name + extension;
    if (folder.isEmpty() || name.isEmpty() || fileName.contains(QLatin1Char('/')) ||
        fileName.contains(QLatin1Char('\\')) || fileName == QStringLiteral(".") || fileName == QStringLiteral(".."))
        return std::nullopt;
    const QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (info.fileName() == fileName)
            return info.absoluteFilePath();
    }
    return std::nullopt;
}

bool DeleteInFolder(const QString& folder, const QString& name, const QString& extension)
{
    const auto path = PathInFolder(folder, name, extension);
    if (!path)
        return false;
    QFile::remove(*path);
    return !QFileInfo::exists(*path);
}

std::optional<DeleteKind> DeleteKindOf(const QString& action)
{
    if (action == QStringLiteral("Delete Quick Invoice"))
        return DeleteKind{Globals::GetQuickInvoicesFolder(), QStringLiteral(".xml"),
                          QStringLiteral("There was a problem deleting the selected Quick Invoice file.")};
    if (action == QStringLiteral("Delete Quick Report"))
        return DeleteKind{Globals::GetQuickReportsFolder(), QStringLiteral(".xml"),
                          QStringLiteral("There was a problem deleting the selected Quick Report file.")};
    return std::nullopt;
}

} // namespace ActionListFiles

namespace {

QString titleOf(const QString& action)
{
    if (action == QStringLiteral("Employee"))
        return QStringLiteral("Select employee");
    if (action == QStringLiteral("SpellCheckIgnoreList"))
        return QStringLiteral("Delete Ignored Words");
    return action;
}

} // namespace

ActionList::ActionList(const QStringList& items, const QString& action, QWidget* parent, const QString& folder)
    : QDialog(parent)
    , m_action(action)
    , m_folder(folder)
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
    m_list->setMinimumSize(200, 200);
    setWindowTitle(titleOf(action));

    const bool choosing = action == QStringLiteral("Employee");
    m_prompt->setText(choosing ? QStringLiteral("Choose existing employee listing") : QStringLiteral("Delete item"));
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(choosing ? QStringLiteral("Select") : QStringLiteral("Delete"),
                              QDialogButtonBox::ActionRole);
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    auto* done = buttons->addButton(choosing ? QStringLiteral("Cancel") : QStringLiteral("Done"),
                                    QDialogButtonBox::RejectRole);
    connect(done, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, [this] { TrailHandler("ActionList.btns.HandleOKPress", [this] { Act(false); }); });
    connect(m_list, &QListView::doubleClicked, this,
            [this] { TrailHandler("ActionList.lb.DoubleClick", [this] { Act(m_action != QStringLiteral("Employee")); }); });
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        TrailHandler("ActionList.lb.Change", [this] { m_ok->setEnabled(m_list->selectionModel()->hasSelection()); });
    });
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(0, 0));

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

QStringList ActionList::Names() const { return m_model->stringList(); }

void ActionList::removeSelected()
{
    const int row = ChosenPosition() - 1;
    m_model->removeRow(row);
    m_list->selectionModel()->clearSelection();
    if (m_model->rowCount() > 0)
        m_list->setCurrentIndex(m_model->index(std::min(row, m_model->rowCount() - 1), 0));
    m_ok->setEnabled(m_list->selectionModel()->hasSelection());
}

void ActionList::Act(bool confirm)
{
    Trail("ActionList.Act", [&] {
        const int position = ChosenPosition();
        if (position == 0)
            return;
        if (m_action == QStringLiteral("Employee")) {
            accept();
            return;
        }
        const QString name = m_model->stringList().at(position - 1);
        if (confirm && !Globals::ConfirmDelete(QStringLiteral("Delete \"") + name + QStringLiteral("\"?"), QString()))
            return;
        if (m_action == QStringLiteral("SpellCheckIgnoreList")) {
            removeSelected();
            return;
        }
        const auto kind = ActionListFiles::DeleteKindOf(m_action);
        if (!kind)
            return;
        const QString folder = m_folder.isEmpty() ? kind->folder : m_folder;
        if (!ActionListFiles::DeleteInFolder(folder, name, kind->extension)) {
            Globals::MyAlert(kind->failure, true);
            return;
        }
        removeSelected();
    });
}

int ActionList::init(const QStringList& items, const QString& action)
{
    return Trail("ActionList.init", [&] {
        ActionList dialog(items, action);
        dialog.exec();
        return dialog.result() == QDialog::Accepted ? dialog.ChosenPosition() : 0;
    });
}

QStringList ActionList::DeleteInit(const QStringList& items, const QString& action)
{
    return Trail("ActionList.DeleteInit", [&] {
        ActionList dialog(items, action);
        dialog.exec();
        return dialog.Names();
    });
}
