/*
 * Offers the billing categories as checkable rows and writes the ticked ones back as the exclusion
 * list. The constructor reads the category rows and the current exclusions, and m_ready records
 * whether both could be had. The model's check states are the working copy: Ticked() collects them
 * and accept() hands them to ExcludedCategories::Store. init() runs the whole course and reports
 * success only when the dialog was accepted and the store worked.
 */
#include "lists/CategoryExclusionWin.h"

#include "app/ExcludedCategories.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/ListModel.h"
#include "data/QMDFiles.h"
#include "ui/DialogParts.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

CategoryExclusionWin::CategoryExclusionWin(QWidget* parent)
    : QDialog(parent)
    , m_model(new QStandardItemModel(this))
    , m_list(new QListView(this))
{
    setWindowTitle(QStringLiteral("Exclude Categories"));
    QMDFiles* files = QMDFiles::Instance();
    // Stays null without a QMDFiles instance or a data database, which makes m_ready false below.
    ListModel* categories = files && DBOps::DataDB() ? files->Model(ListKind::Categories) : nullptr;
    const auto excluded = ExcludedCategories::Read(false);
    m_ready = categories && categories->Loaded() && excluded;
    if (!m_ready) {
        Globals::MyAlert(QStringLiteral("There was a problem loading your list of excluded categories."));
    } else {
        for (const ListRow& row : categories->Rows()) {
            if (row.display.isEmpty())
                continue;
            auto* item = new QStandardItem(row.display);
            item->setEditable(false);
            item->setCheckable(true);
            item->setData(row.id, ListModel::IdRole);
            // Exclusions are kept by the category's own name.
            item->setData(row.name, ListModel::NameRole);
            // A stored "travel" ticks the row "Travel". Ticked() returns the row's spelling, so
            // the next save writes "Travel".
            item->setCheckState(excluded->contains(row.name, Qt::CaseInsensitive) ? Qt::Checked : Qt::Unchecked);
            m_model->appendRow(item);
        }
    }
    m_list->setModel(m_model);
    m_list->setMinimumSize(280, 260);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    // OK once anything changed, also when the last mark was taken away.
    m_ok->setEnabled(false);
    // Connected after the rows are filled in, so only later changes enable OK. With m_ready false
    // the button stays disabled.
    connect(m_model, &QStandardItemModel::itemChanged, this, [this] { m_ok->setEnabled(m_ready); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Mark billing categories to disable"), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
}

QStringList CategoryExclusionWin::Ticked() const
{
    QStringList names;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QStandardItem* item = m_model->item(row);
        if (item->checkState() == Qt::Checked)
            names << item->data(ListModel::NameRole).toString();
    }
    return names;
}

void CategoryExclusionWin::accept()
{
    TrailHandler("CategoryExclusionWin.accept", [&] {
        DBOps::ClearDataWriteFault();
        // While m_ready is false Store() is not called, so the empty model cannot replace a list
        // that could not be read.
        m_stored = m_ready && ExcludedCategories::Store(Ticked());
        if (!m_stored) {
            DBOps::TellDataWriteFailure(QStringLiteral("There was a problem saving your changes."),
                                        QStringLiteral("The list of excluded categories was not changed."));
            // Closes with the rejected result, so init() returns false.
            QDialog::reject();
            return;
        }
        QDialog::accept();
    });
}

bool CategoryExclusionWin::init()
{
    return Trail("CategoryExclusionWin.init", [&] {
        CategoryExclusionWin dialog;
        // The constructor has already told the user about the problem, so no second message is
        // needed here.
        if (!dialog.Ready())
            return false;
        return dialog.exec() == QDialog::Accepted && dialog.Stored();
    });
}
