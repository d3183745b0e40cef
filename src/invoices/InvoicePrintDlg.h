#pragma once

#include "invoices/InvoicePrintDlgLogic.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <functional>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QToolButton;

// The sheet that prints the list of saved invoices for a period: the
// dates, whether hidden invoices are included, the layout template and
// whether the list is previewed first. Its decisions are
// InvoicePrintDlgLogic's; it only shows them.
class InvoicePrintDlg : public QDialog {
    Q_OBJECT

public:
    explicit InvoicePrintDlg(QWidget* parent = nullptr);
    ~InvoicePrintDlg() override;

    // The one sheet, made when there is none; not shown. Given a window,
    // the sheet belongs to it and holds it while it is shown.
    [[nodiscard]] static InvoicePrintDlg* Instance(QWidget* owner = nullptr);
    // Prepares the sheet afresh (a new list, the choices kept in the
    // preferences, the dates of the invoice file) and shows it modally
    // without waiting; returns at once.
    void init();

    // How the calendar is asked for a date (the shared calendar window by
    // default): given the day to open on, the day picked or a null date.
    using DatePicker = std::function<QDate(const QDate& start)>;
    void SetDatePicker(DatePicker picker) { m_picker = std::move(picker); }
    // How the templates are offered for deletion (the delete list by
    // default): given the template files, an object that is destroyed when
    // the user is done, or null when done at once.
    using TemplateDeleter = std::function<QObject*(const QStringList& files)>;
    void SetTemplateDeleter(TemplateDeleter deleter) { m_deleter = std::move(deleter); }

    [[nodiscard]] InvoicePrintDlgLogic& Logic() { return m_logic; }

    // The date field that has the focus; null when neither has it.
    [[nodiscard]] QLineEdit* DateFld() const { return m_dateFld; }
    void SetDateFld(QLineEdit* field);

    // Handlers of the buttons.
    void btns_HandleOKPress();
    void btns_HandleCancelPress();
    void PlusBtn_Action() { StepDate(1); }
    void MinusBtn_Action() { StepDate(-1); }
    void CalBtn_Action();
    void TemplatePop_Change(int index);

    QDialogButtonBox* btns = nullptr;
    QLineEdit* FromDateFld = nullptr;
    QLineEdit* ToDateFld = nullptr;
    QToolButton* CalBtn = nullptr;
    QCheckBox* cb = nullptr;
    QToolButton* PlusBtn = nullptr;
    QToolButton* MinusBtn = nullptr;
    QComboBox* TemplatePop = nullptr;
    QCheckBox* PreviewBtn = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void InitDateFlds();
    void InitTemplatePopup();
    void DeleteTemplate();
    void StepDate(int days);
    void EnableOK();

    InvoicePrintDlgLogic m_logic;
    QPointer<QLineEdit> m_dateFld;
    bool m_ignore = false;
    DatePicker m_picker;
    TemplateDeleter m_deleter;
};
