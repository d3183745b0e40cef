/*
 * Makes the decisions behind the print sheet: which dates to propose and accept, which layouts to
 * offer, and how long the report lives. NewReport sets up and registers a report, ChooseTemplate
 * puts a template file on it, and Print or Cancel then lets it go. ScanTemplates must run before
 * the other template methods, which count in its list.
 */
#include "invoices/InvoicePrintDlgLogic.h"

#include "invoices/InvoiceSetup.h"

#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "invoices/InvoiceReport.h"
#include "reports/engine/ReportTemplateFile.h"
#include "reports/engine/modReport.h"

#include <QFileInfo>

InvoicePrintDlgLogic::InvoicePrintDlgLogic() = default;

InvoicePrintDlgLogic::~InvoicePrintDlgLogic() = default;

// --- Dates -----------------------------------------------------------------

InvoicePrintDlgLogic::Dates InvoicePrintDlgLogic::ProposedDates()
{
    return Trail("InvoicePrintDlg.InitDateFlds", [&] {
        Dates dates;
        OBDataBase* invoices = DBOps::InvoiceDB();
        if (!DBOps::DataDB() || !invoices)
            return dates;
        // No invoice, or a query that failed, proposes nothing rather than
        // the first day of the day numbers.
        const auto rows = QMDQuery::selectRows(invoices, "InvoicePrintDlg.InitDateFlds",
                                               QStringLiteral("SELECT MIN(in_Date) AS First, MAX(in_Date) AS Last "
                                                              "FROM InvoiceTable WHERE in_Date > 0"));
        // MIN and MAX over no rows still return one row, holding nulls, so AtEnd alone would miss
        // an empty invoice table.
        if (!rows || rows->AtEnd() || rows->IsNull(0) || rows->IsNull(1))
            return dates;
        dates.first = Utilities::DateFromInteger(static_cast<qint32>(rows->Int(0)));
        dates.last = Utilities::DateFromInteger(static_cast<qint32>(rows->Int(1)));
        dates.from = Utilities::ShortDateText(dates.first);
        dates.to = Utilities::ShortDateText(dates.last);
        return dates;
    });
}

bool InvoicePrintDlgLogic::OKEnabled(const QString& from, const QString& to)
{
    return !from.isEmpty() && !to.isEmpty();
}

bool InvoicePrintDlgLogic::StepEnabled(bool fieldFocused, const QString& textOnFocus)
{
    return fieldFocused && !textOnFocus.isEmpty();
}

// Unreadable text gives no date, so the caller leaves the field alone. addDays crosses month ends:
// 31 January with 1 gives 1 February, and -1 leads back.
std::optional<QDate> InvoicePrintDlgLogic::StepDate(const QString& text, int days)
{
    const std::optional<QDate> date = InvoiceSetup::ReadDate(text);
    return date ? std::optional<QDate>(date->addDays(days)) : std::nullopt;
}

QDate InvoicePrintDlgLogic::CalendarStart(const QString& text, const QDate& today)
{
    return InvoiceSetup::ReadDate(text).value_or(today);
}

QString InvoicePrintDlgLogic::StartDateMessage()
{
    return QStringLiteral("Can't understand the start date you entered. Please enter a valid date based on your "
                          "computer's date settings.");
}

QString InvoicePrintDlgLogic::EndDateMessage()
{
    return QStringLiteral("Can't understand the \"To\" date you entered. Please enter a valid date based on your "
                          "computer's date settings.");
}

// The start is checked first and returns at once, so two unreadable dates bring up one alert,
// about the start.
std::optional<std::pair<int, int>> InvoicePrintDlgLogic::ReadPeriod(const QString& from, const QString& to)
{
    QDate first;
    if (!Utilities::validDate(from, first, 0)) {
        Globals::MyAlert(StartDateMessage(), true);
        return std::nullopt;
    }
    QDate last;
    if (!Utilities::validDate(to, last, 0)) {
        Globals::MyAlert(EndDateMessage(), true);
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>(Utilities::DateInteger(first)),
                          static_cast<int>(Utilities::DateInteger(last)));
}

// --- The report --------------------------------------------------------------

InvoiceReport& InvoicePrintDlgLogic::NewReport()
{
    return Trail("InvoicePrintDlg.initControl", [&]() -> InvoiceReport& {
        // A list set up before and never handed over goes first.
        if (m_report)
            Cancel();
        // The id changes only after Cancel, which still needs the old one to find the earlier
        // report's entry.
        m_reportID = modReport::NewReportID();
        m_report = std::make_shared<InvoiceReport>(m_reportID);
        modReport::Add(m_report);
        return *m_report;
    });
}

// The move leaves m_report null, so a second Print does nothing and a later Cancel or NewReport
// can't remove a list still open in its preview.
void InvoicePrintDlgLogic::Print(std::pair<int, int> period, bool preview)
{
    Trail("InvoicePrintDlg.MakeReport", [&] {
        if (!m_report)
            return;
        // Let go here: a previewed list lives on in its window.
        const std::shared_ptr<InvoiceReport> report = std::move(m_report);
        report->FirstDate = period.first;
        report->LastDate = period.second;
        report->RType = InvoiceReport::kReportType;
        report->PrintInvoiceReport(preview);
        // Without a preview no window needs the entry once printing returns; the local pointer
        // keeps the report alive until the end.
        if (!preview)
            modReport::RemoveReportDictEntry(m_reportID);
    });
}

void InvoicePrintDlgLogic::Cancel()
{
    Trail("InvoicePrintDlg.Cancel", [&] {
        // Only the sheet's own list: the id may have been handed over.
        if (m_report && modReport::Find(m_reportID).get() == m_report.get())
            modReport::RemoveReportDictEntry(m_reportID);
        // Let go even when the id now belongs to another report, whose entry stays.
        m_report.reset();
    });
}

// --- Layout pop-up -------------------------------------------------------------

void InvoicePrintDlgLogic::ScanTemplates()
{
    Trail("InvoicePrintDlg.InitReportTemplateArrays", [&] {
        // An empty folder name means nothing to scan, and the pop-up then offers Default alone.
        const QString folder = Globals::GetReportTemplateFolder();
        m_templates = folder.isEmpty() ? QStringList()
                                       : ReportTemplateFile::OfType(ReportTemplateFile::ScanFolder(folder),
                                                                    InvoiceReport::kReportType);
    });
}

QList<InvoicePrintDlgLogic::TemplateItem> InvoicePrintDlgLogic::TemplateItems() const
{
    // With two templates the rows are Default 0, the files 1 and 2, the separator 3 and Delete 4.
    // A file's row is its entry plus one, which RememberedItem counts on.
    QList<TemplateItem> items;
    items.append({QStringLiteral("Default"), ItemRole::Default, -1});
    for (int i = 0; i < m_templates.size(); ++i)
        items.append({ReportTemplateFile::DisplayName(m_templates.at(i)), ItemRole::Template, i});
    if (!m_templates.isEmpty()) {
        items.append({QString(), ItemRole::Separator, -1});
        items.append({QStringLiteral("Delete Template"), ItemRole::Delete, -1});
    }
    return items;
}

int InvoicePrintDlgLogic::RememberedItem() const
{
    // A reference into the preferences, so a row past the last template is reset to 0 there too.
    // With two templates, a stored 4 (the Delete row) becomes 0 while 2 stays.
    int& remembered = Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow);
    if (remembered > m_templates.size())
        remembered = 0;
    return std::max(remembered, 0);
}

// Stores the row whatever its role and returns true only for Delete; the dialog then moves the
// pop-up to row 0, which overwrites the stored row.
bool InvoicePrintDlgLogic::ChooseTemplate(int index, const TemplateItem& item)
{
    return Trail("InvoicePrintDlg.ChooseTemplate", [&] {
        Prefs::BytePrefs(Prefs::kInvoiceListTemplateRow) = std::max(index, 0);
        switch (item.role) {
        case ItemRole::Default:
            if (m_report)
                m_report->TemplateFile.clear();
            return false;
        case ItemRole::Template: {
            if (!m_report || item.entry < 0 || item.entry >= m_templates.size())
                return false;
            const QString file = m_templates.at(item.entry);
            // A file that has gone or won't load is not put on the report, which keeps the
            // TemplateFile it had.
            if (QFileInfo(file).isFile() && ReportTemplateFile::Load(file))
                m_report->TemplateFile = file;
            return false;
        }
        case ItemRole::Delete:
            return true;
        case ItemRole::Separator:
            return false;
        }
        return false;
    });
}
