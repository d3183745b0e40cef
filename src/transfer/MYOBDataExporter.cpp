#include "transfer/MYOBDataExporter.h"

#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "core/StringUtils.h"
#include "data/DBOps.h"
#include "data/EntryMoney.h"
#include "data/EntrySelections.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "transfer/ExportMarks.h"
#include "transfer/LEDESExporter.h"
#include "ui/WaitCursor.h"

#include <QIODevice>
#include <array>
#include <cstdlib>

namespace {

const std::array<const char*, 20> kSlipColumns = {
    "Emp. Co./Last Name", "Emp. First Name",        "Slip ID",        "Date",
    "Activity ID",        "Cust. Co./Last Name",    "Cust. First Name", "Units",
    "Rate",               "Job",                    "Notes",          "Adjustment Dollars",
    "Adjustment Units",   "Already Billed Dollars", "Already Billed Units", "Start Time",
    "Stop Time",          "Payroll Category",       "Emp. Card ID",   "Emp. Record ID"};

// The slips file ends its lines as this platform does.
constexpr char kSlipLineEnd = '\n';

// The columns of the records query a slip reads, in this order.
enum SlipColumn {
    kColID, kColLastName, kColFirstName, kColEntryID, kColDate, kColActivity, kColCustomer, kColHours, kColRate,
    kColJob, kColNote, kColWriteoff, kColCard, kColEntryRate, kColCharges, kColMarkup, kSlipColumnCount
};
const std::array<const char*, kSlipColumnCount> kSlipSources = {
    "de_ID",    "us_LastName", "us_FirstName", "de_EntryID", "de_EntryDate",      "bc_ExtrnRef",    "cl_Name",
    "de_Hours", "Rate",        "pr_JobNum",    "de_Note",    "de_WriteoffAmount", "us_ExtrnRef",    "de_BillingRate",
    "de_Charges", "de_MarkupAmt"};

// Units x rate as AccountEdge figures the amount: to the cent, halves away
// from zero.
qint64 slipAmount(qint64 unitsHundredths, qint64 rateCents)
{
    const qint64 product = unitsHundredths * rateCents;
    const qint64 whole = product / 100;
    const qint64 rest = product % 100;
    if (2 * std::llabs(rest) >= 100)
        return whole + (product < 0 ? -1 : 1);
    return whole;
}

} // namespace

QString MYOBDataExporter::HeaderLine()
{
    QString line;
    for (const char* name : kSlipColumns) {
        if (!line.isEmpty())
            line += QLatin1Char('\t');
        line += QLatin1String(name);
    }
    return line;
}

QString MYOBDataExporter::CleanField(const QString& value) { return ListLine::Quoted(ListLine::Field(value)); }

MYOBDataExporter::Figures MYOBDataExporter::SlipFigures(double hours, const QList<double>& rates, double charges,
                                                        double markupPercent, double writeoff)
{
    using Utilities::QMRound;
    const double net = QMRound(charges);
    const qint64 netCents = LEDESExporter::ToCents(net);
    const qint64 markupCents = LEDESExporter::ToCents(EntryMoney::Markup(net, markupPercent));
    Figures f;
    f.billCents = netCents + markupCents - LEDESExporter::ToCents(QMRound(writeoff));
    f.unitsHundredths = LEDESExporter::ToCents(hours);
    qint64 amount = 0;
    bool carried = false;
    for (const double rate : rates) {
        const qint64 rateCents = LEDESExporter::ToCents(rate);
        if (f.unitsHundredths == 0 || rateCents == 0)
            continue;
        amount = slipAmount(f.unitsHundredths, rateCents);
        // Charges come from whole billed minutes while the units are kept to
        // the hundredth: a hundredth of an hour at the rate, and a cent.
        if (std::llabs(amount - netCents) <= std::llabs(rateCents) / 100 + 1) {
            f.rateCents = rateCents;
            carried = true;
            break;
        }
    }
    if (!carried) {
        f.unitsHundredths = 100;
        f.rateCents = netCents;
        amount = netCents;
    }
    f.adjustmentCents = f.billCents - amount;
    return f;
}

QString MYOBDataExporter::DateText(qint32 day)
{
    if (day == 0)
        return {};
    // AccountEdge reads the month first; four digits leave no doubt about
    // the century.
    return Utilities::DateFromInteger(day).toString(QStringLiteral("MM/dd/yyyy"));
}

QString MYOBDataExporter::NumberText(double value)
{
    return LEDESExporter::MoneyText(LEDESExporter::ToCents(value));
}

QString MYOBDataExporter::SlipLine(const Slip& slip)
{
    const QString fields[20] = {
        CleanField(slip.lastName), CleanField(slip.firstName), CleanField(slip.slipID), DateText(slip.day),
        CleanField(slip.activityID), CleanField(slip.customer), QString(), NumberText(slip.units),
        NumberText(slip.rate), CleanField(slip.job), CleanField(slip.notes), NumberText(slip.adjustment),
        QString(), QString(), QString(), QString(), QString(), QString(), CleanField(slip.cardID), QString()};
    QString line;
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            line += QLatin1Char('\t');
        line += fields[i];
    }
    return line;
}

bool MYOBDataExporter::CheckEntries()
{
    return Trail("MYOBDataExporter.CheckEntries", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem connecting to the database."), true);
            return false;
        }
        return CheckCodes(db);
    });
}

QString MYOBDataExporter::MissingCodesMessage() const
{
    if (MissingActivities == 0 && MissingEmployees == 0 && MissingJobs == 0)
        return {};
    QString message = AppConstants::kApplicationName() + QStringLiteral(" did not export ") +
                      StringUtils::Counted(LeftOut, QStringLiteral("entry"), QStringLiteral("entries")) +
                      QStringLiteral(" because of missing information. Please ensure that there are valid:\n\n");
    if (MissingActivities > 0)
        message += QStringLiteral("Category codes for billing category listings\n");
    if (MissingEmployees > 0)
        message += QStringLiteral("Employee codes for employee listings.\n");
    if (MissingJobs > 0)
        message += QStringLiteral("Job codes for project listings.");
    return message;
}

ExportOutcome MYOBDataExporter::ExportData(QIODevice& out)
{
    return Trail("MYOBDataExporter.ExportData", [&] {
        MissingActivities = MissingEmployees = MissingJobs = LeftOut = 0;
        Written.clear();
        if (!CheckEntries())
            return ExportOutcome::Stopped();
        OBDataBase* db = DBOps::DataDB();

        // The whole file is built first and written with one call, so the
        // device never holds half an export.
        QByteArray text = HeaderLine().toLatin1();
        text += kSlipLineEnd;
        WaitCursor wait;
        const char* const label = "MYOBDataExporter.GetDataRecordSet";
        // A fixed order: the same entries give the same file, day by day.
        const QString sql = EntrySelections::UnexportedEntriesWithCodes() + QStringLiteral(" ORDER BY d.de_EntryDate, d.de_ID");
        std::array<int, kSlipColumnCount> col{};
        bool first = true;
        const bool read = QMDQuery::forEachRow(db, label, sql, {}, [&](const QueryRow& row) {
            if (first) {
                for (int i = 0; i < kSlipColumnCount; ++i)
                    col[i] = row.ColumnIndex(QString::fromLatin1(kSlipSources[i]));
                first = false;
            }
            // Blanks around a code never belong to it: a blank code is none.
            const QString activity = row.Text(col[kColActivity]).trimmed();
            const QString card = row.Text(col[kColCard]).trimmed();
            const QString job = row.Text(col[kColJob]).trimmed();
            if (activity.isEmpty() || card.isEmpty() || job.isEmpty()) {
                ++LeftOut;
                MissingActivities += activity.isEmpty() ? 1 : 0;
                MissingEmployees += card.isEmpty() ? 1 : 0;
                MissingJobs += job.isEmpty() ? 1 : 0;
                return true;
            }
            Slip slip;
            slip.lastName = row.Text(col[kColLastName]);
            slip.firstName = row.Text(col[kColFirstName]);
            slip.slipID = row.Text(col[kColEntryID]);
            slip.day = static_cast<qint32>(row.Int(col[kColDate]));
            slip.activityID = activity;
            slip.customer = row.Text(col[kColCustomer]);
            // The entry's own rate first: it is what its charges were figured at.
            const Figures figures =
                SlipFigures(row.Double(col[kColHours]), {row.Double(col[kColEntryRate]), row.Double(col[kColRate])},
                            row.Double(col[kColCharges]), row.Double(col[kColMarkup]),
                            row.Double(col[kColWriteoff]));
            slip.units = static_cast<double>(figures.unitsHundredths) / 100;
            slip.rate = static_cast<double>(figures.rateCents) / 100;
            slip.job = job;
            slip.notes = row.Text(col[kColNote]);
            slip.adjustment = static_cast<double>(figures.adjustmentCents) / 100;
            slip.cardID = card;
            text += SlipLine(slip).toUtf8();
            text += kSlipLineEnd;
            Written.append(row.Int(col[kColID]));
            return true;
        });
        if (!read) {
            Written.clear();
            Globals::MyAlert(QStringLiteral("There was a problem reading the database. Nothing was exported."), true);
            return ExportOutcome::Failed();
        }
        if (out.write(text) != text.size()) {
            Written.clear();
            return ExportOutcome::WriteFailed();
        }
        // Every written entry is marked, or none, in the export's own change,
        // which commits with the file.
        if (!ExportMarks::MarkExported(db, Written, "MYOBDataExporter.ExportData")) {
            Written.clear();
            Globals::MyAlert(ExportMarks::FailureMessage(QStringLiteral("activity-slips file"), db), true);
            return ExportOutcome::Failed();
        }
        const QString missingCodes = MissingCodesMessage();
        if (!missingCodes.isEmpty())
            Globals::MyAlert(missingCodes, true);
        return ExportOutcome::Written(static_cast<int>(Written.size()));
    });
}
