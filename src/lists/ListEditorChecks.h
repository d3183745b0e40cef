#pragma once

#include <QString>

class ClientListing;
class MarkupItem;
class ProjectListing;

// The checks a list editor makes before it lets its window close with OK.
// Each answers the message that keeps the editor open, or "" when the
// record may be stored. Values already used by another record are found
// through the application's duplicate checks (App::ListValueIsFree).
namespace ListEditorChecks {

// A name; a name no other client has; with kRequireClientCodes a code no
// other client has.
[[nodiscard]] QString ClientProblem(const ClientListing& client);
[[nodiscard]] QString MarkupProblem(const MarkupItem& markup);
// A name, and a name and job number no other project has.
[[nodiscard]] QString ProjectProblem(const ProjectListing& project);

} // namespace ListEditorChecks
