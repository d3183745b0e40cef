/*
 * Implements a text field that stores whole-text snapshots on two capped stacks in place of Qt's
 * undo. An edit records the text as it stands before the change; Undo and Redo then swap the
 * current text with the top snapshot. Changes to the document end in onTextChanged, which applies
 * the line, filter and limit rules and then emits TextChange. Keys, menu commands, pastes and
 * drops each have their own way in, and flags keep one action from being recorded twice or the
 * cleaning from setting itself off again.
 */
#include "ui/UndoableEditfield.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Trail.h"

#include "ui/AppMenuBar.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>

namespace {

// A burst of typing within this many milliseconds is one undo step.
constexpr qint64 kTypingBurstMs = 750;

} // namespace

UndoableEditfield::UndoableEditfield(QWidget* parent, bool multiLine)
    : QPlainTextEdit(parent), m_multiLine(multiLine)
{
    // The field keeps its own history; Qt's would undo behind its back.
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    if (!m_multiLine) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // oneLineHeight() counts on this margin of 2 above and below the text.
        document()->setDocumentMargin(2);
        // One line high at whatever font the field has (see sizeHint).
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_steady.start();
    connect(this, &QPlainTextEdit::textChanged, this, &UndoableEditfield::onTextChanged);
}

QSize UndoableEditfield::sizeHint() const
{
    const QSize base = QPlainTextEdit::sizeHint();
    if (m_multiLine)
        return base;
    return {base.width(), oneLineHeight()};
}

QSize UndoableEditfield::minimumSizeHint() const
{
    const QSize base = QPlainTextEdit::minimumSizeHint();
    if (m_multiLine)
        return base;
    return {base.width(), oneLineHeight()};
}

int UndoableEditfield::oneLineHeight() const
{
    // Font height, the document margin of 2 twice, the frame twice and 2 to spare: a font 16 high
    // in a frame of 1 gives 16 + 4 + 2 + 2 = 24.
    return fontMetrics().height() + 2 * 2 + 2 * frameWidth() + 2;
}

void UndoableEditfield::SetText(const QString& text)
{
    // This sets off onTextChanged, so text set by code is filtered and cut to the limit too. Undo
    // and redo steps already held stay as they are.
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

void UndoableEditfield::SetLimit(int limit)
{
    m_limit = limit > 0 ? limit : 0;
    // Text already in the field is cut to the new limit at once. TextChange goes out even when
    // nothing had to be cut.
    onTextChanged();
}

QString UndoableEditfield::UndoCaption() const
{
    return m_undos.empty() ? QStringLiteral("Undo") : QStringLiteral("Undo ") + m_undos.back().Type;
}

QString UndoableEditfield::RedoCaption() const
{
    return m_redos.empty() ? QStringLiteral("Redo") : QStringLiteral("Redo ") + m_redos.back().Type;
}

// Must be called before the text changes, since the snapshot is what Undo will bring back.
void UndoableEditfield::FieldModified(const QString& name)
{
    Trail("UndoableEditfield.FieldModified", [&] {
        m_redos.clear();
        pushStep(m_undos, UndoAction{toPlainText(), name});
    });
}

void UndoableEditfield::pushStep(std::vector<UndoAction>& stack, UndoAction action)
{
    // With 17 steps held, adding another drops the one at the front, which is the oldest.
    if (static_cast<int>(stack.size()) >= kMaxSteps)
        stack.erase(stack.begin());
    stack.push_back(std::move(action));
}

bool UndoableEditfield::MenuHandler(const QString& itemName)
{
    if (itemName == QLatin1String("EditUndo"))
        return TrailHandler("UndoableEditfield.EditUndo", [&] { return doUndo(); });
    if (itemName == QLatin1String("EditRedo"))
        return TrailHandler("UndoableEditfield.EditRedo", [&] { return doRedo(); });
    if (itemName == QLatin1String("EditCut"))
        return TrailHandler("UndoableEditfield.EditCut", [&] { doCut(); return true; });
    if (itemName == QLatin1String("EditCopy"))
        return TrailHandler("UndoableEditfield.EditCopy", [&] { doCopy(); return true; });
    if (itemName == QLatin1String("EditPaste"))
        return TrailHandler("UndoableEditfield.EditPaste", [&] { doPaste(); return true; });
    // EditSelectAll also ends here; keyPressEvent relies on this answer to do the selecting
    // itself.
    return false;
}

void UndoableEditfield::EnableMenuItems(AppMenuBar& bar)
{
    TrailHandler("UndoableEditfield.EnableMenuItems", [&] {
        if (QAction* undo = bar.Item(QStringLiteral("EditUndo"))) {
            undo->setEnabled(CanUndo());
            undo->setText(UndoCaption());
        }
        if (QAction* redo = bar.Item(QStringLiteral("EditRedo"))) {
            redo->setEnabled(CanRedo());
            redo->setText(RedoCaption());
        }
    });
}

// Takes the top step off and puts the current text on the redo stack under the same name. With
// "ab" in the field and "a" on the stack, the field then shows "a" and Redo holds "ab".
bool UndoableEditfield::doUndo()
{
    if (m_undos.empty())
        return false;
    UndoAction action = std::move(m_undos.back());
    m_undos.pop_back();
    Trail("UndoableEditfield.Undo", [&] {
        pushStep(m_redos, UndoAction{toPlainText(), action.Type});
        applyStep(action);
    });
    // The next key starts a step of its own, which ends the redo steps.
    m_lastTyped = -1;
    emit HandleSelTextChange();
    return true;
}

bool UndoableEditfield::doRedo()
{
    if (m_redos.empty())
        return false;
    UndoAction action = std::move(m_redos.back());
    m_redos.pop_back();
    Trail("UndoableEditfield.Redo", [&] {
        // Pushed directly and not through FieldModified, which would clear the redo steps that are
        // left.
        pushStep(m_undos, UndoAction{toPlainText(), action.Type});
        applyStep(action);
    });
    m_lastTyped = -1;
    emit HandleSelTextChange();
    return true;
}

void UndoableEditfield::applyStep(const UndoAction& action)
{
    Trail("UndoableEditfield.ApplyUA", [&] {
        // Replacing the text moves the caret, so its place is read first and put back after, held
        // within the new text: a caret at 10 goes to 6 in a text of 6 characters.
        const int caret = textCursor().position();
        replaceAll(action.Content);
        QTextCursor cursor = textCursor();
        cursor.setPosition(std::min(caret, static_cast<int>(toPlainText().size())));
        setTextCursor(cursor);
    });
}

void UndoableEditfield::doCut()
{
    // The trap is asked before the selection is looked at, so the owner hears of a Cut even when
    // nothing is selected.
    if (m_cutTrap && m_cutTrap())
        return;
    if (!textCursor().hasSelection())
        return;
    FieldModified(QStringLiteral("Cut"));
    cut();
    emit HandleSelTextChange();
}

void UndoableEditfield::doCopy()
{
    if (m_copyBlock && m_copyBlock()) {
        Beep();
        return;
    }
    copy();
}

void UndoableEditfield::doPaste()
{
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    // The trap is called even when the clipboard holds no text; it then gets an empty string.
    if (m_pasteTrap && m_pasteTrap(mime ? mime->text() : QString()))
        return;
    if (!mime || !mime->hasText())
        return;
    FieldModified(QStringLiteral("Paste"));
    // paste() comes back through insertFromMimeData, which would otherwise record a second step
    // for the same paste.
    m_stepRecorded = true;
    paste();
    m_stepRecorded = false;
    emit HandleSelTextChange();
}

void UndoableEditfield::dropEvent(QDropEvent* event)
{
    TrailHandler("UndoableEditfield.DropObject", [&] {
        const QMimeData* mime = event->mimeData();
        // A drop without text, or on a read-only field, is left to Qt and records no step.
        if (!mime || !mime->hasText() || isReadOnly()) {
            QPlainTextEdit::dropEvent(event);
            return;
        }
        // The step is taken before the drop changes anything (a move within
        // the field removes its selection first), so one Undo gives back the
        // text from before the drop.
        FieldModified(QStringLiteral("Drop Text"));
        m_stepRecorded = true;
        m_dropping = true;
        QPlainTextEdit::dropEvent(event);
        m_dropping = false;
        m_stepRecorded = false;
        m_lastTyped = -1;
        // The flags are down again by now, so a handler that changes the text or pastes is treated
        // as a new action.
        HandleTextDrop();
        TextDropped(toPlainText());
    });
}

void UndoableEditfield::TextDropped(const QString& wholeText)
{
    emit PasteText(wholeText);
}

void UndoableEditfield::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    // Pasted and dropped text obeys the same rules as typed text; the step
    // is taken before the text changes, so undoing it restores the text
    // from before the paste or drop.
    if (!m_stepRecorded)
        FieldModified(m_dropping ? QStringLiteral("Drop Text") : QStringLiteral("Paste"));
    const QString lines = keepLines(source->text());
    QString kept = FilterText(lines);
    if (m_limit > 0) {
        // Selected text is about to be replaced and so does not count: with a limit of 10, 8
        // characters and 3 of them selected, there is room for 5. Cutting the inserted text here
        // keeps what follows the caret; left to onTextChanged, the cut would fall on the end of
        // the field.
        const int room = m_limit - (static_cast<int>(toPlainText().size()) - static_cast<int>(textCursor().selectedText().size()));
        if (kept.size() > std::max(room, 0))
            kept.truncate(std::max(room, 0));
    }
    // Compared with the text after keepLines, so line ends turned into blanks sound no alert;
    // characters lost to the filter or the limit do.
    if (kept.size() != lines.size())
        Beep();
    insertPlainText(kept);
}

QString UndoableEditfield::keepLines(const QString& text) const
{
    if (m_multiLine)
        return text;
    QString oneLine = text;
    // The pair goes first, so that a CR LF becomes one blank and not two.
    oneLine.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    oneLine.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    oneLine.replace(QChar::LineSeparator, QLatin1Char(' '));
    return oneLine;
}

// Swaps the whole text with the flag up, so that the edit's own change signals are ignored, then
// cleans and reports once. The former flag is put back, so a call made during cleaning stays
// silent.
void UndoableEditfield::replaceAll(const QString& text)
{
    const bool wasCleaning = m_cleaning;
    m_cleaning = true;
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.insertText(text);
    m_cleaning = wasCleaning;
    onTextChanged();
}

// Brings the text in line with the rules, whatever changed it. The text is rewritten, and the
// caret sent to the end, just when cleaning altered something; otherwise the caret stays where the
// user has it.
void UndoableEditfield::onTextChanged()
{
    if (m_cleaning)
        return;
    const QString text = toPlainText();
    const QString lines = keepLines(text);
    QString kept = FilterText(lines);
    if (m_limit > 0 && kept.size() > m_limit)
        kept.truncate(m_limit);
    if (kept != text) {
        if (kept != lines)
            Beep();
        // Writing the cleaned text raises textChanged again; the flag stops that from coming back
        // in here.
        m_cleaning = true;
        QTextCursor cursor(document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(kept);
        m_cleaning = false;
        moveCursor(QTextCursor::End);
    }
    emit TextChange();
}

bool UndoableEditfield::TypesText(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Return, Tab, Backspace and the like can carry a control character as their text, which
        // does not count as typing.
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

bool UndoableEditfield::RefusesKey(const QKeyEvent* event) const
{
    if (m_limit <= 0 || !TypesText(event))
        return false;
    // A typed character replaces the selection: at a limit of 5 with 5 characters and 1 selected,
    // 4 + 1 fits and the key is taken. Keys that type no text, such as Backspace, pass even when
    // the field is full.
    const int kept = static_cast<int>(toPlainText().size()) - static_cast<int>(textCursor().selectedText().size());
    return kept + static_cast<int>(event->text().size()) > m_limit;
}

bool UndoableEditfield::KeyDown(QKeyEvent* event)
{
    return m_keyDown ? m_keyDown(event) : false;
}

void UndoableEditfield::Beep() const
{
    Globals::CurrentPrompter().Beep();
}

qint64 UndoableEditfield::now() const
{
    return m_clock ? m_clock() : m_steady.elapsed();
}

// The order matters: edit commands first, then the limit, then the owner's handler, and then the
// undo step. A key that is refused or consumed on the way therefore records nothing.
void UndoableEditfield::keyPressEvent(QKeyEvent* event)
{
    TrailHandler("UndoableEditfield.KeyDown", [&] {
        // The Edit menu's shortcuts reach a focused text field as keys;
        // they run the field's own commands so its history stays whole.
        static const std::pair<QKeySequence::StandardKey, const char*> commands[] = {
            {QKeySequence::Undo, "EditUndo"}, {QKeySequence::Redo, "EditRedo"},
            {QKeySequence::Cut, "EditCut"},   {QKeySequence::Copy, "EditCopy"},
            {QKeySequence::Paste, "EditPaste"}, {QKeySequence::SelectAll, "EditSelectAll"},
        };
        for (const auto& [key, name] : commands) {
            if (event->matches(key)) {
                // Undo and Redo also answer false when their stack is empty, so the key is checked
                // as well before everything is selected. The event is accepted either way, which
                // keeps the key from going on to the parent.
                if (!MenuHandler(QString::fromLatin1(name)) && key == QKeySequence::SelectAll)
                    selectAll();
                event->accept();
                return;
            }
        }
        if (RefusesKey(event)) {
            Beep();
            event->accept();
            return;
        }
        if (KeyDown(event)) {
            event->accept();
            return;
        }
        const int key = event->key();
        const bool modifierOnly = key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
            || key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
        if (!modifierOnly) {
            const qint64 t = now();
            // The gap is measured from the last key, not from the start of the burst: keys at 0,
            // 500 and 1200 ms share one step, and one at 2000 ms, 800 later, starts another. A
            // negative time means that no burst is open.
            if (m_lastTyped < 0 || t - m_lastTyped > kTypingBurstMs)
                FieldModified(QStringLiteral("Typing"));
            m_lastTyped = t;
        }
        if (!m_multiLine && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            // One line only: the window's default button takes Return.
            event->ignore();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    });
}
