#include "entries/DataViewWin.h"

#include "DataViewTestFile.h"
#include "core/AppMenuBar.h"
#include "entries/DataViewModel.h"
#include "entries/DataViewTable.h"
#include "ui/UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTest>

namespace {

class DataViewWinTest : public DataViewTestFile {
protected:
    DataViewWinTest()
    {
        Prefs::BoolPrefs(Prefs::kHideMarkedEntries) = false;
        DataViewWin::SetPopupChooser([this](QWidget*, const QList<DataViewWin::PopupItem>& items, const QPoint&) {
            offered = items;
            return answer;
        });
    }
    ~DataViewWinTest() override
    {
        delete window;
        DataViewWin::SetPopupChooser(nullptr);
        DataViewWin::SetEntryEditor(nullptr);
    }

    // A shown viewer with the settings.
    DataViewWin& Open(const DataViewSettings& settings = {})
    {
        window = new DataViewWin();
        window->show();
        window->ShowData(settings);
        return *window;
    }

    [[nodiscard]] DataViewModel& Model() const { return *window->Model(); }
    [[nodiscard]] QWidget* Viewport() const { return window->lb()->viewport(); }
    [[nodiscard]] QPoint CellPoint(int row, int column) const
    {
        return window->lb()->visualRect(Model().index(row, column)).center();
    }
    void Click(int row, int column) const { QTest::mouseClick(Viewport(), Qt::LeftButton, {}, CellPoint(row, column)); }
    void Select(int row) const
    {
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
        for (const DataViewWin::PopupItem& item : offered)
            texts << item.text + (item.enabled ? QString() : QStringLiteral(" (off)"));
        return texts;
    }
    void RightClick(int row) const
    {
        const QPoint at = CellPoint(row, DataViewModel::NoteColumn);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(Viewport(), &event);
    }

    QPointer<DataViewWin> window;
    QList<DataViewWin::PopupItem> offered;
    QString answer;
};

// All entries by client: 0 Acme, 1 entry 1, 2 entry 2, 3 entry 3 (marked),
// 4 subtotal, 5 Baker, 6 entry 5, 7 entry 6, 8 entry 4, 9 subtotal.

TEST_F(DataViewWinTest, AClickInAMarkBoxWritesThatEntryAlone)
{
    Open();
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
    Prefs::BoolPrefs(Prefs::kHideMarkedEntries) = true;
    Open();
    ASSERT_EQ(EntryAt(1), 1);
    Click(1, DataViewModel::MarkColumn);
    EXPECT_TRUE(Marked(1));
    EXPECT_EQ(EntryAt(1), 2);
    EXPECT_EQ(Model().Rows().At(2).kind, DataViewRows::Kind::Subtotal);
    EXPECT_EQ(Model().Rows().At(2).total, 5);
    EXPECT_EQ(window->MarkCount(), 0);

    window->HiddeMarkedCB()->setChecked(false);
    EXPECT_FALSE(Prefs::BoolPrefs(Prefs::kHideMarkedEntries));
    EXPECT_EQ(EntryAt(1), 1);
    EXPECT_EQ(window->MarkCount(), 2);
}

TEST_F(DataViewWinTest, ClicksOnSubtotalRowsAndTheExportedBoxChangeNothing)
{
    Open();
    Select(1);
    Click(4, DataViewModel::NoteColumn);
    Click(2, DataViewModel::ExportedColumn);
    Click(3, DataViewModel::ExportedColumn);
    EXPECT_EQ(window->SelectedRows(), QList<int>{1});
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_Exported = 1")), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable WHERE de_HasMark = 1")), 1);
}

TEST_F(DataViewWinTest, CheckAllAndUncheckAllReachOnlyTheListedEntries)
{
    Open(View(DataViewSettings::AllEntries, DataViewSettings::ByClient, {}, {}, {}, {baker}));
    QHeaderView* heading = window->lb()->horizontalHeader();
    const QPoint markHeading(heading->sectionViewportPosition(0) + 5, heading->height() / 2);

    answer = QStringLiteral("Check all");
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, markHeading);
    EXPECT_EQ(OfferedTexts(), (QStringList{"Check all", "Uncheck all"}));
    for (int id : {4, 5, 6})
        EXPECT_TRUE(Marked(id)) << id;
    EXPECT_EQ(window->MarkCount(), 3);

    answer = QStringLiteral("Uncheck all");
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, markHeading);
    for (int id : {4, 5, 6})
        EXPECT_FALSE(Marked(id)) << id;
    EXPECT_TRUE(Marked(3)); // not listed
    EXPECT_EQ(window->MarkCount(), 0);

    answer.clear();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, markHeading);
    EXPECT_EQ(window->MarkCount(), 0);
}

TEST_F(DataViewWinTest, TheContextMenuActsOnTheSelectedRows)
{
    QList<qint64> edited;
    DataViewWin::SetEntryEditor([&](qint64 id, QWidget*) {
        edited << id;
        Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = 'Edited' WHERE de_ID = ?"), {id});
        return true;
    });
    Open();
    const QStringList fiveItems{"Check selected entries", "Uncheck selected entries",
                                "Apply selected entries to retainer (off)",
                                "Don't apply selected entries to retainer (off)",
                                "Update selected entries with current billing rates (off)"};

    // A header row among the selected rows is passed over.
    for (int row : {0, 1, 2})
        Select(row);
    answer = QStringLiteral("Check selected entries");
    RightClick(6);
    EXPECT_EQ(OfferedTexts(), fiveItems);
    EXPECT_TRUE(Marked(1));
    EXPECT_TRUE(Marked(2));
    EXPECT_FALSE(Marked(5));

    // With nothing selected, the row under the mouse is chosen.
    window->lb()->clearSelection();
    answer = QStringLiteral("Edit Entry");
    RightClick(3);
    EXPECT_EQ(OfferedTexts(), fiveItems + QStringList{"Edit Entry"});
    EXPECT_EQ(edited, QList<qint64>{3});
    EXPECT_EQ(Model().data(Model().index(3, DataViewModel::NoteColumn)).toString(), QStringLiteral("Edited"));

    window->lb()->clearSelection();
    answer.clear();
    RightClick(0);
    EXPECT_EQ(OfferedTexts(), fiveItems + QStringList{"Edit Entry (off)"});
}

TEST_F(DataViewWinTest, EditEntryOpensOnlyEntryRows)
{
    QList<qint64> edited;
    DataViewWin::SetEntryEditor([&](qint64 id, QWidget*) {
        edited << id;
        return false;
    });
    Open();
    QAction* editEntry = AppMenuBar::Item(QStringLiteral("DataEditEntry"));
    struct Case {
        int row; // -1: none selected
        bool enabled;
    };
    for (const Case& c : {Case{-1, false}, Case{0, false}, Case{7, true}}) {
        window->lb()->clearSelection();
        if (c.row >= 0)
            Select(c.row);
        AppMenuBar::UpdateMenuItems(window->lb(), window);
        EXPECT_EQ(editEntry->isEnabled(), c.enabled) << c.row;
        EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("DataDeleteCheckedEntries"))->isEnabled());
        EXPECT_FALSE(AppMenuBar::Item(QStringLiteral("DataResetExportedStatus"))->isEnabled());
        EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("DataEditEntry"), window->lb(), window));
    }
    EXPECT_EQ(edited, QList<qint64>{6});

    for (int row : {5, 8}) {
        Click(row, DataViewModel::NoteColumn);
        QTest::mouseDClick(Viewport(), Qt::LeftButton, {}, CellPoint(row, DataViewModel::NoteColumn));
    }
    EXPECT_EQ(edited, (QList<qint64>{6, 4}));

    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("EditSelectAll"), window->lb(), window));
    EXPECT_EQ(window->SelectedRows(), (QList<int>{0, 1, 2, 3, 5, 6, 7, 8})); // subtotal rows take no selection
}

TEST_F(DataViewWinTest, KeepsItsPlaceSizeAndColumnWidthsInThePreferences)
{
    Prefs::ShortPrefs(Prefs::kDataViewWidth) = 300;
    Open();
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewTop), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewWidth), 640);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewHeight), 505);
    EXPECT_EQ(window->lb()->columnWidth(DataViewModel::NoteColumn), 70);

    window->lb()->setColumnWidth(DataViewModel::NoteColumn, 120);
    window->resize(700, 600);
    EXPECT_TRUE(AppMenuBar::Dispatch(QStringLiteral("FileClose"), window->lb(), window));
    EXPECT_FALSE(window->isVisible());
    delete window;
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewNoteWidth), 120);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewWidth), 700);

    Open();
    EXPECT_EQ(window->lb()->columnWidth(DataViewModel::NoteColumn), 120);
    EXPECT_EQ(window->width(), 700);
    QHeaderView* heading = window->lb()->horizontalHeader();
    const QPoint onNote(heading->sectionViewportPosition(DataViewModel::NoteColumn) + 10, heading->height() / 2);
    QTest::mouseDClick(heading->viewport(), Qt::LeftButton, {}, onNote);
    EXPECT_EQ(window->lb()->columnWidth(DataViewModel::NoteColumn), 120);
    QTest::mouseDClick(heading->viewport(), Qt::LeftButton, Qt::AltModifier, onNote);
    EXPECT_EQ(window->lb()->columnWidth(DataViewModel::NoteColumn), 70);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kDataViewNoteWidth), 70);
}

TEST_F(DataViewWinTest, WithoutADataFileTheListKeepsItsRows)
{
    Open();
    const int rows = Model().rowCount();
    DBOps::SetDataDB(nullptr);
    window->DisplayData();
    EXPECT_EQ(prompter->Messages(), QStringList{"There was a problem connecting to the database."});
    EXPECT_EQ(Model().rowCount(), rows);
}

TEST_F(DataViewWinTest, LaysOutAtEveryFontSize)
{
    Open(View(DataViewSettings::AllEntries, DataViewSettings::ByProject));
    Select(2);
    EXPECT_TRUE(UiTest::Pictures(*window, QStringLiteral("DataViewWin")).isEmpty());
    EXPECT_TRUE(UiTest::LayoutProblems(*window).isEmpty());
}

} // namespace
