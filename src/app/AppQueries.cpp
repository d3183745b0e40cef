// The application object's entry points to the selection queries, money and
// hours formatting, invoice numbers and duplicate checks. Each hands on to
// the module that holds the rule.

#include "app/App.h"

#include "app/DuplicateChecks.h"
#include "app/InvoiceNumbers.h"
#include "app/SelectionQueries.h"
#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "data/QMDFiles.h"
#include "data/RecordSet.h"

// The caller owns the returned record set. The query is a static function of QMDFiles, so no
// instance has to be fetched first.
std::unique_ptr<RecordSet> App::GetProjRecordSet(const QString& clientName, bool sorted, bool includeArchived,
                                                 const QString& condition)
{
    return Trail("App.GetProjRecordSet",
                 [&] { return QMDFiles::GetProjRecordSet(clientName, sorted, includeArchived, condition); });
}

QString App::ExcludedProjectQueryString()
{
    return Trail("App.ExcludedProjectQueryString", [&] { return QMDFiles::ExcludedProjectQueryString(); });
}

QString App::ExportDataQueryStr(bool forLEDES)
{
    return Trail("App.ExportDataQueryStr", [&] { return SelectionQueries::ExportDataQueryStr(forLEDES); });
}

QList<int> App::GetJobIDsForClient(int clientID)
{
    return Trail("App.GetJobIDsForClient", [&] { return SelectionQueries::GetJobIDsForClient(clientID); });
}

QString App::CurrencyFormatStr(bool showSymbol, const QString& symbol, bool useSeparator, bool showCents,
                               int placement)
{
    return Trail("App.CurrencyFormatStr", [&] {
        return CurrencyFormat::CurrencyFormatStr(showSymbol, symbol, useSeparator, showCents, placement);
    });
}

QString App::CurrencyFormatStr(int level)
{
    return Trail("App.CurrencyFormatStr", [&] { return CurrencyFormat::CurrencyFormatStr(level); });
}

// The type of the second argument picks the overload: FormatCurr(5.0, true) asks for the symbol,
// while FormatCurr(5.0, 1) is read as level 1. Changing a caller's variable from bool to int
// therefore changes the meaning without a compile error.
QString App::FormatCurr(double amount, bool showSymbol)
{
    return Trail("App.FormatCurr", [&] { return CurrencyFormat::FormatCurr(amount, showSymbol); });
}

QString App::FormatCurr(double amount, int level)
{
    return Trail("App.FormatCurr", [&] { return CurrencyFormat::FormatCurr(amount, level); });
}

QString App::FormatHours(double hours, bool forceDecimal)
{
    return Trail("App.FormatHours", [&] { return CurrencyFormat::FormatHours(hours, forceDecimal); });
}

// The argument is in hours, as for FormatHours: half an hour is passed as 0.5, not as 30.
QString App::FormatMinsAndSecs(double hours)
{
    return Trail("App.FormatMinsAndSecs", [&] { return CurrencyFormat::FormatMinsAndSecs(hours); });
}

// Units come first and the rate second. Both are doubles, so the compiler does not notice a
// swapped pair.
QString App::FormatExpense(double units, double rate)
{
    return Trail("App.FormatExpense", [&] { return CurrencyFormat::FormatExpense(units, rate); });
}

// Stores nothing here, unlike NextJobNumber, which writes its result to the preferences itself.
int App::GetNextInvoiceNum()
{
    return Trail("App.GetNextInvoiceNum", [&] { return InvoiceNumbers::GetNextInvoiceNum(); });
}

bool App::IsUniqueInvoiceNumber(int number)
{
    return Trail("App.IsUniqueInvoiceNumber", [&] { return InvoiceNumbers::IsUniqueInvoiceNumber(number); });
}

bool App::DupInvoiceNumberCheck(int number)
{
    return Trail("App.DupInvoiceNumberCheck", [&] { return InvoiceNumbers::DupInvoiceNumberCheck(number); });
}

// This check and the two job number methods below are passed on without a Trail of their own. A
// null item is handed over as it is.
bool App::DupeItemCheck(ListKind kind, const QString& field, const ListItemInterface* item, int id)
{
    return DuplicateChecks::DupeItemCheck(kind, field, item, id);
}

// NextJobNumber searches for a free number with a query of its own, so a change in how job numbers
// are compared must be made in both places.
bool App::CheckForDuplicateJobNum(const QString& jobNumber, int clientID)
{
    return DuplicateChecks::CheckForDuplicateJobNum(jobNumber, clientID);
}

// The project is taken by reference and there is no result, so whatever comes of the text is found
// in the project afterwards.
void App::MakeCleanJobNum(ProjectListing& project, const QString& text)
{
    DuplicateChecks::MakeCleanJobNum(project, text);
}
