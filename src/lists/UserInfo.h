#pragma once

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class UserListing;

// The timekeeper editor: first name, last name, employee code and, for a
// stored timekeeper while the LEDES export is chosen, the LEDES role. On OK
// it builds a timekeeper named "first last" from the fields, keeping the
// given timekeeper's id and hidden flag, once the editor's checks pass;
// only in import mode may that timekeeper carry the Temp mark (its name is
// another timekeeper's, so it serves the running import alone). Nothing is
// stored here.
class UserInfo : public QDialog {
    Q_OBJECT

public:
    UserInfo(const UserListing* listing, bool importMode, QWidget* parent = nullptr);
    ~UserInfo() override;

    [[nodiscard]] std::shared_ptr<UserListing> Result() const { return m_result; }
    [[nodiscard]] QLineEdit* FirstNameField() const { return m_first; }
    [[nodiscard]] QLineEdit* LastNameField() const { return m_last; }
    [[nodiscard]] QLineEdit* CodeField() const { return m_code; }
    [[nodiscard]] QLineEdit* RoleField() const { return m_role; }
    // Whether the LEDES role can be edited here.
    [[nodiscard]] bool ShowsRole() const { return m_showsRole; }

    void accept() override;

    // Shown modally; the timekeeper on OK, null on Cancel.
    static std::shared_ptr<UserListing> init(const UserListing* listing, bool importMode);

private:
    bool m_importMode;
    bool m_isNew;
    bool m_showsRole;
    int m_id;
    bool m_exclude;
    QString m_storedRole;
    QLineEdit* m_first;
    QLineEdit* m_last;
    QLineEdit* m_code;
    QLineEdit* m_role;
    std::shared_ptr<UserListing> m_result;
};
