#pragma once

#include "analysis/AnalysisRunner.h"
#include "reports/dialogs/QuickReportRun.h"
#include "ui/ModalTypeWindow.h"

#include <QDate>
#include <array>

class CalendarBtn;
class DateFieldAids;
class DateSelector;
class OKCancelCC;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SelectAllEditField;
class ShowHelpBtn;
struct AppWindows;

// "Analysis Chart Setup": what to analyse ("Analyze by:"), which entries to
// include and the date range. Every choice is stored the moment it is made,
// so the next setup starts from it (Cancel undoes none). OK hides the
// dialog, runs the analysis and closes the dialog whatever came of it.
class AnalysisReportSetupDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    // What the dialog asks of the rest of the program: the analysis's
    // services, and the clock and first entry date behind the proposed
    // dates.
    struct Services {
        AnalysisRunner::Services runner;
        QuickReportRun::Services dates;
        [[nodiscard]] static Services Defaults();
    };

    explicit AnalysisReportSetupDlg(Services services = Services::Defaults(), QWidget* parent = nullptr);
    ~AnalysisReportSetupDlg() override;

    // The open dialog, or a new one.
    [[nodiscard]] static AnalysisReportSetupDlg* Shared();
    // Sets the dialog up from the preferences: a stored kind outside the
    // five becomes "Time", the dates follow the default date range, the
    // From date gets the focus. It does not show the dialog.
    void init();
    // The shared dialog, set up and shown application-modal; returns when
    // it has ended.
    static void Run();
    // Makes View > Analysis Charts open this dialog.
    static void Install(AppWindows& windows);

    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] ShowHelpBtn* HelpBtn1() const { return m_help; }
    // The labels 0 to 3; null for any other index.
    [[nodiscard]] QLabel* st(int index) const;
    // The five kinds 0 to 4; null for any other index.
    [[nodiscard]] QRadioButton* AnalyzeRB(int index) const;
    [[nodiscard]] QCheckBox* IncludeExpenseCB() const { return m_expenses; }
    [[nodiscard]] QCheckBox* BilledToRetainerCB() const { return m_chargedToRetainer; }
    [[nodiscard]] QCheckBox* RetainerCB() const { return m_retainers; }
    [[nodiscard]] QCheckBox* InvoiceEntriesCB() const { return m_invoiced; }
    [[nodiscard]] SelectAllEditField* fromDateFld() const { return m_from; }
    [[nodiscard]] SelectAllEditField* ToDateFld() const { return m_to; }
    [[nodiscard]] CalendarBtn* CalBtn() const { return m_calBtn; }
    [[nodiscard]] QPushButton* PlusBtn() const { return m_plus; }
    [[nodiscard]] QPushButton* MinusBtn() const { return m_minus; }
    [[nodiscard]] DateSelector* DateSel() const { return m_dateSel; }
    [[nodiscard]] DateFieldAids& DateAids() const { return *m_dateAids; }

    void AnalyzeRB_Action(int index);
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    // The outcome of the last OK (Shown when none ran yet).
    [[nodiscard]] AnalysisRunner::Outcome LastOutcome() const { return m_lastOutcome; }

private:
    void InitDateFlds();
    void enableOKBtn();

    Services m_services;
    OKCancelCC* m_btns = nullptr;
    ShowHelpBtn* m_help = nullptr;
    std::array<QLabel*, 4> m_st{};
    std::array<QRadioButton*, 5> m_kinds{};
    QButtonGroup* m_kindGroup = nullptr;
    QCheckBox* m_expenses = nullptr;
    QCheckBox* m_chargedToRetainer = nullptr;
    QCheckBox* m_retainers = nullptr;
    QCheckBox* m_invoiced = nullptr;
    SelectAllEditField* m_from = nullptr;
    SelectAllEditField* m_to = nullptr;
    CalendarBtn* m_calBtn = nullptr;
    QPushButton* m_plus = nullptr;
    QPushButton* m_minus = nullptr;
    DateSelector* m_dateSel = nullptr;
    DateFieldAids* m_dateAids = nullptr;
    AnalysisRunner::Outcome m_lastOutcome = AnalysisRunner::Outcome::Shown;
    bool m_ignore = false;
};
