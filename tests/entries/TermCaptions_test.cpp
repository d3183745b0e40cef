// The words of the data viewer and the entry editor follow the user's
// terms and legal mode, and the viewer's headings are never cut.
#include "EntryEditTestFile.h"

#include "entries/DataViewSettings.h"
#include "entries/DataViewTable.h"
#include "entries/DataViewWin.h"
#include "entries/EntryEditDlg.h"
#include "support/ShownTexts.h"

#include <QHeaderView>
#include <algorithm>
#include <QStyle>
#include <QTableView>

namespace {

// One set of terms to try. project and employee are stored and then looked for in the windows;
// client is stored as a preference but not searched for.
struct TermMode {
    const char* name;
    bool legal;
    const char* client;
    const char* project;
    const char* employee;
    QStringList otherWords; // words of the other mode, never shown
};

const TermMode kTermModes[] = {
    {"plain", false, "Client", "Project", "Employee", {QStringLiteral("Matter")}},
    {"legal", true, "Customer", "Matter", "Timekeeper", {QStringLiteral("Project"), QStringLiteral("Employee")}},
};

class TermCaptionsTest : public EntryEditTestFile {
protected:
    // 1.5 hours at 50 make 75. The amounts are spelled out because Store writes what it is given.
    // The base constructor has already run at this point, so research holds a real category id.
    int activity = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75});

    // Sets the preferences the windows take their words from. The tests call it before building a
    // window, so that the window is made under the mode being checked.
    static void Use(const TermMode& mode)
    {
        Prefs::BoolPrefs(Prefs::kLegalTerms) = mode.legal;
        Prefs::StringPrefs(Prefs::kClientTerm) = QString::fromLatin1(mode.client);
        Prefs::StringPrefs(Prefs::kProjectTerm) = QString::fromLatin1(mode.project);
        Prefs::StringPrefs(Prefs::kEmployeeTerm) = QString::fromLatin1(mode.employee);
    }

    // Checks both directions: no shown text may name a word of the other mode, and the mode's own
    // words must each turn up at least once. In legal mode "Project" and "Employee" must find
    // nothing, while "Matter" and "Timekeeper" must find something. Without the second half a
    // window with no texts would pass.
    static void ExpectOnlyTheModesWords(const QWidget& window, const TermMode& mode)
    {
        const QStringList texts = ShownTexts(window);
        for (const QString& other : mode.otherWords)
            EXPECT_EQ(Naming(texts, other), QStringList()) << window.windowTitle().toStdString();
        for (const char* word : {mode.project, mode.employee})
            EXPECT_NE(Naming(texts, QString::fromLatin1(word)), QStringList())
                << window.windowTitle().toStdString() << " names " << word;
    }
};

} // namespace

TEST_F(TermCaptionsTest, TheViewerAndTheEditorSayTheWordsOfTheMode)
{
    for (const TermMode& mode : kTermModes) {
        SCOPED_TRACE(mode.name);
        Use(mode);
        {
            DataViewWin viewer;
            viewer.show();
            viewer.ShowData(DataViewSettings{});
            ExpectOnlyTheModesWords(viewer, mode);
        }
        {
            EntryEditDlg editor(*Load(activity));
            editor.show();
            ExpectOnlyTheModesWords(editor, mode);
        }
    }
}

TEST_F(TermCaptionsTest, EveryHeadingOfTheViewerIsAtLeastAsWideAsItsText)
{
    for (const TermMode& mode : kTermModes) {
        SCOPED_TRACE(mode.name);
        Use(mode);
        // Two widths, so the headings are measured with less and with more room to share out.
        for (const int width : {640, 900}) {
            DataViewWin viewer;
            viewer.resize(width, 400);
            viewer.show();
            viewer.ShowData(DataViewSettings{});
            const QHeaderView* header = viewer.lb()->horizontalHeader();
            // The style's margin counts once on each side of the text: a margin of 4 adds 8.
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int section = 0; section < header->count(); ++section) {
                const QString text = header->model()->headerData(section, Qt::Horizontal).toString().trimmed();
                if (text.isEmpty())
                    continue;
                // The style's own measure of the heading, the way it draws it.
                const int needed =
                    std::max(header->fontMetrics().horizontalAdvance(text) + margins, header->sectionSizeHint(section));
                // needed is the larger of two measures. A text 60 wide with margins of 8 needs 68,
                // but a size hint of 75 raises that to 75. A wider section is fine, a narrower one
                // is not.
                EXPECT_GE(header->sectionSize(section), needed) << text.toStdString() << " at " << width;
            }
        }
    }
}
