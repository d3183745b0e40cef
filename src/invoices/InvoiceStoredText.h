#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class OBDataBase;
class RecordSet;

// The text form of the amounts, hours and dates of a saved invoice's lines
// (the text columns of InvoiceDataTable), the one place that writes and
// reads them.
//
// A line is saved in one fixed form whatever the user's locale: amounts and
// hours as plain decimals with a period and two decimals ("1234.56",
// "-0.50", no grouping, no symbol), dates as year-month-day ("2027-01-02").
// A text that is no amount, hours or date ("--", "P", "NR", "1:30", an
// empty text) is kept as it stands.
//
// Files written before hold the texts their writer's locale showed
// ("1,234.56", "1.234,56", "1 234,56", "$100.00", "01/15/2008",
// "15.01.2008", "15/01/2008"). They are read as written:
//   - amounts and hours: the last period or comma followed by one or two
//     digits is the decimal point, every other period, comma, blank or
//     apostrophe a thousands separator (amounts are printed with two
//     decimals or none, so one followed by three digits groups them); any
//     currency sign or letters around the number are passed over;
//   - dates: year first when it has four digits, else day and month first
//     and the year last; a dotted date is day first; a date with a first
//     part above 12 is day first, one with a second part above 12 month
//     first. Otherwise (both parts 12 or below, with "/" or "-") the order
//     that the other dates of the invoice, then of the file, show is taken,
//     and where they show none, that of the current locale.
//
// Shown again, every line prints in the current locale: amounts as the
// currency preferences print an amount, hours as decimal hours, dates in
// the short date form with the full year, as a newly made invoice does.
namespace InvoiceStoredText {

// Which part of a date of three numbers, the year last, is the day.
enum class DayOrder { Unknown, DayFirst, MonthFirst };

// The stored text of an amount (rounded to the cent) and of a number of
// hours: "1234.56", "-0.50".
[[nodiscard]] QString Amount(double value);
// The stored text of a date: "2027-01-02"; empty for a null date.
[[nodiscard]] QString Date(const QDate& date);

// The number a stored amount or hours text holds, in the fixed form or as an
// older file wrote it; nothing for a text that holds no number ("--", "P",
// "NR", an empty text, "1:30").
[[nodiscard]] std::optional<double> ReadAmount(const QString& stored);
// The date a stored date text holds, in the fixed form or as an older file
// wrote it; a null date for a text that holds none. order settles a date
// whose day and month are both 12 or below.
[[nodiscard]] QDate ReadDate(const QString& stored, DayOrder order = DayOrder::Unknown);
// The order that dates of three numbers show (a first part above 12: day
// first; a second part above 12: month first); Unknown when they show
// neither or both.
[[nodiscard]] DayOrder OrderShownBy(const QStringList& stored);
// The order the saved dates of the invoice show, else those of the whole
// file (InvoiceDataTable of the schema); Unknown when neither tells (or the
// queries fail).
[[nodiscard]] DayOrder OrderInFile(OBDataBase& database, int invoiceNumber, const QString& schema = QStringLiteral("main"));

// The stored texts of a line as the invoice shows it in the current locale
// (the texts it saves): an amount or hours the locale printed, a date in its
// short form; any other text as it stands.
[[nodiscard]] QString AmountFromShown(const QString& shown);
[[nodiscard]] QString DateFromShown(const QString& shown);

// A stored text as the current locale shows it; any text that holds no
// amount, hours or date as it stands.
[[nodiscard]] QString ShownAmount(const QString& stored);
[[nodiscard]] QString ShownHours(const QString& stored);
[[nodiscard]] QString ShownDate(const QString& stored, DayOrder order = DayOrder::Unknown);

// The stored text of a line's column, by the row key the column is saved
// from (Date, Hours, Rate, Net, Markup, Tax1, Tax2, Tax3, Writeoff,
// EntryTotal; any other key's text as it stands).
[[nodiscard]] QString StoredFromShown(const QString& key, const QString& shown);
// Whether a line's column of that row key is saved as it is shown, its
// text unchanged by StoredFromShown.
[[nodiscard]] bool SavedAsShown(const QString& key);

// The column every set of ShownLines gives beside the line's columns: the
// number its total (EntryTotal) holds, NULL when it holds none.
inline constexpr const char* kTotalAmountColumn = "StoredTotalAmount";

// Saved lines of the invoice of the number read from InvoiceDataTable of
// the database, with their Date, Hours, Rate, Net, Markup, Tax1, Tax2, Tax3
// (TAx3), Writeoff (Writeoffs) and EntryTotal columns (by those labels, any
// letter case) as the current locale shows them, and the column
// kTotalAmountColumn added. The database is asked for the order of the
// invoice's and the file's dates only when a date could be read either way;
// without one the current locale's order settles it.
[[nodiscard]] std::unique_ptr<RecordSet> ShownLines(std::unique_ptr<RecordSet> lines, OBDataBase* database,
                                                    int invoiceNumber);

} // namespace InvoiceStoredText
