/*
 * Edits one billing category in a modal dialog and hands it back as a CategoryListing without
 * storing it. Init builds the window, CategoryEditForm supplies the starting fields, and Show puts
 * them into the widgets. The text, type and flag signals connected after that lead to
 * CheckControls, which reads the fields again and sets what is visible and enabled. m_lastRate
 * remembers a rate while its field is cleared, and m_filling holds back reactions during Show.
 * accept asks the form for refusals first and sets m_result only when there is none.
 */
#include "lists/QMMCategoryInfoWin.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/EntryType.h"
#include "ui/DialogParts.h"
#include "ui/MarkupPop.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QButtonGroup>
#include <algorithm>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

// The position in this array is also the button id and the index into m_typeButtons, and the
// captions in the constructor follow the same order. Show turns a type into an index and Fields
// turns it back, so a change of order here must be made in the captions too.
constexpr std::array kTypes{EntryType::Activity, EntryType::Expense,
                            EntryType::Retainer};

} // namespace

// The order of the body matters: the widgets and m_ok must exist before Show, and the signals are
// connected after it, so that filling the fields does not count as the user's work.
QMMCategoryInfoWin::QMMCategoryInfoWin(const CategoryListing* listing, const QString& name, QWidget* parent,
                                       EntryType newType)
    : QDialog(parent)
    , m_form(listing, name, newType)
    , m_name(new QLineEdit(this))
    , m_alias(new QLineEdit(this))
    , m_codeLabel(new QLabel(QStringLiteral("Activity code:"), this))
    , m_code(new QLineEdit(this))
    , m_rateLabel(new QLabel(QStringLiteral("Billing rate:"), this))
    , m_rate(new QLineEdit(this))
    , m_markup(new MarkupPop(this))
    , m_pct(new QLabel(QStringLiteral("0%"), this))
    , m_perUnit(new QCheckBox(QStringLiteral("Per-unit expense"), this))
    , m_retainer(new QCheckBox(QStringLiteral("Apply to retainer"), this))
{
    setWindowTitle(m_form.Title());
    HelpLink::SetWindowTopic(this, QStringLiteral("About billing categories"));
    m_name->setMinimumWidth(300);

    auto* names = new QGridLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Category name:"), this);
    auto* aliasLabel = new QLabel(QStringLiteral("Report alias:"), this);
    // The fields OK waits for are marked (the rate while the type takes one).
    DialogParts::MarkRequired(nameLabel, true);
    DialogParts::MarkRequired(aliasLabel, true);
    names->addWidget(nameLabel, 0, 0, 1, 2);
    names->addWidget(m_name, 1, 0, 1, 2);
    names->addWidget(aliasLabel, 2, 0);
    names->addWidget(m_alias, 3, 0);
    names->addWidget(m_codeLabel, 2, 1);
    names->addWidget(m_code, 3, 1);
    names->addWidget(m_rateLabel, 4, 0, 1, 2);
    names->addWidget(m_rate, 5, 0, 1, 2);
    // The answer is taken once, so the code field stays shown or hidden for as long as the window
    // is open.
    const bool code = CategoryEditForm::ShowsCode();
    DialogParts::MarkRequired(m_codeLabel, code);
    m_codeLabel->setVisible(code);
    m_code->setVisible(code);

    auto* markupRow = new QHBoxLayout;
    markupRow->addWidget(m_markup);
    markupRow->addWidget(m_pct);
    markupRow->addStretch(1);

    auto* types = new QGroupBox(QStringLiteral("Type"), this);
    auto* typeLayout = new QVBoxLayout(types);
    // The group gives the three buttons one shared idClicked signal, and with it a single path to
    // TypeChosen.
    auto* typeGroup = new QButtonGroup(this);
    const std::array<QString, 3> captions{QStringLiteral("Activity"), QStringLiteral("Expense"),
                                          QStringLiteral("Retainer")};
    for (int i = 0; i < 3; ++i) {
        m_typeButtons.at(i) = new QRadioButton(captions.at(i), types);
        typeGroup->addButton(m_typeButtons.at(i), i);
        typeLayout->addWidget(m_typeButtons.at(i));
    }
    typeLayout->addStretch(1);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(m_retainer);
    for (int n = 0; n < 3; ++n) {
        m_taxes.at(n) = new QCheckBox(StringUtils::MenuText(CategoryEditForm::TaxCaption(n)), this);
        // A box is made for a tax that is not shown too, so the loops over m_taxes and the key
        // handler never meet a null pointer.
        m_taxes.at(n)->setVisible(CategoryEditForm::TaxShown(n));
        boxes->addWidget(m_taxes.at(n));
    }
    boxes->addWidget(m_perUnit);
    boxes->addStretch(1);

    auto* lower = new QHBoxLayout;
    lower->addWidget(types);
    lower->addLayout(boxes, 1);

    QDialogButtonBox* buttons = DialogParts::OkCancelButtons(this);
    // Fetched before Show runs, since CheckControls at its end enables or disables this button.
    m_ok = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(names);
    layout->addWidget(new QLabel(QStringLiteral("Markup:"), this));
    layout->addLayout(markupRow);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    // The markup list is built before Show, which selects the category's markup in it by name.
    m_markup->BuildList();
    Show(m_form.Load());

    // textChanged also fires for setText, so OK follows when NameLeft fills the alias or
    // TypeChosen restores the rate. The m_dirty connections use textEdited instead, which fires
    // for the user's typing alone.
    for (QLineEdit* field : {m_name, m_alias, m_code, m_rate})
        connect(field, &QLineEdit::textChanged, this, [this] {
            TrailHandler("QMMCategoryInfoWin.ef.TextChange", [&] { CheckControls(); });
        });
    // Typing in the name or the rate makes a rate change worth a question.
    for (QLineEdit* field : {m_name, m_rate})
        connect(field, &QLineEdit::textEdited, this, [this] { m_dirty = true; });
    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        TrailHandler("QMMCategoryInfoWin.ef.LostFocus", [&] { NameLeft(); });
    });
    connect(m_rate, &QLineEdit::editingFinished, this, [this] {
        TrailHandler("QMMCategoryInfoWin.billrateEF.LostFocus", [&] { RateLeft(); });
    });
    // idClicked comes from a click and not from setChecked, so choosing the type in Show cannot
    // clear or restore the rate.
    connect(typeGroup, &QButtonGroup::idClicked, this, [this] {
        TrailHandler("QMMCategoryInfoWin.rBtn.Action", [&] { TypeChosen(); });
    });
    // toggled rather than clicked, so that a change by keyboard through keyPressEvent takes the
    // same path as the mouse.
    connect(m_perUnit, &QCheckBox::toggled, this, [this] {
        TrailHandler("QMMCategoryInfoWin.cb.Action", [&] { PerUnitChanged(); });
    });
    for (QCheckBox* box : {m_retainer, m_taxes[0], m_taxes[1], m_taxes[2]})
        connect(box, &QCheckBox::toggled, this, [this] {
            TrailHandler("QMMCategoryInfoWin.cb.Action", [&] { CheckControls(); });
        });
    connect(m_markup, &MarkupPop::Change, this, [this] {
        TrailHandler("QMMCategoryInfoWin.markupPM.Change", [&] { MarkupChanged(); });
    });
    // The editor opens where the last one closed (the first one over the
    // window it is opened from; 100 without one), with the focus in the
    // first empty field.
    DialogParts::PlaceEditor(this, Prefs::ShortPrefs(Prefs::kCategoryEditorLeft),
                             Prefs::ShortPrefs(Prefs::kCategoryEditorTop), 100);
    DialogParts::FocusFirstEmpty({{m_name, m_name->text().isEmpty()},
                                  {m_alias, m_alias->text().isEmpty()},
                                  {m_code, m_code->text().isEmpty()},
                                  {m_rate, m_rate->text().isEmpty()}});
}

QMMCategoryInfoWin::~QMMCategoryInfoWin() = default;

// OK and Cancel both end here, because QDialog's accept and reject call done. The place is read
// before QDialog::done hides the window.
void QMMCategoryInfoWin::done(int result)
{
    TrailHandler("QMMCategoryInfoWin.Close", [&] {
        Prefs::ShortPrefs(Prefs::kCategoryEditorLeft) = WindowPlacement::KeptPlace(*this).x();
        Prefs::ShortPrefs(Prefs::kCategoryEditorTop) = WindowPlacement::KeptPlace(*this).y();
    });
    QDialog::done(result);
}

// Fills every widget from fields with m_filling set, so that CheckControls and PerUnitChanged do
// not act on a half-filled window. The flag must be off again before the closing CheckControls,
// which would otherwise return at once.
void QMMCategoryInfoWin::Show(const CategoryEditFields& fields)
{
    m_filling = true;
    m_name->setText(fields.name);
    m_alias->setText(fields.alias);
    m_code->setText(fields.code);
    // When the form gives no rate to show, the stored one is still remembered, so TypeChosen can
    // offer it once the type takes a rate.
    m_lastRate = fields.rate.isEmpty() ? m_form.StoredRate() : fields.rate;
    m_rate->setText(fields.rate);
    // A type that is not in kTypes falls back to Activity: find then gives the end, position 3,
    // and 3 % 3 is 0. A listed type keeps its position, so Retainer stays 2.
    const int typeIndex = std::max(0, static_cast<int>(std::find(kTypes.begin(), kTypes.end(), fields.type) -
                                                       kTypes.begin()) % 3);
    m_typeButtons.at(typeIndex)->setChecked(true);
    m_perUnit->setChecked(fields.perUnit);
    m_retainer->setChecked(fields.retainerDefault);
    // The box of a tax that is not shown starts unchecked, whatever the fields say.
    for (int n = 0; n < 3; ++n)
        m_taxes.at(n)->setChecked(CategoryEditForm::TaxShown(n) && fields.taxes.at(n));
    m_markup->SetList(fields.markupName);
    // Called directly because the Change signal is not connected yet when the constructor runs
    // Show.
    MarkupChanged();
    m_filling = false;
    CheckControls();
}

CategoryEditFields QMMCategoryInfoWin::Fields() const
{
    CategoryEditFields fields;
    fields.name = m_name->text();
    fields.alias = m_alias->text();
    fields.code = m_code->text();
    fields.rate = m_rate->text();
    // The buttons exclude one another, so at most one iteration sets the type.
    for (int i = 0; i < 3; ++i) {
        if (m_typeButtons.at(i)->isChecked())
            fields.type = kTypes.at(i);
    }
    fields.perUnit = m_perUnit->isChecked();
    for (int n = 0; n < 3; ++n)
        fields.taxes.at(n) = m_taxes.at(n)->isChecked();
    fields.retainerDefault = m_retainer->isChecked();
    // Index 0 or below means no markup: the name is then empty and the percentage 0.0, whatever
    // text the list shows there.
    fields.markupName = m_markup->currentIndex() > 0 ? m_markup->currentText() : QString();
    fields.markupPct = m_markup->currentIndex() > 0 ? m_markup->GetPercentage() : 0.0;
    return fields;
}

// Works from a fresh snapshot of the fields and changes only visibility, enabling and the required
// mark, never a value. A hidden per-unit box or a disabled retainer box therefore keeps its check,
// and Fields still reports it.
void QMMCategoryInfoWin::CheckControls()
{
    if (m_filling)
        return;
    const CategoryEditFields fields = Fields();
    m_perUnit->setVisible(fields.type == EntryType::Expense);
    m_retainer->setEnabled(fields.type != EntryType::Retainer);
    const bool rated = CategoryEditForm::RateEnabled(fields);
    m_rate->setEnabled(rated);
    m_rateLabel->setEnabled(rated);
    DialogParts::MarkRequired(m_rateLabel, rated);
    m_ok->setEnabled(CategoryEditForm::OKEnabled(fields));
}

// Clears the rate when the type takes none and brings it back when it does. With m_lastRate at 75,
// a change to a type without a rate empties the field but not m_lastRate, and changing back shows
// 75 again. A rate already in the field is not replaced.
void QMMCategoryInfoWin::TypeChosen()
{
    // The rate shows again when the type takes one.
    const CategoryEditFields fields = Fields();
    if (CategoryEditForm::RateEnabled(fields) && m_rate->text().isEmpty())
        m_rate->setText(m_lastRate);
    else if (!CategoryEditForm::RateEnabled(fields) && !m_rate->text().isEmpty())
        m_rate->clear();
    // Needed even when the rate text stays the same, as no textChanged signal then updates the
    // controls.
    CheckControls();
}

void QMMCategoryInfoWin::PerUnitChanged()
{
    if (!m_filling)
        TypeChosen();
}

// Fills an empty alias alone, so one the user typed is kept. A name of " Travel " gives the alias
// "Travel".
void QMMCategoryInfoWin::NameLeft()
{
    if (m_alias->text().isEmpty())
        m_alias->setText(m_name->text().trimmed());
}

// Runs when the rate field loses the focus or Return is pressed in it. It may first ask about the
// change, then brings a readable amount into the standard form and remembers it.
void QMMCategoryInfoWin::RateLeft()
{
    // Asked once per window, for a category that time entries use.
    if (m_form.Editing() && m_dirty && !m_askedRate) {
        // Set before the question is put, so that a second editingFinished while the question is
        // open cannot ask again. It is also set when no entry uses the category, which saves
        // repeating that lookup.
        m_askedRate = true;
        if (m_form.EntriesUseCategory() &&
            !Globals::MyConfirm(CategoryEditForm::RateChangeQuestion(), false, QString(), false)) {
            // A refusal puts back the remembered rate and leaves m_lastRate as it was.
            m_rate->setText(m_lastRate);
            return;
        }
    }
    const QString text = m_rate->text().trimmed();
    if (text.isEmpty())
        return;
    // A text that is no amount stays as typed, to be refused at OK.
    const std::optional<double> rate = CategoryEditForm::ReadAmount(text);
    if (!rate)
        return;
    m_lastRate = CategoryEditForm::FormatAmount(*rate);
    // Text already in the standard form is left alone, since setText would drop the field's undo
    // history.
    if (m_rate->text() != m_lastRate)
        m_rate->setText(m_lastRate);
}

// QString::number drops trailing zeros, so 10.0 shows as "10%" and 12.5 as "12.5%".
void QMMCategoryInfoWin::MarkupChanged()
{
    const double pct = m_markup->currentIndex() > 0 ? m_markup->GetPercentage() : 0.0;
    m_pct->setText(QString::number(pct) + QLatin1Char('%'));
}

void QMMCategoryInfoWin::keyPressEvent(QKeyEvent* event)
{
    // Command-T toggles the first tax box, Command-F the per-unit box, also
    // while hidden.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_T || event->key() == Qt::Key_F)) {
        TrailHandler("QMMCategoryInfoWin.KeyDown", [&] {
            (event->key() == Qt::Key_T ? m_taxes[0] : m_perUnit)->toggle();
        });
        return;
    }
    QDialog::keyPressEvent(event);
}

void QMMCategoryInfoWin::accept()
{
    TrailHandler("QMMCategoryInfoWin.accept", [&] {
        const CategoryEditFields fields = Fields();
        // Checked again here because accept can be called without the OK button.
        if (!CategoryEditForm::OKEnabled(fields))
            return;
        if (const QString refusal = CategoryEditForm::RateProblem(fields); !refusal.isEmpty()) {
            Globals::MyAlert(refusal, true);
            m_rate->setFocus();
            return;
        }
        // CloseProblem judges the finished category, so it has to be built first. It stays local
        // until it passes, and after a refusal Result is still null.
        auto category = m_form.MakeResult(fields);
        const QString problem = m_form.CloseProblem(*category);
        if (!problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return;
        }
        m_result = std::move(category);
        QDialog::accept();
    });
}

// The dialog lives on the stack and is gone on return, but the shared pointer keeps the category
// alive for the caller.
std::shared_ptr<CategoryListing> QMMCategoryInfoWin::Init(const CategoryListing* listing, const QString& name,
                                                          EntryType newType)
{
    return Trail("QMMCategoryInfoWin.Init", [&]() -> std::shared_ptr<CategoryListing> {
        QMMCategoryInfoWin dialog(listing, name, DialogParts::OpeningWindow(), newType);
        return dialog.exec() == QDialog::Accepted ? dialog.Result() : nullptr;
    });
}
