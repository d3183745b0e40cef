#pragma once

#include "transfer/DataExporter.h"
#include "transfer/ExportOutcome.h"

#include <QByteArray>
#include <QList>
#include <QString>

class QIODevice;

// The AccountEdge activity-slips export: every entry not exported yet
// becomes one line of a tab-delimited slips file (a header of 20 column
// names, then 20 fields per entry) that AccountEdge imports, identifying
// timekeepers by their card id. An entry lacking its activity, employee or
// job code is left out and stays unexported; the user is told which codes
// to supply. The file is UTF-8 without a byte-order mark, with this
// platform's line ends; dates, hours and amounts take one fixed form
// whatever the user's locale, so AccountEdge reads back what was meant.
class MYOBDataExporter final : public DataExporter {
public:
    // One entry as a slip line carries it; texts as the data file holds them.
    struct Slip {
        QString lastName;
        QString firstName;
        QString slipID;
        qint32 day = 0; // day number of the entry date; 0 for none
        QString activityID;
        QString customer;
        double units = 0;
        double rate = 0;
        QString job;
        QString notes;
        // Added by AccountEdge to units x rate: a markup raises, a
        // write-off lowers what it bills.
        double adjustment = 0;
        QString cardID;
    };

    // The money of a slip in hundredths: what AccountEdge bills for it is
    // units x rate (rounded to the cent) plus the adjustment, and that is
    // what the entry bills: its net charges with their markup, less its
    // write-off.
    struct Figures {
        qint64 unitsHundredths = 0;
        qint64 rateCents = 0;
        qint64 adjustmentCents = 0;
        qint64 billCents = 0;
    };
    // The figures of an entry. The hours go out as the units with the first
    // rate that carries the net charges to within a hundredth of an hour;
    // with none (an amount alone, a retainer deposit, a credit) the slip is
    // one unit at the net charges, sign kept. The markup, the write-off and
    // what the hours' rounding leaves are the adjustment, which AccountEdge
    // adds to the billable amount.
    [[nodiscard]] static Figures SlipFigures(double hours, const QList<double>& rates, double charges,
                                             double markupPercent, double writeoff);

    [[nodiscard]] bool IsLEDES() const override { return false; }
    [[nodiscard]] QString TargetWord() const override { return QStringLiteral("MYOB"); }

    // Writes the slips file into the device and marks the entries written.
    // Stopped when the code checks stopped it (nothing written); Failed
    // after a failure that has been told (the data file could not be read,
    // the device refused the bytes, or the marks could not be made), with
    // nothing marked; else Written with the number of slip lines written,
    // each of them marked. The marks join the caller's open transaction, if
    // any, so the caller commits them together with the file.
    ExportOutcome ExportData(QIODevice& out);

    // The four code checks in their order; false (after telling the user)
    // when there is no data file or the user stopped on a code page.
    bool CheckEntries();

    // --- The format ------------------------------------------------------
    // The header line, without its line end: 263 ASCII characters.
    [[nodiscard]] static QString HeaderLine();
    // A text as a field can carry it: tabs and line breaks become a space,
    // so no value adds a field or a slip, and one holding a double quote is
    // quoted, its quotes doubled, so it reads back as it stands.
    [[nodiscard]] static QString CleanField(const QString& value);
    // MM/DD/YYYY; empty for day 0.
    [[nodiscard]] static QString DateText(qint32 day);
    // A number rounded to two decimals, "0.50", "-12.00", "1234.56".
    [[nodiscard]] static QString NumberText(double value);
    // The slip's line, without its line end.
    [[nodiscard]] static QString SlipLine(const Slip& slip);

    // What the last run left out, by missing code (an entry may lack
    // several), and how many entries that was.
    int MissingActivities = 0;
    int MissingEmployees = 0;
    int MissingJobs = 0;
    int LeftOut = 0;
    // The ids of the entries whose slips were written, in their order.
    QList<qint64> Written;

private:
    // The message naming the codes to supply; empty when nothing was left out.
    [[nodiscard]] QString MissingCodesMessage() const;
};
