#pragma once

#include "data/LEDESClassification.h"
#include "transfer/DataExporter.h"
#include "transfer/ExportOutcome.h"
#include "transfer/LEDESInvoicePlan.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

class OBDataBase;
class QIODevice;
class QueryRow;
class ResultRow;

// The LEDES 1998B e-billing export: the entries not exported yet of a
// billing period become a file of pipe-delimited line items, one invoice
// per client, for the clients' e-billing systems, which reject a file whose
// figures do not add up. So every amount is kept in whole cents, each
// line's total equals its units times its unit cost plus its adjustment,
// no line has units below zero, and each invoice's total is the sum of its
// lines written. An entry bills in the file what its invoice bills: its
// markup, its three taxes and its write-off go out together as an
// adjustment line. Money a retainer bills is left out.
class LEDESExporter final : public DataExporter {
public:
    // One entry as the export reads it; texts in UTF-8, as the data file
    // and the LEDES file hold them.
    struct Entry {
        qint64 id = 0;
        int type = 0; // 0 time, 1 expense, -4 retainer deposit, 3 invoice job sheet, else another kind
        bool chargedToRetainer = false;
        int clientID = 0;
        QByteArray clientName;
        double hours = 0;
        double rate = 0;
        double charges = 0; // net charges, before markup and write-off
        double markup = 0; // a percent of the net charges: 10 is 10 %
        double writeoff = 0;
        double tax1 = 0; // the three taxes as stored
        double tax2 = 0;
        double tax3 = 0;
        qint32 day = 0; // day number of the entry date
        QByteArray clientCode;
        QByteArray jobNumber;
        QByteArray categoryCode;
        QByteArray timekeeperCode;
        QByteArray timekeeperName;
        QByteArray timekeeperFirstName;
        QByteArray timekeeperLastName;
        QByteArray classification;
        QByteArray note;
        QByteArray categoryName;
    };

    // One line item, before the invoice total is known; its texts are
    // cleaned UTF-8, ready for the file.
    struct LineItem {
        QByteArray type; // "F", "E", "IF" or "IE"
        int number = 0;
        QByteArray units; // empty on an adjustment line
        std::optional<qint64> adjustmentCents;
        qint64 totalCents = 0;
        qint64 unitCostCents = 0;
        QDate date;
        QByteArray clientId;
        QByteArray matterId;
        QByteArray expenseCode;
        QByteArray activityCode;
        QByteArray timekeeperId;
        QByteArray description;
        QByteArray timekeeperName;
        QByteArray classification;
    };

    // Whether an entry belongs in a LEDES file at all: an invoice's job
    // sheet entry does not, nor money a retainer bills (its deposit, an
    // entry charged to it), which the client's invoice leaves out of the
    // amount due.
    enum class Kind { Billed, JobSheet, Retainer };
    [[nodiscard]] static Kind KindOf(const Entry& entry);

    // Why an entry gets no line; the first missing code in this order decides.
    enum class Problem { None, MissingCategory, MissingEmployee, MissingProject };

    [[nodiscard]] bool IsLEDES() const override { return true; }
    [[nodiscard]] QString TargetWord() const override { return QStringLiteral("LEDES"); }
    // Neither the invoices' job-sheet entries nor money billed through a
    // retainer (its deposits, the entries charged to it) go into a file.
    [[nodiscard]] QString ExportableEntries() const override;
    // The classifications of the form the files are written in.
    [[nodiscard]] QStringList WritableClassifications() const override;
    // The form of the timekeeper classifications the files are written in:
    // the revised codes, unless the user chose the original ones
    // (kLedesOriginalClassifications).
    [[nodiscard]] static LEDESClassification::Form ClassificationForm();

    // The whole export into the device: the invoice page, the code checks,
    // the file (one invoice per client, numbered from the confirmed invoice
    // number up, each with its own total) and the marks. Stopped when the
    // user stopped it (nothing written), Failed after a failure that has
    // been told, else Written with the number of entries written. The marks
    // and the next line-item number are made in the caller's open
    // transaction, if any, and are undone with it; the caller commits them
    // together with the file.
    ExportOutcome DBToLEDESOutput(QIODevice& out);

    // Proposes the period and the first line number, has the invoice page
    // confirmed and the codes checked; false when the user stopped.
    bool SaveAsLEDES();
    // Writes the file for the confirmed invoice and marks what it wrote:
    // Written or Failed, never Stopped.
    ExportOutcome WriteData(QIODevice& out);

    // The number the next file's first line item takes: 1 when none is
    // stored, -1 without a data file.
    [[nodiscard]] int GetLEDESSerialNum() const;
    // Stores the next line-item number, replacing the one stored.
    bool WriteLastLEDESNum(int number) const;

    // --- The format ------------------------------------------------------
    // The format marker line and the field-name line, each with its line end.
    [[nodiscard]] static QString LEDESFileAndHeaderFieldText();
    // "F" for a time entry, "E" for any other kind; "I" in front on an
    // adjustment line.
    [[nodiscard]] static QString LEDESTypeStr(int entryType, bool isAdjustment);
    // YYYYMMDD; empty for a null date.
    [[nodiscard]] static QString DateToLedesDateStr(const QDate& date);
    [[nodiscard]] static QString PadNumStr(const QString& text, int width);
    // A value as the format can carry it: "|", tabs and line ends become a
    // space and "[]" goes, so no value ends a field or a line early.
    [[nodiscard]] static QString CleanField(const QString& value);
    // The same for UTF-8 text.
    [[nodiscard]] static QByteArray CleanField(const QByteArray& value);
    // An amount in cents as "-12.50", "0.50", "0.00".
    [[nodiscard]] static QString MoneyText(qint64 cents);
    // An amount rounded to whole cents as QMRound rounds it, half a cent
    // away from zero.
    [[nodiscard]] static qint64 ToCents(double amount);
    // Units as written ("1.5", "2.0", "0.1167") and the cents that units
    // times cost cannot reach, which the line carries as its adjustment.
    struct Units {
        QByteArray text;
        qint64 residualCents = 0;
    };
    [[nodiscard]] static Units ChooseUnits(double quantity, qint64 unitCostCents, qint64 totalCents);

    // What an entry bills, in cents, as its invoice figures it: the markup
    // (a percent of the net charges, rounded once), the three taxes (each
    // as stored, to the cent), the adjustment (markup plus taxes less the
    // write-off) and the net charges plus the adjustment.
    [[nodiscard]] static qint64 MarkupCents(const Entry& entry);
    [[nodiscard]] static qint64 TaxCents(const Entry& entry);
    [[nodiscard]] static qint64 AdjustmentCents(const Entry& entry);
    [[nodiscard]] static qint64 BilledCents(const Entry& entry);
    // An amount as units times a unit cost with nothing left over: the
    // count kept when it divides the amount into whole cents, else one
    // unit of the whole amount.
    struct WholeAmount {
        QByteArray units;
        qint64 unitCostCents = 0;
    };
    [[nodiscard]] static WholeAmount AmountAsUnits(double quantity, qint64 totalCents);

    // The timekeeper as receivers read one: "Last, First" from the stored
    // names (the one there is, else the whole name), cleaned, in at most
    // 30 characters. A long name is cut in the first name, down to one
    // letter ("von Hohenzollern-Sigmaringen,K" without the blank when only
    // that fits), so that the last name stays whole; only a last name longer
    // than the field is cut itself, and stands alone. The field never ends
    // in a comma or a blank.
    [[nodiscard]] static QByteArray TimekeeperNameField(const Entry& entry);
    // Whether the entry's note says anything once cleaned for the file.
    [[nodiscard]] static bool HasNote(const Entry& entry);
    // LINE_ITEM_DESCRIPTION: the cleaned note; an entry without a note is
    // described by its billing category's name, as receivers refuse a line
    // without a description.
    [[nodiscard]] static QByteArray DescriptionField(const Entry& entry);

    // Which code the entry lacks, if any, for a file of the form; a
    // timekeeper classification the form cannot carry counts as missing
    // employee information.
    [[nodiscard]] static Problem CheckEntry(const Entry& entry, LEDESClassification::Form form);
    // The entry's lines, numbered from firstNumber: a markup, taxes or a
    // write-off first become an adjustment line of their own, then the fee
    // or expense line with the net charges, whose units times unit cost
    // carry them (for a time entry up to the cents its billed minutes
    // leave, which the line adjusts). Net charges below zero, a credit, go
    // out as an adjustment line without units. Units and unit costs are
    // never below zero. The classification is the one the form writes for
    // the stored one. Empty when the entry lacks a code or belongs in no
    // file.
    [[nodiscard]] static QList<LineItem> GetLEDESEntry(const Entry& entry, int firstNumber,
                                                       LEDESClassification::Form form);
    // The fields every line of one file shares.
    struct InvoiceFields {
        QByteArray head;   // invoice date and number
        QByteArray total;  // the invoice total
        QByteArray period; // billing start and end dates and the description
        QByteArray firmID;
    };
    [[nodiscard]] static InvoiceFields MakeInvoiceFields(const InvoiceInfo& invoice, const QDate& firstDate,
                                                         const QDate& lastDate, qint64 invoiceTotalCents);
    // Appends one line item and its line end.
    static void AppendLine(QByteArray& out, const LineItem& item, const InvoiceFields& invoice);
    // The entry of a row of the records query.
    [[nodiscard]] static Entry ReadEntry(const QueryRow& row, const QList<int>& columns);
    // The columns ReadEntry reads, by index, for the result's names.
    [[nodiscard]] static QList<int> EntryColumns(const ResultRow& row);

    // The confirmed invoice; none until the invoice page was confirmed.
    std::optional<InvoiceInfo> invoice;
    // Entries left out for a missing code.
    int MissingActivities = 0;
    int MissingEmployees = 0;
    int MissingProjects = 0;
    // Entries left out as billed through a retainer.
    int RetainerEntries = 0;
    // Lines written for entries without a note, described by their
    // billing category's name.
    qint64 CategoryDescribedLines = 0;
    // Entries of the clients the user left out, which stay unexported.
    int LeftOutEntries = 0;
    // The ids of the entries whose lines were written, in their order.
    QList<qint64> Written;
    // The invoice numbers the file gave, recorded with its entries' marks.
    QList<int> RecordedNumbers;

private:
    // The invoice plan for the confirmed invoice in a file of the form: the
    // one read before the code pages while no list or entry has changed
    // since, else read again. Nothing when the data file cannot be read.
    [[nodiscard]] std::optional<LEDESInvoicePlan> CurrentPlan(OBDataBase* db, LEDESClassification::Form form);

    // The plan last read, what it was read for and the data file's change
    // stamps of the tables it reads at that time.
    struct ReadPlan {
        LEDESInvoicePlan plan;
        QDate start;
        QDate end;
        int firstInvoiceNumber = 0;
        QList<int> leftOut;
        LEDESClassification::Form form;
        QList<quint64> stamps;
    };
    std::optional<ReadPlan> m_plan;
};
