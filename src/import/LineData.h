#pragma once

#include <QList>
#include <QSet>
#include <QStringList>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

class QDate;

class CategoryListing;
class DataEntry;
class ImportDictionaries;
class LineColumnContainer;
class LineHeader;
class OBDataBase;

// What became of one entry line.
enum class LineStatus {
    Built = 0,
    MissingData = -1,     // no date field, or client, project or category missing
    Duplicate = -2,       // the import id is stored already ("Skip duplicates" on)
    NoColumns = -3,       // above the first column-title line, or no import id
    MissingEmployee = -5,
    AmountNotKept = -6,   // an expense amount its billing category would lose
    NumberOutOfRange = -7, // a number too large for its field
    NotANumber = -8,      // a number field in no form the timekeepers' program writes
    MergedBefore = -9,    // merged from this same source file by an earlier run
    NoDataFile = -13,
    BadDate = -323,
};

// The forms numbers are written in on the timekeepers' computers, looked
// up once: the user's locale separators and the currency symbols an amount
// may carry.
struct SourceNumberForm {
    // From the user's locale and the currency symbol preference.
    [[nodiscard]] static SourceNumberForm Current();
    QString decimal = QStringLiteral(".");
    QString group;
    QStringList currencies;
};

// The rules of one run, read from the preferences once.
struct EntryRules {
    bool skipDuplicates = false;
    // The standard hourly rate is in use (by client or by project).
    bool hourlyBilling = false;
    QString standardRateName;
    // The system's time separator, for hours written as "1:30".
    QString timeSeparator;
    SourceNumberForm numbers;
};

// The ids of the header's names as last looked up: consecutive entry lines
// of one header block look their client, project and timekeeper up once.
struct LineLookups {
    QString client, project, user, category;
    int clientID = 0, projectID = 0, userID = 0;
    std::shared_ptr<CategoryListing> categoryFound;
    bool clientKnown = false, projectKnown = false, userKnown = false, categoryKnown = false;
    // The import ids that earlier runs merged from the file being read.
    QSet<QString> mergedBefore;
};

// One entry line turned into a new, unsaved time or expense entry, or the
// status that says why it cannot be.
class LineData {
public:
    // Parses the line's fields (the mark the last) with the column map in
    // force (null above the first column-title line) and the file's header
    // values. The entry gets its billing rate by the same rule its charges
    // follow.
    static LineData Parse(const QList<QStringView>& fields, const LineColumnContainer* map, const LineHeader& header,
                          const ImportDictionaries& lists, OBDataBase* db, const EntryRules& rules,
                          LineLookups& lookups);

    // Each number field is read whole or refused (nothing): a text in
    // another form, "1e300", "inf" or "12abc", is never read as its leading
    // digits. Blanks around a value go; an empty field reads as 0.
    //
    // Hours from "*1.5" (decimal hours, a period as the decimal point), "1:30"
    // (whole hours and minutes with the time separator; a third part is
    // passed over) or a plain number in the locale's form.
    [[nodiscard]] static std::optional<double> TimeStringToNum(QStringView text, const QString& timeSeparator,
                                                               const SourceNumberForm& form);
    // A money text: a plain number in the locale's form, its groups of three
    // separated or not, with a sign ("-", "+" or brackets) and a currency
    // symbol before or after it. The amount is the number's size; with
    // keepSign a minus or brackets make it a credit, below zero (a charge:
    // a refund typed "-10.00" is never billed as 10.00; a write-off lowers
    // the bill whichever sign it was written with).
    [[nodiscard]] static std::optional<double> MoneyValue(QStringView text, const SourceNumberForm& form,
                                                          bool keepSign = false);
    // A markup percentage: a money text, a "%" after it going too ("10%").
    [[nodiscard]] static std::optional<double> MarkupValue(QStringView text, const SourceNumberForm& form);
    // A number with a period as the decimal point ("ATR", "Type").
    [[nodiscard]] static std::optional<double> NumberValue(QStringView text);
    // Whether a "Tax 1" to "Tax 3" field makes the entry taxable: a number
    // above 0 does, one of 0 or below and a word ("yes", "no") do not;
    // nothing (refused) for a number with more after it ("1x", "1e3").
    [[nodiscard]] static std::optional<bool> TaxFlag(QStringView text);

    // Whether the line is an expense: its "Type" is 1, or, without a "Type"
    // column, it carries a "Net" amount and no hours.
    [[nodiscard]] static bool IsExpenseLine(const QList<QStringView>& fields, const LineColumnContainer& map,
                                            const SourceNumberForm& form = SourceNumberForm::Current());

    // "2011-03-05" (month and day of one or two digits): the SQL form, read
    // whatever the system's date order.
    [[nodiscard]] static bool SqlDate(QStringView text, QDate& date);

    LineStatus LastError = LineStatus::Built;
    // With NotANumber or NumberOutOfRange: the column's title and its text.
    QString RefusedColumn;
    QString RefusedText;
    std::unique_ptr<DataEntry> LineEntry;
    // Built without a billing category (the file has no "Category" column).
    bool WithoutCategory = false;
    // The words ("yes", "Y", "x") the tax fields held, each read as not
    // taxable; the run counts such lines so the user can look at them.
    QStringList TaxWords;
};
