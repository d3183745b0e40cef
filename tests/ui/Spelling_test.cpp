#include "UiTestSupport.h"
#include "core/Locations.h"
#include "core/Prefs.h"
#include "core/StringArray.h"
#include "core/WriteFailure.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"
#include "ui/NoteEditField.h"
#include "ui/SpellCheckEditField.h"
#include "ui/SpellCheckIconBB.h"
#include "ui/SpellCheckWin.h"
#include "ui/SpellChecker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Points the default dictionary at missing files for the life of the scope.
struct NoDictionary {
    NoDictionary() { SpellChecker::SetDefaultDictionary(QStringLiteral("/nonexistent/xx.aff"), QStringLiteral("/nonexistent/xx.dic")); }
    ~NoDictionary() { SpellChecker::SetDefaultDictionary({}, {}); }
};

// Replaces the ignore-list editor for the life of the scope.
struct EditorScope {
    explicit EditorScope(SpellCheckWin::IgnoreListEditor editor) { SpellCheckWin::SetIgnoreListEditor(std::move(editor)); }
    ~EditorScope() { SpellCheckWin::SetIgnoreListEditor({}); }
};

QString ignoreFile()
{
    return SpellChecker::IgnoreListPath();
}

QStringList words(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* w : list)
        out << QString::fromUtf8(w);
    return out;
}

} // namespace

TEST(SpellChecker, FindsMisspelledWordsFromAPosition)
{
    SpellChecker checker;
    ASSERT_TRUE(checker.IsAvailable());
    struct Case {
        const char* text;
        int start;
        int location;
        int length;
    } cases[] = {
        {"Teh cat", 0, 0, 3},
        {"Teh cat", 3, 0, 0},          // nothing after the word
        {"The cat sat", 0, 0, 0},
        {"helo wrld", 0, 0, 4},
        {"helo wrld", 4, 5, 4},
        {"helo wrld", 2, 5, 4},        // inside a word: that word is passed over
        {"don't wrry", 0, 6, 4},       // apostrophes belong to the word
        {"Invoice 1234 is tset", 0, 16, 4}, // numbers are not words
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.start);
        const auto range = checker.CheckSpelling(QString::fromUtf8(c.text), c.start);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->Length, c.length);
        if (c.length > 0) {
            EXPECT_EQ(range->Location, c.location);
        }
    }
    const auto all = checker.Misspellings(QStringLiteral("helo wrld and teh end"));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].Location, 14);
    EXPECT_TRUE(checker.Guesses(QStringLiteral("Teh")).contains(QStringLiteral("The")));
}

TEST(SpellChecker, IgnoredWordsAreNotReported)
{
    SpellChecker checker;
    checker.IgnoreWord(QStringLiteral("wrld"));
    checker.IgnoreWord(QStringLiteral("wrld"));
    EXPECT_EQ(checker.IgnoredWords(), QStringList{QStringLiteral("wrld")});
    const auto all = checker.Misspellings(QStringLiteral("helo Wrld wrld"));
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].Location, 0);
}

TEST(SpellChecker, MissingDictionaryIsUnavailable)
{
    SpellChecker checker(QStringLiteral("/nonexistent/en.aff"), QStringLiteral("/nonexistent/en.dic"));
    EXPECT_FALSE(checker.IsAvailable());
    EXPECT_FALSE(checker.CheckSpelling(QStringLiteral("Teh"), 0).has_value());
    EXPECT_TRUE(checker.Misspellings(QStringLiteral("Teh")).empty());
    EXPECT_TRUE(checker.Guesses(QStringLiteral("Teh")).isEmpty());
}

TEST(SpellIgnoreList, RoundTripsUtf8OneWordPerLine)
{
    TempFolders folders;
    EXPECT_TRUE(ignoreFile().endsWith(QStringLiteral("/Quillmark Manager Spelling")));
    EXPECT_FALSE(SpellChecker::ReadIgnoreList().has_value());

    ASSERT_TRUE(SpellChecker::WriteIgnoreList(words({"alpha", "café", "Zoë"})));
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\ncaf\xc3\xa9\nZo\xc3\xab\n"));
    EXPECT_EQ(SpellChecker::ReadIgnoreList().value(), words({"alpha", "café", "Zoë"}));

    // Empty lines are skipped; words are taken as they stand.
    ASSERT_TRUE(TempFolders::WriteAll(ignoreFile(), QByteArray("alpha\n\n beta\r\ngamma")));
    EXPECT_EQ(SpellChecker::ReadIgnoreList().value(), words({"alpha", " beta", "gamma"}));
}

// --- The spell-checked field -------------------------------------------------

TEST(SpellCheckEditField, MarksMisspellingsWithoutTouchingTheText)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    SpellCheckEditField field;
    field.SetStyled(true);
    field.SetText(QStringLiteral("helo wrld"));
    field.FieldModified(QStringLiteral("Typing"));
    field.document()->setModified(false);
    const int undos = field.UndoCount();
    QSignalSpy changed(&field, &QPlainTextEdit::textChanged);
    QSignalSpy contents(field.document(), &QTextDocument::contentsChange);

    struct Case {
        int caret;
        int selLength;
        std::vector<int> marked; // locations of the red words
    } cases[] = {
        {9, 0, {0, 5}}, // right after a word: still red
        {7, 0, {0}},    // inside "wrld": left black
        {0, 4, {5}},    // the selection's start lies inside "helo"
        {4, 0, {0, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caret);
        QTextCursor cursor = field.textCursor();
        cursor.setPosition(c.caret);
        cursor.setPosition(c.caret + c.selLength, QTextCursor::KeepAnchor);
        field.setTextCursor(cursor);
        if (!field.IsChecking())
            field.initSpelling();
        else
            field.Update();
        std::vector<int> marked;
        for (const auto& r : field.MarkedWords())
            marked.push_back(r.Location);
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(field.textCursor().selectionStart(), c.caret);
        EXPECT_EQ(field.textCursor().selectionEnd(), c.caret + c.selLength);
    }
    EXPECT_TRUE(field.IsChecking());
    EXPECT_EQ(field.Text(), QStringLiteral("helo wrld"));
    EXPECT_EQ(field.UndoCount(), undos);
    EXPECT_FALSE(field.document()->isModified());
    EXPECT_EQ(field.document()->availableUndoSteps(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(contents.count(), 0);
    field.resize(200, 40);
    UiTest::Picture(field, QStringLiteral("SpellCheckEditField"));

    field.StopSpelling();
    EXPECT_FALSE(field.IsChecking());
}

TEST(SpellCheckEditField, IgnoreListAndCleanTextClearMarks)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    SpellCheckEditField field;
    field.SetStyled(true);
    field.SetText(QStringLiteral("helo wrld"));
    field.initSpelling();
    EXPECT_EQ(field.MarkedWords().size(), 2u);

    ASSERT_TRUE(SpellChecker::WriteIgnoreList(words({"wrld"})));
    field.Update();
    ASSERT_EQ(field.MarkedWords().size(), 1u);
    EXPECT_EQ(field.MarkedWords()[0].Location, 0);
    EXPECT_EQ(field.IgnoredWords(), words({"wrld"}));

    field.SetText(QStringLiteral("hello world"));
    field.Update();
    EXPECT_TRUE(field.MarkedWords().empty());

    // An empty field keeps the list it read last.
    QFile::remove(ignoreFile());
    field.SetText(QString());
    field.Update();
    EXPECT_EQ(field.IgnoredWords(), words({"wrld"}));
}

TEST(SpellCheckEditField, PlainTextIsNeverChecked)
{
    TempFolders folders;
    SpellCheckEditField field;
    QSignalSpy opened(&field, &SpellCheckEditField::Open);
    field.SetText(QStringLiteral("helo wrld"));
    field.show();
    EXPECT_EQ(opened.count(), 1);
    EXPECT_FALSE(field.IsChecking());
    EXPECT_TRUE(field.MarkedWords().empty());
}

TEST(SpellCheckEditField, TimerChecksAfterTheFieldOpens)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    SpellCheckEditField field;
    field.SetStyled(true);
    field.show();
    EXPECT_TRUE(field.IsChecking());
    field.SetText(QStringLiteral("tset teh"));
    QTextCursor cursor = field.textCursor();
    cursor.setPosition(3);
    field.setTextCursor(cursor);
    // The caret stands in "tset": only "teh" is red at the next tick.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field.MarkedWords().size() == 1; }, 5000));
    cursor.setPosition(8);
    field.setTextCursor(cursor);
    EXPECT_TRUE(QTest::qWaitFor([&] { return field.MarkedWords().size() == 2; }, 5000));
}

TEST(SpellCheckEditField, MissingDictionaryMarksNothing)
{
    TempFolders folders;
    NoDictionary none;
    SpellCheckEditField field;
    field.SetStyled(true);
    field.SetText(QStringLiteral("helo wrld"));
    field.initSpelling();
    EXPECT_TRUE(field.MarkedWords().empty());
}

// --- The note field's glossary -----------------------------------------------

TEST(NoteEditField, WithoutGlossaryKeysGoToTheOwner)
{
    ScriptedPrompter::Scope prompter;
    NoteEditField field;
    QStringList seen;
    field.SetKeyDownHandler([&](QKeyEvent* e) {
        seen << e->text();
        return e->text() == QLatin1String("x");
    });
    field.SetText(QStringLiteral("abc"));
    QTest::keyClicks(&field, QStringLiteral(" xy"));
    EXPECT_EQ(seen, words({" ", "x", "y"}));
    EXPECT_EQ(field.Text(), QStringLiteral("abc y"));
}

TEST(NoteEditField, GlossaryExpandsTheAbbreviationAtTheCaret)
{
    ScriptedPrompter::Scope prompter;
    struct Case {
        const char* text;
        int caret;
        const char* keys;
        const char* expected;
    } cases[] = {
        {"x abc", 5, " ", "x and so on"},
        {"abc y", 3, " ", "and so on y"},
        {"ab", 2, "c", "and so on"},     // the key completes the abbreviation
        {"x ABC", 5, " ", "x and so on"}, // abbreviations ignore case
        {"x abd", 5, " ", "x abd "},
        {"abc ", 4, "d", "abc d"},        // after a space the word is empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        NoteEditField field;
        field.GlossInit(QHash<QString, QString>{{QStringLiteral("abc"), QStringLiteral("and so on")}});
        int ownerKeys = 0;
        field.SetKeyDownHandler([&](QKeyEvent*) {
            ++ownerKeys;
            return false;
        });
        field.SetText(QString::fromUtf8(c.text));
        QTextCursor cursor = field.textCursor();
        cursor.setPosition(c.caret);
        field.setTextCursor(cursor);
        QTest::keyClicks(&field, QString::fromUtf8(c.keys));
        EXPECT_EQ(field.Text(), QString::fromUtf8(c.expected));
        const bool expanded = QString::fromUtf8(c.expected).contains(QStringLiteral("and so on"));
        EXPECT_EQ(ownerKeys, expanded ? 0 : 1);
        if (expanded) {
            // The expansion is one step the user can undo.
            ASSERT_TRUE(field.MenuHandler(QStringLiteral("EditUndo")));
            EXPECT_EQ(field.Text(), QString::fromUtf8(c.text));
        }
    }
    NoteEditField field;
    EXPECT_EQ(field.GetGlossaryEntry(QStringLiteral("abc")), QString());
}

// --- The spell-check window --------------------------------------------------

namespace {

// A caller's window with one text field.
struct Caller {
    QWidget window;
    QPlainTextEdit* field;
    explicit Caller(const QString& text)
    {
        field = new QPlainTextEdit(&window);
        field->setPlainText(text);
        field->setGeometry(10, 40, 200, 60);
        window.setGeometry(50, 50, 300, 200);
    }
};

int rowOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text() == text)
            return i;
    }
    return -1;
}

} // namespace

TEST(SpellCheckWin, ReplaceWithAGuessThenClose)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    Caller caller(QStringLiteral("Teh cat"));
    QPointer<SpellCheckWin> win = SpellCheckWin::Shared();
    EXPECT_EQ(SpellCheckWin::Shared(), win.data());
    ASSERT_TRUE(win->Start(caller.field));
    win->show();
    EXPECT_EQ(win->ef()->textCursor().selectedText(), QStringLiteral("Teh"));
    EXPECT_EQ(win->ReplaceWord()->text(), QStringLiteral("Teh"));
    EXPECT_TRUE(win->ReplaceBtn()->isEnabled());
    EXPECT_TRUE(win->IgnoreBtn()->isEnabled());
    EXPECT_TRUE(win->list()->isEnabled());

    const int row = rowOf(win->list(), QStringLiteral("The"));
    ASSERT_GE(row, 0);
    win->list()->setCurrentRow(row);
    EXPECT_EQ(win->ReplaceWord()->text(), QStringLiteral("The"));
    // Emptying "Replace with" disables Replace; typing enables it again.
    win->ReplaceWord()->clear();
    EXPECT_FALSE(win->ReplaceBtn()->isEnabled());
    QTest::keyClicks(win->ReplaceWord(), QStringLiteral("The"));
    EXPECT_TRUE(win->ReplaceBtn()->isEnabled());

    QTest::mouseClick(win->ReplaceBtn(), Qt::LeftButton);
    EXPECT_EQ(win->ef()->toPlainText(), QStringLiteral("The cat"));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Spell check is complete.")});
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_FALSE(win->ReplaceBtn()->isEnabled());
    EXPECT_FALSE(win->IgnoreBtn()->isEnabled());
    EXPECT_FALSE(win->list()->isEnabled());
    EXPECT_FALSE(win->ReplaceWord()->isEnabled());
    EXPECT_TRUE(win->SkipBtn()->isEnabled());
    EXPECT_TRUE(win->CloseBtn()->isEnabled());
    EXPECT_FALSE(win->IsClosed());

    QTest::mouseClick(win->CloseBtn(), Qt::LeftButton);
    EXPECT_TRUE(win->IsClosed());
    EXPECT_EQ(win->CheckText(), QStringLiteral("The cat"));
    EXPECT_EQ(caller.field->toPlainText(), QStringLiteral("Teh cat"));
    // A closed window is forgotten: the next spell check gets a new one.
    SpellCheckWin* next = SpellCheckWin::Shared();
    EXPECT_NE(next, win.data());
    delete next;
    delete win.data();
}

TEST(SpellCheckWin, CleanTextNeverShowsTheWindow)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    Caller caller(QStringLiteral("The cat sat."));
    auto* win = new SpellCheckWin();
    QPointer<SpellCheckWin> watch(win);
    // Init returns at once: the window closes inside its first search.
    EXPECT_EQ(win->Init(caller.field), QStringLiteral("The cat sat."));
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Spell check is complete.")});
    EXPECT_EQ(prompter->Beeps(), 1);
    // The close ran: size stored, ignore list written (empty).
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kSpellCheckerWidth), SpellCheckWin::kMinWidth);
    EXPECT_TRUE(QFile::exists(ignoreFile()));
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST(SpellCheckWin, IgnoreSkipsLaterOccurrencesAndIsStored)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    ASSERT_TRUE(TempFolders::WriteAll(ignoreFile(), QByteArray("alpha\n\nbeta\n")));
    Caller caller(QStringLiteral("wrld and wrld but tset"));
    SpellCheckWin win;
    ASSERT_TRUE(win.Start(caller.field));
    EXPECT_EQ(win.IgnoredWords(), words({"alpha", "beta"}));
    EXPECT_EQ(win.CurrentWord(), QStringLiteral("wrld"));
    QTest::mouseClick(win.IgnoreBtn(), Qt::LeftButton);
    EXPECT_EQ(win.CurrentWord(), QStringLiteral("tset"));
    EXPECT_EQ(win.ef()->textCursor().selectionStart(), 18);
    QTest::mouseClick(win.SkipBtn(), Qt::LeftButton);
    EXPECT_EQ(win.Count(), 2);
    EXPECT_EQ(win.ef()->toPlainText(), QStringLiteral("wrld and wrld but tset"));
    win.close();
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\nbeta\nwrld\n"));
}

TEST(SpellCheckWin, DoubleClickReplacesAndMovesOn)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    Caller caller(QStringLiteral("Teh cat wrld"));
    SpellCheckWin win;
    ASSERT_TRUE(win.Start(caller.field));
    const int row = rowOf(win.list(), QStringLiteral("The"));
    ASSERT_GE(row, 0);
    QListWidgetItem* item = win.list()->item(row);
    win.list()->setCurrentRow(row);
    emit win.list()->itemDoubleClicked(item);
    EXPECT_EQ(win.ef()->toPlainText(), QStringLiteral("The cat wrld"));
    EXPECT_EQ(win.CurrentWord(), QStringLiteral("wrld"));
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

TEST(SpellCheckWin, SearchDoesNotWrap)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    Caller caller(QStringLiteral("tset one wrld two"));
    SpellCheckWin win;
    ASSERT_TRUE(win.Start(caller.field));
    QTextCursor cursor = win.ef()->textCursor();
    cursor.setPosition(14);
    win.ef()->setTextCursor(cursor);
    QTest::mouseClick(win.SkipBtn(), Qt::LeftButton);
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Spell check is complete.")});
    EXPECT_FALSE(win.IsClosed());
    win.close();
    EXPECT_EQ(win.CheckText(), QStringLiteral("tset one wrld two"));
}

TEST(SpellCheckWin, OptionKeyTurnsIgnoreIntoEdit)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    ASSERT_TRUE(TempFolders::WriteAll(ignoreFile(), QByteArray("alpha\nbeta\ngamma\n")));
    Caller caller(QStringLiteral("tset"));
    SpellCheckWin win;
    ASSERT_TRUE(win.Start(caller.field));
    QTest::mouseClick(win.SkipBtn(), Qt::LeftButton); // no word selected now
    EXPECT_FALSE(win.IgnoreBtn()->isEnabled());

    win.IgnoreBtnPointerOver(true);
    EXPECT_EQ(win.IgnoreBtn()->text(), QStringLiteral("Edit"));
    EXPECT_TRUE(win.IgnoreBtn()->isEnabled());
    EXPECT_EQ(win.IgnoreBtn()->toolTip(), QStringLiteral("Click to edit your  Ignored Words  list"));

    QStringList offered;
    EditorScope editor([&](StringArray& items) {
        for (int i = 1; i <= items.Count(); ++i)
            offered << items.Get(i);
        items.Remove(2);
        return true;
    });
    QTest::mouseClick(win.IgnoreBtn(), Qt::LeftButton);
    EXPECT_EQ(offered, words({"alpha", "beta", "gamma"}));
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\ngamma\n"));

    win.IgnoreBtnPointerExit();
    EXPECT_EQ(win.IgnoreBtn()->text(), QStringLiteral("Ignore"));
    EXPECT_FALSE(win.IgnoreBtn()->isEnabled());
    win.IgnoreBtnPointerOver(false);
    EXPECT_EQ(win.IgnoreBtn()->toolTip(),
              QStringLiteral("Click to ignore highlighted word and add it to your \"Ignored Words\" list"));
}

TEST(SpellCheckWin, UnavailableCheckerKeepsTheStoredList)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    NoDictionary none;
    ASSERT_TRUE(TempFolders::WriteAll(ignoreFile(), QByteArray("alpha\nbeta\n")));
    Caller caller(QStringLiteral("Teh cat"));
    SpellCheckWin* win = SpellCheckWin::Shared();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Can't load spell checking resources.")});
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(win->IsClosed());
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\nbeta\n"));
    // The caller gets its text back, and the closed window is not reused.
    EXPECT_EQ(win->Init(caller.field), QStringLiteral("Teh cat"));
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\nbeta\n"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SpellCheckWin* next = SpellCheckWin::Shared();
    EXPECT_NE(next, nullptr);
    delete next;
}

TEST(SpellCheckWin, RemembersItsSizeAtLeastTheMinimum)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    struct Case {
        int storedW, storedH, w, h;
    } cases[] = {{0, 0, 373, 220}, {500, 300, 500, 300}, {100, 400, 373, 400}, {400, 100, 400, 220}};
    for (const Case& c : cases) {
        Prefs::ShortPrefs(Prefs::kSpellCheckerWidth) = c.storedW;
        Prefs::ShortPrefs(Prefs::kSpellCheckerHeight) = c.storedH;
        SpellCheckWin win;
        EXPECT_EQ(win.width(), c.w);
        EXPECT_EQ(win.height(), c.h);
    }
    SpellCheckWin win;
    win.show();
    const QSize before = win.size();
    const QSize efBefore = win.ef()->size();
    const QSize listBefore = win.list()->size();
    const QPoint closeFromCorner = QPoint(win.width(), win.height()) - win.CloseBtn()->geometry().topLeft();
    win.resize(520, 310);
    win.layout()->activate();
    // The text takes the whole change, the list the change of width; the
    // buttons keep to the bottom-right corner.
    const QSize grown = win.size() - before;
    EXPECT_EQ(win.ef()->size(), efBefore + grown);
    EXPECT_EQ(win.list()->size(), listBefore + QSize(grown.width(), 0));
    EXPECT_EQ(QPoint(win.width(), win.height()) - win.CloseBtn()->geometry().topLeft(), closeFromCorner);
    win.close();
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kSpellCheckerWidth), 520);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kSpellCheckerHeight), 310);
}

TEST(SpellCheckWin, PlacedBesideTheCallersWindow)
{
    const QRect screen(0, 0, 1440, 900);
    struct Case {
        QRect caller;
        int fieldTop;
        QPoint expected;
    } cases[] = {
        {QRect(100, 80, 600, 400), 40, QPoint(700, 120)},   // room on the right
        {QRect(900, 80, 400, 400), 10, QPoint(527, 90)},    // 1300 + 373 > 1440: left
        {QRect(1067, 0, 0, 0), 0, QPoint(1067, 0)},         // exactly fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(SpellCheckWin::PlaceBeside(c.caller, c.fieldTop, 373, screen), c.expected);
}

TEST(SpellCheckWin, InitRunsModallyAndReturnsTheEditedText)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    Caller caller(QStringLiteral("Teh cat"));
    SpellCheckWin* win = SpellCheckWin::Shared();
    QPointer<SpellCheckWin> watch(win);
    QTimer::singleShot(0, win, [win] {
        // Text typed by hand is part of the result, also via the close box.
        win->ef()->selectAll();
        win->ef()->insertPlainText(QStringLiteral("A dog"));
        win->close();
    });
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [watch] {
        if (watch)
            watch->reject();
    });
    failsafe.start(10000);
    EXPECT_EQ(win->Init(caller.field), QStringLiteral("A dog"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST(SpellCheckIconBB, SetsItsIconBeforeOpen)
{
    TempFolders folders;
    SpellCheckIconBB button;
    bool hadIcon = false;
    QObject::connect(&button, &SpellCheckIconBB::Open, [&] { hadIcon = !button.icon().isNull(); });
    button.resize(12, 14);
    button.show();
    EXPECT_TRUE(hadIcon);
    UiTest::Picture(button, QStringLiteral("SpellCheckIconBB"));
}

TEST(NoteEditField, PictureOfAMarkedNote)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* note = new NoteEditField(&window);
    note->SetStyled(true);
    note->SetText(QStringLiteral("Reviewd the contract and drafted a lettr to the client."));
    layout->addWidget(note);
    window.resize(320, 80);
    window.show();
    QTextCursor cursor = note->textCursor();
    cursor.setPosition(0);
    note->setTextCursor(cursor);
    note->Update();
    EXPECT_EQ(note->MarkedWords().size(), 1u); // the caret stands in "Reviewd"
    UiTest::Picture(window, QStringLiteral("NoteEditField"));
}

// An ignored word whose list cannot be written (its disk full) is told as
// the window closes,
// naming the list's file and why; the file keeps the words it held and
// nothing half-written is left beside it.
TEST(SpellCheckWin, AnIgnoreListOnAFullDiskIsToldAndKeptAsItWas)
{
    TempFolders folders;
    Prefs::ResetArrays();
    ScriptedPrompter::Scope prompter;
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    Locations::SetPreferencesFolderForTesting(disk.Path());
    ASSERT_TRUE(TempFolders::WriteAll(ignoreFile(), QByteArray("alpha\n")));
    ASSERT_TRUE(disk.Fill());
    {
        Caller caller(QStringLiteral("wrld and tset"));
        SpellCheckWin win;
        ASSERT_TRUE(win.Start(caller.field));
        QTest::mouseClick(win.IgnoreBtn(), Qt::LeftButton);
        // The list is written as the window closes.
        win.close();
        EXPECT_EQ(prompter->Messages(),
                  QStringList{WriteFailure::Text(QStringLiteral("There was a problem saving your list of ignored words."),
                                                 {{QStringLiteral("spelling ignore list"), ignoreFile()}},
                                                 WriteFailure::DiskFull(),
                                                 QStringLiteral("The list keeps the words it held before."))});
        EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\n"));
        EXPECT_EQ(QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden),
                  (QStringList{QStringLiteral(".filler"), QFileInfo(ignoreFile()).fileName()}));
    }
    disk.Free();
    EXPECT_TRUE(SpellChecker::IgnoreListSaveFailure(words({"alpha", "wrld"})).isEmpty());
    EXPECT_EQ(TempFolders::ReadAll(ignoreFile()), QByteArray("alpha\nwrld\n"));
    Locations::SetPreferencesFolderForTesting({});
}
