#pragma once

#include "reports/dialogs/QuickReportRun.h"
#include "reports/dialogs/QuickReportSettings.h"
#include "core/ReportType.h"

#include <QDate>
#include <QStringList>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class ReportControl;

// The setting up of one new report, apart from the report setup dialog: it
// files the report definition, tells which controls each report type
// offers, proposes the dates, keeps the choices that go into the report at
// once (type, first-page options) and, on OK, checks the dates, asks what
// the report covers and runs it. It also writes the choices as a saved
// QuickReport setting. The definition leaves the registry of open reports
// on every way that ends without a report. Main thread only.
class ReportSetup {
public:
    // What the setup asks of the rest of the program: the QuickReport run's
    // services (clock, entry dates, project rows, choosers, export-format
    // question, template folder) and the QuickReports folder.
    struct Services : QuickReportRun::Services {
        std::function<QString()> QuickReportsFolder;
        // The clients chosen for a subset; empty when none.
        std::function<QList<int>()> ReportClients;
        // Offers the template files for deletion; the object returned (null
        // when already done) is destroyed when the user is done.
        std::function<QObject*(const QStringList& templateFiles)> DeleteTemplates;
        [[nodiscard]] static Services Defaults();
    };

    explicit ReportSetup(Services services = Services::Defaults());
    ~ReportSetup();
    ReportSetup(const ReportSetup&) = delete;
    ReportSetup& operator=(const ReportSetup&) = delete;

    // Files a new report definition in the registry of open reports.
    void Start();
    [[nodiscard]] int RptID() const { return m_rptID; }
    // The definition while it is filed and not yet handed to its report.
    [[nodiscard]] std::shared_ptr<ReportControl> Report() const;
    [[nodiscard]] QDate Today() const;

    // --- Report types ---------------------------------------------------
    static constexpr int kTypeCount = kReportTypePopupRows;
    // The types the setup offers, in the order of the type pop-up's rows.
    static constexpr std::array<ReportType, kTypeCount> kTypes = ReportTypesInPopupOrder();
    // The rows of the type pop-up, one per type of kTypes: each type's
    // label, with the user's term for a project.
    [[nodiscard]] static QStringList TypeRows();
    // The type of a pop-up row; nothing for a row that is none.
    [[nodiscard]] static std::optional<ReportType> TypeOfRow(int row);
    // The pop-up row of a type; -1 for a type the setup does not offer.
    [[nodiscard]] static int RowOfType(ReportType type);
    // The default title of a type (empty for a type without one);
    // SaveTypeTitle keeps a title that is not empty as that default.
    [[nodiscard]] static QString TypeTitle(ReportType type);
    static void SaveTypeTitle(ReportType type, const QString& title);
    // Makes the type the report's and the one the next setup starts on.
    void ChooseType(ReportType type);
    // The chosen type; nothing before one is chosen.
    [[nodiscard]] std::optional<ReportType> Type() const { return m_type; }

    // What the dialog offers for a type (nothing: none chosen yet), with the
    // output on the screen (toScreen) or to disk.
    struct Controls {
        bool singleDate = false;   // "Date:" alone; no To date, no quick dates
        bool projectList = false;  // the one project is chosen in the dialog
        bool output = false;       // the output pop-up
        bool descriptions = false; // the descriptions pop-up and its label
        bool jobPO = false;        // the job/PO pop-ups and their label
        std::optional<bool> jobPOLabelShown; // nothing: left as it is
        bool includeClient = false; // "Include Client in ... names" shown
        bool dateSearch = false;    // the date-search choice applies
    };
    [[nodiscard]] static Controls ControlsFor(std::optional<ReportType> type, bool toScreen);

    // --- Sub-sort and subtotals -------------------------------------------
    // The sub-sort rows of a type ("-" a separator); empty where the type
    // has no sub-sort, or for no type.
    [[nodiscard]] static QStringList SubsortRows(std::optional<ReportType> type);
    // The row to choose for the remembered position: one past the end is
    // the last row, a separator the first row; -1 for no rows.
    [[nodiscard]] static int SubsortRow(const QStringList& rows, int remembered);
    struct Subtotals {
        bool subsort = false;      // the sub-sort pop-up
        bool subtotal = false;     // "Subtotal"
        bool timeExpense = false;  // "Subtotal time and expenses"
        bool subsetButton = false; // the subset chooser's button
        std::optional<QString> subsetCaption; // nothing: left as it is
        bool pageBreak = false;    // "Break after subtotals"
    };
    [[nodiscard]] static Subtotals SubtotalsFor(std::optional<ReportType> type, const QString& sortText,
                                                bool subtotalChecked, bool timeExpenseChecked);
    // Every caption the subset chooser's button can take, over every type
    // and sub-sort, in their order (the letters kept for the button).
    [[nodiscard]] static QStringList SubsetCaptions();

    // Asks the items of the sub-sort to subtotal (clients, projects,
    // billing categories or timekeepers) and keeps them as the report's
    // subset; another sub-sort keeps none. Told when the report is gone.
    void ChooseSubset(const QString& sortText);
    // A new sub-sort drops a subset chosen for the one before.
    void SubsortChanged();

    // --- Dates ----------------------------------------------------------
    // The dates proposed for the type, on the chosen project (0: none).
    struct Dates {
        QDate from;
        QDate to; // none for a date report: its To field keeps its text
    };
    [[nodiscard]] Dates ProposedDates(int projectID) const;
    // OK needs a From date and, where the To field is shown, a To date.
    [[nodiscard]] static bool OkEnabled(const QString& fromText, const QString& toText, bool toShown);
    // The project rows: client ":" project and the project id.
    [[nodiscard]] QList<std::pair<QString, int>> ProjectRows() const;
    // The project last chosen in a setup of this run, which the next setup
    // starts on (0: none yet); KeepProject makes a choice that one.
    [[nodiscard]] static int LastProject();
    static void KeepProject(int projectID);

    // --- First-page options ----------------------------------------------
    void SetHeaderFirstPageOnly(bool on);
    void SetBackgroundFirstPageOnly(bool on);
    [[nodiscard]] const QVariantMap& LayoutUpdates() const { return m_layoutUpdates; }

    // --- Layout templates ------------------------------------------------
    // Reads the template folder: each template file, by the report type it
    // was saved for (types 0 to 9; a type that is no number counts as 0).
    void ReadTemplates();
    // The template files of a type, by file name; none for the timekeeper
    // report.
    [[nodiscard]] QStringList TemplateFiles(ReportType type) const;
    // A template's name in the pop-up: its file name without ".xml".
    [[nodiscard]] static QString TemplateName(const QString& file);
    // The pop-up entry remembered for a type (0 "Default", n the n-th
    // template); a remembered entry beyond the type's templates is reset to
    // "Default", also in the preferences.
    [[nodiscard]] int RememberedTemplate(ReportType type) const;
    // What choosing an entry gave.
    struct TemplateChoice {
        bool read = false;            // a template file was read
        QString title;                // its title, or the type's title
        bool headerFirstPageOnly = false;
        bool backgroundFirstPageOnly = false;
        QString backgroundFile;       // the background it names, when usable
    };
    // Chooses pop-up entry 'entry' for the type: remembers it, and makes the
    // template the report's layout ("Default" clears it). A template that
    // is gone or unreadable changes nothing but the remembered entry.
    TemplateChoice ChooseTemplate(ReportType type, int entry);
    // Offers the type's templates for deletion (see Services).
    QObject* DeleteTemplates(ReportType type);

    // --- OK and Save Settings ----------------------------------------------
    // The dialog's controls as they stand when OK or Save Settings is
    // pressed.
    struct Choices {
        QString fromText;
        QString toText;
        int projectID = 0;
        QString title;
        std::array<bool, 8> checks{};
        bool subsortEnabled = false;
        QString subsortText;
        bool subtotalEnabled = false;
        bool subtotalChecked = false;
        bool timeExpenseEnabled = false;
        bool timeExpenseChecked = false;
        bool pageBreakEnabled = false;
        bool pageBreakChecked = false;
        bool descriptionsShown = false;
        int descriptions = 0;
        int jobPO = 0;
        int jobPOPosition = 0;
        bool includeClientShown = false;
        bool includeClient = false;
        bool outputEnabled = false;
        int output = 0;
        QString layout = QStringLiteral("Default");
        bool backgroundFirstPageOnly = false;
    };

    enum class Outcome {
        Made,    // the report was run; the dialog closes
        Ended,   // no report (declined, nothing chosen); the dialog closes
        Refused, // told why (a date, no client); the dialog comes back
    };
    Outcome MakeReport(const Choices& choices);
    // Cancel and every other end without a report.
    void Cancel();

    // The saved QuickReport setting of the choices.
    [[nodiscard]] QuickReportSettings Settings(const Choices& choices) const;
    enum class SaveOutcome { Saved, Cancelled, Kept, Failed };
    // Asks the setting's name and writes it into the QuickReports folder.
    SaveOutcome SaveSettings(const Choices& choices);
    // The file a typed name gives inside the folder; empty when the name is
    // no bare file name of that folder.
    [[nodiscard]] static QString SettingsFile(const QString& folder, const QString& name);

private:
    void endWithoutReport();
    // Files a new definition that keeps what the dialog chose into the
    // spent one (type, template, subset, first-page options).
    void refile(const ReportControl& spent);

    Services m_services;
    int m_rptID = 0;
    bool m_filed = false;
    std::optional<ReportType> m_type;
    QVariantMap m_layoutUpdates;
    std::array<QStringList, 10> m_templates;
};
