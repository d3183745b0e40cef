#include "reports/engine/ReportControl.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSettings.h"

#include <QTemporaryDir>

#include <algorithm>
#include <array>

namespace {

// Field ids of the invoice fields an invoice's options govern.
constexpr int kInvoiceNumberField = 24;
constexpr int kInvoiceDateField = 25;
constexpr int kAmountDueField = 51;
constexpr int kDueDateMessageField = 82;
// The balance column of the printable invoice list.
constexpr int kInvoiceBalanceField = 75;

// Amount-due places, as the invoice setup window numbers them.
constexpr int kAmountDueInHeader = 0;
constexpr int kAmountDueInFooter = 1;
constexpr int kAmountDueNotShown = 2;

// Due-date message places (kDueDateMessagePlace).
constexpr int kMessageInFooter = 0;
constexpr int kMessageInHeader = 1;

// Columns whose values line up on the right, in every kind of report.
constexpr std::array kRightAlignedFields{5, 12, 13, 18, 21, 22, 20, 31, 42, 27, 75};
// Columns summed in subtotal and total lines of reports and invoices.
constexpr std::array kTotalledFields{12, 13, 18, 21, 22, 20, 31, 42, 27};

template <std::size_t N>
bool Holds(const std::array<int, N>& ids, int fieldID)
{
    return std::find(ids.begin(), ids.end(), fieldID) != ids.end();
}

// The label the user gave a field: the string preference at its id.
QString FieldLabel(int fieldID)
{
    return Prefs::StringPrefs(Prefs::StringPref{fieldID});
}

// The first row of the field table for the field id; 0 when there is none.
int FieldRow(const MDArray& fields, int fieldID)
{
    return fields.ItemFind(QString::number(fieldID), ReportControl::kFldID);
}

// Appends a row for the field id and returns its number.
int AddFieldRow(MDArray& fields, int fieldID)
{
    fields.AddRow(QString::number(fieldID));
    return fields.RowCount();
}

void SetIfEmpty(MDArray& fields, int row, int column, const QString& text)
{
    if (fields.Cell(row, column).isEmpty())
        fields.Cell(row, column, text);
}

// The invoice number or date: dropped when the invoice leaves it off, added
// in the header's top right corner when missing; a present row is the
// user's and stays as it is.
void PlaceInvoiceHeaderField(MDArray& fields, int fieldID, bool omit, const QString& top)
{
    const int row = FieldRow(fields, fieldID);
    if (omit) {
        if (row > 0)
            fields.DeleteRow(row);
        return;
    }
    if (row > 0)
        return;
    const int added = AddFieldRow(fields, fieldID);
    fields.Cell(added, ReportControl::kFldLabel, FieldLabel(fieldID));
    fields.Cell(added, ReportControl::kFldLeft, QStringLiteral("500"));
    fields.Cell(added, ReportControl::kFldTop, top);
    fields.Cell(added, ReportControl::kFldPart, QStringLiteral("H"));
    fields.Cell(added, ReportControl::kFldShowLabel, QStringLiteral("1"));
}

// The amount due. A new header row starts at left 120 while a present
// header row with no left goes to 500, and a new footer row sits at top 10
// while a present one with no top goes to 20: layouts saved with either
// placement keep looking the way they did.
void PlaceAmountDue(MDArray& fields, int location)
{
    const int row = FieldRow(fields, kAmountDueField);
    if (location == kAmountDueNotShown) {
        if (row > 0)
            fields.DeleteRow(row);
        return;
    }
    if (location != kAmountDueInHeader && location != kAmountDueInFooter)
        return;
    const bool header = location == kAmountDueInHeader;
    if (row == 0) {
        const int added = AddFieldRow(fields, kAmountDueField);
        fields.Cell(added, ReportControl::kFldLabel, FieldLabel(kAmountDueField));
        fields.Cell(added, ReportControl::kFldTop, header ? QStringLiteral("80") : QStringLiteral("10"));
        fields.Cell(added, ReportControl::kFldPart, header ? QStringLiteral("H") : QStringLiteral("F"));
        fields.Cell(added, ReportControl::kFldLeft, QStringLiteral("120"));
        fields.Cell(added, ReportControl::kFldShowLabel, QStringLiteral("1"));
        return;
    }
    if (header) {
        SetIfEmpty(fields, row, ReportControl::kFldTop, QStringLiteral("80"));
        SetIfEmpty(fields, row, ReportControl::kFldPart, QStringLiteral("H"));
        SetIfEmpty(fields, row, ReportControl::kFldLeft, QStringLiteral("500"));
    } else {
        SetIfEmpty(fields, row, ReportControl::kFldTop, QStringLiteral("20"));
        SetIfEmpty(fields, row, ReportControl::kFldPart, QStringLiteral("F"));
        SetIfEmpty(fields, row, ReportControl::kFldLeft, QStringLiteral("120"));
        fields.Cell(row, ReportControl::kFldShowLabel, QStringLiteral("1"));
    }
}

// The due-date message follows the preference that invoices carry it. A
// message with no date in it is shown whole as the field's label (code 3);
// one with "<<Date>>" gets its text, date filled in, when the page is built.
void PlaceDueDateMessage(MDArray& fields)
{
    const int row = FieldRow(fields, kDueDateMessageField);
    const bool wanted = Prefs::BoolPrefs(Prefs::kInvoiceDueDateMessage);
    if (row > 0) {
        if (!wanted)
            fields.DeleteRow(row);
        return;
    }
    if (!wanted)
        return;
    const QString message = Prefs::StringPrefs(Prefs::kDueDateMessage);
    const int added = AddFieldRow(fields, kDueDateMessageField);
    if (message.contains(QStringLiteral("<<Date>>"))) {
        fields.Cell(added, ReportControl::kFldShowLabel, QStringLiteral("0"));
    } else {
        fields.Cell(added, ReportControl::kFldLabel, message);
        fields.Cell(added, ReportControl::kFldShowLabel, QStringLiteral("3"));
    }
    fields.Cell(added, ReportControl::kFldLeft, QStringLiteral("120"));
    switch (Prefs::BytePrefs(Prefs::kDueDateMessagePlace)) {
    case kMessageInFooter:
        fields.Cell(added, ReportControl::kFldTop, QStringLiteral("10"));
        fields.Cell(added, ReportControl::kFldPart, QStringLiteral("F"));
        break;
    case kMessageInHeader:
        fields.Cell(added, ReportControl::kFldTop, QStringLiteral("60"));
        fields.Cell(added, ReportControl::kFldPart, QStringLiteral("H"));
        break;
    default:
        break;
    }
}

} // namespace

ReportControl::ReportControl(double reportID) : ReportID(reportID)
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

ReportControl::~ReportControl()
{
    TrailHandler("ReportControl.Destructor", [&] {
        // The data groups point back at their report; a group that outlives
        // the report must not reach a report that is gone.
        for (std::shared_ptr<ReportData>& group : InvoiceData) {
            if (group)
                group->RptCtl = nullptr;
            group.reset();
        }
        ProjListing.reset();
        FldSpecs.reset();
        GridSpecs.reset();
        pRWin = 0;
    });
}

void ReportControl::InitializeArrays()
{
    Trail("ReportControl.InitializeArrays", [&] {
        GridSpecs = std::make_shared<MDArray>(0, kGridColumns);
        FldSpecs = std::make_shared<MDArray>(0, kFldColumns);
        DrawItemSpecs = std::make_shared<MDArray>(0, kDrawColumns);
    });
}

QString ReportControl::GetColumnsAllowed() const
{
    return ColumnsAllowed;
}

QString ReportControl::GetFieldsAllowed() const
{
    return FieldsAllowed;
}

std::shared_ptr<MDArray> ReportControl::GetDrawItemSpecs() const
{
    return DrawItemSpecs;
}

void ReportControl::SetDrawItemSpecs(std::shared_ptr<MDArray> table)
{
    DrawItemSpecs = std::move(table);
}

std::shared_ptr<MDArray> ReportControl::GetFldSpecs() const
{
    return FldSpecs;
}

void ReportControl::SetFldSpecs(std::shared_ptr<MDArray> table)
{
    FldSpecs = std::move(table);
}

std::shared_ptr<MDArray> ReportControl::GetGridSpecs() const
{
    return GridSpecs;
}

void ReportControl::SetGridSpecs(std::shared_ptr<MDArray> table)
{
    GridSpecs = std::move(table);
}

int ReportControl::GetHeaderHeight() const
{
    return HeaderHeight;
}

void ReportControl::SetHeaderHeight(int height)
{
    HeaderHeight = height;
}

int ReportControl::GetFooterHeight() const
{
    return FooterHeight;
}

void ReportControl::SetFooterHeight(int height)
{
    FooterHeight = height;
}

QString ReportControl::Title() const
{
    return ReportTitle;
}

void ReportControl::Title(const QString& value)
{
    ReportTitle = value;
}

bool ReportControl::GetRightAligned(int fieldID) const
{
    return Trail("ReportControl.GetRightAligned", [&] { return Holds(kRightAlignedFields, fieldID); });
}

bool ReportControl::GetShowTotals(int fieldID) const
{
    return Trail("ReportControl.GetShowTotals", [&] {
        // The invoice list totals only its balances.
        if (IsInvoiceReport())
            return fieldID == kInvoiceBalanceField;
        return Holds(kTotalledFields, fieldID);
    });
}

void ReportControl::AddInvoiceFields()
{
    Trail("ReportControl.AddInvoiceFields", [&] {
        const InvoiceLayoutOptions* options = InvoiceOptions();
        if (options == nullptr)
            return;
        if (!FldSpecs)
            throw NilObjectException(QStringLiteral("The invoice has no field table."));
        MDArray& fields = *FldSpecs;
        PlaceInvoiceHeaderField(fields, kInvoiceNumberField, options->OmitInvoiceNumber, QStringLiteral("40"));
        PlaceInvoiceHeaderField(fields, kInvoiceDateField, options->OmitInvoiceDate, QStringLiteral("60"));
        PlaceAmountDue(fields, options->AmountDueLocation);
        PlaceDueDateMessage(fields);
    });
}

void ReportControl::SaveSettings()
{
    Trail("ReportControl.SaveSettings", [&] { SavedState = ReportSettings::Take(*this); });
}

bool ReportControl::RestoreSettings()
{
    return Trail("ReportControl.RestoreSettings", [&] {
        if (!SavedState)
            return false;
        SavedState->ApplyTo(*this);
        return true;
    });
}
