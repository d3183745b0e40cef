#include "ui/AppMenuBar.h"

#include "ui/MenuCommandTarget.h"
#include "ui/MenuMnemonics.h"
#include "core/StringUtils.h"
#include "core/Trail.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

QPointer<AppMenuBar>& sharedBar()
{
    static QPointer<AppMenuBar> bar;
    return bar;
}

// The platform's standard editing for a focused text control that has no
// menu handling of its own (or leaves an item to the platform).
void enableStandardEditing(QWidget* focus)
{
    auto set = [](const char* name, bool enabled) {
        if (QAction* item = AppMenuBar::Item(QString::fromLatin1(name)))
            item->setEnabled(enabled);
    };
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool clipText = clip && clip->hasText();
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        const bool writable = !line->isReadOnly();
        const bool copyable = line->hasSelectedText() && line->echoMode() == QLineEdit::Normal;
        set("EditUndo", writable && line->isUndoAvailable());
        set("EditRedo", writable && line->isRedoAvailable());
        set("EditCut", writable && copyable);
        set("EditCopy", copyable);
        set("EditPaste", writable && clipText);
        set("EditClear", writable && line->hasSelectedText());
        set("EditSelectAll", !line->text().isEmpty());
        return;
    }
    bool readOnly = false;
    bool selection = false;
    bool undo = false;
    bool redo = false;
    bool empty = true;
    if (auto* text = qobject_cast<QTextEdit*>(focus)) {
        readOnly = text->isReadOnly();
        selection = text->textCursor().hasSelection();
        undo = text->document()->isUndoAvailable();
        redo = text->document()->isRedoAvailable();
        empty = text->document()->isEmpty();
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        readOnly = plain->isReadOnly();
        selection = plain->textCursor().hasSelection();
        undo = plain->document()->isUndoAvailable();
        redo = plain->document()->isRedoAvailable();
        empty = plain->document()->isEmpty();
    } else {
        return;
    }
    set("EditUndo", !readOnly && undo);
    set("EditRedo", !readOnly && redo);
    set("EditCut", !readOnly && selection);
    set("EditCopy", selection);
    set("EditPaste", !readOnly && clipText);
    set("EditClear", !readOnly && selection);
    set("EditSelectAll", !empty);
}

template <typename Edit>
bool runTextEdit(Edit* edit, const QString& name)
{
    if (name == QLatin1String("EditUndo"))
        edit->undo();
    else if (name == QLatin1String("EditRedo"))
        edit->redo();
    else if (name == QLatin1String("EditCut"))
        edit->cut();
    else if (name == QLatin1String("EditCopy"))
        edit->copy();
    else if (name == QLatin1String("EditPaste"))
        edit->paste();
    else if (name == QLatin1String("EditClear")) {
        QTextCursor cursor = edit->textCursor();
        cursor.removeSelectedText();
        edit->setTextCursor(cursor);
    } else if (name == QLatin1String("EditSelectAll"))
        edit->selectAll();
    else
        return false;
    return true;
}

bool runStandardEditing(QWidget* focus, const QString& name)
{
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        if (name == QLatin1String("EditUndo"))
            line->undo();
        else if (name == QLatin1String("EditRedo"))
            line->redo();
        else if (name == QLatin1String("EditCut"))
            line->cut();
        else if (name == QLatin1String("EditCopy"))
            line->copy();
        else if (name == QLatin1String("EditPaste"))
            line->paste();
        else if (name == QLatin1String("EditClear"))
            line->del();
        else if (name == QLatin1String("EditSelectAll"))
            line->selectAll();
        else
            return false;
        return true;
    }
    if (auto* text = qobject_cast<QTextEdit*>(focus))
        return runTextEdit(text, name);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(focus))
        return runTextEdit(plain, name);
    return false;
}

// The focused control's window, or the active window when nothing has focus.
QWidget* frontWindow(QWidget* focus, QWidget* window)
{
    if (window)
        return window;
    return focus ? focus->window() : nullptr;
}

} // namespace

AppMenuBar& AppMenuBar::Instance()
{
    if (!sharedBar())
        sharedBar() = new AppMenuBar();
    return *sharedBar();
}

AppMenuBar::AppMenuBar() : QObject(QCoreApplication::instance())
{
    Build();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

void AppMenuBar::AddMenu(const char* name, const char* caption)
{
    m_menus.push_back(MenuInfo{QString::fromLatin1(name), QString::fromUtf8(caption), {}});
}

void AppMenuBar::AddItem(const char* menu, const char* name, const char* caption, const char* shortcut,
                         bool autoEnable, Kind kind)
{
    ItemInfo info;
    info.name = QString::fromLatin1(name);
    info.menu = QString::fromLatin1(menu);
    info.autoEnable = autoEnable;
    info.kind = kind;
    info.action = new QAction(this);
    info.action->setObjectName(info.name);
    if (kind == Kind::Separator) {
        info.action->setSeparator(true);
    } else {
        info.action->setText(QString::fromUtf8(caption));
    }
    switch (kind) {
    case Kind::Quit: info.action->setMenuRole(QAction::QuitRole); break;
    case Kind::Preferences: info.action->setMenuRole(QAction::PreferencesRole); break;
    case Kind::ApplicationMenu:
        info.action->setMenuRole(info.name == QLatin1String("HelpAbout") ? QAction::AboutRole
                                                                          : QAction::ApplicationSpecificRole);
        break;
    default: info.action->setMenuRole(QAction::NoRole); break;
    }
    const QKeySequence keys(QString::fromLatin1(shortcut));
    // Qt fires neither of two actions that share a shortcut, so the later
    // item gives its shortcut up to the earlier one.
    bool taken = false;
    for (const ItemInfo& other : m_items)
        taken = taken || (!keys.isEmpty() && other.action->shortcut() == keys);
    if (!taken)
        info.action->setShortcut(keys);
    const QString itemName = info.name;
    connect(info.action, &QAction::triggered, this, [itemName] {
        TrailHandler("AppMenuBar.Dispatch", [&] { Dispatch(itemName); });
    });
    for (MenuInfo& m : m_menus) {
        if (m.name == info.menu)
            m.items.append(info.name);
    }
    m_items.push_back(info);
}

void AppMenuBar::Build()
{
    // Cmd becomes Ctrl and Option becomes Alt on this platform.
    AddMenu("UntitledMenu4", "&File");
    AddItem("UntitledMenu4", "FileOpenInvoiceFile", "Open Invoice File", "Ctrl+Shift+O", true);
    AddItem("UntitledMenu4", "UntitledSeparator2", "-", "", true, Kind::Separator);
    AddItem("UntitledMenu4", "FileClose", "Close", "Ctrl+W", true);
    AddItem("UntitledMenu4", "FileCloseInvoiceFile", "Close Invoice File", "Ctrl+Shift+W", true);
    AddItem("UntitledMenu4", "FileCopyQuillmarkFileLists", "Copy Quillmark File Lists", "", true);
    AddItem("UntitledMenu4", "FileMenuSep", "-", "", false, Kind::Separator);
    AddItem("UntitledMenu4", "FilePageSetup", "Page Setup...", "", true);
    AddItem("UntitledMenu4", "FileQuit", "&Quit", "Ctrl+Q", true, Kind::Quit);

    AddMenu("UntitledMenu0", "&Edit");
    AddItem("UntitledMenu0", "EditUndo", "Undo", "Ctrl+Z", false);
    AddItem("UntitledMenu0", "EditRedo", "Redo", "Ctrl+Shift+Z", true);
    AddItem("UntitledMenu0", "UntitledMenu3", "-", "", false, Kind::Separator);
    AddItem("UntitledMenu0", "EditCut", "Cut", "Ctrl+X", false);
    AddItem("UntitledMenu0", "EditCopy", "Copy", "Ctrl+C", false);
    AddItem("UntitledMenu0", "EditPaste", "Paste", "Ctrl+V", false);
    AddItem("UntitledMenu0", "EditClear", "Clear", "", false);
    AddItem("UntitledMenu0", "UntitledSeparator", "-", "", true, Kind::Separator);
    AddItem("UntitledMenu0", "EditSelectAll", "Select All", "Ctrl+A", true);
    AddItem("UntitledMenu0", "EditPreferences", "Pre&ferences", "Ctrl+,", true, Kind::Preferences);

    AddMenu("TasksMenu", "&Tasks");
    AddItem("TasksMenu", "TasksViewEditLists", "View/Edit Lists", "Ctrl+Shift+L", true);
    AddItem("TasksMenu", "TasksExportLists", "Export Lists", "Ctrl+Shift+E", true);
    AddItem("TasksMenu", "TasksImportData", "Import Data", "Ctrl+Shift+I", true);
    AddItem("TasksMenu", "TasksExportData", "Export Data", "Ctrl+Shift+D", true);
    AddItem("TasksMenu", "TasksViewReports", "View Reports", "Ctrl+Shift+R", true);
    AddItem("TasksMenu", "TasksViewCreateInvoices", "View/Create Invoices", "Ctrl+I", true);
    AddItem("TasksMenu", "UntitledSeparator3", "-", "", true, Kind::Separator);
    AddItem("TasksMenu", "TasksImportLists", "Import Lists", "", true);
    AddItem("TasksMenu", "UntitledSeparator4", "-", "", true, Kind::Separator);
    AddItem("TasksMenu", "TasksAddRetainerEntry", "Add Retainer Entry", "", true);

    AddMenu("DataMenu", "&Data");
    AddItem("DataMenu", "DataResetExportedStatus", "Reset Exported Status", "", true);
    AddItem("DataMenu", "DataDeleteCheckedEntries", "Delete Checked Entries", "", true);
    AddItem("DataMenu", "UntitledSeparator1", "-", "", true, Kind::Separator);
    AddItem("DataMenu", "DataEditEntry", "Edit Entry", "", true);
    AddItem("DataMenu", "DataUpdateBillingRates", "Update selected entries with current billing rates", "", true);
    AddItem("DataMenu", "DataMenuSep", "-", "", true, Kind::Separator);
    AddItem("DataMenu", "DataResetColumnWidths", "Reset Column Widths", "", false);

    AddMenu("ViewMenu", "&View");
    AddItem("ViewMenu", "ViewData", "Data", "Ctrl+D", true);
    // Shares Ctrl+Shift+L with Tasks > View/Edit Lists, which keeps it:
    // both open the list manager from the main window.
    AddItem("ViewMenu", "ViewListManager", "List Manager", "Ctrl+Shift+L", true);
    AddItem("ViewMenu", "ViewReports", "Reports", "Ctrl+R", true);
    AddItem("ViewMenu", "ViewCharts", "Analysis Charts", "Ctrl+Shift+A", true);
    AddItem("ViewMenu", "UntitledSeparator0", "-", "", true, Kind::Separator);
    AddItem("ViewMenu", "ViewQuickReports", "Quick Reports", "", true, Kind::Submenu);
    AddItem("ViewMenu", "ViewQuickInvoices", "Quick Invoices", "", true, Kind::Submenu);

    AddMenu("HelpMenu", "&Help");
    AddItem("HelpMenu", "HelpAbout", "About Quillmark Manager", "", true, Kind::ApplicationMenu);
    AddItem("HelpMenu", "HelpCheckforlatestversion", "Check for latest version", "", true, Kind::ApplicationMenu);
    AddItem("HelpMenu", "HelpEmailSupport", "Email Support", "", true);
    AddItem("HelpMenu", "TSSeparator", "-", "", true, Kind::Separator);
    AddItem("HelpMenu", "HelpRevealPreferencesFile", "Reveal Preferences File", "", true);
    AddItem("HelpMenu", "HelpRevealSupportFolder", "Reveal Support Folder", "", true);

    // Every item reachable from the keyboard: each gets an Alt letter of
    // its own in its menu, shared with every window's bar.
    for (const MenuInfo& m : m_menus) {
        QList<QAction*> items;
        for (const QString& itemName : m.items)
            items.append(Find(itemName)->action);
        MenuMnemonics::Assign(items);
    }
}

const AppMenuBar::ItemInfo* AppMenuBar::Find(const QString& name) const
{
    for (const ItemInfo& info : m_items) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

QAction* AppMenuBar::Item(const QString& name)
{
    const ItemInfo* info = Instance().Find(name);
    return info ? info->action : nullptr;
}

QStringList AppMenuBar::MenuNames()
{
    QStringList names;
    for (const MenuInfo& m : Instance().m_menus)
        names.append(m.name);
    return names;
}

QString AppMenuBar::MenuCaption(const QString& menuName)
{
    for (const MenuInfo& m : Instance().m_menus) {
        if (m.name == menuName)
            return m.caption;
    }
    return {};
}

QStringList AppMenuBar::ItemNames(const QString& menuName)
{
    for (const MenuInfo& m : Instance().m_menus) {
        if (m.name == menuName)
            return m.items;
    }
    return {};
}

bool AppMenuBar::AutoEnable(const QString& name)
{
    const ItemInfo* info = Instance().Find(name);
    return info && info->autoEnable;
}

AppMenuBar::Kind AppMenuBar::ItemKind(const QString& name)
{
    const ItemInfo* info = Instance().Find(name);
    return info ? info->kind : Kind::Plain;
}

void AppMenuBar::FillSubmenu(QMenu* submenu, const QString& name) const
{
    submenu->clear();
    submenu->addActions(m_subItems.value(name));
}

QMenuBar* AppMenuBar::CreateMenuBar(QWidget* window)
{
    AppMenuBar& self = Instance();
    auto* bar = new QMenuBar(window);
    for (const MenuInfo& m : self.m_menus) {
        QMenu* menu = bar->addMenu(m.caption);
        menu->setObjectName(m.name);
        connect(menu, &QMenu::aboutToShow, &self, [] {
            TrailHandler("AppMenuBar.UpdateMenuItems", [] { UpdateMenuItems(); });
        });
        for (const QString& itemName : m.items) {
            const ItemInfo* info = self.Find(itemName);
            if (info->kind != Kind::Submenu) {
                menu->addAction(info->action);
                continue;
            }
            // A QMenu is a widget of one window, so each bar has its own
            // submenu that mirrors the shared item and its shared sub-items.
            QMenu* submenu = menu->addMenu(info->action->text());
            submenu->setObjectName(itemName);
            QAction* shared = info->action;
            QAction* holder = submenu->menuAction();
            auto mirror = [shared, holder] {
                holder->setText(shared->text());
                holder->setEnabled(shared->isEnabled());
                holder->setVisible(shared->isVisible());
            };
            mirror();
            connect(shared, &QAction::changed, submenu, mirror);
            self.FillSubmenu(submenu, itemName);
            connect(&self, &AppMenuBar::SubmenuChanged, submenu, [submenu, itemName](const QString& changed) {
                if (changed == itemName) {
                    Instance().FillSubmenu(submenu, itemName);
                    MenuMnemonics::Assign(submenu);
                }
            });
        }
    }
    // Items renamed or added at run time get their letters as well.
    MenuMnemonics::Keep(bar);
    return bar;
}

void AppMenuBar::Bind(const QString& name, std::function<bool()> handler)
{
    if (handler)
        Instance().m_handlers.insert(name, std::move(handler));
    else
        Instance().m_handlers.remove(name);
}

void AppMenuBar::Unbind(const QString& name) { Instance().m_handlers.remove(name); }

bool AppMenuBar::IsBound(const QString& name) { return Instance().m_handlers.contains(name); }

void AppMenuBar::SetApplicationTarget(MenuCommandTarget* target) { Instance().m_appTarget = target; }

void AppMenuBar::UpdateMenuItems()
{
    UpdateMenuItems(QApplication::focusWidget(), QApplication::activeWindow());
}

void AppMenuBar::UpdateMenuItems(QWidget* focus, QWidget* window)
{
    AppMenuBar& self = Instance();
    for (const ItemInfo& info : self.m_items)
        info.action->setEnabled(info.autoEnable);
    // The general first, the particular last: a window or a control may
    // overrule what the application decided.
    if (self.m_appTarget)
        self.m_appTarget->EnableMenuItems(self);
    QWidget* front = frontWindow(focus, window);
    if (auto* windowTarget = dynamic_cast<MenuCommandTarget*>(front))
        windowTarget->EnableMenuItems(self);
    if (focus && focus != front) {
        enableStandardEditing(focus);
        if (auto* focusTarget = dynamic_cast<MenuCommandTarget*>(focus))
            focusTarget->EnableMenuItems(self);
    }
}

bool AppMenuBar::Dispatch(const QString& name)
{
    return Dispatch(name, QApplication::focusWidget(), QApplication::activeWindow());
}

bool AppMenuBar::Dispatch(const QString& name, QWidget* focus, QWidget* window)
{
    AppMenuBar& self = Instance();
    QWidget* front = frontWindow(focus, window);
    if (focus && focus != front) {
        if (auto* focusTarget = dynamic_cast<MenuCommandTarget*>(focus); focusTarget && focusTarget->MenuHandler(name))
            return true;
        if (runStandardEditing(focus, name))
            return true;
    }
    if (auto* windowTarget = dynamic_cast<MenuCommandTarget*>(front); windowTarget && windowTarget->MenuHandler(name))
        return true;
    if (self.m_appTarget && self.m_appTarget->MenuHandler(name))
        return true;
    // Copy the handler: it may rebind items while it runs.
    const std::function<bool()> handler = self.m_handlers.value(name);
    return handler && handler();
}

void AppMenuBar::SetSubmenuItems(const QString& name, const QStringList& texts)
{
    AppMenuBar& self = Instance();
    QList<QAction*> old = self.m_subItems.take(name);
    QList<QAction*> items;
    for (const QString& text : texts) {
        auto* action = new QAction(&self);
        if (text == QLatin1String("-")) {
            action->setSeparator(true);
        } else {
            // A file name may hold "&", which a menu would take as a mnemonic.
            action->setText(StringUtils::MenuText(text));
            action->setData(text);
            connect(action, &QAction::triggered, &self, [name, text] {
                TrailHandler("AppMenuBar.SubmenuItem", [&] { emit Instance().SubmenuItemTriggered(name, text); });
            });
        }
        items.append(action);
    }
    self.m_subItems.insert(name, items);
    emit self.SubmenuChanged(name);
    qDeleteAll(old);
}

void AppMenuBar::SetSubmenuActions(const QString& name, const QList<QAction*>& actions)
{
    AppMenuBar& self = Instance();
    QList<QAction*> old = self.m_subItems.take(name);
    for (QAction* action : actions)
        action->setParent(&self);
    self.m_subItems.insert(name, actions);
    emit self.SubmenuChanged(name);
    qDeleteAll(old);
}

namespace {

// A sub-item's text as it was given: the menu shows "&" doubled.
QString givenText(const QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("-");
    return StringUtils::FromMenuText(action->text());
}

} // namespace

QStringList AppMenuBar::SubmenuItems(const QString& name)
{
    QStringList texts;
    for (QAction* action : Instance().m_subItems.value(name))
        texts.append(givenText(action));
    return texts;
}

QAction* AppMenuBar::SubmenuItem(const QString& name, const QString& text)
{
    for (QAction* action : Instance().m_subItems.value(name)) {
        if (!action->isSeparator() && givenText(action) == text)
            return action;
    }
    return nullptr;
}

bool AppMenuBar::eventFilter(QObject* watched, QEvent* event)
{
    // A shortcut is matched only against enabled items, so bring the items
    // up to date before Qt looks for one. Plain typing carries no menu
    // shortcut and is left alone.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The event climbs from the focused control to its window; update
        // once, when the focused control (or a window without one) gets it.
        QWidget* focus = QApplication::focusWidget();
        const bool first = !focus || watched == focus;
        if (first && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            TrailHandler("AppMenuBar.UpdateMenuItems", [] { UpdateMenuItems(); });
    }
    return QObject::eventFilter(watched, event);
}
