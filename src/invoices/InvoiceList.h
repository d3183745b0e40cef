#pragma once

#include <QColor>
#include <QString>
#include <Qt>
#include <array>
#include <memory>
#include <optional>
#include <vector>

class Invoice;
class OBDataBase;

// One saved invoice as the invoices window lists it. The amounts and the
// day number are kept as values: sorting, colouring and totals read them,
// never the text shown.
struct InvoiceListRow {
    qint64 id = 0;
    int number = 0;
    int date = 0; // day number
    QString description;
    double balance = 0;
    // The user's mark (in_Hide), and the mark the file holds.
    bool hide = false;
    bool storedHide = false;
};

// The ages (in days) past which an invoice with a balance counts as
// overdue, each with its colour; the last one passed wins.
struct InvoiceOverdueRule {
    std::array<int, 3> days{};
    std::array<QColor, 3> colors{};
};

// The saved invoices of the open invoice file as the invoices window lists
// them, with the actions taken on them. It knows no window: the window asks
// the user and shows the outcome.
class InvoiceList {
public:
    enum Column { kCheckColumn = 0, kNumberColumn, kDateColumn, kDescriptionColumn, kBalanceColumn, kColumnCount };
    enum class LoadResult { Loaded, NoFile, Damaged, Failed };

    // Reads the invoices of the file, leaving out the marked ones when
    // hideMarked is set. Damaged (SQLite reports a corrupt file or no
    // database) and Failed keep the rows as they were; NoFile empties them.
    LoadResult Load(OBDataBase* db, bool hideMarked);

    [[nodiscard]] int Count() const { return static_cast<int>(m_rows.size()); }
    [[nodiscard]] const InvoiceListRow& Row(int row) const { return m_rows.at(static_cast<size_t>(row)); }
    [[nodiscard]] const std::vector<InvoiceListRow>& Rows() const { return m_rows; }
    // The row of the invoice id; -1 when it is not listed.
    [[nodiscard]] int IndexOfID(qint64 id) const;
    // The row of the invoice number, searched from the row `from` to the end
    // and then from the start; -1 when it is not listed.
    [[nodiscard]] int IndexOfNumber(int number, int from = 0) const;

    // The total of the listed balances, and its label ("Invoice Totals
    // (listed)" in the preferences' words).
    [[nodiscard]] double Total() const { return m_total; }
    [[nodiscard]] static QString TotalLabel();

    // Orders the rows by the column's values: numbers, day numbers and
    // amounts as numbers, descriptions as text with their digits read as
    // numbers, marks unmarked first. Rows that compare equal keep their order.
    void Sort(int column, Qt::SortOrder order);
    [[nodiscard]] static bool LessThan(int column, const InvoiceListRow& a, const InvoiceListRow& b);

    // The row's mark, stored at once; false when it could not be stored
    // (the row keeps its earlier mark).
    bool SetHide(OBDataBase* db, int row, bool hide);
    // Stores every mark the file does not hold yet; true when all landed.
    bool SaveChecks(OBDataBase* db);
    // The row's description, stored at once by the invoice's id.
    bool SaveDescription(OBDataBase* db, int row, const QString& description);
    // The invoice's balance and total charges both become the amount.
    bool ResetBalance(OBDataBase* db, int row, double amount);
    // Takes a new balance for a listed invoice (the row found as
    // IndexOfNumber(number, from) finds it) and moves the total by the
    // difference; the row, -1 when the invoice is not listed.
    int UpdateInvoiceBalance(int number, double balance, int from);

    // Deletes the saved invoice of the number: its rows of the four invoice
    // tables and its links in the data file go, and the number is kept as
    // used so it is never offered again. With returnEntries its billed entries become unbilled (as a
    // restore does, over both files); without, the entries stay billed. One
    // transaction: all of it lands or none. False for a number below 1.
    static bool DeleteInvoice(OBDataBase* db, int number, bool returnEntries);

    // The saved invoice of the number (reopened, or saved in the window it
    // was made in) that a report window shows; null when none does (an
    // invoice not yet saved never counts).
    [[nodiscard]] static std::shared_ptr<Invoice> ShownSavedInvoice(int number);
    // Why the saved invoice of the number cannot be deleted now: an earlier
    // invoice whose balance it carries forward, which the delete gives back,
    // is open in its window (whose figures would then be out of date);
    // empty when nothing stands in the way.
    [[nodiscard]] static QString CarriedInvoiceOpenRefusal(int number);
    // Why the saved invoice of the number can be neither deleted nor
    // restored now: a later invoice carries its balance forward (that one
    // goes first), or the open-window reason above; empty when nothing
    // stands in the way.
    [[nodiscard]] static QString RemovalRefusal(int number);
    // What a delete or a restore of the saved invoice of the number gives
    // back, one sentence for each earlier invoice whose balance it carries
    // forward ("Invoice 1001 gets back the balance of $3,142.12 that invoice
    // 1002 carries forward."); empty when it carries none.
    [[nodiscard]] static QString BalanceGivenBackText(int number);
    // Whether entries of the data file are billed on the invoice of the
    // number (its job-sheet lines aside); true when that cannot be read, so
    // the question is asked.
    [[nodiscard]] static bool BillsEntries(int number);

    // Whether a balance may be carried forward: one rule for the button and
    // the menu item.
    [[nodiscard]] static bool BalanceForwardAllowed(double balance);
    // The overdue colour of a row on the day (a day number with its
    // fraction); none for a balance of 0 or less or an invoice not overdue.
    [[nodiscard]] static std::optional<QColor> OverdueColor(const InvoiceListRow& row, double today,
                                                            const InvoiceOverdueRule& rule);
    [[nodiscard]] static InvoiceOverdueRule OverdueRuleFromPrefs();
    // Whether an SQLite result code says the file is damaged or not a
    // database.
    [[nodiscard]] static bool IsDamagedFileCode(int code);
    // The list's column widths as kept between runs: one entry per column
    // (and a last, empty one), each in pixels, as a percentage of the list's
    // width ("16%") or "*" for what the others leave. A kept text that does
    // not begin with the check column's "20," is replaced by the first one.
    static constexpr const char* kDefaultWidths = "20,16%,16%,*,17%,0";
    [[nodiscard]] static QString CheckedWidthsText(const QString& kept);
    // The widths of the list's columns in pixels for a list of the width.
    [[nodiscard]] static std::array<int, kColumnCount> ColumnWidths(const QString& text, int listWidth);
    // The text that keeps the widths (the description column stays "*").
    [[nodiscard]] static QString WidthsText(const std::array<int, kColumnCount>& widths);

    // The amount a balance prompt's answer gives, read whole in the user's
    // locale and kept to the cent; nothing for a text that is not an amount
    // ("abc", "7x", "-"), which is refused rather than read as something else.
    [[nodiscard]] static std::optional<double> AmountFromAnswer(const QString& answer);

private:
    std::vector<InvoiceListRow> m_rows;
    double m_total = 0;
};
