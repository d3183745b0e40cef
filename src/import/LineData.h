#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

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
    NoDataFile = -13,
    BadDate = -323,
};

// The rules of one run, read from the preferences once.
struct EntryRules {
    bool skipDuplicates = false;
    // The standard hourly rate is in use (by client or by project).
    bool hourlyBilling = false;
    QString standardRateName;
    // The system's time separator, for hours written as "1:30".
    QString timeSeparator;
};

// The ids of the header's names as last looked up: consecutive entry lines
// of one header block look their client, project and timekeeper up once.
struct LineLookups {
    QString client, project, user, category;
    int clientID = 0, projectID = 0, userID = 0;
    std::shared_ptr<CategoryListing> categoryFound;
    bool clientKnown = false, projectKnown = false, userKnown = false, categoryKnown = false;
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

    // Hours from "*1.5" (decimal hours), "1:30" (hours and minutes with the
    // time separator) or a plain number in the locale's form.
    [[nodiscard]] static double TimeStringToNum(const QString& text, const QString& timeSeparator);

    // Whether the line is an expense: its "Type" is 1, or, without a "Type"
    // column, it carries a "Net" amount and no hours.
    [[nodiscard]] static bool IsExpenseLine(const QList<QStringView>& fields, const LineColumnContainer& map);

    // "2011-03-05" (month and day of one or two digits): the SQL form, read
    // whatever the system's date order.
    [[nodiscard]] static bool SqlDate(QStringView text, QDate& date);

    LineStatus LastError = LineStatus::Built;
    std::unique_ptr<DataEntry> LineEntry;
    // Built without a billing category (the file has no "Category" column).
    bool WithoutCategory = false;
};
