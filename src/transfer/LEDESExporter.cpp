#include "transfer/LEDESExporter.h"

#include "app/InvoiceNumbers.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "core/StringUtils.h"
#include "data/DBOps.h"
#include "data/EntryMoney.h"
#include "data/EntrySelections.h"
#include "data/LEDESRoleAnswers.h"
#include "data/ListLine.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "data/TextCollation.h"
#include "data/Transaction.h"
#include "transfer/ExportMarks.h"
#include "transfer/LEDESInvoicePlan.h"
#include "ui/WaitCursor.h"

#include <QHash>
#include <QIODevice>
#include <QSet>
#include <array>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <limits>
#include <optional>

namespace {

const QLatin1String kFieldNames("INVOICE_DATE|INVOICE_NUMBER|CLIENT_ID|LAW_FIRM_MATTER_ID|INVOICE_TOTAL|"
                                "BILLING_START_DATE|BILLING_END_DATE|INVOICE_DESCRIPTION|LINE_ITEM_NUMBER|"
                                "EXP/FEE/INV_ADJ_TYPE|LINE_ITEM_NUMBER_OF_UNITS|LINE_ITEM_ADJUSTMENT_AMOUNT|"
                                "LINE_ITEM_TOTAL|LINE_ITEM_DATE|LINE_ITEM_TASK_CODE|LINE_ITEM_EXPENSE_CODE|"
                                "LINE_ITEM_ACTIVITY_CODE|TIMEKEEPER_ID|LINE_ITEM_DESCRIPTION|LAW_FIRM_ID|"
                                "LINE_ITEM_UNIT_COST|TIMEKEEPER_NAME|TIMEKEEPER_CLASSIFICATION|CLIENT_MATTER_ID");

// The files end their lines as this platform does; e-billing checkers
// refuse carriage returns before the line feed.
constexpr char kLEDESLineEnd = '\n';

constexpr int kTimeEntry = 0;
constexpr int kExpenseEntry = 1;
constexpr int kRetainerEntry = -4;
constexpr int kJobSheetEntry = 3;
// Units take at most this many decimals.
constexpr int kMaxUnitDecimals = 4;

// The columns of the records query that ReadEntry reads, in Entry's order.
const std::array<const char*, 24> kEntryColumns = {
    "de_ID",     "de_Type",      "de_Hours",  "de_BillingRate", "de_Charges",  "de_MarkupAmt",
    "de_WriteoffAmount", "de_EntryDate", "cl_Code", "pr_JobNum", "bc_ExtrnRef", "us_ExtrnRef",
    "us_Name",   "us_LEDESRole", "de_Note", "de_ApplyToRetainer", "us_FirstName", "us_LastName", "de_Client",
    "cl_Name", "bc_Name", "de_Tax1", "de_Tax2", "de_Tax3"};

// Receivers take a timekeeper's name in at most this many characters.
constexpr int kTimekeeperNameLength = 30;

// Rounds num / den to the nearest whole number, halves away from zero.
qint64 divideRounded(qint64 num, qint64 den)
{
    const qint64 q = num / den;
    const qint64 r = num % den;
    if (2 * std::llabs(r) >= den)
        return q + (num < 0 ? -1 : 1);
    return q;
}

qint64 powerOfTen(int decimals)
{
    qint64 p = 1;
    for (int i = 0; i < decimals; ++i)
        p *= 10;
    return p;
}

// The decimal digits of a magnitude, written backwards from end; the first.
char* writeDigits(char* end, quint64 magnitude)
{
    do {
        *--end = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    return end;
}

quint64 magnitudeOf(qint64 value)
{
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

// Writes the bytes at p and moves p past them. The writers below write at
// most kNumberRoom bytes each.
constexpr qsizetype kNumberRoom = 48;

void put(char*& p, const char* bytes, qsizetype size)
{
    std::memcpy(p, bytes, static_cast<size_t>(size));
    p += size;
}

void put(char*& p, const QByteArray& bytes) { put(p, bytes.constData(), bytes.size()); }

// A whole number in decimal digits.
void putNumber(char*& p, qint64 value)
{
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* first = writeDigits(end, magnitudeOf(value));
    if (value < 0)
        *--first = '-';
    put(p, first, end - first);
}

// The number padded on the left with "0" to the width.
void putPadded(char*& p, int value, int width)
{
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    char* first = writeDigits(end, magnitudeOf(value));
    while (end - first < width)
        *--first = '0';
    put(p, first, end - first);
}

// A value in 10^-decimals steps with at least minDecimals decimals and no
// trailing zeros beyond them: 15 (1 decimal) "1.5", 2000 (3, 1) "2.0".
void putScaled(char*& p, qint64 scaled, int decimals, int minDecimals)
{
    char buffer[40];
    char* const end = buffer + sizeof buffer;
    quint64 magnitude = magnitudeOf(scaled);
    // The fraction's digits, then the point and the whole part before them.
    char* first = end;
    for (int i = 0; i < decimals; ++i) {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    char* last = end;
    while (last - first > minDecimals && last[-1] == '0')
        --last;
    *--first = '.';
    first = writeDigits(first, magnitude);
    if (scaled < 0)
        *--first = '-';
    put(p, first, last - first);
}

void putMoney(char*& p, qint64 cents) { putScaled(p, cents, 2, 2); }

// YYYYMMDD; nothing for a null date.
void putDate(char*& p, const QDate& date)
{
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (!date.isValid())
        return;
    putPadded(p, year, 4);
    putPadded(p, month, 2);
    putPadded(p, day, 2);
}

// Appends what write puts, in at most room bytes, to out.
template <typename Write>
void appendWritten(QByteArray& out, qsizetype room, Write&& write)
{
    const qsizetype start = out.size();
    out.resize(start + room);
    char* const first = out.data() + start;
    char* p = first;
    write(p);
    out.resize(start + (p - first));
}

void appendNumber(QByteArray& out, qint64 value)
{
    appendWritten(out, kNumberRoom, [&](char*& p) { putNumber(p, value); });
}

QByteArray scaledText(qint64 scaled, int decimals, int minDecimals)
{
    QByteArray out;
    appendWritten(out, kNumberRoom, [&](char*& p) { putScaled(p, scaled, decimals, minDecimals); });
    return out;
}

void appendMoney(QByteArray& out, qint64 cents)
{
    appendWritten(out, kNumberRoom, [&](char*& p) { putMoney(p, cents); });
}

void appendDate(QByteArray& out, const QDate& date)
{
    appendWritten(out, kNumberRoom, [&](char*& p) { putDate(p, date); });
}

// LEDESTypeStr's codes, made once.
const QByteArray& typeCode(int entryType, bool isAdjustment)
{
    static const QByteArray codes[4] = {QByteArrayLiteral("F"), QByteArrayLiteral("E"), QByteArrayLiteral("IF"),
                                        QByteArrayLiteral("IE")};
    return codes[(isAdjustment ? 2 : 0) + (entryType == kTimeEntry ? 0 : 1)];
}

// A code as the file writes it: blanks around an identifier never belong
// to it, and nothing in it may break the format.
QByteArray codeField(const QByteArray& code) { return LEDESExporter::CleanField(code.trimmed()); }

// The classification a file of the form writes for the stored one; empty
// when it cannot carry it. Most entries share a few timekeepers, so the
// last answer is kept.
QByteArray classificationField(const QByteArray& stored, LEDESClassification::Form form)
{
    struct Answer {
        QByteArray stored;
        LEDESClassification::Form form;
        QByteArray written;
    };
    thread_local std::optional<Answer> last;
    if (last && last->form == form && last->stored == stored)
        return last->written;
    const QByteArray written = LEDESClassification::FileCode(QString::fromUtf8(stored), form).toLatin1();
    last = Answer{stored, form, written};
    return written;
}

} // namespace

// --- The format -----------------------------------------------------------

QString LEDESExporter::LEDESFileAndHeaderFieldText()
{
    return QStringLiteral("LEDES1998B[]") + QLatin1Char(kLEDESLineEnd) + kFieldNames + QStringLiteral("[]") +
           QLatin1Char(kLEDESLineEnd);
}

QString LEDESExporter::LEDESTypeStr(int entryType, bool isAdjustment)
{
    return QString::fromLatin1(typeCode(entryType, isAdjustment));
}

QString LEDESExporter::PadNumStr(const QString& text, int width)
{
    // A longer text comes back whole: rightJustified cuts only when told to.
    return text.rightJustified(width, QLatin1Char('0'));
}

QString LEDESExporter::DateToLedesDateStr(const QDate& date)
{
    return Trail("LEDESExporterDateToLedesDateStr(Date) as String", [&] {
        QByteArray text;
        appendDate(text, date);
        return QString::fromLatin1(text);
    });
}

QString LEDESExporter::CleanField(const QString& value)
{
    QString text = ListLine::Field(value);
    text.replace(QLatin1Char('|'), QLatin1Char(' '));
    // Removing one "[]" can join a "[" and a "]" into another.
    while (text.contains(QLatin1String("[]")))
        text.remove(QLatin1String("[]"));
    return text;
}

QString LEDESExporter::MoneyText(qint64 cents)
{
    QByteArray text;
    appendMoney(text, cents);
    return QString::fromLatin1(text);
}

QByteArray LEDESExporter::CleanField(const QByteArray& value)
{
    // Most values hold none of the bytes that can start a separator: those
    // go out as they are, the rest through the text form.
    for (const char c : value) {
        switch (c) {
        case '|': case '\r': case '\n': case '\t': case '\v': case '\f': case '[': case '\xC2': case '\xE2':
            return CleanField(QString::fromUtf8(value)).toUtf8();
        default:
            break;
        }
    }
    return value;
}

qint64 LEDESExporter::ToCents(double amount)
{
    return EntryMoney::Cents(amount);
}

qint64 LEDESExporter::MarkupCents(const Entry& entry)
{
    // As the entry and its invoice figure it.
    return ToCents(EntryMoney::Markup(entry.charges, entry.markup));
}

qint64 LEDESExporter::TaxCents(const Entry& entry)
{
    // Each tax as it is stored, to the cent, as the invoice adds them.
    return ToCents(entry.tax1) + ToCents(entry.tax2) + ToCents(entry.tax3);
}

qint64 LEDESExporter::AdjustmentCents(const Entry& entry)
{
    return MarkupCents(entry) + TaxCents(entry) - ToCents(entry.writeoff);
}

qint64 LEDESExporter::BilledCents(const Entry& entry)
{
    return ToCents(entry.charges) + AdjustmentCents(entry);
}

LEDESExporter::WholeAmount LEDESExporter::AmountAsUnits(double quantity, qint64 totalCents)
{
    // A count that divides the amount into whole cents keeps the count.
    const qint64 scaled =
        std::isfinite(quantity) ? std::llround(quantity * static_cast<double>(powerOfTen(kMaxUnitDecimals))) : 0;
    const qint64 amount = totalCents * powerOfTen(kMaxUnitDecimals);
    if (scaled != 0 && amount % scaled == 0) {
        const qint64 cost = amount / scaled;
        QByteArray text = scaledText(scaled, kMaxUnitDecimals, 1);
        return {text, cost};
    }
    return {QByteArrayLiteral("1.0"), totalCents};
}

LEDESExporter::Units LEDESExporter::ChooseUnits(double quantity, qint64 unitCostCents, qint64 totalCents)
{
    const auto reaches = [&](qint64 scaled, int decimals) {
        return divideRounded(scaled * unitCostCents, powerOfTen(decimals)) == totalCents;
    };
    const auto fewestDecimals = [&](double source) -> std::optional<Units> {
        for (int d = 1; d <= kMaxUnitDecimals; ++d) {
            const qint64 scaled = std::llround(source * static_cast<double>(powerOfTen(d)));
            if (reaches(scaled, d))
                return Units{scaledText(scaled, d, 1), 0};
        }
        return std::nullopt;
    };
    if (!std::isfinite(quantity))
        quantity = 0;
    if (auto units = fewestDecimals(quantity))
        return *units;
    // Charges are figured from whole billed minutes while hours are kept to
    // the hundredth, so the quantity the charges were billed for is the
    // better count whenever it is only that rounding away from the hours.
    // No count reaches the charges: the one that leaves the smaller rest
    // for the adjustment, the hours as kept when both leave the same (80
    // minutes at 200.00 go out as the 1.3333 hours stored, not as 1.3334).
    const auto nearest = [&](double source) {
        const qint64 scaled = std::llround(source * static_cast<double>(powerOfTen(kMaxUnitDecimals)));
        const qint64 reached = divideRounded(scaled * unitCostCents, powerOfTen(kMaxUnitDecimals));
        return Units{scaledText(scaled, kMaxUnitDecimals, 1), totalCents - reached};
    };
    Units chosen = nearest(quantity);
    if (unitCostCents != 0) {
        const double billed = static_cast<double>(totalCents) / static_cast<double>(unitCostCents);
        if (std::fabs(billed - quantity) < 0.01 + 1e-9) {
            if (auto units = fewestDecimals(billed))
                return *units;
            const Units fromBilled = nearest(billed);
            if (std::llabs(fromBilled.residualCents) < std::llabs(chosen.residualCents))
                chosen = fromBilled;
        }
    }
    return chosen;
}

QString LEDESExporter::ExportableEntries() const
{
    return QStringLiteral("IFNULL(de_Exported, 0) = 0 AND de_Type NOT IN (%1, %2) AND IFNULL(de_ApplyToRetainer, 0) = 0")
        .arg(kJobSheetEntry)
        .arg(kRetainerEntry);
}

QStringList LEDESExporter::WritableClassifications() const
{
    return LEDESClassification::Writable(ClassificationForm());
}

LEDESClassification::Form LEDESExporter::ClassificationForm()
{
    return Prefs::BoolPrefs(Prefs::kLedesOriginalClassifications) ? LEDESClassification::Form::Original
                                                                  : LEDESClassification::Form::Revised;
}

namespace {

// The name field of the stored names, as TimekeeperNameField describes it.
QByteArray timekeeperName(const QByteArray& storedName, const QByteArray& firstName, const QByteArray& lastName)
{
    const auto part = [](const QByteArray& text) { return LEDESExporter::CleanField(QString::fromUtf8(text)).trimmed(); };
    // Characters, not UTF-16 units: a cut never splits one.
    const auto cut = [](const QString& text, qsizetype length) {
        const QList<uint> characters = text.toUcs4();
        if (characters.size() <= length)
            return text;
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), length);
    };
    const auto characterCount = [](const QString& text) { return text.toUcs4().size(); };
    // A cut name ends in neither a separator nor a blank.
    const auto tidy = [](QString text) {
        while (!text.isEmpty() && (text.back().isSpace() || text.back() == QLatin1Char(',')))
            text.chop(1);
        return text;
    };
    const QString last = part(lastName);
    const QString first = part(firstName);
    QString name;
    if (!last.isEmpty() && !first.isEmpty()) {
        const QString whole = last + QStringLiteral(", ") + first;
        if (characterCount(whole) <= kTimekeeperNameLength)
            return whole.toUtf8();
        // The first name gives way, so the last name that tells the
        // timekeeper apart stays whole: cut to what room is left, down to
        // one letter, with the blank after the comma the last to go.
        const qsizetype room = kTimekeeperNameLength - characterCount(last) - 2;
        if (room >= 1) {
            QString shortened = tidy(cut(first, room));
            while (shortened.endsWith(QLatin1Char('-')))
                shortened = tidy(shortened.chopped(1));
            if (!shortened.isEmpty())
                return (last + QStringLiteral(", ") + shortened).toUtf8();
        }
        if (room == 0)
            return (last + QLatin1Char(',') + cut(first, 1)).toUtf8();
        // A last name too long for any of the first name is all there is room for.
        name = last;
    } else if (!last.isEmpty() || !first.isEmpty()) {
        name = last + first;
    } else {
        name = part(storedName);
    }
    return tidy(cut(name, kTimekeeperNameLength)).toUtf8();
}

} // namespace

QByteArray LEDESExporter::TimekeeperNameField(const Entry& entry)
{
    // A file's entries share the names of a few timekeepers: each answer is
    // kept, up to a bound.
    thread_local QHash<QByteArray, QByteArray> kept;
    // Each name after its length, so no two triples share a key.
    QByteArray key;
    key.reserve(entry.timekeeperName.size() + entry.timekeeperFirstName.size() + entry.timekeeperLastName.size() +
                3 * static_cast<qsizetype>(sizeof(qsizetype)));
    for (const QByteArray* part : {&entry.timekeeperName, &entry.timekeeperFirstName, &entry.timekeeperLastName}) {
        const qsizetype size = part->size();
        key.append(reinterpret_cast<const char*>(&size), sizeof size);
        key += *part;
    }
    const auto found = kept.constFind(key);
    if (found != kept.cend())
        return *found;
    if (kept.size() >= 4096)
        kept.clear();
    QByteArray written = timekeeperName(entry.timekeeperName, entry.timekeeperFirstName, entry.timekeeperLastName);
    kept.insert(key, written);
    return written;
}

bool LEDESExporter::HasNote(const Entry& entry)
{
    return !CleanField(entry.note).trimmed().isEmpty();
}

QByteArray LEDESExporter::DescriptionField(const Entry& entry)
{
    if (HasNote(entry))
        return CleanField(entry.note);
    return CleanField(entry.categoryName).trimmed();
}

LEDESExporter::Kind LEDESExporter::KindOf(const Entry& entry)
{
    if (entry.type == kJobSheetEntry)
        return Kind::JobSheet;
    if (entry.type == kRetainerEntry || entry.chargedToRetainer)
        return Kind::Retainer;
    return Kind::Billed;
}

LEDESExporter::Problem LEDESExporter::CheckEntry(const Entry& entry, LEDESClassification::Form form)
{
    if (entry.categoryCode.trimmed().isEmpty())
        return Problem::MissingCategory;
    if (entry.timekeeperCode.trimmed().isEmpty() || classificationField(entry.classification, form).isEmpty())
        return Problem::MissingEmployee;
    if (entry.jobNumber.trimmed().isEmpty())
        return Problem::MissingProject;
    return Problem::None;
}

QList<LEDESExporter::LineItem> LEDESExporter::GetLEDESEntry(const Entry& entry, int firstNumber,
                                                            LEDESClassification::Form form)
{
    return Trail("LEDESExporterGetLEDESEntry", [&] {
        QList<LineItem> lines;
        if (KindOf(entry) != Kind::Billed || CheckEntry(entry, form) != Problem::None)
            return lines;
        LineItem common;
        // Receivers refuse negative units and recompute every line as units
        // times unit cost plus adjustment: a count or a rate below zero goes
        // out as its size, and the sign is in the line's total.
        common.unitCostCents = std::llabs(ToCents(entry.rate));
        common.date = Utilities::DateFromInteger(entry.day);
        common.clientId = codeField(entry.clientCode);
        common.matterId = codeField(entry.jobNumber);
        if (entry.type == kExpenseEntry)
            common.expenseCode = codeField(entry.categoryCode);
        else if (entry.type == kTimeEntry)
            common.activityCode = codeField(entry.categoryCode);
        common.timekeeperId = codeField(entry.timekeeperCode);
        common.description = DescriptionField(entry);
        common.timekeeperName = TimekeeperNameField(entry);
        common.classification = classificationField(entry.classification, form);

        int number = firstNumber;
        // A markup, the taxes and a write-off are one adjustment of their
        // own, its total the amount itself: a write-off lowers the invoice,
        // a markup or a tax raises it.
        const qint64 adjustment = AdjustmentCents(entry);
        if (adjustment != 0) {
            LineItem line = common;
            line.type = typeCode(entry.type, true);
            line.number = number++;
            line.adjustmentCents = adjustment;
            line.totalCents = adjustment;
            lines.append(line);
        }
        LineItem line = common;
        line.type = typeCode(entry.type, false);
        line.number = number;
        line.totalCents = ToCents(entry.charges);
        const double stored = entry.type == kExpenseEntry && entry.hours == 0 ? 1.0 : entry.hours;
        const double quantity = std::isfinite(stored) ? std::fabs(stored) : 0.0;
        if (line.totalCents < 0) {
            // A credit, of time or of an expense, is the format's adjustment
            // of its kind: no units, its amount below zero as the adjustment
            // that is the line's total, and the entry's rate as its cost.
            line.type = typeCode(entry.type, true);
            line.adjustmentCents = line.totalCents;
            lines.append(line);
            return lines;
        }
        const Units units = ChooseUnits(quantity, line.unitCostCents, line.totalCents);
        line.units = units.text;
        if (units.residualCents != 0 && entry.type != kTimeEntry) {
            // An expense without a rate, or with its amount typed over the
            // rate, bills its amount: a receiver reads an adjustment on it
            // as a premium on a free or cheaper item.
            const WholeAmount whole = AmountAsUnits(quantity, line.totalCents);
            line.units = whole.units;
            line.unitCostCents = whole.unitCostCents;
        } else if (units.residualCents != 0) {
            line.adjustmentCents = units.residualCents;
        }
        lines.append(line);
        return lines;
    });
}

LEDESExporter::InvoiceFields LEDESExporter::MakeInvoiceFields(const InvoiceInfo& invoice, const QDate& firstDate,
                                                             const QDate& lastDate, qint64 invoiceTotalCents)
{
    InvoiceFields fields;
    appendDate(fields.head, invoice.InvoiceDate);
    fields.head += '|';
    appendNumber(fields.head, invoice.InvoiceNum);
    fields.head += '|';
    appendMoney(fields.total, invoiceTotalCents);
    fields.period += '|';
    appendDate(fields.period, firstDate);
    fields.period += '|';
    appendDate(fields.period, lastDate);
    fields.period += '|';
    fields.period += CleanField(invoice.Description).toUtf8();
    fields.period += '|';
    fields.firmID = CleanField(invoice.FirmID).toUtf8();
    return fields;
}

void LEDESExporter::AppendLine(QByteArray& out, const LineItem& item, const InvoiceFields& invoice)
{
    // The line is written in place, in room for its texts, its five numbers
    // and its separators.
    const qsizetype room = invoice.head.size() + invoice.total.size() + invoice.period.size() +
                           invoice.firmID.size() + item.clientId.size() + 2 * item.matterId.size() + item.type.size() +
                           item.units.size() + item.expenseCode.size() + item.activityCode.size() +
                           item.timekeeperId.size() + item.description.size() + item.timekeeperName.size() +
                           item.classification.size() + 5 * kNumberRoom + 64;
    appendWritten(out, room, [&](char*& p) {
        // Each field with the separator after it; the last ends the line.
        const auto field = [&](const QByteArray& value) {
            put(p, value);
            *p++ = '|';
        };
        put(p, invoice.head);
        field(item.clientId);
        field(item.matterId);
        put(p, invoice.total);
        put(p, invoice.period);
        putNumber(p, item.number);
        *p++ = '|';
        field(item.type);
        field(item.units);
        if (item.adjustmentCents)
            putMoney(p, *item.adjustmentCents);
        *p++ = '|';
        putMoney(p, item.totalCents);
        *p++ = '|';
        putDate(p, item.date);
        put(p, "||", 2); // no task code
        for (const QByteArray* value : {&item.expenseCode, &item.activityCode, &item.timekeeperId,
                                        &item.description, &invoice.firmID})
            field(*value);
        putMoney(p, item.unitCostCents);
        *p++ = '|';
        for (const QByteArray* value : {&item.timekeeperName, &item.classification})
            field(*value);
        put(p, item.matterId);
        put(p, "[]", 2);
        *p++ = kLEDESLineEnd;
    });
}

QList<int> LEDESExporter::EntryColumns(const ResultRow& row)
{
    QList<int> columns;
    for (const char* name : kEntryColumns)
        columns.append(row.ColumnIndex(QString::fromLatin1(name)));
    return columns;
}

LEDESExporter::Entry LEDESExporter::ReadEntry(const QueryRow& row, const QList<int>& c)
{
    const auto text = [&](int index) { return row.TextBytes(c[index]).toByteArray(); };
    Entry e;
    e.id = row.Int(c[0]);
    e.type = static_cast<int>(row.Int(c[1]));
    e.hours = row.Double(c[2]);
    e.rate = row.Double(c[3]);
    e.charges = row.Double(c[4]);
    e.markup = row.Double(c[5]);
    e.writeoff = row.Double(c[6]);
    e.day = static_cast<qint32>(row.Int(c[7]));
    e.clientCode = text(8);
    e.jobNumber = text(9);
    e.categoryCode = text(10);
    e.timekeeperCode = text(11);
    e.timekeeperName = text(12);
    e.classification = text(13);
    e.note = text(14);
    e.chargedToRetainer = row.Int(c[15]) != 0;
    e.timekeeperFirstName = text(16);
    e.timekeeperLastName = text(17);
    e.clientID = static_cast<int>(row.Int(c[18]));
    e.clientName = text(19);
    e.categoryName = text(20);
    e.tax1 = row.Double(c[21]);
    e.tax2 = row.Double(c[22]);
    e.tax3 = row.Double(c[23]);
    return e;
}

// --- The run --------------------------------------------------------------

int LEDESExporter::GetLEDESSerialNum() const
{
    return Trail("LEDESExporter.GetLEDESSerialNum", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return -1;
        const auto rows = QMDQuery::selectRows(db, "LEDESExporter.GetLEDESSerialNum",
                                               QStringLiteral("SELECT le_LastSerialNum FROM LEDESInfoTable"));
        if (!rows || rows->AtEnd())
            return 1;
        // Line items are numbered from 1.
        return static_cast<int>(std::max<qint64>(1, rows->Int(0)));
    });
}

bool LEDESExporter::WriteLastLEDESNum(int number) const
{
    return Trail("LEDESExporter.WriteLastLEDESNum", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db)
            return false;
        const char* const label = "LEDESExporter.WriteLastLEDESNum";
        // The one row is replaced whole or not at all: an empty table would
        // start the next file at 1 again and repeat line numbers.
        Transaction change(db, label);
        if (!change.Ready())
            return false;
        if (!QMDQuery::execute(db, label, QStringLiteral("DELETE FROM LEDESInfoTable")) ||
            !QMDQuery::execute(db, label, QStringLiteral("INSERT INTO LEDESInfoTable (le_LastSerialNum) VALUES (?)"),
                               {number}))
            return change.Fail();
        return change.Finish();
    });
}

namespace {

// The tables an invoice plan reads.
QList<quint64> planStamps(OBDataBase* db)
{
    QList<quint64> stamps;
    for (const char* table : {"DataEntryTable", "BillCatTable", "ProjectTable", "ClientTable", "UserTable"})
        stamps.append(db->ChangeStamp(table));
    return stamps;
}

} // namespace

std::optional<LEDESInvoicePlan> LEDESExporter::CurrentPlan(OBDataBase* db, LEDESClassification::Form form)
{
    return Trail("LEDESExporter.CurrentPlan", [&]() -> std::optional<LEDESInvoicePlan> {
        if (!db || !invoice)
            return std::nullopt;
        const QList<quint64> stamps = planStamps(db);
        if (m_plan && m_plan->start == FirstDate && m_plan->end == LastDate &&
            m_plan->firstInvoiceNumber == invoice->InvoiceNum && m_plan->leftOut == invoice->LeftOutClients &&
            m_plan->form == form && m_plan->stamps == stamps)
            return m_plan->plan;
        m_plan.reset();
        auto plan = LEDESInvoicePlan::Read(db, FirstDate, LastDate, invoice->InvoiceNum, invoice->LeftOutClients,
                                           form);
        if (plan)
            m_plan = ReadPlan{*plan, FirstDate, LastDate, invoice->InvoiceNum, invoice->LeftOutClients, form, stamps};
        return plan;
    });
}

bool LEDESExporter::SaveAsLEDES()
{
    return Trail("LEDESExporterSaveAsLEDES", [&] {
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem connecting to the database."), true);
            return false;
        }
        const char* const label = "LEDESExporterSaveAsLEDES";
        const auto dayOf = [&](const QString& sql) {
            const auto rows = QMDQuery::selectRows(db, label, sql);
            if (!rows || rows->AtEnd() || rows->IsNull(0))
                return QDate();
            return Utilities::DateFromInteger(static_cast<qint32>(rows->Int(0)));
        };
        FirstDate = dayOf(QStringLiteral("SELECT MIN(de_EntryDate) FROM DataEntryTable WHERE IFNULL(de_Exported, 0) = 0"));
        LastDate = dayOf(QStringLiteral("SELECT MAX(de_EntryDate) FROM DataEntryTable WHERE IFNULL(de_Exported, 0) = 0"));
        StartNum = GetLEDESSerialNum();

        invoice = OpenInfo(kInvoicePage, *this, nullptr);
        if (!invoice)
            return false;
        FirstDate = invoice->StartDate;
        LastDate = invoice->EndDate;
        StartNum = invoice->FirstNumber;
        invoice->FirmID = Prefs::StringPrefs(Prefs::kLedesFirmId);

        // Each client's invoice takes the next number; the numbers are taken
        // only with the file, in the change that marks its entries.
        const auto plan = CurrentPlan(db, ClassificationForm());
        if (!plan) {
            Globals::MyAlert(QStringLiteral("There was a problem reading the database. Nothing was exported."), true);
            return false;
        }
        if (plan->LastInvoiceNumber() > std::numeric_limits<int>::max()) {
            Globals::MyAlert(StringUtils::Counted(plan->InvoiceCount(),
                                                  QStringLiteral("The invoice of this export cannot be numbered %2: "
                                                                 "invoice numbers end at %3. Nothing was exported."),
                                                  QStringLiteral("The %1 invoices of this export cannot be numbered "
                                                                 "from %2: invoice numbers end at %3. Nothing was "
                                                                 "exported."))
                                 .arg(invoice->InvoiceNum)
                                 .arg(std::numeric_limits<int>::max()),
                             true);
            return false;
        }
        return CheckCodes(db);
    });
}

ExportOutcome LEDESExporter::WriteData(QIODevice& out)
{
    return Trail("LEDESExporter.WriteData", [&] {
        Written.clear();
        CategoryDescribedLines = 0;
        RecordedNumbers.clear();
        OBDataBase* db = DBOps::DataDB();
        if (!db) {
            Globals::MyAlert(QStringLiteral("There is a problem reading the database."), true);
            return ExportOutcome::Failed();
        }
        if (!invoice || !FirstDate.isValid() || !LastDate.isValid()) {
            Globals::MyAlert(QStringLiteral("The billing period of the LEDES invoice is not complete. Nothing "
                                            "was exported."),
                             true);
            return ExportOutcome::Failed();
        }
        WaitCursor wait;
        const LEDESClassification::Form form = ClassificationForm();

        const auto plan = CurrentPlan(db, form);
        if (!plan) {
            Globals::MyAlert(QStringLiteral("There was a problem reading the database"), true);
            return ExportOutcome::Failed();
        }
        // Numbers are counted past the largest whole number only to refuse
        // them: a number never wraps round.
        const auto refuseNumbers = [&] {
            Written.clear();
            Globals::MyAlert(QStringLiteral("The line items of this export cannot be numbered from %1: line item "
                                            "numbers end at %2. Please enter a smaller first item number. Nothing "
                                            "was exported.")
                                 .arg(StartNum)
                                 .arg(std::numeric_limits<int>::max()),
                             true);
            return ExportOutcome::Failed();
        };
        // The lines are numbered on through the file, and the number the
        // next file starts from must be one a file can hold.
        if (static_cast<qint64>(StartNum) + plan->FileLines() > std::numeric_limits<int>::max())
            return refuseNumbers();

        // Every line carries its invoice's total, which the plan summed, so
        // the lines are written as the entries come, invoice by invoice in
        // the plan's order (the clients' names as the program compares
        // them); each invoice is checked to hold what the plan said.
        struct InvoiceWritten {
            int number = 0;
            QString client;
        };
        QList<InvoiceWritten> invoices;
        // What the entries showed that the plan did not foresee, told as
        // found.
        QString mismatch;
        const auto changed = [&] {
            Written.clear();
            Globals::MyAlert(mismatch + QStringLiteral(" Nothing was exported."), true);
            return ExportOutcome::Failed();
        };
        const auto writeFailed = [&] {
            Written.clear();
            return ExportOutcome::WriteFailed();
        };
        // The text goes out in pieces of about this size.
        constexpr qsizetype kPiece = 1 << 20;
        QByteArray text = LEDESFileAndHeaderFieldText().toUtf8();
        text.reserve(kPiece + 4096);
        qint64 next = StartNum;
        std::optional<qsizetype> current; // the plan's place of the invoice being written
        InvoiceFields fields;
        qint64 invoiceLines = 0;
        qint64 invoiceCents = 0;
        int invoiceEntries = 0;
        const auto invoiceComplete = [&] {
            if (!current)
                return true;
            const LEDESInvoicePlan::Client& client = plan->Clients().at(*current);
            if (invoiceLines == client.fileLines && invoiceCents == client.fileCents &&
                invoiceEntries == client.fileEntries)
                return true;
            mismatch = LEDESInvoicePlan::Unlike(client, invoiceEntries, invoiceLines, invoiceCents);
            return false;
        };
        bool failed = false;
        bool outOfOrder = false;
        QSet<qsizetype> placesWritten; // the plan's places of the invoices begun
        QList<int> columns;
        // Each timekeeper's classification as the form writes it: the
        // answer kept for this form where the stored code needed one.
        const QString sql = EntrySelections::UnexportedEntriesWithCodes(
                                LEDESRoleAnswers::RoleExpression(db, form, QStringLiteral("u."))) +
                            QStringLiteral(" AND d.de_EntryDate >= ? AND d.de_EntryDate <= ? "
                                           "ORDER BY IFNULL(c.cl_Name, '') COLLATE %1, d.de_Client, "
                                           "d.de_EntryDate, d.de_ID")
                                .arg(QLatin1String(TextCollation::kName));
        const bool read = QMDQuery::forEachRow(
            db, "LEDESExporter.WriteData (GetRecords)", sql,
            {Utilities::DateInteger(FirstDate), Utilities::DateInteger(LastDate)}, [&](const QueryRow& row) {
                if (columns.isEmpty())
                    columns = EntryColumns(row);
                const Entry entry = ReadEntry(row, columns);
                switch (KindOf(entry)) {
                case Kind::JobSheet:
                    return true;
                case Kind::Retainer:
                    ++RetainerEntries;
                    return true;
                case Kind::Billed:
                    break;
                }
                const auto place = plan->IndexOf(entry.clientID);
                if (!place || plan->Clients().at(*place).leftOut) {
                    ++LeftOutEntries;
                    return true;
                }
                switch (CheckEntry(entry, form)) {
                case Problem::MissingCategory:
                    ++MissingActivities;
                    return true;
                case Problem::MissingEmployee:
                    ++MissingEmployees;
                    return true;
                case Problem::MissingProject:
                    ++MissingProjects;
                    return true;
                case Problem::None:
                    break;
                }
                if (place != current) {
                    // The invoices come in the plan's order, each whole.
                    if (!invoiceComplete()) {
                        outOfOrder = true;
                        return false;
                    }
                    if (current && *place < *current) {
                        mismatch = LEDESInvoicePlan::OutOfOrder(plan->Clients().at(*place), plan->Clients().at(*current));
                        outOfOrder = true;
                        return false;
                    }
                    current = place;
                    placesWritten.insert(*place);
                    const LEDESInvoicePlan::Client& client = plan->Clients().at(*place);
                    InvoiceInfo clientInvoice = *invoice;
                    clientInvoice.InvoiceNum = client.invoiceNumber;
                    fields = MakeInvoiceFields(clientInvoice, FirstDate, LastDate, client.fileCents);
                    invoices.append({client.invoiceNumber, client.name});
                    invoiceLines = 0;
                    invoiceCents = 0;
                    invoiceEntries = 0;
                }
                const bool described = !HasNote(entry);
                for (LineItem& line : GetLEDESEntry(entry, 0, form)) {
                    if (next > std::numeric_limits<int>::max()) {
                        mismatch = LEDESInvoicePlan::MoreLines();
                        outOfOrder = true;
                        return false;
                    }
                    if (described)
                        ++CategoryDescribedLines;
                    line.number = static_cast<int>(next++);
                    invoiceCents += line.totalCents;
                    ++invoiceLines;
                    AppendLine(text, line, fields);
                }
                ++invoiceEntries;
                Written.append(entry.id);
                if (text.size() >= kPiece) {
                    if (out.write(text) != text.size()) {
                        failed = true;
                        return false;
                    }
                    text.clear();
                }
                return true;
            });
        if (failed)
            return writeFailed();
        if (!read) {
            Written.clear();
            Globals::MyAlert(QStringLiteral("There was a problem reading the database"), true);
            return ExportOutcome::Failed();
        }
        if (outOfOrder || !invoiceComplete())
            return changed();
        for (qsizetype place = 0; place < plan->Clients().size(); ++place) {
            const LEDESInvoicePlan::Client& client = plan->Clients().at(place);
            if (!client.leftOut && client.fileEntries > 0 && !placesWritten.contains(place)) {
                mismatch = LEDESInvoicePlan::Unlike(client, 0, 0, 0);
                return changed();
            }
        }
        if (out.write(text) != text.size())
            return writeFailed();
        const int number = static_cast<int>(next);

        // The marks, the next line number and the invoice numbers the file
        // gave land together, with the file's commit when the caller holds
        // the transaction: a number is taken exactly when its file is kept.
        QList<InvoiceNumbers::LEDESNumber> numbered;
        for (const InvoiceWritten& made : std::as_const(invoices))
            numbered.append({made.number, made.client, invoice->InvoiceDate});
        const char* const label = "LEDESExporter.WriteData (Updating Exported field)";
        Transaction marks(db, label);
        bool marked = marks.Ready() && ExportMarks::MarkExported(db, Written, label) && WriteLastLEDESNum(number) &&
                      InvoiceNumbers::RecordLEDESNumbers(db, numbered, label);
        if (!marked)
            (void)marks.Fail();
        else
            marked = marks.Finish();
        if (!marked) {
            Written.clear();
            Globals::MyAlert(ExportMarks::FailureMessage(QStringLiteral("LEDES file"), db), true);
            return ExportOutcome::Failed();
        }
        for (const InvoiceWritten& made : std::as_const(invoices))
            RecordedNumbers.append(made.number);

        if (MissingActivities > 0 || MissingEmployees > 0 || MissingProjects > 0) {
            QString message = QStringLiteral("There was a problem exporting some entries.\n\n");
            if (MissingEmployees > 0)
                message += StringUtils::Counted(MissingEmployees, QStringLiteral("entry"), QStringLiteral("entries")) +
                           QStringLiteral(" could not be exported because of missing employee information.\n");
            if (MissingActivities > 0)
                message += StringUtils::Counted(MissingActivities, QStringLiteral("entry"), QStringLiteral("entries")) +
                           QStringLiteral(" could not be exported because of missing billing category "
                                          "information.\n");
            if (MissingProjects > 0)
                message += StringUtils::Counted(MissingProjects, QStringLiteral("entry"), QStringLiteral("entries")) +
                           QStringLiteral(" could not be exported because of missing ") +
                           Globals::ProjStr(1) + QStringLiteral(" information.\n");
            Globals::MyAlert(message, true);
        }
        if (RetainerEntries > 0)
            Globals::MyAlert(StringUtils::Counted(RetainerEntries,
                                                  QStringLiteral("%1 entry was left out of the LEDES file: retainer "
                                                                 "deposits and entries charged to a retainer are not "
                                                                 "billed again. It stays unexported."),
                                                  QStringLiteral("%1 entries were left out of the LEDES file: "
                                                                 "retainer deposits and entries charged to a retainer "
                                                                 "are not billed again. They stay unexported.")),
                             true);
        return ExportOutcome::Written(static_cast<int>(Written.size()));
    });
}

ExportOutcome LEDESExporter::DBToLEDESOutput(QIODevice& out)
{
    return Trail("main:DBToLEDESOutput", [&] {
        if (!SaveAsLEDES())
            return ExportOutcome::Stopped();
        return WriteData(out);
    });
}
