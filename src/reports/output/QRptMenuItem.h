#pragma once

#include <QAction>
#include <QList>
#include <QString>

// An item of View > "Quick Reports": one per saved QuickReport settings
// file, named after it, and a last item "Delete Quick Report". A report item
// carries its settings file in its data, and the delete item carries none,
// so a QuickReport that happens to be named "Delete Quick Report" still runs.
class QRptMenuItem : public QAction {
    Q_OBJECT

public:
    // The item of a QuickReport: its name shown, its settings file run.
    QRptMenuItem(const QString& name, const QString& settingsFile, QObject* parent = nullptr);

    // The item that offers the saved settings for deletion.
    [[nodiscard]] static QRptMenuItem* NewDeleteItem(QObject* parent = nullptr);

    [[nodiscard]] bool IsDeleteItem() const;
    // The settings file of a report item; empty for the delete item.
    [[nodiscard]] QString SettingsFile() const;

    // The item was chosen: the delete item offers the saved settings for
    // deletion, a report item replays its settings file. Always false.
    bool Event_Action();
    // Every quick-report item is always enabled.
    void Event_EnableMenu();

    // The submenu's items for a settings folder: one per listed "*.xml"
    // file in the folder's order, then, when there is one, a separator and
    // the delete item. The caller takes them over.
    [[nodiscard]] static QList<QAction*> MenuItems(const QString& folder);

    // Makes the application build its Quick Reports submenu from these items.
    static void Install();

private:
    QRptMenuItem(QObject* parent);
    void connectAction();
};
