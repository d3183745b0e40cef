#pragma once

#include "ui/ModalTypeWindow.h"

class HelpButton;
class ListExportPrefsCC;
class OKCancelCC;

// The dialog before lists are exported for timekeepers: the list export
// panel, OK and Cancel, and help. The panel stores every choice at once,
// so Cancel undoes nothing; OK is offered only while the panel shows a
// folder and at least one list is ticked.
class ListExportOptionsDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit ListExportOptionsDlg(QWidget* parent = nullptr);

    // A new dialog shown modally: true when it was closed with OK.
    static bool init();
    // Applies the OK rule, shows this dialog modally and returns Result.
    bool Run();

    [[nodiscard]] bool Result() const { return m_result; }
    [[nodiscard]] ListExportPrefsCC* XOptionsCC() const { return m_panel; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] HelpButton* HelpButton1() const { return m_help; }
    [[nodiscard]] bool OKEnabled() const;

    // Enables OK by the rule of the class comment, read from the panel.
    void CheckOKBtn();

private:
    ListExportPrefsCC* m_panel;
    OKCancelCC* m_btns;
    HelpButton* m_help;
    bool m_result = false;
};
