// The subtotal lines under a grid's columns: the project (primary), client
// (secondary) and tertiary lines, each a field under every totals column and
// one label kept by the grid.
#include "reports/engine/ReportGrid.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <algorithm>
#include <array>
#include <iterator>

using ReportPoints::Whole;

namespace {

// The names of a grid's subtotal items: its lines' labels and the fields
// of its project (primary and tertiary) and client lines.
enum class ItemName { PrimaryLabel, ClientLabel, TertiaryLabel, Field, ClientField };
constexpr const char* kItemPrefixes[] = {"STL: ", "CSL: ", "TTL: ", "ST: ", "CST: "};
// Names of field ids below this are made once and shared: a report of many
// groups names items under every totals column of every grid.
constexpr int kNamedIds = 128;

QString WithID(ItemName name, FieldId field)
{
    const auto made = [](ItemName kind, int id) {
        return QLatin1String(kItemPrefixes[static_cast<int>(kind)]) + QString::number(id);
    };
    static const auto kept = [&made] {
        std::array<std::array<QString, kNamedIds>, std::size(kItemPrefixes)> names;
        for (size_t kind = 0; kind < names.size(); ++kind)
            for (int id = 0; id < kNamedIds; ++id)
                names[kind][size_t(id)] = made(static_cast<ItemName>(kind), id);
        return names;
    }();
    const int id = Id(field);
    if (id < 0 || id >= kNamedIds)
        return made(name, id);
    return kept[static_cast<size_t>(name)][size_t(id)];
}

// The group's type read as a number equals the code.
bool TypeIs(const QString& typeStr, double code)
{
    return !typeStr.isEmpty() && typeStr.trimmed().toDouble() == code;
}

} // namespace

QString ReportGrid::SubtotalHoursMark(const ReportData& group)
{
    if (TypeIs(group.TypeStr, -4) || group.isRetainerData)
        return Prefs::StringPrefs(Prefs::kRetainerAbbreviation);
    if (TypeIs(group.TypeStr, 1) || group.isExpenseType)
        return Prefs::StringPrefs(Prefs::kExpenseAbbreviation);
    return {};
}

QString ReportGrid::AmountText(const ReportSubTotals& totals, FieldId field)
{
    if (field == ReportSubTotals::kHoursID)
        return CurrencyFormat::FormatHoursTotal(totals.GetTotal(ReportSubTotals::kHoursID));
    // Any other id shows the formatted zero GetTotal gives it.
    return CurrencyFormat::FormatCurr(totals.GetTotal(field), 1);
}

bool ReportGrid::IsInvoiceAddition() const
{
    return m_rptCntl->IsInvoice() && m_data->InvoiceAddition;
}

int ReportGrid::MakeLineLabel(SubtotalLine line, TextColumn* column, int columnNumber, int top, const QString& text)
{
    QPointer<LabelText>& slot = LabelSlot(line);
    if (columnNumber < 2 || slot)
        return 0;
    static constexpr ItemName labels[] = {ItemName::PrimaryLabel, ItemName::ClientLabel, ItemName::TertiaryLabel};
    LabelText* label = m_page->MakeSubTotalLabel(WithID(labels[line], FieldIdOf(column->ID)), column->ID);
    if (!label)
        return 0;
    slot = label;
    m_labelColumn[line] = column;
    label->SetAlign(TextRect::kRight);
    if (line == kClientLine) {
        // The client line keeps one top, set by its first item.
        if (!m_clientTopSet) {
            m_lastClientSTTop = top;
            m_clientTopSet = true;
        }
        label->Top(m_lastClientSTTop);
    } else {
        label->Top(top);
    }
    const int heightBefore = label->Height();
    label->SetText(text, true);
    // Every line's label ends at the left edge of the column it heads.
    label->Left(column->Left() - label->Width());
    return line == kClientLine ? label->Height() : heightBefore;
}

void ReportGrid::PlaceField(TextRect* field, TextColumn* column, int top, SubtotalLine line)
{
    FieldSlot(*column, line) = field;
    field->SumColumn = column;
    field->Top(top);
    field->Left(column->Left());
    field->SetWidth(column->Width());
    field->SetAlign(TextRect::kRight);
    field->Visible(true);
    if (LabelText* label = LabelSlot(line).data())
        field->MyLabel(label);
}

int ReportGrid::ShowProjectSubTotal(TextColumn* column, int columnNumber, int top)
{
    return Trail("ReportGrid.ShowProjectSubTotal", [&]() -> int {
        const InvoiceLayoutOptions* invoice = m_rptCntl->IsInvoice() ? m_rptCntl->InvoiceOptions() : nullptr;
        if (invoice && invoice->OmitProjectTotals)
            return 0;
        if (!m_page || IsInvoiceAddition())
            return 0;
        const ReportSubTotals* totals = m_data->Subtotals().get();
        if (!totals)
            return 0;
        const QString* name = &totals->GetName();
        if (name->isEmpty())
            name = &m_data->TotalLabelStr;
        QString term;
        if (name->isEmpty()) {
            term = Prefs::StringPrefs(Prefs::kSubtotalTerm);
            name = &term;
        }
        const int labelHeight = MakeLineLabel(kPrimaryLine, column, columnNumber, top, *name);

        const FieldId id = FieldIdOf(column->ID);
        TextRect* field = m_page->MakeSubTotalField(WithID(ItemName::Field, id), Id(id));
        HasPrimarySubtotal = true;
        int fieldHeight = 0;
        if (field) {
            QString text;
            if (m_data->SumsPending()) {
                // Sums still to come show nothing until the page is built
                // with them, and leave the group's type unset: whether a
                // group of expenses first holds time too is known only once
                // its rest is summed.
            } else if (id == ReportSubTotals::kHoursID) {
                // The hours cell names a retainer or expense group by its mark
                // and leaves the group's type for the invoice to save.
                text = SubtotalHoursMark(*m_data);
                if (TypeIs(m_data->TypeStr, -4) || m_data->isRetainerData) {
                    m_data->TypeStr = QStringLiteral("-4");
                } else if (TypeIs(m_data->TypeStr, 1) || m_data->isExpenseType) {
                    m_data->TypeStr = QStringLiteral("1");
                } else {
                    text = CurrencyFormat::FormatHoursTotal(totals->GetTotal(ReportSubTotals::kHoursID));
                    m_data->TypeStr = QStringLiteral("0");
                }
            } else {
                text = AmountText(*totals, id);
            }
            field->SetText(text, true);
            PlaceField(field, column, top, kPrimaryLine);
            fieldHeight = field->Height();
        }
        return Whole(std::max(labelHeight, fieldHeight) * 1.8);
    });
}

int ReportGrid::ShowClientSubTotal(TextColumn* column, int columnNumber, FieldId field, int top)
{
    return Trail("ReportGrid.ShowClientSubTotal", [&]() -> int {
        if (!m_page)
            return 0;
        const std::shared_ptr<ReportSubTotals> totals = m_data->SecondarySubtotals;
        if (!totals)
            return 0;
        int used = 0;
        if (column->ShowTotals) {
            if (TextRect* total = m_page->MakeSubTotalField(WithID(ItemName::ClientField, field), Id(field))) {
                QString name = totals->GetName();
                if (name.isEmpty())
                    name = m_data->TotalLabelStr;
                const int labelHeight = MakeLineLabel(kClientLine, column, columnNumber, top, name);
                if (!m_clientTopSet) {
                    m_lastClientSTTop = top;
                    m_clientTopSet = true;
                }
                total->SetText(AmountText(*totals, field), true);
                PlaceField(total, column, m_lastClientSTTop, kClientLine);
                used = 2 * std::max(labelHeight, total->Height());
            }
        }
        HasClientSubtotal = true;
        return used;
    });
}

int ReportGrid::ShowTertiaryTotal(TextColumn* column, int columnNumber, int top)
{
    return Trail("ReportGrid.ShowTertiaryTotal", [&]() -> int {
        const ReportSubTotals* totals = m_data->TertiarySubtotals.get();
        if (!totals || !m_page || IsInvoiceAddition())
            return 0;
        const QString& name = totals->GetName().isEmpty() ? m_data->TotalLabelStr : totals->GetName();
        const int labelHeight = MakeLineLabel(kTertiaryLine, column, columnNumber, top, name);

        const FieldId id = FieldIdOf(column->ID);
        TextRect* field = m_page->MakeSubTotalField(WithID(ItemName::Field, id), Id(id));
        int fieldHeight = 0;
        if (field) {
            HasTertiarySubtotal = true;
            QString text;
            if (id == ReportSubTotals::kHoursID) {
                if (m_data->isRetainerData)
                    text = Prefs::StringPrefs(Prefs::kRetainerAbbreviation);
                else if (m_data->isExpenseType)
                    text = Prefs::StringPrefs(Prefs::kExpenseAbbreviation);
                else
                    text = CurrencyFormat::FormatHoursTotal(totals->GetTotal(ReportSubTotals::kHoursID));
            } else {
                text = AmountText(*totals, id);
            }
            field->SetText(text, true);
            PlaceField(field, column, top, kTertiaryLine);
            fieldHeight = field->Height();
        }
        return Whole(std::max(labelHeight, fieldHeight) * 1.8);
    });
}

bool ReportGrid::ShowsRowsPaidFromRetainer() const
{
    if (!m_rptCntl || !m_data || m_rptCntl->IsInvoice() || m_data->TertiarySubtotals)
        return false;
    // The rows are italic whenever the report shows retainers; their sums
    // leave them apart only while the data file holds retainers.
    if (!m_rptCntl->IncludeRetainers)
        return false;
    return m_paidFromRetainerListed ? *m_paidFromRetainerListed : m_rptCntl->ListsRowsPaidFromRetainer(*m_data);
}

int ReportGrid::ShowRetainerLegend(TextColumn* column, int columnNumber, int top)
{
    return Trail("ReportGrid.ShowRetainerLegend", [&]() -> int {
        if (!m_page || LabelSlot(kTertiaryLine))
            return 0;
        const QString text = ReportConstants::RetainerRowCaption() + QStringLiteral(" (in italics): ")
                             + ReportConstants::RetainerRowSums(true);
        const int height = MakeLineLabel(kTertiaryLine, column, columnNumber, top, text);
        LabelText* label = LabelSlot(kTertiaryLine).data();
        if (!label)
            return 0;
        // A sentence, not a line's name: it reads from the grid's left edge
        // and stays there when the columns change width.
        m_labelColumn[kTertiaryLine] = nullptr;
        label->SetAlign(TextRect::kLeft);
        label->Left(m_leftMargin);
        return Whole(std::max(height, label->Height()) * 1.8);
    });
}

void ReportGrid::DeleteLine(int line, const ReportSubTotals& totals)
{
    Trail("ReportGrid.DeleteLine", [&] {
        for (const QPointer<TextColumn>& column : m_columns) {
            if (!column)
                continue;
            column->DeleteRow(line);
            if (!column->ShowTotals)
                continue;
            if (TextRect* field = column->PrimarySubtotalFld.data())
                field->SetText(AmountText(totals, FieldIdOf(column->ID)), false);
        }
    });
}
