#pragma once

#include "ui/DateFieldAids.h"
#include "reports/dialogs/ReportSetup.h"
#include "ui/ModalTypeWindow.h"

#include <QPointer>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class CalendarBtn;
class DateSelector;
class MgrReportSetupSubtotalCC;
class OKCancelCC;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTimer;
class SelectAllEditField;
class ShowHelpBtn;
struct AppWindows;

// "Report Setup": the user chooses a report's type, entries, dates and
// project ("What to include") and its title, sort, subtotals, layout and
// output ("How to show it"), then runs it with OK or saves the choices as a
// QuickReport with "Save Settings". The setting up itself is ReportSetup's;
// this window shows it and gathers the controls' states.
class ReportSetupDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit ReportSetupDlg(ReportSetup::Services services = ReportSetup::Services::Defaults(),
                            QWidget* parent = nullptr);
    ~ReportSetupDlg() override;

    // Sets the dialog up for a new report of the type, on the project (0:
    // none): files the report definition and chooses the type (the date
    // report for a type the dialog does not offer). It does not show the
    // dialog.
    void init(ReportType type, int projectID);
    // A new dialog, set up and shown application-modal; returns when it has
    // ended. The type is the number the last-report-type preference keeps;
    // a number that names no type the dialog offers starts on the date
    // report.
    static void Run(int storedType, int projectID);
    // Makes View Reports open this dialog.
    static void Install(AppWindows& windows);

    // The controls, by their names.
    [[nodiscard]] QTabWidget* tp() const { return m_tp; }
    // The labels 0 to 5, 7 and 8 (no 6: null).
    [[nodiscard]] QLabel* st(int index) const;
    [[nodiscard]] QCheckBox* cb(int index) const { return m_cb.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] QComboBox* ReportTypePop() const { return m_typePop; }
    [[nodiscard]] SelectAllEditField* FromDateFld() const { return m_from; }
    [[nodiscard]] SelectAllEditField* ToDateFld() const { return m_to; }
    [[nodiscard]] CalendarBtn* CalBtn() const { return m_calBtn; }
    [[nodiscard]] QPushButton* PlusBtn() const { return m_plus; }
    [[nodiscard]] QPushButton* MinusBtn() const { return m_minus; }
    [[nodiscard]] DateSelector* DateSel() const { return m_dateSel; }
    [[nodiscard]] QPushButton* PostedDatesBtn() const { return m_postedDates; }
    [[nodiscard]] QComboBox* ProjListPop() const { return m_projects; }
    [[nodiscard]] QLabel* ProjChooserLbl() const { return m_projLabel; }
    [[nodiscard]] QCheckBox* ArchivedProjectChk() const { return m_archived; }
    [[nodiscard]] QLineEdit* TitleFld() const { return m_title; }
    [[nodiscard]] QLabel* SortLabel() const { return m_sortLabel; }
    [[nodiscard]] QComboBox* SubsortPop() const { return m_subsort; }
    [[nodiscard]] QCheckBox* SubTotalCB() const { return m_subtotal; }
    [[nodiscard]] QCheckBox* TimeExpenseSubtotalCB() const { return m_timeExpense; }
    [[nodiscard]] MgrReportSetupSubtotalCC* MgrSubtotalControls() const { return m_subtotalPanel; }
    [[nodiscard]] QWidget* HowGrouper() const { return m_howGrouper; }
    [[nodiscard]] QComboBox* TemplatePop() const { return m_templates; }
    [[nodiscard]] QComboBox* DescriptionPop() const { return m_descriptions; }
    [[nodiscard]] QComboBox* JobPOPop() const { return m_jobPO; }
    [[nodiscard]] QComboBox* JobPOPositionPop() const { return m_jobPOPosition; }
    [[nodiscard]] QComboBox* OutputPopup() const { return m_output; }
    [[nodiscard]] QCheckBox* IncludeClientNamesCB() const { return m_includeClient; }
    [[nodiscard]] QCheckBox* HeaderOnFirstPgCB() const { return m_headerFirst; }
    [[nodiscard]] QCheckBox* BackgroundOnFirstPageOnlyCB() const { return m_backgroundFirst; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] ShowHelpBtn* HelpBtn1() const { return m_help; }
    [[nodiscard]] QComboBox* DateReportTypePop() const { return m_dateSearch; }
    [[nodiscard]] QPushButton* SaveBtn() const { return m_save; }

    [[nodiscard]] ReportSetup& Setup() { return *m_setup; }
    [[nodiscard]] int RptID() const { return m_setup->RptID(); }
    [[nodiscard]] std::optional<ReportType> reportType() const { return m_setup->Type(); }
    [[nodiscard]] int DefaultJob() const { return m_defaultJob; }

    // The date field the calendar and the step buttons act on (the one
    // with the focus); null when none.
    [[nodiscard]] SelectAllEditField* DateFld() const { return m_dateAids->DateFld(); }
    void SetDateFld(SelectAllEditField* field) { m_dateAids->SetDateFld(field); }

    // How the calendar asks for a date (tests answer directly).
    using CalendarPicker = DateFieldAids::CalendarPicker;
    void SetCalendarPicker(CalendarPicker picker) { m_dateAids->SetCalendarPicker(std::move(picker)); }

    // The handlers' work, also for tests.
    void IncrementDate(int days) { m_dateAids->IncrementDate(days); }
    void CalBtn_MouseDown() { m_dateAids->CalBtn_MouseDown(); }
    void enableOKBtn();
    // The dialog's key rule for a key typed into a date field or the
    // window: true when the key is taken (a step, a page switch, or a key
    // that is no digit or date separator, which beeps).
    bool CheckKeyDown(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    // The controls' states as OK and Save Settings read them.
    [[nodiscard]] ReportSetup::Choices Choices() const;
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    void SaveBtn_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildIncludePage();
    QWidget* buildShowPage();
    void ReportTypePop_Change();
    void SetReportControls();
    void SetItemChecks();
    void InitDateFlds();
    void ShowDateFlds(bool range);
    void ShowReportProjList(bool show);
    void ProjListPop_Change();
    void SetSubTotalControls();
    void LoadSubSortMenu();
    void SubsortPop_Change();
    void InitTemplatePopup(ReportType type);
    void TemplatePop_Change();
    void DeleteTemplate();
    void applyTemplateChoice(const ReportSetup::TemplateChoice& choice);
    void BackgroundCheck();
    void CheckTemplatePop();
    void OutputPopup_Change();
    void TimedClose();

    std::unique_ptr<ReportSetup> m_setup;
    QTabWidget* m_tp = nullptr;
    std::array<QLabel*, 9> m_st{};
    std::array<QCheckBox*, 8> m_cb{};
    QComboBox* m_typePop = nullptr;
    SelectAllEditField* m_from = nullptr;
    SelectAllEditField* m_to = nullptr;
    CalendarBtn* m_calBtn = nullptr;
    QPushButton* m_plus = nullptr;
    QPushButton* m_minus = nullptr;
    DateSelector* m_dateSel = nullptr;
    QPushButton* m_postedDates = nullptr;
    QComboBox* m_projects = nullptr;
    QLabel* m_projLabel = nullptr;
    QCheckBox* m_archived = nullptr;
    QLineEdit* m_title = nullptr;
    QLabel* m_sortLabel = nullptr;
    QComboBox* m_subsort = nullptr;
    QCheckBox* m_subtotal = nullptr;
    QCheckBox* m_timeExpense = nullptr;
    MgrReportSetupSubtotalCC* m_subtotalPanel = nullptr;
    QWidget* m_howGrouper = nullptr;
    QComboBox* m_templates = nullptr;
    QComboBox* m_descriptions = nullptr;
    QComboBox* m_jobPO = nullptr;
    QComboBox* m_jobPOPosition = nullptr;
    QComboBox* m_output = nullptr;
    QCheckBox* m_includeClient = nullptr;
    QCheckBox* m_headerFirst = nullptr;
    QCheckBox* m_backgroundFirst = nullptr;
    OKCancelCC* m_btns = nullptr;
    ShowHelpBtn* m_help = nullptr;
    QComboBox* m_dateSearch = nullptr;
    QPushButton* m_save = nullptr;
    QTimer* m_closeTimer = nullptr;
    DateFieldAids* m_dateAids = nullptr;
    QString m_backgroundFile;
    QString m_lastSubsort;
    int m_defaultJob = 0;
    bool m_ignore = false;
    // The dates the clerk gave, which proposals leave as they are.
    bool m_proposing = false;
    bool m_fromGiven = false;
    bool m_toGiven = false;
    bool m_placed = false;
};
