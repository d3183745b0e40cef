/*
 * Builds the setup dialog, shows the state of DViewSetupChoices in its controls and writes each
 * change of a pop-up straight back to it. A new grouping also refills the sub-sort list and
 * switches the subset button. The controls are filled and the dates set before the signals are
 * connected. OK turns the choices and the two dates into m_result, which init returns to its
 * caller; a dialog left in another way gives no result.
 */
#include "entries/DViewSetup.h"

#include "app/App.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "ui/DateEntryRules.h"
#include "ui/HelpButton.h"
#include "ui/OKCancelCC.h"
#include "ui/StartEndDateCC.h"
#include "ui/XPlatControls.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Designed widths: the long pop-ups, the group pop-up beside its button.
constexpr int kPopupWidth = 299;
constexpr int kGroupPopWidth = 169;
constexpr int kSubsetButtonWidth = 111;

// Replaces the items without telling the handlers. Unblocked, clear would emit -1 and addItems 0,
// and the handler would write position 0 to the preferences before the right position is selected.
// The blocker ends with the function.
void fill(QComboBox* popup, const QStringList& items, int selected)
{
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItems(items);
    popup->setCurrentIndex(selected);
}

} // namespace

// The window flags ask for a title bar only, without the usual close button. Escape still reaches
// QDialog::reject, which is harmless to the result because m_result is set only just before
// accept.
DViewSetup::DViewSetup(QWidget* parent, const QDate& today)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DViewSetup"));
    setWindowTitle(QStringLiteral("Data View Setup"));
    setModal(true);

    m_btns = new OKCancelCC(this);
    // OK can always be pressed.
    m_btns->EnableOKBtn(true);
    // The order of the captions matters: the grid below takes the labels from m_st by index.
    for (const char* caption : {"Include:", "Group by:", "Sub-sort by:"}) {
        auto* label = new XPlatLabel(QString::fromLatin1(caption), this);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_st << label;
    }
    m_includePop = new XPlatPopupMenu(this);
    m_includePop->setObjectName(QStringLiteral("IncludePop"));
    m_includePop->setMinimumWidth(kPopupWidth);
    m_groupPop = new XPlatPopupMenu(this);
    m_groupPop->setObjectName(QStringLiteral("GroupPop"));
    m_groupPop->setMinimumWidth(kGroupPopWidth);
    m_subsetBtn = new XPlatPushbutton(QStringLiteral("Select Subset"), this);
    m_subsetBtn->setObjectName(QStringLiteral("SubsetSelectBtn"));
    // Push buttons in a dialog are auto-default; without this, Enter could open the subset
    // chooser.
    m_subsetBtn->setAutoDefault(false);
    m_subsetBtn->setMinimumWidth(kSubsetButtonWidth);
    m_dates = new StartEndDateCC(this);
    m_subSortPop = new XPlatPopupMenu(this);
    m_subSortPop->setObjectName(QStringLiteral("SubSortPop"));
    m_help = new HelpButton(this);
    if (const App* app = App::Current())
        m_help->HelpID = app->GetHelpID(QStringLiteral("Showing data"));

    auto* rows = new QGridLayout;
    rows->setContentsMargins(20, 14, 20, 6);
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(18);
    rows->setColumnStretch(1, 1);
    rows->addWidget(m_st[0], 0, 0);
    // Spans the two columns that the group pop-up and its button share in the next row.
    rows->addWidget(m_includePop, 0, 1, 1, 2);
    rows->addWidget(m_st[1], 1, 0);
    rows->addWidget(m_groupPop, 1, 1);
    rows->addWidget(m_subsetBtn, 1, 2);
    rows->addWidget(m_st[2], 2, 0);
    rows->addWidget(m_subSortPop, 2, 1, 1, 2);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(11, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(m_help);
    bottom->addWidget(m_btns, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addLayout(rows);
    layout->addWidget(m_dates);
    layout->addLayout(bottom);
    // The window keeps to the size its contents ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(m_includePop, m_groupPop);
    setTabOrder(m_groupPop, m_subsetBtn);
    // The sub-sort pop-up was created after the date fields and would come after them by default;
    // this puts it directly behind the subset button.
    setTabOrder(m_subsetBtn, m_subSortPop);

    // m_choices has already read the preferences, so its positions lie within the lists filled
    // here.
    fill(m_includePop, DViewSetupChoices::IncludeItems(), m_choices.Include());
    fill(m_groupPop, DViewSetupChoices::GroupItems(), m_choices.Group());
    LoadSubSortMenu();
    m_subsetBtn->setEnabled(m_choices.SubsetAllowed());
    const auto [first, last] = DViewSetupChoices::InitialDates(today);
    m_dates->initDates(first, last);

    connect(m_includePop, &QComboBox::currentIndexChanged, this, [this](int position) {
        TrailHandler("DViewSetup.IncludePop.Change", [&] {
            // Position -1 means that nothing is selected; it must not reach the preferences.
            if (position >= 0)
                m_choices.SetInclude(position);
        });
    });
    connect(m_groupPop, &QComboBox::currentIndexChanged, this, [this](int position) { GroupPop_Change(position); });
    connect(m_subSortPop, &QComboBox::currentIndexChanged, this, [this](int position) {
        TrailHandler("DViewSetup.SubSortPop.Change", [&] {
            if (position >= 0)
                m_choices.SetSubSort(position);
        });
    });
    connect(m_subsetBtn, &QPushButton::clicked, this, &DViewSetup::SubsetSelectBtn_Action);
    connect(m_btns, &OKCancelCC::HandleOKPress, this, &DViewSetup::btns_HandleOKPress);
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, &DViewSetup::btns_HandleCancelPress);
}

std::optional<DataViewSettings> DViewSetup::init(QWidget* parent)
{
    return Trail("DViewSetup.init", [&] {
        // Each call starts from the remembered choices, so a subset picked in an earlier dialog is
        // not carried over.
        DViewSetup dialog(parent ? parent : QApplication::activeWindow());
        dialog.exec();
        // The lambda returns a copy, so the settings outlive the dialog they came from.
        return dialog.Result();
    });
}

void DViewSetup::GroupPop_Change(int position)
{
    TrailHandler("DViewSetup.GroupPop.Change", [&] {
        if (position < 0)
            return;
        // Must come first: it rebuilds the sub-sorts and changes the grouping, which the next two
        // calls read.
        m_choices.SetGroup(position);
        LoadSubSortMenu();
        m_subsetBtn->setEnabled(m_choices.SubsetAllowed());
    });
}

void DViewSetup::LoadSubSortMenu()
{
    Trail("DViewSetup.LoadSubSortMenu", [&] {
        // The terms and the kinds both derive from the current grouping, so item i of the pop-up
        // belongs to kinds.at(i).
        fill(m_subSortPop, m_choices.SubSorts(), m_choices.SubSort());
        // Each item carries its sub-sort: the terms may be renamed.
        const QList<DataViewSettings::SubSort>& kinds = m_choices.SubSortList();
        for (int i = 0; i < kinds.size(); ++i)
            m_subSortPop->setItemData(i, static_cast<int>(kinds.at(i)));
    });
}

void DViewSetup::SubsetSelectBtn_Action()
{
    TrailHandler("DViewSetup.SubsetSelectBtn.Action", [&] { m_choices.ChooseSubset(); });
}

void DViewSetup::btns_HandleOKPress()
{
    // A failure leaves the dialog open.
    TrailHandler("DViewSetup.btns.HandleOKPress", [&] {
        // A date the field cannot read is told, never dropped from the range.
        if (const int unreadable = m_dates->UnreadableField(); unreadable >= 0) {
            // The field is named by its index, so its own text can be quoted in the message and
            // the focus put back on it. The return leaves the dialog open and m_result untouched.
            Globals::MyAlert(DateEntryRules::NotADateMessage(m_dates->dFld(unreadable)->text()), true);
            m_dates->dFld(unreadable)->setFocus();
            return;
        }
        // Set before accept, which ends exec and lets init read the result.
        m_result = m_choices.Accept(m_dates->StartDate(), m_dates->EndDate());
        accept();
    });
}

void DViewSetup::btns_HandleCancelPress()
{
    m_result.reset();
    reject();
}
