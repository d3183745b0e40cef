// Rows of a data group made from loaded entries instead of a query result.
// The cells read as the rows of a report query read for the same entries.

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportConstants.h"
#include "reports/engine/ReportEntryAmounts.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/CurrencyFormat.h"
#include "data/DataEntry.h"
#include "data/ListItemInterface.h"
#include "data/ProjectListing.h"
#include "data/QMDFiles.h"

#include <QLocale>

using ReportConstants::kInvoiceCategory;

namespace {

// Being a double, it makes the division of DateSecs a floating-point one; the cast at the use then
// drops the time of day, so 172800 up to 259199 all give day 2.
constexpr double kSecondsPerDay = 86400;

// GetEntryField sends its rate, net, tax, write-off, markup and charge texts through here, so
// those amounts share one format code.
QString Money(double amount)
{
    return CurrencyFormat::FormatCurr(amount, static_cast<int>(CurrencyFormat::kAmount));
}

// The markup amount of the entry, as the entry's own charge arithmetic
// takes it and as the rows of a report query show it.
double MarkupAmount(const DataEntry& entry)
{
    return ReportEntryAmounts::Markup(entry.NetCharges(), entry.Markup());
}

// The note as report rows show it: its first tab-separated part, or with
// kShowNoteSecondPart the second part in parentheses after it.
QString NoteText(const QString& note)
{
    const QChar tab(QLatin1Char('\t'));
    if (!note.contains(tab))
        return note;
    // The note holds a tab here, so split gives at least two parts and at(1) below exists. For
    // "call", a tab and "internal", the result is "call" with the preference off and "call
    // (internal)" with it on; a third part is dropped either way.
    const QStringList parts = note.split(tab);
    if (!Prefs::BoolPrefs(Prefs::kShowNoteSecondPart))
        return parts.first();
    // A blank second part would leave empty parentheses, so the note goes back whole, tab
    // included; BuildDateDataFromEntries later turns that tab into a space.
    if (parts.at(1).trimmed().isEmpty())
        return note;
    return parts.at(0) + QStringLiteral(" (") + parts.at(1) + QLatin1Char(')');
}

// The entry's project, active or archived; null when there is none.
std::shared_ptr<ProjectListing> ProjectOf(QMDFiles& files, int jobID)
{
    // The cast gives null both for no item and for an item of another type, and either way the
    // archived list is tried next.
    if (auto project = std::dynamic_pointer_cast<ProjectListing>(files.FindItemByID(ListKind::Projects, jobID)))
        return project;
    return std::dynamic_pointer_cast<ProjectListing>(files.FindItemByID(ListKind::ArchivedProjects, jobID));
}

// The client of the entry's project (active or archived), found by ids;
// null when there is none.
std::shared_ptr<ClientListing> ClientOf(QMDFiles& files, int jobID)
{
    // The flag picks the lookup: false is tried first, and true only when that gives -1. An id
    // found the first time is never replaced by the second lookup.
    int clientID = files.ClientIDFromJobID(jobID, false);
    if (clientID == -1)
        clientID = files.ClientIDFromJobID(jobID, true);
    if (clientID == -1)
        return nullptr;
    return std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, clientID));
}

} // namespace

// Makes the text of one cell from the entry alone, without reading the group's own rows. With no
// QMDFiles instance, or when a listed item isn't found, the name, code and description cells come
// out empty while amounts, hours and notes still work. A field without a case gives an empty text.
QString ReportData::GetEntryField(const DataEntry& entry, FieldId field) const
{
    return Trail("ReportData.GetEntryField", [&]() -> QString {
        QMDFiles* files = QMDFiles::Instance();
        switch (field) {
        case FieldId::Rate:
            return Money(entry.Rate());
        case FieldId::Date: {
            // Day 0 or less counts as no date and gives an empty cell: 43200 seconds is half a
            // day, cut to 0, while 86400 gives day 1 and is shown.
            const auto day = static_cast<qint32>(entry.DateSecs / kSecondsPerDay);
            return day > 0 ? Utilities::FullYearDateText(Utilities::DateFromInteger(day)) : QString();
        }
        case FieldId::Timekeeper: {
            const auto keeper = files ? files->FindItemByID(ListKind::Timekeepers, entry.Timekeeper) : nullptr;
            return keeper ? keeper->Name() : QString();
        }
        case FieldId::Client: {
            const auto clientItem = files ? ClientOf(*files, entry.JobID) : nullptr;
            return clientItem ? clientItem->Name() : QString();
        }
        case FieldId::Project: {
            const auto projectItem = files ? ProjectOf(*files, entry.JobID) : nullptr;
            return projectItem ? projectItem->Name() : QString();
        }
        case FieldId::Category: {
            // Tested before the category item is looked at, since this id takes its name from the
            // preferences and not from a ReportAlias.
            if (entry.CategoryID() == kInvoiceCategory)
                return Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
            const auto categoryItem = entry.Category();
            return categoryItem ? categoryItem->ReportAlias : QString();
        }
        case FieldId::Net:
            return Money(entry.NetCharges());
        case FieldId::Hours:
            return CurrencyFormat::FormatHours(entry.Hours(), false);
        case FieldId::Notes:
            return NoteText(entry.Note);
        case FieldId::ClientCode: {
            const auto clientItem = files ? ClientOf(*files, entry.JobID) : nullptr;
            return clientItem ? clientItem->GetCodeOrRate().toString() : QString();
        }
        case FieldId::JobNumber: {
            const auto projectItem = files ? ProjectOf(*files, entry.JobID) : nullptr;
            return projectItem ? projectItem->FullJobNum() : QString();
        }
        case FieldId::Tax1:
            return Money(entry.GetTax1());
        case FieldId::Tax2:
            return Money(entry.GetTax2());
        case FieldId::Tax3:
            return Money(entry.GetTax3());
        case FieldId::Writeoff:
            return Money(entry.WriteoffAmount);
        case FieldId::Markup:
            return Money(MarkupAmount(entry));
        case FieldId::Charges:
            return Money(entry.EntryTotal());
        case FieldId::Description: {
            const auto projectItem = files ? ProjectOf(*files, entry.JobID) : nullptr;
            return projectItem ? projectItem->Description : QString();
        }
        default:
            return {};
        }
    });
}

// Appends one row for each usable entry to m_dataArr and does not clear it first, so a second call
// with the same entries adds their rows again. The entries are only read and stay owned by the
// caller.
void ReportData::BuildDateDataFromEntries(const std::vector<std::unique_ptr<DataEntry>>& entries,
                                          const std::shared_ptr<const ReportLayout>& layout)
{
    Trail("ReportData.BuildDateDataFromEntries", [&] {
        if (!layout)
            return;
        // A group not filled before takes its columns from the layout given.
        if (!GridLayout) {
            // GridLayout is set before BuildReportDataDict, which gets no layout as an argument. A
            // group that already has a layout keeps it, and the given one then only chooses which
            // cells are filled.
            GridLayout = layout;
            BuildReportDataDict();
        }

        // Ties a field to the position of its key in the row, so the loop over entries sets values
        // by index and needs no search by name.
        struct Cell {
            FieldId field;
            int key;
        };
        QStringList keys;
        QList<Cell> cells;
        for (const GridColumnSpec& column : layout->columns) {
            const FieldId field = column.Field();
            // A column is left out when its field has no row key, when the group doesn't know the
            // key, or when an earlier column took it; case is ignored, so a repeated column gives
            // one cell, at its first place.
            const QString key = RowKeyForFieldID(field);
            if (key.isEmpty() || !m_columnOrderNameArr.contains(key, Qt::CaseInsensitive)
                || keys.contains(key, Qt::CaseInsensitive))
                continue;
            // The size is read before the key is appended, so it is the index the key is about to
            // get: 0 for the first column kept.
            cells.append({field, static_cast<int>(keys.size())});
            keys.append(key);
        }
        // The keys after the cells are those of query rows, so the rest of
        // the system reads these rows the same way.
        const int typeKey = static_cast<int>(keys.size());
        // The order here must match the offsets from typeKey used below. With five cells, Type is
        // at 5, ID at 6, ExportID at 7 and ATR at 8.
        keys << QStringLiteral("Type") << QStringLiteral("ID") << QStringLiteral("ExportID") << QStringLiteral("ATR");
        const ReportRow blank(keys);
        const QChar tab(QLatin1Char('\t'));
        const QChar space(QLatin1Char(' '));

        for (const std::unique_ptr<DataEntry>& entry : entries) {
            // An entry without a category gives no row at all, so the number of rows added can be
            // smaller than the number of entries.
            if (!entry || !entry->Category())
                continue;
            const int type = StoredNumber(entry->type());
            // Typed lines show their marks and quantities from the plain
            // number, as the query rows do.
            const QString plainHours = QString::number(Utilities::QMRound(entry->Hours()));
            ReportRow row = blank;
            for (const Cell& cell : std::as_const(cells)) {
                QString text;
                // Only hours and rate differ for a type other than 0; the remaining cells of such
                // an entry still come from GetEntryField. SetExpenseCells gets the rounded hours
                // as text, SetRateCells the unrounded number.
                if (cell.field == FieldId::Hours && type != 0)
                    text = SetExpenseCells(plainHours, type);
                else if (cell.field == FieldId::Rate && type != 0)
                    text = SetRateCells(type, entry->Hours(), QString::number(entry->Rate()));
                else
                    text = GetEntryField(*entry, cell.field);
                text.replace(tab, space);
                row.SetValueAt(cell.key, text);
            }
            row.SetValueAt(typeKey, QString::number(type));
            row.SetValueAt(typeKey + 1, QString::number(entry->GetSerial()));
            row.SetValueAt(typeKey + 2, QString::number(entry->InitialID()));
            row.SetValueAt(typeKey + 3, entry->ChargeToRetainer ? QStringLiteral("1") : QStringLiteral("0"));
            m_dataArr.append(std::move(row));
        }
    });
}

// Builds the pattern from left to right: minus sign, thousands mark, #, decimals, then the symbol
// at one end. With comma and point as separators and $ as symbol, all switches on and symbolAfter
// 0 give \$-,#.00, and symbolAfter 1 gives -,#.00\$; all switches off give -#.
QString ReportData::CurrFormatStr(bool showSymbol, const QString& symbol, bool thousands, bool decimals,
                                  int symbolAfter)
{
    return Trail("ReportData.CurrFormatStr", [&]() -> QString {
        QString pattern = QStringLiteral("-");
        if (thousands)
            pattern += Utilities::GetSymbol(QStringLiteral("Thousand"));
        pattern += QLatin1Char('#');
        if (decimals)
            pattern += Utilities::GetDecimalSym() + QStringLiteral("00");
        if (showSymbol) {
            // An empty symbol means the one from the preferences. It is used only when showSymbol
            // is set, so without it both symbol and symbolAfter have no effect.
            const QString shown = QLatin1Char('\\')
                                  + (symbol.isEmpty() ? Prefs::StringPrefs(Prefs::kCurrencySymbol) : symbol);
            pattern = symbolAfter != 0 ? pattern + shown : shown + pattern;
        }
        return pattern;
    });
}
