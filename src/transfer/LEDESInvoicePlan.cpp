#include "transfer/LEDESInvoicePlan.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/StringUtils.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/CurrencyFormat.h"
#include "data/EntrySelections.h"
#include "data/LEDESRoleAnswers.h"
#include "data/ListNames.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "transfer/LEDESExporter.h"

#include <QHash>
#include <algorithm>
#include <limits>

namespace {

// The blanks QByteArray::trimmed takes off a code.
const QLatin1String kBlanks("' ' || char(9, 10, 11, 12, 13)");

// Whether a code is missing, as a 0 or 1 column: the export reads codes
// as text only, and a code is empty once its blanks are off.
QString noCode(const char* column)
{
    return QStringLiteral("(typeof(%1) <> 'text' OR TRIM(%1, %2) = '')").arg(QLatin1String(column), kBlanks);
}

// Whether an entry has no note, as a 0 or 1 column: nothing but blanks once
// the separators the file cannot carry are taken out, as
// LEDESExporter::HasNote finds.
QString noNote()
{
    return QStringLiteral("(TRIM(REPLACE(REPLACE(IFNULL(CAST(d.de_Note AS TEXT), ''), '|', ' '), '[]', ''), %1) = '')")
        .arg(kBlanks);
}

} // namespace

std::optional<LEDESInvoicePlan> LEDESInvoicePlan::Read(OBDataBase* db, const QDate& start, const QDate& end,
                                                       int firstInvoiceNumber, const QList<int>& leftOut)
{
    return Read(db, start, end, firstInvoiceNumber, leftOut, LEDESExporter::ClassificationForm());
}

std::optional<LEDESInvoicePlan> LEDESInvoicePlan::Read(OBDataBase* db, const QDate& start, const QDate& end,
                                                       int firstInvoiceNumber, const QList<int>& leftOut,
                                                       LEDESClassification::Form form)
{
    return Trail("LEDESInvoicePlan.Read", [&]() -> std::optional<LEDESInvoicePlan> {
        if (!db)
            return std::nullopt;
        LEDESInvoicePlan plan;
        plan.m_first = firstInvoiceNumber;
        QHash<int, qsizetype> places;
        // The billed entries of the period (as LEDESExporter::KindOf sorts
        // them) summed per client and per list row that decides whether an
        // entry gets its lines, then joined to those rows as the export's
        // records query joins them: the codes' presence and the
        // timekeeper's classification decide. An entry's lines total what
        // it bills; a markup, taxes or a write-off add a line.
        const QString taxes =
            QStringLiteral("(QMCENTS(d.de_Tax1) + QMCENTS(d.de_Tax2) + QMCENTS(d.de_Tax3))");
        const QString adjustment =
            QStringLiteral("(QMMARKUPCENTS(d.de_Charges, d.de_MarkupAmt) + %1 - QMCENTS(d.de_WriteoffAmount))")
                .arg(taxes);
        const QString sql =
            QStringLiteral("SELECT e.client, c.cl_Name, ") + noCode("b.bc_ExtrnRef") + QStringLiteral(", ") +
            noCode("u.us_ExtrnRef") + QStringLiteral(", ") +
            LEDESRoleAnswers::RoleExpression(db, form, QStringLiteral("u.")) + QStringLiteral(", ") +
            noCode("p.pr_JobNum") +
            QStringLiteral(", e.entries, e.cents, e.adjustments, e.unnoted, e.unnotedAdjustments, c.cl_Code, "
                           "e.taxes FROM "
                           "(SELECT d.de_Client AS client, d.de_Category AS category, d.de_Timekeeper AS timekeeper, "
                           "d.de_JobID AS job, COUNT(*) AS entries, SUM(QMCENTS(d.de_Charges) + %1) AS cents, "
                           "SUM(%1 <> 0) AS adjustments, SUM(%2) AS unnoted, SUM(%2 AND %1 <> 0) AS "
                           "unnotedAdjustments, SUM(%3) AS taxes FROM DataEntryTable d "
                           "WHERE d.de_ID > 0 AND IFNULL(d.de_Exported, 0) = 0 AND d.de_EntryDate >= ? AND d.de_EntryDate <= ? "
                           "AND CAST(d.de_Type AS INTEGER) NOT IN (3, -4) "
                           "AND CAST(IFNULL(d.de_ApplyToRetainer, 0) AS INTEGER) = 0 "
                           "GROUP BY 1, 2, 3, 4) e "
                           "LEFT JOIN BillCatTable b ON e.category = b.bc_ID "
                           "LEFT JOIN ProjectTable p ON e.job = p.pr_ID "
                           "LEFT JOIN ClientTable c ON e.client = c.cl_ID "
                           "LEFT JOIN UserTable u ON e.timekeeper = u.us_ID")
                .arg(adjustment, noNote(), taxes);
        const bool read = QMDQuery::forEachRow(
            db, "LEDESInvoicePlan.Read", sql, {Utilities::DateInteger(start), Utilities::DateInteger(end)},
            [&](const QueryRow& row) {
                const int id = static_cast<int>(row.Int(0));
                auto place = places.constFind(id);
                if (place == places.cend()) {
                    Client client;
                    client.id = id;
                    client.name = QString::fromUtf8(row.TextBytes(1).toByteArray());
                    client.code = QString::fromUtf8(row.TextBytes(11).toByteArray());
                    place = places.insert(id, plan.m_clients.size());
                    plan.m_clients.append(client);
                }
                Client& client = plan.m_clients[*place];
                const int entries = static_cast<int>(row.Int(6));
                const qint64 cents = row.Int(7);
                const qint64 tax = row.Int(12);
                client.entries += entries;
                client.totalCents += cents;
                client.taxCents += tax;
                // The codes stand for themselves: only their presence counts.
                LEDESExporter::Entry codes;
                codes.categoryCode = row.Int(2) != 0 ? QByteArray() : QByteArrayLiteral("-");
                codes.timekeeperCode = row.Int(3) != 0 ? QByteArray() : QByteArrayLiteral("-");
                codes.classification = row.TextBytes(4).toByteArray();
                codes.jobNumber = row.Int(5) != 0 ? QByteArray() : QByteArrayLiteral("-");
                if (LEDESExporter::CheckEntry(codes, form) == LEDESExporter::Problem::None) {
                    client.fileEntries += entries;
                    client.fileLines += entries + row.Int(8);
                    client.fileCents += cents;
                    client.fileTaxCents += tax;
                    client.fileDescribedLines += row.Int(9) + row.Int(10);
                }
                return true;
            });
        if (!read)
            return std::nullopt;
        // In the order the export's entry query gives them: by name as the
        // data file's collation orders names (composed, letter case aside),
        // then by the client's number, so that two clients of one name
        // spelled in two Unicode forms come in the same order in both.
        std::sort(plan.m_clients.begin(), plan.m_clients.end(), [](const Client& a, const Client& b) {
            const int order = ListNames::Compare(a.name, b.name);
            return order != 0 ? order < 0 : a.id < b.id;
        });
        qint64 number = firstInvoiceNumber;
        for (Client& client : plan.m_clients) {
            client.leftOut = leftOut.contains(client.id);
            if (client.leftOut)
                continue;
            // A number beyond the largest whole number is never given; the
            // export refuses the plan instead.
            client.invoiceNumber = number <= std::numeric_limits<int>::max() ? static_cast<int>(number) : 0;
            ++number;
        }
        return plan;
    });
}

std::optional<qsizetype> LEDESInvoicePlan::IndexOf(int clientID) const
{
    for (qsizetype i = 0; i < m_clients.size(); ++i) {
        if (m_clients.at(i).id == clientID)
            return i;
    }
    return std::nullopt;
}

int LEDESInvoicePlan::InvoiceCount() const
{
    return static_cast<int>(std::count_if(m_clients.cbegin(), m_clients.cend(),
                                          [](const Client& client) { return !client.leftOut; }));
}

qint64 LEDESInvoicePlan::FileLines() const
{
    qint64 lines = 0;
    for (const Client& client : m_clients) {
        if (!client.leftOut)
            lines += client.fileLines;
    }
    return lines;
}

qint64 LEDESInvoicePlan::FileDescribedLines() const
{
    qint64 lines = 0;
    for (const Client& client : m_clients) {
        if (!client.leftOut)
            lines += client.fileDescribedLines;
    }
    return lines;
}

qint64 LEDESInvoicePlan::TotalCents() const
{
    qint64 cents = 0;
    for (const Client& client : m_clients) {
        if (!client.leftOut)
            cents += client.totalCents;
    }
    return cents;
}

qint64 LEDESInvoicePlan::TaxCents() const
{
    qint64 cents = 0;
    for (const Client& client : m_clients) {
        if (!client.leftOut)
            cents += client.taxCents;
    }
    return cents;
}

QString LEDESInvoicePlan::TaxNote() const
{
    if (InvoiceCount() == 0)
        return {};
    return TaxNote(TotalCents(), TaxCents());
}

QString LEDESInvoicePlan::TaxNote(qint64 totalCents, qint64 taxCents)
{
    if (taxCents == 0)
        return QStringLiteral("None of the invoices' total of %1 is tax.").arg(ShownAmount(totalCents));
    return QStringLiteral("Of the invoices' total of %1, %2 is tax.")
        .arg(ShownAmount(totalCents), ShownAmount(taxCents));
}

QString LEDESInvoicePlan::ShownAmount(qint64 cents)
{
    // The locale's separators and the grouping the preferences ask for,
    // always to the cent, as the file carries it.
    const QString pattern =
        CurrencyFormat::CurrencyFormatStr(false, QString(), Prefs::BoolPrefs(Prefs::kThousandsSeparator), true, 0);
    return CurrencyFormat::FormatWithPattern(static_cast<double>(cents) / 100.0, pattern);
}

QString LEDESInvoicePlan::DescribedLinesNote(qint64 lines)
{
    if (lines <= 0)
        return {};
    if (lines == 1)
        return QStringLiteral("1 line has no note: its description is its billing category's name.");
    return QStringLiteral("%1 lines have no note: the description of each is its billing category's name.")
        .arg(lines);
}

namespace {

QString planFigures(int entries, qint64 lines, qint64 cents)
{
    return QStringLiteral("%1, %2 and a total of %3")
        .arg(StringUtils::Counted(entries, QStringLiteral("entry"), QStringLiteral("entries")),
             StringUtils::Counted(lines, QStringLiteral("line item"), QStringLiteral("line items")),
             LEDESExporter::MoneyText(cents));
}

} // namespace

QString LEDESInvoicePlan::Unlike(const Client& client, int entries, qint64 lines, qint64 cents)
{
    return QStringLiteral("The invoice for \"%1\" came to %2 while the file was written, where the entries read "
                          "before it held %3: the entries changed meanwhile.")
        .arg(client.name, planFigures(entries, lines, cents),
             planFigures(client.fileEntries, client.fileLines, client.fileCents));
}

QString LEDESInvoicePlan::OutOfOrder(const Client& late, const Client& before)
{
    return QStringLiteral("The entries of \"%1\" came after those of \"%2\", out of the order in which their "
                          "invoices are numbered.")
        .arg(late.name, before.name);
}

QString LEDESInvoicePlan::MoreLines()
{
    return QStringLiteral("More line items came than the entries read before the file was written held, past the "
                          "last number a line item can have: the entries changed meanwhile.");
}
