// The LEDES information window, shown without its modal run: each page's
// design, codes typed in place with Tab going round, the classification
// pop-up, OK and Cancel on a real data file, and the invoice page's rules.
#include "ui/NumberFieldHint.h"
#include "ExportOutcomePrint.h"
#include "LEDESTestFile.h"
#include "TransferTestFile.h"

#include "core/PinnedLocale.h"

#include "core/Globals.h"
#include "core/PrefsIndex.h"
#include "core/Prompter.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "transfer/DataExporter.h"
#include "transfer/LEDESCodeList.h"
#include "transfer/LEDESExporter.h"
#include "transfer/LEDESInfoWin.h"
#include "app/InvoiceNumbers.h"
#include "transfer/LEDESInvoiceCheck.h"
#include "transfer/LEDESInvoiceInfoContainer.h"
#include "transfer/LEDESInvoicePlan.h"
#include "ui/QtPrompter.h"
#include "ui/SelectAllEditField.h"
#include "ui/StartEndDateCC.h"

#include <QApplication>
#include <QBuffer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QWindow>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>

namespace {

// A click on the check box of the list's row, where the style draws it.
void ClickCheckBox(QTableWidget* list, int row)
{
    // Qt's style works out the check box from a filled-in option, so the widget's state, the
    // cell's rectangle and the flag that the item has a check box must be set before the question
    // is put. Without the flag the rectangle comes back empty, and the click would miss the box
    // and leave the row's mark as it was.
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(list->item(row, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

// An exporter that answers nothing but whether the file is LEDES. The window's headings and labels
// turn on that answer, so a test can set up pages for LEDES or for AccountEdge without running an
// export.
class LEDESInfoWinExporter final : public DataExporter {
public:
    explicit LEDESInfoWinExporter(bool ledes) : m_ledes(ledes) {}
    [[nodiscard]] bool IsLEDES() const override { return m_ledes; }

private:
    bool m_ledes;
};

// Fixture that sets the window up directly on one page instead of through its modal run. The
// exporter and the records are members because Setup gets them by reference and by bare pointer,
// so they have to stay alive while a test works with the window.
class LEDESInfoWinTest : public TransferTestFile {
protected:
    // The window is fetched through Current() and not through win, which may point at a window the
    // test has deleted itself. The body runs before the members are destroyed, so the window goes
    // before the exporter and the records it was set up with. With no window left, deleting null
    // does nothing.
    ~LEDESInfoWinTest() override { delete LEDESInfoWin::Current(); }

    // The window set up on the page over the query's records, shown.
    LEDESInfoWin& Open(int page, const QString& sql = {}, bool ledes = true)
    {
        // The old exporter is destroyed here, before Setup is given the new one.
        exporter = std::make_unique<LEDESInfoWinExporter>(ledes);
        // An empty query leaves the records as they were: null in a first call, but the last
        // query's records in a later one, as when the page test ends with Open(0).
        if (!sql.isEmpty()) {
            missing = db->DBSelect(sql);
            EXPECT_TRUE(missing) << sql.toStdString();
        }
        win = LEDESInfoWin::Get();
        win->Setup(page, *exporter, missing.get());
        win->show();
        win->activateWindow();
        // Keys and focus go to the active window, so the tests that type would be unreliable if
        // they began before the desktop had activated this one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(win));
        return *win;
    }

    // Adds three clients without codes and lists the clients that lack one. Ordering by cl_ID
    // makes rows 0, 1 and 2 Acme, Baker and Carter, which the tests count on when they name rows.
    LEDESInfoWin& OpenClients()
    {
        for (const char* name : {"Acme", "Baker", "Carter"})
            AddClient(QString::fromLatin1(name));
        return Open(DataExporter::kClientPage,
                    QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable "
                                   "WHERE cl_Code IS NULL OR cl_Code = '' ORDER BY cl_ID"));
    }

    // The editor open in the list, or null.
    static QLineEdit* Editor(QTableWidget* list)
    {
        // The editor is looked up at the current cell, so the answer changes as Tab moves on.
        // Callers ask again after a key that may end an edit and don't keep the old pointer.
        return qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
    }

    // The item's rectangle is in the viewport's coordinates, so the click has to go to the
    // viewport and not to the list, whose origin also takes in the headings. The cell must hold an
    // item.
    static void ClickCell(QTableWidget* list, int row, int column)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row, column)).center());
    }

    static QStringList Headings(const QTableWidget* list)
    {
        QStringList headings;
        for (int c = 0; c < list->columnCount(); ++c)
            headings << list->horizontalHeaderItem(c)->text();
        return headings;
    }

    // Reads the codes back from the data file, in the same order as the rows of OpenClients. A
    // NULL code becomes an empty string, so a client that was never given a code compares equal to
    // QString().
    QStringList ClientCodes() const
    {
        QStringList codes;
        auto rs = db->DBSelect(QStringLiteral("SELECT cl_Code FROM ClientTable ORDER BY cl_ID"));
        for (const QVariantList& row : rs->Rows())
            codes << row.at(0).toString();
        return codes;
    }

    std::unique_ptr<LEDESInfoWinExporter> exporter;
    std::unique_ptr<RecordSet> missing;
    LEDESInfoWin* win = nullptr;
};

TEST_F(LEDESInfoWinTest, EachPageShowsItsTitleLabelAndColumns)
{
    // One window to check: the page and preferences it is opened with, then the title, the label
    // (by its index for st()) and the headings it should show.
    struct Case {
        int page;
        bool ledes;
        bool legalTerms;
        const char* title;
        int label;
        const char* labelText;
        QStringList headings;
    };
    const QString name = QStringLiteral("Name");
    const QString code = QStringLiteral("Code");
    const Case cases[] = {
        {1, true, false, "Employee Information", 4, "Employee names, codes and classifications:",
         {name, code, QStringLiteral("Classification")}},
        {1, false, false, "Employee Information", 4, "Employee names and codes:", {name, code}},
        {2, true, false, "Billing Category Information", 6, "Billing category names and codes:", {name, code}},
        {2, false, false, "Billing Category Information", 6, "Billing category names and codes:",
         {name, QStringLiteral("Billing Account")}},
        {3, true, false, "Client Information", 7, "Client codes", {name, code}},
        {4, true, false, "Project Information", 8, "Matter IDs (Job codes)", {name, code}},
        {4, true, true, "Matter Information", 8, "Matter IDs (Job codes)", {name, code}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(c.ledes ? "" : " AccountEdge"));
        // Set before Open, since the window takes its wording up there. The last two cases differ
        // in this alone: page 4 is titled "Project Information" without it and "Matter
        // Information" with it, while the label stays the same.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legalTerms;
        // The same single row of user columns serves for pages 1 to 4, because this test looks at
        // titles, labels and headings and not at the rows.
        LEDESInfoWin& w = Open(c.page, QStringLiteral("SELECT 'Ann' AS us_Name, 1 AS us_ID, '' AS us_ExtrnRef"),
                               c.ledes);

        EXPECT_EQ(w.windowTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(w.tp()->currentIndex(), c.page);
        EXPECT_EQ(w.st(c.label)->text(), QString::fromLatin1(c.labelText));
        EXPECT_EQ(Headings(w.List(c.page)), c.headings);
        if (c.page == 1 && !c.ledes) {
            const QTableWidget* list = w.List(1);
            // Two pixels of leeway, since an odd width can't be split into equal halves: 301 gives
            // 150 and 151.
            EXPECT_NEAR(list->columnWidth(0), list->columnWidth(1), 2) << "two equal columns";
        }
        // Each case gets a new window, so no heading or label can be left over from the page
        // before.
        delete win;
    }
    LEDESInfoWin& w = Open(0);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("LEDES Info"));
    // Equal minimum and maximum sizes are how Qt expresses a window that can't be resized.
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "a fixed size";
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(LEDESInfoWinTest, TypedCodesGoRoundWithTabAndOKStoresThem)
{
    LEDESInfoWin& w = OpenClients();
    QTableWidget* list = w.ClientList();
    ASSERT_EQ(list->rowCount(), 3);
    // With three rows still empty, OK is grey and the label gives the reason with the count of
    // rows.
    EXPECT_FALSE(w.pb(0)->isEnabled());
    EXPECT_EQ(w.NeedsLabel()->text(), QStringLiteral("OK needs a code for each of the 3 shaded rows."));

    // The first Tab goes to the list itself and opens the editor in row 0. In the loop, Tab goes
    // to the open editor, where it stores the text and opens the next row's editor.
    QTest::keyClick(list, Qt::Key_Tab);
    // Two of the codes carry a blank before or after. The list and the data file are expected to
    // hold "C2" and "C3", so the blanks are cut off on the way. The third Tab leaves row 2 and
    // wraps round to row 0.
    for (const char* code : {"C1", " C2", "C3 "}) {
        QLineEdit* editor = Editor(list);
        ASSERT_TRUE(editor) << code;
        QTest::keyClicks(editor, QString::fromLatin1(code));
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    EXPECT_EQ(list->currentRow(), 0) << "from the last row back to the first";
    EXPECT_TRUE(Editor(list));
    EXPECT_EQ(list->item(1, 1)->text(), QStringLiteral("C2"));
    EXPECT_TRUE(w.pb(0)->isEnabled());
    EXPECT_EQ(w.NeedsLabel()->text(), QString());

    QTest::mouseClick(w.pb(0), Qt::LeftButton);

    // On a page of codes, a value here just means that OK was pressed. There is no invoice to
    // describe, so the number is 0 and the date is invalid.
    ASSERT_TRUE(w.InvInfo());
    EXPECT_EQ(w.InvInfo()->InvoiceNum, 0);
    EXPECT_FALSE(w.InvInfo()->InvoiceDate.isValid());
    EXPECT_FALSE(w.isVisible());
    // The codes reach the client table through OK. The test of Cancel and Escape checks the other
    // side, that typing alone writes nothing.
    EXPECT_EQ(ClientCodes(), (QStringList{QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")}));
}

TEST_F(LEDESInfoWinTest, ARefusedCodeEmptiesItsCellGreysTheRowAndDisablesOK)
{
    LEDESInfoWin& w = OpenClients();
    QTableWidget* list = w.ClientList();
    for (int row = 0; row < 3; ++row) {
        ClickCell(list, row, 1);
        QLineEdit* editor = Editor(list);
        ASSERT_TRUE(editor);
        // Rows 0 and 1 get "C1" and "C2", and row 2 gets "c1". The last is refused although its
        // case differs from row 0's code, so codes are compared without regard to case.
        QTest::keyClicks(editor, row == 2 ? QStringLiteral("c1") : QStringLiteral("C%1").arg(row + 1));
        QTest::keyClick(editor, Qt::Key_Return);
        // Return ends the edit once the editor has taken the key.
        QCoreApplication::processEvents();
    }

    // The refused text is not left in the cell, so the row counts as incomplete again and OK stays
    // grey. The alert quotes "c1" as typed, not the "C1" it clashes with.
    EXPECT_EQ(list->item(2, 1)->text(), QString());
    EXPECT_EQ(prompter->Messages().back(), QStringLiteral("You are already using the code \"c1\" for another "
                                                          "client. Please enter a unique code for this client."));
    EXPECT_FALSE(w.pb(0)->isEnabled());
    EXPECT_EQ(list->item(2, 0)->background().color(), LEDESInfoWin::IncompleteRowColour(list->palette()));
    // A finished row has no brush of its own and is drawn in the list's normal colours, which is
    // how the tests tell it from a shaded one.
    EXPECT_EQ(list->item(1, 0)->background().style(), Qt::NoBrush);
}

// The contrast of two colours as the web's accessibility rules figure it
// (1 to 21); 7 is their level for small text.
static double Contrast(const QColor& one, const QColor& two)
{
    // Each channel is turned into linear light before weighting, and the three weights add up to
    // 1, so black gives 0 and white gives 1. White on black is then (1 + 0.05) / (0 + 0.05) = 21,
    // and two equal colours give 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(two);
    // Taking the larger luminance as the numerator makes the order of the two colours irrelevant,
    // so the result can't fall below 1.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

TEST_F(LEDESInfoWinTest, AnIncompleteRowIsShadedAndItsTextStaysReadableInLightAndDarkPalettes)
{
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
    // Kept both as the light case and to be put back at the end, because the application's palette
    // is shared by the tests that run after this one in the same process.
    const QPalette light = QApplication::palette();
    const struct {
        const char* name;
        QPalette palette;
    } cases[] = {{"light", light}, {"dark", dark}};
    for (const char* name : {"Acme", "Baker"})
        AddClient(QString::fromLatin1(name));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The palette is changed before the window is opened, so that the window and its list are
        // built with it.
        QApplication::setPalette(c.palette);
        LEDESInfoWin& w = Open(DataExporter::kClientPage,
                               QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable ORDER BY cl_ID"));
        QTableWidget* list = w.ClientList();
        // Opens an edit in row 0 and ends it with nothing typed, so the row is left without a code
        // after an edit and must still be shaded.
        ClickCell(list, 0, 1);
        QLineEdit* editor = Editor(list);
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();

        const QTableWidgetItem* name = list->item(0, 0);
        const QColor base = list->palette().color(QPalette::Base);
        const QColor background = name->background().color();
        // An item without a foreground brush is drawn in the palette's text colour. Asking its
        // empty brush for a colour would give black, which would be the wrong colour to measure in
        // the dark palette.
        const QColor text = name->foreground().style() == Qt::NoBrush ? list->palette().color(QPalette::Text)
                                                                      : name->foreground().color();
        // Shading that matched the list's own background would pass the contrast check below, so
        // the difference is checked by itself.
        EXPECT_NE(background, base) << "an incomplete row stands out";
        EXPECT_GE(Contrast(text, background), 7.0)
            << text.name().toStdString() << " on " << background.name().toStdString();
        delete win;
        win = nullptr;
    }
    QApplication::setPalette(light);
}

// The refusal alert comes and goes between two keystrokes of a quick
// typist: the key typed as the alert closes goes to the next code cell.
TEST_F(LEDESInfoWinTest, AKeyTypedRightAfterTheDuplicateAlertReachesTheNextCode)
{
    LEDESInfoWin& w = OpenClients();
    QTableWidget* list = w.ClientList();
    // Puts in the prompter that opens real message boxes, since the test is about where the
    // keyboard goes when one closes. The fixture's own prompter is held here meanwhile and handed
    // back at the end.
    std::unique_ptr<Prompter> scripted = Globals::SetPrompter(std::make_unique<QtPrompter>());
    QTest::keyClick(list, Qt::Key_Tab);
    QTest::keyClicks(Editor(list), QStringLiteral("C1"));
    QTest::keyClick(Editor(list), Qt::Key_Tab);
    QTest::keyClicks(Editor(list), QStringLiteral("c1"));
    QString alerted;
    // The alert runs its own event loop inside the Tab key press, so the test can't go on until it
    // is closed. This timer ticks in that loop and looks for the box every 10 ms; ticks that find
    // no visible box just wait for the next.
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        // Stopped before the key is sent, so a tick that comes while the box is closing doesn't
        // answer it a second time.
        watch.stop();
        alerted = box->text();
        // Return goes where the keyboard goes, as a person's key does.
        QWindow* keyboard = QGuiApplication::focusWindow();
        QTest::keyClick(keyboard ? keyboard : box->windowHandle(), Qt::Key_Return);
        // If Return did not reach the box, it is closed here. Otherwise its loop would go on and
        // the test would hang instead of failing.
        if (box->isVisible())
            box->reject();
    });
    // Started before the Tab that brings up the alert, because that key press doesn't return until
    // the box is gone.
    watch.start();
    QTest::keyClick(Editor(list), Qt::Key_Tab);
    EXPECT_TRUE(alerted.startsWith(QStringLiteral("You are already using the code \"c1\""))) << alerted.toStdString();

    // What the desktop has queued comes before the next key.
    QCoreApplication::processEvents();
    QWindow* keyboard = QGuiApplication::focusWindow();
    ASSERT_EQ(keyboard, w.windowHandle()) << "the window has the keyboard again";
    // The key goes to the window and not to a chosen editor, so Qt passes it to whichever widget
    // has the focus. Sending it to the editor directly would pass even if the focus had been lost.
    QTest::keyClick(keyboard, Qt::Key_X); // an x
    QCoreApplication::processEvents();
    // The refused Tab still moved on: row 1 was emptied and row 2 is being edited, with the typed
    // "x" in it.
    EXPECT_EQ(list->currentRow(), 2);
    QLineEdit* editor = Editor(list);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->text(), QStringLiteral("x"));
    EXPECT_EQ(list->item(1, 1)->text(), QString());
    Globals::SetPrompter(std::move(scripted));
}

TEST_F(LEDESInfoWinTest, CancelAndEscapeReturnNothingAndWriteNothing)
{
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // The second round starts again from three clients without codes. Without this, the
        // clients of the first round would be listed as well and the three codes expected below
        // would be six.
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        LEDESInfoWin& w = OpenClients();
        QTableWidget* list = w.ClientList();
        QTest::keyClick(list, Qt::Key_Tab);
        ASSERT_TRUE(Editor(list));
        QTest::keyClicks(Editor(list), QStringLiteral("C1"));
        QTest::keyClick(Editor(list), Qt::Key_Tab);
        // The code has reached the list at this point, so the empty codes found in the data file
        // below show that the list is not written before OK.
        ASSERT_EQ(list->item(0, 1)->text(), QStringLiteral("C1"));
        // Escape has two meanings: in an open editor it ends that edit and leaves the window up,
        // and on the list it cancels the window. The editor has to be closed first for the next
        // Escape to count as Cancel.
        QTest::keyClick(Editor(list), Qt::Key_Escape); // ends the edit of row 1
        ASSERT_FALSE(Editor(list));

        if (escape)
            QTest::keyClick(list, Qt::Key_Escape);
        else
            QTest::mouseClick(w.pb(1), Qt::LeftButton);

        EXPECT_FALSE(w.InvInfo());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(ClientCodes(), (QStringList{QString(), QString(), QString()}));
        // Deleted within the round, so that the next round opens a window of its own.
        delete win;
    }
}

TEST_F(LEDESInfoWinTest, InitRunsTheWindowAndLeavesNoneOpen)
{
    // Every client has its code: the page lists nothing and OK may go.
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_Name, cl_Code) VALUES ('Acme', 'AC')"));
    const auto rows = db->DBSelect(QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable WHERE cl_Code = ''"));
    // Not LEDES, so the modal run is tried with the AccountEdge form of the client page.
    LEDESInfoWinExporter accountEdge(false);
    // One window after another, as the checks of one export open them.
    for (const int button : {1, 0, 0}) {
        SCOPED_TRACE(button);
        // The only way into the modal run from a test: press once it waits.
        QTimer::singleShot(0, [button] {
            if (LEDESInfoWin* open = LEDESInfoWin::Current())
                open->pb(button)->click();
        });

        const auto info = LEDESInfoWin::init(DataExporter::kClientPage, accountEdge, rows.get());

        EXPECT_EQ(info.has_value(), button == 0);
        // The caller gets its result by value and finds no window afterwards, whichever button was
        // pressed.
        EXPECT_FALSE(LEDESInfoWin::Current());
    }
}

TEST_F(LEDESInfoWinTest, TimekeepersGetTheirClassificationFromThePopUp)
{
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (1, 'Ann', 'A1', ''), (2, 'Bob', 'B1', 'OT'), (3, 'Cy', 'C1', 'PT')"));
    LEDESInfoWin& w = Open(DataExporter::kEmployeePage,
                           QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef, us_LEDESRole FROM UserTable"));
    QStringList offered;
    QString answer;
    // Stands in for the menu: it notes what would be offered and returns the answer at once. Both
    // variables are captured by reference, so setting answer later changes the next reply, and an
    // empty answer acts as a dismissed menu.
    w.SetPopUp([&](const QStringList& items) {
        offered = items;
        return answer;
    });
    QTableWidget* list = w.UserList();
    // The names hold an en dash, which takes several bytes in UTF-8, so they have to be read as
    // UTF-8 and not as Latin-1.
    const auto named = [](const char* text) { return QString::fromUtf8(text); };
    // A stored original code shows the revised code it goes out as; "OT"
    // has two, so its row waits for one.
    EXPECT_EQ(list->item(2, 2)->text(), named("PT \u2013 Partner (revised code PARTNR)"));
    EXPECT_EQ(list->item(1, 2)->text(), QString());
    EXPECT_NE(list->item(1, 0)->background().style(), Qt::NoBrush);

    ClickCell(list, 0, 0);
    // A click in column 0 must not reach the pop-up at all; the list of offered items would have
    // been filled if it had.
    EXPECT_TRUE(offered.isEmpty()) << "no menu over a name";
    ClickCell(list, 0, 2);
    // The whole revised list, each with its name.
    QStringList codes;
    // Cuts each item at the dash and keeps the part before it: "PARTNR – Partner" gives "PARTNR".
    // The codes can then be compared with the whole revised list, order included.
    for (const QString& item : offered)
        codes << item.section(QStringLiteral(" \u2013 "), 0, 0);
    EXPECT_EQ(codes, RevisedClassifications());
    for (const char* item : {"PARTNR \u2013 Partner", "LGLAST \u2013 Legal Assistant",
                             "CLKSEC \u2013 Clerk or Secretary", "HLNLPF \u2013 High-Level Non-Lawyer Professional"})
        EXPECT_TRUE(offered.contains(named(item))) << item;
    EXPECT_EQ(list->item(0, 2)->text(), QString()) << "a dismissed menu changes nothing";
    answer = named("LGLAST \u2013 Legal Assistant");
    ClickCell(list, 0, 2);
    // Ann's row is complete now, but OK waits for the last incomplete row, and Bob's stored "OT"
    // can't be turned into one revised code without an answer.
    EXPECT_FALSE(w.pb(0)->isEnabled()) << "Bob still lacks one";
    answer = named("CLKSEC \u2013 Clerk or Secretary");
    ClickCell(list, 1, 2);

    EXPECT_EQ(list->item(0, 2)->text(), named("LGLAST \u2013 Legal Assistant"));
    EXPECT_EQ(list->item(0, 1)->background().style(), Qt::NoBrush);
    ASSERT_TRUE(w.pb(0)->isEnabled());
    QTest::mouseClick(w.pb(0), Qt::LeftButton);
    EXPECT_TRUE(w.InvInfo());
    // Ann had none and gets hers; Bob's "OT" stays for files of the original
    // codes, his answer kept for those of the revised ones.
    EXPECT_EQ(Value(QStringLiteral("SELECT GROUP_CONCAT(us_LEDESRole, ',') FROM UserTable")).toString(),
              QStringLiteral("LGLAST,OT,PT"));
    // Joins the columns into one text, so a single comparison checks the whole answer: user 2,
    // form 0, stored code OT, chosen code CLKSEC. The form is 0 here, with files of the revised
    // codes, and 1 in the test for a receiver of the original ones.
    EXPECT_EQ(Value(QStringLiteral("SELECT la_User || '|' || la_Form || '|' || la_Stored || '|' || la_Code FROM "
                                   "LEDESRoleAnswerTable"))
                  .toString(),
              QStringLiteral("2|0|OT|CLKSEC"));
}

// A double-click in an empty classification cell: its first click opens
// the list, its second lands on the list at once and picks nothing; a click
// of its own, later, picks. The cell says why the stored code is asked for.
TEST_F(LEDESInfoWinTest, ADoubleClickOpensTheListAndPicksNothingUnasked)
{
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (1, 'Bob', 'B1', 'OT')"));
    LEDESInfoWin& w = Open(DataExporter::kEmployeePage,
                           QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef, us_LEDESRole FROM UserTable"));
    QTableWidget* list = w.UserList();
    EXPECT_TRUE(list->item(0, 2)->toolTip().startsWith(QStringLiteral("The classification stored for Bob is OT")))
        << list->item(0, 2)->toolTip().toStdString();
    // Found by its object name, so the label must go on being called "needs".
    const auto needs = w.findChild<QLabel*>(QStringLiteral("needs"));
    ASSERT_TRUE(needs);
    EXPECT_TRUE(needs->text().contains(QStringLiteral("OT stays stored for files of original classifications")))
        << needs->text().toStdString();

    // Clicks the first item of the real menu and checks whether the menu is still open afterwards:
    // it stays open when the click is taken as part of the double-click and closes when the click
    // picks. With no menu open, the failure is noted and nothing is clicked.
    const auto clickFirstItem = [](bool expectOpen) {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_TRUE(menu) << "the list is open";
        if (!menu)
            return;
        const QRect first = menu->actionGeometry(menu->actions().first());
        QTest::mouseClick(menu, Qt::LeftButton, {}, first.center());
        EXPECT_EQ(menu->isVisible(), expectOpen);
    };
    // The second click of the double-click, at once, then Escape.
    QTimer::singleShot(0, [&] {
        clickFirstItem(true);
        if (auto* menu = QApplication::activePopupWidget())
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    ClickCell(list, 0, 2);
    EXPECT_EQ(list->item(0, 2)->text(), QString()) << "nothing picked unasked";
    EXPECT_FALSE(w.pb(0)->isEnabled());

    // A click of its own, once the double-click time has passed, picks.
    QTimer::singleShot(QApplication::doubleClickInterval() + 150, [&] { clickFirstItem(false); });
    ClickCell(list, 0, 2);
    EXPECT_FALSE(list->item(0, 2)->text().isEmpty());
    EXPECT_TRUE(w.pb(0)->isEnabled());
}

TEST_F(LEDESInfoWinTest, ForAReceiverOfTheOriginalCodesThePopUpOffersThoseFive)
{
    // Set before the page is opened, as it decides both which codes the cells show and which ones
    // the pop-up offers.
    Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications) = true;
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) "
                        "VALUES (1, 'Ann', 'A1', 'PARALG')"));
    LEDESInfoWin& w = Open(DataExporter::kEmployeePage,
                           QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef, us_LEDESRole FROM UserTable"));
    QStringList offered;
    w.SetPopUp([&](const QStringList& items) {
        offered = items;
        // Picks the fourth item, Legal Assistant. value() returns an empty string when the list is
        // shorter, so a wrong list shows up in the comparison below and not as a crash.
        return items.value(3);
    });
    EXPECT_EQ(w.UserList()->item(0, 2)->text(), QString()) << "a paralegal has no original code";
    ClickCell(w.UserList(), 0, 2);
    EXPECT_EQ(offered, (QStringList{QString::fromUtf8("PT \u2013 Partner (revised code PARTNR)"),
                                    QString::fromUtf8("AS \u2013 Associate (revised code ASSOC)"),
                                    QString::fromUtf8("OC \u2013 Of Counsel (revised code OFCOUN)"),
                                    QString::fromUtf8("LA \u2013 Legal Assistant (revised code LGLAST)"),
                                    QString::fromUtf8("OT \u2013 Other (revised code CLKSEC or NBOTHR)")}));
    QTest::mouseClick(w.pb(0), Qt::LeftButton);
    // The stored PARALG stays as it is. The original code chosen for it is kept as a separate
    // answer, under form 1 and tied to the stored code it was given for.
    EXPECT_EQ(Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable")).toString(), QStringLiteral("PARALG"));
    EXPECT_EQ(Value(QStringLiteral("SELECT la_Form || '|' || la_Code FROM LEDESRoleAnswerTable WHERE la_User = 1 AND "
                                   "la_Stored = 'PARALG'"))
                  .toString(),
              QStringLiteral("1|LA"));
}

TEST_F(LEDESInfoWinTest, InvoicePageProposesTheExportsValues)
{
    Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = 1001;
    // Built by hand and not through Open, because the values to propose must be in the exporter
    // before Setup reads them. The page takes no records, so null is passed, and the window is not
    // shown.
    exporter = std::make_unique<LEDESInfoWinExporter>(true);
    exporter->FirstDate = QDate(2024, 3, 1);
    exporter->StartNum = 57;
    win = LEDESInfoWin::Get();
    win->Setup(DataExporter::kInvoicePage, *exporter, nullptr);
    LEDESInvoiceInfoContainer* iic = win->iic();

    EXPECT_EQ(iic->InvoiceNumber(), QStringLiteral("1001"));
    EXPECT_EQ(iic->FirstSequenceNumber(), QStringLiteral("57"));
    EXPECT_EQ(iic->InvoiceDate(), Utilities::ShortDateText(QDate::currentDate()));
    EXPECT_EQ(iic->StartDateText(), Utilities::ShortDateText(QDate(2024, 3, 1)));
    // The exporter was given a first date but no last date, so the field is left empty and OK has
    // one more thing to wait for.
    EXPECT_EQ(iic->EndDateText(), QString()) << "no end date to propose";
    EXPECT_EQ(iic->InvoiceDescription(), QString());
    EXPECT_FALSE(win->pb(0)->isEnabled());
    // A grey OK says what it waits for, and stops saying it once typed.
    EXPECT_EQ(win->NeedsLabel()->text(), QStringLiteral("OK needs an invoice description and the dates of the billings."));
    // Filling one field shortens the label by that part alone; the dates are still asked for until
    // the end date is set.
    QTest::keyClicks(iic->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("March fees"));
    EXPECT_EQ(win->NeedsLabel()->text(), QStringLiteral("OK needs the dates of the billings."));
    iic->SetEndDate(QDate(2024, 3, 31));
    EXPECT_TRUE(win->pb(0)->isEnabled());
    EXPECT_EQ(win->NeedsLabel()->text(), QString());
}

TEST_F(LEDESInfoWinTest, InvoicePageTakesDigitsChecksOnOKAndGivesTheInvoice)
{
    LEDESInfoWin& w = Open(DataExporter::kInvoicePage);
    LEDESInvoiceInfoContainer* iic = w.iic();
    SelectAllEditField* number = iic->ef(LEDESInvoiceInfoContainer::kInvoiceNumber);
    // The page proposes a number, which has to be cleared or the typed digits would be added to
    // it.
    number->SetText(QString());
    // Of the seven keys, the four digits are taken, while the letter, the hyphen and the blank are
    // each refused with a beep: "1234" and three beeps.
    QTest::keyClicks(number, QStringLiteral("12a-3 4"));
    EXPECT_EQ(number->Text(), QStringLiteral("1234"));
    EXPECT_EQ(prompter->Beeps(), 3);

    const QString sep = Utilities::GetSymbol(QStringLiteral("DateSep"));
    iic->SetInvoiceDate(QStringLiteral("someday"));
    iic->SetStartDate(Utilities::ShortDateText(QDate(2024, 3, 1)));
    // Uses the user's own date separator, so that the text is refused for its numbers and not for
    // an unfamiliar sign.
    iic->SetEndDate(QStringLiteral("99") + sep + QStringLiteral("99"));
    SelectAllEditField* description = iic->ef(LEDESInvoiceInfoContainer::kDescription);
    // Blanks are enough to enable OK but not to pass it: a description counts as missing once the
    // blanks round it are cut off.
    description->SetText(QStringLiteral("   "));
    ASSERT_TRUE(w.pb(0)->isEnabled()) << "blanks fill the field";

    QTest::mouseClick(w.pb(0), Qt::LeftButton);
    // Two of the dates are wrong as well, but the description is checked first and just one
    // message is given for a press of OK.
    EXPECT_EQ(prompter->Messages().back(), QStringLiteral("You need to supply an invoice description."));

    description->SetText(QStringLiteral(" March fees "));
    QTest::mouseClick(w.pb(0), Qt::LeftButton);
    // With the description in order the dates are checked, and one message names the bad ones on
    // lines of their own. The start date is valid, so it is not listed.
    EXPECT_EQ(prompter->Messages().back(),
              QStringLiteral("There was a problem interpreting one or more dates entered: \nInvoice date\nEnd date\n"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.InvInfo());

    iic->SetInvoiceDate(Utilities::ShortDateText(QDate(2024, 4, 2)));
    iic->SetEndDate(Utilities::ShortDateText(QDate(2024, 3, 31)));
    description->setFocus();
    QTest::keyClick(description, Qt::Key_Return);

    EXPECT_FALSE(w.isVisible()) << "Return presses OK";
    ASSERT_TRUE(w.InvInfo());
    // OK hides the window without deleting it, so the invoice information can still be read
    // through this reference.
    const InvoiceInfo& info = *w.InvInfo();
    EXPECT_EQ(info.InvoiceNum, 1234);
    // Typed with a blank on either side, stored without them.
    EXPECT_EQ(info.Description, QStringLiteral("March fees"));
    EXPECT_EQ(info.InvoiceDate, QDate(2024, 4, 2));
    EXPECT_EQ(info.StartDate, QDate(2024, 3, 1));
    EXPECT_EQ(info.EndDate, QDate(2024, 3, 31));
    // An empty first item number gives 0 and is not refused; the check's own test further down
    // shows the same.
    EXPECT_EQ(info.FirstNumber, 0);
    EXPECT_EQ(info.FirmID, QString());
}

// The first item number keeps what was typed, told as it is typed, and a
// text that is no whole number is refused at OK quoting it.
TEST_F(LEDESInfoWinTest, TheFirstItemNumberKeepsWhatWasTypedAndRefusesItWhole)
{
    LEDESInfoWin& w = Open(DataExporter::kInvoicePage);
    LEDESInvoiceInfoContainer* iic = w.iic();
    iic->ef(LEDESInvoiceInfoContainer::kInvoiceNumber)->SetText(QStringLiteral("1234"));
    iic->ef(LEDESInvoiceInfoContainer::kDescription)->SetText(QStringLiteral("March fees"));
    iic->SetInvoiceDate(Utilities::ShortDateText(QDate(2024, 4, 2)));
    iic->SetStartDate(Utilities::ShortDateText(QDate(2024, 3, 1)));
    iic->SetEndDate(Utilities::ShortDateText(QDate(2024, 3, 31)));
    SelectAllEditField* first = iic->ef(LEDESInvoiceInfoContainer::kFirstNumber);
    first->SetText(QString());
    QTest::keyClicks(first, QStringLiteral("02/01/2027"));
    EXPECT_EQ(first->Text(), QStringLiteral("02/01/2027"));
    // The two slashes beep but stay in the text. The invoice number's field acts differently,
    // dropping what is no digit, so here a wrong text is still there in full to be refused at OK.
    EXPECT_EQ(prompter->Beeps(), 2);
    EXPECT_EQ(NumberFieldHint::Shown(first), NumberFieldHint::Takes(false, false));
    QTest::mouseClick(w.pb(0), Qt::LeftButton);
    // The refusal quotes the whole text, so a date typed in the wrong field is recognised at once.
    // The limit is the largest value of a 32-bit signed integer.
    EXPECT_EQ(prompter->Messages().back(),
              QStringLiteral("\u201C" "02/01/2027\u201D is not a whole number. "
                             "The first item number must be a whole number no larger than 2147483647."));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.InvInfo());
}

// A text refused at OK is corrected where it was typed: the focus goes back
// to the refused field, its text selected, whichever control the clerk had
// moved on to before pressing OK.
TEST_F(LEDESInfoWinTest, ARefusalAtOKGivesTheFocusBackToTheRefusedField)
{
    // A valid date for the fields that are not under test, so that the one text typed below is the
    // sole reason for a refusal.
    const QString day = Utilities::ShortDateText(QDate(2024, 3, 1));
    struct Case {
        const char* what;
        int field;        // a field of the page's container, or -1 and -2 for the billing period's
        QString text;
    };
    const Case cases[] = {
        {"first item number", LEDESInvoiceInfoContainer::kFirstNumber, QStringLiteral("02/01/2027")},
        {"invoice number", LEDESInvoiceInfoContainer::kInvoiceNumber, QStringLiteral("2147483648")},
        {"invoice date", LEDESInvoiceInfoContainer::kInvoiceDate, QStringLiteral("31/31/31")},
        {"start date", -1, QStringLiteral("31/31/31")},
        {"end date", -2, QStringLiteral("31/31/31")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LEDESInfoWin& w = Open(DataExporter::kInvoicePage);
        LEDESInvoiceInfoContainer* iic = w.iic();
        iic->ef(LEDESInvoiceInfoContainer::kInvoiceNumber)->SetText(QStringLiteral("1234"));
        iic->ef(LEDESInvoiceInfoContainer::kDescription)->SetText(QStringLiteral("March fees"));
        iic->SetInvoiceDate(day);
        iic->SetStartDate(day);
        iic->SetEndDate(day);
        iic->ef(LEDESInvoiceInfoContainer::kFirstNumber)->SetText(QStringLiteral("1"));
        // The negative numbers are turned into indexes of the billing period's fields: -1 gives 0,
        // the start date, and -2 gives 1, the end date. Both branches are cast to QWidget* because
        // the conditional needs one common type.
        QWidget* field = c.field >= 0 ? static_cast<QWidget*>(iic->ef(c.field))
                                      : static_cast<QWidget*>(iic->FromToDates()->dFld(-c.field - 1));
        field->setFocus(Qt::TabFocusReason);
        // The fields are of two kinds. One that is a QLineEdit has its text selected so that
        // typing replaces it; the other kind is emptied first. Either way the field ends up with
        // the case's text and not with the old value in front of it.
        if (auto* line = qobject_cast<QLineEdit*>(field)) {
            line->selectAll();
            QTest::keyClicks(line, c.text);
        } else {
            auto* own = static_cast<SelectAllEditField*>(field);
            own->SetText(QString());
            QTest::keyClicks(own, c.text);
        }
        // The clerk moves on to the list of invoices, then presses OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // The messages of earlier rounds are still in the list, so the count before OK is kept and
        // exactly one more is expected.
        const int told = int(prompter->Messages().size());
        QTest::mouseClick(w.pb(0), Qt::LeftButton);
        ASSERT_EQ(int(prompter->Messages().size()), told + 1);
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(field->hasFocus()) << "the focus is on "
                                       << (QApplication::focusWidget()
                                               ? QApplication::focusWidget()->metaObject()->className()
                                               : "nothing");
        w.close();
    }
}

TEST(LEDESInvoiceCheckTest, RefusesWhatTheInvoiceCannotHold)
{
    const QString day = Utilities::ShortDateText(QDate(2024, 5, 6));
    const QString badDates = QStringLiteral("There was a problem interpreting one or more dates entered: \n");
    struct Case {
        LEDESInvoiceCheck::Entry entry;
        QString refusal;
    };
    // An entry lists the invoice number, the description, the invoice, start and end dates and the
    // first item number. The first case has bad dates too but is refused for its description,
    // which fixes the order of the checks.
    const Case cases[] = {
        {{QStringLiteral("7"), QString(), QStringLiteral("x"), QString(), QString(), QStringLiteral("1")},
         QStringLiteral("You need to supply an invoice description.")},
        {{QStringLiteral("7"), QStringLiteral("Fees"), day, QString(), day, QStringLiteral("1")},
         badDates + QStringLiteral("Start date\n")},
        {{QStringLiteral("7"), QStringLiteral("Fees"), QStringLiteral("31/31/31"), day, QStringLiteral("0"),
          QStringLiteral("1")},
         badDates + QStringLiteral("Invoice date\nEnd date\n")},
        {{QStringLiteral("2147483648"), QStringLiteral("Fees"), day, day, day, QStringLiteral("1")},
         QStringLiteral("The invoice number must be a whole number no larger than 2147483647.")},
        {{QStringLiteral("7"), QStringLiteral("Fees"), day, day, day, QStringLiteral("99999999999")},
         QStringLiteral("\u201C" "99999999999\u201D is not a whole number. "
                        "The first item number must be a whole number no larger than 2147483647.")},
        {{QStringLiteral("2147483647"), QStringLiteral("Fees"), day, day, day, QString()}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal.toStdString());
        const LEDESInvoiceCheck check(c.entry);
        // An empty refusal and a passed check must go together, so both are compared with the same
        // expected text.
        EXPECT_EQ(check.Refusal(), c.refusal);
        EXPECT_EQ(check.Passed(), c.refusal.isEmpty());
    }
    // Index 5 is the one entry that is accepted, so it has to be adjusted if a case is put in
    // before it. It takes the largest number an invoice can have, and its empty first item number
    // becomes 0.
    const LEDESInvoiceCheck passed(cases[5].entry);
    EXPECT_EQ(passed.Info().InvoiceNum, 2147483647);
    EXPECT_EQ(passed.Info().FirstNumber, 0);
    EXPECT_EQ(passed.Info().StartDate, QDate(2024, 5, 6));
}

// The whole export with the real window: the invoice page lists each
// client's invoice before OK, and a client left out there stays unexported.
class LEDESInfoWinExportTest : public LEDESTestFile {
protected:
    // Clearing the info opener lets the exporter open the real window, so a test must have a timer
    // waiting to answer it before it starts an export.
    LEDESInfoWinExportTest()
    {
        DataExporter::SetInfoOpener({});
        AddClients();
    }
    ~LEDESInfoWinExportTest() override { delete LEDESInfoWin::Current(); }

    // The rows of the invoice page's client list: included mark, client,
    // invoice number and total.
    static QStringList Shown(const QTableWidget* list)
    {
        QStringList rows;
        for (int row = 0; row < list->rowCount(); ++row)
            rows << QStringList{list->item(row, 0)->checkState() == Qt::Checked ? QStringLiteral("x")
                                                                                 : QStringLiteral("-"),
                                list->item(row, 0)->text(), list->item(row, 1)->text(),
                                list->item(row, 2)->text()}
                        .join(QLatin1Char('|'));
        return rows;
    }

    // A saved invoice's row: its number and client, every other required
    // column 0.
    void SaveInvoiceRow(OBDataBase& invoices, int number) const
    {
        QStringList columns{QStringLiteral("in_Number"), QStringLiteral("in_Client")};
        QVariantList values{number, baker};
        auto info = invoices.DBSelect(QStringLiteral("PRAGMA table_info(InvoiceTable)"));
        for (; info && !info->AtEnd(); info->MoveNext()) {
            const QString name = info->IdxField(1).toString();
            // In SQLite's table_info, field 1 is the column's name and field 3 tells whether it is
            // NOT NULL. The two columns already given are passed over, and in_ID is left for the
            // database to number.
            if (info->IdxField(3).toInt() != 0 && !columns.contains(name) && name != QLatin1String("in_ID")) {
                columns << name;
                values << 0;
            }
        }
        // One question mark for each column. Names and values are appended in pairs above, so they
        // are bound in the right order.
        const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
        ASSERT_TRUE(invoices.Execute(
            QStringLiteral("INSERT INTO InvoiceTable (%1) VALUES (%2)").arg(columns.join(QLatin1Char(',')), marks),
            values))
            << invoices.ErrorMessage().toStdString();
    }

    // The invoice numbers the data file keeps for LEDES files, with their
    // clients, read straight from the data file.
    QStringList LEDESNumbers() const
    {
        QStringList rows;
        // Opens a connection of its own, read-only, so it sees what has been committed to the file
        // and not what the program still holds in its open connection.
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(db->FilePath().toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        // A data file without this table makes the statement fail, and the result is then an empty
        // list and not a failed test.
        if (sqlite3_prepare_v2(file, "SELECT lin_Number, lin_ClientName FROM LEDESInvoiceNumberTable ORDER BY 1", -1,
                               &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW)
                rows << QString::number(sqlite3_column_int(statement, 0)) + QLatin1Char('|') +
                            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
        }
        // The statement has to be finalized first, since SQLite refuses to close a connection that
        // still has one. Finalizing null, after a failed prepare, does nothing.
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return rows;
    }

    // de_Exported of every entry, read straight from the data file.
    std::map<int, int> ExportedMarks() const
    {
        std::map<int, int> marks;
        sqlite3* file = nullptr;
        EXPECT_EQ(sqlite3_open_v2(db->FilePath().toUtf8().constData(), &file, SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(file, "SELECT de_ID, de_Exported FROM DataEntryTable", -1, &statement, nullptr),
                  SQLITE_OK);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            marks[sqlite3_column_int(statement, 0)] = sqlite3_column_int(statement, 1);
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return marks;
    }
};

TEST_F(LEDESInfoWinExportTest, TheInvoicePageListsEachClientsInvoiceAndALeftOutClientStaysUnexported)
{
    // 1.5 hours at 200 are 300.00, and the markup of 10 percent adds 30.00, so the page should
    // show 330.00. AddRow returns the entry's ID, by which its exported mark is looked up at the
    // end.
    const int acme = AddRow({.hours = 1.5, .rate = 200, .charges = 300, .markup = 10, .date = QDate(2011, 3, 2)});
    const int lease =
        AddRow({.hours = 1, .rate = 150, .charges = 150, .date = QDate(2011, 3, 3), .project = 2, .client = baker});
    const int estate =
        AddRow({.type = 1, .charges = 12.5, .date = QDate(2011, 3, 4), .project = 3, .client = carter});
    QStringList before;
    QStringList after;
    // Queued before the export starts, because the export doesn't return until the window has been
    // answered. The lambda runs in the window's event loop and leaves what it saw in the two lists
    // outside.
    QTimer::singleShot(0, [&] {
        LEDESInfoWin* w = LEDESInfoWin::Current();
        ASSERT_TRUE(w);
        QTest::keyClicks(w->iic()->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("March"));
        QTableWidget* list = w->InvoiceClients();
        before = Shown(list);
        // Baker is left out: the numbers close up behind it.
        ClickCheckBox(list, 1);
        after = Shown(list);
        QTest::mouseClick(w->pb(0), Qt::LeftButton);
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;

    const ExportOutcome result = exporter.DBToLEDESOutput(out);

    EXPECT_EQ(before.join(QLatin1Char('\n')).toStdString(),
              QStringList({QStringLiteral("x|Acme|1001|330.00"), QStringLiteral("x|Baker|1002|150.00"),
                           QStringLiteral("x|carter|1003|12.50")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // Baker keeps its row and its total but loses its number, and carter moves up from 1003 to
    // 1002, so the numbers in the file have no gap.
    EXPECT_EQ(after.join(QLatin1Char('\n')).toStdString(),
              QStringList({QStringLiteral("x|Acme|1001|330.00"), QStringLiteral("-|Baker||150.00"),
                           QStringLiteral("x|carter|1002|12.50")})
                  .join(QLatin1Char('\n'))
                  .toStdString());
    // The outcome counts entries, not lines: Acme's markup makes a second line in the file, yet
    // its entry and carter's give 2.
    EXPECT_EQ(result, ExportOutcome::Written(2));
    QStringList invoices;
    // Each line of the file repeats its invoice's number, client and total, so taking fields 1, 2
    // and 4 and dropping the duplicates leaves one text for each invoice.
    for (const QStringList& item : ReadLEDES(out.data()))
        invoices << item.at(1) + QLatin1Char('|') + item.at(2) + QLatin1Char('|') + item.at(4);
    invoices.removeDuplicates();
    EXPECT_EQ(invoices, (QStringList{QStringLiteral("1001|ACME01|330.00"), QStringLiteral("1002|CAR01|12.50")}));
    const std::map<int, int> marks = ExportedMarks();
    EXPECT_EQ(marks.at(acme), 1);
    // Baker's entry stays unmarked, so it can still go into a later export.
    EXPECT_EQ(marks.at(lease), 0);
    EXPECT_EQ(marks.at(estate), 1);
    // The numbers the file gave are kept with the marks, so no other
    // invoice is offered or takes them.
    EXPECT_EQ(LEDESNumbers(), (QStringList{QStringLiteral("1001|Acme"), QStringLiteral("1002|carter")}));
    // Follows on from 1002, the last number the file really used. The 1003 that was shown before
    // Baker was left out is free again.
    EXPECT_EQ(InvoiceNumbers::GetNextLEDESInvoiceNum(), 1003);
}

// An entry without a note is described by its billing category's name on
// each of its lines, and the invoice page says how many lines take it.
TEST_F(LEDESInfoWinExportTest, LinesOfEntriesWithoutANoteAreDescribedByTheirCategoryAndCounted)
{
    EXPECT_EQ(LEDESInvoicePlan::DescribedLinesNote(0), QString());
    EXPECT_EQ(LEDESInvoicePlan::DescribedLinesNote(1),
              QStringLiteral("1 line has no note: its description is its billing category's name."));
    AddRow({.hours = 1.5, .rate = 200, .charges = 300, .date = QDate(2011, 3, 2),
            .note = QStringLiteral("Drafted the brief")});
    // A markup gives the entry a second line.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .markup = 10, .date = QDate(2011, 3, 3)});
    // A note of blanks counts as no note. The entry is a charge, 40 at 0.25, and so makes one
    // line.
    AddRow({.type = 1, .hours = 40, .rate = 0.25, .charges = 10, .date = QDate(2011, 3, 4),
            .note = QStringLiteral("  ")});
    // A client left out: its lines are not in the file, nor in the count.
    AddRow({.hours = 1, .rate = 150, .charges = 150, .date = QDate(2011, 3, 5), .project = 2, .client = baker});
    QStringList told;
    QTimer::singleShot(0, [&] {
        LEDESInfoWin* w = LEDESInfoWin::Current();
        ASSERT_TRUE(w);
        QTest::keyClicks(w->iic()->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("March"));
        // A hidden label is noted as an empty text, so the check covers both that the note is
        // visible and what it says.
        told << (w->DescribedLinesLabel()->isVisible() ? w->DescribedLinesLabel()->text() : QString());
        QTableWidget* list = w->InvoiceClients();
        ClickCheckBox(list, 1);
        told << (w->DescribedLinesLabel()->isVisible() ? w->DescribedLinesLabel()->text() : QString());
        QTest::mouseClick(w->pb(0), Qt::LeftButton);
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;

    const ExportOutcome result = exporter.DBToLEDESOutput(out);

    // Before Baker is left out, the lines without a note are two from the entry with a markup, one
    // from the copies and one from Baker, together 4. Without Baker there are 3.
    EXPECT_EQ(told, (QStringList{QStringLiteral("4 lines have no note: the description of each is its billing "
                                                "category's name."),
                                 QStringLiteral("3 lines have no note: the description of each is its billing "
                                                "category's name.")}));
    // Three entries in four lines, so the count here differs from the number of lines read below.
    EXPECT_EQ(result, ExportOutcome::Written(3));
    QStringList described;
    for (const QStringList& item : ReadLEDES(out.data()))
        described << item.at(9) + QLatin1Char(' ') + item.at(18);
    // Fields 9 and 18 are the line's type and description. The entry with a markup gives an "IF"
    // line ahead of its "F" line, and both carry the category's name.
    EXPECT_EQ(described, (QStringList{QStringLiteral("F Drafted the brief"), QStringLiteral("IF Research"),
                                      QStringLiteral("F Research"), QStringLiteral("E Copies")}));
    // The exporter counts the lines while writing, and its count has to agree with the 3 the page
    // announced for the same choice of clients.
    EXPECT_EQ(exporter.CategoryDescribedLines, 3);
}

// The taxes are part of what each invoice bills, and the invoice page says
// how much of the invoices' total they are, figured from the same entries.
TEST_F(LEDESInfoWinExportTest, TheInvoicePageSaysHowMuchOfTheTotalIsTax)
{
    // Amounts are passed in cents, so 53420 reads 534.20. The other two calls cover a total
    // without tax and a negative tax below one unit, where -12 must keep its sign and read -0.12.
    EXPECT_EQ(LEDESInvoicePlan::TaxNote(53420, 4170), QStringLiteral("Of the invoices' total of 534.20, 41.70 is tax."));
    EXPECT_EQ(LEDESInvoicePlan::TaxNote(1250, 0), QStringLiteral("None of the invoices' total of 12.50 is tax."));
    EXPECT_EQ(LEDESInvoicePlan::TaxNote(-412, -12), QStringLiteral("Of the invoices' total of -4.12, -0.12 is tax."));
    // 300.00 with a markup of 30.00 and taxes of 26.40 and 3.30; 150.00
    // with a tax of 12.00; 12.50 untaxed.
    AddRow({.hours = 1.5, .rate = 200, .charges = 300, .markup = 10, .date = QDate(2011, 3, 2), .tax = 26.4,
            .tax2 = 3.3});
    AddRow({.hours = 1, .rate = 150, .charges = 150, .date = QDate(2011, 3, 3), .project = 2, .client = baker,
            .tax = 12});
    AddRow({.type = 1, .charges = 12.5, .date = QDate(2011, 3, 4), .project = 3, .client = carter});
    // The plan the page reads: the taxes of the invoices the file holds.
    auto plan = LEDESInvoicePlan::Read(db, QDate(2011, 3, 1), QDate(2011, 3, 31), 1001, {baker});
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->TotalCents(), 37220);
    EXPECT_EQ(plan->TaxCents(), 2970);
    plan = LEDESInvoicePlan::Read(db, QDate(2011, 3, 1), QDate(2011, 3, 31), 1001, {client, baker, carter});
    ASSERT_TRUE(plan);
    // With all three clients left out there is no invoice to speak of, so the note is empty and
    // doesn't say that none of the total is tax.
    EXPECT_EQ(plan->TaxNote(), QString());

    QStringList told;
    QStringList listed;
    QTimer::singleShot(0, [&] {
        LEDESInfoWin* w = LEDESInfoWin::Current();
        ASSERT_TRUE(w);
        QTest::keyClicks(w->iic()->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("March"));
        QTableWidget* list = w->InvoiceClients();
        listed = Shown(list);
        told << (w->TaxLabel()->isVisible() ? w->TaxLabel()->text() : QString());
        // Baker is left out: its tax goes with it.
        ClickCheckBox(list, 1);
        told << (w->TaxLabel()->isVisible() ? w->TaxLabel()->text() : QString());
        QTest::mouseClick(w->pb(0), Qt::LeftButton);
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;

    const ExportOutcome result = exporter.DBToLEDESOutput(out);

    EXPECT_EQ(listed, (QStringList{QStringLiteral("x|Acme|1001|359.70"), QStringLiteral("x|Baker|1002|162.00"),
                                   QStringLiteral("x|carter|1003|12.50")}));
    // With Baker the total is 359.70 + 162.00 + 12.50 = 534.20 and the tax 29.70 + 12.00 = 41.70.
    // Unticking Baker takes 162.00 and 12.00 off, so the note follows the list at once.
    EXPECT_EQ(told, (QStringList{QStringLiteral("Of the invoices' total of 534.20, 41.70 is tax."),
                                 QStringLiteral("Of the invoices' total of 372.20, 29.70 is tax.")}));
    EXPECT_EQ(result, ExportOutcome::Written(2));
    QStringList invoices;
    for (const QStringList& item : ReadLEDES(out.data()))
        invoices << item.at(1) + QLatin1Char('|') + item.at(4);
    invoices.removeDuplicates();
    EXPECT_EQ(invoices, (QStringList{QStringLiteral("1001|359.70"), QStringLiteral("1002|12.50")}));
}

// A German user reads the invoice page in German forms; the file keeps the
// format's own.
TEST_F(LEDESInfoWinExportTest, TheInvoicePageShowsDatesAndTotalsInTheUsersFormsAndTheFileInItsOwn)
{
    // Set up before the window is opened, so that dates and amounts are formatted with it from the
    // start. The separator preference makes the first amount show a point between the thousands.
    PinnedLocale german("de_DE");
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    AddRow({.hours = 1, .rate = 44846.92, .charges = 44846.92, .date = QDate(2011, 3, 2)});
    AddRow({.hours = 1, .rate = 150, .charges = 150, .date = QDate(2011, 3, 29), .project = 2, .client = baker});
    QStringList shown;
    QTimer::singleShot(0, [&] {
        LEDESInfoWin* w = LEDESInfoWin::Current();
        ASSERT_TRUE(w);
        LEDESInvoiceInfoContainer* iic = w->iic();
        // No period was given to the exporter, so the page proposes the dates of the earliest and
        // latest entries, 2 and 29 March, and today as the invoice date.
        shown << iic->FromToDates()->dFld(0)->text() << iic->FromToDates()->dFld(1)->text()
              << iic->ef(LEDESInvoiceInfoContainer::kInvoiceDate)->Text();
        for (int row = 0; row < w->InvoiceClients()->rowCount(); ++row)
            shown << w->InvoiceClients()->item(row, 2)->text();
        QTest::keyClicks(iic->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("Honorar"));
        QTest::mouseClick(w->pb(0), Qt::LeftButton);
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;

    const ExportOutcome result = exporter.DBToLEDESOutput(out);

    const QDate today = QDate::currentDate();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("02.03.11"), QStringLiteral("29.03.11"),
                                  QLocale::c().toString(today, QStringLiteral("dd.MM.yy")),
                                  QStringLiteral("44.846,92"), QStringLiteral("150,00")}));
    EXPECT_EQ(result, ExportOutcome::Written(2));
    const std::vector<QStringList> items = ReadLEDES(out.data());
    ASSERT_EQ(items.size(), 2u);
    // The file doesn't follow the user's locale: dates are eight digits and amounts have a decimal
    // point with no thousands separator. Otherwise the same invoice would read differently
    // depending on who exported it.
    EXPECT_EQ(items.at(0).at(0), today.toString(QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(items.at(0).at(4), QStringLiteral("44846.92"));
    // Fields 5 and 6 are the billing period from the page, not the date of the single entry: this
    // client's entry is of 2 March, yet the period ends on 29 March.
    EXPECT_EQ(items.at(0).at(5), QStringLiteral("20110302"));
    EXPECT_EQ(items.at(0).at(6), QStringLiteral("20110329"));
    EXPECT_EQ(items.at(0).at(12), QStringLiteral("44846.92"));
    EXPECT_EQ(items.at(1).at(4), QStringLiteral("150.00"));
}

TEST_F(LEDESInfoWinExportTest, TheProposedInvoiceNumberIsAboveEverySavedInvoiceAndEarlierLEDESFile)
{
    // The saved invoices are kept in a file apart from the data file, so one has to exist before
    // rows can be put in it.
    ASSERT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qm7i"))));
    OBDataBase* invoices = DBOps::InvoiceDB();
    ASSERT_TRUE(invoices);
    struct Case {
        int lastLEDES;
        int savedInvoice; // 0: none
        const char* proposed;
    } cases[] = {
        // The preferences' starting value is no number given: the first
        // LEDES invoice takes 1001, as the first printed one does.
        {1001, 0, "1001"},
        {1001, 1002, "1003"},
        {1500, 1002, "1501"},
        {1018, 0, "1019"},
    };
    // The proposal is one above the larger of the two numbers: 1001 and 1002 give 1003, 1500 and
    // 1002 give 1501. The first case is the exception, where the untouched starting value itself
    // is proposed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proposed);
        Prefs::ShortPrefs(Prefs::kLastLedesInvoiceNumber) = c.lastLEDES;
        // Removes the row of the case before, which would otherwise still count towards the
        // highest number.
        ASSERT_TRUE(invoices->Execute(QStringLiteral("DELETE FROM InvoiceTable")));
        if (c.savedInvoice)
            SaveInvoiceRow(*invoices, c.savedInvoice);
        LEDESExporter exporter;
        LEDESInfoWin* w = LEDESInfoWin::Get();
        w->Setup(DataExporter::kInvoicePage, exporter, nullptr);
        EXPECT_EQ(w->iic()->InvoiceNumber(), QString::fromLatin1(c.proposed));
        // The exporter lives until the end of the round, so the window is deleted here while the
        // exporter it was set up with still exists.
        delete w;
    }
}

} // namespace

namespace {

// The invoice page takes only numbers no printed invoice and no earlier
// LEDES file used, for every client's invoice, and names where a number
// went when it refuses one.
TEST_F(LEDESInfoWinExportTest, TheInvoicePageRefusesNumbersAnotherInvoiceBearsNamingWhere)
{
    ASSERT_TRUE(DBOps::NewInvoiceFile(folders.DataFile(QStringLiteral("Invoices.qm7i"))));
    // Two numbers are taken in two places: 1003 by a saved invoice and 1007 by an earlier LEDES
    // file. The higher one decides the proposal, which is therefore 1008.
    SaveInvoiceRow(*DBOps::InvoiceDB(), 1003);
    ASSERT_TRUE(InvoiceNumbers::RecordLEDESNumbers(
        db, {{1007, QStringLiteral("Adams & Sons"), QDate(2011, 2, 28)}}, "test"));
    AddRow({.hours = 1, .rate = 200, .charges = 200, .date = QDate(2011, 3, 2)});
    AddRow({.hours = 1, .rate = 150, .charges = 150, .date = QDate(2011, 3, 3), .project = 2, .client = baker});
    AddRow({.type = 1, .charges = 12.5, .date = QDate(2011, 3, 4), .project = 3, .client = carter});

    LEDESExporter exporter;
    // The window is set up without running the export, so the period that picks out the three
    // entries has to be given by hand.
    exporter.FirstDate = QDate(2011, 3, 1);
    exporter.LastDate = QDate(2011, 3, 31);
    LEDESInfoWin* w = LEDESInfoWin::Get();
    w->Setup(DataExporter::kInvoicePage, exporter, nullptr);
    w->show();
    EXPECT_EQ(w->iic()->InvoiceNumber(), QStringLiteral("1008"));
    QTest::keyClicks(w->iic()->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("March"));
    SelectAllEditField* number = w->iic()->ef(LEDESInvoiceInfoContainer::kInvoiceNumber);
    const QString different = QStringLiteral(" Please enter a different invoice number.");
    struct Case {
        const char* typed;
        QString refusal; // empty: taken
    } cases[] = {
        {"1001", QStringLiteral("The 3 invoices of this export would take the numbers 1001 to 1003. Invoice number "
                                "1003 is a saved invoice in your invoice database.") + different},
        {"1005", QStringLiteral("The 3 invoices of this export would take the numbers 1005 to 1007. Invoice number "
                                "1007 was given to Adams & Sons in a LEDES file dated ") +
                     Utilities::ShortDateText(QDate(2011, 2, 28)) + QStringLiteral(".") + different},
        {"1004", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        number->SetText(QString());
        QTest::keyClicks(number, QString::fromLatin1(c.typed));
        // The refusals of the cases before are still in the list, so the number of messages is
        // compared before and after OK.
        const auto told = prompter->Messages().size();
        QTest::mouseClick(w->pb(0), Qt::LeftButton);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(prompter->Messages().size(), told);
            EXPECT_FALSE(w->isVisible());
            ASSERT_TRUE(w->InvInfo());
            EXPECT_EQ(w->InvInfo()->InvoiceNum, 1004);
        } else {
            // Asserted and not just expected, since the next line reads the last message and would
            // otherwise compare an old one.
            ASSERT_EQ(prompter->Messages().size(), told + 1);
            EXPECT_EQ(prompter->Messages().back(), c.refusal);
            EXPECT_TRUE(w->isVisible());
            EXPECT_FALSE(w->InvInfo());
        }
    }
    delete w;
}

} // namespace

// Two clients of one name, stored composed and decomposed: the invoice page
// shows each with its code, as every chooser does, and the file is written
// with an invoice for each.
TEST_F(LEDESInfoWinExportTest, TheInvoicePageShowsClientsOfOneNameWithTheirCodes)
{
    // The first name has the letter with its accent as one character, the second a plain e
    // followed by a combining accent. They look the same on screen but are different strings, so
    // each client gets a code of its own to be told apart by.
    const int composed = AddClient(QStringLiteral("Chlo\u00E9 Partners"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'CH1' WHERE cl_ID = ?"), {composed});
    AddProject(4, composed, QStringLiteral("CH1-01"), QStringLiteral("Dossier"));
    const int decomposed = AddClient(QStringLiteral("Chloe\u0301 Partners"));
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'CH2' WHERE cl_ID = ?"), {decomposed});
    AddProject(5, decomposed, QStringLiteral("CH2-01"), QStringLiteral("Dossier"));
    // The entries are added with the second client first, yet CH1 is expected first on the page
    // and in the file, so the order of the invoices doesn't come from the order of entry.
    AddRow({.hours = 1, .rate = 200, .charges = 200, .project = 5, .client = decomposed});
    AddRow({.hours = 2, .rate = 200, .charges = 400, .project = 4, .client = composed});
    QStringList shown;
    QTimer::singleShot(0, [&] {
        LEDESInfoWin* w = LEDESInfoWin::Current();
        ASSERT_TRUE(w);
        QTest::keyClicks(w->iic()->ef(LEDESInvoiceInfoContainer::kDescription), QStringLiteral("March"));
        shown = Shown(w->InvoiceClients());
        QTest::mouseClick(w->pb(0), Qt::LeftButton);
    });
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    LEDESExporter exporter;

    const ExportOutcome result = exporter.DBToLEDESOutput(out);

    EXPECT_EQ(shown, (QStringList{QStringLiteral("x|Chlo\u00E9 Partners (CH1)|1001|400.00"),
                                  QStringLiteral("x|Chloe\u0301 Partners (CH2)|1002|200.00")}));
    EXPECT_EQ(result, ExportOutcome::Written(2));
    QStringList invoices;
    // Compares the client codes and not the names, as these prove that the two clients were not
    // merged into one invoice.
    for (const QStringList& item : ReadLEDES(out.data()))
        invoices << item.at(1) + QLatin1Char('|') + item.at(2);
    invoices.removeDuplicates();
    EXPECT_EQ(invoices, (QStringList{QStringLiteral("1001|CH1"), QStringLiteral("1002|CH2")}));
}
