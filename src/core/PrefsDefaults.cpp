#include "core/Prefs.h"

#include "core/HoursAndMoney.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"

namespace {

using namespace Prefs;

struct DefaultText {
    int index;
    const char* text;
};

// The fixed default texts; the currency symbol and the four titles that
// carry the project term are worked out when asked for.
constexpr DefaultText kDefaultTexts[] = {
    {4, "System"},
    {5, "Rate"},
    {7, "Date"},
    {kEmployeeTerm.index, "Employee"},
    {9, "Client"},
    {10, "Project"},
    {11, "Category"},
    {12, "Net"},
    {13, "Hours"},
    {14, "Notes"},
    {15, "Totals"},
    {16, "Client code"},
    {17, "Job number"},
    {18, "Estimate"},
    {20, "Tax 1"},
    {21, "Tax 2"},
    {22, "Tax 3"},
    {23, "Invoice"},
    {24, "Invoice #"},
    {25, "Invoice date"},
    {27, "Writeoffs"},
    {28, "PO #"},
    {31, "Markup"},
    {32, "Page"},
    {33, "Printed"},
    {34, "Report date range"},
    {35, "Date report"},
    {36, "Date range report"},
    {41, "Client report"},
    {42, "Charges"},
    {43, "Subtotal"},
    {44, "Contact"},
    {45, "Address"},
    {kStandardRateName.index, "Standard Hourly Rate"},
    {kPaymentLabel.index, "Payment"},
    {51, "Amount due"},
    {52, "Overdue"},
    {53, "Days"},
    {kAdjustmentLabel.index, "Adjustment"},
    {55, "Description"},
    {56, "Billing Category Report"},
    {57, "E"},
    {58, "P"},
    {59, "I"},
    {60, "R"},
    {65, "Client Summary Report"},
    {67, "Units"},
    {kInvoiceCategoryName.index, "Invoice"},
    {70, "Other"},
    {73, "Retainer balance"},
    {75, "Balance"},
    {76, "Number"},
    {77, "System"},
    {78, "Previous balance"},
    {79, "Interest"},
    {kDueDateMessage.index, "Net due on"},
    {kTimeTerm.index, "Time"},
    {90, "Expense"},
    {92, "Company"},
    {93, "Applied to retainer"},
    {94, "Retainer"},
    {95, "Project Totals Report"},
    {kTimekeeperReportTitle.index, "Timekeeper Report"},
};

// The chart colours as red * 65536 + green * 256 + blue.
constexpr double kChartColors[kChartColorCount] = {
    10735620, 10251060, 16747520, 11468980, 10854770, 29547, 9175073, 8514,
    12608700, 22477,    15479390, 6504960,  3699331,  4849763, 14592,
};

struct ShortDefault {
    int index;
    int value;
};

// BoolPrefs 0 to 22 are on after a first run.
constexpr int kBoolsOnAtFirstRun = 23;

// Window sizes and data viewer column widths of a first run; the LEDES
// invoice counter starts at the first invoice number, which counts as no
// number given (the first LEDES invoice takes it).
constexpr ShortDefault kShortDefaults[] = {
    {kLastLedesInvoiceNumber.index, 1001},
    {13, 60}, {14, 65}, {15, 65}, {16, 70}, {17, 60}, {18, 50}, {19, 50},
    {80, 640}, {81, 505},
};

} // namespace

namespace Prefs {

QString GetDefaultString(int index)
{
    return Trail("Prefs.GetDefaultString", [&]() -> QString {
        switch (index) {
        case kCurrencySymbol.index:
            // The locale's own symbol, as it comes ("$", "€", or nothing).
            return Utilities::GetSymbol(QStringLiteral("Currency"));
        case kProjectReportTitle.index:
            return Globals::ProjStr(1) + QStringLiteral(" report");
        case kProjectSummaryTitle.index:
            return Globals::ProjStr(1) + QStringLiteral(" Summary");
        case kMultiProjectReportTitle.index:
            return QStringLiteral("Multi-") + Globals::ProjStr(0) + QStringLiteral(" report");
        case kMultiProjectSummaryTitle.index:
            return QStringLiteral("Multi-") + Globals::ProjStr(0) + QStringLiteral(" Summary");
        default:
            break;
        }
        for (const DefaultText& entry : kDefaultTexts) {
            if (entry.index == index)
                return QString::fromUtf8(entry.text);
        }
        return {};
    });
}

void InitPrefs()
{
    Trail("Prefs.InitPrefs", [&] {
        SetPrefsVersion(kPrefsFileVersion);
        InitBoolPrefs();
        InitStringPrefs();
        initShortPrefs();
        BytePrefs(kListImportEncoding) = 2; // imported list files are UTF-8
    });
}

void InitBoolPrefs()
{
    Trail("Prefs.InitBoolPrefs", [&] {
        for (int i = 0; i < kBoolsOnAtFirstRun; ++i)
            BoolPrefs(i) = true;
        BoolPrefs(kSkipDuplicates) = true;
        // A first report finds time and expense entries, marked or not.
        for (int kind = 0; kind < 4; ++kind)
            BoolPrefs(ReportCriterion(kind)) = true;
        WritePrefs();
    });
}

void initShortPrefs()
{
    for (const ShortDefault& entry : kShortDefaults)
        ShortPrefs(entry.index) = entry.value;
}

void InitStringPrefs()
{
    Trail("Prefs.InitStringPrefs", [&] {
        for (int i = 0; i <= kStringPrefsMax; ++i)
            StringPrefs(i) = GetDefaultString(i);
    });
}

void InitChartColors()
{
    Trail("Prefs.InitChartColors", [&] {
        for (int i = 0; i < kChartColorCount; ++i)
            DoublePrefs(ChartColor(i)) = kChartColors[i];
    });
}

void AssureString(int index)
{
    Trail("Prefs.AssureString", [&] {
        QString& value = StringPrefs(index);
        if (value.isEmpty())
            value = GetDefaultString(index);
    });
}

} // namespace Prefs
