#pragma once

// Named indices of the preference arrays, for the settings whose place is
// not obvious from the arrays' index table. Every other index is used by its
// number where the setting is read or written.
namespace Prefs {

// StringPrefs: the tab-delimited export's column order (tab-separated column
// numbers; empty: the standard order).
constexpr int kExportColumnOrderString = 6;

// StringPrefs: the default background PDF file of new reports (file
// location). Older preference files kept it at index 6, where it overwrote
// the column order; reading such a file moves it here.
constexpr int kReportBackgroundString = 104;

// StringPrefs: the AccountEdge company data file (file location).
constexpr int kAccountEdgeFileString = 88;

// StringPrefs: the default background PDF file of new invoices (file
// location). Older preference files kept it at index 88, where it
// overwrote the AccountEdge company data file; reading such a file moves a
// PDF file found there to this index.
constexpr int kInvoiceBackgroundString = 105;

// StringPrefs: the term for time entries ("Time").
constexpr int kTimeTermString = 89;

// StringPrefs: the enciphered AccountEdge password, as Base64 text of the
// cipher's bytes. Older preference files kept the raw cipher bytes at index
// 89, the term "Time"; reading such a file moves them here.
constexpr int kAccountEdgePasswordString = 106;

// StringPrefs: the password of the companion program's preferences lock,
// used when BoolPrefs(kCompanionLockBool) is set.
constexpr int kCompanionLockPasswordString = 72;
constexpr int kCompanionLockBool = 144;

// StringPrefs: the address of the bug-report server, e.g.
// "https://<host>/cgi-bin/QMMgrBugReport.php"; empty: reports go by mail.
constexpr int kBugReportServerString = 120;

// StringPrefs: the user's e-mail address for bug reports.
constexpr int kBugReportEmailString = 30;

// StringPrefs: the currency symbol.
constexpr int kCurrencySymbolString = 2;

// BytePrefs: the standard hourly-rate mode: 0 off, 1 by client, 2 by project.
constexpr int kStandardRateModeByte = 58;

// BoolPrefs: legal terminology ("Matter" for "Project").
constexpr int kLegalTermsBool = 124;

// BoolPrefs: skip duplicate entries when importing timekeeper data.
constexpr int kSkipDuplicatesBool = 40;

// DoublePrefs: the fifteen chart colours.
constexpr int kFirstChartColorDouble = 26;
constexpr int kChartColorCount = 15;

} // namespace Prefs
