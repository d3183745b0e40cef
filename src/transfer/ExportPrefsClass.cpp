/*
 * Keeps the shared notifications registered with an option panel, puts a new value into them and
 * hands each back to its sender; SetResult must run before NotifyAll, since a handler receives
 * whatever value was stored last.
 */
#include "transfer/ExportPrefsClass.h"

#include "core/Trail.h"

#include <algorithm>

ExportPrefsClass::ExportPrefsClass(QWidget* parent) : QWidget(parent) {}

void ExportPrefsClass::AddNotifier(const std::shared_ptr<Notification>& n)
{
    Trail("ExportPrefsClass.AddNotifier", [&] {
        // Null is refused here, which lets the loops further down dereference every entry. A
        // duplicate means the same pointer, not equal contents.
        if (n && std::find(m_notifications.begin(), m_notifications.end(), n) == m_notifications.end())
            m_notifications.push_back(n);
    });
}

void ExportPrefsClass::RemoveNotifier(const std::shared_ptr<Notification>& n)
{
    Trail("ExportPrefsClass.RemoveNotifier(Notification)", [&] {
        const auto at = std::find(m_notifications.begin(), m_notifications.end(), n);
        if (at != m_notifications.end())
            m_notifications.erase(at);
    });
}

void ExportPrefsClass::RemoveNotifier(const Receiver* r)
{
    Trail("ExportPrefsClass.RemoveNotifier(Receiver)", [&] {
        const auto at = std::find_if(m_notifications.begin(), m_notifications.end(),
                                     [r](const auto& n) { return n->Sender == r; });
        if (at != m_notifications.end())
            m_notifications.erase(at);
    });
}

void ExportPrefsClass::SetResult(const QVariant& value)
{
    Trail("ExportPrefsClass.SetResult", [&] {
        for (const auto& n : m_notifications)
            n->result = value;
    });
}

void ExportPrefsClass::NotifyAll()
{
    Trail("ExportPrefsClass.NotifyAll", [&] {
        // The list as it stood when the call began: a receiver that closes
        // its window from its handler leaves the panel and its list alive.
        const auto listed = m_notifications;
        // The copy shares ownership, so a notification that a handler removes stays alive until
        // the loop ends and is still delivered.
        for (const auto& n : listed) {
            if (n->Sender)
                n->Sender->HandleNotification(*n);
        }
    });
}
