#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class UserListing;

// The texts of the timekeeper editor's fields.
struct UserEditFields {
    QString first;
    QString last;
    QString code;
    QString role;
};

// The timekeeper editor's decisions, apart from its window: the fields of
// the edited timekeeper, when OK is enabled, and on OK the checks and the
// timekeeper handed back. It stores nothing.
class UserEditForm {
public:
    // A timekeeper to edit (stored, or proposed with a name), or a new one
    // (listing null). In import mode a new timekeeper whose name another
    // one has may serve the running import alone.
    UserEditForm(const UserListing* listing, bool importMode);
    ~UserEditForm();

    [[nodiscard]] QString Title() const;
    // The LEDES role is edited for a given timekeeper while time is
    // exported as LEDES.
    [[nodiscard]] bool ShowsRole() const { return m_showsRole; }
    // The LEDES classifications' codes, as the LEDES information window
    // offers them.
    [[nodiscard]] static QStringList Roles();

    [[nodiscard]] UserEditFields Load() const;

    // A first name and an employee code (blanks do not count) and, while
    // the role shows, one of the roles (letter case ignored).
    [[nodiscard]] bool OKEnabled(const UserEditFields& fields) const;

    struct Verdict {
        // The alert that keeps the editor open, or "".
        QString problem;
        // The timekeeper handed back when there is no problem.
        std::shared_ptr<UserListing> result;
        // A taken code of a given timekeeper is put back to its stored one.
        bool restoreCode = false;
    };
    // The checks of OK: the data file is open; the code and, once it
    // differs from the stored one, the name are no other timekeeper's
    // (outer blanks and letter case ignored). The names are kept as typed,
    // trimmed; the id, hidden flag and role of the given timekeeper are
    // kept. A new timekeeper of the import whose name is taken comes back
    // marked Temp.
    [[nodiscard]] Verdict Check(const UserEditFields& fields) const;

    [[nodiscard]] QString StoredCode() const;

private:
    std::unique_ptr<UserListing> m_given;
    bool m_importMode;
    bool m_showsRole;
};
