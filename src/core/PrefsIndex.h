#pragma once

#include <array>
#include <cstddef>

// Named places in the preference arrays. Every index the code reads or
// writes is declared here once, as a handle typed by its array, so a
// setting's meaning stands in one place, a handle cannot reach into the
// wrong array, and two settings sharing a slot show up in the lists below.
// Tables keyed by index (first-run defaults, the entries the companion
// program takes over) keep plain numbers for the slots nothing else names.
namespace Prefs {

struct BytePref {
    int index;
};
struct BoolPref {
    int index;
};
struct ShortPref {
    int index;
};
struct DoublePref {
    int index;
};
struct StringPref {
    int index;
};
struct ShowFldPref {
    int index;
};

// The analysis charts. The kind last chosen in the setup ("Analyze by:" 0
// Time, 1 Charges, 2 Projects, 3 Clients, 4 Timekeepers) and the chart
// type last shown (0 pie, 1 bar).
constexpr BytePref kAnalysisKind{59};
constexpr BytePref kAnalysisChartType{60};
// The setup's entry filters: expense entries in a charges analysis and
// invoiced entries (its retainer filters are kAnalysisRetainers and
// kAnalysisChargedToRetainer, below).
constexpr BoolPref kAnalysisExpenses{20};
constexpr BoolPref kAnalysisInvoiced{25};
// Where the setup, the chart window and the details window stand (0: not
// stored yet).
constexpr ShortPref kAnalysisSetupLeft{117};
constexpr ShortPref kAnalysisSetupTop{118};
constexpr ShortPref kChartWinLeft{119};
constexpr ShortPref kChartWinTop{120};
constexpr ShortPref kChartWinWidth{121};
constexpr ShortPref kChartWinHeight{122};
constexpr ShortPref kAnalysisDetailsLeft{137};
constexpr ShortPref kAnalysisDetailsTop{138};
constexpr ShortPref kAnalysisDetailsWidth{139};
constexpr ShortPref kAnalysisDetailsHeight{140};

// --- BytePrefs --------------------------------------------------------------

// Line ends of the tab-delimited export: 0 this platform's (LF), 1 Windows
// (CR LF). A new preferences file starts on 0.
constexpr BytePref kExportLineEnds{0};
// The forms of amounts and dates in the tab-delimited export: 0 the plain
// forms ("1234.50", "2026-10-12") whatever the locale, 1 the user's own
// (the locale's decimal separator, its short date with a four-digit year).
// A new preferences file starts on 0.
constexpr BytePref kExportValueForms{92};
// Job numbers: 0 typed by the user, 1 given automatically.
constexpr BytePref kJobNumbering{4};
// The list manager's kept sort of its lists 0 to 4 (kListSortFirst + list):
// bit c for the sorted column c, bit 5 for descending.
constexpr BytePref kListSortFirst{76};
constexpr BytePref kListSortLast{80};
// Billing increment in minutes for the rounding of hours.
constexpr BytePref kBillingIncrement{2};
// "Enter dates via:": 0 the date dialog, any other value the pop-up calendar.
constexpr BytePref kEnterDatesVia{3};
// Where the currency symbol stands: 0 before the amount, else after it.
constexpr BytePref kCurrencySymbolPlacement{5};
// Where the client code stands in full job numbers: 0 before, else after.
constexpr BytePref kJobNumberCodePlacement{7};
// The data viewer setup's include choice (0, 1 or 2).
constexpr BytePref kDataViewInclude{11};
// The data viewer setup's group choice.
constexpr BytePref kDataViewGroup{12};
// "Show time entries as:" 0 decimal hours ("1.50"), 1 hours and minutes ("1:30").
constexpr BytePref kHoursDisplay{13};
// The base of the taxes: 0 net charges, 1 marked-up charges.
constexpr BytePref kTaxBase{14};
// An expense's quantity column: 0 the expense abbreviation
// (kExpenseAbbreviation), 1 the units ("*12").
constexpr BytePref kExpenseQuantityDisplay{28};
// The data viewer setup's sub-sort choice.
constexpr BytePref kDataViewSubSort{29};
// Where new invoices put the amount due: 0 header, 1 footer, 2 not shown.
constexpr BytePref kDefaultAmountDueLocation{30};
// The report type chosen last in the report setup.
constexpr BytePref kLastReportType{36};
// The number of the next backup made before a data-file upgrade.
constexpr BytePref kUpgradeBackupCounter{37};
// The report export format: 0 tab-delimited text, 1 the FileMaker import
// format (which multiple-project reports cannot be written in).
constexpr BytePref kReportExportFormat{6};
// Text encoding code of exports (see Globals::EncodingForCode).
constexpr BytePref kExportEncoding{38};
// Which amounts carry the currency symbol: 0 totals only, 1 totals and
// subtotals, 2 every amount.
constexpr BytePref kApplySymbol{43};
// The update check: 0 on application launch, 1 daily, 2 never.
constexpr BytePref kVersionCheckChoice{47};
// Text encoding code of imported list files (2: UTF-8).
constexpr BytePref kListImportEncoding{53};
// Standard hourly rate billing: 0 off, 1 by client, 2 by project.
constexpr BytePref kStandardRateMode{58};
// The dates a QuickReport proposes, and the first day of its week (0 Sunday).
constexpr BytePref kQuickReportDatesRule{57};
constexpr BytePref kQuickReportWeekStart{56};
// Which marked entries the data viewer shows.
constexpr BytePref kMarkedEntriesChoice{64};
// Report layout defaults: space before the first group, space between
// projects and the width of the header line, in points.
constexpr BytePref kFirstGroupOffset{69};
constexpr BytePref kInterProjectOffset{70};
constexpr BytePref kHeaderLineWidth{71};
// Where the invoice due-date message stands: 0 footer, 1 header.
constexpr BytePref kDueDateMessagePlace{68};
// The default report text size, column text leading and field size, kept
// when a report window closes.
constexpr BytePref kReportTextSize{72};
constexpr BytePref kReportTextLeading{73};
constexpr BytePref kReportFieldSize{74};
// The size of report titles.
constexpr BytePref kReportTitleSize{75};
// The text size default layouts fall back on while kReportTextSize and
// kReportFieldSize are 0; 0 until a default layout first stores 11.
constexpr BytePref kReportFallbackFontSize{91};
// The number of label margin spaces between a report field's label and the
// field.
constexpr BytePref kLabelMarginSpaces{86};
// The layout editor's grid in points (6 to 24; the report window puts 12 in
// place of any other value).
constexpr BytePref kLayoutGridSize{65};
// The list import's source: 0 text list files in a folder, 1 a QuickBooks
// IIF list file, 2 AccountEdge list files in a folder.
constexpr BytePref kListImportSourceKind{66};
// The point size of the list manager's lists; 0 until a size is chosen.
constexpr BytePref kListFontSize{62};

// The report setup dialog.
// How a date report searches its dates: 0 posted dates, 1 all dates.
constexpr BytePref kReportDateSearch{1};
// The position of the sub-sort chosen last, in the list it was chosen in.
constexpr BytePref kReportSubSortRow{8};
// The chosen layout template of each report type the setup offers, each
// named on its own so a slot's meaning is declared once (the report type
// table names its own).
constexpr BytePref kDateReportTemplate{17};
constexpr BytePref kDateRangeReportTemplate{18};
constexpr BytePref kProjectReportTemplate{19};
constexpr BytePref kMultiProjectReportTemplate{20};
constexpr BytePref kProjectSummaryTemplate{21};
constexpr BytePref kMultiProjectSummaryTemplate{22};
constexpr BytePref kClientReportTemplate{23};
constexpr BytePref kClientSummaryTemplate{24};
constexpr BytePref kCategoryReportTemplate{25};
constexpr BytePref kProjectTotalReportTemplate{26};
constexpr BytePref kTimekeeperReportTemplate{27};
// Descriptions: 0 none, 1 with labels, 2 without labels.
constexpr BytePref kReportDescriptions{40};
// Job and PO numbers: 0 none to 4 PO/job; their place: 0 after, 1 before
// the project name.
constexpr BytePref kReportJobPODisplay{54};
constexpr BytePref kReportJobPOPosition{88};
// The output: 0 view on screen, 1 export to disk.
constexpr BytePref kReportOutput{55};
// The Report Options dialog's lists: 0 body columns, 1 header fields.
constexpr BytePref kReportOptionsMode{16};

inline constexpr std::array kAllBytePrefs{
    kAnalysisKind, kAnalysisChartType,
    kReportDateSearch, kReportSubSortRow, kDateReportTemplate, kDateRangeReportTemplate, kProjectReportTemplate, kMultiProjectReportTemplate, kProjectSummaryTemplate, kMultiProjectSummaryTemplate, kClientReportTemplate, kClientSummaryTemplate, kCategoryReportTemplate, kProjectTotalReportTemplate, kTimekeeperReportTemplate, kReportDescriptions, kReportJobPODisplay, kReportJobPOPosition, kReportOutput,
    kReportOptionsMode,
    kLabelMarginSpaces, kLayoutGridSize,
    kExportLineEnds, kExportValueForms, kReportExportFormat, kBillingIncrement, kJobNumberCodePlacement, kDataViewInclude,
    kDataViewGroup, kTaxBase, kDataViewSubSort, kLastReportType, kUpgradeBackupCounter, kExportEncoding,
    kVersionCheckChoice, kListImportEncoding,
    kStandardRateMode, kMarkedEntriesChoice, kFirstGroupOffset, kInterProjectOffset, kHeaderLineWidth,
    kDueDateMessagePlace, kReportTextSize, kReportTextLeading, kReportFieldSize, kReportTitleSize,
    kReportFallbackFontSize,
    kEnterDatesVia, kCurrencySymbolPlacement, kHoursDisplay, kExpenseQuantityDisplay, kApplySymbol,
    kListImportSourceKind, kListFontSize, kJobNumbering, kListSortFirst, kListSortLast,
};

// --- BoolPrefs --------------------------------------------------------------

// "Require client codes": every client needs a code no other client uses.
constexpr BoolPref kRequireClientCodes{0};
// Job numbers need only be unique among the projects of one client.
constexpr BoolPref kJobNumbersPerClient{1};
// Amounts show two decimals ("Cents").
constexpr BoolPref kShowCents{7};
// The client editor shows its calendar-for-posting row.
constexpr BoolPref kShowClientCalendar{77};
// Amounts group their digits ("Use thousands separator").
constexpr BoolPref kThousandsSeparator{8};
// "Import data on launch": the merge import runs at start-up.
constexpr BoolPref kImportOnLaunch{62};
// The list manager shades alternate rows; set on every start.
constexpr BoolPref kListManagerShading{80};
// "Hide marked entries" in the data viewer.
constexpr BoolPref kHideMarkedEntries{13};
// Always round hours up to the billing increment.
constexpr BoolPref kAlwaysRoundUp{17};
// Full job numbers carry the client code.
constexpr BoolPref kCodeInJobNumbers{22};
// List texts show "--" in place of every rate.
constexpr BoolPref kObscureRates{23};
// Skip duplicate entries when importing timekeeper data.
constexpr BoolPref kSkipDuplicates{40};
// "Move source files to Trash" after a timekeeper data import.
constexpr BoolPref kMoveImportedToTrash{3};
// "Export data immediately after import".
constexpr BoolPref kExportAfterImport{18};
// "Show log after import".
constexpr BoolPref kShowImportLog{71};
// The report text export's "Merge" option.
constexpr BoolPref kReportMergeExport{70};
// The report setup's "Archived projects" box: the report project choosers
// offer archived projects too.
constexpr BoolPref kReportArchivedProjects{90};
// "Apply to retainer": the standard hourly rate category's retainer default.
constexpr BoolPref kHourlyRetainer{86};
// The report layout options have been set once; when not, an imported
// companion file gets their starting values.
constexpr BoolPref kLayoutOptionsSet{118};
// "Use standard hourly rate": with a standard-rate mode (kStandardRateMode)
// the standard hourly rate category is offered among the categories.
constexpr BoolPref kStandardHourlyRate{12};
// Report layout default: "Show header line".
constexpr BoolPref kShowHeaderLine{119};
// Report layouts right to left: a field stands to the left of its label.
constexpr BoolPref kReportRightToLeft{112};
// Report field labels show no colon.
constexpr BoolPref kHideLabelColons{136};
// Report layout default: leave the column labels out.
constexpr BoolPref kOmitColumnLabels{139};
// "Wrap Notes columns by default".
constexpr BoolPref kWrapNotesByDefault{128};
// "Include "business info" field in default layouts".
constexpr BoolPref kIncludeBusinessInfo{143};
// Invoices carry the due-date message (kDueDateMessage).
constexpr BoolPref kInvoiceDueDateMessage{109};
// "Make taxes cumulative": each tax is taken on the base plus the taxes
// before it.
constexpr BoolPref kCumulativeTaxes{120};
// Legal terminology ("Matter" for "Project").
constexpr BoolPref kLegalTerms{124};
// A new invoice keeps its export text up to date (rebuilt at each refresh).
constexpr BoolPref kPrepareInvoiceExportData{129};
// The companion program's preferences are locked with kCompanionLockPassword.
constexpr BoolPref kCompanionLock{144};
// The list manager hides the hidden items of its tabs, one per list.
constexpr BoolPref kHideClients{146};
// The layout editor's tool palette opens with layout editing.
constexpr BoolPref kToolPaletteWanted{117};
constexpr BoolPref kHideProjects{147};
constexpr BoolPref kHideCategories{148};
constexpr BoolPref kHideMarkups{149};
constexpr BoolPref kHideTimekeepers{150};
// The list export's client-code check (shown as "Prompt for user-defined
// field").
constexpr BoolPref kPromptForUserField{4};
// The project editor asks for an estimate amount and for a PO number.
constexpr BoolPref kPromptForEstimate{2};
constexpr BoolPref kPromptForPONumber{21};
// The tab-delimited export writes a heading line first.
constexpr BoolPref kExportHeadingLine{10};
// "Auto Import into AccountEdge" after an AccountEdge export.
constexpr BoolPref kAccountEdgeAutoImport{11};
// "Launch Excel after saving": the export opener opens the saved export.
constexpr BoolPref kLaunchAfterExport{14};
// The LEDES export writes the original LEDES 1998B timekeeper
// classifications (PT, AS, OC, LA, OT), for a receiver that asks for them,
// rather than the revised ones. Off in a new preferences file.
constexpr BoolPref kLedesOriginalClassifications{163};
// The list import's lists: clients, projects, categories, markups, timekeepers.
constexpr BoolPref kListImportClients{26};
constexpr BoolPref kListImportProjects{27};
constexpr BoolPref kListImportCategories{28};
constexpr BoolPref kListImportMarkups{29};
constexpr BoolPref kListImportTimekeepers{30};
// The list import keeps existing listings of a duplicate name (the panel's
// "Overwrite duplicates" shows the inverse).
constexpr BoolPref kListImportKeepDuplicates{107};
// The List Import window's "Synchronize projects" box, kept for the next
// project list import.
constexpr BoolPref kSyncProjectsAfterImport{19};
// List files start with the lock line ("Prevent user changes").
constexpr BoolPref kListExportLock{65};
// List files include hidden listings.
constexpr BoolPref kListExportHidden{72};
// The lists written as list files: clients, projects, categories, markups.
constexpr BoolPref kListExportClients{91};
constexpr BoolPref kListExportProjects{92};
constexpr BoolPref kListExportCategories{93};
constexpr BoolPref kListExportMarkups{94};
// Report notes show their second, tab-separated part in parentheses.
constexpr BoolPref kShowNoteSecondPart{88};
// A project's subtotal line is named with the word for project, on reports
// and on invoices, in place of the project's name.
constexpr BoolPref kReportSubtotalProjectWord{133};
constexpr BoolPref kInvoiceSubtotalProjectWord{134};
// "Include Client in Project names" of the report setup.
constexpr BoolPref kIncludeClientInProjectNames{138};
// The report layout editor's guide lines shown, the grid shown, and items
// snapped to the grid when they are moved.
// A new page follows each subtotal line (the report setup's page-break box).
constexpr BoolPref kPageBreaksAfterSubtotals{95};
constexpr BoolPref kShowGuidelines{78};
constexpr BoolPref kSnapToGrid{103};
constexpr BoolPref kShowGrid{104};

// The report text export: the optional amount columns it carries (charges,
// taxes 1 to 3, markup, net, rate, write-offs) and the optional lines of a
// project header in its plain form (client code, custom field, job number,
// contact, address, PO number, description).
constexpr BoolPref kReportExportCharges{41};
constexpr BoolPref kReportExportTax1{47};
constexpr BoolPref kReportExportTax2{48};
constexpr BoolPref kReportExportTax3{49};
constexpr BoolPref kReportExportMarkup{50};
constexpr BoolPref kReportExportNet{51};
constexpr BoolPref kReportExportRate{52};
constexpr BoolPref kReportExportWriteoff{68};
constexpr BoolPref kReportExportClientCode{42};
constexpr BoolPref kReportExportCustom{43};
constexpr BoolPref kReportExportJobNumber{44};
constexpr BoolPref kReportExportContact{45};
constexpr BoolPref kReportExportAddress{46};
constexpr BoolPref kReportExportPONumber{33};
constexpr BoolPref kReportExportDescription{69};

// The report setup dialog.
// The eight entry criteria, in the order time, expense, marked, unmarked,
// invoice, invoiced entry, retainer fee, charged to retainer.
constexpr BoolPref kReportCriterionFirst{54};
constexpr BoolPref ReportCriterion(int index) { return {kReportCriterionFirst.index + index}; }
// The analysis setup's "Retainers" and "Charged to retainer" are the report
// setup's "Retainer fee" and "Charged to retainer": one choice for both.
constexpr BoolPref kAnalysisRetainers = ReportCriterion(6);
constexpr BoolPref kAnalysisChargedToRetainer = ReportCriterion(7);
// "Subtotal" and "Subtotal time and expenses".
constexpr BoolPref kReportSubtotals{24};
constexpr BoolPref kReportTimeExpenseSubtotals{127};
// "Header on first page only".
constexpr BoolPref kReportHeaderFirstPageOnly{125};
// A report's default background on its first page only.
constexpr BoolPref kReportBackgroundFirstPageOnly{132};

// The report layout page: "Omit "Mover" lines" (the layout editor draws no
// alignment lines along a dragged label and its field).
constexpr BoolPref kOmitMoverLines{105};

// The admin tools page: "Disallow creating reports/invoices" in the
// companion program (it reads the setting from "Default Configuration").
constexpr BoolPref kCompanionNoReports{145};

// The hourly billing page: taxes 1, 2 and 3 apply to the standard hourly
// rate (kHourlyTax1 + n for tax n + 1).
constexpr BoolPref kHourlyTax1{99};
constexpr BoolPref kHourlyTax2{100};
constexpr BoolPref kHourlyTax3{101};

inline constexpr std::array kAllBoolPrefs{
    kHourlyTax1, kHourlyTax2, kHourlyTax3,
    kCompanionNoReports,
    kOmitMoverLines,
    kAnalysisExpenses, kAnalysisInvoiced,
    ReportCriterion(0), ReportCriterion(1), ReportCriterion(2), ReportCriterion(3), ReportCriterion(4), ReportCriterion(5), ReportCriterion(6), ReportCriterion(7), kReportSubtotals, kReportTimeExpenseSubtotals, kReportHeaderFirstPageOnly, kReportBackgroundFirstPageOnly,
    kPromptForEstimate, kPromptForPONumber,
    kImportOnLaunch, kListManagerShading, kRequireClientCodes, kHideMarkedEntries, kAlwaysRoundUp,
    kCodeInJobNumbers, kObscureRates, kSkipDuplicates, kMoveImportedToTrash, kExportAfterImport, kShowImportLog,
    kReportMergeExport, kReportArchivedProjects, kHourlyRetainer, kStandardHourlyRate,
    kLayoutOptionsSet, kShowHeaderLine, kOmitColumnLabels, kWrapNotesByDefault, kIncludeBusinessInfo,
    kInvoiceDueDateMessage, kCumulativeTaxes, kLegalTerms, kCompanionLock, kHideClients,
    kHideProjects, kHideCategories, kHideMarkups, kHideTimekeepers,
    kJobNumbersPerClient, kShowCents, kShowClientCalendar, kThousandsSeparator,
    kPromptForUserField, kExportHeadingLine, kAccountEdgeAutoImport, kLaunchAfterExport,
    kLedesOriginalClassifications, kListImportClients,
    kListImportProjects, kListImportCategories, kListImportMarkups, kListImportTimekeepers,
    kListImportKeepDuplicates, kSyncProjectsAfterImport, kListExportLock, kListExportHidden, kListExportClients, kListExportProjects,
    kListExportCategories, kListExportMarkups, kShowNoteSecondPart, kReportSubtotalProjectWord,
    kInvoiceSubtotalProjectWord, kIncludeClientInProjectNames,
    kShowGuidelines, kSnapToGrid, kShowGrid, kPageBreaksAfterSubtotals,
    kReportExportCharges, kReportExportTax1, kReportExportTax2, kReportExportTax3, kReportExportMarkup,
    kReportExportNet, kReportExportRate, kReportExportWriteoff, kReportExportClientCode, kReportExportCustom,
    kReportExportJobNumber, kReportExportContact, kReportExportAddress, kReportExportPONumber,
    kReportExportDescription,
};

// --- ShortPrefs -------------------------------------------------------------

// The export format of time data: 0 tab-delimited text, 1 LEDES,
// 2 QuickBooks, 3 AccountEdge.
constexpr ShortPref kTimeExportFormat{6};
// The last LEDES invoice number used (the next one is this + 1).
constexpr ShortPref kLastLedesInvoiceNumber{7};
// The data viewer's date range as day numbers; 0 or less: none.
constexpr ShortPref kDataViewFirstDay{9};
constexpr ShortPref kDataViewLastDay{10};
// The main window's place.
constexpr ShortPref kMainWindowLeft{11};
constexpr ShortPref kMainWindowTop{12};
// The merge import window's place.
constexpr ShortPref kImportWindowLeft{24};
constexpr ShortPref kImportWindowTop{25};
// The log window's place and size.
constexpr ShortPref kLogWindowLeft{36};
constexpr ShortPref kLogWindowTop{37};
constexpr ShortPref kLogWindowWidth{38};
constexpr ShortPref kLogWindowHeight{39};
// The length of an interest period on previous balances, in days.
constexpr ShortPref kInterestPeriodDays{141};
// The list manager window's left, top, width and height.
constexpr ShortPref kListManagerLeft{56};
constexpr ShortPref kListManagerTop{57};
constexpr ShortPref kListManagerWidth{58};
constexpr ShortPref kListManagerHeight{59};
// The payment term of invoices in days, for the due date.
constexpr ShortPref kPaymentTermDays{142};
// The spell checker window's last size.
constexpr ShortPref kSpellCheckerWidth{160};
constexpr ShortPref kSpellCheckerHeight{161};
// The entry editor's place.
constexpr ShortPref kEntryEditorLeft{0};
constexpr ShortPref kEntryEditorTop{1};
// The client editor's place; 0 until first stored.
constexpr ShortPref kClientEditorLeft{32};
constexpr ShortPref kClientEditorTop{33};
// The project editor's last left and top position.
constexpr ShortPref kProjectEditorLeft{95};
constexpr ShortPref kProjectEditorTop{96};
// The billing category editor's and the timekeeper editor's places; 0 until
// first stored.
constexpr ShortPref kCategoryEditorLeft{62};
constexpr ShortPref kCategoryEditorTop{63};
constexpr ShortPref kUserEditorLeft{93};
constexpr ShortPref kUserEditorTop{94};
// The single-choice list chooser's place and size; 0 until first stored.
constexpr ShortPref kListChooserLeft{97};
constexpr ShortPref kListChooserTop{98};
constexpr ShortPref kListChooserWidth{143};
constexpr ShortPref kListChooserHeight{144};
constexpr ShortPref kToolPaletteLeft{145};
constexpr ShortPref kToolPaletteTop{146};
constexpr ShortPref kQuickReportDlgLeft{149};
constexpr ShortPref kQuickReportDlgTop{150};
// The list import options dialog's and the data export options dialog's
// left and top; 0 until first stored, which opens them at 100, 100.
constexpr ShortPref kListImportDlgLeft{2};
constexpr ShortPref kListImportDlgTop{3};
constexpr ShortPref kDataExportDlgLeft{26};
constexpr ShortPref kDataExportDlgTop{27};
// The List Import window's left and top; 0 until first stored.
constexpr ShortPref kListImportWinLeft{42};
constexpr ShortPref kListImportWinTop{43};
// The QuickInvoice dialog's place (its content's top left); 0 until first
// stored.
constexpr ShortPref kQuickInvoiceDlgLeft{147};
constexpr ShortPref kQuickInvoiceDlgTop{148};
// The multiple-choice list chooser's and the address-book window's places;
// 0 until first stored.
constexpr ShortPref kMultiChooserLeft{101};
constexpr ShortPref kMultiChooserTop{102};
constexpr ShortPref kAddressBookLeft{103};
constexpr ShortPref kAddressBookTop{104};
// The list manager's recorded first-column widths in pixels, kept for the
// record only (nothing reads them back).
constexpr ShortPref kClientListColumn0Width{124};
constexpr ShortPref kProjectListColumn0Width{125};
constexpr ShortPref kProjectListColumn1Width{123};
constexpr ShortPref kCategoryListColumn0Width{126};
constexpr ShortPref kCategoryListColumn1Width{127};
constexpr ShortPref kMarkupListColumn0Width{128};
constexpr ShortPref kUserListColumn0Width{129};

// The data viewer's column widths in points: date, client, category, note,
// timekeeper, rate, hours and charges.
constexpr ShortPref kDataViewDateWidth{13};
constexpr ShortPref kDataViewClientWidth{14};
constexpr ShortPref kDataViewCategoryWidth{15};
constexpr ShortPref kDataViewNoteWidth{16};
constexpr ShortPref kDataViewTimekeeperWidth{17};
constexpr ShortPref kDataViewRateWidth{18};
constexpr ShortPref kDataViewHoursWidth{19};
constexpr ShortPref kDataViewChargesWidth{29};
// Not 0: the data viewer opens with its standard column widths rather than
// the stored ones (set only by a preferences file that holds it).
constexpr ShortPref kDataViewKeepStandardWidths{34};
// The data viewer's place and size.
constexpr ShortPref kDataViewLeft{78};
constexpr ShortPref kDataViewTop{79};
constexpr ShortPref kDataViewWidth{80};
constexpr ShortPref kDataViewHeight{81};
// The Font dialog's place, kept when it closes.
constexpr ShortPref kFontWinLeft{40};
constexpr ShortPref kFontWinTop{41};
// The layout editor's guide lines: the vertical one's left and the
// horizontal one's top, in page points, kept when they go.
constexpr ShortPref kGuideLineLeft{4};
constexpr ShortPref kGuideLineTop{5};
// The report windows' place and size, kept when one closes.
constexpr ShortPref kReportWinLeft{46};
constexpr ShortPref kReportWinTop{47};
constexpr ShortPref kReportWinWidth{48};
constexpr ShortPref kReportWinHeight{49};

// The report setup dialog.
// The dialog's left and top edges on the screen; 0 until first placed.
constexpr ShortPref kReportSetupLeft{113};
constexpr ShortPref kReportSetupTop{114};
// The Report Options dialog's left and top edges; 0 until first placed.
constexpr ShortPref kReportOptionsLeft{109};
constexpr ShortPref kReportOptionsTop{110};

// The preferences window (its frame): its left and top edges, kept when it
// closes; 0 until first placed.
constexpr ShortPref kPrefsWinLeft{20};
constexpr ShortPref kPrefsWinTop{21};
// The help window (its frame): its left and top edges and its size, kept
// when it closes; 0 until first placed.
constexpr ShortPref kHelpWinLeft{190};
constexpr ShortPref kHelpWinTop{191};
constexpr ShortPref kHelpWinWidth{192};
constexpr ShortPref kHelpWinHeight{193};

inline constexpr std::array kAllShortPrefs{
    kAnalysisSetupLeft, kAnalysisSetupTop, kChartWinLeft, kChartWinTop, kChartWinWidth, kChartWinHeight,
    kAnalysisDetailsLeft, kAnalysisDetailsTop, kAnalysisDetailsWidth, kAnalysisDetailsHeight,
    kReportSetupLeft, kReportSetupTop, kReportOptionsLeft, kReportOptionsTop,
    kProjectEditorLeft, kProjectEditorTop,
    kCategoryEditorLeft, kCategoryEditorTop, kUserEditorLeft, kUserEditorTop,
    kListChooserLeft, kListChooserTop, kListChooserWidth, kListChooserHeight,
    kMultiChooserLeft, kMultiChooserTop, kAddressBookLeft, kAddressBookTop,
    kDataViewDateWidth, kDataViewClientWidth, kDataViewCategoryWidth, kDataViewNoteWidth, kDataViewTimekeeperWidth,
    kDataViewRateWidth, kDataViewHoursWidth, kDataViewChargesWidth, kDataViewKeepStandardWidths, kDataViewLeft,
    kDataViewTop, kDataViewWidth, kDataViewHeight, kReportWinLeft, kReportWinTop, kReportWinWidth, kReportWinHeight,
    kFontWinLeft, kFontWinTop, kGuideLineLeft, kGuideLineTop,
    kTimeExportFormat, kLastLedesInvoiceNumber, kDataViewFirstDay, kDataViewLastDay, kMainWindowLeft,
    kMainWindowTop, kImportWindowLeft, kImportWindowTop, kLogWindowLeft, kLogWindowTop, kLogWindowWidth, kLogWindowHeight, kInterestPeriodDays,
    kPaymentTermDays, kSpellCheckerWidth, kSpellCheckerHeight, kEntryEditorLeft, kEntryEditorTop,
    kClientEditorLeft, kClientEditorTop,
    kClientListColumn0Width, kProjectListColumn0Width, kProjectListColumn1Width, kCategoryListColumn0Width,
    kCategoryListColumn1Width, kMarkupListColumn0Width, kUserListColumn0Width,
    kListManagerLeft, kListManagerTop, kListManagerWidth, kListManagerHeight,
    kQuickInvoiceDlgLeft, kQuickInvoiceDlgTop,
    kListImportDlgLeft, kListImportDlgTop, kDataExportDlgLeft, kDataExportDlgTop, kListImportWinLeft,
    kListImportWinTop, kPrefsWinLeft, kPrefsWinTop, kHelpWinLeft, kHelpWinTop, kHelpWinWidth, kHelpWinHeight,
};

// --- DoublePrefs ------------------------------------------------------------

// The last automatic job number handed out (a whole number).
constexpr DoublePref kLastJobNumber{1};

// The time of the last daily backup, in seconds since 1 January 1904 (local
// time); 0 when none was recorded yet.
constexpr DoublePref kLastAutoBackup{6};

// The time of the last update check, in seconds since 1 January 1904.
constexpr DoublePref kLastVersionCheck{25};
// The dates of the last report made, which a QuickReport may propose again.
constexpr DoublePref kQuickReportLastFirstDate{45};
constexpr DoublePref kQuickReportLastLastDate{46};
// The rates of Tax 1, 2 and 3 in percent.
// Report layout defaults: the header line's colour and the column labels'
// text colour, as colour numbers.
constexpr DoublePref kHeaderLineColor{44};
constexpr DoublePref kColumnLabelTextColor{52};
constexpr DoublePref kTax1Rate{13};
constexpr DoublePref kTax2Rate{14};
constexpr DoublePref kTax3Rate{15};
// The first of the chart colours (red * 65536 + green * 256 + blue); the
// others follow it (ChartColor).
constexpr DoublePref kFirstChartColor{26};
constexpr int kChartColorCount = 15;
// The number the Merge form of the report text export appends to every
// entry's ID (written whole).
constexpr DoublePref kReportMergeIDSuffix{50};

// Chart colour number i, 0 <= i < kChartColorCount.
constexpr DoublePref ChartColor(int i) { return {kFirstChartColor.index + i}; }

// The hourly billing page: the percentage of the standard hourly rate's
// default markup (kStandardRateMarkupName).
constexpr DoublePref kStandardRateMarkupPercent{42};

inline constexpr std::array kAllDoublePrefs{kStandardRateMarkupPercent, kHeaderLineColor, kColumnLabelTextColor, kLastAutoBackup, kLastVersionCheck, kTax1Rate, kTax2Rate, kTax3Rate,
                                            kFirstChartColor, kLastJobNumber, kReportMergeIDSuffix};

// --- StringPrefs ------------------------------------------------------------

// The currency symbol.
constexpr StringPref kCurrencySymbol{2};
// The prompt of the projects' user-defined field, and the term for a PO
// number ("PO #").
constexpr StringPref kUserFieldPrompt{0};
constexpr StringPref kPONumberTerm{28};
// The application that opens saved exports (file location).
constexpr StringPref kExportOpener{3};
// The tab-delimited export's column order (tab-separated column numbers;
// empty: the standard order).
constexpr StringPref kExportColumnOrder{6};
// The term for a rate ("Rate").
constexpr StringPref kRateTerm{5};
// The term for a timekeeper ("Employee").
constexpr StringPref kEmployeeTerm{8};
// The terms for a date, a client, a project, a billing category, a client
// code and a job number ("Date", "Client", "Project", "Category", "Client
// code", "Job number").
constexpr StringPref kDateTerm{7};
constexpr StringPref kClientTerm{9};
constexpr StringPref kProjectTerm{10};
constexpr StringPref kCategoryTerm{11};
constexpr StringPref kClientCodeTerm{16};
constexpr StringPref kJobNumberTerm{17};
// The saved page setup.
constexpr StringPref kPageSetup{19};
// The text between the client code and the job number in full job numbers.
constexpr StringPref kCodeSeparator{26};
// The user's e-mail address for bug reports.
constexpr StringPref kBugReportEmail{30};
// Default titles of the report types that carry the project term.
constexpr StringPref kProjectReportTitle{37};
constexpr StringPref kMultiProjectReportTitle{38};
constexpr StringPref kProjectSummaryTitle{39};
constexpr StringPref kMultiProjectSummaryTitle{40};
// The name of the standard hourly rate category.
constexpr StringPref kStandardRateName{46};
// The terms for the quantity of an entry: hours of an activity, the amount
// of an expense without a rate, the units of one with a rate, a retainer.
constexpr StringPref kHoursTerm{13};
constexpr StringPref kChargesTerm{42};
constexpr StringPref kUnitsTerm{67};
constexpr StringPref kRetainerTerm{94};
// The names of the three taxes.
constexpr StringPref kTax1Name{20};
constexpr StringPref kTax2Name{21};
constexpr StringPref kTax3Name{22};
// The abbreviation shown in an expense's quantity column ("E").
constexpr StringPref kExpenseAbbreviation{57};
// The label of a report group's description ("Description").
constexpr StringPref kDescriptionTerm{55};
// The label of payment lines on invoices; its index is also their type code.
constexpr StringPref kPaymentLabel{47};
// The list import's source file or folder (file location).
constexpr StringPref kListImportSource{49};
// The label of adjustment lines on invoices; its index is also their type
// code.
constexpr StringPref kAdjustmentLabel{54};
// The QuickBooks timer list file of the time-data export (file location).
constexpr StringPref kQuickBooksTimerList{61};
// The merge import's source folder (file location).
constexpr StringPref kMergeImportFolder{63};
// The invoice file (file location).
constexpr StringPref kInvoiceFile{64};
// The name of the invoice category.
constexpr StringPref kInvoiceCategoryName{68};
// The LEDES law firm id.
constexpr StringPref kLedesFirmId{71};
// The password of the companion program's preferences lock, used when
// BoolPrefs(kCompanionLock) is set.
constexpr StringPref kCompanionLockPassword{72};
// The invoice due-date message.
constexpr StringPref kDueDateMessage{82};
// The calendar name used for a client that has none.
constexpr StringPref kDefaultCalendar{83};
// The export folder (file location).
constexpr StringPref kExportFolder{87};
// The AccountEdge company data file (file location).
constexpr StringPref kAccountEdgeFile{88};
// The term for time entries ("Time").
constexpr StringPref kTimeTerm{89};
// The term for expense entries ("Expense").
constexpr StringPref kExpenseTerm{90};
// The administrator's name, sent with update requests.
constexpr StringPref kAdministratorName{96};
// The default background PDF file of new reports (file location). Older
// preference files kept it in kExportColumnOrder; reading such a file moves
// it here.
constexpr StringPref kReportBackground{104};
// The default background PDF file of new invoices (file location). Older
// preference files kept it in kAccountEdgeFile; reading such a file moves a
// PDF file found there to this index.
constexpr StringPref kInvoiceBackground{105};
// The enciphered AccountEdge password, as Base64 text of the cipher's bytes.
// Older preference files kept the raw cipher bytes in kTimeTerm; reading
// such a file moves them here.
constexpr StringPref kAccountEdgePassword{106};
// The user name AccountEdge opens the company file with; empty means
// "Administrator".
constexpr StringPref kAccountEdgeUserName{107};
// The Blowfish key text that kAccountEdgePassword was enciphered with; empty
// means the key every earlier version used. Read only to move an old stored
// password into the secret store.
constexpr StringPref kPasswordStoreKey{109};
// The address of the bug-report server, e.g.
// "https://<host>/cgi-bin/QMMgrBugReport.php"; empty: reports go by mail.
constexpr StringPref kBugReportServer{120};
// The update server's base address, "https://<host>[:port]" (a bare host
// name means https); empty: no update check is made.
constexpr StringPref kUpdateServer{123};
// The word of a report's page-count text ("Page").
constexpr StringPref kPageWord{32};
// The word before the date of a report's print-date text ("Printed").
constexpr StringPref kPrintDateWord{33};
// The author written into every report PDF; may be left empty (no author).
// It takes the administrator's name when the program first asks for it.
constexpr StringPref kReportPDFAuthor{108};
// The default report font's name ("System": the system's font).
constexpr StringPref kReportFontName{4};
// The default report text font and field font, kept when a report window
// closes, and the title font.
constexpr StringPref kReportTextFont{84};
constexpr StringPref kReportFieldFont{85};
constexpr StringPref kReportTitleFont{86};
// The font name of the list manager's lists; empty or "System": the
// system's font.
constexpr StringPref kListFontName{77};
// The column-widths text of the list manager's list 0 to 4 (clients,
// projects, billing categories, markups, timekeepers) as it stood when the
// window last closed.
constexpr StringPref ListColumnWidths(int list) { return {99 + list}; }

// More terms the user can rename, as the data viewer's headings and labels
// use them: notes, subtotal, and the retainer abbreviation of the hours
// column.
constexpr StringPref kNotesTerm{14};
constexpr StringPref kSubtotalTerm{43};
constexpr StringPref kRetainerAbbreviation{60};
// The mark of type-3 lines in a report's hours column ("I").
constexpr StringPref kType3Abbreviation{59};
// The label of a project's custom field, of an estimate and of the grand
// total line.
constexpr StringPref kCustomFieldTerm{1};
constexpr StringPref kEstimateTerm{18};
constexpr StringPref kTotalsTerm{15};

// The report setup dialog.
// The default titles of the other report types.
constexpr StringPref kDateReportTitle{35};
constexpr StringPref kDateRangeReportTitle{36};
constexpr StringPref kClientReportTitle{41};
constexpr StringPref kClientSummaryTitle{65};
constexpr StringPref kCategoryReportTitle{56};
constexpr StringPref kProjectTotalReportTitle{95};
constexpr StringPref kTimekeeperReportTitle{97};

// The terms of the terminology page that nothing else names yet: company,
// contact, address, net, markup, report date range, other, write-offs,
// invoice number and date, applied to retainer, retainer balance, amount
// due, overdue, days, previous balance and interest.
constexpr StringPref kCompanyTerm{92};
constexpr StringPref kContactTerm{44};
constexpr StringPref kAddressTerm{45};
constexpr StringPref kNetTerm{12};
constexpr StringPref kMarkupTerm{31};
constexpr StringPref kReportDateRangeTerm{34};
constexpr StringPref kOtherTerm{70};
constexpr StringPref kWriteoffsTerm{27};
constexpr StringPref kInvoiceNumberLabel{24};
constexpr StringPref kInvoiceDateTerm{25};
constexpr StringPref kAppliedToRetainerTerm{93};
constexpr StringPref kRetainerBalanceTerm{73};
constexpr StringPref kAmountDueTerm{51};
constexpr StringPref kOverdueTerm{52};
constexpr StringPref kDaysTerm{53};
constexpr StringPref kPreviousBalanceTerm{78};
constexpr StringPref kInterestTerm{79};

// The hourly billing page: the name of the standard hourly rate's default
// markup. The formats page: the abbreviation of payment entries ("P").
constexpr StringPref kStandardRateMarkupName{74};
constexpr StringPref kPaymentAbbreviation{58};

inline constexpr std::array kAllStringPrefs{
    kStandardRateMarkupName, kPaymentAbbreviation,
    kDateReportTitle, kDateRangeReportTitle, kClientReportTitle, kClientSummaryTitle, kCategoryReportTitle, kProjectTotalReportTitle, kTimekeeperReportTitle,
    kUserFieldPrompt, kPONumberTerm,
    kCurrencySymbol, kExportOpener, kExportColumnOrder, kEmployeeTerm, kPageSetup, kCodeSeparator,
    kBugReportEmail, kProjectReportTitle, kMultiProjectReportTitle, kProjectSummaryTitle,
    kMultiProjectSummaryTitle, kStandardRateName, kPaymentLabel, kListImportSource, kAdjustmentLabel,
    kQuickBooksTimerList, kMergeImportFolder, kInvoiceFile, kInvoiceCategoryName, kLedesFirmId,
    kCompanionLockPassword, kDueDateMessage, kDefaultCalendar, kExportFolder, kAccountEdgeFile, kTimeTerm, kExpenseTerm,
    kAdministratorName, kReportPDFAuthor, kPageWord, kPrintDateWord, kReportBackground, kInvoiceBackground, kAccountEdgePassword, kAccountEdgeUserName, kPasswordStoreKey, kBugReportServer,
    kExpenseAbbreviation, kUpdateServer, kHoursTerm, kChargesTerm, kUnitsTerm, kRetainerTerm, kTax1Name,
    kTax2Name, kTax3Name,
    kReportFontName, kReportTextFont, kReportFieldFont, kReportTitleFont, kRateTerm, kClientTerm, kProjectTerm, kCategoryTerm, kClientCodeTerm, kJobNumberTerm,
    kListFontName, ListColumnWidths(0), ListColumnWidths(1), ListColumnWidths(2), ListColumnWidths(3),
    ListColumnWidths(4), kDateTerm, kNotesTerm, kSubtotalTerm, kRetainerAbbreviation, kType3Abbreviation,
    kCustomFieldTerm, kEstimateTerm, kTotalsTerm,
    kCompanyTerm, kContactTerm, kAddressTerm, kNetTerm, kMarkupTerm, kReportDateRangeTerm, kOtherTerm,
    kWriteoffsTerm, kInvoiceNumberLabel, kInvoiceDateTerm, kAppliedToRetainerTerm, kRetainerBalanceTerm,
    kAmountDueTerm, kOverdueTerm, kDaysTerm, kPreviousBalanceTerm, kInterestTerm,
};

// --- ShowFldPrefs -----------------------------------------------------------

// One per column of the tab-delimited export; the code walks them by
// number, and none has a name of its own yet.
inline constexpr std::array<ShowFldPref, 0> kAllShowFldPrefs{};

// Set when the export column (1 to 22) is left out of the tab-delimited
// export.
constexpr ShowFldPref ExportColumnLeftOut(int column) { return {column}; }

// --- The invoice setup window ---------------------------------------------
// Its other choices share the report setup's slots: the entry kinds
// (ReportCriterion 0 to 3, 6 and 7), the sort row (kReportSubSortRow),
// the subtotal boxes, the page breaks, descriptions and job/PO choices.
// The layout template row chosen last in the invoice setup.
constexpr BytePref kInvoiceLayoutRow{10};
// The billing period new invoices start with: 0 this month, 1 last month,
// 2 this week, 3 last week, 4 the chosen projects' entries, 5 the period
// confirmed last.
constexpr BytePref kInvoiceDefaultPeriod{31};
// The first day of the week of those periods: 0 Sunday to 6 Saturday.
constexpr BytePref kInvoiceWeekStart{32};
// "Select all client projects".
constexpr BoolPref kInvoiceSelectAllProjects{106};
// "Include retainer activity total".
constexpr BoolPref kInvoiceRetainerActivity{67};
// A single chosen project's job number becomes the invoice number.
constexpr BoolPref kInvoiceNumberFromJobNumber{87};
// "Summarize" (by billing category).
constexpr BoolPref kInvoiceSummarize{39};
// The defaults of the setup's Options page ("Set As Defaults").
constexpr BoolPref kInvoiceClientNamesDefault{108};
constexpr BoolPref kInvoiceOmitDateDefault{110};
constexpr BoolPref kInvoiceOmitNumberDefault{111};
constexpr BoolPref kInvoiceHeaderFirstPageDefault{126};
constexpr BoolPref kInvoiceOmitProjectTotalsDefault{130};
constexpr BoolPref kInvoiceBackgroundFirstPageDefault{131};
// Interest on a carried balance: percent per period (kInterestPeriodDays).
constexpr DoublePref kInterestRate{43};
// The billing period confirmed last, as day numbers.
constexpr DoublePref kLastInvoicePeriodStart{47};
constexpr DoublePref kLastInvoicePeriodEnd{48};
// The invoice label ("Invoice"), the title an invoice falls back on.
constexpr StringPref kInvoiceLabel{23};
// The notes of a balance-forward invoice's previous-balance and interest lines.
constexpr StringPref kBalanceForwardNote{80};
constexpr StringPref kInterestNote{81};
// The title typed last in the invoice setup; kept apart from the label.
constexpr StringPref kInvoiceSetupTitle{124};
// Where the invoice setup window stands (its content's top left).
constexpr ShortPref kInvoiceSetupWindowLeft{115};
constexpr ShortPref kInvoiceSetupWindowTop{116};

// --- The invoices window -----------------------------------------------------

// Where the invoices window stands (its content's top left) and its size.
constexpr ShortPref kInvoiceWinLeft{64};
constexpr ShortPref kInvoiceWinTop{65};
constexpr ShortPref kInvoiceWinWidth{66};
constexpr ShortPref kInvoiceWinHeight{67};
// Ages in days past which an invoice with a balance is drawn in the first,
// second and third overdue colour.
constexpr ShortPref kOverdueDays1{70};
constexpr ShortPref kOverdueDays2{71};
constexpr ShortPref kOverdueDays3{72};
constexpr DoublePref kOverdueColor1{19};
constexpr DoublePref kOverdueColor2{20};
constexpr DoublePref kOverdueColor3{21};
// The column headings of the invoices list ("Number", "Balance"; the date
// and description headings are kDateTerm and kDescriptionTerm).
constexpr StringPref kInvoiceNumberTerm{76};
constexpr StringPref kInvoiceBalanceTerm{75};
// The invoices list's column widths (InvoiceList::ColumnWidths).
constexpr StringPref kInvoiceListWidths{50};
// The column the invoices list was sorted on last.
constexpr BytePref kInvoiceListSortColumn{87};

// The printed invoice list and its print sheet.
// "Hide checked" of the Invoices window: hidden invoices are left out of
// its list and of the printed list.
constexpr BoolPref kInvoicesHideChecked{102};
// "Include hidden" of the print sheet: the printed list takes hidden
// invoices even while the Invoices window hides them.
constexpr BoolPref kInvoiceListIncludeHidden{83};
// "Preview" of the print sheet: the list is shown before it is printed.
constexpr BoolPref kInvoiceListPreview{38};
// The position of the layout last chosen in the print sheet's pop-up.
constexpr BytePref kInvoiceListTemplateRow{63};
// Where the print sheet stands (its content's top left).
constexpr ShortPref kInvoicePrintSheetLeft{111};
constexpr ShortPref kInvoicePrintSheetTop{112};

// --- Checks -----------------------------------------------------------------

// The first index that two handles of a list share, or -1 when all differ.
template <typename Handle, std::size_t N>
constexpr int FirstSharedIndex(const std::array<Handle, N>& handles)
{
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t k = i + 1; k < N; ++k) {
            if (handles[i].index == handles[k].index)
                return handles[i].index;
        }
    }
    return -1;
}

} // namespace Prefs
