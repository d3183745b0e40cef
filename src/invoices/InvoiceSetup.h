#pragma once

#include "core/PrefsIndex.h"
#include "data/InvoiceSelections.h"
#include "invoices/InvoiceSetupChoices.h"
#include "invoices/QuickInvoiceSettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Invoice;
class OBDataBase;

// The choices of a new invoice made in the invoice setup window, without
// the window: the client and project lists, the rules for the invoice
// number, the dates and the billing period, the preferences each choice
// writes, the layout options recorded for the invoice, and the checks made
// before the invoice is built. The window gathers input, calls this class
// and shows the result.
class InvoiceSetup {
public:
    // --- Lists ---------------------------------------------------------------
    using ClientRow = InvoiceSelections::ClientRow;
    using ProjectRow = InvoiceSelections::ProjectRow;
    // Every client of the data file by name (hidden ones too); empty without
    // a data file or when the query fails (logged).
    [[nodiscard]] static QList<ClientRow> Clients(OBDataBase* dataDB);
    // The active projects of the client with the id, by name without regard
    // to case. Found by the client's id, so two clients of one name keep
    // their own projects.
    [[nodiscard]] static QList<ProjectRow> ProjectsOfClient(OBDataBase* dataDB, int clientID);

    // --- Invoice number ----------------------------------------------------------
    // A whole number from 1 to 2147483647 written in plain digits; nothing
    // for any other text (empty, signs, decimals, spaces inside, overflow).
    [[nodiscard]] static std::optional<int> ParseInvoiceNumber(const QString& text);
    // The alert that refuses the number, or empty when it may be used.
    // usedBy gives the refusal of a number another invoice bears, naming
    // where (empty when none does); without it the number is not looked up.
    [[nodiscard]] static QString InvoiceNumberProblem(const QString& text,
                                                      const std::function<QString(int)>& usedBy);
    // The number to propose after the project choice changed, or nothing to
    // leave the field as it is: a single chosen project's job number when
    // useJobNumber is set (when it is a valid, unused number), else the next
    // number of the invoice file (nextNumber; below 1 leaves the field).
    [[nodiscard]] static std::optional<QString> ProposedNumber(const QStringList& selectedJobNums, bool useJobNumber,
                                                               const std::function<bool(int)>& isUnique,
                                                               int nextNumber);

    // --- Keyboard ------------------------------------------------------------------
    // Ctrl+Shift with Left or Right moves to the page before or after,
    // wrapping round; the page to show, or none for any other key.
    [[nodiscard]] static std::optional<int> PageForKey(int key, int page, int pageCount);

    // --- Dates and periods -----------------------------------------------------
    using Period = std::pair<QDate, QDate>;
    // A typed date read in the user's date order; nothing when unreadable.
    [[nodiscard]] static std::optional<QDate> ReadDate(const QString& text);
    // The quick-date selector's eight ranges (item 1 to 8).
    [[nodiscard]] static Period QuickRange(int item, const QDate& today);
    static constexpr int kQuickRangeCount = 8;
    // The default billing period of the choice (kInvoiceDefaultPeriod). For
    // choice 4 projectDates gives the chosen projects' first and last entry
    // days (0 when none); for 5 lastStart/lastEnd the period confirmed last.
    [[nodiscard]] static Period DefaultPeriod(int choice, const QDate& today, int weekStart,
                                              std::optional<std::pair<int, int>> projectDates, double lastStart,
                                              double lastEnd);

    // --- OK ------------------------------------------------------------------
    struct ConfirmCheck {
        // The alert that refuses OK, empty when every check passed.
        QString alert;
        int number = 0;
        QDate start;
        QDate end;
        QDate invoiceDate;
    };
    // The checks made before the window hides, in order: the number, the
    // "From" date, the "To" date and the invoice date.
    [[nodiscard]] static ConfirmCheck CheckConfirm(const QString& numberText, const QString& startText,
                                                   const QString& endText, const QString& invoiceDateText,
                                                   const std::function<QString(int)>& usedBy);
    // Whether OK may be pressed: every field filled, one of the kinds time,
    // expense, marked or unmarked chosen and a project selected. A
    // balance-forward invoice may bill no project at all: the carried
    // balance is an invoice on its own, and the kinds count only for the
    // projects chosen.
    [[nodiscard]] static bool CanConfirm(const QStringList& fieldTexts, const QList<bool>& kinds, int selectedProjects,
                                         bool balanceForward = false);

    // --- Balance forward -------------------------------------------------------
    // What the earlier invoice carried forward billed: its projects with a
    // net total other than 0 and its client: the first project's while that
    // project is active, else the one the invoice was made for (an invoice
    // that only carried a balance bills no project). Nothing without both
    // files; no client only when the invoice file holds no such invoice.
    struct CarriedInvoice {
        QList<int> projects;
        std::optional<int> client;
        // Whether the invoice file told anything of the invoice.
        [[nodiscard]] bool Found() const { return client || !projects.isEmpty(); }
    };
    [[nodiscard]] static CarriedInvoice Carried(OBDataBase* dataDB, OBDataBase* invoiceDB, int invoiceNumber);
    // What the clerk is told when the balance of the invoice cannot be
    // carried forward because its client cannot be chosen in the setup.
    [[nodiscard]] static QString CarriedClientRefusal(int invoiceNumber);
    // Interest on a carried balance: rate percent per whole period of
    // periodDays elapsed, rounded to cents; 0 when the period is not above
    // 0 days or no whole period has passed.
    [[nodiscard]] static double Interest(double balance, double ratePercent, int periodDays, int elapsedDays);

    // --- Sorting -----------------------------------------------------------------
    // The rows of the sort list ("-" marks the separator row).
    [[nodiscard]] static QStringList SubSortRows(bool summarize);
    // The row to select for the stored row: 0 when it names the separator
    // or lies beyond the list.
    [[nodiscard]] static int SubSortRowToSelect(int stored, bool summarize);
    // "Show Expense entries first" and "Show Time entries first".
    [[nodiscard]] static bool IsKindChoice(const QString& sortText);
    // The subset button's caption for the sort; empty when it has none
    // (a kind choice or "Date").
    [[nodiscard]] static QString SubsetCaption(const QString& sortText);

    // --- Texts ----------------------------------------------------------------
    // The description proposed for the client and the chosen projects' job
    // numbers.
    [[nodiscard]] static QString MakeInvoiceDescription(const QString& clientName, const QStringList& jobNums);
    // The invoice's title: the title typed, trimmed, or the invoice label
    // when that leaves nothing.
    [[nodiscard]] static QString InvoiceTitle(const QString& typed);
    // Replaces the first "project" (any case) by the user's term.
    [[nodiscard]] static QString WithProjectTerm(const QString& text, bool capitalised);

    // --- Preferences -----------------------------------------------------------
    // The preference of entry-kind box 0 to 5.
    [[nodiscard]] static Prefs::BoolPref EntryKindPref(int box);
    // "Set As Defaults": the Options page's values become the defaults; the
    // background choice's default is the preferences' alone.
    static void SetOptionDefaults(const InvoiceOptionChoices& values);

    // --- The Options page --------------------------------------------------------
    // The keys of the options recorded for the invoice's template.
    static inline const QString kAmountDueKey = QStringLiteral("amountdueoption");
    static inline const QString kHeaderFirstKey = QStringLiteral("headerfirstonly");
    static inline const QString kOmitNumberKey = QStringLiteral("omitinvoicenumber");
    static inline const QString kOmitDateKey = QStringLiteral("omitinvoicedate");
    static inline const QString kClientNamesKey = QStringLiteral("displayclientinprojectnames");
    static inline const QString kOmitProjTotalsKey = QStringLiteral("omitprojectotals");
    static inline const QString kBackgroundFirstKey = QStringLiteral("backgroundfirstonly");

    // A user's change of an Options page control: unless Ignore is set, the
    // invoice (when registered) takes the value, the change is recorded in
    // LayoutUpdates and the layout counts as changed.
    void OptionChanged(const QString& key, const QVariant& value);

    // --- Layout templates ----------------------------------------------------------
    // The item data of the layout pop-up's items: the default layout, the
    // delete item, or (0 and up) the position of a template in the list
    // shown. Roles, never texts, tell the items apart: a template may be
    // named "Default" or "Delete template".
    static constexpr int kDefaultLayoutRole = -1;
    static constexpr int kDeleteTemplateRole = -2;
    struct TemplateItem {
        QString text;
        int role = kDefaultLayoutRole;
    };
    // Rescans the folder: the invoice templates (type 6) and the summary
    // templates (type 7), in the folder's order. A missing folder leaves
    // both lists as they are.
    void initTemplateArrays(const QString& folder);
    // The list the pop-up shows.
    [[nodiscard]] const QStringList& Templates(bool summarize) const;
    // The pop-up's items before the remembered one is selected: "Default"
    // and each template's name.
    [[nodiscard]] QList<TemplateItem> TemplateItems(bool summarize) const;
    // The item to select: the remembered position when it is one of those
    // items, else 0.
    [[nodiscard]] int TemplateItemToSelect(bool summarize) const;
    // What choosing an item asks of the window.
    struct TemplateChoice {
        bool deleteTemplates = false;
        // The template's title, trimmed; none to leave the title field.
        std::optional<QString> title;
    };
    // The pop-up item at the position with the role was chosen: the
    // position is remembered; then, when the invoice is registered, a
    // template becomes its layout (its title proposed), "Default" clears
    // the layout, and the delete item asks for the deletion list.
    TemplateChoice ChooseTemplate(int position, int role, bool summarize);

    // The options a template presets: flags true only for "1", the amount
    // due 0 to 2 (any other value, or none, is the header).
    struct TemplatePresets {
        bool headerFirstPage = false;
        bool backgroundFirstPage = false;
        bool omitDate = false;
        bool omitNumber = false;
        bool omitProjectTotals = false;
        int amountDue = 0;
    };
    // Reads a template's presets, nothing when it is missing or no
    // template. BackgroundFile is cleared first and becomes the template's
    // background when it names an acceptable picture file.
    std::optional<TemplatePresets> ReadLayoutFileSettings(const QString& file);
    // Whether the layout chosen has a background: a template's acceptable
    // BackgroundFile (read again from the invoice's template), or for the
    // default layout the default invoice background. presets receives the
    // template's presets when one was read.
    bool BackgroundCheck(bool defaultLayout, std::optional<TemplatePresets>* presets = nullptr);

    // --- The invoice being set up ------------------------------------------------
    // Makes the invoice and files it in the registry; starts the recorded
    // layout changes empty.
    std::shared_ptr<Invoice> NewInvoice(bool balanceForward);
    // The invoice filed under rptID; null once it left the registry.
    [[nodiscard]] std::shared_ptr<Invoice> GetInvoice() const;
    // Cancel: the invoice leaves the registry and the invoices window comes
    // back (InvoicesWindowReturn) when it is open.
    void Cancel();
    // The invoice is given up (Cancel, or an invoice that could not be
    // made): it leaves the registry and the invoices window comes back.
    void Abandon();
    // Brings back the invoices window when it is open; set by that window.
    static inline std::function<void()> InvoicesWindowReturn;

    // What the window passes when the invoice is built: the number and the
    // dates as confirmed, and each page's choices.
    struct Choices {
        int number = 0;
        QDate invoiceDate;
        QDate start;
        QDate end;
        InvoiceIncludeChoices include;
        InvoiceShowChoices show;
        InvoiceOptionChoices options;
        // The client whose projects are listed.
        QString clientName;
    };
    // What became of the invoice at OK.
    enum class Creation {
        // Made and shown in its window, which owns it from now on.
        Made,
        // No entry matched, or a chosen client or project is no longer
        // listed (the user was told): an invoice, with what
        // the user chose on the invoice itself (layout, subtotal choice),
        // is registered for the setup, which comes back.
        NoEntries,
        // Not made: told, abandoned (the Invoices window comes back).
        Failed,
    };
    // Copies the choices into the invoice and makes it (Invoice::MakeInvoice
    // with the chosen client and projects).
    Creation CreateInvoice(const Choices& choices);
    // Gives the invoice up after a failure: says so and abandons it.
    void Fail();

    // --- QuickInvoice -------------------------------------------------------------
    // The QuickInvoice of the pages' choices; layout is the layout pop-up's
    // text. The Options page's values are the ones the page shows.
    [[nodiscard]] static QuickInvoiceSettings QuickInvoice(const InvoiceIncludeChoices& include,
                                                           const InvoiceShowChoices& show,
                                                           const InvoiceOptionChoices& options, const QString& layout);

private:
    Creation createInvoice(const Choices& choices);
    // Registers a fresh invoice for the setup in place of the one spent.
    void renewInvoice(const Invoice& spent);

public:
    // --- State -----------------------------------------------------------------
    QStringList TemplateArray;
    QStringList SummaryTemplateArray;
    // The background picture of the template read last; empty for none.
    QString BackgroundFile;
    int rptID = 0;
    // Set while the window sets its own controls: option changes record nothing.
    bool Ignore = false;
    QVariantMap LayoutUpdates;
    bool DirtyLayout = false;
    int Client = 0;
    QList<int> ProjIDArr;
    // The chosen projects' names as listed, in the order of ProjIDArr.
    QStringList ProjNames;
    // Balance forward.
    bool BalanceForward = false;
    double PreviousBalance = 0;
    int PrevInvoice = 0;
    int PrevDate = 0;
};
