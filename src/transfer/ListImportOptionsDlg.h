#pragma once

#include "ui/ModalTypeWindow.h"

class HelpButton;
class ListImportPrefsCC;
class OKCancelCC;
class QPushButton;

// The dialog before a list import: the list import panel, OK and Cancel,
// and help. The panel stores every choice at once, so Cancel undoes
// nothing; OK is offered only while a list is ticked (shown or not) and the
// stored location exists and fits the source: a file for QuickBooks, a
// folder otherwise. OK with the MYOB source turns on "Require client
// codes", which AccountEdge's jobs need.
class ListImportOptionsDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit ListImportOptionsDlg(QWidget* parent = nullptr);

    // A new dialog shown modally: true when it was closed with OK.
    static bool init();
    // Applies the OK rule, shows this dialog modally and returns Result.
    bool Run();

    [[nodiscard]] bool Result() const { return m_result; }
    [[nodiscard]] ListImportPrefsCC* OptionPanel() const { return m_panel; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] HelpButton* HelpButton1() const { return m_help; }
    [[nodiscard]] bool OKEnabled() const;

    // Enables OK by the rule of the class comment, read from the preferences.
    void CheckOKBtn();

private:
    ListImportPrefsCC* m_panel = nullptr;
    OKCancelCC* m_btns = nullptr;
    HelpButton* m_help = nullptr;
    bool m_result = false;
};
