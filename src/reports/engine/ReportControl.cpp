#include "reports/engine/ReportControl.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportConstants.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSettings.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <utility>

using ReportConstants::FieldLabel;

namespace {

// A report of at least so many groups gives their memory back as it goes:
// a firm's report subtotalled by day holds tens of thousands, hundreds of
// megabytes in all.
constexpr qsizetype kManyGroups = 10000;

// Amount-due places, as the invoice setup window numbers them.
constexpr int kAmountDueInHeader = 0;
constexpr int kAmountDueInFooter = 1;
constexpr int kAmountDueNotShown = 2;

// Due-date message places (kDueDateMessagePlace).
constexpr int kMessageInFooter = 0;
constexpr int kMessageInHeader = 1;

// Columns whose values line up on the right, in every kind of report.
constexpr std::array kRightAlignedFields{FieldId::Rate,     FieldId::Net,      FieldId::Hours, FieldId::Estimate,
                                          FieldId::Tax2,     FieldId::Tax3,     FieldId::Tax1,  FieldId::Markup,
                                          FieldId::Charges,  FieldId::Writeoff, FieldId::InvoiceBalance};
// Columns summed in subtotal and total lines of reports and invoices.
constexpr std::array kTotalledFields{FieldId::Net,    FieldId::Hours,   FieldId::Estimate,
                                     FieldId::Tax2,   FieldId::Tax3,    FieldId::Tax1,
                                     FieldId::Markup, FieldId::Charges, FieldId::Writeoff};

template <std::size_t N>
bool Holds(const std::array<FieldId, N>& ids, FieldId field)
{
    return std::find(ids.begin(), ids.end(), field) != ids.end();
}

void SetIfEmpty(LayoutNumber& value, int number)
{
    if (value.IsEmpty())
        value = number;
}

void SetIfEmpty(QString& value, LayoutSection section)
{
    if (value.isEmpty())
        value = SectionLetter(section);
}

// The invoice number or date: dropped when the invoice leaves it off, added
// in the header's top right corner when missing; a present field is the
// user's and stays as it is.
void PlaceInvoiceHeaderField(ReportLayout& layout, FieldId field, bool omit, int top)
{
    if (omit) {
        layout.RemoveField(field);
        return;
    }
    if (layout.Field(field))
        return;
    FieldSpec& added = layout.AddField(field);
    added.label = FieldLabel(field);
    added.left = 500;
    added.top = top;
    added.SetSection(LayoutSection::Header);
    added.SetLabelShow(LabelShow::BeforeValue);
}

// The amount due. A new header field starts at left 120 while a present
// header field with no left goes to 500, and a new footer field sits at top
// 10 while a present one with no top goes to 20: layouts saved with either
// placement keep looking the way they did.
void PlaceAmountDue(ReportLayout& layout, int location)
{
    if (location == kAmountDueNotShown) {
        layout.RemoveField(FieldId::AmountDue);
        return;
    }
    if (location != kAmountDueInHeader && location != kAmountDueInFooter)
        return;
    const bool header = location == kAmountDueInHeader;
    FieldSpec* present = layout.Field(FieldId::AmountDue);
    if (!present) {
        FieldSpec& added = layout.AddField(FieldId::AmountDue);
        added.label = FieldLabel(FieldId::AmountDue);
        added.top = header ? 80 : 10;
        added.SetSection(header ? LayoutSection::Header : LayoutSection::Footer);
        added.left = 120;
        added.SetLabelShow(LabelShow::BeforeValue);
        return;
    }
    if (header) {
        SetIfEmpty(present->top, 80);
        SetIfEmpty(present->part, LayoutSection::Header);
        SetIfEmpty(present->left, 500);
    } else {
        SetIfEmpty(present->top, 20);
        SetIfEmpty(present->part, LayoutSection::Footer);
        SetIfEmpty(present->left, 120);
        present->SetLabelShow(LabelShow::BeforeValue);
    }
}

// The due-date message follows the preference that invoices carry it. A
// message with no date in it is shown whole as the field's label; one with
// "<<Date>>" gets its text, date filled in, when the page is built.
void PlaceDueDateMessage(ReportLayout& layout)
{
    const bool wanted = Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage);
    if (layout.Field(FieldId::DueDateMessage)) {
        if (!wanted)
            layout.RemoveField(FieldId::DueDateMessage);
        return;
    }
    if (!wanted)
        return;
    const QString message = Prefs::StringPrefs(Prefs::kDueDateMessage);
    FieldSpec& added = layout.AddField(FieldId::DueDateMessage);
    if (message.contains(QStringLiteral("<<Date>>"))) {
        added.SetLabelShow(LabelShow::Hidden);
    } else {
        added.label = message;
        added.SetLabelShow(LabelShow::Whole);
    }
    added.left = 120;
    switch (Prefs::BytePrefs(Prefs::kDueDateMessagePlace)) {
    case kMessageInFooter:
        added.top = 10;
        added.SetSection(LayoutSection::Footer);
        break;
    case kMessageInHeader:
        added.top = 60;
        added.SetSection(LayoutSection::Header);
        break;
    default:
        break;
    }
}

} // namespace

ReportControl::ReportControl(int reportID) : ReportID(reportID)
{
    Trail("ReportControl.Constructor", [&] { InitializeArrays(); });
}

QString ReportControl::PreviewFolder() const
{
    if (!m_previewDir) {
        auto folder = std::make_unique<QTemporaryDir>();
        if (!folder->isValid())
            return {};
        m_previewDir = std::move(folder);
    }
    return m_previewDir->path();
}

std::shared_ptr<const FreedMemory::HandBack> ReportControl::MemoryHandBack()
{
    // Groups let go on a thread of their own hand their memory back there.
    if (m_shownGroups.size() >= kManyGroups && !ReportData::LetsGoBehind(m_shownGroups.size()))
        AskToGiveBack();
    return Share();
}

ReportControl::~ReportControl()
{
    TrailHandler("ReportControl.Destructor", [&] {
        // Once it and its groups are gone.
        (void)MemoryHandBack();
        // The data groups point back at their report; a group that outlives
        // the report must not reach a report that is gone.
        for (std::shared_ptr<ReportData>& group : m_invoiceData) {
            if (group)
                group->RptCtl = nullptr;
            group.reset();
        }
        ReportData::LetGo(std::exchange(m_shownGroups, {}));
        m_projListing.reset();
        m_layout.reset();
        m_rWin = 0;
    });
}

void ReportControl::InitializeArrays()
{
    Trail("ReportControl.InitializeArrays", [&] {
        m_layout = std::make_shared<ReportLayout>();
    });
}

QString ReportControl::GetColumnsAllowed() const
{
    return m_columnsAllowed;
}

QString ReportControl::GetFieldsAllowed() const
{
    return m_fieldsAllowed;
}

void ReportControl::SetLayout(ReportLayout layout)
{
    m_layout = std::make_shared<ReportLayout>(std::move(layout));
}

int ReportControl::GetHeaderHeight() const
{
    return Page.HeaderHeight;
}

void ReportControl::SetHeaderHeight(int height)
{
    Page.HeaderHeight = height;
}

int ReportControl::GetFooterHeight() const
{
    return Page.FooterHeight;
}

void ReportControl::SetFooterHeight(int height)
{
    Page.FooterHeight = height;
}

QString ReportControl::Title() const
{
    return Page.ReportTitle;
}

void ReportControl::Title(const QString& value)
{
    Page.ReportTitle = value;
}

bool ReportControl::GetRightAligned(FieldId field) const
{
    return Trail("ReportControl.GetRightAligned", [&] { return Holds(kRightAlignedFields, field); });
}

bool ReportControl::GetShowTotals(FieldId field) const
{
    return Trail("ReportControl.GetShowTotals", [&] {
        // The invoice list totals only its balances.
        if (IsInvoiceReport())
            return field == FieldId::InvoiceBalance;
        return Holds(kTotalledFields, field);
    });
}

void ReportControl::AddInvoiceFields()
{
    Trail("ReportControl.AddInvoiceFields", [&] {
        const InvoiceLayoutOptions* options = InvoiceOptions();
        if (options == nullptr)
            return;
        ReportLayout& layout = *m_layout;
        PlaceInvoiceHeaderField(layout, FieldId::InvoiceNumber, options->OmitInvoiceNumber, 40);
        PlaceInvoiceHeaderField(layout, FieldId::InvoiceDate, options->OmitInvoiceDate, 60);
        PlaceAmountDue(layout, options->AmountDueLocation);
        PlaceDueDateMessage(layout);
    });
}

void ReportControl::SaveSettings()
{
    Trail("ReportControl.SaveSettings", [&] { m_savedState = ReportSettings::Snapshot(*this); });
}

bool ReportControl::RestoreSettings()
{
    return Trail("ReportControl.RestoreSettings", [&] {
        if (!m_savedState)
            return false;
        m_savedState->RestoreSnapshot(*this);
        return true;
    });
}
