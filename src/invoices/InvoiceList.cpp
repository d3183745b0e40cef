/*
 * Holds the rows of InvoiceTable in memory for a list and writes changes to them back. Load fills
 * m_rows and m_total. The methods that store a hide mark, description or balance write to the
 * database first and change the memory only once that worked, so a refused write leaves both as
 * they were. m_total is moved by differences instead of being summed again. Row arguments are
 * positions in m_rows, so a Load or Sort makes earlier positions stale, while ids and numbers
 * still find their row. Static helpers supply refusal texts, overdue colours and column widths.
 */
#include "invoices/InvoiceList.h"

#include "app/InvoiceNumbers.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesNumbers.h"
#include "data/CurrencyFormat.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/Transaction.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceStore.h"
#include "reports/engine/modReport.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <sqlite3.h>

namespace {

// The widest a column is taken to be, far beyond any screen; the widths of
// all the columns add up without overflow.
constexpr qint64 kLargestWidth = 1000000;

const QCollator& invoiceListCollator()
{
    // Built on the first call and shared by later ones. Case is ignored, so "abc" and "ABC"
    // compare equal.
    static const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator;
}

// Descriptions compare as text in the user's language, with runs of digits
// compared by their value ("Item 5" before "Item 12"). The collator's own
// numeric mode is not there on every build of Qt, so the runs are split here.
int invoiceListCompareText(const QString& a, const QString& b)
{
    // Both texts are walked in step, one run of digits or non-digits at a time, and the first
    // unequal pair decides. For "Item 5" and "Item 12" the runs "Item " are equal, then "5" is
    // shorter than "12", so the result is -1.
    qsizetype i = 0;
    qsizetype k = 0;
    while (i < a.size() && k < b.size()) {
        const bool digitA = a.at(i).isDigit();
        const bool digitB = b.at(k).isDigit();
        qsizetype endA = i;
        while (endA < a.size() && a.at(endA).isDigit() == digitA)
            ++endA;
        qsizetype endB = k;
        while (endB < b.size() && b.at(endB).isDigit() == digitB)
            ++endB;
        const QStringView runA = QStringView(a).mid(i, endA - i);
        const QStringView runB = QStringView(b).mid(k, endB - k);
        int order = 0;
        if (digitA && digitB) {
            // Leading zeros aside, the longer run is the larger number.
            auto trimmed = [](QStringView run) {
                // The last digit is kept even if it is 0, so "000" becomes "0" and not an empty
                // run. "007" and "7" compare equal.
                qsizetype z = 0;
                while (z + 1 < run.size() && run.at(z) == QLatin1Char('0'))
                    ++z;
                return run.mid(z);
            };
            const QStringView numberA = trimmed(runA);
            const QStringView numberB = trimmed(runB);
            order = numberA.size() != numberB.size() ? (numberA.size() < numberB.size() ? -1 : 1)
                                                     : numberA.compare(numberB);
        } else {
            // Also reached when one run is digits and the other is not; the two then compare as
            // text.
            order = invoiceListCollator().compare(runA, runB);
        }
        if (order != 0)
            return order;
        i = endA;
        k = endB;
    }
    // At least one text is used up and the runs so far were equal, so the text with something left
    // comes later: "Item" against "Item5" gives 0 - 1 = -1. Two texts that end together give 0.
    return (a.size() - i > 0) - (b.size() - k > 0);
}

} // namespace

// The rows are gathered in a local list that replaces m_rows only after the whole query succeeded,
// so a failed read keeps the earlier list and total. Having no database is different: it empties
// both.
InvoiceList::LoadResult InvoiceList::Load(OBDataBase* db, bool hideMarked)
{
    return Trail("InvoiceWin.LoadList", [&] {
        if (!db) {
            m_rows.clear();
            m_total = 0;
            return LoadResult::NoFile;
        }
        // A reload keeps about as many rows as the last load.
        std::vector<InvoiceListRow> rows;
        rows.reserve(m_rows.size());
        double total = 0;
        const bool ok = QMDQuery::forEachRow(
            db, "InvoiceWin.LoadList (Listings)",
            QStringLiteral("SELECT in_Number, in_Date, in_Description, in_Balance, in_ID, in_Hide FROM InvoiceTable "
                           "ORDER BY in_Number"),
            {}, [&](const QueryRow& r) {
                const bool hide = r.Int(5) != 0;
                // Returning true goes on to the next row. The skipped row's balance stays out of
                // the total, which covers listed rows only.
                if (hide && hideMarked)
                    return true;
                InvoiceListRow row;
                row.number = static_cast<int>(r.Int(0));
                row.date = static_cast<int>(r.Int(1));
                row.description = r.Text(2);
                row.balance = r.Double(3);
                row.id = r.Int(4);
                row.hide = hide;
                // storedHide is what the file holds. A row whose hide differs from it is what
                // SaveChecks regards as still to be written.
                row.storedHide = hide;
                total += row.balance;
                rows.push_back(std::move(row));
                return true;
            });
        if (!ok)
            return IsDamagedFileCode(db->ErrorCode()) ? LoadResult::Damaged : LoadResult::Failed;
        m_rows = std::move(rows);
        m_total = total;
        return LoadResult::Loaded;
    });
}

int InvoiceList::IndexOfID(qint64 id) const
{
    for (int i = 0; i < Count(); ++i) {
        if (m_rows[static_cast<size_t>(i)].id == id)
            return i;
    }
    return -1;
}

// Searches from the given row to the end and then wraps to the start: with 5 rows and from = 3 the
// order is 3, 4, 0, 1, 2. A caller's old position is therefore only a hint, and a wrong one costs
// time but not the match.
int InvoiceList::IndexOfNumber(int number, int from) const
{
    const int count = Count();
    // The empty list must leave here: the clamp below would get an upper bound of -1, under its
    // lower bound, and the remainder would divide by 0.
    if (count == 0)
        return -1;
    from = std::clamp(from, 0, count - 1);
    for (int k = 0; k < count; ++k) {
        const int i = (from + k) % count;
        if (m_rows[static_cast<size_t>(i)].number == number)
            return i;
    }
    return -1;
}

QString InvoiceList::TotalLabel()
{
    QString invoice = Prefs::StringPrefs(Prefs::kInvoiceCategoryName);
    if (invoice.isEmpty())
        invoice = QStringLiteral("Invoice");
    QString totals = Prefs::StringPrefs(Prefs::kTotalsTerm);
    if (totals.isEmpty())
        totals = QStringLiteral("Totals");
    return invoice + QLatin1Char(' ') + totals + QStringLiteral(" (listed)");
}

// A strict "comes before", as std::stable_sort requires: equal values give false both ways round.
// An unknown column makes all rows equal.
bool InvoiceList::LessThan(int column, const InvoiceListRow& a, const InvoiceListRow& b)
{
    switch (column) {
    case kCheckColumn:
        return a.hide < b.hide;
    case kNumberColumn:
        return a.number < b.number;
    case kDateColumn:
        return a.date < b.date;
    case kDescriptionColumn:
        return invoiceListCompareText(a.description, b.description) < 0;
    case kBalanceColumn:
        return a.balance < b.balance;
    default:
        return false;
    }
}

void InvoiceList::Sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= kColumnCount)
        return;
    if (order == Qt::AscendingOrder) {
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [column](const InvoiceListRow& a, const InvoiceListRow& b) { return LessThan(column, a, b); });
    } else {
        // Descending order swaps the arguments instead of negating the result. A negated result
        // would be true for equal rows, which breaks the strict ordering; swapped, equal rows keep
        // the order they had before the sort.
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [column](const InvoiceListRow& a, const InvoiceListRow& b) { return LessThan(column, b, a); });
    }
}

// Writes one mark at once. Both flags are set after the write, so SaveChecks does not find this
// row pending.
bool InvoiceList::SetHide(OBDataBase* db, int row, bool hide)
{
    if (!db || row < 0 || row >= Count())
        return false;
    InvoiceListRow& r = m_rows[static_cast<size_t>(row)];
    if (!QMDQuery::execute(db, "InvoiceWin.SaveChecks", QStringLiteral("UPDATE InvoiceTable SET in_Hide = ? WHERE in_ID = ?"),
                           {hide ? 1 : 0, r.id}))
        return false;
    r.hide = hide;
    r.storedHide = hide;
    return true;
}

bool InvoiceList::SaveChecks(OBDataBase* db)
{
    return Trail("InvoiceWin.SaveChecks", [&] {
        if (!db)
            return false;
        // With nothing pending the call succeeds without opening a transaction.
        const bool pending = std::any_of(m_rows.begin(), m_rows.end(),
                                         [](const InvoiceListRow& r) { return r.hide != r.storedHide; });
        if (!pending)
            return true;
        Transaction change(db, "InvoiceWin.SaveChecks");
        if (!change.Ready())
            return false;
        // The pending marks are written all together or not at all: one failed update ends the
        // whole change.
        for (const InvoiceListRow& r : m_rows) {
            if (r.hide != r.storedHide &&
                !QMDQuery::execute(db, "InvoiceWin.SaveChecks",
                                   QStringLiteral("UPDATE InvoiceTable SET in_Hide = ? WHERE in_ID = ?"),
                                   {r.hide ? 1 : 0, r.id}))
                return change.Fail();
        }
        if (!change.Finish())
            return false;
        // storedHide follows only after the transaction has finished. Setting it inside the loop
        // above would make rows look stored although a later failure had undone them; this way
        // they stay pending for the next call.
        for (InvoiceListRow& r : m_rows)
            r.storedHide = r.hide;
        return true;
    });
}

// The row keeps its place, so a list sorted by description may be out of order until Sort runs
// again.
bool InvoiceList::SaveDescription(OBDataBase* db, int row, const QString& description)
{
    if (!db || row < 0 || row >= Count())
        return false;
    InvoiceListRow& r = m_rows[static_cast<size_t>(row)];
    if (!QMDQuery::execute(db, "InvoiceWin.SaveInvoiceListData",
                           QStringLiteral("UPDATE InvoiceTable SET in_Description = ? WHERE in_ID = ?"),
                           {description, r.id}))
        return false;
    r.description = description;
    return true;
}

bool InvoiceList::ResetBalance(OBDataBase* db, int row, double amount)
{
    if (!db || row < 0 || row >= Count())
        return false;
    InvoiceListRow& r = m_rows[static_cast<size_t>(row)];
    // The charges of an invoice saved with them before its payments stay
    // as they are: only the balance is the user's to set. Older rows kept
    // the balance in both.
    if (!QMDQuery::execute(db, "InvoiceWin.ResetBalance",
                           QStringLiteral("UPDATE InvoiceTable SET in_Balance = ?, in_TotalCharges = CASE WHEN "
                                          "in_Version >= ? THEN in_TotalCharges ELSE ? END WHERE in_ID = ?"),
                           {amount, InvoiceRowVersion::kChargesBeforePayments, amount, r.id}))
        return false;
    // The old balance is needed for the difference, so the total moves before the row does. With a
    // total of 500, a balance of 120 reset to 100 gives 500 + (100 - 120) = 480.
    m_total += amount - r.balance;
    r.balance = amount;
    return true;
}

// Changes the memory only and writes nothing to the file. Returns the row it changed, or -1 for a
// number that is not listed, such as a marked invoice Load left out; the total then stays as it
// is.
int InvoiceList::UpdateInvoiceBalance(int number, double balance, int from)
{
    const int row = IndexOfNumber(number, from);
    if (row < 0)
        return -1;
    InvoiceListRow& r = m_rows[static_cast<size_t>(row)];
    m_total += balance - r.balance;
    r.balance = balance;
    return row;
}

bool InvoiceList::DeleteInvoice(OBDataBase* db, int number, bool returnEntries)
{
    if (!db || number < 1)
        return false;
    // The store is handed a new Invoice on which only the number is set here, not one that is open
    // in a window.
    Invoice invoice(0);
    invoice.InvoiceNum = number;
    return InvoiceStore(invoice).DeleteSavedInvoice(returnEntries);
}

// Finds the invoice among the open reports. One that is not saved is passed over even if it has
// the same number, as is one without a window; null means that none matched.
std::shared_ptr<Invoice> InvoiceList::ShownSavedInvoice(int number)
{
    for (const std::shared_ptr<ReportControl>& report : modReport::Reports()) {
        auto invoice = std::dynamic_pointer_cast<Invoice>(report);
        if (invoice && invoice->IsSaved() && invoice->InvoiceNum == number && invoice->RWin() > 0)
            return invoice;
    }
    return nullptr;
}

namespace {

// One balance gives "invoice 7", three give "invoices 7, 8 and 9". An empty list would give
// "invoice " with no number, so the caller checks for that first.
QString invoiceNumbersText(const QList<InvoiceStore::CarriedBalance>& balances)
{
    QStringList numbers;
    for (const InvoiceStore::CarriedBalance& balance : balances)
        numbers << QString::number(balance.invoice);
    if (numbers.size() < 2)
        return QStringLiteral("invoice ") + numbers.value(0);
    const QString last = numbers.takeLast();
    return QStringLiteral("invoices ") + numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

// An empty text means there is no objection. Later invoices that carry this one's balance are
// checked first, then earlier invoices whose balance this one carries and that are open.
QString InvoiceList::RemovalRefusal(int number)
{
    const QList<InvoiceStore::CarriedBalance> later = InvoiceStore::CarriedBy(number);
    if (!later.isEmpty()) {
        const QString carriers = invoiceNumbersText(later);
        return QStringLiteral("Invoice %1 cannot be deleted or restored while %2 carries its balance forward: "
                              "giving its own carried balance back would bill that money twice. Delete %2 first.")
            .arg(number)
            .arg(carriers);
    }
    return CarriedInvoiceOpenRefusal(number);
}

// One sentence for each carried balance, joined by spaces; the text is empty when the invoice
// carries none.
QString InvoiceList::BalanceGivenBackText(int number)
{
    QStringList sentences;
    for (const InvoiceStore::CarriedBalance& earlier : InvoiceStore::CarriedBalances(number))
        sentences << QStringLiteral("Invoice %1 gets back the balance of %2 that invoice %3 carries forward.")
                         .arg(earlier.invoice)
                         .arg(CurrencyFormat::FormatCurr(earlier.amount, true))
                         .arg(number);
    return sentences.join(u' ');
}

// Without a data file, or when the query fails, the answer is yes: no is given only when the query
// has shown that there are no such entries. Entries of the Invoice type do not count as billed
// ones.
bool InvoiceList::BillsEntries(int number)
{
    OBDataBase* data = DBOps::DataDB();
    if (!data)
        return true;
    const auto rows = QMDQuery::selectRows(data, "InvoiceWin.DeleteInvoice",
                                           QStringLiteral("SELECT EXISTS (SELECT 1 FROM DataEntryTable WHERE "
                                                          "de_InvoiceNumber = ? AND de_Type <> ?)"),
                                           {number, StoredNumber(EntryType::Invoice)});
    return !rows || rows->AtEnd() || rows->Int(0) != 0;
}

// Names the first earlier invoice found open, so with several open the caller may get a new
// refusal after closing one.
QString InvoiceList::CarriedInvoiceOpenRefusal(int number)
{
    for (const int earlier : InvoiceStore::CarriedFrom(number)) {
        if (ShownSavedInvoice(earlier))
            return QStringLiteral("Close invoice %1 first: invoice %2 carries its balance forward, and deleting "
                                  "or restoring invoice %2 gives that balance back to invoice %1.")
                .arg(earlier)
                .arg(number);
    }
    return {};
}

// A remainder that rounds to 0 counts as no balance, while a negative balance may be carried
// forward.
bool InvoiceList::BalanceForwardAllowed(double balance)
{
    return Utilities::QMRound(balance) != 0;
}

// The limits are exclusive and are tested from the highest down, so the days must be in ascending
// order. With limits 30, 60 and 90, an age of 30 has no colour, 60 takes the first, 61 the second
// and 91 the third. An invoice with nothing owing, or with a credit, has none at any age.
std::optional<QColor> InvoiceList::OverdueColor(const InvoiceListRow& row, double today,
                                                const InvoiceOverdueRule& rule)
{
    if (row.balance <= 0)
        return std::nullopt;
    const double age = today - row.date;
    if (!(age > rule.days[0]))
        return std::nullopt;
    if (age > rule.days[2])
        return rule.colors[2];
    if (age > rule.days[1])
        return rule.colors[1];
    return rule.colors[0];
}

InvoiceOverdueRule InvoiceList::OverdueRuleFromPrefs()
{
    InvoiceOverdueRule rule;
    // The two arrays are paired by index, so a limit and its colour must stand at the same place
    // in both.
    const Prefs::ShortPref days[] = {Prefs::kOverdueDays1, Prefs::kOverdueDays2, Prefs::kOverdueDays3};
    const Prefs::DoublePref colors[] = {Prefs::kOverdueColor1, Prefs::kOverdueColor2, Prefs::kOverdueColor3};
    for (size_t i = 0; i < 3; ++i) {
        rule.days[i] = Prefs::ShortPrefs(days[i]);
        rule.colors[i] = Utilities::NumToColor(Prefs::DoublePrefs(colors[i]));
    }
    return rule;
}

bool InvoiceList::IsDamagedFileCode(int code)
{
    // SQLite's extended codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// An empty or unreadable answer gives nothing, which callers must keep apart from a typed 0, a
// valid amount.
std::optional<double> InvoiceList::AmountFromAnswer(const QString& answer)
{
    if (answer.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<double> amount = Globals::ReadTypedAmount(answer);
    if (!amount)
        return std::nullopt;
    return Utilities::QMRound(*amount);
}

// Kept widths count only if the first column is 20; otherwise the whole text gives way to the
// defaults, not just that column.
QString InvoiceList::CheckedWidthsText(const QString& kept)
{
    return kept.startsWith(QStringLiteral("20,")) ? kept : QString::fromLatin1(kDefaultWidths);
}

std::array<int, InvoiceList::kColumnCount> InvoiceList::ColumnWidths(const QString& text, int listWidth)
{
    const QStringList parts = CheckedWidthsText(text).split(QLatin1Char(','));
    std::array<int, kColumnCount> widths{};
    int star = -1;
    int used = 0;
    for (int column = 0; column < kColumnCount; ++column) {
        const QString part = column < parts.size() ? parts.at(column).trimmed() : QString();
        // The width for a column that is missing from the text or cannot be read.
        int width = 60;
        if (part == QLatin1String("*")) {
            // Only one column stretches. If the text has several stars the last one wins, and the
            // earlier ones keep width 0.
            star = column;
            width = 0;
        } else {
            // The text comes from the settings file: a width no column can
            // have is as unreadable as one that is no number.
            bool ok = false;
            // A percentage is a share of the list's width, so "10%" of 400 is 40; other parts are
            // whole pixels.
            const double value = part.endsWith(QLatin1Char('%')) ? listWidth * part.chopped(1).toDouble(&ok) / 100.0
                                                                   : part.toInt(&ok);
            if (const std::optional<qint64> pixels = Utilities::WholeNumber(value, -kLargestWidth, kLargestWidth);
                ok && pixels)
                width = static_cast<int>(*pixels);
        }
        // Negative widths become 0 before they are added up, so they cannot enlarge the stretching
        // column.
        widths[static_cast<size_t>(column)] = std::max(0, width);
        used += widths[static_cast<size_t>(column)];
    }
    // The stretching column gets what the others leave: 400 wide with 180 used gives 220. It never
    // falls below 20, so in a narrow list the columns together can be wider than the list.
    if (star >= 0)
        widths[static_cast<size_t>(star)] = std::max(20, listWidth - used);
    return widths;
}

QString InvoiceList::WidthsText(const std::array<int, kColumnCount>& widths)
{
    QStringList parts;
    // The description column is written as "*" whatever its width, so ColumnWidths fits it to the
    // list again when the text is read back.
    for (int column = 0; column < kColumnCount; ++column)
        parts << (column == kDescriptionColumn ? QStringLiteral("*") : QString::number(widths[static_cast<size_t>(column)]));
    // One value more than there are columns; ColumnWidths stops at kColumnCount and does not read
    // it.
    parts << QStringLiteral("0");
    return parts.join(QLatin1Char(','));
}
