// The List Import window over a real data file, shown without a modal wait:
// the target and its controls, the matching of columns by dragging and from
// the keyboard, the encoding, skip or overwrite, and what each way out
// imports.
#include "TransferTestFile.h"

#include "support/TempFolders.h"
#include "transfer/ImportWin.h"
#include "transfer/ListExport.h"
#include "transfer/ListFieldMatch.h"
#include "transfer/ListImport.h"
#include "ui/OKCancelCC.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Init drives the window it prepared with the test's steps in place of the
// modal wait.
class RunnerScope {
public:
    explicit RunnerScope(std::function<void(ImportWin&)> steps) { ImportWin::SetRunner(std::move(steps)); }
    ~RunnerScope() { ImportWin::SetRunner(nullptr); }
    RunnerScope(const RunnerScope&) = delete;
    RunnerScope& operator=(const RunnerScope&) = delete;
};

class ImportWinTest : public TransferTestFile {
protected:
    QString Write(const QByteArray& bytes) const { return WriteOutFile(QStringLiteral("list.txt"), bytes); }

    // The preview's rows, top to bottom, as value@column.
    static QStringList Shown(const ImportWin& window)
    {
        QStringList rows;
        for (int row = 0; row < window.data()->count(); ++row) {
            const QListWidgetItem* item = window.data()->item(row);
            rows << item->text() + QLatin1Char('@') + item->data(Qt::UserRole).toString();
        }
        return rows;
    }

    // Presses a key in the preview, as a user matching without a mouse.
    static void Key(ImportWin& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
    {
        QTest::keyClick(window.data(), key, modifiers);
    }
};

} // namespace

TEST_F(ImportWinTest, TheListNameChoosesTheTargetAndTheWindowsOwnChangesStoreNothing)
{
    Prefs::BoolPrefs(Prefs::kSyncProjectsAfterImport) = true;
    Prefs::BytePrefs(Prefs::kListImportEncoding) = 3;
    // The file's byte-order mark shows UTF-8 without making it the choice.
    const QString file = Write("\xEF\xBB\xBF" "a\tb\n");
    const struct {
        const char* list;
        int target;
        int fields;
        bool duplicatesShown;
        bool syncOn;
    } cases[] = {
        {"Client", ListFieldMatch::kClients, 17, true, false},
        // Client, name, job number and PO number: the preferences use no
        // optional project field.
        {"Project", ListFieldMatch::kProjects, 5, false, true},
        {"Category", ListFieldMatch::kCategories, 15, true, false},
        {"Markups", ListFieldMatch::kMarkups, 4, true, false},
        {"Employee", ListFieldMatch::kTimekeepers, 7, true, false},
        {"Archive", ListFieldMatch::kClients, 17, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        ImportWin window;
        window.Prepare(QString::fromLatin1(c.list), file);
        window.show();
        EXPECT_EQ(window.ImportToPM()->currentIndex(), c.target);
        EXPECT_EQ(window.fields()->count(), c.fields);
        EXPECT_EQ(window.rb(0)->isVisible(), c.duplicatesShown);
        if (!c.duplicatesShown) {
            EXPECT_TRUE(window.rb(1)->isChecked());
        }
        EXPECT_EQ(window.ProjSyncCheck()->isEnabled(), c.syncOn);
        EXPECT_EQ(window.ProjSyncCheck()->isChecked(), c.syncOn);
        EXPECT_EQ(window.ImportEncodingPop()->currentIndex(), 2);
        EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("a@1"), QStringLiteral("b@2")}));
        // A click on a field selects nothing.
        const QRect first = window.fields()->visualItemRect(window.fields()->item(0));
        QTest::mouseClick(window.fields()->viewport(), Qt::LeftButton, {}, first.center());
        EXPECT_TRUE(window.fields()->selectedItems().isEmpty());
        EXPECT_FALSE(window.fields()->item(0)->flags() & Qt::ItemIsSelectable);
    }
    EXPECT_TRUE(Prefs::BoolPrefs(Prefs::kSyncProjectsAfterImport));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListImportEncoding), 3);

    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    ImportWin legal;
    EXPECT_EQ(legal.ImportToPM()->itemText(ListFieldMatch::kProjects), QStringLiteral("Matter List"));
    EXPECT_EQ(legal.ProjSyncCheck()->text(), QStringLiteral("Synchronize matters"));
}

TEST_F(ImportWinTest, AFileWithItsColumnsInAnotherOrderMatchedInTheWindowImportsTheRightFields)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code, cl_BillRate, cl_Contact, cl_Company, "
                        "cl_Address1, cl_Address2, cl_City, cl_State, cl_Zip, cl_Country, cl_Phone, cl_Email) VALUES "
                        "(1, 'Acme', 'AC', 150, 'Pat', 'Acme Inc', '1 Main', 'Suite 2', 'Springfield', 'IL', "
                        "'62704', 'USA', '555', 'a@acme.com'), "
                        "(2, 'Zenith', 'ZE', 90, 'Kim', 'Zenith Ltd', '', '', 'Zürich', '', '8000', 'CH', '', '')"));
    const QString record = QStringLiteral(
        "SELECT cl_Name || '|' || cl_Code || '|' || cl_BillRate || '|' || cl_Contact || '|' || cl_Company || '|' || "
        "cl_Address1 || '|' || cl_Address2 || '|' || cl_City || '|' || cl_State || '|' || cl_Zip || '|' || "
        "cl_Country || '|' || cl_Phone || '|' || cl_Email FROM ClientTable ORDER BY cl_Name");
    const QStringList before = Rows(record);
    // The file holds every column in the reverse order.
    QStringList lines = ListExport(dialogs, files).ListText(ListKind::Clients).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('\t'));
        std::reverse(fields.begin(), fields.end());
        line = fields.join(QLatin1Char('\t'));
    }
    // Marked as UTF-8, as the program's own list files are.
    const QString file = Write("\xEF\xBB\xBF" + lines.join(QLatin1Char('\n')).toUtf8());
    Exec(QStringLiteral("DELETE FROM ClientTable"));

    ScriptedPrompter::Scope scope;
    ImportWin window;
    window.Prepare(QStringLiteral("Client"), file);
    window.show();
    ASSERT_EQ(window.data()->count(), 13);
    EXPECT_EQ(window.data()->item(0)->text(), QStringLiteral("a@acme.com"));
    // Dragging the last row up, once for each field, restores the order.
    for (int row = 0; row < 12; ++row)
        ASSERT_TRUE(window.data()->model()->moveRow(QModelIndex(), 12, QModelIndex(), row));
    EXPECT_EQ(window.data()->item(0)->text(), QStringLiteral("Acme"));
    // The next line shows in the same matching.
    window.nBtn()->click();
    EXPECT_EQ(Shown(window).mid(0, 3), (QStringList{QStringLiteral("Zenith@13"), QStringLiteral("ZE@12"), QStringLiteral("90.00@11")}));
    Key(window, Qt::Key_Return, Qt::NoModifier);

    EXPECT_EQ(window.ImportType(), ListFieldMatch::kClients);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(Rows(record), before);
    EXPECT_EQ(scope->Messages(), QStringList{QStringLiteral("Client list: 2 added, 0 overwritten, 0 skipped, 0 could "
                                                            "not be saved.")});
}

TEST_F(ImportWinTest, ColumnsAreMatchedFromTheKeyboard)
{
    // Code, name, rate: the name must move up to the first field.
    ImportWin window;
    window.Prepare(QStringLiteral("Client"), Write("AC\tAcme\t10\n"));
    window.show();
    window.data()->setCurrentRow(1);
    Key(window, Qt::Key_Up);
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("Acme@2"), QStringLiteral("AC@1"), QStringLiteral("10@3")}));
    EXPECT_EQ(window.data()->currentRow(), 0);
    // The first row goes no higher and the last no lower.
    Key(window, Qt::Key_Up);
    window.data()->setCurrentRow(2);
    window.DownBtn()->click();
    window.UpBtn()->click();
    window.DownBtn()->click();
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("Acme@2"), QStringLiteral("AC@1"), QStringLiteral("10@3")}));
    QTest::keyClick(&window, Qt::Key_Return);

    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code || '|' || cl_BillRate FROM ClientTable")),
              QStringList{QStringLiteral("Acme|AC|10.0")});
}

TEST_F(ImportWinTest, EachFileStartsInItsOwnEncodingAndAChosenOneDecodesPreviewAndImportAlike)
{
    // The choice made for an earlier UTF-8 file is not this Windows Latin 1
    // file's.
    Prefs::BytePrefs(Prefs::kListImportEncoding) = 2;
    ImportWin window;
    window.Prepare(QStringLiteral("Client"), Write("C1\tCaf\xE9 \x80\n"));
    window.show();
    EXPECT_EQ(window.ImportEncodingPop()->currentIndex(), 3);
    window.data()->setCurrentRow(1);
    Key(window, Qt::Key_Up);
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("Caf\u00E9 \u20AC@2"), QStringLiteral("C1@1")}));

    // UTF-8 chosen by hand keeps the matching; the name it cannot decode is
    // told and not stored.
    window.ImportEncodingPop()->setCurrentIndex(2);
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListImportEncoding), 2);
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("Caf\uFFFD \uFFFD@2"), QStringLiteral("C1@1")}));
    {
        ScriptedPrompter::Scope scope;
        window.btns()->OKBtn()->click();
        EXPECT_EQ(scope->Messages(),
                  QStringList{QStringLiteral("Client list: 0 added, 0 overwritten, 1 skipped, 0 could not be saved. "
                                             "Skipped listings had no name, no client code or a name or code in use. "
                                             "1 listing held characters that could not be read in the file's "
                                             "encoding and was skipped.")});
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 0);

    // The next file starts again on its own: Windows Latin 1, imported right.
    ImportWin next;
    next.Prepare(QStringLiteral("Client"), Write("Caf\xE9 \x80\tC1\n"));
    EXPECT_EQ(next.ImportEncodingPop()->currentIndex(), 3);
    next.btns()->OKBtn()->click();
    EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code FROM ClientTable")),
              QStringList{QStringLiteral("Caf\u00E9 \u20AC|C1")});

    // A UTF-16 file with its mark reads as UTF-16 whatever the choice.
    ImportWin marked;
    marked.Prepare(QStringLiteral("Markups"), Write(QByteArray("\xFF\xFE" "\xAC\x20" "\t\0" ".\0" "1\0" "5\0", 12)));
    EXPECT_EQ(marked.ImportEncodingPop()->currentIndex(), 1);
    EXPECT_EQ(Shown(marked), (QStringList{QStringLiteral("\u20AC@1"), QStringLiteral(".15@2")}));
    // A valid UTF-8 file without a mark is UTF-8.
    ImportWin plain;
    plain.Prepare(QStringLiteral("Client"), Write("Caf\xC3\xA9\tC2\n"));
    EXPECT_EQ(plain.ImportEncodingPop()->currentIndex(), 2);
    EXPECT_EQ(Shown(plain), (QStringList{QStringLiteral("Caf\u00E9@1"), QStringLiteral("C2@2")}));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListImportEncoding), 2);
}

TEST_F(ImportWinTest, EachWayOutImportsWhatItSaysAndInitReturnsTheTarget)
{
    const struct {
        const char* what;
        int target; // chosen in the menu
        std::function<void(ImportWin&)> leave;
        int returned;
        const char* stored;
        int told;
    } cases[] = {
        {"overwrite", ListFieldMatch::kClients, [](ImportWin& w) { w.btns()->OKBtn()->click(); }, 0, "acme|NEW", 1},
        {"skip", ListFieldMatch::kClients,
         [](ImportWin& w) {
             w.rb(1)->click();
             w.btns()->OKBtn()->click();
         },
         0, "Acme|AC", 1},
        {"glossary", ListFieldMatch::kGlossary, [](ImportWin& w) { w.btns()->OKBtn()->click(); }, 3, "Acme|AC", 0},
        {"cancel", ListFieldMatch::kClients, [](ImportWin& w) { w.btns()->CancelBtn()->click(); }, -1, "Acme|AC", 0},
        {"escape", ListFieldMatch::kClients, [](ImportWin& w) { QTest::keyClick(&w, Qt::Key_Escape); }, -1,
         "Acme|AC", 0},
    };
    const QString file = Write("acme\tNEW\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        Exec(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name, cl_Code) VALUES (1, 'Acme', 'AC')"));
        ScriptedPrompter::Scope scope;
        bool wasShown = false;
        const RunnerScope runner([&](ImportWin& w) {
            w.show();
            wasShown = w.isVisible();
            w.ImportToPM()->setCurrentIndex(c.target);
            c.leave(w);
            EXPECT_FALSE(w.isVisible());
        });

        EXPECT_EQ(ImportWin::Init(QStringLiteral("Client"), file), c.returned);

        EXPECT_TRUE(wasShown);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(Rows(QStringLiteral("SELECT cl_Name || '|' || cl_Code FROM ClientTable")),
                  QStringList{QString::fromLatin1(c.stored)});
        EXPECT_EQ(scope->Messages().size(), c.told);
    }
    // The first opening was at 100, 80, and every closing keeps the place.
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kListImportWinLeft), 100);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kListImportWinTop), 80);
}

TEST_F(ImportWinTest, TheLineButtonsFollowTheLineShown)
{
    ImportWin window;
    window.Prepare(QStringLiteral("Client"), Write("a\tb\tc\n1\t2\t3\t4\t5\nx\n"));
    window.show();
    const auto buttons = [&] { return std::pair{window.pBtn()->isEnabled(), window.nBtn()->isEnabled()}; };
    EXPECT_EQ(Shown(window), (QStringList{QStringLiteral("a@1"), QStringLiteral("b@2"), QStringLiteral("c@3"), QStringLiteral("@4"), QStringLiteral("@5")}));
    EXPECT_EQ(buttons(), std::pair(false, true));
    window.nBtn()->click();
    EXPECT_EQ(buttons(), std::pair(true, true));
    window.nBtn()->click();
    EXPECT_EQ(buttons(), std::pair(true, false));
    window.nBtn()->click();
    EXPECT_EQ(Shown(window).first(), QStringLiteral("x@1"));
    window.pBtn()->click();
    EXPECT_EQ(Shown(window).first(), QStringLiteral("1@1"));

    ImportWin single;
    single.Prepare(QStringLiteral("Client"), Write("only\n"));
    EXPECT_FALSE(single.pBtn()->isEnabled());
    EXPECT_FALSE(single.nBtn()->isEnabled());
}

TEST_F(ImportWinTest, TheListManagersTimekeeperImportGoesThroughTheWindowIntoTimekeepers)
{
    ScriptedPrompter::Scope scope;
    // First name, last name, code; the third row spells the first's name
    // otherwise, so the file holds two timekeepers of one name and both are
    // kept; the fourth has no code.
    const QString file = Write("Mary Ann\tSmith\tMS\nBo\tLi\tBL\nmary ann\tsmith\tMS2\nNo\tCode\t\n");
    chooser->answers.push_back(file);
    int target = -2;
    const RunnerScope runner([&](ImportWin& w) {
        target = w.ImportToPM()->currentIndex();
        w.btns()->OKBtn()->click();
    });

    ListImport(dialogs).ImportListFile(ListKind::Timekeepers);

    EXPECT_EQ(target, ListFieldMatch::kTimekeepers);
    EXPECT_EQ(Rows(QStringLiteral("SELECT us_Name || '|' || us_FirstName || '|' || us_LastName || '|' || us_ExtrnRef "
                                  "FROM UserTable ORDER BY 1")),
              (QStringList{QStringLiteral("Bo Li|Bo|Li|BL"), QStringLiteral("Mary Ann Smith|Mary Ann|Smith|MS"),
                           QStringLiteral("mary ann smith|mary ann|smith|MS2")}));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 0);
    EXPECT_EQ(scope->Messages(), QStringList{QStringLiteral("Timekeeper list: 3 added, 0 overwritten, 1 skipped, 0 "
                                                            "could not be saved. Skipped listings had no first name, "
                                                            "no code or a name in use.")});
}

TEST_F(ImportWinTest, AFileThatIsNoListIsRefusedWithAMessageWhereverItIsImported)
{
    const QByteArray prose("Dear Sir,\nplease find the list attached.\nRegards\n");
    const QString told = QStringLiteral("The file \"list.txt\" is not a billing category list file: most of its lines "
                                        "are not 3 or more values separated by tabs. Nothing was imported.");
    {
        ScriptedPrompter::Scope scope;
        ImportWin window;
        window.Prepare(QStringLiteral("Category"), Write(prose));
        window.btns()->OKBtn()->click();
        EXPECT_EQ(scope->Messages(), QStringList{told});
    }
    {
        // The automatic import tells it at once and goes on as for a file
        // it could not read.
        ScriptedPrompter::Scope scope;
        EXPECT_FALSE(ListImport(dialogs).HandleAutoTextListImport(Write(prose), ListKind::Categories));
        EXPECT_EQ(scope->Messages(), QStringList{told});
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BillCatTable WHERE bc_ID > 0")), 0);
}
