#pragma once

#include "invoices/InvoiceSetup.h"
#include "invoices/QuickInvoiceSettings.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class Invoice;
class QDomDocument;

// One replay of a saved QuickInvoice setting, apart from its dialog: it
// files a new invoice, gives it the stored options, lists the clients and
// the chosen client's projects, proposes the number, the description and the
// billing period, tells when OK may be pressed and makes the invoice. The
// invoice leaves the registry of open reports on every way that ends
// without an invoice, the run's end included. Main thread only.
class QuickInvoice {
public:
    // What the run asks of the rest of the program; Defaults() uses the real
    // clock and the "Report Templates" folder.
    struct Services {
        std::function<QDate()> Today;
        std::function<QString()> TemplateFolder;
        [[nodiscard]] static Services Defaults();
    };

    explicit QuickInvoice(Services services = Services::Defaults());
    // A run that made no invoice takes its invoice out of the registry.
    ~QuickInvoice();
    QuickInvoice(const QuickInvoice&) = delete;
    QuickInvoice& operator=(const QuickInvoice&) = delete;

    // --- Setting up ------------------------------------------------------------
    // Why Start gave no invoice; each has been told to the user.
    enum class StartFailure {
        None,
        Missing,    // no settings file (told with a beep)
        NotXml,     // not readable as a settings document
        NoInvoice,  // no invoice could be filed
        Unreadable, // the document gave no settings (no element)
    };
    // Reads the settings file, keeps the export kind, files a new invoice and
    // gives it the settings. On a failure nothing stays filed and the kept
    // preference is back.
    StartFailure Start(const QString& settingsFile);

    // Applies the document's first element (whatever its name) to the filed
    // invoice and the layout name; false without a message when the
    // document has no element, false after an alert when the invoice is no
    // longer filed.
    bool ReadSettings(const QDomDocument& doc);
    // The settings as the invoice takes them: the entry kinds, layout and
    // invoice options, title (the invoice label when empty), summary and
    // subtotals. The invoice options a file holds are recorded as chosen, so
    // a template read later does not undo them.
    static void ApplySettings(const QuickInvoiceSettings& settings, Invoice& invoice);

    // Keeps the report export kind, and puts it back (nothing else).
    void SaveReportDefaultPrefs();
    void RestoreDefaults();

    // The run's invoice while it is filed; null after it left the registry.
    [[nodiscard]] std::shared_ptr<Invoice> GetInvoice() const;
    [[nodiscard]] int RptID() const { return m_rptID; }
    // The layout named by the settings: empty or "Default" for the default.
    [[nodiscard]] const QString& Layout() const { return m_layout; }
    [[nodiscard]] QDate Today() const { return m_services.Today ? m_services.Today() : QDate::currentDate(); }

    // --- Clients and projects ----------------------------------------------------
    // Every client of the data file by name; empty without a data file.
    [[nodiscard]] static QList<InvoiceSetup::ClientRow> Clients();
    // The client's active projects by name, found by the client's id.
    [[nodiscard]] static QList<InvoiceSetup::ProjectRow> ProjectsOfClient(int clientID);

    // The chosen client's id (0 until one is chosen).
    void SetClient(int clientID) { m_client = clientID; }
    [[nodiscard]] int Client() const { return m_client; }

    // One selected row of the project list.
    struct SelectedProject {
        int id = 0;
        QString jobNum;
    };
    // What a change of the project selection proposes.
    struct Proposal {
        // The invoice number to show; none leaves the field as it is.
        std::optional<QString> number;
        QString description;
        // The billing period follows the chosen projects: propose it anew.
        bool datesAgain = false;
    };
    // Rebuilds the chosen project ids from the selected rows (those still
    // in the data file, while the client is) and proposes the number (a
    // single project's job number when that preference is set, else the
    // invoice file's next number) and the description "Client—job/job".
    Proposal LoadProjects(const QString& clientName, const QList<SelectedProject>& selected);
    [[nodiscard]] const QList<int>& ProjIDArr() const { return m_projIDs; }

    // OK may be pressed once both dates and the number hold text and a
    // project is selected; the texts are read only when OK is pressed.
    [[nodiscard]] static bool OkEnabled(const QString& fromText, const QString& toText, const QString& numberText,
                                        int selectedProjects);

    // The billing period proposed by the default date range preference (for
    // the chosen projects' entry dates, or the period confirmed last).
    [[nodiscard]] InvoiceSetup::Period DefaultDates() const;

    // --- Making the invoice ------------------------------------------------------
    // How OK ended.
    enum class Outcome {
        Made,      // the invoice was made, or making it failed and was told
        Ended,     // nothing made: a question declined, a number refused
        ShowAgain, // a date or the client was told to be wrong; the user corrects it
        NumberAgain, // the number was refused; the user types another
    };
    // Checks the layout, the dates and the number, then makes and shows the
    // invoice dated today for the chosen client and projects.
    Outcome MakeInvoice(const QString& fromText, const QString& toText, const QString& numberText,
                        const QString& descriptionText);

    // Cancel: nothing made; the invoice leaves the registry.
    void Cancel() { abandon(); }

private:
    void abandon();

    Services m_services;
    int m_rptID = 0;
    // The invoice is filed and still the run's own.
    bool m_filed = false;
    QString m_layout;
    int m_client = 0;
    QList<int> m_projIDs;
    std::optional<int> m_savedExportKind;
};
