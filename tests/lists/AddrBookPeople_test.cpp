// The people of the address book read defensively from vCard files written
// here, and turned into clients: duplicate names, Work/Home, companies.
#include "ListsTestFile.h"

#include "lists/AddrBookWin.h"
#include "lists/AddressBookClients.h"
#include "platform/AddressBook.h"
#include "platform/VCard.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/ControlLetters.h"
#include "ui/UiTestSupport.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Writes an address book of three files. People() gives four persons, and the tests use their
// positions as table rows: 0 Ann Lee, 1 Bob Roe, 2 Cy Doe, 3 Di Poe. Changing the order of the
// cards shifts these numbers in the tests that use them.
class AddrBookPeopleTest : public ListsTestFile {
protected:
    AddrBookPeopleTest()
        : folder(dir.filePath(QStringLiteral("Address Book")))
    {
        // Folded lines, escapes, a picture, an unknown property, and Apple's
        // grouped labels; two cards in one file.
        write("1.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nFN:Ann Lee\r\n"
                       "ORG:Smith & Jones\\, Ltd;Sales\r\n"
                       "item1.ADR;type=WORK:;;1 Main St\\nFloor 3\\nRoom 9;Spring\r\n field;IL;62701;USA\r\n"
                       "item2.ADR:;;9 Side Rd;Othertown;;;\r\nitem2.X-ABLabel:_$!<Other>!$_\r\n"
                       "TEL;type=CELL:555-0111\r\nTEL;type=HOME:555-0199\r\n"
                       "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n 2wBDAAgGBgcGBQgHBwcJCQgKDBQN\r\n"
                       "X-UNKNOWN:<b>bold</b>\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\nVERSION:3.0\nN:Roe;Bob;;;\nORG:Acme\nEMAIL;type=INTERNET;type=HOME:bob@home.test\n"
                       "END:VCARD\n");
        // ACME differs from Bob's Acme only in letter case, for the duplicate names. Di has no
        // ORG, which makes her the person without a company, and the tags in her FN must come
        // through as plain text.
        write("2.vcf", "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Doe;Cy;;;\r\nORG:ACME\r\nEND:VCARD\r\n"
                       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Poe;Di;;;\r\nFN:<i>Di</i> Poe\r\nEND:VCARD\r\n");
        // Larger than a person record can be: refused whole.
        QByteArray huge = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Big;Huge;;;\r\nORG:Huge\r\nNOTE:";
        // The filler alone is as long as the limit, so the lines around it put the card over it
        // whatever the limit is.
        huge += QByteArray(AddressBook::kMaxCardBytes, 'x');
        write("3.vcf", huge + "\r\nEND:VCARD\r\n");
    }

    void write(const char* name, const QByteArray& bytes) const
    {
        ASSERT_TRUE(TempFolders::WriteAll(folder + QLatin1Char('/') + QLatin1String(name), bytes));
    }

    // Declared before folder, whose initial value is built from it; members are initialised in
    // this order. The directory is removed with its files when the fixture goes.
    QTemporaryDir dir;
    QString folder;
};

TEST_F(AddrBookPeopleTest, EveryCardOfEveryFileWithoutPicturesOrUnknownProperties)
{
    const QList<VCard> people = AddressBook(folder).People();
    QStringList names;
    // Bob and Cy have no FN, so their names are put together from N: Roe;Bob gives Bob Roe. The
    // order is that of the files, then of the cards in each.
    for (const VCard& card : people)
        names << AddressBookClients::PersonOf(card);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Bob Roe"), QStringLiteral("Cy Doe"), QStringLiteral("<i>Di</i> Poe")}));
    for (const VCard& card : people) {
        for (const VCardProperty& property : card.Properties())
            EXPECT_TRUE(AddressBook::PersonProperties().contains(property.name)) << property.name.toStdString();
    }
    // The escaped comma belongs to the name, while the bare semicolon starts the department,
    // Sales, which is left off.
    EXPECT_EQ(AddressBookClients::CompanyOf(people.first()), QStringLiteral("Smith & Jones, Ltd"));
}

TEST_F(AddrBookPeopleTest, PeopleBecomeClientsByTheirAddressLabelAndCompany)
{
    using Label = AddressBookClients::AddressLabel;
    // The list has to outlive ann and the picks below, which point into it.
    const QList<VCard> people = AddressBook(folder).People();
    const VCard& ann = people.at(0);
    const auto work = AddressBookClients::FromCard(ann, Label::Work);
    EXPECT_EQ(work->Name(), QStringLiteral("Smith & Jones, Ltd"));
    EXPECT_EQ(work->Address1, QStringLiteral("1 Main St"));
    // The street holds three lines: the first becomes Address1 and the rest are joined with a
    // comma.
    EXPECT_EQ(work->Address2, QStringLiteral("Floor 3, Room 9"));
    // Spring and field stand on two lines of the file; unfolding drops the line break and the one
    // space after it.
    EXPECT_EQ(work->City, QStringLiteral("Springfield"));
    EXPECT_EQ(work->Telephone, QString()); // only a mobile and a home number
    // Home: no home address, so the one labelled Other; the home number.
    const auto home = AddressBookClients::FromCard(ann, Label::Home);
    // This address has no type of its own; its label comes from the X-ABLabel that shares the
    // group item2.
    EXPECT_EQ(home->Address1, QStringLiteral("9 Side Rd"));
    EXPECT_EQ(home->City, QStringLiteral("Othertown"));
    EXPECT_EQ(home->Telephone, QStringLiteral("555-0199"));
    EXPECT_EQ(AddressBookClients::FromCard(people.at(1), Label::Work)->Email, QString());
    EXPECT_EQ(AddressBookClients::FromCard(people.at(1), Label::Home)->Email, QStringLiteral("bob@home.test"));

    // Duplicate companies get -1, -2 (letter case ignored); a typed company
    // replaces the card's; without a company a person is left out.
    const QList<AddressBookClients::Pick> picks{
        {&people.at(1), Label::Work, std::nullopt},          // Acme
        {&people.at(2), Label::Work, std::nullopt},          // ACME
        {&people.at(1), Label::Home, std::nullopt},          // Acme again
        {&people.at(3), Label::Work, std::nullopt},          // none
        {&people.at(3), Label::Work, QStringLiteral(" Poe Co ")},
        {&people.at(0), Label::Work, QStringLiteral("")},    // typed away
    };
    QStringList names;
    QStringList companies;
    // Six picks give four clients. Acme is taken first, ACME matches it with case ignored and
    // becomes ACME-1, and the next Acme becomes Acme-2, so one count serves both spellings. Di is
    // skipped without a company but kept with the typed one, trimmed of its spaces. Ann is skipped
    // because an empty text overrides her card's company, where nullopt would have kept it.
    for (const auto& client : AddressBookClients::FromCards(picks)) {
        names << client->Name();
        companies << client->Company;
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Acme"), QStringLiteral("ACME-1"), QStringLiteral("Acme-2"), QStringLiteral("Poe Co")}));
    // The suffix goes on the name alone; the company keeps the spelling of the card.
    EXPECT_EQ(companies, (QStringList{QStringLiteral("Acme"), QStringLiteral("ACME"), QStringLiteral("Acme"), QStringLiteral("Poe Co")}));
}

TEST_F(AddrBookPeopleTest, AFileTooLargeForACardIsNamedAsLeftOut)
{
    QStringList leftOut;
    // Huge is missing from the count, and the list passed in receives the name of its file.
    EXPECT_EQ(AddressBook(folder).People(&leftOut).size(), 4);
    EXPECT_EQ(leftOut, QStringList{QStringLiteral("3.vcf")});
    AddrBookWin window(folder);
    EXPECT_EQ(window.LeftOut(), QStringLiteral("Left out, larger than 1 MB: \"3.vcf\"."));
    // Three names are spelled out and the rest counted: five files leave 5 - 3 = 2 more.
    EXPECT_EQ(AddressBookClients::LeftOutText({QStringLiteral("a.vcf"), QStringLiteral("b.vcf"), QStringLiteral("c.vcf"),
                                               QStringLiteral("d.vcf"), QStringLiteral("e.vcf")}),
              QStringLiteral("Left out, larger than 1 MB: \"a.vcf\", \"b.vcf\", \"c.vcf\" and 2 more."));
    AddrBookWin none(dir.filePath(QStringLiteral("Nowhere")));
    EXPECT_EQ(none.LeftOut(), QString());
}

TEST_F(AddrBookPeopleTest, WindowShowsContactTextsAsPlainTextAndTakesTheTypedCompany)
{
    AddrBookWin window(folder);
    ASSERT_EQ(window.People()->rowCount(), 4);
    window.open();
    window.Table()->setCurrentIndex(window.People()->index(0, 0));
    EXPECT_EQ(window.Details(), QStringLiteral("Ann Lee\nSmith & Jones, Ltd\n1 Main St\nFloor 3, Room 9\n"
                                               "Springfield  IL  62701  USA"));
    window.Table()->setCurrentIndex(window.People()->index(3, 0));
    EXPECT_EQ(UiTest::Pictures(window, QStringLiteral("AddrBookWin-bulk")), QStringList());
    // Setting the cell is enough: the details take the company at once, without selecting the row
    // again.
    window.People()->item(3, AddrBookWin::CompanyColumn)->setText(QStringLiteral("Poe Co"));
    EXPECT_EQ(window.Details(), QStringLiteral("<i>Di</i> Poe\nPoe Co"));
    window.People()->item(3, AddrBookWin::AddressColumn)->setText(QStringLiteral("Home"));
    window.AddToListButton()->click();
    EXPECT_EQ(window.NamesList()->count(), 1);
    EXPECT_EQ(window.NamesList()->item(0)->text(), QStringLiteral("<i>Di</i> Poe"));
    EXPECT_EQ(UiTest::Pictures(window, QStringLiteral("AddrBookWin-names-to-add")), QStringList());
    window.AddButton()->click();
    ASSERT_TRUE(window.Result().has_value());
    ASSERT_EQ(window.Result()->size(), 1U);
    EXPECT_EQ(window.Result()->front()->Name(), QStringLiteral("Poe Co"));
    EXPECT_EQ(window.Result()->front()->Contact, QStringLiteral("<i>Di</i> Poe"));
}

TEST_F(AddrBookPeopleTest, ASinglePersonWithoutCompanyIsNamedByTheUserOrGivesNoClient)
{
    // Di Poe has no organisation: the client takes the answer as name and
    // company, and no answer gives no client; Ann Lee's company asks nothing.
    struct Case {
        int row;
        QString answer;
        bool asked;
        QString name; // empty: no client
    };
    const Case cases[] = {
        {3, QStringLiteral("Poe & Sons"), true, QStringLiteral("Poe & Sons")},
        {3, QString(), true, QString()},
        {0, QString(), false, QStringLiteral("Smith & Jones, Ltd")},
    };
    for (const Case& c : cases) {
        ScriptedPrompter::Scope asked;
        asked->AnswerText(c.answer);
        // The third argument puts the window in its single-person form: Add takes the selected
        // row, without the names to add, and Chosen() gives the client.
        AddrBookWin window(folder, nullptr, true);
        window.open();
        window.Table()->setCurrentIndex(window.People()->index(c.row, 0));
        window.AddButton()->click();
        EXPECT_FALSE(window.isVisible()) << "the button closes the window whatever the answer";
        ASSERT_EQ(asked->Log().size(), c.asked ? 1U : 0U) << c.row;
        if (c.asked) {
            const PromptRequest& request = asked->Log().front().request;
            EXPECT_EQ(request.prompt, QStringLiteral("Company name for this client"));
            EXPECT_EQ(request.form, PromptRequest::Form::Modal);
            EXPECT_EQ(request.title, QString());
            EXPECT_EQ(request.defaultText, QString());
            EXPECT_EQ(request.limit, 255);
        }
        // No answer gives a null client; the checks after this block would read through it, hence
        // the continue.
        if (c.name.isEmpty()) {
            EXPECT_EQ(window.Chosen(), nullptr);
            continue;
        }
        ASSERT_NE(window.Chosen(), nullptr);
        EXPECT_EQ(window.Chosen()->Name(), c.name);
        EXPECT_EQ(window.Chosen()->Company, c.name);
    }
}

} // namespace

namespace {

TEST_F(AddrBookPeopleTest, FindHidesOthersAndKeepsEachPersonsCompanyAndAddressChoice)
{
    AddrBookWin window(folder);
    window.open();
    window.People()->item(3, AddrBookWin::CompanyColumn)->setText(QStringLiteral("Poe Co"));
    window.People()->item(3, AddrBookWin::AddressColumn)->setText(QStringLiteral("Home"));
    window.Table()->setCurrentIndex(window.People()->index(3, 0));
    window.AddSelectedToList();

    struct Case {
        const char* first;
        const char* last;
        const char* company;
        QList<bool> shown;
    } cases[] = {
        {"", "", "", {true, true, true, true}},
        {"ANN", "", "", {true, false, false, false}},
        {"", "oe", "", {false, true, true, true}},
        {"", "", "acme", {false, true, true, false}},
        {"", "", "poe co", {false, false, false, true}}, // the typed company
        {"", "", "", {true, true, true, true}},
    };
    for (const Case& c : cases) {
        // Each find replaces the one before instead of narrowing it: after ANN shows row 0 alone,
        // oe shows rows 1 to 3, from Roe, Doe and Poe. Matches may lie inside a word and ignore
        // case, as acme finds Acme and ACME.
        window.Find(QString::fromLatin1(c.first), QString::fromLatin1(c.last), QString::fromLatin1(c.company));
        QList<bool> shown;
        for (int row = 0; row < 4; ++row)
            shown << window.RowShown(row);
        EXPECT_EQ(shown, c.shown) << c.first << c.last << c.company;
    }
    EXPECT_EQ(window.People()->item(3, AddrBookWin::CompanyColumn)->text(), QStringLiteral("Poe Co"));
    EXPECT_EQ(window.People()->item(3, AddrBookWin::AddressColumn)->text(), QStringLiteral("Home"));
    // Leaves Ann as the one row shown, yet the result below is Di's: accept goes by the names to
    // add and not by the visible rows.
    window.Find({}, QStringLiteral("Lee"), {});
    window.accept();
    ASSERT_TRUE(window.Result().has_value());
    ASSERT_EQ(window.Result()->size(), 1U);
    EXPECT_EQ(window.Result()->front()->Name(), QStringLiteral("Poe Co"));
}

} // namespace

namespace {

TEST_F(AddrBookPeopleTest, NamesToAddGathersPeopleAndTheirChoicesAtAdd)
{
    AddrBookWin window(folder);
    window.open();
    EXPECT_FALSE(window.AddButton()->isEnabled());
    EXPECT_FALSE(window.SubtractFromListButton()->isEnabled());
    EXPECT_EQ(window.SubtractFromListButton()->toolTip(),
              QStringLiteral("Clear selected entries from \"Names to add\" list (Alt+-)"));
    // Bob Roe and Cy Doe selected together, then Bob again: three entries.
    QItemSelectionModel* selection = window.Table()->selectionModel();
    // Sets the selection to exactly these rows without moving the current index, which is checked
    // on its own further down.
    const auto select = [&](QList<int> rows) {
        selection->clearSelection();
        for (const int row : rows)
            selection->select(window.People()->index(row, 0),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    select({2, 1});
    EXPECT_TRUE(window.AddToListButton()->isEnabled());
    window.AddToListButton()->click();
    select({1});
    window.AddToListButton()->click();
    // Rows 2 and 1 were selected in that order but are added in table order; Bob's second entry is
    // kept as a duplicate.
    EXPECT_EQ(window.Names().Entries(), (QList<int>{1, 2, 1}));
    EXPECT_TRUE(window.AddButton()->isEnabled());

    // Di Poe added and taken out again.
    select({3});
    window.AddSelectedToList();
    // Entry 3 is Di, in fourth place after 1, 2, 1. Picking her in the list also moves the table's
    // current row to her, who happens to be row 3 there as well.
    window.NamesList()->setCurrentRow(3);
    EXPECT_TRUE(window.SubtractFromListButton()->isEnabled());
    EXPECT_EQ(window.Table()->currentIndex().row(), 3);
    window.SubtractFromListButton()->click();
    EXPECT_EQ(window.NamesList()->count(), 3);

    // A choice made after adding, while a find hides the person, still counts.
    window.People()->item(1, AddrBookWin::AddressColumn)->setText(QStringLiteral("Home"));
    window.People()->item(2, AddrBookWin::CompanyColumn)->setText(QStringLiteral("Doe Inc"));
    window.Find(QStringLiteral("Ann"), {}, {});
    // Choosing Bob's entry must not bring his row back while the find hides it.
    window.NamesList()->setCurrentRow(0);
    EXPECT_FALSE(window.RowShown(1));
    // A double-click on a person finishes the names to add, as Add does.
    emit window.Table()->doubleClicked(window.People()->index(0, 0));
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_TRUE(window.Result().has_value());
    QStringList names;
    for (const auto& client : *window.Result())
        names << client->Name() + QLatin1Char('/') + client->Email;
    // Ann, who was double-clicked, is not among them. Bob's two entries share his Home choice and
    // so his email, and the second takes -1; Cy's typed company needs no suffix.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Acme/bob@home.test"), QStringLiteral("Doe Inc/"), QStringLiteral("Acme-1/bob@home.test")}));
}

// The names to add as a keyboard user fills them: Alt+N to the list, Alt+=
// adds the people selected (the "+" button's key), Alt+- and Delete in the
// list take out the entry selected.
TEST_F(AddrBookPeopleTest, NamesToAddAreFilledFromTheKeyboard)
{
    AddrBookWin window(folder);
    window.show();
    window.activateWindow();
    // Shortcuts work in the active window, so the key presses below could be lost without this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // As the application letters every window it shows.
    ControlLetters::Assign(&window);
    QLabel* caption = nullptr;
    // A label's letter moves the focus to its buddy, so the caption is found by its buddy and the
    // letter read from its text, whatever letter was assigned.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->buddy() == window.NamesList())
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    const QKeySequence letter = QKeySequence::mnemonic(caption->text());
    ASSERT_FALSE(letter.isEmpty()) << caption->text().toStdString();
    EXPECT_EQ(window.AddToListButton()->accessibleName(), QStringLiteral("Include selected Address Book names"));
    EXPECT_TRUE(window.AddToListButton()->toolTip().endsWith(QStringLiteral("(Alt+=)")));

    QItemSelectionModel* selection = window.Table()->selectionModel();
    window.Table()->setFocus();
    // Two separate additions keep the order of the presses, 2 then 1; selected together they would
    // come out as 1, 2.
    for (const int row : {2, 1}) {
        selection->clearSelection();
        selection->select(window.People()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&window, Qt::Key_Equal, Qt::AltModifier);
        // The list may change after keyClick returns, so the count is awaited for up to two
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.NamesList()->count() == (row == 2 ? 1 : 2); }, 2000)) << row;
    }
    EXPECT_EQ(window.Names().Entries(), (QList<int>{2, 1}));

    QTest::keySequence(window.windowHandle(), letter);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), window.NamesList());
    window.NamesList()->setCurrentRow(1);
    QTest::keyClick(window.NamesList(), Qt::Key_Delete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.NamesList()->count() == 1; }, 2000));
    window.NamesList()->setCurrentRow(0);
    QTest::keyClick(&window, Qt::Key_Minus, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.NamesList()->count() == 0; }, 2000));
    EXPECT_TRUE(window.Names().Entries().isEmpty());
    window.reject();
}

TEST_F(AddrBookPeopleTest, NamesToAddKeepsEntriesInOrderAndCountsThoseWithoutCompany)
{
    const QList<VCard> cards = AddressBook(folder).People();
    ASSERT_EQ(cards.size(), 4);
    AddressBookClients::NamesToAdd names;
    names.Add({3, 0});
    names.Add({0});
    // One Add sorts its own rows, 3, 0 to 0, 3, while a later Add goes to the end.
    EXPECT_EQ(names.Entries(), (QList<int>{0, 3, 0}));
    // Remove takes a place in the list and not a person: 3 is past the last place, 2, and 1 takes
    // out person 3, leaving 0, 0.
    EXPECT_FALSE(names.Remove(3));
    EXPECT_TRUE(names.Remove(1));
    names.Add({3});
    // The callback turns the person of an entry into a pick. The picks point into cards, which has
    // to outlive them.
    const auto picks = names.Picks([&](int person) { AddressBookClients::Pick pick; pick.card = &cards.at(person); return pick; });
    ASSERT_EQ(picks.size(), 3);
    EXPECT_EQ(picks.at(2).card, &cards.at(3));
    // Di Poe has no company of her own.
    EXPECT_EQ(AddressBookClients::MissingCompanies(picks), 1);
}

} // namespace

TEST_F(AddrBookPeopleTest, ACardOfAMegabyteBecomesAClientByItsLabels)
{
    // Thousands of numbers, each in a group of its own labelled a fax; the
    // work number and address come last.
    QByteArray text = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Ann;;;\r\nORG:Acme;\r\n";
    int groups = 0;
    // Each number gets its label from the other line of its group, so a look-up that went through
    // the whole card for each number would grow with the square of the groups.
    while (text.size() < 1024 * 1024) {
        const QByteArray group = "item" + QByteArray::number(++groups);
        text += group + ".TEL:555-" + QByteArray::number(groups) + "\r\n" + group + ".X-ABLABEL:_$!<Fax>!$_\r\n";
    }
    // The home address stands before the work one, so taking the first address would give 1 Main
    // St. The labels are spelled X-ABLABEL here and X-ABLabel in the fixture; both must be
    // recognised.
    text += "last.TEL:555-0100\r\nlast.X-ABLABEL:_$!<Work>!$_\r\n"
            "home.ADR:;;1 Main St;Springfield;IL;62701;USA\r\nhome.X-ABLABEL:_$!<Home>!$_\r\n"
            "work.ADR:;;9 Side Rd;Othertown;IL;62702;USA\r\nwork.X-ABLABEL:_$!<Work>!$_\r\nEND:VCARD\r\n";
    // Parse is given the text directly, without AddressBook and its size limit.
    const QList<VCard> cards = VCard::Parse(text);
    ASSERT_EQ(cards.size(), 1);
    const auto client = AddressBookClients::FromCard(cards.front(), AddressBookClients::AddressLabel::Work);
    EXPECT_EQ(client->Name(), QStringLiteral("Acme"));
    EXPECT_EQ(client->Telephone, QStringLiteral("555-0100"));
    EXPECT_EQ(client->Address1, QStringLiteral("9 Side Rd"));
    EXPECT_EQ(client->City, QStringLiteral("Othertown"));
}
