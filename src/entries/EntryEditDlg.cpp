#include "entries/EntryEditDlg.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "data/DataEntry.h"
#include "ui/DateFieldTeller.h"
#include "ui/CalendarBtn.h"
#include "ui/CalendarWindow.h"
#include "ui/DateEntryRules.h"
#include "ui/DateFieldMemory.h"
#include "ui/NoteEditField.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"
#include "ui/SelfAdjustingCheckBox.h"
#include "ui/WindowPlacement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A place never stored opens the editor here.
constexpr int kDefaultPosition = 100;

QToolButton* makeStepButton(const QString& caption, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(caption);
    QFont bold = button->font();
    bold.setBold(true);
    button->setFont(bold);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void fillChoices(QComboBox* pop, const QList<EntryEditChoice>& choices)
{
    for (const EntryEditChoice& choice : choices)
        pop->addItem(choice.text, choice.id);
}

std::optional<int> chosenID(const QComboBox* pop)
{
    if (pop->currentIndex() < 0)
        return std::nullopt;
    return pop->currentData().toInt();
}

} // namespace

EntryEditDlg::EntryEditDlg(const DataEntry& entry, QWidget* parent) : ModalTypeWindow(parent), m_form(entry)
{
    Trail("EntryEditDlg.EntryEditDlg", [&] {
        setWindowTitle(QStringLiteral("Edit Entry"));
        setWindowFlag(Qt::WindowContextHelpButtonHint, false);
        buildControls();
        load();

        for (const Prefs::ShortPref pref : {Prefs::kEntryEditorLeft, Prefs::kEntryEditorTop}) {
            if (Prefs::ShortPrefs(pref) == 0)
                Prefs::ShortPrefs(pref) = kDefaultPosition;
        }
        WindowPlacement::PlaceAt(*this, QPoint(Prefs::ShortPrefs(Prefs::kEntryEditorLeft),
                                              Prefs::ShortPrefs(Prefs::kEntryEditorTop)));
        m_picker = [](const QDate& start) {
            const QDate picked = CalendarWindow::Shared()->Init(start);
            // The editor's calendar lasts one use: the next one starts afresh.
            CalendarWindow::Shared()->close();
            return picked;
        };
    });
}

EntryEditDlg::~EntryEditDlg() = default;

void EntryEditDlg::buildControls()
{
    m_projectPop = new QComboBox(this);
    m_dateFld = new SelectAllEditField(this, false);
    m_nextBtn = makeStepButton(QStringLiteral("+"), this);
    m_prevBtn = makeStepButton(QStringLiteral("-"), this);
    m_calBtn = new CalendarBtn(this);
    m_calBtn->setFocusPolicy(Qt::NoFocus);
    m_employeePop = new QComboBox(this);
    m_categoryPop = new QComboBox(this);
    m_hoursLabel = new QLabel(this);
    m_hoursLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_hrsFld = new NumsOnlyEditField(this);
    m_writeoffFld = new NumsOnlyEditField(this);
    m_retainerChk = new QCheckBox(QStringLiteral("Apply to retainer"), this);
    m_retainerChk->setEnabled(false);
    m_markupMenu = new QComboBox(this);
    for (auto& box : m_taxCB)
        box = new SelfAdjustingCheckBox(this);
    m_noteFld = new NoteEditField(this, true);
    m_noteFld->setTabChangesFocus(true);
    m_btns = new OKCancelCC(this);

    m_projectPop->setMinimumContentsLength(30);
    m_projectPop->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    for (QComboBox* pop : {m_employeePop, m_categoryPop})
        pop->setSizePolicy(QSizePolicy::Expanding, pop->sizePolicy().verticalPolicy());
    fitFields();

    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(m_dateFld, 1);
    dateRow->addWidget(m_nextBtn);
    dateRow->addWidget(m_prevBtn);
    dateRow->addWidget(m_calBtn);
    dateRow->addStretch(1);

    auto* hoursRow = new QHBoxLayout;
    hoursRow->addWidget(m_hrsFld);
    hoursRow->addStretch(1);
    hoursRow->addWidget(new QLabel(QStringLiteral("Writeoff:"), this));
    hoursRow->addWidget(m_writeoffFld);

    auto* markupRow = new QHBoxLayout;
    markupRow->addWidget(m_markupMenu);
    markupRow->addWidget(m_taxCB[0]);
    markupRow->addStretch(1);
    auto* taxRow = new QHBoxLayout;
    taxRow->addWidget(m_taxCB[1]);
    taxRow->addWidget(m_taxCB[2]);
    taxRow->addStretch(1);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    // The captions name the project and the timekeeper with the user's words.
    form->addRow(QStringLiteral("Client/%1:").arg(Globals::ProjStr(1)), m_projectPop);
    form->addRow(QStringLiteral("Date:"), dateRow);
    form->addRow(Prefs::StringOrDefault(Prefs::kEmployeeTerm) + QStringLiteral(":"), m_employeePop);
    form->addRow(QStringLiteral("Billing category:"), m_categoryPop);
    form->addRow(m_hoursLabel, hoursRow);
    form->addRow(m_retainerChk);
    m_markupLabel = new QLabel(QStringLiteral("Markup:"), this);
    form->addRow(m_markupLabel, markupRow);
    form->addRow(QString(), taxRow);
    form->addRow(QStringLiteral("Note:"), m_noteFld);

    // The bar spans the window and keeps its own margins.
    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 14, 20, 0);
    body->addLayout(form, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body, 1);
    layout->addWidget(m_btns);
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    setTabOrder(m_projectPop, m_dateFld);
    setTabOrder(m_dateFld, m_employeePop);
    setTabOrder(m_employeePop, m_categoryPop);
    setTabOrder(m_categoryPop, m_hrsFld);
    setTabOrder(m_hrsFld, m_writeoffFld);
    setTabOrder(m_writeoffFld, m_retainerChk);
    setTabOrder(m_retainerChk, m_markupMenu);
    setTabOrder(m_markupMenu, m_taxCB[0]);
    setTabOrder(m_taxCB[0], m_taxCB[1]);
    setTabOrder(m_taxCB[1], m_taxCB[2]);
    setTabOrder(m_taxCB[2], m_noteFld);

    // Every change the user makes counts, once loading is over.
    for (QComboBox* pop : {m_projectPop, m_employeePop, m_markupMenu})
        connect(pop, &QComboBox::currentIndexChanged, this, [this] { MakeDirty(); });
    connect(m_categoryPop, &QComboBox::currentIndexChanged, this,
            [this] { TrailHandler("EntryEditDlg.CategoryPop.Change", [&] { CategoryPop_Change(); }); });
    for (UndoableEditfield* field :
         std::initializer_list<UndoableEditfield*>{m_dateFld, m_hrsFld, m_writeoffFld, m_noteFld})
        connect(field, &UndoableEditfield::TextChange, this, [this] { MakeDirty(); });
    for (QCheckBox* box : {static_cast<QCheckBox*>(m_retainerChk), static_cast<QCheckBox*>(m_taxCB[0]),
                           static_cast<QCheckBox*>(m_taxCB[1]), static_cast<QCheckBox*>(m_taxCB[2])})
        connect(box, &QCheckBox::toggled, this, [this] { MakeDirty(); });
    connect(m_nextBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("EntryEditDlg.NextBtn.Action", [&] { NextBtn_Action(); }); });
    connect(m_prevBtn, &QToolButton::clicked, this,
            [this] { TrailHandler("EntryEditDlg.PrevBtn.Action", [&] { PrevBtn_Action(); }); });
    connect(m_calBtn, &CalendarBtn::clicked, this,
            [this] { TrailHandler("EntryEditDlg.calBtn.Action", [&] { calBtn_Action(); }); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] { accept(); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { reject(); });
    m_hrsFld->installEventFilter(this);
    m_writeoffFld->installEventFilter(this);
    DateFieldTeller::Watch(m_dateFld);
}

void EntryEditDlg::fitFields()
{
    // Wide enough for a whole date or amount in the fields' own font.
    const auto fit = [](QWidget* field, const QString& sample) {
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(sample) + 2 * field->fontMetrics().averageCharWidth()
                               + 12);
    };
    fit(m_dateFld, QStringLiteral("00/00/0000"));
    fit(m_hrsFld, QStringLiteral("00,000.00"));
    fit(m_writeoffFld, QStringLiteral("00,000.00"));
    m_noteFld->setMinimumHeight(m_noteFld->fontMetrics().lineSpacing() * 3);
}

void EntryEditDlg::changeEvent(QEvent* event)
{
    ModalTypeWindow::changeEvent(event);
    if (event->type() == QEvent::FontChange && m_dateFld)
        fitFields();
}

void EntryEditDlg::load()
{
    const EntryEditValues& loaded = m_form.Loaded();
    fillChoices(m_projectPop, m_form.Projects());
    fillChoices(m_employeePop, m_form.Timekeepers());
    fillChoices(m_categoryPop, m_form.Categories());
    fillChoices(m_markupMenu, m_form.Markups());
    // No choice is made for the user: an entry without an item shows none.
    m_projectPop->setCurrentIndex(-1);
    m_employeePop->setCurrentIndex(-1);
    m_categoryPop->setCurrentIndex(-1);
    if (loaded.project)
        SelectID(m_projectPop, *loaded.project);
    if (loaded.timekeeper)
        SelectID(m_employeePop, *loaded.timekeeper);
    if (loaded.category)
        SelectID(m_categoryPop, *loaded.category);
    SelectID(m_markupMenu, loaded.markup);
    const bool markups = m_form.Markups().size() > 1;
    m_markupMenu->setEnabled(markups);
    m_markupLabel->setEnabled(markups);

    DateFieldMemory::Show(m_dateFld, m_form.LoadedDate());
    // The field learns what its number is before it is filled.
    followCategory();
    m_hrsFld->SetText(loaded.quantity);
    m_writeoffFld->SetText(loaded.writeoff);
    m_noteFld->SetText(loaded.note);
    for (size_t n = 0; n < m_taxCB.size(); ++n) {
        const EntryEditForm::TaxBox& box = m_form.TaxBoxes()[n];
        m_taxCB[n]->SetCaption(box.caption);
        m_taxCB[n]->setChecked(loaded.taxes[n]);
        m_taxCB[n]->setVisible(box.shown);
    }
    m_retainerChk->setChecked(loaded.applyToRetainer);
    m_dateFld->SelectAll();
    m_dateFld->setFocus();
    m_inited = true;
}

bool EntryEditDlg::SelectID(QComboBox* pop, int id)
{
    const int row = pop->findData(id);
    if (row < 0)
        return false;
    pop->setCurrentIndex(row);
    return true;
}

EntryEditValues EntryEditDlg::Values() const
{
    EntryEditValues values;
    values.project = chosenID(m_projectPop);
    values.timekeeper = chosenID(m_employeePop);
    values.category = chosenCategory();
    values.markup = chosenID(m_markupMenu).value_or(EntryEditForm::kNoMarkup);
    values.date = m_dateFld->Text();
    // A date set by the steps or the calendar goes on with its year in full,
    // so its century is not read anew from the short text.
    if (const auto kept = DateFieldMemory::Kept(m_dateFld); kept && kept->isValid() && *kept != m_form.LoadedDate())
        values.date = DateFieldMemory::ReadableText(m_dateFld);
    values.quantity = m_hrsFld->Text();
    values.writeoff = m_writeoffFld->Text();
    values.note = m_noteFld->Text();
    for (size_t n = 0; n < m_taxCB.size(); ++n)
        values.taxes[n] = m_taxCB[n]->isChecked();
    values.applyToRetainer = m_retainerChk->isEnabled() && m_retainerChk->isChecked();
    return values;
}

std::optional<int> EntryEditDlg::chosenCategory() const
{
    return chosenID(m_categoryPop);
}

void EntryEditDlg::MakeDirty()
{
    if (m_inited)
        m_btns->EnableOKBtn(true);
}

void EntryEditDlg::CategoryPop_Change()
{
    if (!m_inited)
        return;
    MakeDirty();
    followCategory();
}

void EntryEditDlg::followCategory()
{
    const std::optional<int> category = chosenCategory();
    const EntryEditForm::Quantity quantity = m_form.QuantityFor(category);
    m_hoursLabel->setText(EntryEditForm::QuantityLabel(quantity));
    m_hrsFld->AllowDecimal(true);
    const bool times = EntryEditForm::AcceptsTimes(quantity);
    // Units and amounts are no times: a time typed for hours goes over as
    // the decimal hours it stands for, rather than be refused at OK.
    if (m_hrsFld->AllowColons() && !times) {
        if (const std::optional<QString> decimal = EntryEditForm::DecimalHoursText(m_hrsFld->Text()))
            m_hrsFld->SetText(*decimal);
    }
    m_hrsFld->AllowColons(times);
    const bool allowed = m_form.RetainerAllowed(category);
    m_retainerChk->setEnabled(allowed);
    if (!allowed)
        m_retainerChk->setChecked(false);
}

void EntryEditDlg::stepDate(int days)
{
    // An empty field has no date to step from.
    QDate date;
    if (!m_dateFld->Text().trimmed().isEmpty() && DateFieldMemory::Read(m_dateFld, date) && date.isValid())
        DateFieldMemory::Show(m_dateFld, date.addDays(days));
}

void EntryEditDlg::NextBtn_Action()
{
    stepDate(1);
}

void EntryEditDlg::PrevBtn_Action()
{
    stepDate(-1);
}

void EntryEditDlg::calBtn_Action()
{
    if (!m_picker)
        return;
    const auto kept = DateFieldMemory::Kept(m_dateFld);
    const QDate start = kept ? *kept : DateEntryRules::ParseAnyDate(m_dateFld->Text().trimmed());
    const QDate picked = m_picker(start);
    if (picked.isValid())
        DateFieldMemory::Show(m_dateFld, picked);
}

void EntryEditDlg::HrsFld_LostFocus()
{
    // A text that cannot be read stays as typed, its message by the field;
    // OK refuses it.
    if (const std::optional<QString> problem = m_form.QuantityProblem(chosenCategory(), m_hrsFld->Text())) {
        m_hrsFld->ShowRefusal(*problem);
        return;
    }
    if (const std::optional<QString> rounded = m_form.RoundedHoursText(chosenCategory(), m_hrsFld->Text());
        rounded && *rounded != m_hrsFld->Text())
        m_hrsFld->SetText(*rounded);
}

void EntryEditDlg::WriteoffFld_LostFocus()
{
    if (const std::optional<QString> problem = EntryEditForm::WriteoffProblem(m_writeoffFld->Text()))
        m_writeoffFld->ShowRefusal(*problem);
}

bool EntryEditDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hrsFld && event->type() == QEvent::FocusOut)
        TrailHandler("EntryEditDlg.HrsFld.LostFocus", [&] { HrsFld_LostFocus(); });
    else if (watched == m_writeoffFld && event->type() == QEvent::FocusOut)
        TrailHandler("EntryEditDlg.WriteoffFld.LostFocus", [&] { WriteoffFld_LostFocus(); });
    return ModalTypeWindow::eventFilter(watched, event);
}

void EntryEditDlg::accept()
{
    TrailHandler("EntryEditDlg.btns.HandleOKPress", [&] {
        EntryEditForm::Outcome outcome = m_form.MakeResult(Values(), this);
        // Without a problem to tell, the user chose to keep the money as it
        // is: the editor stays open with the edits, to put back or cancel.
        if (!outcome.entry) {
            if (!outcome.problem.isEmpty())
                Globals::MyAlert(outcome.problem, false);
            return;
        }
        m_result = std::move(outcome.entry);
        ModalTypeWindow::accept();
    });
}

void EntryEditDlg::done(int result)
{
    Prefs::ShortPrefs(Prefs::kEntryEditorLeft) = WindowPlacement::KeptPlace(*this).x();
    Prefs::ShortPrefs(Prefs::kEntryEditorTop) = WindowPlacement::KeptPlace(*this).y();
    ModalTypeWindow::done(result);
}

std::unique_ptr<DataEntry> EntryEditDlg::Edit(const DataEntry& entry, QWidget* parent)
{
    return Trail("EntryEditDlg.Edit", [&]() -> std::unique_ptr<DataEntry> {
        EntryEditDlg dialog(entry, parent);
        if (dialog.exec() != QDialog::Accepted)
            return nullptr;
        return dialog.TakeResult();
    });
}
