#pragma once

#include "invoices/QuickInvoice.h"
#include "ui/DateFieldAids.h"
#include "ui/ModalTypeWindow.h"

#include <array>
#include <memory>

class CalendarBtn;
class DateSelector;
class KeyList;
class NumsOnlyEditField;
class OKCancelCC;
class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

// "Quick Invoice": replays a saved QuickInvoice setting. The user picks the
// client, its projects and the billing period, may change the proposed
// description and number, and OK has the invoice made and shown. The
// settings, proposals and the making are QuickInvoice's; this window shows
// them. One dialog at a time, reached through Get().
class QuickInvoiceDlg : public ModalTypeWindow {
    Q_OBJECT

public:
    // The open dialog, or a new one (built, its lists filled, not shown).
    // A dialog on its way out is never handed out again.
    static QuickInvoiceDlg* Get();
    // The open dialog, or null; creates none.
    [[nodiscard]] static QuickInvoiceDlg* Current();
    // Makes the Quick Invoices menu replay its settings through this dialog.
    static void Install();

    // Sets the dialog up from the settings file and shows it modally (it
    // returns at once; the dialog closes itself when done). When the file
    // gives no setting the user is told, the dialog closes and false is
    // answered.
    bool init(const QString& settingsFile);

    // The controls, by their names: st(0) "From:", st(1) "To:", st(2)
    // "Client:", st(3) "Project:", st(4) "Description:", st(5) "#:".
    [[nodiscard]] QLabel* st(int index) const { return m_st.at(static_cast<std::size_t>(index)); }
    [[nodiscard]] KeyList* clientList() const { return m_clients; }
    [[nodiscard]] KeyList* ProjectList() const { return m_projects; }
    [[nodiscard]] SelectAllEditField* DescriptionFld() const { return m_description; }
    [[nodiscard]] NumsOnlyEditField* numFld() const { return m_number; }
    [[nodiscard]] QWidget* Canvas1() const { return m_canvas; }
    [[nodiscard]] SelectAllEditField* FromDateFld() const { return m_from; }
    [[nodiscard]] SelectAllEditField* ToDateFld() const { return m_to; }
    [[nodiscard]] QPushButton* MinusBtn() const { return m_minus; }
    [[nodiscard]] QPushButton* PlusBtn() const { return m_plus; }
    [[nodiscard]] CalendarBtn* CalBtn() const { return m_calBtn; }
    [[nodiscard]] DateSelector* DateSel() const { return m_dateSel; }
    [[nodiscard]] QCheckBox* SelectAllCB() const { return m_selectAll; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] const QuickInvoice& Run() const { return *m_run; }

    // The date field the minus, plus and calendar buttons act on (the one
    // with the focus); null when none.
    [[nodiscard]] SelectAllEditField* DateFld() const { return m_dateAids->DateFld(); }
    // How the calendar asks for a date; tests answer directly.
    void SetCalendarPicker(DateFieldAids::CalendarPicker picker) { m_dateAids->SetCalendarPicker(std::move(picker)); }

public slots:
    // Escape, and any other dismissal: Cancel.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Owned by the main window (when open), above which it stands.
    explicit QuickInvoiceDlg(QWidget* parent);
    void buildControls();
    void setTabOrder();

    // Handlers.
    void clientList_Open();
    void clientList_Change();
    void ShowClientProjects();
    void SelectAllClientProjects();
    void SelectAllCB_Action(bool checked);
    void ProjectList_Change();
    void LoadProjects();
    void EnableOKBtn();
    void LoadDefaultDates();
    // Typed keys of a date field: only digits and the date separator.
    bool DateFld_KeyDown(SelectAllEditField* field, const QKeyEvent* event);
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    // Closes the dialog 100 ms later, never inside the running handler.
    void TimedClose();

    std::unique_ptr<QuickInvoice> m_run;
    std::array<QLabel*, 6> m_st{};
    KeyList* m_clients = nullptr;
    KeyList* m_projects = nullptr;
    SelectAllEditField* m_description = nullptr;
    NumsOnlyEditField* m_number = nullptr;
    QWidget* m_canvas = nullptr;
    SelectAllEditField* m_from = nullptr;
    SelectAllEditField* m_to = nullptr;
    QPushButton* m_minus = nullptr;
    QPushButton* m_plus = nullptr;
    CalendarBtn* m_calBtn = nullptr;
    DateSelector* m_dateSel = nullptr;
    QCheckBox* m_selectAll = nullptr;
    OKCancelCC* m_btns = nullptr;
    QTimer* m_closeTimer = nullptr;
    DateFieldAids* m_dateAids = nullptr;
    QString m_dateSep;
    int m_selectionCount = 0;
    bool m_started = false;
    bool m_placed = false;
    bool m_closing = false;
};
