#include "ui/Notification.h"

#include <algorithm>

void NotifierList::AddNotifier(const std::shared_ptr<Notification>& n)
{
    if (n && std::find(m_held.begin(), m_held.end(), n) == m_held.end())
        m_held.push_back(n);
}

void NotifierList::NotifyAll()
{
    // A receiver may remove records while it is told: walk a copy.
    const auto held = m_held;
    for (const auto& n : held) {
        if (n->Sender)
            n->Sender->HandleNotification(*n);
    }
}

void NotifierList::RemoveNotifier(const std::shared_ptr<Notification>& n)
{
    m_held.erase(std::remove(m_held.begin(), m_held.end(), n), m_held.end());
}

void NotifierList::RemoveNotifier(const Receiver* r)
{
    m_held.erase(std::remove_if(m_held.begin(), m_held.end(), [r](const auto& n) { return n->Sender == r; }),
                 m_held.end());
}

void NotifierList::SetResult(const QVariant& value)
{
    for (const auto& n : m_held) {
        if (n->RouteTo == m_topic)
            n->result = value;
    }
}
