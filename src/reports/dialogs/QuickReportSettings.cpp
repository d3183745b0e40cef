#include "reports/dialogs/QuickReportSettings.h"

#include "core/QuickSettingsFile.h"
#include "core/WriteFailure.h"
#include "reports/engine/ReportControl.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <array>

namespace {

int quickReportNumber(const QString& text) { return QuickSettingsFile::LeadingNumber(text); }
bool quickReportFlag(const QString& text) { return QuickSettingsFile::Flag(text); }
QString quickReportBoolText(bool value) { return QuickSettingsFile::FlagText(value); }

// The report's eight entry criteria in the order of the "checks" text.
std::array<bool*, 8> quickReportCriteria(ReportControl& report)
{
    return {&report.IncludeTime,      &report.IncludeExpenses,        &report.IncludeMarked,
            &report.IncludeUnmarked,  &report.IncludeInvoices,        &report.IncludeInvoicedEntries,
            &report.IncludeRetainers, &report.IncludeAppliedToRetainer};
}

} // namespace

bool QuickReportSettings::IncludeArchives() const { return Checks.size() >= 9 && Checks.at(8) == u'1'; }

QuickReportSettings QuickReportSettings::FromElement(const QDomElement& element)
{
    QuickReportSettings s;
    const auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    const auto optionalBool = [&](const char* name) -> std::optional<bool> {
        if (!element.hasAttribute(QLatin1String(name)))
            return std::nullopt;
        return quickReportNumber(text(name)) != 0;
    };
    s.Type = quickReportNumber(text("Type"));
    s.Checks = text("checks");
    s.Title = text("Title");
    s.SortBy = text("SortBy");
    s.Layout = text("Layout");
    s.Output = quickReportFlag(text("Output"));
    s.CanExport = quickReportFlag(text("CanExport"));
    s.Descriptions = quickReportNumber(text("Descriptions"));
    s.ShowJobPO = quickReportNumber(text("ShowJobPO"));
    s.JobNumPosition = quickReportNumber(text("JobNumPosition"));
    s.IncludeClient = quickReportFlag(text("IncludeClient"));
    s.PageBreaks = optionalBool("PageBreaks");
    s.HeaderOnFirstPageOnly = element.hasAttribute(QStringLiteral("HeaderOnFirstPageOnly"))
                                  ? std::optional<bool>(quickReportFlag(text("HeaderOnFirstPageOnly")))
                                  : std::nullopt;
    s.BackgroundFirstPageOnly = quickReportFlag(text("BackgroundFirstPageOnly"));
    s.SubsortSubtotal = optionalBool("SubsortSubtotal");
    s.TimeExpenseSubtotal = optionalBool("TimeExpenseSubtotal");
    return s;
}

std::optional<QuickReportSettings> QuickReportSettings::Load(const QString& file, LoadError* error)
{
    const auto doc = QuickSettingsFile::Load(file, error);
    if (!doc)
        return std::nullopt;
    return FromElement(doc->documentElement());
}

QByteArray QuickReportSettings::ToXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Settings"));
    xml.writeAttribute(QStringLiteral("Type"), QString::number(Type));
    xml.writeAttribute(QStringLiteral("checks"), Checks);
    xml.writeAttribute(QStringLiteral("Title"), Title);
    xml.writeAttribute(QStringLiteral("SortBy"), SortBy);
    xml.writeAttribute(QStringLiteral("Layout"), Layout);
    xml.writeAttribute(QStringLiteral("Output"), quickReportBoolText(Output));
    xml.writeAttribute(QStringLiteral("CanExport"), quickReportBoolText(CanExport));
    xml.writeAttribute(QStringLiteral("Descriptions"), QString::number(Descriptions));
    xml.writeAttribute(QStringLiteral("ShowJobPO"), QString::number(ShowJobPO));
    xml.writeAttribute(QStringLiteral("JobNumPosition"), QString::number(JobNumPosition));
    xml.writeAttribute(QStringLiteral("IncludeClient"), quickReportBoolText(IncludeClient));
    if (PageBreaks)
        xml.writeAttribute(QStringLiteral("PageBreaks"), quickReportBoolText(*PageBreaks));
    if (HeaderOnFirstPageOnly)
        xml.writeAttribute(QStringLiteral("HeaderOnFirstPageOnly"), quickReportBoolText(*HeaderOnFirstPageOnly));
    xml.writeAttribute(QStringLiteral("BackgroundFirstPageOnly"), quickReportBoolText(BackgroundFirstPageOnly));
    if (SubsortSubtotal)
        xml.writeAttribute(QStringLiteral("SubsortSubtotal"), quickReportBoolText(*SubsortSubtotal));
    if (TimeExpenseSubtotal)
        xml.writeAttribute(QStringLiteral("TimeExpenseSubtotal"), quickReportBoolText(*TimeExpenseSubtotal));
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError())
        return {};
    return bytes;
}

namespace {

// Writes the bytes whole or not at all; why it failed, empty when written.
QString writeReportSettings(const QString& file, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QStringLiteral("the settings could not be put into words");
    return WriteFailure::SaveWhole(file, bytes);
}

} // namespace

bool QuickReportSettings::Save(const QString& file) const { return writeReportSettings(file, ToXml()).isEmpty(); }

QString QuickReportSettings::SaveFailure(const QString& file) const
{
    const bool existed = QFileInfo::exists(file);
    const QString cause = writeReportSettings(file, ToXml());
    if (cause.isEmpty())
        return {};
    return WriteFailure::Text(QStringLiteral("There is a problem creating the QuickReport settings file."),
                              {{QStringLiteral("QuickReport settings file"), file}}, cause,
                              existed ? QStringLiteral("Nothing was saved: the file keeps the settings it held before.")
                                      : QStringLiteral("Nothing was saved."));
}

QuickReportSettings QuickReportSettings::FromReport(const ReportControl& report)
{
    QuickReportSettings s;
    s.Type = StoredNumber(report.RType);
    for (bool flag : {report.IncludeTime, report.IncludeExpenses, report.IncludeMarked, report.IncludeUnmarked,
                      report.IncludeInvoices, report.IncludeInvoicedEntries, report.IncludeRetainers,
                      report.IncludeAppliedToRetainer})
        s.Checks += flag ? u'1' : u'0';
    s.Title = report.Title();
    s.SortBy = report.SubSortCol;
    s.Descriptions = report.DescriptionsSetting;
    s.ShowJobPO = report.JobPODisplaySetting;
    s.JobNumPosition = report.POJobPositionSetting;
    s.IncludeClient = report.DisplayClientInProjectNames;
    s.PageBreaks = report.PageBreaksAfterSubtotals;
    s.HeaderOnFirstPageOnly = report.Page.HeaderOnFirstPageOnly;
    s.BackgroundFirstPageOnly = report.Page.BackgroundOnFirstPageOnly;
    s.SubsortSubtotal = report.SubtotalOnSubsort;
    s.TimeExpenseSubtotal = report.ShowTimeExpenseSubtotals;
    return s;
}

void QuickReportSettings::ApplyTo(ReportControl& report) const
{
    const auto criteria = quickReportCriteria(report);
    for (qsizetype i = 0; i < Checks.size() && i < static_cast<qsizetype>(criteria.size()); ++i)
        *criteria[static_cast<std::size_t>(i)] = Checks.at(i) == u'1';
    report.PageBreaksAfterSubtotals = PageBreaks.value_or(false);
    report.Title(Title);
    report.RType = ReportTypeFromStored(Type).value_or(report.RType);
    report.DescriptionsSetting = Descriptions;
    report.JobPODisplaySetting = ShowJobPO;
    report.POJobPositionSetting = JobNumPosition;
    report.SubSortCol = SortBy;
    report.SubtotalOnSubsort = SubsortSubtotal.value_or(false);
    report.ShowTimeExpenseSubtotals = TimeExpenseSubtotal.value_or(false);
    report.DisplayClientInProjectNames = IncludeClient;
    report.Page.BackgroundOnFirstPageOnly = BackgroundFirstPageOnly;
    report.Page.HeaderOnFirstPageOnly = HeaderOnFirstPageOnly.value_or(false);
}

QuickReportSettings::LayoutFile QuickReportSettings::LayoutTemplate(const QString& templateFolder,
                                                                    const QString& layout)
{
    if (layout.isEmpty() || layout == QLatin1String("Default"))
        return {};
    LayoutFile missing{LayoutKind::Missing, {}};
    // Only a bare file name of the template folder is taken.
    if (templateFolder.isEmpty() || layout.contains(u'/') || layout.contains(u'\\') || layout.startsWith(u'.') ||
        layout.contains(QChar(0)))
        return missing;
    const QDir folder(templateFolder);
    if (!folder.exists())
        return missing;
    const QFileInfo file(folder.filePath(layout + QStringLiteral(".xml")));
    if (!file.isFile())
        return missing;
    const QString canonicalFolder = QFileInfo(templateFolder).canonicalFilePath();
    const QString canonicalFile = file.canonicalFilePath();
    if (canonicalFolder.isEmpty() || QFileInfo(canonicalFile).absolutePath() != canonicalFolder)
        return missing;
    return {LayoutKind::Found, file.absoluteFilePath()};
}
