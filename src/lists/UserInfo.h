#pragma once

#include "lists/UserEditForm.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class UserListing;

// The timekeeper editor: first name, last name, employee code and, for a
// given timekeeper while the LEDES export is chosen, the LEDES role. On OK
// it hands back the timekeeper that UserEditForm builds once its checks
// pass; only in import mode may that timekeeper carry the Temp mark (its
// name is another timekeeper's, so it serves the running import alone).
// Nothing is stored here.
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
    // The name of the classification typed in the role field.
    [[nodiscard]] QLabel* RoleName() const { return m_roleName; }
    [[nodiscard]] QPushButton* OKButton() const { return m_ok; }
    // Whether the LEDES role can be edited here.
    [[nodiscard]] bool ShowsRole() const { return m_form.ShowsRole(); }

    [[nodiscard]] UserEditFields Fields() const;

    void accept() override;
    // Keeps the window's place for the next one.
    void done(int result) override;

    // Shown modally; the timekeeper on OK, null on Cancel.
    static std::shared_ptr<UserListing> init(const UserListing* listing, bool importMode);

private:
    void EnableOKBtn();

    UserEditForm m_form;
    QLineEdit* m_first;
    QLineEdit* m_last;
    QLineEdit* m_code;
    QLineEdit* m_role;
    QLabel* m_roleName;
    QPushButton* m_ok = nullptr;
    std::shared_ptr<UserListing> m_result;
};
