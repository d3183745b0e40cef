#pragma once

#include "ui/ModalTypeWindow.h"

#include <QPointer>

class DialogIconContainer;
class OKCancelCC;
class QLabel;
class NumsOnlyEditField;
class QPushButton;
class SelectAllEditField;

// The prompt shown as a sheet (window-modal) on a window; application-modal
// when there is none. One shared instance, ended by each prompt.
class AskerSheet : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit AskerSheet(QWidget* parent = nullptr);

    // The open sheet, or a new one.
    static AskerSheet* Shared();

    // Refused characters, allowed characters (empty: any) and the length
    // limit (0 or less: none), applied to the field init chooses.
    void SetDontAllow(const QString& chars);
    void SetFilter(const QString& chars);
    void SetLimit(int limit) { m_limit = limit; }

    // First form: sets AllowMultiLine from multiLine and applies the filter
    // only when it is not empty.
    QString init(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                 bool allowEmpty);
    // Second form: AllowMultiLine stays off and the filter is always applied.
    QString init(const QString& defaultText, const QString& prompt, QWidget* parent, bool allowEmpty,
                 bool multiLine);

    // The number form: a number field (NumsOnlyEditField, decimals as
    // given) answers, keeping what is typed. OK and Return read the text
    // whole (an amount with decimals, else a whole number): a text that is
    // no number is told and the sheet stays on it.
    QString numberInit(const QString& defaultText, const QString& prompt, bool decimals, QWidget* parent);
    // Fills the sheet as numberInit does, without showing it.
    void PrepareNumber(const QString& defaultText, const QString& prompt, bool decimals, QWidget* parent);

    // The note form: the note field answers; Return and Enter press OK.
    QString noteInit(const QString& prompt, const QString& note, QWidget* parent);

    // Fills the sheet as the init forms do, without showing it.
    void Prepare(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                 bool allowEmpty, bool firstForm);
    // Fills the sheet as noteInit does, without showing it.
    void PrepareNote(const QString& prompt, const QString& note, QWidget* parent);

    [[nodiscard]] SelectAllEditField* ef() const { return m_ef; }
    [[nodiscard]] SelectAllEditField* efScroll() const { return m_efScroll; }
    [[nodiscard]] SelectAllEditField* NoScrollEF() const { return m_noScroll; }
    [[nodiscard]] SelectAllEditField* NoteFld() const { return m_noteFld; }
    [[nodiscard]] NumsOnlyEditField* NumberFld() const { return m_number; }
    [[nodiscard]] QLabel* ST() const { return m_st; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] DialogIconContainer* DialogIconContainer1() const { return m_icon; }
    [[nodiscard]] QPushButton* OKButton() const;
    [[nodiscard]] QPushButton* CancelButton() const;
    [[nodiscard]] bool AllowMultiLine() const { return m_allowMultiLine; }
    [[nodiscard]] const QString& result() const { return m_result; }

private:
    void enableOKBtn();
    void checkText(SelectAllEditField* field);
    bool fieldKey(QKeyEvent* event, bool returnTypesLineBreak);
    void pressOK();
    // In the number form, whether the text reads as a number; if not, the
    // user is told and the sheet stays on the text.
    bool numberReads();
    QString runAndEnd();

    DialogIconContainer* m_icon;
    QLabel* m_st;
    OKCancelCC* m_btns;
    SelectAllEditField* m_noteFld;
    SelectAllEditField* m_efScroll;
    SelectAllEditField* m_noScroll;
    NumsOnlyEditField* m_number;
    SelectAllEditField* m_ef = nullptr;
    bool m_allowEmpty = false;
    bool m_allowMultiLine = false;
    QString m_dontAllow;
    QString m_filter;
    int m_limit = 0;
    QString m_result;

    static QPointer<AskerSheet> s_shared;
};
