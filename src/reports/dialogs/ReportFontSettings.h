#pragma once

#include "reports/engine/ReportLayout.h"
#include "reports/window/ReportFontValues.h"

#include <QList>
#include <QStringList>
#include <utility>

class ReportControl;
class ReportWinController;

// The font dialog's logic for one report window: the values it opened with
// (the report's own and those shown), the values chosen so far, its two
// boxes, the spacing arrows, Apply, Cancel and the answer of OK.
class ReportFontSettings {
public:
    // The column and field sizes, and the title sizes (no 22).
    [[nodiscard]] static QList<int> ColumnSizes();
    [[nodiscard]] static QList<int> TitleSizes();
    // The sizes with the given one added in order when they lack it (a
    // size of 0 or less adds nothing).
    [[nodiscard]] static QList<int> SizesWith(QList<int> sizes, int size);
    // The families with the font added at the end when they lack it
    // (letter case aside); "System" and an empty name add nothing.
    [[nodiscard]] static QStringList FontsWith(QStringList families, const QString& font);

    explicit ReportFontSettings(const ReportControl& report);

    // The report's own values when the dialog opened, empty and 0 included.
    [[nodiscard]] const ReportFontValues& Own() const { return m_own; }
    // The values shown when the dialog opened.
    [[nodiscard]] const ReportFontValues& Opened() const { return m_opened; }

    // The values chosen in the dialog, starting from those shown.
    ReportFontValues Current;
    bool ForceUpdate = false;
    bool MakeDefault = false;

    // OK is enabled when a value differs from the opening ones or the
    // fields' fonts are forced.
    [[nodiscard]] bool OkEnabled() const { return ForceUpdate || !(Current == m_opened); }
    // One step of the line spacing; false (a beep) when Down would reach 0.
    bool StepSpacing(bool up);
    // Apply on the tab shown (0 columns, 1 fields and title): the window's
    // report takes the tab's values, its page is rebuilt and the change is
    // recorded. False (a beep) when the spacing is not above 0.
    bool Apply(int tab, ReportWinController& window);
    // Cancel: when something was applied, the report's own opening values
    // (and its fields' own fonts) come back, the page is rebuilt and the
    // change is recorded; otherwise nothing happens.
    void Cancel(ReportWinController& window);
    // The answer of OK.
    [[nodiscard]] ReportFontAnswer Answer() const;

private:
    ReportFontValues m_own;
    ReportFontValues m_opened;
    // The fields' own fonts and sizes when the dialog opened, in table order.
    QList<std::pair<QString, LayoutNumber>> m_fieldFonts;
    bool m_applied = false;
};
