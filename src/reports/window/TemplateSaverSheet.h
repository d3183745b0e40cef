#pragma once

#include "ui/ModalTypeWindow.h"

#include <QPointer>
#include <functional>
#include <optional>

class QLabel;
class QMIconCanvas;
class QPushButton;

// The sheet that asks whether a changed layout is saved to its template:
// "Yes" (0), "No" (1) or, when the report has a template file, "Save to new
// file" (2). It only asks; the caller saves. Shown window-modal on the
// report window with open(); the answer arrives through finished(int) (and
// result()) once a button has closed it. Every way out goes through one of
// the buttons or the way back: Return presses "Yes", N presses "No", and
// Escape or Ctrl+. answer kKeepEditing, which closes the question with
// nothing saved, nothing discarded and the layout still being edited.
class TemplateSaverSheet : public ModalTypeWindow {
    Q_OBJECT

public:
    static constexpr int kYes = 0;
    static constexpr int kNo = 1;
    static constexpr int kSaveToNewFile = 2;
    // No button: the question is put away and the user goes on editing.
    static constexpr int kKeepEditing = 3;

    explicit TemplateSaverSheet(QWidget* parent = nullptr);

    // The open sheet, or a new one (over parent) when none is open.
    static TemplateSaverSheet* Shared(QWidget* parent);

    // Shows the shared sheet window-modal over parent, with "Save to new
    // file" when offerNewFile, and hands the answer to onAnswer once a
    // button closed it. The sheet deletes itself afterwards. Returns the
    // sheet (already open).
    static TemplateSaverSheet* Ask(QWidget* parent, bool offerNewFile, std::function<void(int)> onAnswer);

    // Sets the buttons up as the question needs: "Save to new file" only
    // when offerNewFile.
    void Prepare(bool offerNewFile);

    // The answer that a key press gives, or none for a key the sheet
    // leaves alone. N or n: "No"; Return or Enter: "Yes"; Escape or
    // Ctrl+.: kKeepEditing.
    [[nodiscard]] static std::optional<int> AnswerForKey(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                                                         bool newFileShown);
    // The answer of Escape and of the way back: kKeepEditing, whichever
    // buttons are shown.
    [[nodiscard]] static int CancelAnswer() { return kKeepEditing; }

    // The buttons by answer: 0 "Yes", 1 "No", 2 "Save to new file".
    [[nodiscard]] QPushButton* pb(int index) const;
    [[nodiscard]] QMIconCanvas* Canvas1() const { return m_icon; }
    [[nodiscard]] QLabel* StaticText1() const { return m_text; }
    [[nodiscard]] bool NewFileShown() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void press(int index);

    QMIconCanvas* m_icon;
    QLabel* m_text;
    QPushButton* m_buttons[3];
    bool m_answered = false;
};
