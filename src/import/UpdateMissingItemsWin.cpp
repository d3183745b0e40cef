#include "import/UpdateMissingItemsWin.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "ui/HelpButton.h"
#include "ui/OKCancelCC.h"

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kMinimumWidth = 425;
constexpr int kMinimumHeight = 330;
constexpr int kCheckColumnWidth = 24;

// The Qt menu of the actions at the mouse.
int popUpAtMouse(const QStringList& actions)
{
    QMenu menu;
    // The actions name the missing items, which may hold "&".
    for (const QString& action : actions)
        menu.addAction(StringUtils::MenuText(action));
    const QAction* chosen = menu.exec(QCursor::pos());
    return chosen ? menu.actions().indexOf(const_cast<QAction*>(chosen)) : -1;
}

} // namespace

UpdateMissingItemsWin::UpdateMissingItemsWin(App& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_resolution(app),
      m_popUp(popUpAtMouse)
{
    setWindowTitle(QStringLiteral("Update Missing Items"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    m_st = new QLabel(QStringLiteral("Please go through each tab and define all unchecked entries. Click any "
                                     "unchecked line to update it. Quillmark Manager will not import entries with "
                                     "missing items.")
                          .replace(QStringLiteral("Quillmark Manager"), App::kApplicationName()),
                      this);
    m_st->setWordWrap(true);
    QFont small = m_st->font();
    small.setPointSizeF(small.pointSizeF() * 11 / 13);
    m_st->setFont(small);

    m_tp = new QTabWidget(this);
    m_tp->setFont(small);
    for (int kind = 0; kind < MissingItemsResolution::kKinds; ++kind) {
        auto* list = new QTreeWidget;
        list->setObjectName(QStringLiteral("lb%1").arg(kind));
        list->setColumnCount(2);
        list->setHeaderLabels({QString(), QStringLiteral("Name")});
        list->setRootIsDecorated(false);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        list->setDragEnabled(false);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->header()->setSectionsMovable(false);
        list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
        list->header()->setSectionResizeMode(1, QHeaderView::Stretch);
        list->header()->setStretchLastSection(true);
        list->setColumnWidth(0, kCheckColumnWidth);
        connect(list, &QTreeWidget::itemClicked, this, [this, kind, list](QTreeWidgetItem* item, int) {
            CellClick(kind, list->indexOfTopLevelItem(item));
        });
        m_lb.at(kind) = list;
        m_tp->addTab(list, MissingItemsResolution::TabCaption(kind));
    }

    m_btns = new OKCancelCC(this);
    // Done is no default button: Return does not finish.
    m_btns->OKBtn()->setText(QStringLiteral("Done"));
    m_btns->OKBtn()->setDefault(false);
    m_btns->EnableOKBtn(true);
    connect(m_btns, &OKCancelCC::HandleOKPress, this, &UpdateMissingItemsWin::handleOKPress);
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { reject(); });

    m_help = new HelpButton(this);
    connect(m_help, &HelpButton::Open, this,
            [this] { m_help->HelpID = m_app.GetHelpID(QStringLiteral("Dealing with missing items")); });

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_help);
    bottom->addWidget(m_btns, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_st);
    layout->addWidget(m_tp, 1);
    layout->addLayout(bottom);
    resize(427, 339);
}

void UpdateMissingItemsWin::Init(const MissingItems& items)
{
    Trail("UpdateMissingItemsWin.Init", [&] {
        m_result = false;
        m_resolution.Load(items);
        for (int kind = 0; kind < MissingItemsResolution::kKinds; ++kind)
            fillList(kind);
        // The tabs of kinds with no names go; a list keeps its kind.
        for (int kind = MissingItemsResolution::kKinds - 1; kind >= 0; --kind) {
            const int tab = m_tp->indexOf(m_lb.at(kind));
            if (!m_resolution.HasTab(kind) && tab >= 0)
                m_tp->removeTab(tab);
        }
        if (m_tp->count() > 0)
            m_tp->setCurrentIndex(0);
    });
}

bool UpdateMissingItemsWin::Resolve(const MissingItems& items)
{
    Init(items);
    setWindowModality(Qt::ApplicationModal);
    exec();
    return m_result;
}

void UpdateMissingItemsWin::fillList(int kind)
{
    QTreeWidget* list = m_lb.at(kind);
    list->clear();
    const bool italic = m_resolution.IsPlaceholderList(kind);
    for (const MissingItemsResolution::Row& row : m_resolution.Rows(kind)) {
        auto* item = new QTreeWidgetItem(list);
        // Ticked only by the window, never by the user's click.
        item->setFlags(Qt::ItemIsEnabled);
        item->setCheckState(0, row.resolved ? Qt::Checked : Qt::Unchecked);
        item->setText(1, row.name);
        if (italic) {
            QFont font = item->font(1);
            font.setItalic(true);
            item->setFont(1, font);
        }
    }
}

void UpdateMissingItemsWin::CellClick(int kind, int row)
{
    TrailHandler("UpdateMissingItemsWin.lb().CellClick", [&] {
        const QStringList actions = m_resolution.Actions(kind, row);
        if (actions.isEmpty()) {
            QApplication::beep();
            return;
        }
        const int chosen = m_popUp(actions);
        if (chosen < 0)
            return;
        const bool resolved = m_resolution.Act(kind, row, chosen);
        // Back to the front after the editor or chooser.
        raise();
        activateWindow();
        if (resolved) {
            if (QTreeWidgetItem* item = m_lb.at(kind)->topLevelItem(row))
                item->setCheckState(0, Qt::Checked);
        }
    });
}

void UpdateMissingItemsWin::handleOKPress()
{
    if (m_resolution.NamesLeft() && !Globals::MyConfirm(MissingItemsResolution::DoneQuestion(), true, QString(), false))
        return;
    m_result = true;
    accept();
}

void UpdateMissingItemsWin::GoNextTab()
{
    Trail("UpdateMissingItemsWin.GoNextTab", [&] {
        const int current = m_tp->currentIndex();
        m_tp->setCurrentIndex(current < m_tp->count() - 1 ? current + 1 : 0);
    });
}

void UpdateMissingItemsWin::GoPrevTab()
{
    Trail("UpdateMissingItemsWin.GoPrevTab", [&] {
        const int current = m_tp->currentIndex();
        m_tp->setCurrentIndex(current != 0 ? current - 1 : m_tp->count() - 1);
    });
}

// Left and right arrows move between the tabs; every key is taken here, so
// Return never finishes.
void UpdateMissingItemsWin::keyPressEvent(QKeyEvent* event)
{
    TrailHandler("UpdateMissingItemsWin.KeyDown", [&] {
        if (event->key() == Qt::Key_Left)
            GoPrevTab();
        else if (event->key() == Qt::Key_Right)
            GoNextTab();
    });
    event->accept();
}
