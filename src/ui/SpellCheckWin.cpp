/*
 * Steps a copy of a field's text through the spell checker one word at a time. Init wraps Start in
 * a modal loop; Start copies the text, puts the caret at 0, loads the ignore list and calls
 * DoCheck. DoCheck searches from the end of the current selection and selects what it finds, so
 * the selection carries the progress; replace, skip and ignore act on the current word and call
 * DoCheck again. Both done and closeEvent lead to finish, which keeps the text, saves the size and
 * the list and drops the checker.
 */
#include "ui/SpellCheckWin.h"

#include "core/StringUtils.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/StringArray.h"
#include "core/Trail.h"
#include "ui/TextControl.h"
#include "ui/WindowPlacement.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

QPointer<SpellCheckWin> SpellCheckWin::s_shared;

namespace {

const QString kIgnoreTag = QStringLiteral("Click to ignore highlighted word and add it to your \"Ignored Words\" list");
const QString kEditTag = QStringLiteral("Click to edit your  Ignored Words  list");

// The list dialog the window falls back on: each OK deletes the selected
// word and the dialog stays open; Cancel ends it.
bool deleteIgnoredWordsDialog(StringArray& words)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Delete Ignored Words"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Delete item"), &dialog));
    auto* rows = new QListWidget(&dialog);
    for (int i = 1; i <= words.Count(); ++i) {
        if (!words.Get(i).isEmpty())
            rows->addItem(words.Get(i));
    }
    if (rows->count() > 0)
        rows->setCurrentRow(0);
    layout->addWidget(rows);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        const int row = rows->currentRow();
        if (row < 0)
            return;
        delete rows->takeItem(row);
        words.Remove(row + 1);
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.exec();
    // Cancel only ends the dialog: deletions already made stand, so the edit always counts as
    // done.
    return true;
}

// A function-local static is built at first use, so an editor can be set whatever the start-up
// order of other statics. The reference lets SetIgnoreListEditor assign through it.
SpellCheckWin::IgnoreListEditor& ignoreListEditor()
{
    static SpellCheckWin::IgnoreListEditor editor = deleteIgnoredWordsDialog;
    return editor;
}

} // namespace

SpellCheckWin::SpellCheckWin(QWidget* parent) : ModalTypeWindow(parent)
{
    setWindowTitle(QStringLiteral("Check Spelling"));
    setSizeGripEnabled(true);
    // The controls must exist before the size is computed, since minimumSizeHint comes from their
    // layout, and before close(), since finish reads m_ef.
    buildControls();
    TrailHandler("SpellCheckWin.Open", [&] {
        // The stored size, never below the designed size nor below what
        // the layout needs.
        const QSize smallest = QSize(kMinWidth, kMinHeight).expandedTo(minimumSizeHint());
        setMinimumSize(smallest);
        // expandedTo takes the larger of each dimension: a stored 300 by 400 against a minimum of
        // 373 by 220 opens at 373 by 400.
        resize(QSize(Prefs::ShortPrefs(Prefs::kSpellCheckerWidth), Prefs::ShortPrefs(Prefs::kSpellCheckerHeight)).expandedTo(smallest));
        m_spell = std::make_unique<SpellChecker>();
        if (!m_spell->IsAvailable()) {
            Globals::MyAlert(QStringLiteral("Can't load spell checking resources."), true);
            // The window is not shown yet, so closing goes through closeEvent to finish, which
            // sets m_closed; Start and Shared test that flag.
            close();
        }
    });
}

SpellCheckWin::~SpellCheckWin()
{
    if (s_shared == this)
        s_shared = nullptr;
}

SpellCheckWin* SpellCheckWin::Shared()
{
    return Trail("SpellCheckWin.Shared", [&] {
        // A window that closes inside its constructor is stored here after its finish has run, so
        // m_closed is what keeps the next call from returning it.
        if (!s_shared || s_shared->m_closed)
            s_shared = new SpellCheckWin();
        return s_shared.data();
    });
}

void SpellCheckWin::SetIgnoreListEditor(IgnoreListEditor editor)
{
    // An empty function restores the built-in dialog, so the stored editor can always be called.
    ignoreListEditor() = editor ? std::move(editor) : IgnoreListEditor(deleteIgnoredWordsDialog);
}

void SpellCheckWin::buildControls()
{
    m_ef = new QPlainTextEdit(this);
    m_ef->setTabChangesFocus(true);
    m_ef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_ef->setMinimumSize(333, 63);

    m_replaceWord = new QLineEdit(this);
    m_replaceWord->setEnabled(false);
    m_replaceWord->setMinimumWidth(161);

    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // As tall as the controls beside it: the text, not the list, takes a
    // taller window.
    m_list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    m_list->setMinimumSize(150, 40);

    m_staticText1 = new QLabel(QStringLiteral("Suggestions:"), this);

    m_replaceBtn = new QPushButton(QStringLiteral("Replace"), this);
    m_replaceBtn->setEnabled(false);
    m_replaceBtn->setToolTip(QStringLiteral("Click to replace highlighted word with \"Replace with\" text"));
    // Push buttons in a dialog are auto-default unless told otherwise and would take over Enter on
    // focus; turning it off keeps Close the default.
    m_replaceBtn->setAutoDefault(false);

    m_ignoreBtn = new QPushButton(QStringLiteral("Ignore"), this);
    m_ignoreBtn->setEnabled(false);
    m_ignoreBtn->setToolTip(kIgnoreTag);
    m_ignoreBtn->setAutoDefault(false);
    m_ignoreBtn->setMouseTracking(true);
    // A disabled button gets no pointer events; its parent watches for it.
    m_ignoreBtn->installEventFilter(this);

    m_closeBtn = new QPushButton(QStringLiteral("Close"), this);
    m_closeBtn->setDefault(true);

    m_staticText2 = new QLabel(QStringLiteral("Replace with:"), this);

    m_skipBtn = new QPushButton(QStringLiteral("Skip"), this);
    m_skipBtn->setToolTip(QStringLiteral("Click to skip misspelled word and continue spell-check"));
    m_skipBtn->setAutoDefault(false);

    // The text takes every change of the window's size; the list grows
    // with its width only; "Replace with" and the buttons keep to the
    // bottom-right corner.
    auto* buttons = new QGridLayout;
    buttons->setHorizontalSpacing(12);
    buttons->setVerticalSpacing(6);
    buttons->addWidget(m_replaceBtn, 0, 0);
    buttons->addWidget(m_ignoreBtn, 0, 1);
    buttons->addWidget(m_skipBtn, 1, 0);
    buttons->addWidget(m_closeBtn, 1, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(m_staticText2);
    right->addWidget(m_replaceWord);
    right->addLayout(buttons);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(m_staticText1);
    left->addWidget(m_list, 1);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(12);
    lower->addLayout(left, 1);
    lower->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 19, 16, 20);
    layout->setSpacing(12);
    layout->addWidget(m_ef, 1);
    layout->addLayout(lower);

    setTabOrder(m_ef, m_replaceWord);
    setTabOrder(m_replaceWord, m_list);
    setTabOrder(m_list, m_replaceBtn);
    setTabOrder(m_replaceBtn, m_ignoreBtn);
    setTabOrder(m_ignoreBtn, m_closeBtn);
    setTabOrder(m_closeBtn, m_skipBtn);

    connect(m_replaceWord, &QLineEdit::textChanged, this, [this] { applyReplaceRule(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        TrailHandler("SpellCheckWin.list.Change", [&] {
            // Clearing the list reports row -1, which must leave the replacement word alone.
            if (row >= 0 && m_list->item(row))
                m_replaceWord->setText(m_list->item(row)->text());
        });
    });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        TrailHandler("SpellCheckWin.list.DoubleClick", [&] {
            if (!item)
                return;
            m_replaceWord->setText(item->text());
            // click() does nothing on a disabled button, so the replace rule still decides.
            m_replaceBtn->click();
        });
    });
    connect(m_replaceBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("SpellCheckWin.ReplaceBtn.Action", [&] { replaceAction(); }); });
    connect(m_ignoreBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("SpellCheckWin.IgnoreBtn.Action", [&] { ignoreAction(); }); });
    connect(m_closeBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("SpellCheckWin.CloseBtn.Action", [&] { close(); }); });
    connect(m_skipBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("SpellCheckWin.SkipBtn.Action", [&] { skipAction(); }); });
}

QPoint SpellCheckWin::PlaceBeside(const QRect& callerWindow, int fieldTop, int width, const QRect& available)
{
    // A caller at left 100 and 600 wide gives x 700, and a 373-wide window then ends at 1073. On a
    // 1280-wide area starting at 0 it stays there; on a 1024-wide one it moves to 100 - 373 =
    // -273.
    int x = callerWindow.left() + callerWindow.width();
    if (available.left() + available.width() < x + width)
        x = callerWindow.left() - width;
    return QPoint(x, callerWindow.top() + fieldTop);
}

QString SpellCheckWin::Init(QWidget* field)
{
    return Trail("SpellCheckWin.Init", [&] {
        QPointer<SpellCheckWin> self(this);
        // A QPointer, since the caller's window may be deleted while exec() runs its event loop.
        QPointer<QWidget> caller(field ? field->window() : nullptr);
        if (Start(field))
            exec();
        if (caller) {
            caller->raise();
            caller->activateWindow();
        }
        // Either finish or Start has filled m_checkText by now. It is copied out because the
        // window is given up for deletion on the next line.
        const QString text = m_checkText;
        deleteLater();
        return text;
    });
}

bool SpellCheckWin::Start(QWidget* field)
{
    return Trail("SpellCheckWin.Start", [&] {
        const QString text = TextControl::Text(field);
        // A window whose checker could not be loaded has closed already; the
        // caller gets its text back as it was.
        if (m_closed || !m_spell) {
            m_checkText = text;
            return false;
        }
        m_ef->setPlainText(text);
        if (field) {
            const QWidget* caller = field->window();
            const QVector<WindowPlacement::Screen> screens = WindowPlacement::CurrentScreens();
            const int screen = GetMyScreen();
            // An unknown screen gives an empty rectangle at 0, so PlaceBeside picks the left side
            // whenever x + width is above 0.
            const QRect available = screen >= 0 && screen < screens.size() ? screens[screen].available : QRect();
            const int fieldTop = field->mapTo(caller, QPoint(0, 0)).y();
            move(PlaceBeside(caller->frameGeometry(), fieldTop, frameGeometry().width(), available));
        }
        QTextCursor cursor = m_ef->textCursor();
        cursor.setPosition(0);
        m_ef->setTextCursor(cursor);
        // The ignore list must be in the checker before the first search, or stored words would be
        // reported as misspelled.
        LoadIgnoredWords();
        DoCheck();
        // DoCheck closes the window itself when the first search finds nothing; going on to exec()
        // would show it again.
        if (m_closeMe || m_closed) {
            if (!m_closed)
                close();
            return false;
        }
        return true;
    });
}

// Finds the next misspelled word and sets the controls for it. The search has three outcomes: no
// value is a checker failure, a Length below 1 means nothing more was found, and otherwise the
// range is selected as the current word.
void SpellCheckWin::DoCheck()
{
    Trail("SpellCheckWin.DoCheck", [&] {
        const QString text = m_ef->toPlainText();
        if (text.isEmpty() || !m_spell)
            return;
        // A selected word at 10 of length 5 gives 15, so the search resumes behind it; without a
        // selection this is the caret itself.
        const int from = m_ef->textCursor().selectionEnd();
        const std::optional<SpellChecker::Range> range = m_spell->CheckSpelling(text, from);
        if (!range) {
            Globals::MyAlert(QStringLiteral("There was a problem accessing the spell check resources."), false);
            return;
        }
        m_list->clear();
        if (range->Length < 1) {
            m_ignoreBtn->setEnabled(false);
            m_ignoreEnabled = false;
            m_list->setEnabled(false);
            m_replaceWord->setEnabled(false);
            m_replaceBtn->setEnabled(false);
            Globals::MyAlert(QStringLiteral("Spell check is complete."), true);
            // With no word found since the window opened there is nothing to decide, so it closes;
            // otherwise it stays open and the user closes it.
            if (m_count == 0) {
                m_closeMe = true;
                close();
            } else {
                activateWindow();
                setFocus();
            }
            return;
        }
        ++m_count;
        QTextCursor cursor = m_ef->textCursor();
        cursor.setPosition(range->Location);
        cursor.setPosition(range->Location + range->Length, QTextCursor::KeepAnchor);
        m_ef->setTextCursor(cursor);
        m_ef->ensureCursorVisible();
        m_ef->setFocus();
        m_ignoreBtn->setEnabled(true);
        // Remembered apart from the button's own state, which holding Alt can override.
        m_ignoreEnabled = true;
        m_replaceWord->setEnabled(true);
        m_currentWord = text.mid(range->Location, range->Length);
        m_replaceWord->setText(m_currentWord);
        // The rule runs on a change only; the same word twice is no change.
        applyReplaceRule();
        {
            // Filling the list is not the user choosing a guess.
            const QSignalBlocker quiet(m_list);
            for (const QString& guess : m_spell->Guesses(m_currentWord)) {
                if (!guess.isEmpty())
                    m_list->addItem(guess);
            }
            // No guess is preselected, so choosing any row, the first included, is a change and
            // copies that guess into the replacement field.
            m_list->setCurrentRow(-1);
        }
        if (m_list->count() > 0)
            m_list->setEnabled(true);
    });
}

// Replace needs a selected word, a nonempty replacement and an enabled replacement field. The rule
// runs on changes of that field and from DoCheck, not when the selection changes.
void SpellCheckWin::applyReplaceRule()
{
    m_replaceBtn->setEnabled(m_ef->textCursor().hasSelection() && !m_replaceWord->text().isEmpty()
                             && m_replaceWord->isEnabled());
}

void SpellCheckWin::replaceAction()
{
    // Overwrites the selected word and leaves the caret behind the new text, which is where
    // DoCheck then searches from.
    m_ef->insertPlainText(m_replaceWord->text());
    m_replaceWord->setText(QString());
    DoCheck();
}

void SpellCheckWin::skipAction()
{
    // The selection is left in place: its end is where DoCheck resumes.
    m_replaceWord->setText(QString());
    DoCheck();
}

// The button has two roles, told apart by its caption, which IgnoreBtnPointerOver and
// IgnoreBtnPointerExit switch.
void SpellCheckWin::ignoreAction()
{
    // The caption may carry its Alt letter.
    if (StringUtils::FromMenuText(m_ignoreBtn->text()) == QLatin1String("Edit")) {
        EditIgnore();
        return;
    }
    if (m_spell)
        m_spell->IgnoreWord(m_currentWord);
    DoCheck();
}

void SpellCheckWin::IgnoreBtnPointerOver(bool optionKey)
{
    if (optionKey) {
        m_ignoreBtn->setText(QStringLiteral("Edit"));
        // The list can be edited even when no word is selected, so the button is enabled
        // regardless of m_ignoreEnabled.
        m_ignoreBtn->setEnabled(true);
        m_ignoreBtn->setToolTip(kEditTag);
    } else {
        m_ignoreBtn->setText(QStringLiteral("Ignore"));
        m_ignoreBtn->setToolTip(kIgnoreTag);
        m_ignoreBtn->setEnabled(m_ignoreEnabled);
    }
}

void SpellCheckWin::IgnoreBtnPointerExit()
{
    m_ignoreBtn->setText(QStringLiteral("Ignore"));
    m_ignoreBtn->setEnabled(m_ignoreEnabled);
}

bool SpellCheckWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ignoreBtn) {
        const bool option = QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier;
        switch (event->type()) {
        case QEvent::Enter:
            TrailHandler("SpellCheckWin.IgnoreBtn.MouseEnter", [&] { IgnoreBtnPointerOver(option); });
            break;
        case QEvent::MouseMove:
        case QEvent::HoverMove:
            TrailHandler("SpellCheckWin.IgnoreBtn.MouseMove", [&] { IgnoreBtnPointerOver(option); });
            break;
        case QEvent::Leave:
            TrailHandler("SpellCheckWin.IgnoreBtn.MouseExit", [&] { IgnoreBtnPointerExit(); });
            break;
        default:
            break;
        }
    }
    return ModalTypeWindow::eventFilter(watched, event);
}

// Hands the editor a copy, so an editor that returns false leaves the checker's words untouched;
// on true the whole list is replaced and saved at once.
void SpellCheckWin::EditIgnore()
{
    Trail("SpellCheckWin.EditIgnore", [&] {
        if (!m_spell)
            return;
        StringArray items(0);
        for (const QString& word : m_spell->IgnoredWords())
            items.Append(word, false);
        if (!ignoreListEditor()(items))
            return;
        QStringList words;
        for (int i = 1; i <= items.Count(); ++i)
            words.append(items.Get(i));
        m_spell->SetIgnoredWords(words);
        SaveIgnoreList();
    });
}

QStringList SpellCheckWin::IgnoredWords() const
{
    return m_spell ? m_spell->IgnoredWords() : QStringList();
}

void SpellCheckWin::LoadIgnoredWords()
{
    Trail("SpellCheckWin.LoadIgnoredWords", [&] {
        if (!m_spell)
            return;
        if (const std::optional<QStringList> words = SpellChecker::ReadIgnoreList())
            m_spell->SetIgnoredWords(*words);
        m_ignoreListLoaded = true;
    });
}

void SpellCheckWin::SaveIgnoreList()
{
    Trail("SpellCheckWin.SaveIgnoreList", [&] {
        // A checker that never received the stored words would write back an
        // empty list over them.
        if (!m_spell || !m_ignoreListLoaded)
            return;
        // A list that could not be written is told, naming the file.
        if (const QString told = SpellChecker::IgnoreListSaveFailure(m_spell->IgnoredWords()); !told.isEmpty())
            Globals::MyAlert(told, true);
    });
}

// Takes effect once per window, guarded by m_closed, because done and closeEvent can both reach it
// for the same close. The order matters: the list is saved while m_spell still exists, since
// SaveIgnoreList does nothing without it.
void SpellCheckWin::finish()
{
    if (m_closed)
        return;
    m_closed = true;
    TrailHandler("SpellCheckWin.CancelClose", [&] { m_checkText = m_ef->toPlainText(); });
    TrailHandler("SpellCheckWin.Close", [&] {
        Prefs::ShortPrefs(Prefs::kSpellCheckerWidth) = width();
        Prefs::ShortPrefs(Prefs::kSpellCheckerHeight) = height();
        SaveIgnoreList();
    });
    // With the checker gone, DoCheck, EditIgnore and SaveIgnoreList return early and IgnoredWords
    // is empty.
    m_spell.reset();
    if (s_shared == this)
        s_shared = nullptr;
}

// A running exec() ends through here; finish goes first, so CheckText is filled before the base
// class ends the dialog.
void SpellCheckWin::done(int result)
{
    finish();
    ModalTypeWindow::done(result);
}

void SpellCheckWin::closeEvent(QCloseEvent* event)
{
    // For a visible window QDialog's handling calls reject(), which reaches done() and finish; the
    // call below then returns at once.
    ModalTypeWindow::closeEvent(event);
    // A window never shown closes without passing through done().
    if (event->isAccepted())
        finish();
}
