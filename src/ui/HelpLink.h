#pragma once

#include <QString>
#include <functional>

// The way from a help button to the help book: the application installs the
// opener (help id, anchor name, a third reference passed on unchanged).
namespace HelpLink {

using Opener = std::function<void(const QString& helpID, const QString& anchor, const QString& third)>;

// Installs the opener; an empty function leaves the buttons without effect.
void SetOpener(Opener opener);

// Opens the help book at the id and anchor ("" or "0": its start page).
void Show(const QString& helpID, const QString& anchor, const QString& third);

// The help id of a help topic title: the application installs the lookup
// along with the opener. Without one, or for an unknown title, empty.
using TopicLookup = std::function<QString(const QString& topic)>;
void SetTopicLookup(TopicLookup lookup);
[[nodiscard]] QString TopicID(const QString& topic);

} // namespace HelpLink
