#pragma once

#include "reports/dialogs/ReportOptions.h"
#include "ui/ModalTypeWindow.h"

#include <array>

class OKCancelCC;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class ReportControl;
class ShowHelpBtn;

// "Report Options": chooses and orders a report's body columns or header
// fields. The lists and their rules are ReportOptions'; this window shows
// them and passes the user's actions on. OK writes the layout (and closes),
// Cancel writes nothing.
class ReportOptionsDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    ReportOptionsDlg(ReportControl& report, QWidget* parent = nullptr);

    // Shows the dialog modally for the report; true when OK wrote the
    // report's layout.
    static bool Run(ReportControl& report, QWidget* parent);
    // Makes every report window's Report Options command open this dialog.
    static void Install();

    // True once OK has written the layout.
    [[nodiscard]] bool Written() const { return m_written; }
    [[nodiscard]] const ReportOptions& Options() const { return m_options; }

    // The controls, by their names: st(0), st(1) the lists' titles, lb(0)
    // the unused items, lb(1) the items in use, actBtn(0) "Clear All",
    // actBtn(1) the move button, rb(0) "Columns", rb(1) "Header Fields".
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] QListWidget* lb(int index) const { return m_lb.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] QPushButton* actBtn(int index) const { return m_actBtn.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] QRadioButton* rb(int index) const { return m_rb.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] ShowHelpBtn* HelpBtn1() const { return m_help; }

    // What a list gets when it receives the focus (also for tests).
    void lb_GotFocus(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    // The lists, titles and buttons as the options stand.
    void showLists();
    void updateButtons();
    void lb_Change(int index, int row);
    void lb_DoubleClick();
    void lb_RowsMoved(int from, int to);
    void actBtn_Action(int index);
    void rb_Action(int index);
    void btns_HandleOKPress();

    ReportOptions m_options;
    std::array<QLabel*, 3> m_st{};
    std::array<QListWidget*, 2> m_lb{};
    std::array<QPushButton*, 2> m_actBtn{};
    std::array<QRadioButton*, 2> m_rb{};
    OKCancelCC* m_btns = nullptr;
    ShowHelpBtn* m_help = nullptr;
    bool m_filling = false;
    bool m_written = false;
};
