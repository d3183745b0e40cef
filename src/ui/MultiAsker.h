#pragma once

#include "ui/ModalTypeWindow.h"

#include <QPointer>

class QLabel;
class QPushButton;
class SelectAllEditField;

// The application-modal prompt for a text of several lines: Return types a
// line break, Enter answers OK. One shared instance, ended by each prompt.
class MultiAsker : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit MultiAsker(QWidget* parent = nullptr);

    // The open prompt, or a new one.
    static MultiAsker* Shared();

    void SetDontAllow(const QString& chars);
    void SetFilter(const QString& chars);
    // 0 or less: no limit.
    void SetLimit(int limit) { m_limit = limit; }

    // Shows the prompt; the text as typed on OK, empty on Cancel.
    QString init(const QString& defaultText, const QString& prompt, bool allowEmpty);
    // Fills the prompt as init does, without showing it.
    void Prepare(const QString& defaultText, const QString& prompt, bool allowEmpty);

    [[nodiscard]] SelectAllEditField* ef() const { return m_ef; }
    [[nodiscard]] QLabel* ST() const { return m_st; }
    [[nodiscard]] QPushButton* OKButton() const { return m_ok; }
    [[nodiscard]] QPushButton* CancelButton() const { return m_cancel; }
    [[nodiscard]] const QString& result() const { return m_result; }

private:
    void enableOKBtn();
    void checkText();

    QLabel* m_st;
    SelectAllEditField* m_ef;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    bool m_allowEmpty = false;
    QString m_dontAllow;
    QString m_filter;
    int m_limit = 0;
    QString m_result;

    static QPointer<MultiAsker> s_shared;
};
