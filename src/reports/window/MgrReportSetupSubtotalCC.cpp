/*
 * Offers a check box for page breaks after subtotals and a button for choosing subsets. The box
 * starts from a stored preference and writes it back when clicked; the button only raises
 * SubsetSelect for the owner to act on. The owner enables both controls and gives the button its
 * caption, which also decides whether it shows.
 */
#include "reports/window/MgrReportSetupSubtotalCC.h"

#include "core/Prefs.h"
#include "core/Trail.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>

MgrReportSetupSubtotalCC::MgrReportSetupSubtotalCC(QWidget* parent) : QWidget(parent)
{
    const QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);

    m_pageBreak = new QCheckBox(tr("Break after subtotals"), this);
    m_pageBreak->setToolTip(tr("Add page breaks after subtotal sections"));
    m_pageBreak->setFont(small);
    m_pageBreak->setMinimumWidth(134);
    m_pageBreak->setChecked(Prefs::BoolPrefs(kPageBreakPref));
    // Listens to clicked, not toggled: setChecked does not emit it, so SetPageBreakCheck changes
    // the box without changing the preference.
    connect(m_pageBreak, &QCheckBox::clicked, this, [](bool checked) {
        TrailHandler("ReportSetupDlg.PageBreakChk.Action",
                     [&] { Prefs::BoolPrefs(kPageBreakPref) = checked; });
    });

    m_subsetSelect = new QPushButton(this);
    m_subsetSelect->setFont(small);
    // Keeps Return in the surrounding dialog from pressing this button merely because it has the
    // focus.
    m_subsetSelect->setAutoDefault(false);
    m_subsetSelect->setMinimumWidth(155);
    // Without a caption (no items to choose for the sort) the button is not
    // shown; its room stays, so the box beside it does not move.
    QSizePolicy policy = m_subsetSelect->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_subsetSelect->setSizePolicy(policy);
    m_subsetSelect->hide();
    connect(m_subsetSelect, &QPushButton::clicked, this,
            [this] { TrailHandler("ReportSetupDlg.SubsetSelectBtn.Action", [&] { emit SubsetSelect(); }); });

    // The box from 51 pixels in, the button at 213: in that order across.
    auto* row = new QHBoxLayout(this);
    // The margin of 51, the box's minimum width of 134 and the spacing of 28 add up to 213; a
    // wider box moves the button further right.
    row->setContentsMargins(51, 14, 51, 14);
    row->setSpacing(28);
    row->addWidget(m_pageBreak);
    row->addWidget(m_subsetSelect);
    row->addStretch(1);
    // Tab goes from the button to the box, against their order on screen.
    setTabOrder(m_subsetSelect, m_pageBreak);
}

void MgrReportSetupSubtotalCC::EnablePageBreak(bool enable)
{
    m_pageBreak->setEnabled(enable);
}

void MgrReportSetupSubtotalCC::EnableSubSelectBtn(bool enable)
{
    m_subsetSelect->setEnabled(enable);
}

bool MgrReportSetupSubtotalCC::PageBreakSetting() const
{
    // Asks whether the box is enabled relative to this widget, so disabling a surrounding window
    // does not alter the answer.
    return PageBreakSettingFor(m_pageBreak->isEnabledTo(this), m_pageBreak->isChecked());
}

void MgrReportSetupSubtotalCC::SetBtnCaption(const QString& caption)
{
    m_subsetSelect->setText(caption);
    m_subsetSelect->setHidden(caption.isEmpty());
}

void MgrReportSetupSubtotalCC::SetPageBreakCheck(bool checked)
{
    m_pageBreak->setChecked(checked);
}
