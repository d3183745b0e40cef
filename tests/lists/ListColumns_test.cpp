// The list manager's columns (headings, widths texts, presets) and the
// lists' font, as the window takes them.
#include "core/Prefs.h"
#include "lists/ListColumns.h"
#include "support/TempFolders.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Preferences and the font chooser are reached through static calls, so what one test sets would
// still be there for the next. Preferences are therefore reset on both sides of each test.
class ListColumnsTest : public ::testing::Test {
protected:
    ListColumnsTest() { Prefs::ResetArrays(); }
    ~ListColumnsTest() override
    {
        ListFontChooser::Set(nullptr);
        Prefs::ResetArrays();
    }
    // A member is built before the constructor's body and destroyed after the destructor's, so the
    // folders exist during both resets.
    TempFolders folders;
};

// Answers the font chooser from the test and notes the font it opened on.
class ScriptedFontChooser final : public ListFontChooser {
public:
    // Empty means Cancel, and it starts empty, so a new chooser cancels until a test gives it a
    // font.
    std::optional<QFont> answer;
    // Holds one font per opening in call order, cancelled openings included, so index 2 is the
    // third opening.
    QList<QFont> openedOn;
    std::optional<QFont> ChooseFont(const QFont& current, QWidget*) override
    {
        openedOn << current;
        return answer;
    }
};

} // namespace

// Each case stores a widths text and reads it back through the current columns. Customer and Fee
// replace the client and rate terms, so a heading that ignored the preferences would show up.
TEST_F(ListColumnsTest, HeadingsAndWidthsTextFollowTheListAndThePreferences)
{
    Prefs::StringPrefs(Prefs::kClientTerm) = QStringLiteral("Customer");
    Prefs::StringPrefs(Prefs::kRateTerm) = QStringLiteral("Fee");
    struct Case {
        int list;
        bool clientCodes;
        const char* stored;
        QStringList headings;
        // The text as read back, with one field per column. The first field is always 20 and the
        // last 0, whatever was stored. For list 1, "5,40%, *,90" has four fields for five columns:
        // 5 becomes 20, the middle three stay, space included, and 0 is added. With three columns,
        // "20,40%,30%,0" keeps only 40% between the two ends.
        const char* widths;
    } cases[] = {
        {0, false, "", {QStringLiteral(" "), QStringLiteral("Customer"), QStringLiteral("")}, "20,,0"},
        {0, true, "", {QStringLiteral(" "), QStringLiteral("Customer"), QStringLiteral("Client code"), QStringLiteral("")}, "20,,,0"},
        {1, false, "", {QStringLiteral(" "), QStringLiteral("Customer"), QStringLiteral("Project"), QStringLiteral("Job number"), QStringLiteral("")}, "20,,,,0"},
        {2, false, "", {QStringLiteral(" "), QStringLiteral("Category"), QStringLiteral("Type"), QStringLiteral("Fee"), QStringLiteral("")}, "20,,,,0"},
        {3, false, "", {QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("Percentage"), QStringLiteral("")}, "20,,,0"},
        {4, false, "", {QStringLiteral(" "), QStringLiteral("Name"), QStringLiteral("Code"), QStringLiteral("")}, "20,,,0"},
        // A text stored while client codes were off, read with them on: the
        // stored "0" falls on the code column.
        {0, true, "20,50%, 0", {QStringLiteral(" "), QStringLiteral("Customer"), QStringLiteral("Client code"), QStringLiteral("")}, "20,50%, 0,0"},
        {0, false, "20,40%,30%,0", {QStringLiteral(" "), QStringLiteral("Customer"), QStringLiteral("")}, "20,40%,0"},
        {1, false, "5,40%, *,90", {QStringLiteral(" "), QStringLiteral("Customer"), QStringLiteral("Project"), QStringLiteral("Job number"), QStringLiteral("")}, "20,40%, *,90,0"},
        {5, false, "", {}, ""},
        {-1, false, "", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + " " + c.stored);
        // Has to be set before the reads, because it decides whether list 0 has three columns or
        // four.
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = c.clientCodes;
        // Empty texts are stored too, so a case never reads the widths an earlier case left for
        // the same list. Lists 5 and -1 do not exist; storing to them must still leave an empty
        // answer.
        ListColumns::StoreWidths(c.list, QString::fromLatin1(c.stored));
        EXPECT_EQ(ListColumns::Headings(c.list), c.headings);
        EXPECT_EQ(ListColumns::ColumnCount(c.list), c.headings.size());
        EXPECT_EQ(ListColumns::WidthsText(c.list), QString::fromLatin1(c.widths));
    }
}

// Pixels works from its three arguments alone, so no preference is set here.
TEST_F(ListColumnsTest, WidthsTextsBecomePixels)
{
    // Fixed and percentage widths are taken first, and "*" or empty fields share what is left.
    // With 220 available, 50% is 110 and "*" gets 220 - 20 - 110 = 90. With 221, two empty fields
    // share 201 as 101 and 100, the odd pixel going to the first.
    struct Case {
        const char* text;
        // May be more than the fields in the text. "20,x%,*" has three fields for four columns:
        // the unreadable percentage gives 0, and "*" and the absent fourth column share 80 as 40
        // each.
        int columns;
        // Percentages are of this whole width, not of what the fixed columns leave. A fixed width
        // may exceed it: 500 out of 100 stays 500, and "*" then gets 0 rather than a negative
        // width.
        int available;
        QVector<int> pixels;
    } cases[] = {
        {"20,50%, *, 0", 4, 220, {20, 110, 90, 0}},
        {"20,,,0", 4, 221, {20, 101, 100, 0}},
        {"33%,33%,*, 0", 4, 300, {99, 99, 102, 0}},
        {"100%, 0", 2, 300, {300, 0}},
        {"20,500,*,0", 4, 100, {20, 500, 0, 0}},
        {"20,x%,*", 4, 100, {20, 0, 40, 40}},
        // A width no column can have, as a hostile settings file may hold
        // it, is no width at all.
        {"20,1e20,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,-1e20,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,1e20%,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,-1e20%,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,2147483648,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,inf,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,nan,*,0", 4, 100, {20, 0, 80, 0}},
        {"20,2000000000,2000000000,0", 4, 100, {20, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ListColumns::Pixels(QString::fromLatin1(c.text), c.columns, c.available), c.pixels);
    }
    struct Preset {
        int columns;
        // Empty where there is no preset for that number of columns, as with 1 and 5.
        std::optional<QString> text;
    } presets[] = {{2, QStringLiteral("100%, 0")}, {3, QStringLiteral("50%, *, 0")}, {4, QStringLiteral("33%,33%,*, 0")}, {5, std::nullopt}, {1, std::nullopt}};
    for (const Preset& p : presets)
        EXPECT_EQ(ListColumns::Preset(p.columns), p.text) << p.columns;
}

TEST_F(ListColumnsTest, AHeaderTakesTheWidthsAndGivesThemBack)
{
    // Five columns, as many as list 1 has, so the text can later be stored for that list without
    // being cut or filled up.
    QStandardItemModel model(1, 5);
    QTableView view;
    view.setModel(&model);
    QHeaderView& header = *view.horizontalHeader();
    // Of 400 pixels, 50% gives 200, and "*" gets 400 - 20 - 200 - 90 = 90, the same as the fixed
    // column beside it.
    ListColumns::Apply(header, QStringLiteral("20,50%, *,90,0"), 400);
    // The header gives back plain pixels; the percentage and the star are not recovered.
    EXPECT_EQ(ListColumns::CurrentText(header), QStringLiteral("20,200,90,90,0"));
    // The 20 and the 90 are fixed, so the user cannot drag them, while the percentage column stays
    // adjustable.
    EXPECT_EQ(header.sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(header.sectionResizeMode(1), QHeaderView::Interactive);
    EXPECT_EQ(header.sectionResizeMode(3), QHeaderView::Fixed);

    // The text kept at closing is where the next load starts.
    ListColumns::StoreWidths(1, ListColumns::CurrentText(header));
    EXPECT_EQ(ListColumns::WidthsText(1), QStringLiteral("20,200,90,90,0"));
    // Besides the text, each width is also kept as a number in a preference of its own; the first
    // two are checked.
    ListColumns::RecordWidths(1, header);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kProjectListColumn0Width), 20);
    EXPECT_EQ(Prefs::ShortPrefs(Prefs::kProjectListColumn1Width), 200);
}

// Three openings in a row: cancelled, accepted, cancelled again. The second cancel matters because
// by then there is a chosen font to lose.
TEST_F(ListColumnsTest, CancelInTheFontChooserChangesNothing)
{
    auto owned = std::make_unique<ScriptedFontChooser>();
    // Taken before ownership moves to ListFontChooser. Moving a unique_ptr leaves the object where
    // it is, so the reference stays valid while the chooser is installed.
    ScriptedFontChooser& chooser = *owned;
    ListFontChooser::Set(std::move(owned));

    // Nothing chosen yet: the lists use the system's font.
    EXPECT_FALSE(ListColumns::ChangeListFont(nullptr));
    // An empty name and size 0 are how the preferences say that no font has been chosen.
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kListFontName), QString());
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListFontSize), 0);
    EXPECT_EQ(chooser.openedOn.value(0), QApplication::font());

    // QFont::family() gives the family asked for, not the one matched, so the check does not need
    // this font to be installed.
    chooser.answer = QFont(QStringLiteral("DejaVu Serif"), 14);
    EXPECT_TRUE(ListColumns::ChangeListFont(nullptr));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kListFontName), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListFontSize), 14);
    EXPECT_EQ(ListColumns::ListFont().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(ListColumns::ListFont().pointSize(), 14);

    // An empty answer is Cancel again.
    chooser.answer.reset();
    EXPECT_FALSE(ListColumns::ChangeListFont(nullptr));
    // The third opening starts from the font accepted in the second, so the chooser opens on the
    // stored choice.
    EXPECT_EQ(chooser.openedOn.value(2).family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kListFontName), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kListFontSize), 14);
}
