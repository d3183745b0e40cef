#include "ui/HelpLink.h"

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

} // namespace HelpLink
