#pragma once

#include "data/LEDESClassification.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class OBDataBase;

// The invoices one LEDES file holds: one per client with billed entries
// not exported yet in the billing period, in the order of the clients'
// names, each numbered from the confirmed invoice number up and totalling
// what its entries bill, as their paper invoice bills it: net charges,
// markup and the three taxes less the write-off. A portal receives only
// its own client's invoice, so no two clients ever share one. Clients the
// user leaves out get no number and their entries stay unexported.
class LEDESInvoicePlan {
public:
    struct Client {
        int id = 0;
        QString name;
        QString code; // the client's code, which tells twins apart on screen
        int entries = 0;
        qint64 totalCents = 0;
        // Of the total, the entries' three taxes.
        qint64 taxCents = 0;
        // What the client's invoice in a file of the form holds: the
        // entries that carry every code, their lines and their total.
        int fileEntries = 0;
        qint64 fileLines = 0;
        qint64 fileCents = 0;
        qint64 fileTaxCents = 0;
        // Of those lines, the ones of entries without a note, which are
        // described by their billing category's name.
        qint64 fileDescribedLines = 0;
        bool leftOut = false;
        int invoiceNumber = 0; // 0 when left out
    };

    // The clients of the period's billed entries (those of every kind a
    // LEDES file carries), numbered from firstInvoiceNumber and skipping
    // the clients left out, their figures summed by the data file in one
    // grouped query; nothing when the data file cannot be read (logged).
    [[nodiscard]] static std::optional<LEDESInvoicePlan> Read(OBDataBase* db, const QDate& start, const QDate& end,
                                                              int firstInvoiceNumber, const QList<int>& leftOut);
    // The same, with the file figures for a file of the form.
    [[nodiscard]] static std::optional<LEDESInvoicePlan> Read(OBDataBase* db, const QDate& start, const QDate& end,
                                                              int firstInvoiceNumber, const QList<int>& leftOut,
                                                              LEDESClassification::Form form);

    [[nodiscard]] const QList<Client>& Clients() const { return m_clients; }

    // What an export found that the plan did not foresee, for its message
    // (which adds what was kept): the client's invoice came to entries,
    // lines and total unlike the plan's figures; a client's entries came
    // after a later one's; more line items came than can be numbered.
    [[nodiscard]] static QString Unlike(const Client& client, int entries, qint64 lines, qint64 cents);
    [[nodiscard]] static QString OutOfOrder(const Client& late, const Client& before);
    [[nodiscard]] static QString MoreLines();
    // The client's place in Clients(); nothing for a client not listed.
    [[nodiscard]] std::optional<qsizetype> IndexOf(int clientID) const;
    // How many invoices the file holds: the clients not left out.
    [[nodiscard]] int InvoiceCount() const;
    // The number of the last invoice, which may lie beyond the largest
    // whole number; firstInvoiceNumber - 1 when there is none.
    [[nodiscard]] qint64 LastInvoiceNumber() const { return m_first + InvoiceCount() - 1; }
    // The lines of the invoices the file holds.
    [[nodiscard]] qint64 FileLines() const;
    // Of those, the lines described by their billing category's name.
    [[nodiscard]] qint64 FileDescribedLines() const;
    // What the invoices the file holds bill, their entries' taxes included,
    // and of that the taxes.
    [[nodiscard]] qint64 TotalCents() const;
    [[nodiscard]] qint64 TaxCents() const;
    // What the invoice page tells of them: how much of the total is tax;
    // empty when the file holds no invoice.
    [[nodiscard]] QString TaxNote() const;
    [[nodiscard]] static QString TaxNote(qint64 totalCents, qint64 taxCents);
    // An amount as the invoice page shows it, in the user's number forms.
    [[nodiscard]] static QString ShownAmount(qint64 cents);
    // What the invoice page tells of them; empty when there are none.
    [[nodiscard]] static QString DescribedLinesNote(qint64 lines);

private:
    QList<Client> m_clients;
    qint64 m_first = 0;
};
