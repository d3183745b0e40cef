/*
 * Lists the invoice layout templates found in a folder, applies the one chosen to the invoice
 * being set up, and reads the presets kept in a template's root attributes. initTemplateArrays has
 * to run first, since the pop-up's items, the remembered row and the role of a choice all count on
 * the two lists it fills. ChooseTemplate leaves its file in the invoice's TemplateFile, and
 * BackgroundCheck later reads that file again, renewing BackgroundFile on the way. QuickInvoice
 * uses none of this state and packs the pages' choices into one settings record.
 */
#include "invoices/InvoiceSetup.h"

#include "core/Prefs.h"
#include "core/Trail.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportTemplateFile.h"

#include <QFileInfo>

void InvoiceSetup::initTemplateArrays(const QString& folder)
{
    Trail("InvoiceSetupWin.initTemplateArrays", [&] {
        // Without a usable folder both lists stay as they were; they are not emptied.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        const QList<ReportTemplateFile::FolderEntry> entries = ReportTemplateFile::ScanFolder(folder);
        TemplateArray = ReportTemplateFile::OfType(entries, ReportType::Client);
        SummaryTemplateArray = ReportTemplateFile::OfType(entries, ReportType::ClientSummary);
    });
}

const QStringList& InvoiceSetup::Templates(bool summarize) const
{
    return summarize ? SummaryTemplateArray : TemplateArray;
}

QList<InvoiceSetup::TemplateItem> InvoiceSetup::TemplateItems(bool summarize) const
{
    // The default takes row 0, so a file's row is its role plus one: with two files, rows 1 and 2
    // carry roles 0 and 1.
    QList<TemplateItem> items{{QStringLiteral("Default"), kDefaultLayoutRole}};
    const QStringList& files = Templates(summarize);
    for (int i = 0; i < files.size(); ++i)
        items.append({ReportTemplateFile::DisplayName(files.at(i)), i});
    return items;
}

int InvoiceSetup::TemplateItemToSelect(bool summarize) const
{
    const int remembered = Prefs::BytePrefs(Prefs::kInvoiceLayoutRow);
    // The size itself is a valid row because of the default item. With two files, rows 0 to 2 are
    // kept and 3 falls back to 0. One preference serves both lists, so the row is checked against
    // the list in use.
    return remembered >= 0 && remembered <= Templates(summarize).size() ? remembered : 0;
}

InvoiceSetup::TemplateChoice InvoiceSetup::ChooseTemplate(int position, int role, bool summarize)
{
    return Trail("InvoiceSetupWin:ChooseTemplate", [&] {
        TemplateChoice choice;
        // Stored ahead of the checks below, so the row is remembered even when there is no
        // invoice.
        Prefs::BytePrefs(Prefs::kInvoiceLayoutRow) = position;
        const auto invoice = GetInvoice();
        if (!invoice)
            return choice;
        // Answered before the range test, so asking for deletion leaves the invoice's TemplateFile
        // untouched.
        if (role == kDeleteTemplateRole) {
            choice.deleteTemplates = true;
            return choice;
        }
        const QStringList& files = Templates(summarize);
        // A role that indexes no file means the default layout, which the invoice holds as an
        // empty TemplateFile.
        if (role < 0 || role >= files.size()) {
            invoice->TemplateFile.clear();
            return choice;
        }
        // Set before the file is loaded, so the choice stands even if the load fails.
        invoice->TemplateFile = files.at(role);
        // A template that is gone or unreadable leaves the title as it is.
        if (const auto document = ReportTemplateFile::Load(invoice->TemplateFile)) {
            const QString title = document->root.Attribute(QStringLiteral("reporttitle")).trimmed();
            if (!title.isEmpty())
                choice.title = title;
        }
        return choice;
    });
}

// Empty presets mean no file or one that failed to load. A template that loads without an
// acceptable picture still returns presets, with BackgroundFile left empty.
std::optional<InvoiceSetup::TemplatePresets> InvoiceSetup::ReadLayoutFileSettings(const QString& file)
{
    return Trail("InvoiceSetupWin.ReadLayoutFileSettings", [&]() -> std::optional<TemplatePresets> {
        // The background always stands for the template read last.
        BackgroundFile.clear();
        if (file.isEmpty())
            return std::nullopt;
        const auto document = ReportTemplateFile::Load(file);
        if (!document)
            return std::nullopt;
        const auto& root = document->root;
        const QString reference = root.Attribute(QStringLiteral("backgroundfile"));
        if (!reference.isEmpty()) {
            // Only a regular picture file of bounded size is a background.
            const QString background =
                ReportTemplateFile::ResolveReference(ReportTemplateFile::DecodeReference(reference));
            if (!background.isEmpty() && ReportTemplateFile::IsAcceptableFile(background))
                BackgroundFile = background;
        }
        // Only exactly "1" turns a flag on; "true" or "1" with a space beside it reads as off.
        const auto flag = [&](const char* name) { return root.Attribute(QLatin1String(name)) == QLatin1String("1"); };
        TemplatePresets presets;
        presets.headerFirstPage = flag("headeronfirstpageonly");
        presets.backgroundFirstPage = flag("backgroundonfirstpageonly");
        presets.omitDate = flag("omitinvoicedate");
        presets.omitNumber = flag("omitinvoicenumber");
        presets.omitProjectTotals = flag("omitprojectotals");
        bool ok = false;
        const int amountDue = root.Attribute(QStringLiteral("AmountDueLocation")).trimmed().toInt(&ok);
        // " 2 " gives 2, while "3", "-1" or text that is no number gives 0.
        presets.amountDue = ok && amountDue >= 0 && amountDue <= 2 ? amountDue : 0;
        return presets;
    });
}

// For the default layout the preference alone decides, and neither presets nor BackgroundFile is
// touched.
bool InvoiceSetup::BackgroundCheck(bool defaultLayout, std::optional<TemplatePresets>* presets)
{
    return Trail("InvoiceSetupWin.BackgroundCheck", [&] {
        if (defaultLayout)
            return !Prefs::StringPrefs(Prefs::kInvoiceBackground).isEmpty();
        const auto invoice = GetInvoice();
        if (!invoice)
            return false;
        const auto read = ReadLayoutFileSettings(invoice->TemplateFile);
        // Overwritten even when nothing could be read, so the caller doesn't keep an earlier
        // template's presets.
        if (presets)
            *presets = read;
        return !BackgroundFile.isEmpty() && ReportTemplateFile::IsAcceptableFile(BackgroundFile);
    });
}

QuickInvoiceSettings InvoiceSetup::QuickInvoice(const InvoiceIncludeChoices& include, const InvoiceShowChoices& show,
                                                const InvoiceOptionChoices& options, const QString& layout)
{
    QuickInvoiceSettings s;
    bool kinds[6] = {};
    // A list of four kinds leaves the last two flags false, and entries past the sixth are
    // ignored.
    for (int i = 0; i < 6 && i < include.kinds.size(); ++i)
        kinds[i] = include.kinds.at(i);
    s.Checks = QuickInvoiceSettings::ChecksText(kinds);
    s.Title = show.title;
    s.SortBy = show.sortText;
    s.Layout = layout;
    s.Descriptions = show.descriptions;
    s.ShowJobPO = show.jobPO;
    s.JobNumPosition = show.jobPOPosition;
    s.PageBreaks = show.pageBreaks;
    // What the Options page shows, whether the defaults, a template or the
    // user set it.
    s.HasInvoiceOptions = true;
    s.IncludeClient = options.clientNames;
    s.OmitInvNumber = options.omitNumber;
    s.OmitInvDate = options.omitDate;
    s.OmitProjectTotals = options.omitProjectTotals;
    s.AmountDueLocation = options.amountDue;
    s.HeaderOnFirstPageOnly = options.headerFirstPage;
    s.IncludeRetainerActivity = show.retainerActivity;
    s.BackgroundFirstPageOnly = options.backgroundFirstPage;
    s.SubsortSubtotal = show.subtotal;
    s.Summarize = show.summarize;
    s.TimeExpenseSubtotal = show.timeExpenseSubtotal;
    return s;
}
