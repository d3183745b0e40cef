#pragma once

#include <QString>

class CategoryListing;
class UserListing;

// The checks a list editor makes before it lets its window close with OK.
// Each answers the message that keeps the editor open, or "" when the
// record may be stored. Values already used by another record are found
// through the application's duplicate checks (App::ListValueIsFree).
namespace ListEditorChecks {

[[nodiscard]] QString CategoryProblem(const CategoryListing& category);

// The timekeeper editor's verdict.
struct UserVerdict {
    QString problem;
    // The name belongs to another timekeeper, and the import may use this
    // one for itself alone.
    bool temp = false;
};

// A name; an employee code no other timekeeper has; a name no other
// timekeeper has (letter case and outer blanks ignored), except that in
// import mode a new timekeeper whose name is taken becomes the import's own.
[[nodiscard]] UserVerdict CheckUser(const UserListing& user, bool isNew, bool importMode);

} // namespace ListEditorChecks
