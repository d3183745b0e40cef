/*
 * Passes requests for help to a function the application installs and works out which page a
 * window wants. The opener and the topic lookup are shared by the whole program, while a window's
 * topic sits in a child object of that window. ShowWindowHelp ties these together: it walks from a
 * window out through its owners until a help button or a topic answers, then presses the button or
 * hands the topic's id to Show.
 */
#include "ui/HelpLink.h"

#include "core/Trail.h"
#include "ui/HelpButton.h"

#include <QObject>
#include <QWidget>

namespace {

HelpLink::Opener& opener()
{
    static HelpLink::Opener current;
    return current;
}

HelpLink::TopicLookup& topicLookup()
{
    static HelpLink::TopicLookup current;
    return current;
}

// Carries a window's topic as a child of the window, so it goes with it.
class WindowTopicHolder : public QObject {
public:
    WindowTopicHolder(QObject* window, HelpLink::WindowTopicSource source)
        : QObject(window), m_source(std::move(source))
    {
        setObjectName(Name());
    }

    static QString Name() { return QStringLiteral("qm_helpTopic"); }

    // An empty source counts as no topic; calling an empty std::function would throw.
    [[nodiscard]] QString Topic() const { return m_source ? m_source() : QString(); }
    void SetSource(HelpLink::WindowTopicSource source) { m_source = std::move(source); }

private:
    HelpLink::WindowTopicSource m_source;
};

WindowTopicHolder* holderOf(const QWidget* window)
{
    if (!window)
        return nullptr;
    for (QObject* child : window->children()) {
        if (child->objectName() == WindowTopicHolder::Name()) {
            // The holder has no Q_OBJECT macro, so qobject_cast could not recognise it.
            if (auto* holder = dynamic_cast<WindowTopicHolder*>(child))
                return holder;
        }
    }
    return nullptr;
}

} // namespace

namespace HelpLink {

void SetOpener(Opener newOpener)
{
    opener() = std::move(newOpener);
}

void Show(const QString& helpID, const QString& anchor, const QString& third)
{
    if (opener())
        opener()(helpID, anchor, third);
}

void SetTopicLookup(TopicLookup lookup)
{
    topicLookup() = std::move(lookup);
}

QString TopicID(const QString& topic)
{
    return topicLookup() ? topicLookup()(topic) : QString();
}

void SetWindowTopic(QWidget* window, WindowTopicSource topic)
{
    if (!window)
        return;
    // Reusing the holder keeps one per window; with a second, holderOf would still find the first
    // and the new topic would go unseen.
    if (WindowTopicHolder* holder = holderOf(window))
        holder->SetSource(std::move(topic));
    else
        new WindowTopicHolder(window, std::move(topic));
}

void SetWindowTopic(QWidget* window, const QString& topic)
{
    SetWindowTopic(window, WindowTopicSource([topic] { return topic; }));
}

QString WindowTopic(const QWidget* window)
{
    const WindowTopicHolder* holder = holderOf(window);
    return holder ? holder->Topic() : QString();
}

QWidget* WindowHelpButton(const QWidget* window)
{
    if (!window)
        return nullptr;
    // findChildren also reaches into dialogs that are children of this window; the window() test
    // drops their buttons.
    for (HelpButton* button : window->findChildren<HelpButton*>()) {
        if (button->window() == window && button->isVisibleTo(window) && button->isEnabled())
            return button;
    }
    return nullptr;
}

void ShowWindowHelp(QWidget* window)
{
    TrailHandler("HelpLink.ShowWindowHelp", [&] {
        for (QWidget* shown = window ? window->window() : nullptr; shown;
             shown = shown->parentWidget() ? shown->parentWidget()->window() : nullptr) {
            if (auto* button = qobject_cast<HelpButton*>(WindowHelpButton(shown))) {
                button->click();
                return;
            }
            const QString topic = WindowTopic(shown);
            // A topic the lookup does not know still ends the walk: its id is empty, and Show
            // receives that.
            if (!topic.isEmpty()) {
                Show(TopicID(topic), QString(), QString());
                return;
            }
        }
        Show(QString(), QString(), QString());
    });
}

} // namespace HelpLink
