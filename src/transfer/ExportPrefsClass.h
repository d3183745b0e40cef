#pragma once

#include "ui/Notification.h"

#include <QWidget>
#include <memory>
#include <vector>

// The base of the export option panels that tell the window showing them
// about their changes (QuickBooks, AccountEdge, LEDES). A host registers a
// Notification naming itself and a route; when a value of the panel
// changes, the panel sets the result of its notifications (SetResult) and
// hands each back to its sender (NotifyAll). The panels store their values
// in the preferences themselves: a notification only lets the host react.
class ExportPrefsClass : public QWidget, public Notifier {
    Q_OBJECT

public:
    explicit ExportPrefsClass(QWidget* parent = nullptr);

    // Appends the notification unless this very one is listed already; two
    // notifications of one sender and route are both kept.
    void AddNotifier(const std::shared_ptr<Notification>& n) override;
    // Removes that notification; nothing when it is not listed.
    void RemoveNotifier(const std::shared_ptr<Notification>& n) override;
    // Removes the first notification of that sender only.
    void RemoveNotifier(const Receiver* r) override;
    // Gives every listed notification the value, whatever its route; a
    // panel that answers only some routes has its own rule.
    void SetResult(const QVariant& value) override;
    // Tells the sender of every notification listed when the call began,
    // in list order, each to its end before the next.
    void NotifyAll() override;

    [[nodiscard]] std::size_t NotificationCount() const { return m_notifications.size(); }

protected:
    [[nodiscard]] const std::vector<std::shared_ptr<Notification>>& Notifications() const { return m_notifications; }

private:
    std::vector<std::shared_ptr<Notification>> m_notifications;
};
