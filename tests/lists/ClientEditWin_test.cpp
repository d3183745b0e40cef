// The client and markup editor driven headless with real keys: page keys
// followed by typing, the colon and number rules, OK's state, the close and
// the Address Book menu; pictures and layouts of every page.
#include "ListsTestFile.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/ListNames.h"
#include "lists/ClientInfo.h"
#include "support/ScriptedPrompter.h"
#include "ui/NoCREditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTemporaryDir>
#include <QToolButton>

using F = ClientEditForm::Field;

namespace {

class ClientEditWinTest : public ListsTestFile {
protected:
    ClientEditWinTest()
    {
        ClientListing client(db, QStringLiteral("beta"), QStringLiteral("B1"));
        client.BillRate = 125.5;
        client.Exclude = true;
        EXPECT_TRUE(client.Save());
        beta = client.GetID();
    }

    std::shared_ptr<ClientListing> stored(int id)
    {
        return std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, id));
    }

    static void showActive(QWidget& window)
    {
        window.show();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static void allRows(bool on)
    {
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = on;
        Prefs::BytePrefs(Prefs::kStandardRateMode) = on ? 1 : 0;
        Prefs::BoolPrefs(Prefs::kShowClientCalendar) = on;
    }

    int beta = 0;
};

} // namespace

TEST_F(ClientEditWinTest, EveryPageAndTheMarkupEditorLayOutWithLargeFonts)
{
    ScriptedPrompter::Scope scripted;
    allRows(true);
    ClientInfo editor(stored(beta).get(), {}, 0);
    editor.show();
    const char* names[] = {"ClientInfo-Company", "ClientInfo-Contact", "ClientInfo-PhoneEmail"};
    QList<int> heights;
    for (int page = 0; page < 3; ++page) {
        editor.tp()->setCurrentIndex(page);
        UiTest::ApplyLayouts(editor);
        heights << editor.height();
        EXPECT_EQ(UiTest::LayoutProblems(editor), QStringList()) << names[page];
        EXPECT_EQ(UiTest::Pictures(editor, QString::fromLatin1(names[page])), QStringList()) << names[page];
    }
    // One height per page: the address page is the tallest, phone and
    // e-mail the shortest.
    EXPECT_GT(heights[1], heights[0]);
    EXPECT_GT(heights[0], heights[2]);

    // Without the optional rows the first page is shorter.
    allRows(false);
    ClientInfo plain(stored(beta).get(), {}, 0);
    plain.show();
    UiTest::ApplyLayouts(plain);
    EXPECT_LT(plain.height(), heights[0]);
    EXPECT_FALSE(plain.RateFld()->isVisibleTo(&plain));
    EXPECT_FALSE(plain.ef(F::Code)->isVisibleTo(&plain));

    MarkupItem rush(QStringLiteral("Rush"), 12.25);
    ClientInfo markup(&rush, {});
    markup.show();
    EXPECT_EQ(markup.windowTitle(), QStringLiteral("Edit Markup Entry"));
    EXPECT_EQ(markup.tp(), nullptr);
    EXPECT_EQ(markup.AddrBookBB(), nullptr);
    EXPECT_EQ(markup.ef(F::Code)->Text(), QStringLiteral("12.25"));
    EXPECT_EQ(UiTest::Pictures(markup, QStringLiteral("ClientInfo-Markup")), QStringList());
    EXPECT_TRUE(scripted->Log().empty());
}

TEST_F(ClientEditWinTest, PageKeysMoveWithinThePagesAndTypingGoesOn)
{
    ScriptedPrompter::Scope scripted;
    allRows(false);
    ClientInfo editor(nullptr, {}, 0);
    showActive(editor);
    QPushButton* ok = editor.btns()->OKBtn();
    EXPECT_FALSE(ok->isEnabled());
    editor.ef(F::Name)->setFocus();
    // A typed colon becomes a hyphen, as the name will be stored.
    QTest::keyClicks(editor.ef(F::Name), QStringLiteral("Ac:me"));
    EXPECT_EQ(editor.ef(F::Name)->Text(), QStringLiteral("Ac-me"));
    EXPECT_EQ(scripted->Beeps(), 0);
    EXPECT_TRUE(ok->isEnabled());

    struct Step {
        Qt::Key key;
        int page;
        const char* typed;
        F field;
        const char* holds;
    } steps[] = {
        {Qt::Key_PageUp, 0, "X", F::Name, "Ac-meX"}, // nothing before the first page
        {Qt::Key_PageDown, 1, "Jane", F::Contact, "Jane"},
        {Qt::Key_PageDown, 2, "555", F::Telephone, "555"},
        {Qt::Key_PageDown, 2, "1", F::Telephone, "5551"}, // nothing after the last
        // A field that gets the focus has its text selected.
        {Qt::Key_PageUp, 1, "Jane Roe", F::Contact, "Jane Roe"},
    };
    for (const Step& s : steps) {
        QTest::keyClick(QApplication::focusWidget(), s.key, Qt::ControlModifier);
        EXPECT_EQ(editor.tp()->currentIndex(), s.page) << s.typed;
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(s.typed));
        EXPECT_EQ(editor.ef(s.field)->Text(), QString::fromLatin1(s.holds)) << s.typed;
    }

    // Return presses OK.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    const auto result = editor.ClientResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Name(), QStringLiteral("Ac-meX"));
    EXPECT_EQ(result->Telephone, QStringLiteral("5551"));
    EXPECT_TRUE(scripted->Log().empty());
}

TEST_F(ClientEditWinTest, NameRateAndPercentageFieldsFilterWhatTheyTake)
{
    ScriptedPrompter::Scope scripted;
    allRows(true);
    Prefs::BoolPrefs(Prefs::kShowCents) = false;
    ClientInfo editor(stored(beta).get(), {}, 0);
    showActive(editor);
    // The untouched rate shows and keeps its cents.
    EXPECT_EQ(editor.RateFld()->Text(), QStringLiteral("125.50"));

    // A colon typed, pasted or dropped into the name becomes a hyphen where
    // it stands, as the name will be stored, told by the field; the other
    // fields take colons.
    const auto note = [](const char* typed) { return ListNames::ClientNameNote(QString::fromLatin1(typed)); };
    editor.ef(F::Name)->setFocus();
    QTest::keyClick(editor.ef(F::Name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.ef(F::Name), QStringLiteral("Smith:Jones"));
    EXPECT_EQ(editor.ef(F::Name)->Text(), QStringLiteral("Smith-Jones"));
    EXPECT_EQ(NumberFieldHint::Shown(editor.ef(F::Name)), note("Smith:"));
    EXPECT_EQ(note("Smith:"), QStringLiteral("A name keeps no colon, since a project\u2019s full name joins client and "
                                             "project with one: \u201CSmith:\u201D will be stored as \u201CSmith-\u201D."));
    QApplication::clipboard()->setText(QStringLiteral("a:b:c"));
    QTest::keyClick(editor.ef(F::Name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor.ef(F::Name), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.ef(F::Name)->Text(), QStringLiteral("a-b-c"));
    EXPECT_EQ(NumberFieldHint::Shown(editor.ef(F::Name)), note("a:b:c"));
    UiTest::DropText(*editor.ef(F::Name), QStringLiteral(":d"));
    EXPECT_EQ(editor.ef(F::Name)->Text(), QStringLiteral("a-b-c-d"));
    UiTest::DropText(*editor.ef(F::Contact), QStringLiteral("Attn: Jane"));
    EXPECT_EQ(editor.ef(F::Contact)->Text(), QStringLiteral("Attn: Jane"));
    EXPECT_TRUE(scripted->Messages().isEmpty()) << "told by the field, not by an alert";
    EXPECT_EQ(scripted->Beeps(), 0);
    // A name without the hyphen takes the note away.
    QTest::keyClick(editor.ef(F::Name), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.ef(F::Name), QStringLiteral("Beta"));
    EXPECT_EQ(NumberFieldHint::Shown(editor.ef(F::Name)), QString());

    // The rate keeps what is typed, a letter told by the field, and is shown
    // as an amount once left when it is one.
    editor.RateFld()->setFocus();
    QTest::keyClick(editor.RateFld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.RateFld(), QStringLiteral("1x5.5"));
    EXPECT_EQ(editor.RateFld()->Text(), QStringLiteral("1x5.5"));
    EXPECT_FALSE(NumberFieldHint::Shown(editor.RateFld()).isEmpty());
    editor.ef(F::Code)->setFocus();
    EXPECT_EQ(editor.RateFld()->Text(), QStringLiteral("1x5.5"));
    editor.RateFld()->setFocus();
    QTest::keyClick(editor.RateFld(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.RateFld(), QStringLiteral("15.5"));
    editor.ef(F::Code)->setFocus();
    EXPECT_EQ(editor.RateFld()->Text(), QStringLiteral("15.50"));
    // An empty rate keeps OK disabled.
    editor.RateFld()->SetText({});
    EXPECT_FALSE(editor.btns()->OKBtn()->isEnabled());
    editor.RateFld()->setFocus();
    editor.ef(F::Code)->setFocus();
    EXPECT_EQ(editor.RateFld()->Text(), QStringLiteral("0.00"));
    EXPECT_TRUE(editor.btns()->OKBtn()->isEnabled());

    ClientInfo markup(static_cast<const MarkupItem*>(nullptr), QStringLiteral("Late fee"));
    showActive(markup);
    EXPECT_EQ(markup.windowTitle(), QStringLiteral("New Markup Item"));
    // The focus starts in the first empty field: the name is given.
    EXPECT_EQ(QApplication::focusWidget(), markup.ef(F::Code));
    EXPECT_FALSE(markup.btns()->OKBtn()->isEnabled());
    QTest::keyClick(markup.ef(F::Code), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), markup.ef(F::Name));
    QTest::keyClick(markup.ef(F::Name), Qt::Key_PageDown, Qt::ControlModifier);
    QTest::keyClick(markup.ef(F::Name), Qt::Key_Tab);
    // A stray key is told and kept, and the percentage refused whole: "7x.5"
    // is never a markup of 7.5 %.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7x.5"));
    EXPECT_EQ(markup.ef(F::Code)->Text(), QStringLiteral("7x.5"));
    EXPECT_EQ(NumberFieldHint::Shown(markup.ef(F::Code)), QStringLiteral("Type a number, such as 1,234.50."));
    EXPECT_TRUE(markup.btns()->OKBtn()->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(markup.MarkupResult(), nullptr);
    EXPECT_EQ(scripted->Messages().value(scripted->Messages().size() - 1),
              QStringLiteral("\u201C7x.5\u201D is not a percentage. Please type the percentage as a number, such as 7.5."));
    EXPECT_EQ(QApplication::focusWidget(), markup.ef(F::Code));
    markup.ef(F::Code)->selectAll();
    QTest::keyClicks(markup.ef(F::Code), QStringLiteral("7.5"));
    EXPECT_EQ(NumberFieldHint::Shown(markup.ef(F::Code)), QString());
    QTest::keyClick(markup.ef(F::Code), Qt::Key_Enter);
    ASSERT_NE(markup.MarkupResult(), nullptr);
    EXPECT_EQ(markup.MarkupResult()->Percent, 7.5);
    EXPECT_EQ(markup.MarkupResult()->Name(), QStringLiteral("Late fee"));
}

TEST_F(ClientEditWinTest, RefusedOKKeepsTheEditorOpenUntilCancel)
{
    ClientListing other(db, QStringLiteral("Acme"), QStringLiteral("AC"));
    ASSERT_TRUE(other.Save());
    allRows(false);
    Prefs::ShortPrefs(Prefs::kClientEditorLeft) = 0;
    Prefs::ShortPrefs(Prefs::kClientEditorTop) = 240;
    ScriptedPrompter::Scope scripted;
    ClientInfo editor(stored(beta).get(), {}, 1);
    EXPECT_EQ(editor.tp()->currentIndex(), 1);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kClientEditorLeft), 100);
    showActive(editor);
    editor.ef(F::Name)->SetText(QStringLiteral(" acme "));
    editor.btns()->OKBtn()->click();
    const QString told = QStringLiteral("You already have a client listing for \"acme\"");
    EXPECT_EQ(scripted->Messages(), QStringList{told});
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.tp()->currentIndex(), 1);
    // The program closing it (the application quitting) is refused too.
    EXPECT_FALSE(editor.close());
    EXPECT_EQ(scripted->Messages(), (QStringList{told, told}));
    editor.btns()->CancelBtn()->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(editor.result(), QDialog::Rejected);
    EXPECT_EQ(editor.ClientResult(), nullptr);
    // The place is kept for the next opening.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kClientEditorLeft), editor.frameGeometry().x());
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kClientEditorTop), editor.frameGeometry().y());
}

TEST_F(ClientEditWinTest, AddressBookMenuGetsAndAddsTheAddress)
{
    ScriptedPrompter::Scope scripted;
    allRows(true);
    QTemporaryDir folder;
    ClientInfo editor(stored(beta).get(), {}, 0);
    editor.SetAddressBookFolder(folder.path());
    EXPECT_EQ(editor.AddressMenu(), QStringList{QStringLiteral("Get address from Address Book")});

    QString askedFor;
    editor.SetAddressPicker([&](const QString& name) {
        askedFor = name;
        auto picked = std::make_shared<ClientListing>(db, QStringLiteral("Roe Holdings"), QString());
        picked->Contact = QStringLiteral("Jane Roe");
        picked->Company = QStringLiteral("Roe Holdings");
        picked->City = QStringLiteral("Zürich");
        return picked;
    });
    editor.GetAddress();
    EXPECT_EQ(askedFor, QStringLiteral("beta"));
    EXPECT_EQ(editor.ef(F::Name)->Text(), QStringLiteral("beta"));
    EXPECT_EQ(editor.ef(F::Code)->Text(), QStringLiteral("B1"));
    EXPECT_EQ(editor.RateFld()->Text(), QStringLiteral("125.50"));
    EXPECT_EQ(editor.ef(F::City)->Text(), QStringLiteral("Zürich"));
    EXPECT_EQ(editor.AddressMenu(), (QStringList{QStringLiteral("Get address from Address Book"),
                                                 QStringLiteral("Add address to Address Book")}));

    editor.AddAddress();
    const QList<AddressBook::Record> cards = AddressBook(folder.path()).Records();
    ASSERT_EQ(cards.size(), 1);
    EXPECT_EQ(cards.front().organization, QStringLiteral("Roe Holdings"));
    EXPECT_TRUE(scripted->Log().empty());

    // OK then hands back the stored client with the address, still hidden.
    editor.accept();
    const auto result = editor.ClientResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetID(), beta);
    EXPECT_TRUE(result->Exclude);
    EXPECT_EQ(result->BillRate, 125.5);
    EXPECT_EQ(result->City, QStringLiteral("Zürich"));
}
