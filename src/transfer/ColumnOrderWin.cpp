/*
 * Shows the export's columns as a tickable list and hands the user's arrangement to Order. The
 * constructor fills the list through lb_Open, so it is ready before the dialog is shown. After
 * that the list widget itself holds the working state: drags, ticks and MoveSelected change its
 * rows alone, and Save reads them back with Rows and passes them on in CommitChanges.
 */
#include "transfer/ColumnOrderWin.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/Order.h"
#include "ui/HelpLink.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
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
    HelpLink::SetWindowTopic(this, QStringLiteral("Exporting time data"));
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
    m_list->installEventFilter(this);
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
        // Column numbers count from 1 and the names from 0, so column 3 takes names[2]; value()
        // gives an empty label when a number has no name.
        auto* item = new QListWidgetItem(names.value(c - 1), m_list);
        // The number stays with the row as it moves, and Rows identifies the column by it, not by
        // the label.
        item->setData(Qt::UserRole, c);
        // Without Qt::ItemIsDropEnabled a dragged row lands between rows, not on top of one, where
        // it would replace that row.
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

void ColumnOrderWin::MoveSelected(int step)
{
    const int from = m_list->currentRow();
    const int to = from + step;
    // With no current row, from is -1 and a step of 1 would give a plausible 0, so from needs its
    // own test.
    if (from < 0 || to < 0 || to >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(from);
    // The rows below have moved up by now, yet the target still fits: moving row 1 down gives 2,
    // the old row 2 now sits at 1, and the item lands just after it.
    m_list->insertItem(to, item);
    m_list->setCurrentItem(item);
    m_list->scrollToItem(item);
}

bool ColumnOrderWin::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own Ctrl+arrow only moves the focus mark; here it moves
    // the column, so the order can be set without a mouse.
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys can carry the keypad modifier on some platforms, so it is masked out; Ctrl
        // together with Shift or Alt does not match.
        const bool ctrl = (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        if (ctrl && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            TrailHandler("ColumnOrderWin.lb.KeyDown", [&] { MoveSelected(key->key() == Qt::Key_Up ? -1 : 1); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ColumnOrderWin::CommitChanges()
{
    Trail("ColumnOrderWin.CommitChanges", [&] { Order::CommitChanges(Rows()); });
}
