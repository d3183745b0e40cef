#pragma once

#include "ui/ModalTypeWindow.h"

#include <QPointer>

class OKCancelCC;
class QKeyEvent;
class QLabel;
class QPushButton;
class SelectAllEditField;

// The application-modal prompt for one line of text, and its note form.
// One shared instance: the prompt ends it, so each prompt starts fresh.
class Asker : public ModalTypeWindow {
    Q_OBJECT

public:
    explicit Asker(QWidget* parent = nullptr);

    // The open prompt, or a new one.
    static Asker* Shared();

    // The answer field; callers set its refused and allowed characters and
    // its limit before init.
    [[nodiscard]] SelectAllEditField* ef() const { return m_ef; }
    [[nodiscard]] SelectAllEditField* NoteFld() const { return m_noteFld; }
    [[nodiscard]] QLabel* ST() const { return m_st; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] QPushButton* OKButton() const;
    [[nodiscard]] QPushButton* CancelButton() const;

    // Shows the prompt application-modal; the field's text on OK, empty on
    // Cancel (also when a default was shown). numTest refuses typed keys
    // other than the digits and the decimal symbol.
    QString init(const QString& defaultText, const QString& prompt, const QString& title, bool numTest,
                 bool allowEmpty);
    // The note form: the note field answers; window-modal on parent when
    // one is given. Return and Enter press OK there too.
    QString noteInit(const QString& prompt, const QString& note, QWidget* parent);

    // Fill the window as init and noteInit do, without showing it.
    void Prepare(const QString& defaultText, const QString& prompt, const QString& title, bool numTest,
                 bool allowEmpty);
    void PrepareNote(const QString& prompt, const QString& note, QWidget* parent);

    [[nodiscard]] const QString& result() const { return m_result; }
    [[nodiscard]] bool isNote() const { return m_isNote; }

protected:
    // True refuses the key (with a beep) while the numeric test is on.
    bool NumberTest(QKeyEvent* event);
    void changeEvent(QEvent* event) override;

private:
    void fitPrompt();
    void enableOKBtn(const SelectAllEditField* field);
    QString runAndEnd();

    bool noteKey(QKeyEvent* event);

    QLabel* m_st = nullptr;
    SelectAllEditField* m_ef;
    SelectAllEditField* m_noteFld;
    OKCancelCC* m_btns;
    bool m_allowEmpty = false;
    bool m_isNote = false;
    bool m_numTest = false;
    QString m_result;

    static QPointer<Asker> s_shared;
};
