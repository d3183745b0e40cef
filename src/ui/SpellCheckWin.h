#pragma once

#include "ui/ModalTypeWindow.h"
#include "ui/SpellChecker.h"

#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class StringArray;

// The "Check Spelling" window. A caller hands it a text field; the window
// copies the text, walks through its misspelled words from the beginning to
// the end, lets the user replace, ignore or skip each one and returns the
// text it holds when it closes. The words the user ignores are kept in the
// stored ignore list. Each spell check runs in a fresh window.
class SpellCheckWin : public ModalTypeWindow {
    Q_OBJECT

public:
    // The designed size: the window is never smaller (nor smaller than
    // its layout needs).
    static constexpr int kMinWidth = 373;
    static constexpr int kMinHeight = 220;

    // Sizes itself from the stored size and loads the checker; without a
    // checker it says so (with a beep) and closes at once.
    explicit SpellCheckWin(QWidget* parent = nullptr);
    ~SpellCheckWin() override;

    // The open spell-check window, or a new one. A closed window is
    // forgotten, so the next call makes a fresh one.
    static SpellCheckWin* Shared();

    // Runs a whole spell check of field's text (a QPlainTextEdit, QTextEdit
    // or QLineEdit) and returns the resulting text; field is not changed.
    // Shown application-modal unless the first search finds nothing. The
    // window is gone when this returns.
    QString Init(QWidget* field);

    // Init without the modal wait: fills the window from field, places it
    // beside field's window and finds the first misspelled word. False when
    // the check is already over (nothing found, or no checker) and the
    // window has closed; CheckText then holds the text.
    bool Start(QWidget* field);

    // Where the window goes: just right of the caller's window, or just left
    // of it when it would pass the right edge of the available screen area;
    // level with the top of the caller's field.
    [[nodiscard]] static QPoint PlaceBeside(const QRect& callerWindow, int fieldTop, int width,
                                            const QRect& available);

    // The text of the context field at the moment the window closed.
    [[nodiscard]] const QString& CheckText() const { return m_checkText; }
    // The misspelled word selected now.
    [[nodiscard]] const QString& CurrentWord() const { return m_currentWord; }
    [[nodiscard]] int Count() const { return m_count; }
    [[nodiscard]] bool IsClosed() const { return m_closed; }
    // The checker's ignored words now (empty without a checker).
    [[nodiscard]] QStringList IgnoredWords() const;

    // The controls, for owners and tests.
    [[nodiscard]] QPlainTextEdit* ef() const { return m_ef; }
    [[nodiscard]] QLineEdit* ReplaceWord() const { return m_replaceWord; }
    [[nodiscard]] QListWidget* list() const { return m_list; }
    [[nodiscard]] QPushButton* ReplaceBtn() const { return m_replaceBtn; }
    [[nodiscard]] QPushButton* IgnoreBtn() const { return m_ignoreBtn; }
    [[nodiscard]] QPushButton* CloseBtn() const { return m_closeBtn; }
    [[nodiscard]] QPushButton* SkipBtn() const { return m_skipBtn; }

    // The pointer entered or moved over the Ignore button: with the Alt
    // (Option) key held it becomes "Edit", which edits the ignore list.
    void IgnoreBtnPointerOver(bool optionKey);
    // The pointer left the Ignore button: "Ignore" again.
    void IgnoreBtnPointerExit();

    // Lets the user delete words from the list in place; false when the
    // edit was abandoned. Replaced by tests and by the application's own
    // list dialog; the default is a small "Delete Ignored Words" dialog.
    using IgnoreListEditor = std::function<bool(StringArray& words)>;
    static void SetIgnoreListEditor(IgnoreListEditor editor);

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void DoCheck();
    void EditIgnore();
    void LoadIgnoredWords();
    void SaveIgnoreList();
    void applyReplaceRule();
    void replaceAction();
    void ignoreAction();
    void skipAction();
    void finish();

    QPlainTextEdit* m_ef = nullptr;
    QLineEdit* m_replaceWord = nullptr;
    QListWidget* m_list = nullptr;
    QLabel* m_staticText1 = nullptr;
    QPushButton* m_replaceBtn = nullptr;
    QPushButton* m_ignoreBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    QLabel* m_staticText2 = nullptr;
    QPushButton* m_skipBtn = nullptr;

    std::unique_ptr<SpellChecker> m_spell;
    // The stored list reached the checker: only then may the close write it
    // back, so a window that never loaded it cannot empty it.
    bool m_ignoreListLoaded = false;
    QString m_checkText;
    QString m_currentWord;
    int m_count = 0;
    bool m_closeMe = false;
    bool m_ignoreEnabled = false;
    bool m_closed = false;

    static QPointer<SpellCheckWin> s_shared;
};
