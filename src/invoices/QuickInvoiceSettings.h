#pragma once

#include "core/QuickSettingsFile.h"

#include <QString>
#include <optional>

class QDomElement;

// A saved QuickInvoice: the choices of an invoice set up in the invoice
// setup window, saved under a name as one small XML file (a "Settings"
// element whose attributes hold the choices) in the QuickInvoice folder,
// and replayed later for another client, projects and period. The client,
// projects, period, number, date and description are never part of it.
class QuickInvoiceSettings {
public:
    // Why a settings file gave no setting.
    using LoadError = QuickSettingsFile::LoadError;

    // The largest settings file that is read at all.
    static constexpr qint64 kMaxFileBytes = QuickSettingsFile::kMaxFileBytes;
    // The longest name the name prompt takes.
    static constexpr int kMaxNameLength = 32;

    // Six characters, "1" for on: time, expense, marked and unmarked
    // entries, billing retainer entries, items applied to a retainer. A
    // shorter text sets only the kinds it reaches (see Include).
    QString Checks;
    QString Title;
    QString SortBy;
    // The layout's pop-up text: "Default" or a template's name.
    QString Layout;
    int Descriptions = 0;
    int ShowJobPO = 0;
    int JobNumPosition = 0;
    bool PageBreaks = false;
    // The invoice's own options; written only while HasInvoiceOptions is
    // set (the setup had its invoice), read as false and 0 when absent.
    bool HasInvoiceOptions = false;
    bool IncludeClient = false;
    bool OmitInvNumber = false;
    bool OmitInvDate = false;
    bool OmitProjectTotals = false;
    int AmountDueLocation = 0;
    bool HeaderOnFirstPageOnly = false;
    bool IncludeRetainerActivity = false;
    bool BackgroundFirstPageOnly = false;
    // Written only when the matching box was offered; absent reads as none.
    std::optional<bool> SubsortSubtotal;
    bool Summarize = false;
    std::optional<bool> TimeExpenseSubtotal;

    // Kind 0 to 5 of Checks: whether it is included, or none when the text
    // does not reach it.
    [[nodiscard]] std::optional<bool> Include(int kind) const;
    // The Checks text of six kinds.
    [[nodiscard]] static QString ChecksText(const bool (&kinds)[6]);

    // The setting held by the element, whatever its name: attributes are
    // looked up by name; PageBreaks, SubsortSubtotal and TimeExpenseSubtotal
    // are numbers (not 0 is true), every other flag is true only for "1";
    // missing numbers read 0, missing texts empty. OmitProjectTotals falls
    // back on the misspelt "OmitProjectTotatls" of older files.
    [[nodiscard]] static QuickInvoiceSettings FromElement(const QDomElement& element);
    // Reads a settings file of at most kMaxFileBytes; nothing (and the
    // reason in error) when it is missing, too large, no XML or has no root.
    [[nodiscard]] static std::optional<QuickInvoiceSettings> Load(const QString& file, LoadError* error = nullptr);
    // The document text: an XML declaration and the "Settings" element
    // with its attributes in their fixed order.
    [[nodiscard]] QByteArray ToXml() const;
    // Writes the file whole or not at all; false when it could not be.
    bool Save(const QString& file) const;
    // As Save: empty when the file was written, else what the user is told
    // (the settings file, why it could not be written, what was kept).
    [[nodiscard]] QString SaveFailure(const QString& file) const;

    // Why a typed name cannot name a settings file, or empty when it can:
    // a name is refused as a whole when it is empty, longer than
    // kMaxNameLength, starts with "." or holds "/", "\", NUL or another
    // control character.
    [[nodiscard]] static QString NameProblem(const QString& name);
    // The settings file of the name directly inside the folder, "name.xml";
    // empty when the name is refused, the folder is missing, or an entry of
    // that name exists that is not a plain file.
    [[nodiscard]] static QString SettingsFile(const QString& folder, const QString& name);

    bool operator==(const QuickInvoiceSettings&) const = default;
};
