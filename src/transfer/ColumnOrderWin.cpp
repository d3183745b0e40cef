#include "transfer/ColumnOrderWin.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/Order.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kListWidth = 216;
constexpr int kListHeight = 256;

} // namespace

ColumnOrderWin::ColumnOrderWin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ColumnOrderWin"));
    setWindowTitle(QStringLiteral("Column order"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("Click and drag to change column order, check columns to include"), this);
    text->setObjectName(QStringLiteral("StaticText1"));
    text->setWordWrap(true);
    layout->addWidget(text);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lb"));
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    m_list->setDefaultDropAction(Qt::MoveAction);
    m_list->setMinimumSize(kListWidth, kListHeight);
    layout->addWidget(m_list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("pb0"));
    save->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("pb1"));
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TrailHandler("ColumnOrderWin.pb.Action", [&] { CommitChanges(); });
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    TrailHandler("ColumnOrderWin.Open", [&] { lb_Open(); });
}

void ColumnOrderWin::lb_Open()
{
    const QStringList names = Order::ColumnNames();
    m_list->clear();
    for (int c : Order::OrderArr()) {
        auto* item = new QListWidgetItem(names.value(c - 1), m_list);
        item->setData(Qt::UserRole, c);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        item->setCheckState(Prefs::ShowFldPrefs(Prefs::ExportColumnLeftOut(c)) ? Qt::Unchecked : Qt::Checked);
    }
}

QList<QPair<int, bool>> ColumnOrderWin::Rows() const
{
    QList<QPair<int, bool>> rows;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        rows.append({item->data(Qt::UserRole).toInt(), item->checkState() == Qt::Checked});
    }
    return rows;
}

void ColumnOrderWin::CommitChanges()
{
    Trail("ColumnOrderWin.CommitChanges", [&] { Order::CommitChanges(Rows()); });
}
