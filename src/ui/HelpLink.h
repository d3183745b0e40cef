#pragma once

#include <QString>
#include <functional>

class QWidget;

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

// The help topic title of a window that shows no help button of its own,
// asked when its help is wanted (so it may follow what the window shows);
// an empty title leaves the window to the one it belongs to.
using WindowTopicSource = std::function<QString()>;
void SetWindowTopic(QWidget* window, WindowTopicSource topic);
void SetWindowTopic(QWidget* window, const QString& topic);
// The window's own topic title; empty when it has none.
[[nodiscard]] QString WindowTopic(const QWidget* window);

// The help button of the window that the help key presses: shown, enabled
// and the window's own (not one of a window inside it); null when none.
[[nodiscard]] QWidget* WindowHelpButton(const QWidget* window);

// Opens the help of a window, as the help key does: its own help button is
// pressed; else its topic's page is opened; else the help of the window it
// belongs to; else the help book's start page.
void ShowWindowHelp(QWidget* window);

} // namespace HelpLink
