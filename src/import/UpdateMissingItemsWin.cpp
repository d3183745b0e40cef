#include "import/UpdateMissingItemsWin.h"

#include "app/App.h"
#include "core/AppConstants.h"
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

#include <algorithm>

namespace {

constexpr int kMinimumWidth = 425;
constexpr int kMinimumHeight = 330;
constexpr int kCheckColumnWidth = 24;

// The Qt menu of the actions at a place on the screen.
int popUpAt(const QStringList& actions, const QPoint& place)
{
    QMenu menu;
    // The actions name the missing items, which may hold "&".
    for (const QString& action : actions)
        menu.addAction(StringUtils::MenuText(action));
    const QAction* chosen = menu.exec(place);
    return chosen ? menu.actions().indexOf(const_cast<QAction*>(chosen)) : -1;
}

bool opensTheChoice(const QKeyEvent* event)
{
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

UpdateMissingItemsWin::UpdateMissingItemsWin(App& app, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_app(app), m_resolution(app)
{
    // The menu opens at the mouse, or under the row when a key asked for it.
    m_popUp = [this](const QStringList& actions) { return popUpAt(actions, m_menuPlace.value_or(QCursor::pos())); };
    setWindowTitle(QStringLiteral("Update Missing Items"));
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    m_st = new QLabel(QStringLiteral("Please go through each tab and define all unchecked entries. Click any "
                                     "unchecked line to update it. Quillmark Manager will not import entries with "
                                     "missing items.")
                          .replace(QStringLiteral("Quillmark Manager"), AppConstants::kApplicationName()),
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
        // Return, Enter and Space open the current row's choice.
        list->installEventFilter(this);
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

    // Tab follows the form from top to bottom, left to right: the tabs, the
    // list shown, Cancel, Done (the button bar's own order is Done first).
    setTabOrder(m_btns->CancelBtn(), m_btns->OKBtn());
    // Another tab shown: its first open row is current, and the list keeps
    // the focus when a list had it (the tab bar keeps its own).
    connect(m_tp, &QTabWidget::currentChanged, this, [this] {
        const QWidget* focus = focusWidget();
        focusFirstOpenRow(std::find(m_lb.begin(), m_lb.end(), focus) != m_lb.end());
    });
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
        focusFirstOpenRow(true);
    });
}

void UpdateMissingItemsWin::focusFirstOpenRow(bool takeFocus)
{
    auto* list = qobject_cast<QTreeWidget*>(m_tp->currentWidget());
    if (!list)
        return;
    const int kind = static_cast<int>(std::find(m_lb.begin(), m_lb.end(), list) - m_lb.begin());
    const QList<MissingItemsResolution::Row>& rows = m_resolution.Rows(kind);
    int row = 0;
    while (row < rows.size() && rows.at(row).resolved)
        ++row;
    if (QTreeWidgetItem* item = list->topLevelItem(row < rows.size() ? row : 0))
        list->setCurrentItem(item, 1, QItemSelectionModel::NoUpdate);
    if (takeFocus)
        list->setFocus();
}

bool UpdateMissingItemsWin::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && opensTheChoice(static_cast<QKeyEvent*>(event))) {
        for (int kind = 0; kind < MissingItemsResolution::kKinds; ++kind) {
            QTreeWidget* list = m_lb.at(kind);
            if (watched != list || !list->currentItem())
                continue;
            const QRect rect = list->visualItemRect(list->currentItem());
            m_menuPlace = list->viewport()->mapToGlobal(rect.bottomLeft());
            CellClick(kind, list->indexOfTopLevelItem(list->currentItem()));
            m_menuPlace.reset();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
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
            // The keyboard goes on at the next row left to deal with.
            focusFirstOpenRow(false);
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

void UpdateMissingItemsWin::reject()
{
    TrailHandler("UpdateMissingItemsWin.btns.HandleCancelPress", [&] {
        if (!m_resolution.Undo())
            Globals::MyAlert(QStringLiteral("The listings made for this import could not all be removed from the "
                                            "data file; check the lists before you import again."),
                             true);
    });
    QDialog::reject();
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
