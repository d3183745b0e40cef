#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class Receiver;

// What an option panel hands to the window that shows it when something in
// the panel changed: the topic the window registered for, the window to
// tell, and the value the panel passes along.
struct Notification {
    // Registers receiver for topic; result stays empty until a notifier sets it.
    Notification(Receiver* receiver, const QString& topic) : RouteTo(topic), Sender(receiver) {}

    // The value passed with the notification (a field's new text, say).
    QVariant result;
    // The topic: the notifier sets result only on its own topic's records,
    // and the receiver picks its reaction by it.
    QString RouteTo;
    // The object to be told; not owned.
    Receiver* Sender = nullptr;
};

// A window that wants to hear about a panel's changes.
class Receiver {
public:
    virtual ~Receiver() = default;
    virtual void HandleNotification(Notification& n) = 0;
};

// A panel that tells its registered receivers about its changes.
class Notifier {
public:
    virtual ~Notifier() = default;
    // Keeps n, unless this very record is held already.
    virtual void AddNotifier(const std::shared_ptr<Notification>& n) = 0;
    // Tells the receiver of every held record, in the order they were added.
    virtual void NotifyAll() = 0;
    // Drops this record.
    virtual void RemoveNotifier(const std::shared_ptr<Notification>& n) = 0;
    // Drops every record whose receiver is r.
    virtual void RemoveNotifier(const Receiver* r) = 0;
    // Stores value in every held record of the notifier's own topic.
    virtual void SetResult(const QVariant& value) = 0;
};

// The held records of one notifier and its topic; a panel implements
// Notifier by forwarding to one of these.
class NotifierList final : public Notifier {
public:
    explicit NotifierList(const QString& topic) : m_topic(topic) {}

    void AddNotifier(const std::shared_ptr<Notification>& n) override;
    void NotifyAll() override;
    void RemoveNotifier(const std::shared_ptr<Notification>& n) override;
    void RemoveNotifier(const Receiver* r) override;
    void SetResult(const QVariant& value) override;

    [[nodiscard]] const QString& Topic() const { return m_topic; }
    [[nodiscard]] std::size_t Count() const { return m_held.size(); }

private:
    QString m_topic;
    std::vector<std::shared_ptr<Notification>> m_held;
};
