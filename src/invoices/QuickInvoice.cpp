/*
 * Makes an invoice from a saved settings file. Start loads the file, files a new Invoice among
 * modReport's reports and copies the settings onto it; LoadProjects and DefaultDates then supply
 * proposals, and MakeInvoice checks the typed texts and generates the invoice. The steps share
 * m_rptID and m_filed: while m_filed is true this object answers for the report entry, and
 * abandon() removes it. Start has to succeed first, since MakeInvoice ends when GetInvoice finds
 * nothing. LoadProjects comes before DefaultDates and MakeInvoice because both read m_projIDs.
 */
#include "invoices/QuickInvoice.h"

#include "app/InvoiceNumbers.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/QuickSettingsFile.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "reports/engine/modReport.h"

#include <QDomDocument>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString& quickInvoiceUnreadableText()
{
    static const QString text = QStringLiteral("There is a problem reading the settings for this QuickInvoice");
    return text;
}

// The data-file queries of the application, or of a passing object while
// none is at hand (tests, start-up).
template <typename F>
decltype(auto) quickInvoiceWithFiles(F&& use)
{
    if (QMDFiles* files = QMDFiles::Instance())
        return use(*files);
    // This local object dies on return, so what the callback returns must not refer into it; the
    // callbacks here return nothing or a shared_ptr by value.
    QMDFiles own;
    return use(own);
}

} // namespace

QuickInvoice::Services QuickInvoice::Services::Defaults()
{
    Services s;
    s.Today = [] { return QDate::currentDate(); };
    s.TemplateFolder = [] { return Globals::GetReportTemplateFolder(); };
    return s;
}

QuickInvoice::QuickInvoice(Services services) : m_services(std::move(services)) {}

QuickInvoice::~QuickInvoice()
{
    abandon();
}

// Gives up the claim on the report entry and removes it. With m_filed cleared, a second call does
// nothing, so the destructor can follow a failed Start or MakeInvoice.
void QuickInvoice::abandon()
{
    if (!m_filed)
        return;
    m_filed = false;
    modReport::RemoveReportDictEntry(m_rptID);
}

QuickInvoice::StartFailure QuickInvoice::Start(const QString& settingsFile)
{
    return Trail("QuickInvoiceDlg.init", [&] {
        QuickSettingsFile::LoadError why = QuickSettingsFile::LoadError::None;
        const std::optional<QDomDocument> doc = QuickSettingsFile::Load(settingsFile, &why);
        // Missing and the other load errors return before anything is filed, so there is nothing
        // to undo; NoElement alone goes on, with doc empty.
        if (!doc && why == QuickSettingsFile::LoadError::Missing) {
            Globals::MyAlert(quickInvoiceUnreadableText(), true);
            return StartFailure::Missing;
        }
        // A document without an element still files the invoice: reading
        // its settings is what fails.
        if (!doc && why != QuickSettingsFile::LoadError::NoElement) {
            Globals::MyAlert(quickInvoiceUnreadableText(), false);
            return StartFailure::NotXml;
        }
        SaveReportDefaultPrefs();
        const std::shared_ptr<Invoice> invoice = modReport::NewInvoice();
        if (!invoice) {
            Globals::MyAlert(QStringLiteral("There was a problem initializing the invoice information."), true);
            return StartFailure::NoInvoice;
        }
        m_rptID = invoice->ReportID;
        // Has to be set before ReadSettings, which reaches the invoice through GetInvoice and
        // would get null while m_filed is false.
        m_filed = true;
        // After NoElement a blank QDomDocument goes in; its document element is null, ReadSettings
        // returns false, and the start ends as Unreadable with the entry removed again.
        if (!ReadSettings(doc ? *doc : QDomDocument())) {
            RestoreDefaults();
            abandon();
            Globals::MyAlert(quickInvoiceUnreadableText(), false);
            return StartFailure::Unreadable;
        }
        return StartFailure::None;
    });
}

bool QuickInvoice::ReadSettings(const QDomDocument& doc)
{
    return Trail("QuickInvoiceDlg.ReadSettings", [&] {
        const QDomElement element = doc.documentElement();
        if (element.isNull())
            return false;
        const std::shared_ptr<Invoice> invoice = GetInvoice();
        if (!invoice) {
            Globals::MyAlert(QStringLiteral("There is a problem reading the invoice settings."), true);
            return false;
        }
        const QuickInvoiceSettings settings = QuickInvoiceSettings::FromElement(element);
        ApplySettings(settings, *invoice);
        m_layout = settings.Layout;
        return true;
    });
}

void QuickInvoice::ApplySettings(const QuickInvoiceSettings& s, Invoice& invoice)
{
    // Include(kind) is asked by position in this array, 0 for IncludeTime up to 5 for
    // IncludeAppliedToRetainer, so reordering it would switch the wrong kinds on. A kind without a
    // saved choice counts as off.
    bool* const kinds[] = {&invoice.IncludeTime,     &invoice.IncludeExpenses,  &invoice.IncludeMarked,
                           &invoice.IncludeUnmarked, &invoice.IncludeRetainers, &invoice.IncludeAppliedToRetainer};
    for (int kind = 0; kind < 6; ++kind)
        *kinds[kind] = s.Include(kind).value_or(false);
    invoice.PageBreaksAfterSubtotals = s.PageBreaks;
    invoice.Title(InvoiceSetup::InvoiceTitle(s.Title));
    invoice.DescriptionsSetting = s.Descriptions;
    invoice.JobPODisplaySetting = s.ShowJobPO;
    invoice.POJobPositionSetting = s.JobNumPosition;
    invoice.SubSortCol = s.SortBy;
    invoice.SubtotalOnSubsort = s.SubsortSubtotal.value_or(false);
    invoice.ShowTimeExpenseSubtotals = s.TimeExpenseSubtotal.value_or(false);
    invoice.Summarize = s.Summarize;
    invoice.DisplayClientInProjectNames = s.IncludeClient;
    invoice.InvoiceOptions()->OmitInvoiceNumber = s.OmitInvNumber;
    invoice.InvoiceOptions()->OmitInvoiceDate = s.OmitInvDate;
    invoice.InvoiceOptions()->OmitProjectTotals = s.OmitProjectTotals;
    invoice.Page.HeaderOnFirstPageOnly = s.HeaderOnFirstPageOnly;
    invoice.SetAmountDueLocation(s.AmountDueLocation);
    invoice.IncludeRetainerActivity = s.IncludeRetainerActivity;
    invoice.Page.BackgroundOnFirstPageOnly = s.BackgroundFirstPageOnly;
    // The options were the setup window's choices when they were saved:
    // they win over the template's own, as they did there.
    invoice.LayoutUpdates.clear();
    invoice.LayoutUpdates.insert(InvoiceSetup::kBackgroundFirstKey, s.BackgroundFirstPageOnly);
    // The background choice is entered either way; the other six only when the settings carry
    // invoice options, so that values nobody saved do not override the template.
    if (s.HasInvoiceOptions) {
        invoice.LayoutUpdates.insert(InvoiceSetup::kAmountDueKey, s.AmountDueLocation);
        invoice.LayoutUpdates.insert(InvoiceSetup::kHeaderFirstKey, s.HeaderOnFirstPageOnly);
        invoice.LayoutUpdates.insert(InvoiceSetup::kOmitNumberKey, s.OmitInvNumber);
        invoice.LayoutUpdates.insert(InvoiceSetup::kOmitDateKey, s.OmitInvDate);
        invoice.LayoutUpdates.insert(InvoiceSetup::kClientNamesKey, s.IncludeClient);
        invoice.LayoutUpdates.insert(InvoiceSetup::kOmitProjTotalsKey, s.OmitProjectTotals);
    }
}

void QuickInvoice::SaveReportDefaultPrefs()
{
    Trail("QuickInvoiceDlg.SaveReportDefaultPrefs",
          [&] { m_savedExportKind = Prefs::BytePrefs(Prefs::kReportExportFormat); });
}

// Does nothing when no value was saved. The saved value is kept, so a repeated call writes the
// same one back.
void QuickInvoice::RestoreDefaults()
{
    Trail("QuickInvoiceDlg.RestoreDefaults", [&] {
        if (m_savedExportKind)
            Prefs::BytePrefs(Prefs::kReportExportFormat) = *m_savedExportKind;
    });
}

// Looks the invoice up by ID at each call instead of holding a pointer. The result is null when
// nothing is filed or the lookup yields no Invoice, so callers must test it.
std::shared_ptr<Invoice> QuickInvoice::GetInvoice() const
{
    if (!m_filed)
        return nullptr;
    return std::dynamic_pointer_cast<Invoice>(modReport::Find(m_rptID));
}

QList<InvoiceSetup::ClientRow> QuickInvoice::Clients()
{
    return InvoiceSetup::Clients(DBOps::DataDB());
}

QList<InvoiceSetup::ProjectRow> QuickInvoice::ProjectsOfClient(int clientID)
{
    return Trail("QuickInvoiceDlg.ShowClientProjects",
                 [&] { return InvoiceSetup::ProjectsOfClient(DBOps::DataDB(), clientID); });
}

// Rebuilds m_projIDs from the selection, so it has to run again when the client or the selected
// projects change. If the client is not found the list stays empty and no number is proposed.
QuickInvoice::Proposal QuickInvoice::LoadProjects(const QString& clientName, const QList<SelectedProject>& selected)
{
    return Trail("QuickInvoiceDlg.LoadProjects", [&] {
        Proposal proposal;
        m_projIDs.clear();
        QStringList foundJobNums;
        quickInvoiceWithFiles([&](QMDFiles& files) {
            if (!files.FindItemByID(ListKind::Clients, m_client))
                return;
            for (const SelectedProject& project : selected) {
                // Projects that are not found are skipped: with IDs 4, 7 and 9 selected and 7
                // gone, m_projIDs holds 4 and 9, and only their job numbers go into the proposed
                // number. The description below still uses all three.
                if (!files.FindItemByID(ListKind::Projects, project.id))
                    continue;
                m_projIDs.append(project.id);
                foundJobNums.append(project.jobNum);
            }
        });
        if (!m_projIDs.isEmpty())
            proposal.number = InvoiceSetup::ProposedNumber(
                foundJobNums, Prefs::BoolPrefs(Prefs::kInvoiceNumberFromJobNumber),
                [](int number) { return InvoiceNumbers::IsProposableInvoiceNumber(number); },
                InvoiceNumbers::GetNextInvoiceNum());
        QStringList jobNums;
        for (const SelectedProject& project : selected)
            jobNums.append(project.jobNum);
        proposal.description = InvoiceSetup::MakeInvoiceDescription(clientName, jobNums);
        // Choice 4 takes the period from the chosen projects' entries, so a new selection can
        // change what DefaultDates returns.
        proposal.datesAgain = Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) == 4;
        return proposal;
    });
}

// Tests only that the texts are filled in and a project is selected; MakeInvoice checks whether
// the dates and the number are valid.
bool QuickInvoice::OkEnabled(const QString& fromText, const QString& toText, const QString& numberText,
                             int selectedProjects)
{
    return !fromText.isEmpty() && !toText.isEmpty() && !numberText.isEmpty() && selectedProjects > 0;
}

InvoiceSetup::Period QuickInvoice::DefaultDates() const
{
    return Trail("QuickInvoiceDlg.LoadDefaultDates", [&] {
        const int choice = Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod);
        // Stays empty unless the choice is 4 and projects are loaded; a pair of zeros instead
        // means that the loaded projects have no entries.
        std::optional<std::pair<int, int>> projectDates;
        if (choice == 4 && !m_projIDs.isEmpty()) {
            // The earliest entry day of any chosen project that has one, and
            // the latest; 0 for none.
            int lowest = 0;
            int highest = 0;
            quickInvoiceWithFiles([&](QMDFiles& files) {
                for (int id : m_projIDs) {
                    const int first = files.FirstProjectDate(id);
                    // A 0 must not win the minimum: first days 0, 120 and 100 leave lowest at 0,
                    // then 120, then 100. The maximum needs no such test: last days 0, 150 and 130
                    // give 150.
                    if (first > 0 && (lowest == 0 || first < lowest))
                        lowest = first;
                    highest = std::max(highest, files.LastProjectDate(id));
                }
            });
            projectDates = std::pair{lowest, highest};
        }
        return InvoiceSetup::DefaultPeriod(choice, Today(), Prefs::BytePrefs(Prefs::kInvoiceWeekStart), projectDates,
                                           Prefs::DoublePrefs(Prefs::kLastInvoicePeriodStart),
                                           Prefs::DoublePrefs(Prefs::kLastInvoicePeriodEnd));
    });
}

// Ended means the entry is removed and this object has no invoice left to make. ShowAgain and
// NumberAgain keep it filed, so the caller can try again with corrected texts; each attempt sets
// the template and dates anew.
QuickInvoice::Outcome QuickInvoice::MakeInvoice(const QString& fromText, const QString& toText,
                                                const QString& numberText, const QString& descriptionText)
{
    return Trail("QuickInvoiceDlg.MakeInvoice", [&] {
        const std::shared_ptr<Invoice> invoice = GetInvoice();
        if (!invoice) {
            Globals::MyAlert(QStringLiteral("There is a problem generating the invoice."), true);
            abandon();
            return Outcome::Ended;
        }

        // A layout is only ever a template file of the template folder
        // itself; any other name counts as a template that is not there.
        invoice->TemplateFile.clear();
        // An empty layout, or "Default" in any casing, leaves TemplateFile empty without a
        // question. It also stays empty when the user agrees to proceed without the missing
        // template.
        if (!m_layout.isEmpty() && m_layout.compare(QLatin1String("Default"), Qt::CaseInsensitive) != 0) {
            const QString folder = m_services.TemplateFolder ? m_services.TemplateFolder() : QString();
            const QString file = QuickSettingsFile::FileInFolder(folder, m_layout);
            if (!file.isEmpty() && QFileInfo(file).isFile()) {
                invoice->TemplateFile = file;
            } else if (!Globals::MyConfirm(QStringLiteral("Warning"),
                                           QStringLiteral("The layout for this QuickInvoice setting is not available. "
                                                          "Would you like to proceed with a default layout?"),
                                           false)) {
                abandon();
                return Outcome::Ended;
            }
        }

        const auto readDate = [](const QString& text, const char* which) {
            const std::optional<QDate> date = text.isEmpty() ? std::nullopt : InvoiceSetup::ReadDate(text);
            if (!date)
                Globals::MyAlert(QStringLiteral("Please enter a valid \"%1\" date.").arg(QLatin1String(which)), true);
            return date;
        };
        const std::optional<QDate> from = readDate(fromText, "from");
        if (!from)
            return Outcome::ShowAgain;
        const std::optional<QDate> to = readDate(toText, "to");
        if (!to)
            return Outcome::ShowAgain;
        const int invoiceDate = Utilities::DateInteger(Today());
        invoice->FirstDate = Utilities::DateInteger(*from);
        invoice->LastDate = Utilities::DateInteger(*to);

        // A refused number keeps the client, period and description chosen.
        if (const QString problem = InvoiceSetup::InvoiceNumberProblem(numberText, {}); !problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return Outcome::NumberAgain;
        }
        // Dereferenced without a test because InvoiceNumberProblem has just accepted the text;
        // that check has to stay ahead of this line.
        const int number = *InvoiceSetup::ParseInvoiceNumber(numberText.trimmed());
        if (!InvoiceNumbers::DupInvoiceNumberCheck(number))
            return Outcome::NumberAgain;

        const auto client = quickInvoiceWithFiles([&](QMDFiles& files) {
            return std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, m_client));
        });
        // The client is looked up again because it may have gone since LoadProjects ran; the
        // invoice stays filed for another choice.
        if (!client) {
            Globals::MyAlert(QStringLiteral("The client chosen for this invoice can no longer be found. Please "
                                            "choose a client again."),
                             true);
            return Outcome::ShowAgain;
        }
        const QString description = descriptionText.isEmpty() ? client->Name() : descriptionText;
        const int made =
            invoice->MakeInvoice(m_projIDs, client, invoiceDate, number, invoice->Summarize, description, false);
        // A shown invoice belongs to its window from now on; one that was
        // not made (told by the invoice) leaves nothing behind.
        if (made > 0)
            m_filed = false;
        else
            abandon();
        // The export format goes back whether or not the invoice was made.
        RestoreDefaults();
        return Outcome::Made;
    });
}
