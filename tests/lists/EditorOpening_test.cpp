// How each list editor opens from another window (as from "Update Missing
// Items"): over that window, with the fields OK waits for marked and the
// focus in the first empty field.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "lists/ClientInfo.h"
#include "lists/ProjEditWin.h"
#include "lists/QMMCategoryInfoWin.h"
#include "lists/UserInfo.h"
#include "support/ShownTexts.h"
#include "ui/DialogParts.h"
#include "ui/NoCREditField.h"
#include "ui/WindowPlacement.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/SelectAllEditField.h"

#include <QApplication>
#include <algorithm>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// A test builds its editor with opener as parent, hands it to expectOver, which shows and
// activates it, and then reads the marks and the focus. The focus checks depend on that order,
// because Qt reports a focus widget for the active window.
class EditorOpeningTest : public ListsTestFile {
protected:
    EditorOpeningTest()
    {
        // The project editor needs an existing client, so the id is kept for it.
        acme = AddClient(QStringLiteral("Acme"));
        // Never stored: the first editor of each kind opens over its opener.
        for (const Prefs::ShortPref pref :
             {Prefs::kProjectEditorLeft, Prefs::kProjectEditorTop, Prefs::kClientEditorLeft,
              Prefs::kClientEditorTop, Prefs::kCategoryEditorLeft, Prefs::kCategoryEditorTop,
              Prefs::kUserEditorLeft, Prefs::kUserEditorTop})
            Prefs::ShortPrefs(pref) = 0;
        // A set size and a place away from the screen's corner make centring over the opener
        // differ from opening in that corner.
        opener.setWindowTitle(QStringLiteral("Update Missing Items"));
        opener.resize(420, 330);
        WindowPlacement::PlaceAt(opener, QPoint(300, 200));
        opener.show();
        // The opener is active before a test body runs, which is what the first test asks
        // OpeningWindow() about.
        QApplication::setActiveWindow(&opener);
    }

    // The labels of the window that are marked as required, their texts
    // without the mark.
    static QStringList marked(const QWidget& window)
    {
        QStringList texts;
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            // Both signs of a required field must agree, the star and the tooltip. The last two
            // characters are the space and the star, so "Job number: *" is listed as "Job
            // number:".
            if (label->text().endsWith(QStringLiteral(" *")) && label->toolTip() == QStringLiteral("Required"))
                texts << label->text().chopped(2);
        }
        // findChildren follows the object tree and not the layout. Sorting frees the result from
        // that order, so expected lists have to be sorted too.
        texts.sort();
        return texts;
    }

    // The editor stands over its opener's middle and belongs to it.
    void expectOver(QWidget& editor)
    {
        EXPECT_EQ(editor.parentWidget(), &opener);
        // The window is shown before it is measured, since its final size and place are settled by
        // then.
        editor.show();
        QApplication::setActiveWindow(&editor);
        // Centres of whole pixels can differ by one on each axis when sizes are odd or even. A gap
        // of (1,1) has length 2 and passes; (2,1) has length 3 and fails.
        const QPoint gap = editor.geometry().center() - opener.geometry().center();
        EXPECT_LE(gap.manhattanLength(), 2) << gap.x() << "," << gap.y();
    }
    // Closed while whole, as the user would: its fields lose the focus first.
    static void closeEditor(QWidget& editor) { editor.hide(); }

    // Editors are locals of the test bodies and so are destroyed before this parent, which
    // therefore never deletes a child that lives on the stack.
    QDialog opener;
    int acme = 0;
};

} // namespace

TEST_F(EditorOpeningTest, TheOpeningWindowIsTheActiveModalOne)
{
    EXPECT_EQ(DialogParts::OpeningWindow(), &opener);
    // Qt applies a changed modality when a window is next shown, hence the hide and show that
    // follow.
    opener.setWindowModality(Qt::ApplicationModal);
    opener.hide();
    opener.show();
    // Checks the set-up itself: without an active modal window the next line would repeat the
    // first case.
    EXPECT_EQ(QApplication::activeModalWidget(), &opener);
    EXPECT_EQ(DialogParts::OpeningWindow(), &opener);
}

TEST_F(EditorOpeningTest, ProjectEditorFromAMissingName)
{
    // The mode is set before the editor is built, and the marked fields below, the billing rate
    // among them, are those expected under it.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    ProjEditWin editor(nullptr, acme, QStringLiteral("Audit"), &opener);
    expectOver(editor);
    EXPECT_EQ(marked(editor), (QStringList{QStringLiteral("Billing rate:"), QStringLiteral("Job number:"), QStringLiteral("Project name:")}));
    EXPECT_EQ(QApplication::focusWidget(), editor.ef(1)) << "the name is there; the job number is not";
    // A real close, unlike closeEditor, because the stored place is checked next. The constructor
    // set that preference to 0, so another value must have come from this editor.
    editor.close();
    EXPECT_NE(Prefs::ShortPrefs(Prefs::kProjectEditorLeft), 0) << "the place is kept from then on";
}

TEST_F(EditorOpeningTest, ClientEditorFromAMissingName)
{
    Prefs::BoolPrefs(Prefs::kRequireClientCodes) = true;
    ClientInfo editor(nullptr, QStringLiteral("Beta"), 0, &opener);
    expectOver(editor);
    // The captions come from the editor itself, with the mark cut off as marked() does. The code's
    // caption stands first because marked() returns sorted texts.
    EXPECT_EQ(marked(editor), (QStringList{editor.ST(ClientEditForm::Code)->text().chopped(2),
                                           editor.ST(ClientEditForm::Name)->text().chopped(2)}));
    // The name was passed in, so the code is the first required field still empty.
    EXPECT_EQ(QApplication::focusWidget(), editor.ef(ClientEditForm::Code));
    closeEditor(editor);
}

TEST_F(EditorOpeningTest, CategoryEditorFromAMissingName)
{
    QMMCategoryInfoWin editor(nullptr, QStringLiteral("Research"), &opener);
    expectOver(editor);
    EXPECT_EQ(QApplication::focusWidget(), editor.AliasField());
    // The rate is expected among the marked fields only if its field can be edited.
    QStringList expected{QStringLiteral("Category name:"), QStringLiteral("Report alias:")};
    if (editor.RateField()->isEnabled())
        expected << QStringLiteral("Billing rate:");
    expected.sort();
    EXPECT_EQ(marked(editor), expected);
    closeEditor(editor);
}

TEST_F(EditorOpeningTest, TimekeeperEditorFromAMissingName)
{
    UserListing kim(db, QStringLiteral("Kim Lee"), QString());
    UserInfo editor(&kim, true, &opener);
    expectOver(editor);
    QStringList expected{QStringLiteral("Employee code:"), QStringLiteral("First name:")};
    // The role counts as required just where the editor shows it, so the expectation follows the
    // editor's own answer.
    if (editor.ShowsRole())
        expected << QStringLiteral("Employee role:");
    expected.sort();
    EXPECT_EQ(marked(editor), expected);
    // The full name given above already fills the name, which leaves the code as the first empty
    // field.
    EXPECT_EQ(QApplication::focusWidget(), editor.CodeField());
    closeEditor(editor);
}

// The timekeeper editor's captions name a timekeeper with the user's word.
TEST_F(EditorOpeningTest, TimekeeperEditorCaptionsTakeTheUsersWord)
{
    UserListing kim(db, QStringLiteral("Kim Lee"), QString());
    for (const char* term : {"Employee", "Timekeeper"}) {
        SCOPED_TRACE(term);
        // The word is set before the editor is built, and each round builds a new editor, so no
        // caption is left from the round before.
        Prefs::StringPrefs(Prefs::kEmployeeTerm) = QString::fromLatin1(term);
        const QString other = QString::fromLatin1(term) == QLatin1String("Employee") ? QStringLiteral("Timekeeper")
                                                                                       : QStringLiteral("Employee");
        UserInfo editor(&kim, true, &opener);
        const QStringList texts = ShownTexts(editor);
        // Compares the start and not the whole text, because a required caption goes on after the
        // colon: "Employee code: *" still counts as "Employee code:".
        const auto captionOf = [&texts](const QString& word, const char* what) {
            const QString start = word + QLatin1Char(' ') + QLatin1String(what) + QLatin1Char(':');
            return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.startsWith(start); });
        };
        for (const char* what : {"code", "role"}) {
            EXPECT_TRUE(captionOf(QString::fromLatin1(term), what)) << what << ": " << texts.join(QStringLiteral(", ")).toStdString();
            // The other word must be absent, or a caption with a fixed word would pass in one of
            // the two rounds.
            EXPECT_FALSE(captionOf(other, what)) << what;
        }
        closeEditor(editor);
    }
}
