#pragma once

#include "reports/window/ReportMenuEnabling.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar of one report window: File, Edit, Report and Help, with the
// Background, Add Footer Field, Print Date and Page Count submenus. Every
// window builds its own, so a caption, check mark or invoice item set for
// one window never shows in another. Items are known by name
// (ReportMenuItems); a menu or submenu title is known by its menu's action.
//
// Quit, Preferences, About and the update check go to the application's
// own items; Cut, Copy and Paste go to the focused text control. The
// window binds its commands to the other items (Bind) and keeps their
// states up to date with Apply, on each change of its state and when a menu
// is about to show (MenuAboutToShow): a disabled item's shortcut never fires.
class ReportMenuBar : public QObject {
    Q_OBJECT

public:
    // Builds the bar as a child of the window; the window shows MenuBar().
    explicit ReportMenuBar(QWidget* window);
    ~ReportMenuBar() override;

    [[nodiscard]] QMenuBar* MenuBar() const { return m_bar; }

    // The item of that name at any depth (a menu or submenu title gives its
    // menu's action); nullptr for an unknown name.
    [[nodiscard]] QAction* Item(const QString& name) const;
    // The menu or submenu of that name; nullptr for any other name.
    [[nodiscard]] QMenu* Menu(const QString& name) const;

    // Runs the handler when the item is chosen, in place of any handler bound
    // before; false for an unknown name, a separator or a menu title.
    bool Bind(const QString& name, std::function<void()> handler);
    [[nodiscard]] bool IsBound(const QString& name) const;

    // Sets every state the result holds and leaves the others as they are.
    // The application's items are enabled only while the application
    // answers them.
    void Apply(const ReportMenuEnabling::Result& result);

    // The Report menu's title: "Invoice" for an invoice, else "Report";
    // and Ctrl+S: Save Invoice's for an invoice, else Save Template's.
    void SetReportMenuCaption(bool isInvoice);

    // Replaces the invoice commands at the top of the Report menu, above
    // "Edit Layout"; an empty list takes them all out. The bar takes the
    // new items over and deletes the old ones once control returns to the
    // event loop (one of them may be running).
    void SetInvoiceItems(const QList<QAction*>& items);
    [[nodiscard]] const QList<QAction*>& InvoiceItems() const { return m_invoiceItems; }

signals:
    // A menu or submenu of this bar is about to show.
    void MenuAboutToShow();

private:
    void Build();
    void Choose(const QString& name);

    QPointer<QWidget> m_window;
    QMenuBar* m_bar = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QHash<QString, std::function<void()>> m_handlers;
    QList<QAction*> m_invoiceItems;
};
