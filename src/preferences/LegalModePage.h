#pragma once

#include "preferences/PrefsPage.h"

class QCheckBox;

// Page 19, "“Legal” mode": one box that makes the program call projects
// matters. Switching it also puts the new word into the project term and
// tells the user so.
class LegalModePage : public PrefsPage {
    Q_OBJECT
public:
    explicit LegalModePage(QWidget* parent = nullptr);

    [[nodiscard]] QCheckBox* LegalModeBox() const { return m_box; }

    // The box's number in the window's family of shared check boxes.
    static constexpr int kMember = 7;

signals:
    // The user switched legal mode: the window renames what names projects
    // in its page list (LegalModeSwitch::RowText). Raised before the
    // message is shown.
    void ProjectWordSwitched(bool legal);

private:
    void handleLegalModeChange(bool legal);

    QCheckBox* m_box;
};
