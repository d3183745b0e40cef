#pragma once

#include <QString>
#include <optional>

// The help tags (tool tips) of the list manager's New, Edit and Delete
// buttons, which name the kind of listing of the list on show, and the help
// topic of the window's help button.
struct ListHelpTags {
    QString newTag;
    QString editTag;
    QString deleteTag;

    // The tags for the list (0 clients, 1 projects, 2 billing categories,
    // 3 markups, 4 timekeepers); the projects' tags use the user's project
    // word as it is now. None for another index.
    [[nodiscard]] static std::optional<ListHelpTags> For(int list);

    // The help topic's name, for App::GetHelpID.
    [[nodiscard]] static QString HelpTopic() { return QStringLiteral("List Manager"); }
};
