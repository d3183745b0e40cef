#include "preferences/PrefsPageFactory.h"

#include "preferences/AdminToolsPage.h"
#include "preferences/ChartColorsPage.h"
#include "preferences/ClientsProjectsPage.h"
#include "preferences/ExportDataPage.h"
#include "preferences/ExportListsPage.h"
#include "preferences/FormatsPage.h"
#include "preferences/HourlyBillingPage.h"
#include "preferences/ImportDataPage.h"
#include "preferences/InvoiceAddOnsPage.h"
#include "preferences/InvoiceDatesPage.h"
#include "preferences/InvoiceOptionsPage.h"
#include "preferences/InvoicePrintingPage.h"
#include "preferences/LegalModePage.h"
#include "preferences/ReportDatesPage.h"
#include "preferences/ReportLayoutPage.h"
#include "preferences/ReportPrintingPage.h"
#include "preferences/TaxesPage.h"
#include "preferences/TerminologyPage.h"
#include "preferences/TimeEntryPage.h"
#include "preferences/UpdateCheckPage.h"
#include "preferences/PrefsPage.h"

#include <array>

std::unique_ptr<PrefsPage> MakePrefsPage(int number, QWidget* parent)
{
    switch (number) {
    case 1: return std::make_unique<ExportListsPage>(parent);
    case 2: return std::make_unique<ImportDataPage>(parent);
    case 3: return std::make_unique<ExportDataPage>(parent);
    case 4: return std::make_unique<ClientsProjectsPage>(parent);
    case 5: return std::make_unique<HourlyBillingPage>(parent);
    case 6: return std::make_unique<TaxesPage>(parent);
    case 7: return std::make_unique<FormatsPage>(parent);
    case 8: return std::make_unique<TimeEntryPage>(parent);
    case 9: return std::make_unique<TerminologyPage>(parent);
    case 10: return std::make_unique<ReportDatesPage>(parent);
    case 11: return std::make_unique<ReportLayoutPage>(parent);
    case 12: return std::make_unique<ReportPrintingPage>(parent);
    case 13: return std::make_unique<ChartColorsPage>(parent);
    case 14: return std::make_unique<InvoiceOptionsPage>(parent);
    case 15: return std::make_unique<InvoiceDatesPage>(parent);
    case 16: return std::make_unique<InvoiceAddOnsPage>(parent);
    case 17: return std::make_unique<InvoicePrintingPage>(parent);
    case 18: return std::make_unique<UpdateCheckPage>(parent);
    case 19: return std::make_unique<LegalModePage>(parent);
    case 20: return std::make_unique<AdminToolsPage>(parent);
    default: return nullptr;
    }
}

QString PrefsPageTitle(int number)
{
    static const std::array<const char*, 20> titles{
        "Exporting lists", "Importing data",  "Exporting data",        "Clients & Projects", "Hourly billing",
        "Taxes",           "Formats",         "Time Entry & Display",  "Terminology",        "Report dates",
        "Report layout",   "Report printing", "Analysis chart colors", "Invoice options",    "Invoice dates",
        "Invoice add-ons", "Invoice printing", "Update check",         "\u201CLegal\u201D mode", "Admin tools",
    };
    if (number < 1 || number > int(titles.size()))
        return {};
    return QString::fromUtf8(titles[size_t(number - 1)]);
}
