#pragma once

#include "ui/MenuCommandTarget.h"

#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <vector>

// One undo or redo step: a snapshot of the whole text and the name of the
// action that made it ("Typing", "Cut", "Paste", "Drop Text").
struct UndoAction {
    QString Content;
    QString Type;
};

// The base of the program's own text fields. It keeps its own undo and redo
// history of whole-text snapshots, names the steps in the Edit menu and
// handles the Edit menu's Undo, Redo, Cut, Copy and Paste while it has the
// focus. In one-line form it never takes a line break: Return and Enter go
// on to the window (its default button) and pasted line ends become blanks.
class UndoableEditfield : public QPlainTextEdit, public MenuCommandTarget {
    Q_OBJECT

public:
    // Steps each stack keeps; the oldest goes when a further one is added.
    static constexpr int kMaxSteps = 17;

    explicit UndoableEditfield(QWidget* parent = nullptr, bool multiLine = true);

    // The field's text; setting it records no step.
    [[nodiscard]] QString Text() const { return toPlainText(); }
    void SetText(const QString& text);

    // Most characters the field takes; 0 or less: no limit.
    void SetLimit(int limit);
    [[nodiscard]] int Limit() const { return m_limit; }

    [[nodiscard]] bool IsMultiLine() const { return m_multiLine; }

    // Records a step named name holding the field's current text. A new
    // step ends the redo steps: redo never brings old text back over newer
    // changes.
    void FieldModified(const QString& name);

    [[nodiscard]] bool CanUndo() const { return !m_undos.empty(); }
    [[nodiscard]] bool CanRedo() const { return !m_redos.empty(); }
    [[nodiscard]] int UndoCount() const { return static_cast<int>(m_undos.size()); }
    [[nodiscard]] int RedoCount() const { return static_cast<int>(m_redos.size()); }
    // "Undo " / "Redo " and the name of the step on top, or "Undo" / "Redo".
    [[nodiscard]] QString UndoCaption() const;
    [[nodiscard]] QString RedoCaption() const;

    // Edit menu items by name: EditUndo, EditRedo, EditCut, EditCopy and
    // EditPaste. Undo and Redo answer false when their stack is empty.
    bool MenuHandler(const QString& itemName) override;
    void EnableMenuItems(AppMenuBar& bar) override;

    // In one-line form: one line of the field's font high.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // The owner's say on each key that passed the field's own checks;
    // true consumes the key (not inserted, no step recorded).
    void SetKeyDownHandler(std::function<bool(QKeyEvent*)> handler) { m_keyDown = std::move(handler); }
    // The owner's veto on Edit > Cut (true: the owner has dealt with it; the
    // field does nothing), on Edit > Copy (true: nothing is copied, the
    // alert sounds) and on Edit > Paste, given the clipboard's text (true:
    // nothing is pasted).
    void SetCutTrap(std::function<bool()> trap) { m_cutTrap = std::move(trap); }
    void SetCopyBlock(std::function<bool()> block) { m_copyBlock = std::move(block); }
    void SetPasteTrap(std::function<bool(const QString&)> trap) { m_pasteTrap = std::move(trap); }

    // Called after text was dropped into the field and its "Drop Text" step
    // recorded; does nothing here.
    virtual void HandleTextDrop() {}

    // Milliseconds of a steady clock; typing within 750 ms of the last
    // accepted key joins the step already recorded. Tests give their own.
    void SetClockForTesting(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // A key that types printable text, without Ctrl or Meta held.
    [[nodiscard]] static bool TypesText(const QKeyEvent* event);
    // The system alert sound, through the installed prompter.
    void Beep() const;

signals:
    // The text changed and has been cleaned (filters, limit, line ends).
    void TextChange();
    // Cut, Paste, Undo or Redo changed the text.
    void HandleSelTextChange();
    // Text was dropped into the field; text is the field's whole text after
    // the drop. The owner may change the field's text in its handler.
    void PasteText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void dropEvent(QDropEvent* event) override;

    // The characters of a text that the field keeps (typed, pasted, dropped
    // or set); the base keeps all, subclasses filter.
    [[nodiscard]] virtual QString FilterText(const QString& text) const { return text; }
    // Whether a key that types text is refused (it beeps and goes nowhere).
    [[nodiscard]] virtual bool RefusesKey(const QKeyEvent* event) const;
    // The subclass's and owner's turn on a key after the field's own
    // checks; true consumes it.
    virtual bool KeyDown(QKeyEvent* event);
    // Tells the owner of a drop (the PasteText signal); wholeText is the
    // field's text after the drop.
    virtual void TextDropped(const QString& wholeText);

private:
    [[nodiscard]] int oneLineHeight() const;
    void onTextChanged();
    [[nodiscard]] QString keepLines(const QString& text) const;
    void replaceAll(const QString& text);
    void pushStep(std::vector<UndoAction>& stack, UndoAction action);
    void applyStep(const UndoAction& action);
    bool doUndo();
    bool doRedo();
    void doCut();
    void doCopy();
    void doPaste();
    qint64 now() const;

    bool m_multiLine;
    int m_limit = 0;
    bool m_cleaning = false;
    bool m_dropping = false;
    bool m_stepRecorded = false;
    std::vector<UndoAction> m_undos;
    std::vector<UndoAction> m_redos;
    qint64 m_lastTyped = -1;
    QElapsedTimer m_steady;
    std::function<qint64()> m_clock;
    std::function<bool(QKeyEvent*)> m_keyDown;
    std::function<bool()> m_cutTrap;
    std::function<bool()> m_copyBlock;
    std::function<bool(const QString&)> m_pasteTrap;
};
