#pragma once

#include "ui/ModalTypeWindow.h"

#include <QPointer>

class QLabel;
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

    // Fills the sheet as the init forms do, without showing it.
    void Prepare(const QString& defaultText, const QString& prompt, bool multiLine, QWidget* parent,
                 bool allowEmpty, bool firstForm);

    [[nodiscard]] SelectAllEditField* ef() const { return m_ef; }
    [[nodiscard]] SelectAllEditField* efScroll() const { return m_efScroll; }
    [[nodiscard]] SelectAllEditField* NoScrollEF() const { return m_noScroll; }
    [[nodiscard]] QLabel* ST() const { return m_st; }
    [[nodiscard]] QPushButton* OKButton() const { return m_ok; }
    [[nodiscard]] QPushButton* CancelButton() const { return m_cancel; }
    [[nodiscard]] bool AllowMultiLine() const { return m_allowMultiLine; }
    [[nodiscard]] const QString& result() const { return m_result; }

private:
    void enableOKBtn();
    void checkText(SelectAllEditField* field);
    bool fieldKey(QKeyEvent* event, bool returnTypesLineBreak);
    void pressOK();
    QString runAndEnd();

    QLabel* m_st;
    SelectAllEditField* m_efScroll;
    SelectAllEditField* m_noScroll;
    SelectAllEditField* m_ef = nullptr;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_allowEmpty = false;
    bool m_allowMultiLine = false;
    QString m_dontAllow;
    QString m_filter;
    int m_limit = 0;
    QString m_result;

    static QPointer<AskerSheet> s_shared;
};
