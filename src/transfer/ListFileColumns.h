#pragma once

#include <QList>
#include <QStringList>

// The columns of the text list files, as the list export writes them, the
// import reads them and the List Import window names them, so the three
// never disagree. Columns are counted from 0 here.
class ListFileColumns {
public:
    // Clients: the thirteen columns other programs know (name, code, rate,
    // contact, company, two address lines, city, state, postal code,
    // country, telephone, e-mail), then the rest of what a client holds.
    enum Client { kClExternalRef = 13, kClCalendar, kClHidden, kClCount };
    // Markups: name and fraction, then the hidden mark.
    enum Markup { kMuHidden = 2, kMuCount };

    // Billing categories: the five columns other programs know, then every
    // other value a category holds.
    enum Category {
        kCatName = 0,
        kCatAlias,
        kCatRate,     // the rate, or "--" for none
        kCatType,     // "Activity", "Expense" or "Retainer"
        kCatNoRate,   // "NR" for a category without a rate
        kCatCode,     // the code other programs know it by
        kCatLEDES,    // its LEDES classification
        kCatMarkupName,
        kCatMarkupPct,
        kCatTaxable1,
        kCatTaxable2,
        kCatTaxable3,
        kCatRetainerDefault,
        kCatHidden,
        kCatCount
    };
    // Timekeepers.
    // Timekeepers; the name entries show, when the file gives it, else the
    // first and last name joined.
    enum Timekeeper { kTkFirstName = 0, kTkLastName, kTkCode, kTkLEDESRole, kTkName, kTkHidden, kTkCount };

    // The project fields, in the order a file holds those in use.
    enum class ProjectField {
        Client,
        Name,
        JobNumber,
        Estimate,
        Custom,
        Rate,
        PONumber,
        Description,
        ExternalRef,
        Hidden,
        Launcher // the document or program the project opens with
    };
    // The project fields every list file writes.
    static constexpr int kProjectFieldCount = 7;
    // The fields the lines of a project file with that many columns hold:
    // with seven or more, every field in its place (the list files: the
    // seven, then description, external reference, hidden mark and
    // launcher); with
    // fewer, client, name and job number, then the estimate, the custom
    // field and the billing rate each only while the preferences use it,
    // then the purchase-order number.
    [[nodiscard]] static QList<ProjectField> ProjectFields(int fileColumns);
    // Whether the import stores the field: the estimate, the custom field
    // and the billing rate only while the preferences use them.
    [[nodiscard]] static bool ProjectFieldUsed(ProjectField field);

    // The window's field names of each list, in column order.
    [[nodiscard]] static QStringList ClientNames();
    [[nodiscard]] static QStringList MarkupNames();
    [[nodiscard]] static QStringList ProjectNames(int fileColumns);
    [[nodiscard]] static QStringList CategoryNames();
    [[nodiscard]] static QStringList TimekeeperNames();

    // A yes-or-no value as the files write it ("1" or "0"), and read back
    // ("1", "yes", "y" or "true", letter case ignored, is yes).
    [[nodiscard]] static QString Flag(bool on);
    [[nodiscard]] static bool FlagOf(const QString& text);
};
