#include "lists/ProjectChooserWin.h"

#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "data/ListModel.h"
#include "lists/ListChoices.h"
#include "ui/DialogParts.h"

#include <QConcatenateTablesProxyModel>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

ProjectChooserWin::ProjectChooserWin(QWidget* parent)
    : QDialog(parent)
    , m_prompt(new QLabel(this))
    , m_list(new QListView(this))
{
    m_prompt->setWordWrap(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setMinimumSize(320, 260);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_prompt);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

void ProjectChooserWin::present(QAbstractItemModel* model, const QString& title, const QString& prompt, bool multiple)
{
    setWindowTitle(title);
    m_prompt->setText(prompt);
    m_list->setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    m_list->setModel(model);
}

bool ProjectChooserWin::fill(const QString& kind, const QString& title, const QString& prompt, bool multiple)
{
    auto* proxy = new ChoiceFilterProxy(this);
    if (!ListChoices::Prepare(*proxy, kind, {}))
        return false;
    present(proxy, title, prompt, multiple);
    return true;
}

bool ProjectChooserWin::FillCategories(const QString& prompt)
{
    return fill(QStringLiteral("Category"), QStringLiteral("Billing Categories"), prompt, true);
}

bool ProjectChooserWin::FillClients(const QString& prompt, bool multiple)
{
    return fill(QStringLiteral("Client"), QStringLiteral("Clients"), prompt, multiple);
}

bool ProjectChooserWin::FillEmployees(const QString& prompt)
{
    return fill(QStringLiteral("Employee"), QStringLiteral("Employees"), prompt, true);
}

bool ProjectChooserWin::FillProjects(bool multiple, const QString& prompt, int listKind, int leaveOutID)
{
    return Trail("ProjectChooserWin.FillProjects", [&] {
        auto* both = new QConcatenateTablesProxyModel(this);
        auto add = [&](const QString& kind) {
            auto* proxy = new ChoiceFilterProxy(this);
            if (!ListChoices::Prepare(*proxy, kind, {}))
                return false;
            proxy->SetLeftOutID(leaveOutID);
            both->addSourceModel(proxy);
            return true;
        };
        if (listKind != 1 && !add(QStringLiteral("Project")))
            return false;
        if (listKind != 0 && !add(QStringLiteral("Archive")))
            return false;
        // Active and archived projects in one order, by shown text.
        auto* sorted = new QSortFilterProxyModel(this);
        sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
        sorted->setSourceModel(both);
        sorted->sort(0);
        present(sorted, Globals::ProjStr(1) + QStringLiteral("s"), prompt, multiple);
        return true;
    });
}

QList<int> ProjectChooserWin::ChosenIDs() const
{
    QList<int> ids;
    const QAbstractItemModel* model = m_list->model();
    if (!model)
        return ids;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (m_list->selectionModel()->isSelected(index))
            ids << index.data(ListModel::IdRole).toInt();
    }
    return ids;
}

QList<int> ProjectChooserWin::run(ProjectChooserWin& dialog, bool filled)
{
    if (!filled || dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.ChosenIDs();
}

QList<int> ProjectChooserWin::CategoryInit(const QString& prompt)
{
    return Trail("ProjectChooserWin.CategoryInit", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillCategories(prompt));
    });
}

QList<int> ProjectChooserWin::ClientInit(const QString& prompt, bool multiple)
{
    return Trail("ProjectChooserWin.ClientInit", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillClients(prompt, multiple));
    });
}

QList<int> ProjectChooserWin::EmployeeInit(const QString& prompt)
{
    return Trail("ProjectChooserWin.EmployeeInit", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillEmployees(prompt));
    });
}

QList<int> ProjectChooserWin::init(bool multiple, const QString& prompt, int listKind, int leaveOutID)
{
    return Trail("ProjectChooserWin.init", [&] {
        ProjectChooserWin dialog;
        return run(dialog, dialog.FillProjects(multiple, prompt, listKind, leaveOutID));
    });
}
