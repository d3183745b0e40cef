/*
 * Turns the amounts, hours and dates of invoice lines from the text on screen into one fixed
 * stored form, and turns stored texts, old or new, back into the current locale's form. Saving
 * goes through StoredFromShown, which picks a converter by column key and uses a strict reader
 * that accepts only what the locale would print. Loading goes through ShownLines, which uses the
 * lenient ReadAmount and ReadDate, since older texts may come from another locale. A text that a
 * converter can't read is passed on unchanged rather than dropped. Both directions choose columns
 * with kindOf, so a key added there changes saving and showing together.
 */
#include "invoices/InvoiceStoredText.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "data/CurrencyFormat.h"
#include "data/EntryMoney.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

using InvoiceStoredText::DayOrder;

constexpr char16_t kMinusSign = u'\u2212';

[[nodiscard]] bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A character older files grouped thousands with, or wrote as the decimal
// point: a period, a comma, a blank of any width or an apostrophe.
[[nodiscard]] bool isSeparator(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QLatin1Char('\'') ||
           c == QChar(u'\u00A0') || c == QChar(u'\u202F') || c == QChar(u'\u2009') || c == QChar(u'\u2019');
}

// What may stand around the number of an amount: its sign, a currency sign
// or name, blanks. Digits, a time separator, the "*" of an expense quantity
// and the like make the text no amount.
[[nodiscard]] bool mayStandAround(QChar c)
{
    return c.isLetter() || c.isSpace() || c.category() == QChar::Symbol_Currency || c == QLatin1Char('-') ||
           c == QChar(kMinusSign) || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('.');
}

// ReadAmount asks this for each character before and after the number, so "-12.50", "12.50-" and
// "(12.50)" all come out as -12.5.
[[nodiscard]] bool isNegativeMark(QChar c)
{
    return c == QLatin1Char('-') || c == QChar(kMinusSign) || c == QLatin1Char('(');
}

// The digits of a number whose separators are all grouping ones, or null
// when they do not group: every group after the first of two or three
// digits (three before the end), one grouping character throughout.
[[nodiscard]] std::optional<QString> groupedDigits(const QString& body)
{
    // run counts the digits since the last separator, and first stays true until one is met. The
    // first group may have any length, so "1234" passes as well as "1,234". "12,34,567" passes
    // too: its middle group has two digits and its last has three.
    QString digits;
    QChar group;
    qsizetype run = 0;
    bool first = true;
    for (const QChar c : body) {
        if (isDigit(c)) {
            digits += c;
            ++run;
            continue;
        }
        // A run of zero means two separators in a row, or one at the start, as in "1,,234".
        if (run == 0 || (!first && run != 2 && run != 3))
            return std::nullopt;
        // group is still null at the first separator, which then fixes the character for the rest:
        // "1,234 567" is refused.
        if (!group.isNull() && c != group)
            return std::nullopt;
        group = c;
        first = false;
        run = 0;
    }
    // The last group is stricter than those before it: with a separator present it needs exactly
    // three digits, so "1 23" gives nothing. An empty body ends here too, with run at zero.
    if (run == 0 || (!first && run != 3))
        return std::nullopt;
    return digits;
}

// The number an older file's amount body holds (digits and separators,
// beginning and ending with a digit).
[[nodiscard]] std::optional<double> readBody(const QString& body)
{
    // Only the last separator can be the decimal point, so it is looked for from the end. For
    // "1.234,56" last is 5, mark is the comma and after is 2.
    qsizetype last = -1;
    for (qsizetype i = body.size() - 1; i >= 0; --i) {
        if (!isDigit(body.at(i))) {
            last = i;
            break;
        }
    }
    QString plain;
    const qsizetype after = last < 0 ? 0 : body.size() - last - 1;
    const QChar mark = last < 0 ? QChar() : body.at(last);
    // Amounts and hours are printed with two decimals or none: a period or
    // comma before three digits groups them.
    if (last >= 0 && (mark == QLatin1Char('.') || mark == QLatin1Char(',')) && after != 3) {
        const QString whole = body.left(last);
        if (whole.contains(mark))
            return std::nullopt;
        const std::optional<QString> digits = groupedDigits(whole);
        if (!digits)
            return std::nullopt;
        plain = *digits + QLatin1Char('.') + body.mid(last + 1);
    } else {
        // Reached with no separator, with a blank or apostrophe as the last one, or with three
        // digits after a period or comma. "1.234" and "1,234" are therefore both 1234 here,
        // whichever locale wrote them.
        const std::optional<QString> digits = groupedDigits(body);
        if (!digits)
            return std::nullopt;
        plain = *digits;
    }
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The number of the text in exactly the form the current locale prints it
// (its minus sign, group separator and decimal point), the currency symbol
// of the preferences left out; nothing for any other text.
[[nodiscard]] std::optional<double> readInCurrentLocale(const QString& shown)
{
    QString text = shown;
    const QString symbol = Prefs::StringPrefs(Prefs::kCurrencySymbol);
    if (!symbol.isEmpty())
        text.remove(symbol, Qt::CaseInsensitive);
    text = text.trimmed();
    // A default-constructed QLocale is the application's default locale. Unlike readBody, which
    // infers the role of each separator, this reader takes the roles from the locale: "1.234" is
    // 1234 where the period groups and 1.234 where it is the decimal point.
    const QLocale locale;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const QString minus = locale.negativeSign();
    qsizetype i = 0;
    QString plain;
    if (text.startsWith(QLatin1Char('-'))) {
        plain += QLatin1Char('-');
        i = 1;
    } else if (!minus.isEmpty() && text.startsWith(minus)) {
        plain += QLatin1Char('-');
        i = minus.size();
    }
    bool digits = false;
    while (i < text.size()) {
        // A group separator is skipped only between two digits. One that is followed by anything
        // else stops the loop and is left for the checks below.
        if (isDigit(text.at(i))) {
            plain += text.at(i);
            digits = true;
            ++i;
        } else if (digits && !group.isEmpty() && QStringView(text).mid(i).startsWith(group) &&
                   i + group.size() < text.size() && isDigit(text.at(i + group.size()))) {
            i += group.size();
        } else {
            break;
        }
    }
    if (!digits)
        return std::nullopt;
    // A decimal point must have at least one digit after it, so "12." is no number here.
    if (i < text.size() && QStringView(text).mid(i).startsWith(decimal)) {
        i += decimal.size();
        plain += QLatin1Char('.');
        const qsizetype start = i;
        while (i < text.size() && isDigit(text.at(i)))
            plain += text.at(i++);
        if (i == start)
            return std::nullopt;
    }
    // The whole text must have been used up. Anything left over, such as the ":30" of "1:30",
    // makes the caller keep the text as it stands.
    if (i != text.size())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// A date of three numbers with one separator: year first ("2008/01/15"),
// or day and month first and the year last.
const QRegularExpression& threePartDate()
{
    // The \2 demands the same separator twice, so "15/01-2008" is no date. One period may follow
    // the last number, as in "15.01.2008.". The pattern checks digits only; whether the day and
    // month exist is left to QDate in ReadDate.
    static const QRegularExpression form(QStringLiteral("^(\\d{1,4})([./-])(\\d{1,2})\\2(\\d{1,4})\\.?$"));
    return form;
}

// Unknown means that no field order could be learned from the locale. ReadDate then takes the
// month as first, because it only tests for DayFirst.
[[nodiscard]] DayOrder currentLocaleOrder()
{
    const std::optional<Utilities::DateFieldOrder> order = Utilities::LearnDateFieldOrder(QLocale());
    if (!order)
        return DayOrder::Unknown;
    return order->dayPos < order->monthPos ? DayOrder::DayFirst : DayOrder::MonthFirst;
}

// Whether the text is a date of three numbers, the year last, whose day and
// month could be either way round.
[[nodiscard]] bool undecidedDate(const QString& stored)
{
    // These tests must match the cases in which ReadDate falls back on its order argument, since
    // ShownLines queries the database only when this is true. "05/06/2008" is undecided, while
    // "15/01/2008", "2008/01/15" and "05.06.2008" are not.
    const QRegularExpressionMatch match = threePartDate().match(stored.trimmed());
    if (!match.hasMatch() || match.capturedLength(1) == 4 || match.captured(2) == QLatin1String("."))
        return false;
    return match.captured(1).toInt() <= 12 && match.captured(3).toInt() <= 12;
}

// The keys a line's columns are saved from, by kind.
enum class ColumnKind { Other, Amount, Hours, Date };

[[nodiscard]] ColumnKind kindOf(const QString& key)
{
    // The whole key is compared, ignoring case, so "Writeoff" and "Writeoffs" each need an entry
    // of their own.
    static const std::array<const char*, 10> amounts{"Rate",  "Net",  "Markup",   "Tax1",      "Tax2",
                                                     "Tax3",  "TAx3", "Writeoff", "Writeoffs", "EntryTotal"};
    for (const char* amount : amounts) {
        if (key.compare(QLatin1StringView(amount), Qt::CaseInsensitive) == 0)
            return ColumnKind::Amount;
    }
    if (key.compare(QLatin1StringView("Hours"), Qt::CaseInsensitive) == 0)
        return ColumnKind::Hours;
    if (key.compare(QLatin1StringView("Date"), Qt::CaseInsensitive) == 0)
        return ColumnKind::Date;
    return ColumnKind::Other;
}

} // namespace

namespace InvoiceStoredText {

QString Amount(double value)
{
    // The whole cents of the one rounding rule, written digit for digit:
    // no "-0.00", and no second rounding of the double.
    const qint64 cents = EntryMoney::Cents(value);
    // The sign is written separately because dividing would lose it: -50 cents gives 0 whole units
    // and a rest of 50, put together as "-0.50". The rest is padded to two digits, so 123405 cents
    // becomes "1234.05".
    const qint64 size = cents < 0 ? -cents : cents;
    return QStringLiteral("%1%2.%3")
        .arg(cents < 0 ? QStringLiteral("-") : QString())
        .arg(size / 100)
        .arg(size % 100, 2, 10, QLatin1Char('0'));
}

QString Date(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

std::optional<double> ReadAmount(const QString& stored)
{
    return Trail("InvoiceStoredText.ReadAmount", [&]() -> std::optional<double> {
        QString text = stored;
        // The symbol is taken out first because it may hold characters that mayStandAround
        // refuses, or a period that would be taken for part of the number.
        const QString symbol = Prefs::StringPrefs(Prefs::kCurrencySymbol).trimmed();
        if (!symbol.isEmpty())
            text.remove(symbol, Qt::CaseInsensitive);
        text = text.trimmed();
        qsizetype start = 0;
        while (start < text.size() && !isDigit(text.at(start)))
            ++start;
        if (start == text.size())
            return std::nullopt;
        // The scan may run past the number: in "1.234,56 €" it also takes the blank. The step back
        // below stops at start at the latest, since a digit stands there.
        qsizetype end = start;
        while (end < text.size() && (isDigit(text.at(end)) || isSeparator(text.at(end))))
            ++end;
        // Separators after the last digit belong to what follows it.
        while (!isDigit(text.at(end - 1)))
            --end;
        bool negative = false;
        // Both sides are checked before the number is read. "1:30" has ":30" after its first
        // digits and is refused for the colon; a second number, as in "12 x 5", is refused for its
        // digit.
        for (const QString& around : {text.left(start), text.mid(end)}) {
            for (const QChar c : around) {
                if (!mayStandAround(c))
                    return std::nullopt;
                negative = negative || isNegativeMark(c);
            }
        }
        const std::optional<double> value = readBody(text.mid(start, end - start));
        if (!value)
            return std::nullopt;
        return negative ? -*value : *value;
    });
}

QDate ReadDate(const QString& stored, DayOrder order)
{
    return Trail("InvoiceStoredText.ReadDate", [&]() -> QDate {
        const QRegularExpressionMatch match = threePartDate().match(stored.trimmed());
        if (!match.hasMatch())
            return {};
        const int a = match.captured(1).toInt();
        const int b = match.captured(3).toInt();
        const int c = match.captured(4).toInt();
        // Four digits in front mean the year comes first, and then the last part must be a day of
        // one or two digits, so "2008/01/2009" gives no date.
        if (match.capturedLength(1) == 4)
            return match.capturedLength(4) <= 2 ? QDate(a, b, c) : QDate();
        if (match.capturedLength(4) == 3)
            return {};
        // Two-digit years were completed with the current century.
        const int year = match.capturedLength(4) <= 2 ? 2000 + c : c;
        // The order of these tests matters. A part above 12 can't be a month, so it decides even
        // for a dotted date: "05.13.2008" is 13 May. Next a period means day first, then the
        // caller's order counts, and the locale comes last.
        bool dayFirst = false;
        if (a > 12 || b > 12)
            dayFirst = a > 12;
        else if (match.captured(2) == QLatin1String("."))
            dayFirst = true;
        else if (order != DayOrder::Unknown)
            dayFirst = order == DayOrder::DayFirst;
        else
            dayFirst = currentLocaleOrder() == DayOrder::DayFirst;
        // QDate is invalid for a day or month that doesn't exist, so "31/02/2008" or "13/13/2008"
        // comes back as no date and callers keep the text.
        return dayFirst ? QDate(year, b, a) : QDate(year, a, b);
    });
}

DayOrder OrderShownBy(const QStringList& stored)
{
    // Dates with the year first or with periods are passed over, as ReadDate settles those without
    // an order. "15/01/2008" votes for day first and "01/20/2008" for month first; "03/04/2008"
    // casts no vote.
    bool dayFirst = false;
    bool monthFirst = false;
    for (const QString& text : stored) {
        const QRegularExpressionMatch match = threePartDate().match(text.trimmed());
        if (!match.hasMatch() || match.capturedLength(1) == 4 || match.captured(2) == QLatin1String("."))
            continue;
        const int a = match.captured(1).toInt();
        const int b = match.captured(3).toInt();
        if (a > 12 && b <= 12)
            dayFirst = true;
        else if (b > 12 && a <= 12)
            monthFirst = true;
    }
    // Equal flags cover both doubtful cases: no date voted, or the votes contradict each other.
    if (dayFirst == monthFirst)
        return DayOrder::Unknown;
    return dayFirst ? DayOrder::DayFirst : DayOrder::MonthFirst;
}

DayOrder OrderInFile(OBDataBase& database, int invoiceNumber, const QString& schema)
{
    return Trail("InvoiceStoredText.OrderInFile", [&] {
        static const char* const label = "InvoiceStoredText.OrderInFile";
        // A query without a result set gives an empty list, which OrderShownBy answers with
        // Unknown. The schema is put into the SQL text because a placeholder can stand only for a
        // value, not a name; the invoice number is bound.
        const auto dates = [&](const QString& sql, const QVariantList& values) {
            QStringList texts;
            const auto found = QMDQuery::selectRows(&database, label, sql, values);
            for (; found && !found->AtEnd(); found->MoveNext())
                texts << found->Text(0);
            return texts;
        };
        const DayOrder own = OrderShownBy(
            dates(QStringLiteral("SELECT DISTINCT ind_Date FROM %1.InvoiceDataTable WHERE ind_InvoiceNum = ?").arg(schema),
                  {invoiceNumber}));
        if (own != DayOrder::Unknown)
            return own;
        // Runs when the invoice's own dates show no order or contradict each other. Dates in the
        // fixed form contain "-" and pass this filter, but OrderShownBy skips them for their
        // leading year.
        return OrderShownBy(dates(QStringLiteral("SELECT DISTINCT ind_Date FROM %1.InvoiceDataTable WHERE "
                                                 "instr(ind_Date, '/') > 0 OR instr(ind_Date, '-') > 0")
                                      .arg(schema),
                                  {}));
    });
}

QString AmountFromShown(const QString& shown)
{
    // The strict reader is used so that a text the user typed isn't reinterpreted. Hours come
    // through here too and are likewise rounded to hundredths: "1.5" is stored as "1.50" where the
    // period is the decimal point.
    const std::optional<double> value = readInCurrentLocale(shown);
    return value ? Amount(*value) : shown;
}

QString DateFromShown(const QString& shown)
{
    return Trail("InvoiceStoredText.DateFromShown", [&] {
        const QDate date = ReadDate(shown, currentLocaleOrder());
        if (!date.isValid())
            return shown;
        // Only a date the locale itself wrote so.
        const QString trimmed = shown.trimmed();
        // ReadDate accepts more than the locale prints, so the date is printed again and must
        // match the text exactly. "15/01/2008" is readable in a month-first locale, but is kept as
        // typed if that locale prints the date differently.
        if (Utilities::FullYearDateText(date) != trimmed && Utilities::ShortDateText(date) != trimmed)
            return shown;
        return Date(date);
    });
}

QString ShownAmount(const QString& stored)
{
    const std::optional<double> value = ReadAmount(stored);
    return value ? CurrencyFormat::FormatCurr(*value, static_cast<int>(CurrencyFormat::kAmount)) : stored;
}

QString ShownHours(const QString& stored)
{
    const std::optional<double> value = ReadAmount(stored);
    return value ? CurrencyFormat::FormatHours(*value, true) : stored;
}

QString ShownDate(const QString& stored, DayOrder order)
{
    if (stored.isEmpty())
        return stored;
    const QDate date = ReadDate(stored, order);
    return date.isValid() ? Utilities::FullYearDateText(date) : stored;
}

QString StoredFromShown(const QString& key, const QString& shown)
{
    switch (kindOf(key)) {
    case ColumnKind::Amount:
    case ColumnKind::Hours:
        return AmountFromShown(shown);
    case ColumnKind::Date:
        return DateFromShown(shown);
    case ColumnKind::Other:
        break;
    }
    return shown;
}

bool SavedAsShown(const QString& key)
{
    // Must stay in step with StoredFromShown; both rest on kindOf, where Other is the one kind
    // left unconverted.
    return kindOf(key) == ColumnKind::Other;
}

std::unique_ptr<RecordSet> ShownLines(std::unique_ptr<RecordSet> lines, OBDataBase* database, int invoiceNumber)
{
    return Trail("InvoiceStoredText.ShownLines", [&]() -> std::unique_ptr<RecordSet> {
        if (!lines)
            return nullptr;
        QStringList columns = lines->Columns();
        QList<std::pair<int, ColumnKind>> converted;
        int total = -1;
        for (int i = 0; i < columns.size(); ++i) {
            const ColumnKind kind = kindOf(columns.at(i));
            if (kind != ColumnKind::Other)
                converted.append({i, kind});
            if (columns.at(i).compare(QLatin1StringView("EntryTotal"), Qt::CaseInsensitive) == 0)
                total = i;
        }
        std::vector<QVariantList> rows = lines->TakeRows();
        // The other dates of the invoice and the file are asked only for a
        // date that could be read either way.
        std::optional<DayOrder> order;
        // order is filled at the first undecided date and reused for the remaining rows, so
        // OrderInFile runs at most once per call, even if its answer is Unknown. Returning Unknown
        // for the other texts does no harm, as ReadDate doesn't need the order for them.
        const auto orderFor = [&](const QString& text) {
            if (!undecidedDate(text))
                return DayOrder::Unknown;
            if (!order)
                order = database ? OrderInFile(*database, invoiceNumber) : DayOrder::Unknown;
            return *order;
        };
        for (QVariantList& row : rows) {
            // The number has to be taken before the loop below, which overwrites the EntryTotal
            // cell with display text in the current locale.
            QVariant amount;
            if (total >= 0 && total < row.size() && !row.at(total).isNull()) {
                if (const std::optional<double> value = ReadAmount(row.at(total).toString()))
                    amount = Utilities::QMRound(*value);
            }
            for (const auto& [column, kind] : std::as_const(converted)) {
                // A NULL cell stays NULL instead of turning into an empty text.
                if (column >= row.size() || row.at(column).isNull())
                    continue;
                const QString stored = row.at(column).toString();
                switch (kind) {
                case ColumnKind::Amount:
                    row[column] = ShownAmount(stored);
                    break;
                case ColumnKind::Hours:
                    row[column] = ShownHours(stored);
                    break;
                case ColumnKind::Date:
                    row[column] = ShownDate(stored, orderFor(stored));
                    break;
                case ColumnKind::Other:
                    break;
                }
            }
            // A row without a readable total gets a NULL of type double, so each row gains one
            // cell to go with the column name appended below.
            row.append(amount.isValid() ? amount : QVariant(QMetaType::fromType<double>()));
        }
        columns.append(QString::fromLatin1(kTotalAmountColumn));
        return std::make_unique<RecordSet>(std::move(columns), std::move(rows));
    });
}

} // namespace InvoiceStoredText
