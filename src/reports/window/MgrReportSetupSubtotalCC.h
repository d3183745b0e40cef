#pragma once

#include "core/PrefsIndex.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

// The subtotal options of the report setup dialog: the button that opens
// the chooser of the items to subtotal and the "Break after subtotals" box.
// The panel shows the two, keeps the box in BoolPrefs 95 (read when it is
// made, written on every click) and hands a press on the button to its
// dialog through SubsetSelect; the dialog sets the caption, decides the
// enabling and reads PageBreakSetting when it makes the report.
class MgrReportSetupSubtotalCC : public QWidget {
    Q_OBJECT

public:
    // "Break after subtotals", shared with the invoice setup's box.
    static constexpr Prefs::BoolPref kPageBreakPref = Prefs::kPageBreaksAfterSubtotals;

    explicit MgrReportSetupSubtotalCC(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* SubsetSelectBtn() const { return m_subsetSelect; }
    [[nodiscard]] QCheckBox* PageBreakChk() const { return m_pageBreak; }

    void EnablePageBreak(bool enable);
    void EnableSubSelectBtn(bool enable);
    // True only when the box is enabled and checked: a disabled box keeps
    // its check but asks for no page breaks.
    [[nodiscard]] bool PageBreakSetting() const;
    [[nodiscard]] static bool PageBreakSettingFor(bool enabled, bool checked) { return enabled && checked; }
    // An empty caption hides the button: a button with nothing to choose
    // is not shown blank.
    void SetBtnCaption(const QString& caption);
    // Checks or unchecks the box without touching the preference (only the
    // user's clicks store it).
    void SetPageBreakCheck(bool checked);

signals:
    // The button was pressed; the report setup dialog answers with its
    // subset chooser, any other owner leaves it unconnected.
    void SubsetSelect();

private:
    QPushButton* m_subsetSelect;
    QCheckBox* m_pageBreak;
};
