#pragma once

#include "core/QuickSettingsFile.h"

#include <QByteArray>
#include <QString>
#include <optional>

class QDomElement;
class ReportControl;

// A saved QuickReport setting: the options of a report set up in the report
// setup dialog, saved under a name as one small XML file ("Settings" element)
// in the QuickReports folder, and replayed later for new dates and a
// project. Dates and the project are never part of a setting.
class QuickReportSettings {
public:
    // Why a settings file gave no setting.
    using LoadError = QuickSettingsFile::LoadError;

    int Type = 0;
    // One character per entry criterion (time, expense, marked, unmarked,
    // invoice, invoiced entry, retainer fee, charged to retainer), "1" for
    // on; a ninth "1" offers archived projects too. A shorter text leaves
    // the criteria it does not reach as they are.
    QString Checks;
    QString Title;
    QString SortBy;
    // The layout template's name; "Default" or empty for the type's default.
    QString Layout;
    bool Output = false; // export to disk rather than view on screen
    bool CanExport = false;
    int Descriptions = 0;
    int ShowJobPO = 0;
    int JobNumPosition = 0;
    bool IncludeClient = false;
    // Written only when the setup dialog offered them; absent reads false.
    std::optional<bool> PageBreaks;
    std::optional<bool> HeaderOnFirstPageOnly;
    bool BackgroundFirstPageOnly = false;
    std::optional<bool> SubsortSubtotal;
    std::optional<bool> TimeExpenseSubtotal;

    // The ninth flag of Checks.
    [[nodiscard]] bool IncludeArchives() const;

    // The setting held by the document's root element, whatever its name;
    // a missing attribute reads as empty text (0, false).
    [[nodiscard]] static QuickReportSettings FromElement(const QDomElement& element);
    // Reads a settings file; nothing (and the reason in error) when the
    // file is missing, is no XML or has no root element.
    [[nodiscard]] static std::optional<QuickReportSettings> Load(const QString& file, LoadError* error = nullptr);
    // Writes the file whole or not at all, attributes in their fixed order.
    // False when it could not be written.
    bool Save(const QString& file) const;
    // As Save: empty when the file was written, else what the user is told
    // (the file named, the cause, what was kept).
    [[nodiscard]] QString SaveFailure(const QString& file) const;
    // The document text Save writes: an XML declaration and the "Settings"
    // element with its attributes in their fixed order; empty when a text
    // cannot be written as XML.
    [[nodiscard]] QByteArray ToXml() const;

    // The setting of a report as set up (its criteria, title, options);
    // the caller adds Layout, Output and CanExport.
    [[nodiscard]] static QuickReportSettings FromReport(const ReportControl& report);
    // Copies the setting into a report definition.
    void ApplyTo(ReportControl& report) const;

    // Where the layout template of the setting lies. Kind Default: no
    // template is asked for. Missing: the name is no bare file name of the
    // template folder, or the file is not there. Found: path is the file.
    enum class LayoutKind { Default, Found, Missing };
    struct LayoutFile {
        LayoutKind kind = LayoutKind::Default;
        QString path;
    };
    [[nodiscard]] static LayoutFile LayoutTemplate(const QString& templateFolder, const QString& layout);

    bool operator==(const QuickReportSettings&) const = default;
};
