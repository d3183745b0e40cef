#pragma once

#include "reports/engine/FieldId.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QObject;
class ReportControl;
class ReportMenuBar;

// The Print Date and Page Count submenus of Report > Add Footer Field: their
// live samples and check marks, and what choosing one of their items does
// to the report. The footer field itself (shown, re-formatted or removed)
// is the window's to change, as the choice's outcome tells it.
namespace PrintDatePageCountMenus {

enum class FooterKind { PrintDate, PageCount };

struct SubmenuItem {
    QString name;                 // "pdsub1", "pcsub3", ...
    QString caption;              // as shown, before menu escaping
    std::optional<bool> checked;  // unset: left as it was
};

struct Submenu {
    QString menuName;             // "PrintDateMenu" or "PageCountMenu"
    std::vector<SubmenuItem> items;
    bool enableItems = false;     // the Page Count samples are enabled as they are built
};

// A date as the print-date footer field shows it: 1 short, 2 abbreviated
// (the long form with short month and day names), 3 long; empty for any
// other style.
[[nodiscard]] QString PrintDateText(const QDate& date, int printDateType);

// The Print Date items: "None" (pdsub0), then the samples (pdsub1 to
// pdsub3): the prefix, a space and the date in each style; the item of the
// report's style (0: none) is checked and the others unchecked. No style
// (no report found): no check changes.
[[nodiscard]] Submenu BuildPrintDateMenu(const QString& prefix, const QDate& today,
                                         std::optional<int> printDateType);
// The Page Count items: "None" (pcsub0), then the samples (pcsub1 to
// pcsub4): "1", prefix + " 1", "1/3", prefix + " 1/3"; checks as above from
// the page-count style.
[[nodiscard]] Submenu BuildPageCountMenu(const QString& prefix, std::optional<int> pageCountType);

// The same from the stored prefixes, today's date and the window's report
// (nullptr when the registry no longer holds it).
[[nodiscard]] Submenu BuildPrintDateMenu(const ReportControl* report);
[[nodiscard]] Submenu BuildPageCountMenu(const ReportControl* report);

// Sets the submenu's captions, checks and enabling on the window's bar.
void ApplySubmenu(ReportMenuBar& bar, const Submenu& submenu);

// What choosing an item asks of the window.
struct ChoiceOutcome {
    bool rebuildMenu = false;       // build this kind's submenu again (Build*Menu, ApplySubmenu)
    bool showFooterField = false;   // show, make or re-format the footer field fieldID
    bool removeFooterField = false; // take the field fieldID off the page and out of the field specs
    bool layoutChanged = false;     // the report's style changed: the layout is modified
    FieldId fieldID = FieldId::PageCount;
    QString uncheckItem;            // the check mark moves from this item ...
    QString checkItem;              // ... to this one (empty: no move)
};

// Choosing item `number` of a kind's submenu (pdsub0-4 or pcsub0-5; the
// number is the item name's digit). "Prefix..." (4 for the print date, 5
// for the page count) asks for a new prefix through the prompter, offering
// the stored one, and stores a non-empty answer; an empty answer (or
// Cancel) changes nothing. Any other number stores the report's style and
// moves the check mark; nothing happens without a report.
ChoiceOutcome ChooseFooterItem(ReportControl* report, FooterKind kind, int number, QObject* promptParent = nullptr);

// Moves the check mark as the outcome says.
void ApplyChoice(ReportMenuBar& bar, const ChoiceOutcome& outcome);

} // namespace PrintDatePageCountMenus
