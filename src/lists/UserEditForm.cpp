/*
 * Decides what the timekeeper editor shows, when OK is enabled and what OK hands back, without
 * touching a widget. It works on its own copy of the given listing: Load turns the copy into field
 * texts, OKEnabled judges the texts alone, and Check also asks the database whether the code and
 * name are free. Check builds a new UserListing instead of changing the copy, so it can be run
 * again after a refusal.
 */
#include "lists/UserEditForm.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/LEDESClassification.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/UserListing.h"

#include <optional>

namespace {

// The time export format (kTimeExportFormat) that writes LEDES files.
constexpr int kLedesFormat = 1;

// Whether another timekeeper than id has the value in the column (outer
// blanks and letter case ignored); nothing when the query failed (logged).
// A column name from this file only.
std::optional<bool> taken(OBDataBase* db, const char* column, const QString& value, int id)
{
    // The column name is put into the text because a placeholder can only stand for a value; the
    // value and id are bound. The id keeps a timekeeper from clashing with its own row.
    const auto rows = QMDQuery::selectRows(
        db, "UserEditForm.Check",
        QStringLiteral("SELECT us_ID FROM UserTable WHERE TRIM(%1) = ? COLLATE QMNOCASE AND us_ID <> ?")
            .arg(QString::fromLatin1(column)),
        {value.trimmed(), id});
    // A failed query must not pass for a free value, so it gets an answer of its own.
    if (!rows)
        return std::nullopt;
    return rows->RecordCount() > 0;
}

} // namespace

// The listing is copied, so the caller's object is neither changed nor needed later. Whether the
// role shows is settled here once and holds for the life of the form.
UserEditForm::UserEditForm(const UserListing* listing, bool importMode)
    : m_given(listing ? std::make_unique<UserListing>(*listing) : nullptr)
    , m_importMode(importMode)
    , m_showsRole(listing && Prefs::ShortPrefs(Prefs::kTimeExportFormat) == kLedesFormat)
{
}

UserEditForm::~UserEditForm() = default;

QString UserEditForm::Title() const
{
    return m_given ? QStringLiteral("Edit Timekeeper") : QStringLiteral("New Timekeeper");
}

QStringList UserEditForm::Roles() { return LEDESClassification::Codes(); }

QString UserEditForm::StoredCode() const { return m_given ? m_given->ExternalReference : QString(); }

UserEditFields UserEditForm::Load() const
{
    UserEditFields fields;
    if (!m_given)
        return fields;
    fields.first = m_given->FirstName;
    fields.last = m_given->LastName;
    if (fields.first.isEmpty() && fields.last.isEmpty()) {
        // A row stored with its name alone: split as every name is split.
        const UserListing split(nullptr, m_given->Name(), 0);
        fields.first = split.FirstName;
        fields.last = split.LastName;
    }
    fields.code = m_given->ExternalReference;
    fields.role = m_given->LEDESRole;
    return fields;
}

// The last name may stay empty. While the role shows, text that matches no classification gives an
// empty code and keeps OK disabled.
bool UserEditForm::OKEnabled(const UserEditFields& fields) const
{
    if (fields.first.trimmed().isEmpty() || fields.code.trimmed().isEmpty())
        return false;
    return !m_showsRole || !LEDESClassification::Code(fields.role).isEmpty();
}

UserEditForm::Verdict UserEditForm::Check(const UserEditFields& fields) const
{
    return Trail("UserEditForm.Check", [&]() -> Verdict {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return {QStringLiteral("There is no open data file to add the timekeeper to."), nullptr, false};
        const QString first = fields.first.trimmed();
        const QString last = fields.last.trimmed();
        // The outer trim removes the joining blank when one part is empty: "Ann" with no last name
        // gives "Ann", not "Ann ".
        const QString name = (first + QLatin1Char(' ') + last).trimmed();
        const QString code = fields.code.trimmed();
        if (name.isEmpty())
            return {QStringLiteral("You must enter a timekeeper name."), nullptr, false};
        // -1 for a new timekeeper, which has no row of its own to leave out of the search.
        const int id = m_given ? m_given->GetID() : -1;
        const QString failed = QStringLiteral("The timekeeper list could not be checked. Please try again.");

        if (!code.isEmpty()) {
            const auto codeTaken = taken(db, "us_ExtrnRef", code, id);
            if (!codeTaken)
                return {failed, nullptr, false};
            if (*codeTaken)
                return {QStringLiteral("The employee code \"") + code +
                            QStringLiteral("\" is already used by another timekeeper."),
                        nullptr, m_given != nullptr};
        }
        bool temp = false;
        // A proposed timekeeper (no stored id) has no name of its own yet.
        const bool stored = m_given && m_given->GetID() > 0;
        // An unchanged name is not looked up, so a stored timekeeper whose name another one
        // already has can still be edited.
        if (!stored || name != m_given->Name().trimmed()) {
            const auto nameTaken = taken(db, "us_Name", name, id);
            if (!nameTaken)
                return {failed, nullptr, false};
            if (*nameTaken) {
                // Only a timekeeper that is not yet stored, in import mode, gets past a taken
                // name, and it is then marked Temp.
                if (stored || !m_importMode)
                    return {QStringLiteral("There is already a timekeeper listing for ") + name +
                                QStringLiteral(". Please enter a unique name."),
                            nullptr, false};
                temp = true;
            }
        }

        auto user = std::make_shared<UserListing>(db, name, code);
        // The names as typed: a first name of two words stays whole.
        user->FirstName = first;
        user->LastName = last;
        user->Name(name);
        if (m_given) {
            // With the same id, the result stands for the same record as the listing given.
            user->AssignID(m_given->GetID());
            user->Exclude = m_given->Exclude;
            // While the role is hidden the stored one is carried over, not the field's text.
            user->LEDESRole = m_showsRole ? LEDESClassification::Code(fields.role) : m_given->LEDESRole;
        }
        user->Temp = temp;
        return {QString(), user, false};
    });
}
