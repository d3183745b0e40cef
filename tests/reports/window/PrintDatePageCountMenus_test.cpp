#include "core/Prefs.h"
#include "core/StringUtils.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/PrintDatePageCountMenus.h"
#include "reports/window/ReportMenuBar.h"
#include "support/ScriptedPrompter.h"
#include "support/DateForms.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLocale>
#include <QWidget>

#include <memory>

namespace pdpc = PrintDatePageCountMenus;

namespace {

QStringList footerMenuCaptions(const pdpc::Submenu& submenu)
{
    QStringList texts;
    for (const pdpc::SubmenuItem& item : submenu.items)
        texts.append(item.caption);
    return texts;
}

std::vector<std::optional<bool>> footerMenuChecks(const pdpc::Submenu& submenu)
{
    std::vector<std::optional<bool>> marks;
    for (const pdpc::SubmenuItem& item : submenu.items)
        marks.push_back(item.checked);
    return marks;
}

// Dates in a fixed locale for the length of a test.
class PrintDatePageCountMenusTest : public testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_pageWord = Prefs::StringPrefs(Prefs::kPageWord);
        m_printWord = Prefs::StringPrefs(Prefs::kPrintDateWord);
        Prefs::StringPrefs(Prefs::kPageWord) = QStringLiteral("Page");
        Prefs::StringPrefs(Prefs::kPrintDateWord) = QStringLiteral("Printed");
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::system());
        Prefs::StringPrefs(Prefs::kPageWord) = m_pageWord;
        Prefs::StringPrefs(Prefs::kPrintDateWord) = m_printWord;
    }

    QString m_pageWord;
    QString m_printWord;
};

} // namespace

TEST_F(PrintDatePageCountMenusTest, PageCountSamplesAndTheCheckOfTheReportsStyle)
{
    const pdpc::Submenu menu = pdpc::BuildPageCountMenu(QStringLiteral("Page"), 3);
    EXPECT_EQ(menu.menuName, QStringLiteral("PageCountMenu"));
    EXPECT_EQ(footerMenuCaptions(menu), QStringList({QStringLiteral("None"), QStringLiteral("1"), QStringLiteral("Page 1"), QStringLiteral("1/3"), QStringLiteral("Page 1/3")}));
    EXPECT_EQ(menu.items.front().name, QStringLiteral("pcsub0"));
    EXPECT_EQ(menu.items.back().name, QStringLiteral("pcsub4"));
    EXPECT_TRUE(menu.enableItems);

    const std::optional<bool> on = true;
    const std::optional<bool> off = false;
    const std::optional<bool> left;
    const struct {
        std::optional<int> style;
        std::vector<std::optional<bool>> marks;
    } cases[] = {
        {0, {on, off, off, off, off}},     {1, {off, on, off, off, off}}, {3, {off, off, off, on, off}},
        {4, {off, off, off, off, on}},     {std::nullopt, {left, left, left, left, left}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(footerMenuChecks(pdpc::BuildPageCountMenu(QStringLiteral("Pg."), c.style)), c.marks)
            << c.style.value_or(-1);
    EXPECT_EQ(footerMenuCaptions(pdpc::BuildPageCountMenu(QStringLiteral("Pg."), 1)),
              QStringList({QStringLiteral("None"), QStringLiteral("1"), QStringLiteral("Pg. 1"), QStringLiteral("1/3"), QStringLiteral("Pg. 1/3")}));
}

// The short print date is the date preference's own form.
TEST_F(PrintDatePageCountMenusTest, TheShortPrintDateIsTheDatePreferencesForm)
{
    const QDate date(2026, 8, 18);
    for (const DateForm& form : kDateForms) {
        const UsingDateForm using_(form);
        EXPECT_EQ(pdpc::PrintDateText(date, 1), InPrintForm(date, form)) << form.name;
    }
}

TEST_F(PrintDatePageCountMenusTest, PrintDateSamplesInTheThreeDateStyles)
{
    const QDate date(2026, 3, 5);
    EXPECT_EQ(pdpc::PrintDateText(date, 1), QStringLiteral("3/5/2026"));
    EXPECT_EQ(pdpc::PrintDateText(date, 2), QStringLiteral("Thu, Mar 5, 2026"));
    EXPECT_EQ(pdpc::PrintDateText(date, 3), QStringLiteral("Thursday, March 5, 2026"));
    EXPECT_TRUE(pdpc::PrintDateText(date, 0).isEmpty());

    const pdpc::Submenu menu = pdpc::BuildPrintDateMenu(QStringLiteral("Printed"), date, 2);
    EXPECT_EQ(menu.menuName, QStringLiteral("PrintDateMenu"));
    EXPECT_EQ(footerMenuCaptions(menu),
              QStringList({QStringLiteral("None"), QStringLiteral("Printed 3/5/2026"), QStringLiteral("Printed Thu, Mar 5, 2026"), QStringLiteral("Printed Thursday, March 5, 2026")}));
    EXPECT_EQ(footerMenuChecks(menu), (std::vector<std::optional<bool>>{false, false, true, false}));
    EXPECT_FALSE(menu.enableItems);
    EXPECT_EQ(footerMenuChecks(pdpc::BuildPrintDateMenu(QStringLiteral("x"), date, 0)),
              (std::vector<std::optional<bool>>{true, false, false, false}))
        << "a report without a print date shows None ticked";
    EXPECT_EQ(footerMenuChecks(pdpc::BuildPrintDateMenu(QStringLiteral("x"), date, std::nullopt)),
              (std::vector<std::optional<bool>>(4)));

    // From the stored prefix and today.
    ReportControl report(1);
    report.Page.PrintDateType = 3;
    const pdpc::Submenu stored = pdpc::BuildPrintDateMenu(&report);
    EXPECT_EQ(stored.items[3].caption, QStringLiteral("Printed ") + pdpc::PrintDateText(QDate::currentDate(), 3));
    EXPECT_EQ(stored.items[3].checked, std::optional<bool>(true));
}

TEST_F(PrintDatePageCountMenusTest, TheBarShowsTheSamplesAndTheChecks)
{
    QWidget window;
    ReportMenuBar bar(&window);
    ReportMenuEnabling::Result disabled;
    disabled.items[QStringLiteral("pcsub2")].enabled = false;
    bar.Apply(disabled);

    pdpc::ApplySubmenu(bar, pdpc::BuildPageCountMenu(QStringLiteral("R&D"), 2));
    EXPECT_EQ(StringUtils::FromMenuText(bar.Item(QStringLiteral("pcsub2"))->text()), QStringLiteral("R&D 1"));
    EXPECT_TRUE(bar.Item(QStringLiteral("pcsub2"))->isEnabled());
    EXPECT_TRUE(bar.Item(QStringLiteral("pcsub2"))->isChecked());
    EXPECT_FALSE(bar.Item(QStringLiteral("pcsub1"))->isChecked());
    EXPECT_EQ(StringUtils::FromMenuText(bar.Item(QStringLiteral("pcsub0"))->text()), QStringLiteral("None"));
    EXPECT_EQ(StringUtils::FromMenuText(bar.Item(QStringLiteral("pcsub5"))->text()), QStringLiteral("Prefix..."));

    // No report: the captions change, the marks stay.
    pdpc::ApplySubmenu(bar, pdpc::BuildPageCountMenu(nullptr));
    EXPECT_EQ(StringUtils::FromMenuText(bar.Item(QStringLiteral("pcsub4"))->text()), QStringLiteral("Page 1/3"));
    EXPECT_TRUE(bar.Item(QStringLiteral("pcsub2"))->isChecked());
}

TEST_F(PrintDatePageCountMenusTest, ChoosingAStyleStoresItAndMovesTheCheck)
{
    const struct {
        pdpc::FooterKind kind;
        int stored;
        int chosen;
        const char* uncheck;
        const char* check;
        bool changed;
    } cases[] = {
        {pdpc::FooterKind::PrintDate, 0, 2, "pdsub0", "pdsub2", true},
        {pdpc::FooterKind::PrintDate, 2, 2, "", "pdsub2", false},
        {pdpc::FooterKind::PrintDate, 3, 0, "pdsub3", "pdsub0", true},
        {pdpc::FooterKind::PageCount, 1, 4, "pcsub1", "pcsub4", true},
        {pdpc::FooterKind::PageCount, 0, 0, "", "pcsub0", false},
        {pdpc::FooterKind::PageCount, 2, 3, "pcsub2", "pcsub3", true},
    };
    ScriptedPrompter::Scope prompter;
    for (const auto& c : cases) {
        ReportControl report(1);
        int& style = c.kind == pdpc::FooterKind::PrintDate ? report.Page.PrintDateType : report.Page.PageCountType;
        style = c.stored;
        const pdpc::ChoiceOutcome outcome = pdpc::ChooseFooterItem(&report, c.kind, c.chosen);
        SCOPED_TRACE(c.check);
        EXPECT_EQ(style, c.chosen);
        EXPECT_EQ(outcome.uncheckItem, QString::fromLatin1(c.uncheck));
        EXPECT_EQ(outcome.checkItem, QString::fromLatin1(c.check));
        EXPECT_EQ(outcome.layoutChanged, c.changed);
        EXPECT_EQ(outcome.fieldID, c.kind == pdpc::FooterKind::PrintDate ? FieldId::PrintDate : FieldId::PageCount);
        EXPECT_EQ(outcome.rebuildMenu, c.chosen != 0);
        EXPECT_EQ(outcome.showFooterField, c.chosen != 0);
        EXPECT_EQ(outcome.removeFooterField, c.chosen == 0);
    }
    EXPECT_TRUE(prompter->Log().empty());

    // Without a report nothing happens; "None" chosen on a style of 0 gets the mark.
    const pdpc::ChoiceOutcome none = pdpc::ChooseFooterItem(nullptr, pdpc::FooterKind::PageCount, 2);
    EXPECT_TRUE(none.checkItem.isEmpty());
    EXPECT_FALSE(none.rebuildMenu || none.showFooterField || none.removeFooterField);

    QWidget window;
    ReportMenuBar bar(&window);
    ReportControl report(1);
    report.Page.PrintDateType = 2;
    pdpc::ApplySubmenu(bar, pdpc::BuildPrintDateMenu(&report));
    EXPECT_FALSE(bar.Item(QStringLiteral("pdsub0"))->isChecked());
    pdpc::ApplyChoice(bar, pdpc::ChooseFooterItem(&report, pdpc::FooterKind::PrintDate, 0));
    EXPECT_TRUE(bar.Item(QStringLiteral("pdsub0"))->isChecked());
    pdpc::ApplyChoice(bar, pdpc::ChooseFooterItem(&report, pdpc::FooterKind::PrintDate, 1));
    pdpc::ApplySubmenu(bar, pdpc::BuildPrintDateMenu(&report));
    EXPECT_FALSE(bar.Item(QStringLiteral("pdsub0"))->isChecked());
    EXPECT_TRUE(bar.Item(QStringLiteral("pdsub1"))->isChecked());
}

TEST_F(PrintDatePageCountMenusTest, PrefixIsAskedAndKeptOnlyWhenAnswered)
{
    ReportControl report(1);
    report.Page.PrintDateType = 1;
    report.Page.PageCountType = 0;
    ScriptedPrompter::Scope prompter;
    prompter->AnswerText(QStringLiteral("Druck"));
    const pdpc::ChoiceOutcome answered = pdpc::ChooseFooterItem(&report, pdpc::FooterKind::PrintDate, 4);
    ASSERT_EQ(prompter->Log().size(), 1u);
    EXPECT_EQ(prompter->Log()[0].request.prompt, QStringLiteral("Print date prefix"));
    EXPECT_EQ(prompter->Log()[0].request.defaultText, QStringLiteral("Printed"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kPrintDateWord), QStringLiteral("Druck"));
    EXPECT_TRUE(answered.rebuildMenu);
    EXPECT_TRUE(answered.showFooterField);
    EXPECT_FALSE(answered.layoutChanged || answered.removeFooterField);
    EXPECT_TRUE(answered.checkItem.isEmpty());
    EXPECT_EQ(report.Page.PrintDateType, 1);
    EXPECT_EQ(pdpc::BuildPrintDateMenu(&report).items[1].caption.left(6), QStringLiteral("Druck "));

    // Cancel (an empty answer) changes nothing.
    const pdpc::ChoiceOutcome cancelled = pdpc::ChooseFooterItem(&report, pdpc::FooterKind::PageCount, 5);
    ASSERT_EQ(prompter->Log().size(), 2u);
    EXPECT_EQ(prompter->Log()[1].request.prompt, QStringLiteral("Page count prefix"));
    EXPECT_EQ(prompter->Log()[1].request.defaultText, QStringLiteral("Page"));
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageWord), QStringLiteral("Page"));
    EXPECT_FALSE(cancelled.rebuildMenu || cancelled.showFooterField);

    // A new prefix for a kind the report does not show rebuilds the samples but adds no field.
    prompter->AnswerText(QStringLiteral("Seite"));
    const pdpc::ChoiceOutcome noField = pdpc::ChooseFooterItem(&report, pdpc::FooterKind::PageCount, 5);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageWord), QStringLiteral("Seite"));
    EXPECT_TRUE(noField.rebuildMenu);
    EXPECT_FALSE(noField.showFooterField);
    EXPECT_EQ(report.Page.PageCountType, 0);
}
