/*
 * Lets the user set what an invoice shows: its number, date and texts, layout, sorting and
 * subtotals, Job/PO labels and a balance carried forward. Control handlers write their preferences
 * at once, and several of them set other controls in turn: Summarize rebuilds the sort menu, and
 * the sort decides which subtotal box and which subset button are offered. The layout, the subset
 * and the texts are announced by signals for others to act on. Choices and SetChoices carry the
 * page's state out and back, and SetChoices depends on its order because of those chains. The
 * preferences and the setup's Ignore flag are shared with code outside the page.
 */
#include "invoices/InvoiceSetupShowPage.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceSetupControls.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateFieldTeller.h"
#include "ui/NumberKeyFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVariant>
#include <QVBoxLayout>
#include <functional>
#include <initializer_list>
#include <optional>

namespace {

// Selects the row without the selection running the handler twice: the
// combo box's signal runs it once, also for the row it already shows.
void invoiceShowSelectRow(QComboBox* combo, int row, const std::function<void(int)>& handler)
{
    // A pop-up emits nothing when told to select the row it already shows. Going from row 0 to 3
    // runs the handler through the signal; asking for 3 while 3 shows needs the direct call.
    if (combo->currentIndex() == row)
        handler(row);
    else
        combo->setCurrentIndex(row);
}

// An amount a user may edit: the locale's decimal mark, no group separators.
QString invoiceShowEditableAmount(double amount)
{
    // With an English locale 1234.5 gives "1234.50", with a German one "1234,50". A group
    // separator would put a second mark into text the user is to edit.
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(amount, 'f', 2);
}

} // namespace

InvoiceSetupShowPage::InvoiceSetupShowPage(InvoiceSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_setup(setup)
{
    using InvoiceSetupControls::Box;
    using InvoiceSetupControls::SmallFont;
    InvoiceNumFld = new QLineEdit(this);
    InvoiceNumFld->setToolTip(QStringLiteral("Enter an invoice number"));
    InvDateFld = new QLineEdit(this);
    InvDateFld->setToolTip(QStringLiteral("Enter the date for this invoice"));
    InvoiceTitleFld = new QLineEdit(this);
    InvoiceTitleFld->setToolTip(QStringLiteral("Enter a title for this invoice"));
    InvoiceDescriptionFld = new QPlainTextEdit(this);
    // Tab moves on to the next control instead of typing a tab character into the description.
    InvoiceDescriptionFld->setTabChangesFocus(true);
    InvoiceDescriptionFld->setMinimumHeight(44);
    LayoutPM = new QComboBox(this);
    LayoutPM->setFont(SmallFont(LayoutPM));
    LayoutPM->setToolTip(QStringLiteral("Pick the layout template to use for this invoice"));
    SubSortPop = new QComboBox(this);
    SubSortPop->setFont(SmallFont(SubSortPop));
    SubSortPop->setToolTip(QStringLiteral("Choose how to sort time and expense entries"));
    SubTotalCB = Box(QStringLiteral("Subtotal"), true, this);
    // Both subtotal boxes start disabled. SubSortPop_Change enables one of them once a sort is
    // selected; until then Choices reports neither.
    SubTotalCB->setEnabled(false);
    TimeExpenseSubtotalCB = Box(QStringLiteral("Subtotal time and expenses"), true, this);
    TimeExpenseSubtotalCB->setEnabled(false);
    PageBreakChk = Box(QStringLiteral("Break after subtotals"), true, this,
                       QStringLiteral("Add page breaks after subtotal sections"));
    // Gets its caption from SubSortPop_Change, since the wording depends on the sort.
    SubsetSelectBtn = new QPushButton(this);
    SubsetSelectBtn->setFont(SmallFont(SubsetSelectBtn));
    SubsetSelectBtn->setAutoDefault(false);
    // Without a caption (no items to choose for the sort) the button is not
    // shown; its room stays, so the controls beside it do not move.
    QSizePolicy subsetRoom = SubsetSelectBtn->sizePolicy();
    subsetRoom.setRetainSizeWhenHidden(true);
    SubsetSelectBtn->setSizePolicy(subsetRoom);
    DescriptionPop = new QComboBox(this);
    DescriptionPop->setFont(SmallFont(DescriptionPop));
    JobPOPop = new QComboBox(this);
    JobPOPop->setFont(SmallFont(JobPOPop));
    JobPOPop->setToolTip(QStringLiteral("Choose whether or not to include Job numbers and labels"));
    JobPOPositionPop = new QComboBox(this);
    JobPOPositionPop->setFont(SmallFont(JobPOPositionPop));
    SumCB = Box(QStringLiteral("Summarize"), false, this,
                QStringLiteral("Check if you want entries to be summarized by category"));
    RetainerTotalCB = Box(QStringLiteral("Include retainer activity total"), false, this,
                          QStringLiteral("Check to add a retainer activity summary to the invoice"));

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Invoice number:"), InvoiceNumFld);
    left->addRow(QStringLiteral("Invoice date:"), InvDateFld);
    left->addRow(QStringLiteral("Title:"), InvoiceTitleFld);
    left->addRow(QStringLiteral("Layout:"), LayoutPM);
    left->addRow(QStringLiteral("Sort by:"), SubSortPop);
    auto* subtotals = new QHBoxLayout;
    subtotals->addWidget(SubTotalCB);
    subtotals->addWidget(TimeExpenseSubtotalCB);
    left->addRow(subtotals);
    auto* breaks = new QHBoxLayout;
    breaks->addWidget(PageBreakChk);
    breaks->addWidget(SubsetSelectBtn);
    left->addRow(breaks);
    left->addRow(InvoiceSetup::WithProjectTerm(QStringLiteral("Project descriptions:"), true), DescriptionPop);
    auto* jobPO = new QHBoxLayout;
    jobPO->addWidget(JobPOPop);
    jobPO->addWidget(JobPOPositionPop);
    left->addRow(QStringLiteral("Job/PO#:"), jobPO);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Invoice description:"), this));
    right->addWidget(InvoiceDescriptionFld);
    right->addWidget(SumCB);
    right->addWidget(RetainerTotalCB);
    // This call also creates the balance and interest fields, buttons and labels, so it has to run
    // before they are named and connected below.
    BFControls = buildBalanceForwardBox();
    // The box is built without a parent. From here on the page owns it, and with it the controls
    // inside.
    BFControls->setParent(this);
    right->addWidget(BFControls);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    InvoiceSetupControls::Name({{InvoiceNumFld, "InvoiceNumFld"},
                                {InvDateFld, "InvDateFld"},
                                {InvoiceTitleFld, "InvoiceTitleFld"},
                                {InvoiceDescriptionFld, "InvoiceDescriptionFld"},
                                {LayoutPM, "LayoutPM"},
                                {SubSortPop, "SubSortPop"},
                                {SumCB, "SumCB"},
                                {RetainerTotalCB, "RetainerTotalCB"},
                                {SubTotalCB, "SubTotalCB"},
                                {TimeExpenseSubtotalCB, "TimeExpenseSubtotalCB"},
                                {PageBreakChk, "PageBreakChk"},
                                {SubsetSelectBtn, "SubsetSelectBtn"},
                                {DescriptionPop, "DescriptionPop"},
                                {JobPOPop, "JobPOPop"},
                                {JobPOPositionPop, "JobPOPositionPop"},
                                {BFControls, "BFControls"},
                                {BalanceFld, "BalanceFld"},
                                {InterestFld, "InterestFld"},
                                {BalanceNoteBtn, "BalanceNoteBtn"},
                                {InterestNoteBtn, "InterestNoteBtn"},
                                {BalanceNoteST, "BalanceNoteST"},
                                {InterestNoteST, "InterestNoteST"}});
    connectHandlers();
}

QGroupBox* InvoiceSetupShowPage::buildBalanceForwardBox()
{
    auto* box = new QGroupBox;
    // Hidden explicitly, so showing the page does not bring the box up with it. The same flag is
    // what IsBalanceForward reads to tell whether a balance is carried.
    box->setVisible(false);
    BalanceFld = new QLineEdit(box);
    BalanceFld->setReadOnly(true);
    BalanceFld->setToolTip(QStringLiteral("The amount carried forward from previous invoice (not editable)"));
    InterestFld = new QLineEdit(box);
    BalanceNoteBtn = new QPushButton(QStringLiteral("Note"), box);
    BalanceNoteBtn->setToolTip(QStringLiteral("Add a note for previous balance line"));
    BalanceNoteBtn->setAutoDefault(false);
    InterestNoteBtn = new QPushButton(QStringLiteral("Note"), box);
    InterestNoteBtn->setAutoDefault(false);
    BalanceNoteST = new QLabel(box);
    InterestNoteST = new QLabel(box);
    for (QWidget* small : std::initializer_list<QWidget*>{BalanceNoteBtn, InterestNoteBtn, BalanceNoteST, InterestNoteST})
        small->setFont(InvoiceSetupControls::SmallFont(small));
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("Previous balance:"), box), 0, 0);
    grid->addWidget(BalanceFld, 0, 1);
    grid->addWidget(BalanceNoteBtn, 1, 0);
    grid->addWidget(BalanceNoteST, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Interest:"), box), 2, 0);
    grid->addWidget(InterestFld, 2, 1);
    grid->addWidget(InterestNoteBtn, 3, 0);
    grid->addWidget(InterestNoteST, 3, 1);
    return box;
}

void InvoiceSetupShowPage::connectHandlers()
{
    // A failure is labelled with the window, the control and the event: to
    // the user and in the error trail the page is the setup window.
    connect(RetainerTotalCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.RetainerTotalCB.Action", [&] { RetainerTotalCB_Action(checked); });
    });
    // The page filters the date field's events to learn when the focus leaves it; see eventFilter.
    InvDateFld->installEventFilter(this);
    // The number keeps what is typed, a key it cannot hold told by a tip;
    // OK reads it whole.
    new NumberKeyFilter(InvoiceNumFld, false, false);
    DateFieldTeller::Watch(InvDateFld);
    connect(SubSortPop, &QComboBox::currentIndexChanged, this,
            [this](int row) { TrailHandler("InvoiceSetupWin.SubSortPop.Change", [&] { SubSortPop_Change(row); }); });
    // Slots run in the order they were connected. This connection must stay ahead of the next one,
    // or listeners to SummarizeToggled would still find the old sort menu.
    connect(SumCB, &QCheckBox::toggled, this,
            [this] { TrailHandler("InvoiceSetupWin.SumCB.Action", [&] { LoadSubSortMenu(); }); });
    // After the sorts are listed.
    connect(SumCB, &QCheckBox::toggled, this, &InvoiceSetupShowPage::SummarizeToggled);
    connect(SubsetSelectBtn, &QPushButton::clicked, this, &InvoiceSetupShowPage::SubsetAsked);
    connect(LayoutPM, &QComboBox::currentIndexChanged, this, &InvoiceSetupShowPage::LayoutChosen);
    // textChanged also fires for text set by the program, so SetNumber, SetTitle and SetChoices
    // announce a change just as typing does.
    for (QLineEdit* field : {InvoiceNumFld, InvDateFld, InvoiceTitleFld})
        connect(field, &QLineEdit::textChanged, this, &InvoiceSetupShowPage::ChoicesChanged);
    connect(InvoiceDescriptionFld, &QPlainTextEdit::textChanged, this, &InvoiceSetupShowPage::ChoicesChanged);
    connect(SubTotalCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.SubTotalCB.Action", [&] { SubTotalCB_Action(checked); });
    });
    connect(TimeExpenseSubtotalCB, &QCheckBox::toggled, this, [this](bool checked) {
        TrailHandler("InvoiceSetupWin.TimeExpenseSubtotalCB.Action", [&] { TimeExpenseSubtotalCB_Action(checked); });
    });
    connect(PageBreakChk, &QCheckBox::toggled, this,
            [](bool checked) { Prefs::BoolPrefs(Prefs::kPageBreaksAfterSubtotals) = checked; });
    connect(JobPOPop, &QComboBox::currentIndexChanged, this,
            [this](int row) { TrailHandler("InvoiceSetupWin.JobPOPop.Change", [&] { JobPOPop_Change(row); }); });
    connect(DescriptionPop, &QComboBox::currentIndexChanged, this, [this](int row) {
        // This is the one handler on the page that tests Ignore itself: while the flag is up, the
        // pop-up can move without touching the kept choice.
        if (!m_setup.Ignore && row >= 0)
            Prefs::BytePrefs(Prefs::kReportDescriptions) = row;
    });
    connect(JobPOPositionPop, &QComboBox::currentIndexChanged, this, [](int row) {
        if (row >= 0)
            Prefs::BytePrefs(Prefs::kReportJobPOPosition) = row;
    });
    connect(BalanceNoteBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("BalanceForwardControlsCC.BalanceNoteBtn.Action", [&] { NoteBtn_Action(false); }); });
    connect(InterestNoteBtn, &QPushButton::clicked, this,
            [this] { TrailHandler("BalanceForwardControlsCC.InterestNoteBtn.Action", [&] { NoteBtn_Action(true); }); });
}

void InvoiceSetupShowPage::Fill()
{
    DateFieldMemory::Show(InvDateFld, QDate::currentDate());
    // A box whose tick changes here runs its handler, which writes the same value back to the
    // preference just read. The time and expense box also reloads the sort menu that way.
    RetainerTotalCB->setChecked(Prefs::BoolPrefs(Prefs::kInvoiceRetainerActivity));
    SubTotalCB->setChecked(Prefs::BoolPrefs(Prefs::kReportSubtotals));
    TimeExpenseSubtotalCB->setChecked(Prefs::BoolPrefs(Prefs::kReportTimeExpenseSubtotals));

    JobPOPop->addItems({QStringLiteral("None"), QStringLiteral("Job numbers"), QStringLiteral("PO numbers"),
                        QStringLiteral("Job/PO numbers"), QStringLiteral("PO/Job numbers")});
    int& jobPO = Prefs::BytePrefs(Prefs::kReportJobPODisplay);
    if (jobPO < 0 || jobPO > 4)
        jobPO = 0;
    invoiceShowSelectRow(JobPOPop, jobPO, [this](int row) { JobPOPop_Change(row); });
    const QString term = Globals::ProjStr(1);
    JobPOPositionPop->addItems({QStringLiteral("After ") + term + QStringLiteral(" name"),
                                QStringLiteral("Before ") + term + QStringLiteral(" name")});
    JobPOPositionPop->setToolTip(InvoiceSetup::WithProjectTerm(
        QStringLiteral("Choose the order of Job numbers in the project listing"), false));
    const int position = Prefs::BytePrefs(Prefs::kReportJobPOPosition);
    JobPOPositionPop->setCurrentIndex(position == 1 ? 1 : 0);
    // The project descriptions open on the choice kept from the last
    // invoice; a kept value that names no row opens on "Don't show" and
    // stays as it is. Only the title starts afresh for each invoice.
    {
        // Filling the empty pop-up selects row 0. Unblocked, the handler could store that 0 over
        // the kept choice before it is read below.
        const QSignalBlocker refill(DescriptionPop);
        DescriptionPop->addItems(
            {QStringLiteral("Don't show"), QStringLiteral("Show with labels"), QStringLiteral("Show without labels")});
        const int stored = Prefs::BytePrefs(Prefs::kReportDescriptions);
        // With three rows, a stored 2 opens on "Show without labels"; a stored 7 opens on row 0
        // and remains 7 in the preference.
        DescriptionPop->setCurrentIndex(stored >= 0 && stored < DescriptionPop->count() ? stored : 0);
    }
    DescriptionPop->setToolTip(InvoiceSetup::WithProjectTerm(
        QStringLiteral("Choose whether to include project descriptions in the body of this invoice"), false));
}

bool InvoiceSetupShowPage::eventFilter(QObject* watched, QEvent* event)
{
    // The date takes digits and its separator; the title takes any text.
    if (watched != InvDateFld)
        return QWidget::eventFilter(watched, event);
    // Every key stays: the date is read whole when the field is left.
    DateFieldTeller::TellKey(InvDateFld, event);
    // Focus is also lost when the user switches to another window, so the date is read and
    // rewritten then too. The event still goes on to the field afterwards.
    if (event->type() == QEvent::FocusOut)
        InvoiceDateFieldLeft();
    return QWidget::eventFilter(watched, event);
}

void InvoiceSetupShowPage::InvoiceDateFieldLeft()
{
    // An empty date stays empty; today's date is not put back.
    if (InvDateFld->text().isEmpty())
        return;
    const auto date = InvoiceSetup::ReadDate(DateFieldMemory::ReadableText(InvDateFld));
    // Text that is no date stays as typed, so the user finds the entry to correct it.
    if (!date)
        return;
    // A date that can be read is written back in the field's own form, replacing however it was
    // typed.
    DateFieldMemory::Show(InvDateFld, *date);
}

void InvoiceSetupShowPage::RetainerTotalCB_Action(bool checked)
{
    // The preference changes in either case; the flag on the invoice follows only if the setup
    // already has one.
    Prefs::BoolPrefs(Prefs::kInvoiceRetainerActivity) = checked;
    if (const auto invoice = m_setup.GetInvoice())
        invoice->IncludeRetainerActivity = checked;
}

// --- Sorting and subtotals -------------------------------------------------------

QString InvoiceSetupShowPage::SortText() const
{
    // The rows depend on Summarize, so a sort is identified by its text and not by its row number.
    // The text is empty while no row is selected.
    return SubSortPop->currentText();
}

void InvoiceSetupShowPage::LoadSubSortMenu()
{
    const bool summarize = SumCB->isChecked();
    {
        // Emptying and refilling would otherwise run SubSortPop_Change with passing rows and
        // overwrite the stored sort before it is read below.
        const QSignalBlocker refill(SubSortPop);
        SubSortPop->clear();
        const QStringList rows = InvoiceSetup::SubSortRows(summarize);
        for (int row = 0; row < rows.size(); ++row) {
            // A separator takes a row of its own, which keeps the pop-up's rows equal to the
            // list's indexes: in the list A, "-", B, the entry B is row 2 in both.
            if (rows.at(row) == QLatin1String("-"))
                SubSortPop->insertSeparator(row);
            else
                SubSortPop->addItem(rows.at(row));
        }
        // The first item added was selected silently. Without this reset, a stored row 0 would
        // already be current, the selection below would emit nothing, and the subtotal boxes and
        // the subset button would keep the state of the old menu.
        SubSortPop->setCurrentIndex(-1);
    }
    // A reference: the row that fits the current menu replaces the stored one in the preference.
    int& stored = Prefs::BytePrefs(Prefs::kReportSubSortRow);
    stored = InvoiceSetup::SubSortRowToSelect(stored, summarize);
    // Done with signals on, so SubSortPop_Change sets the controls that depend on the sort.
    SubSortPop->setCurrentIndex(stored);
}

void InvoiceSetupShowPage::SubSortPop_Change(int row)
{
    // No selection is not a choice; the stored row and the dependent controls stay as they are.
    if (row < 0)
        return;
    Prefs::BytePrefs(Prefs::kReportSubSortRow) = row;
    const QString text = SortText();
    const bool kind = InvoiceSetup::IsKindChoice(text);
    // Exactly one of the two subtotal boxes is enabled after a sort is chosen. The other keeps its
    // tick, which shows again when a fitting sort returns, but Choices leaves it out.
    TimeExpenseSubtotalCB->setEnabled(kind);
    SubTotalCB->setEnabled(!kind);
    const QString caption = InvoiceSetup::SubsetCaption(text);
    SubsetSelectBtn->setText(caption);
    SubsetSelectBtn->setEnabled(!caption.isEmpty());
    // An empty caption means this sort has no items to pick from. Hiding the button leaves its
    // gap, by the size policy set in the constructor.
    SubsetSelectBtn->setHidden(caption.isEmpty());
}

void InvoiceSetupShowPage::SubTotalCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kReportSubtotals) = checked;
    SetSubTotalControls();
}

void InvoiceSetupShowPage::TimeExpenseSubtotalCB_Action(bool checked)
{
    Prefs::BoolPrefs(Prefs::kReportTimeExpenseSubtotals) = checked;
    SetSubSelectBtn();
    // The menu is built anew and the stored sort selected again, which runs SubSortPop_Change once
    // more.
    LoadSubSortMenu();
}

void InvoiceSetupShowPage::SetSubTotalControls()
{
    {
        // The tick comes from the preference, so the handler that would write it back there is
        // kept out.
        const QSignalBlocker same(PageBreakChk);
        PageBreakChk->setChecked(Prefs::BoolPrefs(Prefs::kPageBreaksAfterSubtotals));
    }
    SetSubSelectBtn();
}

void InvoiceSetupShowPage::SetSubSelectBtn()
{
    SubsetSelectBtn->setEnabled(SubTotalCB->isChecked() && !InvoiceSetup::SubsetCaption(SortText()).isEmpty());
}

void InvoiceSetupShowPage::JobPOPop_Change(int row)
{
    // Keeps -1 from being stored as a display choice when the pop-up has no selection.
    if (row < 0)
        return;
    Prefs::BytePrefs(Prefs::kReportJobPODisplay) = row;
    // Row 0 is "None": with no numbers shown, their position has no meaning. The position pop-up
    // keeps its row, and Choices still reports it.
    JobPOPositionPop->setEnabled(row != 0);
}

// --- Balance forward ---------------------------------------------------------------

void InvoiceSetupShowPage::StartBalanceForward(const QString& balanceNote, const QString& interestNote)
{
    // Besides showing the box, this makes IsBalanceForward true. The notes are put in the labels
    // only; the stored note preferences are not changed here.
    BFControls->setVisible(true);
    BalanceNoteST->setText(balanceNote);
    InterestNoteST->setText(interestNote);
}

void InvoiceSetupShowPage::ShowCarried(double balance, double interest, bool noInterestPeriod)
{
    // Fills the fields without showing their box, which takes StartBalanceForward. The amounts
    // become text with two decimals, so an interest of 12.346 reads "12.35", and Choices later
    // returns that text and not the exact value.
    BalanceFld->setText(invoiceShowEditableAmount(balance));
    InterestFld->setText(invoiceShowEditableAmount(interest));
    if (noInterestPeriod)
        InterestFld->setToolTip(QStringLiteral("No interest: the interest period has no days."));
}

void InvoiceSetupShowPage::NoteBtn_Action(bool interest)
{
    // A reference into the preferences: the answer is kept there for later invoices as well as
    // shown in the label. Trimming turns an answer of nothing but spaces into an empty note.
    QString& note = Prefs::StringPrefs(interest ? Prefs::kInterestNote : Prefs::kBalanceForwardNote);
    note = Globals::Ask(QStringLiteral("Text for note?"), note, true).trimmed();
    (interest ? InterestNoteST : BalanceNoteST)->setText(note);
}

// --- The page's choices ---------------------------------------------------------------

InvoiceShowChoices InvoiceSetupShowPage::Choices() const
{
    const auto offered = [](const QCheckBox* box) {
        // Tells "not offered" from "offered and off": a disabled box gives no value, an enabled
        // one without a tick gives false. With a time or expense kind as the sort, subtotal is
        // empty and timeExpenseSubtotal holds the tick. A disabled page disables its boxes too, so
        // the choices have to be read while the page is enabled.
        return box->isEnabled() ? std::optional<bool>(box->isChecked()) : std::nullopt;
    };
    InvoiceShowChoices choices;
    choices.number = InvoiceNumFld->text();
    choices.invoiceDate = DateFieldMemory::ReadableText(InvDateFld);
    choices.title = InvoiceTitleFld->text();
    // A Return typed before the text or after it leaves no blank line to
    // store: the Invoices list shows a description by its first line.
    choices.description = StringUtils::WithoutBlankEdgeLines(InvoiceDescriptionFld->toPlainText());
    choices.summarize = SumCB->isChecked();
    choices.sortText = SortText();
    choices.subtotal = offered(SubTotalCB);
    choices.timeExpenseSubtotal = offered(TimeExpenseSubtotalCB);
    choices.pageBreaks = PageBreakChk->isChecked();
    choices.descriptions = DescriptionPop->currentIndex();
    choices.jobPO = JobPOPop->currentIndex();
    choices.jobPOPosition = JobPOPositionPop->currentIndex();
    choices.retainerActivity = RetainerTotalCB->isChecked();
    // Number, date and interest are handed on as text; nothing here checks that they can be read.
    // The carried balance is not among the choices.
    choices.interest = InterestFld->text();
    return choices;
}

void InvoiceSetupShowPage::SetChoices(const InvoiceShowChoices& choices)
{
    // Has to come first: the toggle rebuilds the sort menu, and the text looked up next must be
    // searched in the menu that belongs to this Summarize state.
    SumCB->setChecked(choices.summarize);
    // A sort the menu does not list leaves the current one selected.
    if (const int row = SubSortPop->findText(choices.sortText); row >= 0)
        SubSortPop->setCurrentIndex(row);
    // No value means the box was not offered when the choices were read, so its present tick
    // stays.
    if (choices.subtotal)
        SubTotalCB->setChecked(*choices.subtotal);
    // A change here reloads the sort menu from the stored row. The sort must therefore be chosen
    // before this, so that SubSortPop_Change has stored its row by then.
    if (choices.timeExpenseSubtotal)
        TimeExpenseSubtotalCB->setChecked(*choices.timeExpenseSubtotal);
    PageBreakChk->setChecked(choices.pageBreaks);
    DescriptionPop->setCurrentIndex(choices.descriptions);
    JobPOPop->setCurrentIndex(choices.jobPO);
    JobPOPositionPop->setCurrentIndex(choices.jobPOPosition);
    RetainerTotalCB->setChecked(choices.retainerActivity);
    InvoiceNumFld->setText(choices.number);
    // Set as plain text, without the rewriting DateFieldMemory::Show does; a readable date takes
    // the usual form when the focus next leaves the field.
    InvDateFld->setText(choices.invoiceDate);
    InvoiceTitleFld->setText(choices.title);
    InvoiceDescriptionFld->setPlainText(choices.description);
    InterestFld->setText(choices.interest);
}

void InvoiceSetupShowPage::OpenSummarize(bool checked)
{
    m_setup.Ignore = true;
    // Ignore does not stop the sort menu from being rebuilt, as LoadSubSortMenu does not test it;
    // listeners to SummarizeToggled run while it is up. If the box already has this state, nothing
    // is emitted and the menu stays.
    SumCB->setChecked(checked);
    m_setup.Ignore = false;
}

void InvoiceSetupShowPage::SetNumber(const QString& number)
{
    // Emits ChoicesChanged when the text differs, as typing would.
    InvoiceNumFld->setText(number);
}

void InvoiceSetupShowPage::SetTitle(const QString& title)
{
    InvoiceTitleFld->setText(title);
}

void InvoiceSetupShowPage::SetDescription(const QString& description)
{
    InvoiceDescriptionFld->setPlainText(description);
}

bool InvoiceSetupShowPage::IsBalanceForward() const
{
    // isHidden looks at the box's own flag. isVisible would also be false whenever the page itself
    // is not on show, and a carried balance would then seem to be missing.
    return !BFControls->isHidden();
}

void InvoiceSetupShowPage::FocusNumber()
{
    InvoiceNumFld->setFocus();
}

void InvoiceSetupShowPage::WatchKeys(QObject* filter)
{
    // Qt calls the filter installed last first, so this one sees the date field's events before
    // the page's own eventFilter. An event it consumes does not reach the page or the field.
    for (QWidget* control : std::initializer_list<QWidget*>{InvoiceNumFld, InvDateFld, InvoiceTitleFld,
                                                            InvoiceDescriptionFld})
        control->installEventFilter(filter);
}

// --- The layout pop-up ----------------------------------------------------------------

void InvoiceSetupShowPage::SetLayoutItems(const QList<InvoiceSetup::TemplateItem>& items, int select,
                                          bool deleteItem)
{
    {
        // Emptying and filling the pop-up chooses nothing.
        const QSignalBlocker refill(LayoutPM);
        LayoutPM->clear();
        // The role travels as the item's data, which LayoutRole reads back; the text is for
        // display only.
        for (const auto& item : items)
            LayoutPM->addItem(item.text, item.role);
        // The first item added became current silently. Clearing the selection makes the one below
        // a real change, so that LayoutChosen is emitted for row 0 too.
        LayoutPM->setCurrentIndex(-1);
    }
    // Selecting the item applies it, as a user's choice does.
    LayoutPM->setCurrentIndex(select);
    if (deleteItem) {
        // After the selection, so no remembered position reaches them.
        const QSignalBlocker extend(LayoutPM);
        // With four layouts in rows 0 to 3, the separator becomes row 4 and "Delete template" row
        // 5. A select of 5 therefore finds no such row above and leaves nothing selected, instead
        // of asking for a deletion.
        LayoutPM->insertSeparator(LayoutPM->count());
        LayoutPM->addItem(QStringLiteral("Delete template"), InvoiceSetup::kDeleteTemplateRole);
    }
}

void InvoiceSetupShowPage::SelectLayout(int row)
{
    // Emits LayoutChosen if the row differs from the current one; selecting the same row again
    // applies nothing.
    LayoutPM->setCurrentIndex(row);
}

int InvoiceSetupShowPage::LayoutRow() const
{
    return LayoutPM->currentIndex();
}

QString InvoiceSetupShowPage::LayoutText() const
{
    return LayoutPM->currentText();
}

int InvoiceSetupShowPage::LayoutRole(int row) const
{
    // The separator carries no role and is never chosen.
    const QVariant role = row < 0 ? QVariant() : LayoutPM->itemData(row);
    // Row -1, the separator and a row past the end have no data and count as the default layout,
    // so callers get a usable role for any row.
    return role.isValid() ? role.toInt() : InvoiceSetup::kDefaultLayoutRole;
}
