#pragma once

#include "ui/DateFieldAids.h"
#include "reports/dialogs/QuickReportRun.h"
#include "ui/ModalTypeWindow.h"
#include "ui/SelectAllEditField.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class CalendarBtn;
class DateSelector;
class OKCancelCC;
class QComboBox;
class QLabel;
class QPushButton;
class QTimer;


// "Quick Report": replays a saved QuickReport setting. It asks for the
// dates and, for single-project reports, the project, then runs the report.
// The settings, dates and run are QuickReportRun's; this window shows them.
class QuickReportDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    // Starts a QuickReport from its settings file: the dialog opens window-
    // modal (open(), deleted on close), or, when the file gives no setting,
    // the user is told and no dialog stays. The dialog opened, or null.
    static QuickReportDlg* ShowNew(const QString& settingsFile, QWidget* parent = nullptr,
                                   QuickReportRun::Services services = QuickReportRun::Services::Defaults());

    // Makes the Quick Reports menu replay its settings through this dialog.
    static void Install();

    // The controls, by their names: st(0) "From:", st(1) "To:", st(2)
    // "Project:".
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] SelectAllEditField* FromDateFld() const { return m_from; }
    [[nodiscard]] SelectAllEditField* ToDateFld() const { return m_to; }
    [[nodiscard]] DateSelector* DateSel() const { return m_dateSel; }
    [[nodiscard]] CalendarBtn* CalBtn() const { return m_calBtn; }
    [[nodiscard]] QPushButton* PlusBtn() const { return m_plus; }
    [[nodiscard]] QPushButton* MinusBtn() const { return m_minus; }
    [[nodiscard]] QComboBox* ProjListPop() const { return m_projects; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] const QuickReportRun& Run() const { return *m_run; }

    // The date field the minus, plus and calendar buttons act on (the one
    // with the focus); null when none.
    [[nodiscard]] SelectAllEditField* DateFld() const { return m_dateAids->DateFld(); }
    void SetDateFld(SelectAllEditField* field) { m_dateAids->SetDateFld(field); }

    // The chosen project's id; 0 until one is chosen.
    [[nodiscard]] int DefaultJob() const { return m_defaultJob; }

    // How the calendar asks for a date: the start date and the screen
    // position in, the chosen date out (null when cancelled). Tests answer
    // directly.
    using CalendarPicker = DateFieldAids::CalendarPicker;
    void SetCalendarPicker(CalendarPicker picker) { m_dateAids->SetCalendarPicker(std::move(picker)); }

    // The buttons' work, also for tests.
    void IncrementDate(int days) { m_dateAids->IncrementDate(days); }
    void CalBtn_MouseDown() { m_dateAids->CalBtn_MouseDown(); }
    void EnableOKBtn();
    // Proposes the dates anew (for the chosen project).
    void InitDateFlds();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QuickReportDlg(std::unique_ptr<QuickReportRun> run, QWidget* parent);
    void buildControls();
    void InitProjects();
    void ProjListPop_Change();
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    // Closes the dialog 100 ms later, never inside the running handler.
    void TimedClose();

    std::unique_ptr<QuickReportRun> m_run;
    std::array<QLabel*, 3> m_st{};
    SelectAllEditField* m_from = nullptr;
    SelectAllEditField* m_to = nullptr;
    DateSelector* m_dateSel = nullptr;
    CalendarBtn* m_calBtn = nullptr;
    QPushButton* m_plus = nullptr;
    QPushButton* m_minus = nullptr;
    QComboBox* m_projects = nullptr;
    OKCancelCC* m_btns = nullptr;
    QTimer* m_closeTimer = nullptr;
    DateFieldAids* m_dateAids = nullptr;
    int m_defaultJob = 0;
};
