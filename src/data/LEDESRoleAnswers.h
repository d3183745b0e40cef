#pragma once

#include "data/LEDESClassification.h"

#include <QString>

class OBDataBase;

// The classifications a user picked for a timekeeper whose stored code a
// file of one form cannot carry ("OT" in a file of revised codes, which
// has two counterparts; "PARALG" in one of original codes, which has
// none). Each answer is kept for its form and for the stored code it was
// given for, so the stored code stays as it is for the other form, and
// the question is not asked again while that code is stored. The table is
// made by the first answer.
namespace LEDESRoleAnswers {

inline constexpr const char* kTable = "LEDESRoleAnswerTable";

// The SQL value a file of the form writes the classification from, for
// the UserTable row whose columns carry the prefix ("u." or nothing): the
// answer kept for its stored code in that form, else the stored code.
[[nodiscard]] QString RoleExpression(OBDataBase* db, LEDESClassification::Form form, const QString& prefix);

// Keeps the answer for the timekeeper's stored code in the form, inside the
// caller's change; false when a statement failed (logged under the label).
[[nodiscard]] bool Keep(OBDataBase* db, int userID, const QString& stored, LEDESClassification::Form form,
                        const QString& code, const char* label);

// Removes the answer kept for the timekeeper's stored code in the form, so
// the stored code counts again, inside the caller's change; true when there
// was none to remove; false when a statement failed (logged under the
// label).
[[nodiscard]] bool Forget(OBDataBase* db, int userID, const QString& stored, LEDESClassification::Form form,
                          const char* label);

} // namespace LEDESRoleAnswers
