#include "reports/window/PrintDatePageCountMenus.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "reports/engine/ReportControl.h"
#include "reports/window/ReportMenuBar.h"
#include "core/UtilitiesDates.h"

#include <QAction>
#include <QLocale>

namespace PrintDatePageCountMenus {

namespace {

constexpr int kPrintDateStyles = 3; // short, abbreviated, long
constexpr int kPageCountStyles = 4; // num, prefix num, num/total, prefix num/total
constexpr int kPrintDatePrefixItem = 4;
constexpr int kPageCountPrefixItem = 5;

QString pdpcItemName(FooterKind kind, int number)
{
    return (kind == FooterKind::PrintDate ? QStringLiteral("pdsub") : QStringLiteral("pcsub")) +
           QString::number(number);
}

// "None" (style 0) first, then the samples; each item checked exactly when
// it is the report's style, so a report without the field shows "None"
// ticked.
void pdpcCheckSamples(Submenu& submenu, std::optional<int> style)
{
    if (!style)
        return;
    for (std::size_t i = 0; i < submenu.items.size(); ++i)
        submenu.items[i].checked = *style == static_cast<int>(i);
}

SubmenuItem pdpcNoneItem(FooterKind kind)
{
    return {pdpcItemName(kind, 0), QStringLiteral("None"), {}};
}

} // namespace

QString PrintDateText(const QDate& date, int printDateType)
{
    const QLocale locale;
    switch (printDateType) {
    case 1: return Utilities::FullYearDateText(date, locale);
    case 2: {
        QString format = locale.dateFormat(QLocale::LongFormat);
        format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
        format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
        return locale.toString(date, format);
    }
    case 3: return locale.toString(date, QLocale::LongFormat);
    default: return {};
    }
}

Submenu BuildPrintDateMenu(const QString& prefix, const QDate& today, std::optional<int> printDateType)
{
    Submenu submenu;
    submenu.menuName = QStringLiteral("PrintDateMenu");
    submenu.items.push_back(pdpcNoneItem(FooterKind::PrintDate));
    for (int style = 1; style <= kPrintDateStyles; ++style)
        submenu.items.push_back(
            {pdpcItemName(FooterKind::PrintDate, style), prefix + QLatin1Char(' ') + PrintDateText(today, style), {}});
    pdpcCheckSamples(submenu, printDateType);
    return submenu;
}

Submenu BuildPageCountMenu(const QString& prefix, std::optional<int> pageCountType)
{
    Submenu submenu;
    submenu.menuName = QStringLiteral("PageCountMenu");
    submenu.enableItems = true;
    submenu.items.push_back(pdpcNoneItem(FooterKind::PageCount));
    const QString samples[kPageCountStyles] = {QStringLiteral("1"), prefix + QStringLiteral(" 1"),
                                               QStringLiteral("1/3"), prefix + QStringLiteral(" 1/3")};
    for (int style = 1; style <= kPageCountStyles; ++style)
        submenu.items.push_back({pdpcItemName(FooterKind::PageCount, style), samples[style - 1], {}});
    pdpcCheckSamples(submenu, pageCountType);
    return submenu;
}

Submenu BuildPrintDateMenu(const ReportControl* report)
{
    return Trail("ReportWin:BuildPrintDateMenu", [&] {
        return BuildPrintDateMenu(Prefs::StringPrefs(Prefs::kPrintDateWord), QDate::currentDate(),
                                  report ? std::optional<int>(report->Page.PrintDateType) : std::nullopt);
    });
}

Submenu BuildPageCountMenu(const ReportControl* report)
{
    return Trail("ReportWin:BuildPageCountMenu", [&] {
        return BuildPageCountMenu(Prefs::StringPrefs(Prefs::kPageWord),
                                  report ? std::optional<int>(report->Page.PageCountType) : std::nullopt);
    });
}

void ApplySubmenu(ReportMenuBar& bar, const Submenu& submenu)
{
    for (const SubmenuItem& item : submenu.items) {
        QAction* action = bar.Item(item.name);
        if (!action)
            continue;
        // A prefix may hold "&", which a menu would take as a mnemonic.
        action->setText(StringUtils::MenuText(item.caption));
        if (submenu.enableItems)
            action->setEnabled(true);
        if (item.checked)
            action->setChecked(*item.checked);
    }
}

ChoiceOutcome ChooseFooterItem(ReportControl* report, FooterKind kind, int number, QObject* promptParent)
{
    ChoiceOutcome outcome;
    const bool printDate = kind == FooterKind::PrintDate;
    outcome.fieldID = printDate ? FieldId::PrintDate : FieldId::PageCount;

    if (number == (printDate ? kPrintDatePrefixItem : kPageCountPrefixItem)) {
        const Prefs::StringPref pref = printDate ? Prefs::kPrintDateWord : Prefs::kPageWord;
        const QString answer =
            Globals::Ask(printDate ? QStringLiteral("Print date prefix") : QStringLiteral("Page count prefix"),
                         Prefs::StringPrefs(pref), false, {}, 0, promptParent);
        if (answer.isEmpty())
            return outcome;
        Prefs::StringPrefs(pref) = answer;
        outcome.rebuildMenu = true;
        // Without a style the report has no such field to show.
        if (report)
            outcome.showFooterField = (printDate ? report->Page.PrintDateType : report->Page.PageCountType) != 0;
        return outcome;
    }

    const int styles = printDate ? kPrintDateStyles : kPageCountStyles;
    if (!report || number < 0 || number > styles)
        return outcome;
    int& style = printDate ? report->Page.PrintDateType : report->Page.PageCountType;
    if (style != number && style >= 0 && style <= styles)
        outcome.uncheckItem = pdpcItemName(kind, style);
    outcome.checkItem = pdpcItemName(kind, number);
    outcome.layoutChanged = style != number;
    style = number;
    outcome.rebuildMenu = number != 0;
    outcome.showFooterField = number != 0;
    outcome.removeFooterField = number == 0;
    return outcome;
}

void ApplyChoice(ReportMenuBar& bar, const ChoiceOutcome& outcome)
{
    if (QAction* old = bar.Item(outcome.uncheckItem))
        old->setChecked(false);
    if (QAction* chosen = bar.Item(outcome.checkItem))
        chosen->setChecked(true);
}

} // namespace PrintDatePageCountMenus
