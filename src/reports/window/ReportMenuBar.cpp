/*
 * Turns the table of ReportMenuItems into a live menu bar and routes each chosen item, by its
 * name, to the handler held for it. Build, run once by the constructor, files actions and menus
 * under their names, and Item and Menu look them up there. A click goes through Choose, which runs
 * whatever m_handlers holds at that moment, so the window may bind its commands at any time after
 * construction. Enabled states, marks and visibility travel the other way, from the window's state
 * through Apply. The invoice commands stand apart: SetInvoiceItems puts them into the Report menu
 * without filing them by name.
 */
#include "reports/window/ReportMenuBar.h"

#include "core/Trail.h"
#include "reports/window/ReportMenuItems.h"
#include "ui/AppMenuBar.h"
#include "ui/MenuMnemonics.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace {

using ReportMenuKind = ReportMenuItems::Kind;

// Items that carry a check mark at some time; their marks follow the
// window's state, never the click itself.
constexpr const char* kReportMenuCheckable[] = {
    "ReportEditLayout", "ReportShowToolPalette", "ReportShowGuidelines", "ReportShowGrid", "ReportSnapToGrid",
    "ReportHideLabels", "pdsub0", "pdsub1", "pdsub2", "pdsub3", "pcsub0", "pcsub1", "pcsub2", "pcsub3", "pcsub4",
};

// An item missing from the list starts without a mark and becomes checkable only when Apply gives
// it one.
bool reportMenuIsCheckable(const QString& name)
{
    for (const char* checkable : kReportMenuCheckable) {
        if (name == QLatin1String(checkable))
            return true;
    }
    return false;
}

// The role decides where Qt puts the item on a platform with an application menu. NoRole for
// ordinary items keeps Qt from guessing a role from the caption, which is what it does by default.
QAction::MenuRole reportMenuRole(ReportMenuKind kind, const QString& name)
{
    switch (kind) {
    case ReportMenuKind::Quit: return QAction::QuitRole;
    case ReportMenuKind::Preferences: return QAction::PreferencesRole;
    case ReportMenuKind::AppItem:
        return name == QLatin1String("HelpAbout") ? QAction::AboutRole : QAction::ApplicationSpecificRole;
    default: return QAction::NoRole;
    }
}

// The standard editing commands reach the focused text control.
bool reportMenuIsStandardEdit(const QString& name)
{
    return name == QLatin1String("EditCut") || name == QLatin1String("EditCopy") ||
           name == QLatin1String("EditPaste");
}

} // namespace

ReportMenuBar::ReportMenuBar(QWidget* window) : QObject(window), m_window(window), m_bar(new QMenuBar(window))
{
    Build();
}

ReportMenuBar::~ReportMenuBar() = default;

void ReportMenuBar::Build()
{
    for (const ReportMenuItems::Spec& spec : ReportMenuItems::All()) {
        const QString name = QString::fromLatin1(spec.name);
        const QString caption = QString::fromUtf8(spec.caption);
        // Null for a top-level menu, whose parent name is empty; that branch does not use it. Any
        // other row relies on its parent's row having been handled already, since the pointer is
        // used untested.
        QMenu* parent = m_menus.value(QString::fromLatin1(spec.parent));
        if (spec.kind == ReportMenuKind::Menu || spec.kind == ReportMenuKind::Submenu) {
            QMenu* menu = spec.kind == ReportMenuKind::Menu ? m_bar->addMenu(caption) : parent->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            connect(menu, &QMenu::aboutToShow, this, &ReportMenuBar::MenuAboutToShow);
            m_menus.insert(name, menu);
            // A title is filed among the items as well, so Apply can disable a whole submenu such
            // as PrintDateMenu by name.
            m_items.insert(name, menu->menuAction());
            continue;
        }
        if (spec.kind == ReportMenuKind::Separator) {
            QAction* separator = parent->addSeparator();
            separator->setObjectName(name);
            m_items.insert(name, separator);
            continue;
        }
        auto* action = new QAction(caption, this);
        action->setObjectName(name);
        action->setMenuRole(reportMenuRole(spec.kind, name));
        // Qt treats the first key as the main one and shows it beside the caption, so the table's
        // shortcut goes in before the extras. ReportPreviousPage ends up with Ctrl+Left, then
        // PgUp.
        QList<QKeySequence> keys;
        if (*spec.shortcut)
            keys.append(QKeySequence(QString::fromLatin1(spec.shortcut)));
        for (const QString& extra : ReportMenuItems::ExtraShortcuts(name))
            keys.append(QKeySequence(extra));
        action->setShortcuts(keys);
        action->setCheckable(reportMenuIsCheckable(name));
        parent->addAction(action);
        m_items.insert(name, action);
        connect(action, &QAction::triggered, this, [this, action, name](bool checked) {
            // Undo Qt's own toggle: the mark is the window's to set.
            if (action->isCheckable())
                action->setChecked(!checked);
            Choose(name);
        });

        const QString appItem = ReportMenuItems::ApplicationItem(name);
        if (!appItem.isEmpty()) {
            // Items the application answers and the standard edits get their handlers here, so
            // IsBound is true for them before the window binds anything.
            m_handlers.insert(name, [appItem] { AppMenuBar::Dispatch(appItem, nullptr, nullptr); });
        } else if (reportMenuIsStandardEdit(name)) {
            // The focused widget is read when the item is chosen, not when the bar is built, so
            // the command reaches the control in use at that time.
            m_handlers.insert(name,
                              [this, name] { AppMenuBar::Dispatch(name, QApplication::focusWidget(), m_window); });
        }
    }
    // Items renamed or added later (the footer samples, the invoice
    // commands) get their Alt letters as well.
    MenuMnemonics::Keep(m_bar);
}

QAction* ReportMenuBar::Item(const QString& name) const { return m_items.value(name); }

QMenu* ReportMenuBar::Menu(const QString& name) const { return m_menus.value(name); }

// The kind is checked in the table, so a refused name leaves the handlers untouched. An empty
// handler is a valid call: it unbinds the item and still returns true.
bool ReportMenuBar::Bind(const QString& name, std::function<void()> handler)
{
    const ReportMenuItems::Spec* spec = ReportMenuItems::Find(name);
    if (!spec || spec->kind == ReportMenuKind::Menu || spec->kind == ReportMenuKind::Submenu ||
        spec->kind == ReportMenuKind::Separator)
        return false;
    if (handler)
        m_handlers.insert(name, std::move(handler));
    else
        m_handlers.remove(name);
    return true;
}

bool ReportMenuBar::IsBound(const QString& name) const { return m_handlers.contains(name); }

void ReportMenuBar::Choose(const QString& name)
{
    // Copy the handler: it may bind items again while it runs.
    const std::function<void()> handler = m_handlers.value(name);
    // An item without a handler gives an empty function here, and choosing it does nothing.
    if (handler)
        TrailHandler("ReportMenuBar.Choose", handler);
}

void ReportMenuBar::Apply(const ReportMenuEnabling::Result& result)
{
    for (auto it = result.items.cbegin(); it != result.items.cend(); ++it) {
        QAction* action = Item(it.key());
        // A name in the result that this bar has no item for is passed over.
        if (!action)
            continue;
        const ReportMenuEnabling::ItemState& state = it.value();
        if (state.enabled) {
            // The lookup goes by the application's own name for the item: EditQuillmarkPreferences
            // is enabled only if EditPreferences is bound there.
            const QString appItem = ReportMenuItems::ApplicationItem(it.key());
            // An application item nobody answers (no application yet) stays off.
            const bool answered = appItem.isEmpty() || AppMenuBar::IsBound(appItem);
            action->setEnabled(*state.enabled && answered);
        }
        // A mark shows only on a checkable action, so that is set first. Setting the mark from
        // code does not emit triggered, so no handler runs.
        if (state.checked) {
            action->setCheckable(true);
            action->setChecked(*state.checked);
        }
        if (state.visible)
            action->setVisible(*state.visible);
    }
}

void ReportMenuBar::SetReportMenuCaption(bool isInvoice)
{
    if (QMenu* menu = Menu(QStringLiteral("ReportMenu")))
        menu->setTitle(isInvoice ? QStringLiteral("&Invoice") : QStringLiteral("&Report"));
    // Ctrl+S saves what the window is for: an invoice's window saves the
    // invoice (its template is saved through the menu), any other its
    // template. No two items hold the key at once.
    QAction* saveTemplate = Item(QStringLiteral("FileSaveTemplate"));
    QAction* saveInvoice = Item(QStringLiteral("FileSaveInvoice"));
    if (saveTemplate && saveInvoice) {
        const QKeySequence save(QStringLiteral("Ctrl+S"));
        saveTemplate->setShortcut(isInvoice ? QKeySequence() : save);
        saveInvoice->setShortcut(isInvoice ? save : QKeySequence());
    }
}

// Expects the Report menu to exist, which Build sees to.
void ReportMenuBar::SetInvoiceItems(const QList<QAction*>& items)
{
    QMenu* menu = Menu(QStringLiteral("ReportMenu"));
    for (QAction* old : std::as_const(m_invoiceItems)) {
        menu->removeAction(old);
        // An action in both lists is only taken out and put back. Going from A, B to B, C deletes
        // A alone.
        if (!items.contains(old))
            old->deleteLater();
    }
    m_invoiceItems = items;
    // Whoever made the actions, the bar now owns them, and they are destroyed with it if they are
    // never replaced.
    for (QAction* item : items)
        item->setParent(this);
    // The actions go in just before Edit Layout in the order of the list.
    menu->insertActions(Item(QStringLiteral("ReportEditLayout")), items);
    // The letters go again in the order shown, the invoice commands first.
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator())
            action->setText(MenuMnemonics::WithoutLetter(action->text()));
    }
    MenuMnemonics::Assign(menu);
}
