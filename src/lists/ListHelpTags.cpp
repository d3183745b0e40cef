/*
 * Picks the tool tips of three buttons for a list index and returns them as one value, or nothing
 * for an index outside 0 to 4. The project texts are put together at each call from
 * Globals::ProjStr(0), so a result that is kept holds the word as it stood then.
 */
#include "lists/ListHelpTags.h"

#include "core/HoursAndMoney.h"
#include "core/Trail.h"

std::optional<ListHelpTags> ListHelpTags::For(int list)
{
    // The return type is spelled out because the branches return two types, a ListHelpTags and
    // std::nullopt, from which a lambda can't deduce one.
    return Trail("ListHelpTags.For", [&]() -> std::optional<ListHelpTags> {
        switch (list) {
        case 0:
            return ListHelpTags{QStringLiteral("New client listing"), QStringLiteral("Edit selected client"),
                                QStringLiteral("Delete selected client")};
        case 1: {
            const QString project = Globals::ProjStr(0);
            return ListHelpTags{QStringLiteral("New ") + project + QStringLiteral(" listing"),
                                QStringLiteral("Edit selected ") + project,
                                QStringLiteral("Delete selected ") + project};
        }
        case 2:
            return ListHelpTags{QStringLiteral("New billing category"),
                                QStringLiteral("Edit selected billing category"),
                                QStringLiteral("Delete selected billing category")};
        case 3:
            return ListHelpTags{QStringLiteral("New markup listing"), QStringLiteral("Edit selected markup"),
                                QStringLiteral("Delete selected markup")};
        case 4:
            return ListHelpTags{QStringLiteral("New timekeeper listing."),
                                QStringLiteral("Edit selected timekeeper listing"),
                                QStringLiteral("Delete selected timekeeper listing.")};
        // The empty value lets a caller leave its present tips alone, as ListManager::SetHelpTags
        // does.
        default:
            return std::nullopt;
        }
    });
}
