#pragma once

#include "reports/dialogs/QuickReportSettings.h"
#include "core/ReportType.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// One replay of a saved QuickReport setting, apart from its dialog: it files
// a new report definition filled from the setting, proposes the dates and
// the project list, tells when OK may be pressed and runs the report. The
// definition leaves the registry of open reports on every way that ends
// without a report. Main thread only.
class QuickReportRun {
public:
    // What the run asks of the rest of the program; Defaults() uses the open
    // data file, the application's choosers and the real clock.
    struct Services {
        std::function<QDate()> Today;
        // Earliest / latest entry date (day number) of a project, of all
        // entries for 0; -1 when none.
        std::function<int(int projectID)> FirstProjectDate;
        std::function<int(int projectID)> LastProjectDate;
        // The project rows: "client:project" and the project id, by client
        // and project name; archived projects too with the flag.
        std::function<QList<std::pair<QString, int>>(bool withArchived)> Projects;
        std::function<QList<int>()> ReportJobIDs;
        std::function<int()> ChooseClient; // -1 when none
        std::function<QList<int>(int clientID)> JobIDsForClient;
        std::function<QList<int>()> BillingCategories;
        std::function<QList<int>()> Timekeepers;
        std::function<bool(ReportType reportType)> FMCheck;
        std::function<QString()> TemplateFolder;
        [[nodiscard]] static Services Defaults();
    };

    explicit QuickReportRun(Services services = Services::Defaults());
    // A run that never made its report takes the definition out of the
    // registry.
    ~QuickReportRun();
    QuickReportRun(const QuickReportRun&) = delete;
    QuickReportRun& operator=(const QuickReportRun&) = delete;

    // Reads the settings file and files the report definition. False, after
    // the alert that the settings cannot be read (with a beep for a missing
    // file), when there is no setting; nothing stays filed then.
    bool Start(const QString& settingsFile);

    // Today, by the run's clock.
    [[nodiscard]] QDate Today() const { return m_services.Today ? m_services.Today() : QDate::currentDate(); }
    [[nodiscard]] int RptID() const { return m_rptID; }
    [[nodiscard]] const QuickReportSettings& Settings() const { return m_settings; }
    // Single-project reports ask for the project.
    [[nodiscard]] bool NeedsProject() const;
    // A date report reads only its From date.
    [[nodiscard]] bool NeedsToDate() const { return m_type != ReportType::Date; }

    // The rows of the project list: client ":" project, tagged with the id.
    [[nodiscard]] QList<std::pair<QString, int>> ProjectRows() const;

    // The dates proposed for the chosen project (0 for none); a date report
    // proposes today as its From date and no To date.
    struct Dates {
        QDate from;
        QDate to;
    };
    [[nodiscard]] Dates ProposedDates(int projectID) const;

    // OK may be pressed once From (and To where read) hold text and, where
    // a project is asked for, one is chosen.
    [[nodiscard]] bool OkEnabled(const QString& fromText, const QString& toText, bool projectChosen) const;

    // The text of a date field after minus (-1) or plus (1): an empty field
    // steps from today, so minus gives yesterday; nothing for text that is
    // no date.
    [[nodiscard]] static std::optional<QString> Stepped(const QString& text, int days, const QDate& today);

    // How OK ended.
    enum class Outcome {
        Made,        // the report was run
        Ended,       // no report: a question declined or nothing chosen
        DateRefused, // a date was told to be unreadable; the dialog stays
    };
    Outcome MakeReport(const QString& fromText, const QString& toText, int projectID);

    // Cancel: no report; the definition leaves the registry.
    void Cancel();

private:
    void endWithoutReport();
    void restoreDefaults();

    Services m_services;
    QuickReportSettings m_settings;
    // The type the settings name (the date report, as settings start);
    // nothing for a number that names none.
    std::optional<ReportType> m_type = ReportType::Date;
    int m_rptID = 0;
    bool m_filed = false;
    int m_savedExportFormat = 0;
};
