// The details window: its rows, its numeric sorting, and the saved file
// read back.
#include "analysis/AnalysisDetailsWin.h"

#include "analysis/AnalysisDetails.h"
#include "core/FileChooser.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/ScriptedChooser.h"
#include "support/ScriptedPrompter.h"
#include "support/SmallDisk.h"
#include "support/TempFolders.h"
#include "ui/OKCancelCC.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Gives each test a details window with scripted answers in place of the save dialog and the
// messages, and a temporary folder for its files. Members are destroyed after the destructor's
// body, so the prompter and the folder outlast the window deleted there.
class AnalysisDetailsWinTest : public ::testing::Test {
protected:
    AnalysisDetailsWinTest()
    {
        Prefs::ResetArrays();
        auto owned = std::make_unique<ScriptedChooser>();
        // The raw pointer is taken before the move hands ownership to Utilities. Tests use it to
        // queue answers and read the suggested names, and it is valid only until the destructor
        // puts the previous chooser back.
        chooser = owned.get();
        previous = Utilities::SetFileChooser(std::move(owned));
    }
    ~AnalysisDetailsWinTest() override
    {
        // The window goes first, while the scripted chooser is still installed. A test that
        // deletes the window itself has to set win to null or open another, or it would be deleted
        // twice.
        delete win;
        Utilities::SetFileChooser(std::move(previous));
        Prefs::ResetArrays();
    }

    AnalysisDetailsWin* open(int kind)
    {
        auto table = std::make_shared<AnalysisTable>();
        table->kind = kind;
        table->total = 40;
        // The amounts add up to the total of 40 and the shares to 100: 4.0 of 40 is 10%, 3.8 is
        // 9.5% and 32.2 is 80.5%.
        table->items = {{QStringLiteral("Drafting"), 10.0, 4.0},
                        {QStringLiteral("Court"), 9.5, 3.8},
                        {QStringLiteral("Research"), 80.5, 32.2}};
        win = AnalysisDetailsWin::Shared();
        win->Init(table);
        return win;
    }
    QString pathOf(const QString& name) const { return QDir(folders.Root()).filePath(name); }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    ScriptedChooser* chooser = nullptr;
    std::unique_ptr<FileChooser> previous;
    AnalysisDetailsWin* win = nullptr;
};

} // namespace

TEST_F(AnalysisDetailsWinTest, PercentAndAmountSortByTheirNumbers)
{
    open(0);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Time analysis details"));
    EXPECT_EQ(win->ShownRows().front(),
              (QStringList{QStringLiteral("Drafting"), QStringLiteral("10.00%"), QStringLiteral("4.00")}));
    struct Case {
        int column;
        Qt::SortOrder order;
        QStringList names;
    };
    // The numbers are such that sorting by text would fail: as text, 10.00% and 80.50% come before
    // 9.50%, and 32.20 before 4.00. By number Court leads both columns, with 9.5 and 3.8.
    const Case cases[] = {
        {1, Qt::AscendingOrder, {QStringLiteral("Court"), QStringLiteral("Drafting"), QStringLiteral("Research")}},
        {1, Qt::DescendingOrder, {QStringLiteral("Research"), QStringLiteral("Drafting"), QStringLiteral("Court")}},
        {2, Qt::AscendingOrder, {QStringLiteral("Court"), QStringLiteral("Drafting"), QStringLiteral("Research")}},
        {0, Qt::AscendingOrder, {QStringLiteral("Court"), QStringLiteral("Drafting"), QStringLiteral("Research")}},
        {0, Qt::DescendingOrder, {QStringLiteral("Research"), QStringLiteral("Drafting"), QStringLiteral("Court")}},
    };
    for (const Case& c : cases) {
        win->lb()->setSortingEnabled(true);
        win->lb()->sortByColumn(c.column, c.order);
        QStringList names;
        for (const QStringList& row : win->ShownRows())
            names << row.front();
        EXPECT_EQ(names, c.names) << c.column;
    }
}

TEST_F(AnalysisDetailsWinTest, ChargesShowMoneyAndOtherKindsKeepTheirOwnTitle)
{
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    open(1);
    EXPECT_EQ(win->windowTitle(), QStringLiteral("Charges analysis details"));
    EXPECT_TRUE(win->ShownRows().front().at(2).contains(QLatin1Char('$')));
    EXPECT_EQ(win->ProposedFileName(), QStringLiteral("Charges analysis details.txt"));
    EXPECT_EQ(win->lb()->headerItem()->text(0), QStringLiteral("Category"));
    // The next open overwrites the dangling pointer at once, so the fixture deletes only the
    // second window.
    delete win;
    open(3);
    EXPECT_EQ(win->ProposedFileName(), QStringLiteral("Clients analysis details.txt"));
    // The names listed are the kind's own.
    EXPECT_EQ(win->lb()->headerItem()->text(0), QStringLiteral("Client"));
    EXPECT_EQ(win->btns()->OKBtn()->text(), QStringLiteral("Done"));
    // The panel's Cancel button carries Save, which is why a later test clicks CancelBtn to save.
    EXPECT_EQ(win->btns()->CancelBtn()->text(), QStringLiteral("Save"));
    // Escape never saves.
    EXPECT_FALSE(win->btns()->HasCancelRole());
}

TEST_F(AnalysisDetailsWinTest, SaveWritesTheRowsAsShownAndReplacesTheOldFile)
{
    const QString path = pathOf(QStringLiteral("details.txt"));
    // The old file has 63 bytes and the new text 60, so writing over it without cutting it off
    // would leave a tail and fail the comparison.
    ASSERT_TRUE(TempFolders::WriteAll(path, "old contents that are longer than the new ones will be, surely\n"));
    open(0);
    win->lb()->setSortingEnabled(true);
    win->lb()->sortByColumn(1, Qt::DescendingOrder);
    chooser->answers.push_back(path);
    win->btns()->CancelBtn()->click();
    EXPECT_EQ(chooser->suggested, QStringList{QStringLiteral("Time analysis details.txt")});
    // The file follows the sort on screen, share descending, not the order of the table's items,
    // which begins with Drafting.
    EXPECT_EQ(QString::fromUtf8(TempFolders::ReadAll(path)),
              QStringLiteral("Research\t80.50%\t32.20\nDrafting\t10.00%\t4.00\nCourt\t9.50%\t3.80\n"));
    EXPECT_TRUE(prompter->Log().empty());
    EXPECT_TRUE(win->isVisible());
}

TEST_F(AnalysisDetailsWinTest, AFileThatCannotBeWrittenIsToldAndTheOldOneStays)
{
    // A folder where the file should be: nothing can replace it.
    const QString path = pathOf(QStringLiteral("taken"));
    ASSERT_TRUE(QDir().mkpath(path));
    open(0);
    chooser->answers.push_back(path);
    win->SaveToDisk();
    ASSERT_EQ(prompter->Messages().size(), 1);
    // Only the start is compared, as the reason after the colon comes from the failed write and
    // can differ between systems.
    EXPECT_TRUE(prompter->Messages().front().startsWith(
        QStringLiteral("There was a problem creating the file. The details file \"%1\" could not be written: ").arg(path)))
        << prompter->Messages().front().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());

    // A cancelled save dialog writes nothing and says nothing.
    win->SaveToDisk();
    EXPECT_EQ(prompter->Messages().size(), 1);
}

// On a disk that fills up the save says which file and that the disk is
// full, and the file already there keeps what it held.
TEST_F(AnalysisDetailsWinTest, ASaveOnAFullDiskNamesTheFileAndKeepsTheOldOne)
{
    SmallDisk disk(folders.Root() + QStringLiteral("/small"));
    if (!disk.Ready())
        GTEST_SKIP() << disk.Why().toStdString();
    const QString path = disk.Path() + QStringLiteral("/details.txt");
    // The old file has to be written before Fill takes the remaining space.
    ASSERT_TRUE(TempFolders::WriteAll(path, "kept\n"));
    ASSERT_TRUE(disk.Fill());
    open(0);
    chooser->answers.push_back(path);
    win->SaveToDisk();
    EXPECT_EQ(prompter->Messages(),
              QStringList{QStringLiteral("There was a problem creating the file. The details file \"%1\" could not be "
                                         "written: the disk is full. Nothing was saved, and a file already there was "
                                         "left as it was.")
                              .arg(path)});
    EXPECT_EQ(TempFolders::ReadAll(path), QByteArray("kept\n"));
    disk.Free();
    // The listing includes hidden files, so that a leftover temporary one would show up beside the
    // old file.
    const QStringList left = QDir(disk.Path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(left, QStringList{QStringLiteral("details.txt")}) << "nothing half-written left beside it";
}

TEST(AnalysisDetailsTest, ATabOrLineEndInANameNeverBreaksALine)
{
    // A tab separates fields and a line end separates rows, so each one inside a name has to
    // become a space. No rows give an empty text.
    EXPECT_EQ(AnalysisDetails::FileText({{QStringLiteral("A\tB\nC"), QStringLiteral("1.00%"), QStringLiteral("2")}}),
              QStringLiteral("A B C\t1.00%\t2\n"));
    EXPECT_TRUE(AnalysisDetails::FileText({}).isEmpty());
}

TEST_F(AnalysisDetailsWinTest, LongNamesReadWholeAndHoursAreHeadedHours)
{
    const QString names[] = {QStringLiteral("O'Malley & Co 0000: Litigation about the harbour authority's appeal"),
                             QStringLiteral("O'Malley & Co 0000: Arbitration about the harbour authority's fees")};
    for (const int kind : {0, 1, 3}) {
        auto table = std::make_shared<AnalysisTable>();
        table->kind = kind;
        table->total = 10;
        table->items = {{names[0], 60.0, 6.0}, {names[1], 40.0, 4.0}};
        win = AnalysisDetailsWin::Shared();
        win->Init(table);
        // Pending layout events have to run first, or the cell rectangles measured below might not
        // be final.
        QApplication::processEvents();
        EXPECT_EQ(win->lb()->headerItem()->text(2), kind == 1 ? QStringLiteral("Amount") : QStringLiteral("Hours"))
            << kind;
        // Each name fits the room its row gives it in the first column.
        QTreeWidget* list = win->lb();
        for (int row = 0; row < 2; ++row) {
            const QRect cell = list->visualRect(list->model()->index(row, 0));
            // The name is wrapped to 8 pixels less than the cell's width, a stricter measure than
            // the whole cell. The 10000 leaves the height open, so needed holds the full wrapped
            // height.
            const QRect needed = list->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 8, 10000),
                                                                  Qt::TextWordWrap, names[row]);
            // Guards the height check: a name that fitted on one line would pass it without any
            // wrapping.
            EXPECT_LT(cell.width(), list->fontMetrics().horizontalAdvance(names[row])) << "too long for one line";
            EXPECT_GE(cell.height(), needed.height()) << "row " << row << " of kind " << kind;
        }
        delete win;
        // Null keeps the fixture from deleting the window again after the last round.
        win = nullptr;
    }
}
