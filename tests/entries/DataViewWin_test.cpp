/*
 * Drives the data viewer window as a user would, with clicks, context menus, menu commands and
 * modal dialogs, and checks the list, the preferences and the data file together. A fixture opens
 * the window on a small data file and puts model testers on its item models. It also replaces the
 * popup menu with a prepared answer. Answers and timers for modal questions have to be in place
 * before the action that raises them, since that action does not return until it is answered.
 * Refusals come from SQLite triggers, a detached data file or a full disk; after each the tests
 * compare a text snapshot of the list, the stored values or both.
 */
#include "entries/DataViewWin.h"

#include "DataViewTestFile.h"
#include "app/App.h"
#include "app/AppWindows.h"
#include "ui/AppMenuBar.h"
#include "data/CurrencyFormat.h"
#include "data/EntryRerate.h"
#include "data/Transaction.h"
#include "entries/DViewSetup.h"
#include "entries/DataViewColumns.h"
#include "entries/DataViewModel.h"
#include "entries/DataViewTable.h"
#include "core/WriteFailure.h"
#include "data/FixtureDatabase.h"
#include "entries/EntryEditDlg.h"
#include "support/SmallDisk.h"
#include "ui/NoteEditField.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/UiTestSupport.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QContextMenuEvent>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {

// Holds the one viewer under test along with what its popup menu offered and what it is to answer.
// Row numbers passed to the helpers are model rows, so header and subtotal rows count as well as
// entries.
class DataViewWinTest : public DataViewTestFile {
protected:
    DataViewWinTest()
    {
        // The preference is global and several tests turn it on, so each test starts from marked
        // entries being shown.
        Prefs::BoolPrefs(Prefs::kHideMarkedEntries) = false;
        // A real popup would wait for the mouse. This one records the offered items and at once
        // returns the text in answer, so a test sets answer before it clicks; an empty answer
        // chooses nothing.
        DataViewWin::SetPopupChooser([this](QWidget*, const QList<DataViewWin::PopupItem>& items, const QPoint&) {
            offered = items;
            return answer;
        });
    }
    ~DataViewWinTest() override
    {
        // Tests that delete the window themselves leave the QPointer null, and deleting null does
        // nothing. The hooks are static and the chooser holds this fixture's pointer, so they are
        // cleared here; left in place, the next popup would call into a destroyed object.
        delete window;
        DataViewWin::SetPopupChooser(nullptr);
        DataViewWin::SetEntryEditor(nullptr);
    }

    // A shown viewer with the settings.
    DataViewWin& Open(const DataViewSettings& settings = {})
    {
        // Testers are attached before the window is shown and loaded, so the first load is checked
        // as well as later reloads. Calling Open again replaces the pointer without deleting the
        // old window, so tests that open twice delete the first one beforehand.
        window = new DataViewWin();
        // Every reload, sort and hiding the tests drive is checked against
        // the rules of Qt's item models.
        Watch(window->Model());
        // The table may show the viewer's model directly or through another one. A second tester
        // is needed only when the two differ.
        if (window->lb()->model() != window->Model())
            Watch(window->lb()->model());
        window->show();
        window->ShowData(settings);
        return *window;
    }

    [[nodiscard]] DataViewModel& Model() const { return *window->Model(); }
    [[nodiscard]] QWidget* Viewport() const { return window->lb()->viewport(); }
    [[nodiscard]] QPoint CellPoint(int row, int column) const
    {
        // The centre of the cell's rectangle in viewport coordinates, which is what the mouse
        // helpers expect. The window has to be shown and laid out for the rectangle to mean
        // anything.
        return window->lb()->visualRect(Model().index(row, column)).center();
    }
    void Click(int row, int column) const { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CellPoint(row, column)); }
    void Select(int row) const
    {
        // Adds the whole row to the selection without clearing what was there, so repeated calls
        // build up a multiple selection. Tests that want one row alone call clearSelection first.
        window->lb()->selectionModel()->select(Model().index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    [[nodiscard]] qint64 EntryAt(int row) const
    {
        return Model().data(Model().index(row, 0), DataViewModel::EntryIDRole).toLongLong();
    }
    [[nodiscard]] QStringList OfferedTexts() const
    {
        QStringList texts;
        // A disabled item gets " (off)" after its text, so one list comparison covers the wording,
        // the order and the enabled state of the menu.
        for (const DataViewWin::PopupItem& item : offered)
            texts << item.text + (item.enabled ? QString() : QStringLiteral(" (off)"));
        return texts;
    }
    // Each row as its cells' texts, marks, exported boxes and retainer flag.
    [[nodiscard]] QStringList Shown() const
    {
        // Gives a snapshot to compare before and after an action. The boxes and the retainer flag
        // are not part of a cell's display text, so they are read through their own roles; without
        // them a changed mark would go unseen.
        QStringList rows;
        for (int row = 0; row < Model().rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < DataViewModel::ColumnCount; ++column)
                cells << Model().data(Model().index(row, column)).toString();
            for (int column : {int(DataViewModel::MarkColumn), int(DataViewModel::ExportedColumn)})
                cells << Model().data(Model().index(row, column), Qt::CheckStateRole).toString();
            cells << Model().data(Model().index(row, 0), DataViewModel::AppliedToRetainerRole).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
    [[nodiscard]] int EntriesShown() const
    {
        int count = 0;
        // Rows whose entry ID is not above zero, such as group headers and subtotals, are not
        // counted.
        for (int row = 0; row < Model().rowCount(); ++row)
            count += EntryAt(row) > 0 ? 1 : 0;
        return count;
    }
    [[nodiscard]] QString Cell(int row, int column) const { return Model().data(Model().index(row, column)).toString(); }
    [[nodiscard]] QVariant Stored(int id, const char* column) const
    {
        QVariant value;
        // A column name cannot be bound as an SQL parameter, so it is put into the text, while the
        // ID is bound. If no entry has the ID, the result is an invalid QVariant whose toInt() is
        // 0, the same as a stored 0; a test of deletion should count rows instead.
        db->ForEachRow(QStringLiteral("SELECT %1 FROM DataEntryTable WHERE de_ID = ?").arg(QLatin1String(column)), {id},
                       [&](const QueryRow& row) {
                           value = row.Value(0);
                           return false;
                       });
        return value;
    }
    [[nodiscard]] QList<int> Widths() const
    {
        QList<int> widths;
        for (int column = 0; column < DataViewModel::ColumnCount; ++column)
            widths << window->lb()->columnWidth(column);
        return widths;
    }
    [[nodiscard]] bool Enabled(const char* item) const
    {
        // Menu items are brought up to date on request, so the state is refreshed for this window
        // before it is read. Reading isEnabled alone could give the state left by an earlier
        // selection.
        AppMenuBar::UpdateMenuItems(window->lb(), window);
        return AppMenuBar::Item(QString::fromLatin1(item))->isEnabled();
    }
    void RightClick(int row) const
    {
        // Sends the context menu event straight to the viewport with both local and global
        // positions. sendEvent is synchronous, so the popup has been answered and its command
        // carried out when this returns.
        const QPoint at = CellPoint(row, DataViewModel::NoteColumn);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(Viewport(), &event);
    }

    void Watch(QAbstractItemModel* model)
    {
        // Fatal mode ends the whole test program at the first broken model rule instead of failing
        // one expectation, so such an abort points to the model's signals or indexes rather than
        // to the test's own checks.
        testers.push_back(
            std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    // Becomes null by itself when the window is deleted, which lets tests delete the window early
    // and still leaves the destructor correct.
    QPointer<DataViewWin> window;
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
    QList<DataViewWin::PopupItem> offered;
    QString answer;
};

// All entries by client: 0 Acme, 1 entry 1, 2 entry 2, 3 entry 3 (marked),
// 4 subtotal, 5 Baker, 6 entry 5, 7 entry 6, 8 entry 4, 9 subtotal.

TEST_F(DataViewWinTest, AClickInAMarkBoxWritesThatEntryAlone)
{
    Open();
    // Entry 3 is marked from the start, so marking entry 1 gives two marks. The click on row 3
    // then takes the old mark away and leaves entry 1 as the only one.
    Click(1, DataViewModel::MarkColumn);
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Marked(3));
    EXPECT_EQ(window->MarkCount(), 2);
    EXPECT_EQ(Model().data(Model().index(1, 0), Qt::CheckStateRole), QVariant(Qt::Checked));

    Click(3, DataViewModel::MarkColumn);
    EXPECT_FALSE(Marked(3));
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(window->MarkedEntryIDs(), QList<qint64>{1});
}

TEST_F(DataViewWinTest, WithMarkedEntriesHiddenAMarkedEntryLeavesTheListAndItsSubtotal)
{
    // Set before opening, so marked entry 3 is left out of the first load. The first group is then
    // header, entry 1, entry 2 and subtotal.
    Prefs::BoolPrefs(Prefs::kHideMarkedEntries) = true;
    Open();
    ASSERT_EQ(EntryAt(1), 1);
    Click(1, DataViewModel::MarkColumn);
    EXPECT_TRUE(Marked(1));
    // With entry 1 gone the rows move up by one: entry 2 stands in row 1 and the subtotal in row
    // 2, adding up entry 2 alone. The mark count is 0 because it covers listed entries only.
    EXPECT_EQ(EntryAt(1), 2);
    EXPECT_EQ(Model().Rows().At(2).kind, DataViewRows::Kind::Subtotal);
    EXPECT_EQ(Model().Rows().At(2).total, 5);
    EXPECT_EQ(window->MarkCount(), 0);

    // Clearing the box writes the preference and reloads the list, so entries 1 and 3 come back
    // and both of their marks are counted.
    window->HiddeMarkedCB()->setChecked(false);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kHideMarkedEntries));
    EXPECT_EQ(EntryAt(1), 1);
    EXPECT_EQ(window->MarkCount(), 2);
}

TEST_F(DataViewWinTest, AMarkTheDataFileRefusesIsToldAndNotShown)
{
    Open();
    // The trigger fires only for updates that name the mark column, so other writes still go
    // through. Its text, "refused", is what the database reports and has to appear in the message.
    Exec(QStringLiteral("CREATE TRIGGER refuseMark BEFORE UPDATE OF de_HasMark ON DataEntryTable "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    const QStringList shown = Shown();
    const QStringList told{WriteFailure::Text(QStringLiteral("The marks could not be saved."),
                                              {{QStringLiteral("data file"), db->FilePath()}}, QStringLiteral("refused"),
                                              QStringLiteral("The entries keep the marks they had."))};
    Click(1, DataViewModel::MarkColumn);
    EXPECT_EQ(prompter->Messages(), told);
    Select(2);
    window->CheckSelectedEntries(true);
    window->CheckAll(false);
    // One message for the click, one for the selected entries and one for the whole list: each
    // action reports its failure once, however many entries it covers.
    EXPECT_EQ(prompter->Messages(), told + told + told);
    EXPECT_EQ(Shown(), shown);
    EXPECT_FALSE(Marked(1));
    EXPECT_TRUE(Marked(3));
    // RAISE(ABORT) undoes the failing statement but leaves an open transaction open, so the writer
    // has to end it itself. One left open would hold up later writes.
    EXPECT_FALSE(db->InTransaction());

    // With no data file at all, the same click gives the connection message instead of the write
    // failure text.
    DBOps::SetDataDB(nullptr);
    Click(1, DataViewModel::MarkColumn);
    EXPECT_EQ(prompter->Messages().back(), QStringLiteral("There was a problem connecting to the database."));
}

TEST_F(DataViewWinTest, ClicksOnSubtotalRowsAndTheExportedBoxChangeNothing)
{
    Open();
    Select(1);
    Click(4, DataViewModel::NoteColumn);
    Click(2, DataViewModel::ExportedColumn);
    Click(3, DataViewModel::ExportedColumn);
    // Rows 2 and 3 are entry rows, yet clicking their exported boxes does not select them either;
    // the selection stays on row 1 through all three clicks.
    EXPECT_EQ(window->SelectedRows(), QList<int>{1});
    // Two exported entries and one marked entry are what the data file starts with, so equal
    // counts mean that nothing was written.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_HasMark = 1")), 1);
}

TEST_F(DataViewWinTest, CheckAllAndUncheckAllReachOnlyTheListedEntries)
{
    // The view is limited to the second client, so entries 4, 5 and 6 are listed and entry 3,
    // which is marked, is not.
    Open(View(DataViewSettings::AllEntries, DataViewSettings::ByClient, {}, {}, {}, {baker}));
    QHeaderView* heading = window->lb()->horizontalHeader();
    // Five pixels inside the first section keeps the click on the heading and away from the edge
    // where a drag would resize the column.
    const QPoint markHeading(heading->sectionViewportPosition(0) + 5, heading->height() / 2);

    answer = QStringLiteral("Check all");
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, markHeading);
    EXPECT_EQ(OfferedTexts(), (QStringList{QStringLiteral("Check all"), QStringLiteral("Uncheck all")}));
    for (int id : {4, 5, 6})
        EXPECT_TRUE(Marked(id)) << id;
    EXPECT_EQ(window->MarkCount(), 3);

    answer = QStringLiteral("Uncheck all");
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, markHeading);
    for (int id : {4, 5, 6})
        EXPECT_FALSE(Marked(id)) << id;
    EXPECT_TRUE(Marked(3)); // not listed
    EXPECT_EQ(window->MarkCount(), 0);

    // An empty answer stands for a menu closed without a choice, and the marks have to stay as
    // they are.
    answer.clear();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, markHeading);
    EXPECT_EQ(window->MarkCount(), 0);
}

TEST_F(DataViewWinTest, TheContextMenuActsOnTheSelectedRows)
{
    QList<qint64> edited;
    // Stands in for the editor dialog. It writes a note and returns true, the answer for a saved
    // entry, after which the list has to show the new note.
    DataViewWin::SetEntryEditor([&](qint64 id, QWidget*) {
        edited << id;
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Edited' WHERE de_ID = ?"), {id});
        return true;
    });
    Open();
    const QStringList fiveItems{QStringLiteral("Check selected entries"), QStringLiteral("Uncheck selected entries"),
                                QStringLiteral("Apply selected entries to retainer"), QStringLiteral("Don't apply selected entries to retainer"),
                                QStringLiteral("Update selected entries with current billing rates")};

    // A header row among the selected rows is passed over.
    for (int row : {0, 1, 2})
        Select(row);
    answer = QStringLiteral("Check selected entries");
    // Row 6 is entry 5 and lies outside the selection. The command still goes to the selected
    // rows, so entries 1 and 2 are marked and entry 5 is not.
    RightClick(6);
    EXPECT_EQ(OfferedTexts(), fiveItems);
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Marked(2));
    EXPECT_FALSE(Marked(5));

    // With nothing selected, the row under the mouse is chosen.
    window->lb()->clearSelection();
    answer = QStringLiteral("Edit Entry");
    RightClick(3);
    // The edit item is added only when nothing was selected before the click. With rows already
    // selected the menu has just the five batch items.
    EXPECT_EQ(OfferedTexts(), fiveItems + QStringList{QStringLiteral("Edit Entry")});
    EXPECT_EQ(edited, QList<qint64>{3});
    EXPECT_EQ(Model().data(Model().index(3, DataViewModel::NoteColumn)).toString(), QStringLiteral("Edited"));

    window->lb()->clearSelection();
    answer.clear();
    // Row 0 is a group header. The edit item is still offered there but disabled, since the row
    // holds no entry to edit.
    RightClick(0);
    EXPECT_EQ(OfferedTexts(), fiveItems + QStringList{QStringLiteral("Edit Entry (off)")});
}

TEST_F(DataViewWinTest, EditEntryOpensOnlyEntryRows)
{
    QList<qint64> edited;
    // Returns false, as for a cancelled edit, so only the request to edit is recorded and the list
    // has no change to show.
    DataViewWin::SetEntryEditor([&](qint64 id, QWidget*) {
        edited << id;
        return false;
    });
    Open();
    QAction* editEntry = AppMenuBar::Item(QStringLiteral("DataEditEntry"));
    struct ShownCase {
        int row; // -1: none selected
        bool enabled;
    };
    for (const ShownCase& c : {ShownCase{-1, false}, ShownCase{0, false}, ShownCase{7, true}}) {
        window->lb()->clearSelection();
        if (c.row >= 0)
            Select(c.row);
        AppMenuBar::UpdateMenuItems(window->lb(), window);
        EXPECT_EQ(editEntry->isEnabled(), c.enabled) << c.row;
        // Dispatch reports the command as handled even while the item is disabled. Only the case
        // with row 7 adds to edited, so the command checks the row for itself and does not rely on
        // the menu being grey.
        EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("DataEditEntry"), window->lb(), window));
    }
    EXPECT_EQ(edited, QList<qint64>{6});

    for (int row : {5, 8}) {
        // Qt's item views take a double click only on the cell that was pressed last, so the cell
        // is clicked first. Row 5 is a header and opens nothing; row 8 is entry 4.
        Click(row, DataViewModel::NoteColumn);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, CellPoint(row, DataViewModel::NoteColumn));
    }
    EXPECT_EQ(edited, (QList<qint64>{6, 4}));

    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("EditSelectAll"), window->lb(), window));
    EXPECT_EQ(window->SelectedRows(), (QList<int>{0, 1, 2, 3, 5, 6, 7, 8})); // subtotal rows take no selection
}

TEST_F(DataViewWinTest, DeleteAndResetReachTheMarkedEntriesShownAfterAQuestionGivingTheirNumber)
{
    // Entry 6 is marked and exported but kept out of the view by the subset.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_HasMark = 1 WHERE de_ID IN (2, 6)"));
    Open(View(DataViewSettings::AllEntries, DataViewSettings::ByClient, {}, {}, {}, {acme}));
    ASSERT_EQ(window->MarkedEntryIDs(), (QList<qint64>{2, 3}));
    // A menu command with the words its question must contain, a counting query, and that query's
    // result before and after the user agrees.
    struct ShownCase {
        const char* item;
        const char* question;
        const char* probe;
        int before;
        int after;
    };
    for (const ShownCase& c : {
             // The reset comes first because the delete removes the entries it needs. Two entries
             // are exported at the start, entry 6 and one of the two listed, so the reset leaves
             // 1. The delete then takes entries 2 and 3 and leaves 4 of 6.
             ShownCase{"DataResetExportedStatus", "reset the exported status of the 2 marked entries",
                  "SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1", 2, 1},
             ShownCase{"DataDeleteCheckedEntries", "delete the 2 marked entries", "SELECT COUNT(*) FROM DataEntryTable", 6,
                  4},
         }) {
        EXPECT_TRUE(Enabled(c.item)) << c.item;
        const QStringList shown = Shown();
        // No is answered first and has to leave both the count and the list alone. The same
        // command is then given again with yes, so the second pass starts from unchanged data.
        for (bool yes : {false, true}) {
            prompter->AnswerBool(yes);
            EXPECT_TRUE(AppMenuBar::Dispatch(QString::fromLatin1(c.item), window->lb(), window));
            EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("RealConfirm")) << c.item;
            EXPECT_TRUE(prompter->Log().back().message.contains(QLatin1String(c.question))) << c.item;
            EXPECT_EQ(Count(QString::fromLatin1(c.probe)), yes ? c.after : c.before) << c.item;
            if (!yes) {
                EXPECT_EQ(Shown(), shown) << c.item;
            }
        }
        EXPECT_NE(Shown(), shown) << c.item;
    }
    // Entry 6 kept its mark and its exported status through both.
    EXPECT_TRUE(Marked(6));
    EXPECT_EQ(Stored(6, "de_Exported").toInt(), 1);
    EXPECT_EQ(window->MarkCount(), 0);
    EXPECT_EQ(Model().rowCount(), 3); // Acme, entry 1, subtotal
    // With no marked entry listed and none hidden, both commands have nothing to act on and turn
    // grey.
    EXPECT_FALSE(Enabled("DataDeleteCheckedEntries"));
    EXPECT_FALSE(Enabled("DataResetExportedStatus"));
}

TEST_F(DataViewWinTest, RetainerAndRatesFromTheContextMenuReachTheSelectedEntries)
{
    // A rate of 80 for exactly this user, client and category. Entry 1 matches it while still
    // holding 100, so re-rating has one entry to change.
    Exec(QStringLiteral("INSERT INTO BillingRates (brt_userID, brt_clientID, brt_categoryID, brt_rate, brt_isDefault) "
                        "VALUES (?, ?, ?, 80, 0)"),
         {ann, acme, consulting});
    Open();
    // Entries 1 and 2 of project Alpha (no retainer money; 2 applied), entry
    // 6 of project Gamma (retainer money).
    const auto choose = [&](const char* item) {
        window->lb()->clearSelection();
        for (int row : {1, 2, 7})
            Select(row);
        // The answer is set before the right click because the popup asks for it during the event.
        // Row 7 is among the selected rows, and the command reaches all three.
        answer = QString::fromLatin1(item);
        RightClick(7);
    };
    const auto applied = [&] {
        QList<int> flags;
        for (int id : {1, 2, 6})
            flags << Stored(id, "de_ApplyToRetainer").toInt();
        return flags;
    };

    choose("Apply selected entries to retainer");
    // Entry 1 stays at 0 because its project has no retainer money, entry 2 keeps the flag it had,
    // and entry 6 gains one. Entries that cannot take the flag are passed over without a message,
    // as the empty log further down confirms.
    EXPECT_EQ(applied(), (QList<int>{0, 1, 1}));
    EXPECT_TRUE(Model().data(Model().index(7, 0), DataViewModel::AppliedToRetainerRole).toBool());
    choose("Don't apply selected entries to retainer");
    EXPECT_EQ(applied(), (QList<int>{0, 0, 0}));
    EXPECT_FALSE(Model().data(Model().index(2, 0), DataViewModel::AppliedToRetainerRole).toBool());
    EXPECT_TRUE(prompter->Log().empty());

    const QStringList shown = Shown();
    prompter->AnswerBool(false);
    choose("Update selected entries with current billing rates");
    EXPECT_EQ(Stored(1, "de_BillingRate").toDouble(), 100);
    EXPECT_EQ(Shown(), shown);
    prompter->AnswerBool(true);
    choose("Update selected entries with current billing rates");
    // The log holds the question answered no, the question answered yes and the closing message,
    // in that order. The two retainer commands added nothing to it.
    ASSERT_EQ(prompter->Log().size(), 3U);
    EXPECT_EQ(prompter->Log().at(1).kind, QStringLiteral("RealConfirm"));
    // It tells how many of the selected entries took new rates.
    EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert"));
    EXPECT_TRUE(prompter->Log().back().message.startsWith(QStringLiteral("1 entry was re-rated")))
        << prompter->Log().back().message.toStdString();
    // Ann's rate for Acme's consulting; the charges follow it.
    EXPECT_EQ(Stored(1, "de_BillingRate").toDouble(), 80);
    // Entry 1 has 1.5 hours, so 80 × 1.5 gives 120 where 100 × 1.5 gave 150. Entry 6 has no such
    // rate and stays at 100.
    EXPECT_EQ(Stored(1, "de_Charges").toDouble(), 120);
    EXPECT_EQ(Stored(6, "de_BillingRate").toDouble(), 100);
    EXPECT_EQ(Cell(1, DataViewModel::ChargesColumn), CurrencyFormat::FormatCurr(120, false));
}

TEST_F(DataViewWinTest, WithMarksHiddenDeleteAndResetTellHowManyAreHiddenAndOfferToShowThem)
{
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_HasMark = 1, de_Exported = 1 WHERE de_ID IN (1, 3)"));
    Prefs::BoolPrefs(Prefs::kHideMarkedEntries) = true;
    Open();
    EXPECT_EQ(window->MarkCount(), 0);
    // Entries 1 and 3 are marked but not listed, so they are missing from MarkCount and appear in
    // HiddenMarkCount instead. The commands stay enabled because of the second number.
    EXPECT_EQ(window->HiddenMarkCount(), 2);
    for (const char* item : {"DataDeleteCheckedEntries", "DataResetExportedStatus"})
        EXPECT_TRUE(Enabled(item)) << "not grey without a word: " << item;

    // No: nothing is deleted, and the marked entries stay hidden.
    prompter->AnswerBool(false);
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("DataDeleteCheckedEntries"), window->lb(), window));
    ASSERT_EQ(prompter->Log().size(), 1U);
    // This is the offer to show the hidden entries, not the question before a delete. A log of one
    // item shows that the command stopped there.
    EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("MessageConfirm"));
    EXPECT_EQ(prompter->Log().back().message, QStringLiteral("2 marked entries are hidden. Show them?"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 6);
    EXPECT_TRUE(window->HiddeMarkedCB()->isChecked());

    // Yes shows them; the command itself still acts on nothing unasked.
    const QString exported = QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1");
    const int exportedBefore = Count(exported);
    prompter->AnswerBool(true);
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("DataResetExportedStatus"), window->lb(), window));
    // Only one more question is logged, the offer itself. After a yes the entries are shown and
    // the command ends; the user has to give it again, now seeing what it would reach.
    EXPECT_EQ(prompter->Log().size(), 2U);
    EXPECT_EQ(Count(exported), exportedBefore);
    EXPECT_FALSE(window->HiddeMarkedCB()->isChecked());
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kHideMarkedEntries));
    EXPECT_EQ(window->MarkCount(), 2);
    EXPECT_EQ(window->HiddenMarkCount(), 0);
}

TEST_F(DataViewWinTest, TheDataMenuUpdatesTheSelectedEntriesRatesAndTellsHowMany)
{
    Exec(QStringLiteral("INSERT INTO BillingRates (brt_userID, brt_clientID, brt_categoryID, brt_rate, brt_isDefault) "
                        "VALUES (?, ?, ?, 80, 0)"),
         {ann, acme, consulting});
    Open();
    EXPECT_FALSE(Enabled("DataUpdateBillingRates")) << "no entry selected";
    Select(1);
    EXPECT_TRUE(Enabled("DataUpdateBillingRates"));
    prompter->AnswerBool(true);
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("DataUpdateBillingRates"), window->lb(), window));
    EXPECT_EQ(Stored(1, "de_BillingRate").toDouble(), 80);
    ASSERT_EQ(prompter->Log().size(), 2U);
    EXPECT_EQ(prompter->Log().at(0).kind, QStringLiteral("RealConfirm"));
    // A single entry gets the singular wording, "1 entry was".
    EXPECT_EQ(prompter->Log().back().message, QStringLiteral("1 entry was re-rated with the current billing rates."));
}

TEST_F(DataViewWinTest, ABatchActionRefusedMidwayLeavesTheDataAndTheList)
{
    // Entries 1 and 3 are now both marked and listed in that order. Entry 1 is therefore written
    // before entry 3 is refused, which gives the action something to undo.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_HasMark = 1 WHERE de_ID = 1"));
    // The second marked entry the list shows is refused.
    Exec(QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON DataEntryTable WHEN NEW.de_ID = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    Exec(QStringLiteral("CREATE TRIGGER refuseDelete BEFORE DELETE ON DataEntryTable WHEN OLD.de_ID = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The update trigger refuses entry 3 alone, so this change to entry 1 still goes through after
    // the triggers exist.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID = 1"));
    Open();
    ASSERT_EQ(window->MarkedEntryIDs(), (QList<qint64>{1, 3}));
    const QStringList shown = Shown();
    for (const char* item : {"DataDeleteCheckedEntries", "DataResetExportedStatus"}) {
        prompter->AnswerBool(true);
        EXPECT_TRUE(AppMenuBar::Dispatch(QString::fromLatin1(item), window->lb(), window));
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("Alert")) << item;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")), 6) << item;
        // The reset had already cleared this status when entry 3 was refused. Reading 1 shows that
        // the whole batch was rolled back, not just the failing statement.
        EXPECT_EQ(Stored(1, "de_Exported").toInt(), 1) << item;
        EXPECT_EQ(Shown(), shown) << item;
    }
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(DataViewWinTest, TheEntryEditorSavesWhatOkGivesAndTheListShowsIt)
{
    Open();
    const auto drive = [](const QString& note, bool ok) {
        // The dialog runs its own event loop and blocks the caller, so the steps are queued first
        // and run once that loop starts. This has to be called before the dialog is opened.
        QTimer::singleShot(0, [note, ok] {
            auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->NoteFld()->SetText(note);
            (ok ? dialog->btns()->OKBtn() : dialog->btns()->CancelBtn())->click();
            // A dialog left open would keep its event loop running and the test would never
            // return, so it is recorded as a failure and closed.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                dialog->reject();
            }
        });
    };
    // One way into the editor, what is typed, whether OK or Cancel is pressed, whether the
    // database refuses the save, and the note expected in the file and the list afterwards.
    struct Road {
        const char* name;
        std::function<void()> open;
        const char* note;
        bool ok;
        bool refused;
        const char* stored;
    };
    // The order matters. The first road stores "Changed", and the next two must leave that note in
    // place, one by Cancel and one by a refused save. The trigger made for the last road stays, so
    // a road added after it could not save.
    const QList<Road> roads{
        {"double click", [&] {
             Click(1, DataViewModel::NoteColumn);
             QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, CellPoint(1, DataViewModel::NoteColumn));
         },
         "Changed", true, false, "Changed"},
        {"Data menu", [&] {
             Select(1);
             AppMenuBar::Dispatch(QStringLiteral("DataEditEntry"), window->lb(), window);
         },
         "Dropped", false, false, "Changed"},
        {"context menu", [&] {
             answer = QStringLiteral("Edit Entry");
             RightClick(1);
         },
         "Refused", true, true, "Changed"},
    };
    for (const Road& road : roads) {
        window->lb()->clearSelection();
        if (road.refused)
            Exec(QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON DataEntryTable "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const size_t asked = prompter->Log().size();
        drive(QString::fromLatin1(road.note), road.ok);
        road.open();
        EXPECT_EQ(Stored(1, "de_Note").toString(), QString::fromLatin1(road.stored)) << road.name;
        EXPECT_EQ(Cell(1, DataViewModel::NoteColumn), QString::fromLatin1(road.stored)) << road.name;
        // A changed note keeps the stored rate and charges.
        EXPECT_EQ(Stored(1, "de_BillingRate").toDouble(), 100) << road.name;
        EXPECT_EQ(Stored(1, "de_Charges").toDouble(), 150) << road.name;
        // A save or a cancel asks and tells nothing; only the refused save adds one message.
        EXPECT_EQ(prompter->Log().size(), asked + (road.refused ? 1 : 0)) << road.name;
    }
    EXPECT_EQ(prompter->Log().back().message,
              WriteFailure::Text(QStringLiteral("The entry could not be saved."),
                                 {{QStringLiteral("data file"), db->FilePath()}}, QStringLiteral("refused"),
                                 QStringLiteral("It keeps what it held before.")));
}

// The editor figures an entry's charges from its category; an entry whose
// client and timekeeper have a rate of their own is brought to that rate by
// the next start, which reads nothing else. Exported money changed on the
// user's word is back in the program, its exported mark cleared.
TEST_F(DataViewWinTest, AnEntryEditedInTheEditorTakesItsOwnRateAtTheNextStart)
{
    Exec(QStringLiteral("INSERT INTO BillingRates (brt_clientID, brt_categoryID, brt_userID, brt_rate, brt_isDefault) "
                        "VALUES (?, ?, ?, 120, 0)"),
         {acme, consulting, ann});
    // Repeats the re-rating done at program start inside a transaction of its own and returns how
    // many entries were refigured. The -1 would remain if the function never set the count.
    const auto startUp = [&] {
        Transaction change(db);
        EXPECT_TRUE(change.Begun());
        int refigured = -1;
        EXPECT_TRUE(EntryRerate::RerateWhereChanged(db, &refigured));
        EXPECT_TRUE(change.Commit());
        return refigured;
    };
    ASSERT_GT(startUp(), 0);
    // Entry 1 has 1.5 hours, and its own rate of 120 gives 180.
    ASSERT_EQ(Stored(1, "de_Charges").toDouble(), 180);
    // Not edited: a start that read it would set it right.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Charges = 1.234 WHERE de_ID = 3"));

    Open();
    // Looks the row up by entry ID for each edit, since an edit reloads the list and the rows need
    // not stay where they were.
    const auto rowOf = [&](qint64 id) {
        for (int row = 0; row < Model().rowCount(); ++row) {
            if (EntryAt(row) == id)
                return row;
        }
        ADD_FAILURE() << "entry " << id << " is not shown";
        return 0;
    };
    // Yes to the question of the exported entry, and Yes to sending it
    // again with the next export.
    prompter->AnswerBool(true);
    prompter->AnswerBool(true);
    for (const int id : {1, 6}) {
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->HrsFld()->setFocus();
            // Selecting the old hours first makes the typed 2 replace them; otherwise it would be
            // added to the text already there.
            dialog->HrsFld()->selectAll();
            QTest::keyClicks(dialog->HrsFld(), QStringLiteral("2"));
            dialog->btns()->OKBtn()->click();
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the editor stayed open";
                dialog->reject();
            }
        });
        const int row = rowOf(id);
        Click(row, DataViewModel::NoteColumn);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, CellPoint(row, DataViewModel::NoteColumn));
        EXPECT_EQ(Stored(id, "de_Hours").toDouble(), 2) << id;
    }
    // 2 hours at the category's 100, not at the entry's own 120. The start that follows brings it
    // to the right rate.
    EXPECT_EQ(Stored(1, "de_Charges").toDouble(), 200) << "figured at the category's rate";
    ASSERT_EQ(prompter->Log().size(), 2u);
    const QString question = prompter->Log().front().message;
    EXPECT_TRUE(question.contains(QStringLiteral("has been exported"))) << question.toStdString();
    EXPECT_EQ(Stored(6, "de_Exported").toInt(), 0);
    EXPECT_EQ(Stored(6, "de_Charges").toDouble(), 200);

    // Only entry 1 is refigured, to 2 × 120 = 240. Entry 6 was edited too but has no rate of its
    // own and stays at 200, and entry 3 keeps its odd 1.234 because it was not read.
    EXPECT_EQ(startUp(), 1);
    EXPECT_EQ(Stored(1, "de_BillingRate").toDouble(), 120);
    EXPECT_EQ(Stored(1, "de_Charges").toDouble(), 240);
    EXPECT_EQ(Stored(1, "de_EntryTotal").toDouble(), 240);
    EXPECT_EQ(Stored(3, "de_Charges").toDouble(), 1.234);
    EXPECT_EQ(Stored(6, "de_Charges").toDouble(), 200);
    // A second start finds nothing left to do, so the work list was used up by the first.
    EXPECT_EQ(startUp(), 0);
}

TEST_F(DataViewWinTest, ViewDataOpensTheSetupAndShowsItsChoiceInOneViewer)
{
    App app;
    AppWindows windows;
    DataViewWin::InstallOpeners(windows);
    app.SetWindows(windows);
    // Queues the answer to the setup dialog, which blocks the command that opens it. The group's
    // number is used directly as the index in the popup list.
    const auto answerSetup = [](int group, bool ok) {
        QTimer::singleShot(0, [group, ok] {
            auto* setup = qobject_cast<DViewSetup*>(QApplication::activeModalWidget());
            ASSERT_NE(setup, nullptr);
            setup->GroupPop()->setCurrentIndex(group);
            (ok ? setup->btns()->OKBtn() : setup->btns()->CancelBtn())->click();
        });
    };
    // The group picked in the dialog, whether it is confirmed, and the grouping the viewer should
    // have afterwards. The cancelled step picks the date grouping and still expects the project
    // grouping from the step before.
    struct Step {
        int group;
        bool ok;
        int shown;
    };
    for (const Step& step : {Step{DataViewSettings::ByProject, true, DataViewSettings::ByProject},
                             Step{DataViewSettings::ByDate, false, DataViewSettings::ByProject},
                             Step{DataViewSettings::ByTimekeeper, true, DataViewSettings::ByTimekeeper}}) {
        answerSetup(step.group, step.ok);
        EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("ViewData"), nullptr, nullptr));
        // Here the viewer is created by the command, not by Open. Taking hold of it lets the
        // destructor delete it, and lets later steps check that the same window is used again.
        if (!window)
            window = DataViewWin::Current();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(DataViewWin::Current(), window.data());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Settings().group, step.shown);
        EXPECT_EQ(EntriesShown(), 6) << step.group;
    }
}

TEST_F(DataViewWinTest, KeepsItsPlaceSizeAndColumnWidthsInThePreferences)
{
    // A width of 300 is too narrow, and opening the viewer raises both the window and the stored
    // preference to 640.
    Prefs::ShortPrefs(Prefs::kDataViewWidth) = 300;
    Open();
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewTop), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewWidth), 640);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewHeight), 505);
    // Column widths settle once pending layout events have run, so they are measured only after
    // that.
    QCoreApplication::processEvents();
    const QList<int> standard = Widths();

    // A dragged column keeps its share of a wider window.
    window->lb()->setColumnWidth(DataViewModel::NoteColumn, standard[DataViewModel::NoteColumn] + 60);
    window->resize(700, 600);
    QCoreApplication::processEvents();
    const QList<int> before = Widths();
    EXPECT_GT(before[DataViewModel::NoteColumn], before[DataViewModel::CategoryColumn] + 40);
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileClose"), window->lb(), window));
    // Closing hides the window without destroying it, which is why it can still be questioned here
    // and is deleted separately.
    EXPECT_FALSE(window->isVisible());
    delete window;
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewTop), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewNoteWidth), before[DataViewModel::NoteColumn]);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewWidth), 700);

    // Reopened, dates and amounts come back as they were and the names in
    // their proportions.
    Open();
    QCoreApplication::processEvents();
    EXPECT_EQ(window->width(), 700);
    const QList<int> after = Widths();
    for (int column : {DataViewModel::DateColumn, DataViewModel::RateColumn, DataViewModel::HoursColumn,
                       DataViewModel::ChargesColumn})
        EXPECT_EQ(after[column], before[column]) << column;
    // (A name column held at its heading's full width moves the shares a little.)
    EXPECT_NEAR(double(after[DataViewModel::NoteColumn]) / after[DataViewModel::ClientColumn],
                double(before[DataViewModel::NoteColumn]) / before[DataViewModel::ClientColumn], 0.1);

    // A plain double click on the headings changes nothing; with Alt (or
    // Ctrl) held, or from the Data menu, the standard widths come back and
    // are stored.
    window->resize(640, 505);
    QCoreApplication::processEvents();
    QHeaderView* heading = window->lb()->horizontalHeader();
    // Ten pixels into the section, clear of the resize handle. Qt handles a double click on the
    // handle as a request to fit the column to its contents, which would change the widths.
    const QPoint onNote(heading->sectionViewportPosition(DataViewModel::NoteColumn) + 10, heading->height() / 2);
    const QList<int> kept = Widths();
    QTest::mouseDClick(heading->viewport(), Qt::LeftButton, {}, onNote);
    EXPECT_EQ(Widths(), kept);
    struct Road {
        const char* name;
        std::function<void()> reset;
    };
    for (const Road& road : {Road{"Alt", [&] { QTest::mouseDClick(heading->viewport(), Qt::LeftButton, Qt::AltModifier, onNote); }},
                             Road{"Ctrl", [&] { QTest::mouseDClick(heading->viewport(), Qt::LeftButton, Qt::ControlModifier, onNote); }},
                             Road{"menu", [&] {
                                      EXPECT_TRUE(Enabled("DataResetColumnWidths"));
                                      EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("DataResetColumnWidths"), window->lb(), window));
                                  }}}) {
        // The column is moved off its standard width before each road, so a reset that did nothing
        // could not pass on the result of the road before.
        window->lb()->setColumnWidth(DataViewModel::NoteColumn, 200);
        road.reset();
        EXPECT_EQ(Widths(), standard) << road.name;
        EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewNoteWidth), standard[DataViewModel::NoteColumn]) << road.name;
    }
}

TEST_F(DataViewWinTest, ColumnsShareTheWidthAndNoDateAmountOrSubtotalIsCut)
{
    // A long client name and a total in the millions put pressure from both sides: the name asks
    // for more width while the amounts must still be shown in full.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Name = 'Baker, Holloway and Partners International' WHERE cl_ID = ?"),
         {baker});
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryTotal = 1234567.89, de_BillingRate = 12345.67 WHERE de_ID = 5"));
    for (const int width : {640, 1200}) {
        SCOPED_TRACE(width);
        Prefs::ShortPrefs(Prefs::kDataViewWidth) = width;
        Open();
        QCoreApplication::processEvents();
        const QList<int> widths = Widths();
        // Subtotal rows are measured in bold, which is wider than the list's normal font.
        QFont bold = window->lb()->font();
        bold.setBold(true);
        for (int row = 0; row < Model().rowCount(); ++row) {
            const bool subtotal = Model().Rows().At(row).kind == DataViewRows::Kind::Subtotal;
            for (int column : {DataViewModel::DateColumn, DataViewModel::RateColumn, DataViewModel::HoursColumn,
                               DataViewModel::ChargesColumn, DataViewModel::NoteColumn}) {
                // An entry's note may be cut, so the note column is checked on subtotal rows only.
                // The other four columns are checked on every row.
                if (column == DataViewModel::NoteColumn && !subtotal)
                    continue;
                const QString text = Cell(row, column);
                const QFontMetrics metrics(subtotal ? bold : window->lb()->font());
                // The four extra pixels leave room for the margin beside the text. Text 60 pixels
                // wide therefore needs a column of at least 64.
                EXPECT_LE(metrics.horizontalAdvance(text) + 4, widths[column]) << row << " " << column << " " << text.toStdString();
            }
        }
        const QString extras = Model().headerData(DataViewModel::ExtrasColumn, Qt::Horizontal).toString();
        EXPECT_FALSE(extras.trimmed().isEmpty());
        EXPECT_LE(window->lb()->horizontalHeader()->fontMetrics().horizontalAdvance(extras), widths[DataViewModel::ExtrasColumn]);
        // The row area is filled, and the project column has no more than
        // its share of it.
        int total = 0;
        int names = 0;
        for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
            total += widths[column];
            names += DataViewColumns::Shares(column) ? widths[column] : 0;
        }
        // An exact match means neither an empty strip at the right nor a horizontal scroll bar is
        // needed.
        EXPECT_EQ(total, window->lb()->viewport()->width());
        // If the sharing columns take 400 pixels together, the project column must stay under 160.
        // The next check works the other way and keeps the other three from shrinking below half
        // of it.
        EXPECT_LT(widths[DataViewModel::ProjectColumn], names * 0.4);
        for (int column : {DataViewModel::ClientColumn, DataViewModel::CategoryColumn, DataViewModel::TimekeeperColumn})
            EXPECT_GE(widths[column], widths[DataViewModel::ProjectColumn] / 2) << column;
        delete window;
    }
}

// A group of amount-only entries shows no rate and no hours: its subtotal's
// label stands beside its charges, in the rate column just left of the
// hours, whole, in every group, the list's last one too - never under
// Notes, columns away from the figures.
TEST_F(DataViewWinTest, ASubtotalsLabelStandsBesideItsFigures)
{
    // Turns the entries of one category into amounts with no rate, the case in which a subtotal
    // has the fewest figures to stand beside.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_BillingRate = 0, de_Hours = 12.5, de_EntryTotal = 12.5, "
                        "de_Charges = 12.5 WHERE de_Category = ?"),
         {copies});
    Prefs::ShortPrefs(Prefs::kDataViewWidth) = 640;
    // A view to open and the number of groups, and so of subtotals, it must produce.
    struct Grouping {
        const char* name;
        DataViewSettings settings;
        int groups;
    };
    const Grouping cases[] = {
        {"amount-only entries alone", View(DataViewSettings::AllEntries, DataViewSettings::ByCategory, {}, {}, {}, {copies}), 1},
        {"every category, the amounts last",
         View(DataViewSettings::AllEntries, DataViewSettings::ByCategory, {}, {}, {}, {consulting, retainer, copies}), 3},
        {"by client", View(DataViewSettings::AllEntries, DataViewSettings::ByClient), 2},
    };
    for (const Grouping& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.settings);
        QCoreApplication::processEvents();
        QFont bold = window->lb()->font();
        bold.setBold(true);
        int subtotals = 0;
        for (int row = 0; row < Model().rowCount(); ++row) {
            if (Model().Rows().At(row).kind != DataViewRows::Kind::Subtotal)
                continue;
            ++subtotals;
            EXPECT_EQ(Cell(row, DataViewModel::NoteColumn), QString()) << row;
            EXPECT_EQ(Cell(row, DataViewModel::RateColumn), QStringLiteral("Subtotal")) << row;
            EXPECT_FALSE(Cell(row, DataViewModel::ChargesColumn).isEmpty()) << row;
            const QRect label = window->lb()->visualRect(Model().index(row, DataViewModel::RateColumn));
            const QRect hours = window->lb()->visualRect(Model().index(row, DataViewModel::HoursColumn));
            // QRect::right() is the last pixel inside the rectangle. A label cell at 100 with
            // width 50 has right() 149, and the hours cell next to it starts at 150.
            EXPECT_EQ(label.right() + 1, hours.left()) << row;
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(QStringLiteral("Subtotal")) + 4, label.width()) << row;
        }
        // Confirms that the loop really met the subtotals. With none in the list, the checks
        // inside it would pass without having run.
        EXPECT_EQ(subtotals, c.groups);
        delete window;
    }
}

// A group's heading row gives its name the rest of the row, whatever the
// grouping: a long client, project, category or timekeeper name is read
// whole, not cut to its column.
TEST_F(DataViewWinTest, AGroupHeadingShowsItsWholeNameAcrossTheRow)
{
    // Gives one client, one project and one timekeeper a name too long for a single column at a
    // width of 640, so a heading confined to its own column would be cut.
    Exec(QStringLiteral("UPDATE ClientTable SET cl_Name = 'Baker, Holloway and Partners International' WHERE cl_ID = ?"),
         {baker});
    Exec(QStringLiteral("UPDATE ProjectTable SET pr_Name = 'Gamma Estate Settlement and Trust Review' WHERE pr_ID = ?"),
         {int(Gamma)});
    Exec(QStringLiteral("UPDATE UserTable SET us_Name = 'Annabelle Fitzgerald-Whitmore' WHERE us_ID = ?"), {ann});
    Prefs::ShortPrefs(Prefs::kDataViewWidth) = 640;
    QFont bold;
    for (const int group : {int(DataViewSettings::ByClient), int(DataViewSettings::ByProject),
                            int(DataViewSettings::ByCategory), int(DataViewSettings::ByTimekeeper),
                            int(DataViewSettings::ByDate)}) {
        SCOPED_TRACE(group);
        Open(View(DataViewSettings::AllEntries, group));
        QCoreApplication::processEvents();
        bold = window->lb()->font();
        bold.setBold(true);
        const int column = Model().Rows().GroupColumn();
        int headings = 0;
        for (int row = 0; row < Model().rowCount(); ++row) {
            if (Model().Rows().At(row).kind != DataViewRows::Kind::Header) {
                // Spans belong to row positions, not to entries. A span left on a row that is not
                // a heading would cover that row's cells to the right.
                EXPECT_EQ(window->lb()->columnSpan(row, column), 1) << row;
                continue;
            }
            ++headings;
            // The heading reaches from the group's column to the last one. With a group column at
            // index 2 of 10 columns it would span 8.
            EXPECT_EQ(window->lb()->columnSpan(row, column), DataViewModel::ColumnCount - column) << row;
            const QString name = Cell(row, column);
            // For a spanned cell visualRect gives the rectangle of the whole span, so the name is
            // measured against the width it can really use.
            EXPECT_LE(QFontMetrics(bold).horizontalAdvance(name) + 4,
                      window->lb()->visualRect(Model().index(row, column)).width())
                << name.toStdString();
        }
        EXPECT_GT(headings, 1);
        delete window;
    }
}

TEST_F(DataViewWinTest, WithoutADataFileTheListKeepsItsRows)
{
    Open();
    const int rows = Model().rowCount();
    DBOps::SetDataDB(nullptr);
    // Reloading with no data file must report the problem once and keep the old rows; an emptied
    // list would look like a data file without entries.
    window->DisplayData();
    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("There was a problem connecting to the database.")});
    EXPECT_EQ(Model().rowCount(), rows);
}

TEST_F(DataViewWinTest, LaysOutAtEveryFontSize)
{
    Open(View(DataViewSettings::AllEntries, DataViewSettings::ByProject));
    // A selected row is included so that the pictures cover selection drawing as well as plain
    // rows.
    Select(2);
    EXPECT_TRUE(UiTest::Pictures(*window, QStringLiteral("DataViewWin")).isEmpty());
    EXPECT_TRUE(UiTest::LayoutProblems(*window).isEmpty());
}

} // namespace

// The viewer's writers on a data file whose disk is full, each driven as a
// clerk drives it: the entry editor's save, a mark, the retainer, the
// billing rates, a delete and the exported reset. Each keeps its own first
// words, names the data file, says the disk is full and what was kept; read
// back through a connection of its own the file holds what it held, and
// the list still shows it.
TEST_F(DataViewWinTest, EachWriterOnAFullDiskNamesTheDataFileAndKeepsWhatItHeld)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    // A rate that re-rating would give entry 1.
    Exec(QStringLiteral("INSERT INTO BillingRates (brt_userID, brt_clientID, brt_categoryID, brt_rate, brt_isDefault) "
                        "VALUES (?, ?, ?, 80, 0)"),
         {ann, acme, consulting});
    // The marked entry 3 exported, for the reset to reach.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Exported = 1 WHERE de_ID = 3"));
    const QString dataFile = disk.Path() + QStringLiteral("/Quillmark Manager Data.qm7m");
    {
        // The path is kept before the data file is detached, because the copy still needs it.
        // After the copy is opened, db is pointed at it, so the fixture's helpers read and write
        // the file on the small disk.
        const QString old = DBOps::gDataFile();
        DBOps::SetStandardRateCategory(nullptr);
        DBOps::SetDataDB(nullptr);
        ASSERT_TRUE(QFile::copy(old, dataFile));
        ASSERT_TRUE(DBOps::OpenDataFile(dataFile));
        db = DBOps::DataDB();
    }
    Open();
    const auto stored = [&](const char* columns) {
        // Joins every entry into one string, for example 1:0|2:0|3:1 for marks. A NULL would make
        // the joined value NULL, and GROUP_CONCAT leaves those out, so nullable columns are passed
        // in wrapped in IFNULL.
        return FixtureDatabase::Value(dataFile, QStringLiteral("SELECT GROUP_CONCAT(de_ID || ':' || %1, '|') FROM "
                                                               "DataEntryTable")
                                                    .arg(QLatin1String(columns)))
            .toString();
    };
    const auto choose = [&](const QList<int>& rows, const char* item) {
        window->lb()->clearSelection();
        for (int row : rows)
            Select(row);
        answer = QString::fromLatin1(item);
        // The click lands on the last row just selected, and the command applies to the whole
        // selection.
        RightClick(rows.last());
    };
    const auto dispatch = [&](const char* item) {
        prompter->AnswerBool(true);
        EXPECT_TRUE(AppMenuBar::Dispatch(QString::fromLatin1(item), window->lb(), window));
    };
    // One writer with the first and last sentences of its failure message, the action that sets it
    // off, and the columns to compare.
    struct Case {
        const char* writer;
        QString first;
        QString kept;
        std::function<void()> write;
        const char* columns; // what the write would have changed
    };
    // Since each write is expected to fail, the cases do not build on one another: entry 3 is
    // still the marked, exported entry when the delete and the reset are reached.
    const std::vector<Case> cases{
        {"the entry editor's save", QStringLiteral("The entry could not be saved."),
         QStringLiteral("It keeps what it held before."),
         [&] {
             QTimer::singleShot(0, [] {
                 auto* dialog = qobject_cast<EntryEditDlg*>(QApplication::activeModalWidget());
                 ASSERT_NE(dialog, nullptr);
                 dialog->NoteFld()->SetText(QStringLiteral("Changed"));
                 dialog->btns()->OKBtn()->click();
                 if (dialog->isVisible()) {
                     ADD_FAILURE() << "the editor stayed open";
                     dialog->reject();
                 }
             });
             Click(1, DataViewModel::NoteColumn);
             QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, CellPoint(1, DataViewModel::NoteColumn));
         },
         "IFNULL(de_Note, '')"},
        {"a mark", QStringLiteral("The marks could not be saved."), QStringLiteral("The entries keep the marks they had."),
         [&] { Click(1, DataViewModel::MarkColumn); }, "IFNULL(de_HasMark, 0)"},
        {"the retainer", QStringLiteral("The entries could not be applied to the retainer."),
         QStringLiteral("No entry was changed."), [&] { choose({1, 2, 7}, "Apply selected entries to retainer"); },
         "IFNULL(de_ApplyToRetainer, 0)"},
        {"the billing rates", QStringLiteral("The billing rates could not be updated."),
         QStringLiteral("No entry was changed."),
         [&] {
             prompter->AnswerBool(true);
             choose({1}, "Update selected entries with current billing rates");
         },
         "de_BillingRate || '/' || de_Charges"},
        {"a delete", QStringLiteral("The marked entries could not be deleted."), QStringLiteral("No entry was deleted."),
         [&] { dispatch("DataDeleteCheckedEntries"); }, "de_ID"},
        {"the exported reset", QStringLiteral("The exported status could not be reset."),
         QStringLiteral("No entry was changed."), [&] { dispatch("DataResetExportedStatus"); },
         "IFNULL(de_Exported, 0)"},
    };
    std::vector<QString> before;
    // Read while the disk still has room, so the values after each failure are compared with the
    // state before any of the writes was tried.
    for (const Case& c : cases)
        before.push_back(stored(c.columns));
    const QStringList shown = Shown();
    ASSERT_TRUE(disk.Fill());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.writer);
        const qsizetype told = prompter->Messages().size();
        c.write();
        // Only messages added by this writer are looked at. A question may come first, so the
        // failure text is expected as the last one.
        const QStringList messages = prompter->Messages().mid(told);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_EQ(messages.last(), WriteFailure::Text(c.first, {{QStringLiteral("data file"), dataFile}},
                                                      WriteFailure::DiskFull(), c.kept))
            << messages.join(u'\n').toStdString();
        EXPECT_EQ(stored(c.columns), before[i]);
        EXPECT_EQ(Shown(), shown);
        EXPECT_FALSE(db->InTransaction());
        // SQLite keeps its rollback journal in this file during a write. One left behind would
        // show a transaction that was never finished.
        EXPECT_FALSE(QFileInfo::exists(dataFile + QStringLiteral("-journal")));
    }
    EXPECT_EQ(FixtureDatabase::Value(dataFile, QStringLiteral("PRAGMA integrity_check")).toString(),
              QStringLiteral("ok"));

    // With room again, a mark lands.
    disk.Free();
    Click(1, DataViewModel::MarkColumn);
    EXPECT_TRUE(Marked(1));
    // The small disk is a local and goes away at the end of this test, before the fixture's
    // destructor runs. The viewer and the program's data file are therefore let go here.
    delete window;
    window = nullptr;
    DBOps::SetDataDB(nullptr);
}
