#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class CategoryListing;
class QObject;
class DataEntry;

// One row of a pop-up of the entry editor: the id of the record it stands
// for and the text shown. Choices are found again by id, never by text.
struct EntryEditChoice {
    int id = 0;
    QString text;

    friend bool operator==(const EntryEditChoice&, const EntryEditChoice&) = default;
};

// What the entry editor's controls hold: the ids of the chosen pop-up rows
// (none while no row is chosen), the texts typed and the boxes checked.
struct EntryEditValues {
    std::optional<int> project;
    std::optional<int> timekeeper;
    std::optional<int> category;
    int markup = 0; // EntryEditForm::kNoMarkup, kKeptMarkup or a markup's id
    QString date;
    QString quantity;
    QString writeoff;
    QString note;
    std::array<bool, 3> taxes{};
    bool applyToRetainer = false;
};

// The decisions of the entry editor, apart from its window: how one stored
// entry is shown (texts, pop-up rows and the row chosen in each), how typed
// quantities and dates are read, and the edited entry that OK builds.
//
// An item the entry names but the lists no longer offer (an archived
// project, a deleted timekeeper or category, the standard hourly rate
// switched off, a deleted markup) gets a row of its own, marked as such and
// chosen, so the entry keeps it unless the user picks another. The money of
// the entry is recomputed only when something it is computed from changed:
// an OK that changes the note, date, timekeeper or retainer flag keeps the
// stored rate and charges as they are, its taxes and total figured by the
// tax settings (money that has left the program stays as it is).
class EntryEditForm {
public:
    // The markup pop-up's row "No markup", and the row of a markup the
    // entry names that is no longer stored.
    static constexpr int kNoMarkup = 0;
    static constexpr int kKeptMarkup = -1;

    // What the quantity field holds for a category.
    enum class Quantity {
        Hours,    // an activity's hours; typed as hours and minutes or decimal
        Units,    // the units of an expense with a rate
        Charges,  // the amount of an expense without a rate
        Retainer, // the amount of a retainer
    };

    struct TaxBox {
        QString caption;
        bool shown = false;
    };

    // The result of OK: the edited entry, or the reason why none can be
    // made (for the user); neither when the user chose not to change money
    // that has left the program.
    struct Outcome {
        std::unique_ptr<DataEntry> entry;
        QString problem;
    };

    // Loads the entry against the open data file's lists and the
    // preferences.
    explicit EntryEditForm(const DataEntry& entry);
    ~EntryEditForm();
    EntryEditForm(const EntryEditForm&) = delete;
    EntryEditForm& operator=(const EntryEditForm&) = delete;

    // The controls' values as loading sets them.
    [[nodiscard]] const EntryEditValues& Loaded() const { return m_loaded; }
    // The entry's own date, which Loaded().date shows.
    [[nodiscard]] QDate LoadedDate() const;
    // The pop-up rows, in order.
    [[nodiscard]] const QList<EntryEditChoice>& Projects() const { return m_projects; }
    [[nodiscard]] const QList<EntryEditChoice>& Timekeepers() const { return m_timekeepers; }
    [[nodiscard]] const QList<EntryEditChoice>& Categories() const { return m_categories; }
    [[nodiscard]] const QList<EntryEditChoice>& Markups() const { return m_markups; }
    // The three tax boxes: a box is shown while its tax has a rate.
    [[nodiscard]] const std::array<TaxBox, 3>& TaxBoxes() const { return m_taxBoxes; }

    // What the quantity field holds with the category of that row chosen.
    [[nodiscard]] Quantity QuantityFor(std::optional<int> category) const;
    // The field's caption: the preferences' term and ":".
    [[nodiscard]] static QString QuantityLabel(Quantity quantity);
    // Whether the field takes the time separator: hours, in every hours
    // display ("1:30" is an hour and a half in the decimal display too).
    [[nodiscard]] static bool AcceptsTimes(Quantity quantity);
    // Whether "Apply to retainer" may be used with the category of that
    // row: not a retainer category, and the entry's project holds retainer
    // money.
    [[nodiscard]] bool RetainerAllowed(std::optional<int> category) const;

    // Hours as the field shows them once left: the typed hours rounded to
    // the billing increment in the user's hours display; nothing when the
    // field holds no hours (another quantity, or a text that is no number)
    // or still holds the entry's stored hours as loaded.
    [[nodiscard]] std::optional<QString> RoundedHoursText(std::optional<int> category, const QString& text) const;
    // A typed time written as the decimal hours it stands for, in the
    // user's locale ("1:30" is "1.50"), for a field that stops taking the
    // time separator; nothing when the text holds no separator.
    [[nodiscard]] static std::optional<QString> DecimalHoursText(const QString& text);
    // The date text one or more days on (back with a negative count);
    // nothing when the text is no date.
    [[nodiscard]] static std::optional<QString> SteppedDate(const QString& text, int days);

    // Hours of a typed time (TypedNumber::Hours): hours, the time separator
    // and minutes, each a whole number ("1:30" is 1.5, ":45" 0.75); minutes
    // past 59 count on ("1:90" is 2.5, "0:90" 1.5). A sign stands in front
    // and counts for the whole time ("-1:30" is -1.5); nothing for a sign
    // anywhere else ("1:-30", "1-:30"), a part that is no whole number
    // ("1:3x", "1.5:30", "1:3.5") or a third part ("1:30:15").
    [[nodiscard]] static std::optional<double> HoursAndMinutesToDecimal(const QString& text);
    // A typed quantity, read whole (TypedNumber): with times, hours as a
    // number or as hours and minutes; otherwise a number in the user's
    // locale, its cents kept; an empty text 0; nothing when it is no number
    // ("1e3", "4oo.00").
    [[nodiscard]] static std::optional<double> ReadQuantity(const QString& text, bool times);
    // A typed quantity or write-off as OK reads it: nothing when the text is
    // read, otherwise the editor's message saying why it is refused. The
    // field is read as the category of that row chosen makes it.
    [[nodiscard]] std::optional<QString> QuantityProblem(std::optional<int> category, const QString& text) const;
    [[nodiscard]] static std::optional<QString> WriteoffProblem(const QString& text);

    // Whether the entry's money has left the program: it is on an invoice or
    // was exported.
    [[nodiscard]] bool MoneyHasLeft() const;
    // What OK asks before it changes the money of such an entry: where the
    // money went, and what becomes of it there.
    [[nodiscard]] QString LeftMoneyQuestion() const;

    // What OK asks before it stores a total below zero (a write-off larger
    // than the charges, hours or an amount below zero): the total, and the
    // write-off and charges when the write-off is what takes it below.
    [[nodiscard]] static QString NegativeTotalQuestion(const DataEntry& entry);

    // The edited entry under the same id, or why none can be made: an
    // empty or unknown project, category or timekeeper, or a date, quantity
    // or write-off that cannot be read. A total below zero that the edit
    // makes is asked about first (NegativeTotalQuestion, over parent); on
    // No there is no entry. A change of the money of an entry whose money
    // has left asks next (LeftMoneyQuestion); on No there is no entry; on
    // Yes an exported entry asks what the next export does with it
    // (ExportedChange), and keeps its mark unless told otherwise. Stores
    // nothing.
    [[nodiscard]] Outcome MakeResult(const EntryEditValues& values, QObject* parent = nullptr) const;

private:
    struct ChosenCategory;
    void loadProjects();
    void loadTimekeepers();
    void loadCategories();
    void loadMarkups();
    void loadQuantity();
    [[nodiscard]] ChosenCategory categoryOf(int id) const;
    [[nodiscard]] static Quantity quantityOf(const CategoryListing& category);
    // Whether the result's total may be stored: not below zero, the stored
    // total as it was, or the user says so.
    [[nodiscard]] bool proceedWithTotal(const DataEntry& result, QObject* parent) const;

    std::unique_ptr<DataEntry> m_entry;
    EntryEditValues m_loaded;
    QList<EntryEditChoice> m_projects;
    QList<EntryEditChoice> m_timekeepers;
    QList<EntryEditChoice> m_categories;
    QList<EntryEditChoice> m_markups;
    // The percentage of each markup row.
    QHash<int, double> m_markupPercents;
    std::array<TaxBox, 3> m_taxBoxes;
    // What the quantity text means as loaded; none when loading left it
    // empty.
    std::optional<Quantity> m_loadedQuantity;
    double m_projectRetainer = 0;
};
