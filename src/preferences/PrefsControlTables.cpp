#include "preferences/PrefsControlTables.h"

#include "core/AppFileTypes.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <type_traits>

namespace PrefsControlTables {

namespace {

struct TablesCheckRow {
    int member;
    Prefs::BoolPref pref;
};

// The report and invoice check boxes and the legal-terms box.
constexpr TablesCheckRow kTablesChecks[] = {
    {2, Prefs::kHideLabelColons},
    {3, Prefs::kReportHeaderFirstPageOnly},
    {4, Prefs::kReportBackgroundFirstPageOnly},
    {5, Prefs::kWrapNotesByDefault},
    {6, Prefs::kReportSubtotalProjectWord},
    {7, Prefs::kLegalTerms},
    {8, Prefs::kInvoiceOmitDateDefault},
    {9, Prefs::kInvoiceOmitNumberDefault},
    {10, Prefs::kInvoiceHeaderFirstPageDefault},
    {11, Prefs::kInvoiceOmitProjectTotalsDefault},
    {12, Prefs::kInvoiceSubtotalProjectWord},
    {13, Prefs::kInvoiceBackgroundFirstPageDefault},
};

struct TablesNumberRow {
    int member;
    NumberMember number;
};

using When = PrefBinding::StoreWhen;

// Days go as far as the file's whole numbers do. The rounding increment
// stops at half an hour and the label spacing at six spaces, as their
// arrows do, and a longer increment shows as one minute; a tax rate is a
// percentage.
const TablesNumberRow kTablesNumbers[] = {
    {0, {Prefs::kTax1Rate, 0, 100, 4, When::Typing, std::nullopt}},
    {1, {Prefs::kTax2Rate, 0, 100, 4, When::Typing, std::nullopt}},
    {2, {Prefs::kTax3Rate, 0, 100, 4, When::Typing, std::nullopt}},
    {3, {Prefs::kLabelMarginSpaces, 1, 6, 0, When::Typing, std::nullopt}},
    {4, {Prefs::kBillingIncrement, 0, 30, 0, When::Leaving, 1}},
    {10, {Prefs::kOverdueDays1, 0, 32767, 0, When::Typing, std::nullopt}},
    {11, {Prefs::kOverdueDays2, 0, 32767, 0, When::Typing, std::nullopt}},
    {12, {Prefs::kOverdueDays3, 0, 32767, 0, When::Typing, std::nullopt}},
    {16, {Prefs::kPaymentTermDays, 0, 32767, 0, When::Typing, std::nullopt}},
};

struct TablesTextRow {
    int member;
    Prefs::StringPref pref;
};

constexpr TablesTextRow kTablesTexts[] = {
    {6, Prefs::kTax1Name},        {7, Prefs::kTax2Name},         {8, Prefs::kTax3Name},
    {9, Prefs::kDueDateMessage},  {10, Prefs::kUserFieldPrompt}, {11, Prefs::kCustomFieldTerm},
};

// Refuses a text that grows past most characters; what is stored may be
// longer (it is shown whole) and the user may shorten it.
class TablesLengthValidator : public QValidator {
public:
    TablesLengthValidator(Prefs::StringPref pref, int most, QObject* parent)
        : QValidator(parent), m_pref(pref), m_most(most)
    {
    }

    State validate(QString& input, int&) const override
    {
        const qsizetype allowed = std::max<qsizetype>(m_most, Prefs::StringPrefs(m_pref).size());
        return input.size() > allowed ? Invalid : Acceptable;
    }

private:
    Prefs::StringPref m_pref;
    int m_most;
};

} // namespace

std::optional<Prefs::BoolPref> CheckPref(int member)
{
    for (const TablesCheckRow& row : kTablesChecks) {
        if (row.member == member)
            return row.pref;
    }
    return std::nullopt;
}

std::optional<NumberMember> NumberPref(int member)
{
    for (const TablesNumberRow& row : kTablesNumbers) {
        if (row.member == member)
            return row.number;
    }
    return std::nullopt;
}

std::optional<Prefs::StringPref> TextPref(int member)
{
    for (const TablesTextRow& row : kTablesTexts) {
        if (row.member == member)
            return row.pref;
    }
    return std::nullopt;
}

QList<int> CheckMembers()
{
    QList<int> members;
    for (const TablesCheckRow& row : kTablesChecks)
        members << row.member;
    return members;
}

QList<int> NumberMembers()
{
    QList<int> members;
    for (const TablesNumberRow& row : kTablesNumbers)
        members << row.member;
    return members;
}

QList<int> TextMembers()
{
    QList<int> members;
    for (const TablesTextRow& row : kTablesTexts)
        members << row.member;
    return members;
}

void BindCheck(QAbstractButton* box, int member)
{
    const std::optional<Prefs::BoolPref> pref = CheckPref(member);
    Q_ASSERT(pref);
    if (pref)
        PrefBinding::Check(box, *pref);
}

void BindNumber(QLineEdit* field, int member)
{
    const std::optional<NumberMember> number = NumberPref(member);
    Q_ASSERT(number);
    if (!number)
        return;
    const int minimum = static_cast<int>(number->minimum);
    const int maximum = static_cast<int>(number->maximum);
    std::visit(
        [&](auto pref) {
            using Pref = decltype(pref);
            if constexpr (std::is_same_v<Pref, Prefs::DoublePref>)
                PrefBinding::Decimal(field, pref, number->minimum, number->maximum, number->decimals, number->when);
            else
                PrefBinding::Whole(field, pref, minimum, maximum, number->when, number->fallback);
        },
        number->pref);
}

void BindText(QLineEdit* field, int member)
{
    const std::optional<Prefs::StringPref> pref = TextPref(member);
    Q_ASSERT(pref);
    if (pref)
        PrefBinding::Text(field, *pref);
}

QCheckBox* MemberBox(int member, const QString& caption, QWidget* parent, const QString& tip)
{
    auto* box = new QCheckBox(WithProjectTerm(caption), parent);
    if (!tip.isEmpty())
        box->setToolTip(WithProjectTerm(tip));
    BindCheck(box, member);
    return box;
}

void CommitTyping(QLineEdit* field)
{
    if (field->isModified())
        Q_EMIT field->editingFinished();
}

void LimitTyping(QLineEdit* field, Prefs::StringPref pref, int most)
{
    field->setValidator(new TablesLengthValidator(pref, most, field));
}

void ShowFallback(const QList<QAbstractButton*>& buttons, Prefs::BytePref pref, QAbstractButton* fallback)
{
    PrefBinding::Follow(fallback, {PrefBinding::Of(pref)}, [buttons, fallback] {
        if (std::none_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isChecked(); })) {
            const QSignalBlocker quiet(fallback);
            fallback->setChecked(true);
        }
    });
}

void ShowFallback(QComboBox* menu, Prefs::BytePref pref, int fallbackRow)
{
    PrefBinding::Follow(menu, {PrefBinding::Of(pref)}, [menu, fallbackRow] {
        if (menu->currentIndex() < 0) {
            const QSignalBlocker quiet(menu);
            menu->setCurrentIndex(fallbackRow);
        }
    });
}

QString WithProjectTerm(QString caption)
{
    return caption.replace(QStringLiteral("project"), Globals::ProjStr(1), Qt::CaseInsensitive);
}

QLabel* Heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

QString PdfTypeName()
{
    const FileType* pdf = AppFileTypes::Pdf();
    return pdf ? pdf->Name() : QString();
}

} // namespace PrefsControlTables
