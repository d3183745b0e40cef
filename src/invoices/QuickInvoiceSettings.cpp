/*
 * Converts QuickInvoice settings between the attributes of one XML element and a plain value, and
 * keeps them in files. Loading goes through QuickSettingsFile and then FromElement; both ways of
 * saving build the bytes with ToXml and hand them to one write helper. Options that a file may
 * lack are remembered as absent, so that saving leaves them out again instead of writing them as
 * false. File names are made from user-chosen names only after those pass a check.
 */
#include "invoices/QuickInvoiceSettings.h"

#include "core/QuickSettingsFile.h"
#include "core/WriteFailure.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace {

int quickInvoiceNumber(const QString& text) { return QuickSettingsFile::LeadingNumber(text); }
bool quickInvoiceFlag(const QString& text) { return QuickSettingsFile::Flag(text); }
QString quickInvoiceBoolText(bool value) { return QuickSettingsFile::FlagText(value); }

} // namespace

// The kind is a position in Checks, counted from 0, and only the character "1" means on. With
// Checks "101", kind 1 gives false, kind 2 gives true and kind 3 gives no value, as does every
// kind when Checks is empty.
std::optional<bool> QuickInvoiceSettings::Include(int kind) const
{
    if (kind < 0 || kind >= Checks.size())
        return std::nullopt;
    return Checks.at(kind) == u'1';
}

QString QuickInvoiceSettings::ChecksText(const bool (&kinds)[6])
{
    // Include looks kinds up by position, so each flag must add exactly one character, in array
    // order, and that must be "1" for true.
    QString text;
    for (bool on : kinds)
        text += quickInvoiceBoolText(on);
    return text;
}

QuickInvoiceSettings QuickInvoiceSettings::FromElement(const QDomElement& element)
{
    QuickInvoiceSettings s;
    // A missing attribute reads as an empty string, so nothing here fails: an element without
    // attributes still gives a full set of values.
    const auto text = [&](const char* name) { return element.attribute(QLatin1String(name)); };
    const auto optionalNumberFlag = [&](const char* name) -> std::optional<bool> {
        // Keeps "not in the file" apart from "off": no attribute gives no value, "0" gives false
        // and any other number gives true.
        if (!element.hasAttribute(QLatin1String(name)))
            return std::nullopt;
        return quickInvoiceNumber(text(name)) != 0;
    };
    s.Checks = text("checks");
    s.Title = text("Title");
    s.SortBy = text("SortBy");
    s.Layout = text("Layout");
    s.Descriptions = quickInvoiceNumber(text("Descriptions"));
    s.ShowJobPO = quickInvoiceNumber(text("ShowJobPO"));
    s.JobNumPosition = quickInvoiceNumber(text("JobNumPosition"));
    s.PageBreaks = quickInvoiceNumber(text("PageBreaks")) != 0;
    // One of these attributes is enough, even an empty one, and the older misspelling counts too.
    // A file holding just OmitInvDate therefore gets all six options when saved again.
    s.HasInvoiceOptions = false;
    for (const char* name : {"IncludeClient", "OmitInvNumber", "OmitInvDate", "OmitProjectTotals",
                             "OmitProjectTotatls", "AmountDueLocation", "HeaderOnFirstPageOnly"})
        s.HasInvoiceOptions = s.HasInvoiceOptions || element.hasAttribute(QLatin1String(name));
    s.IncludeClient = quickInvoiceFlag(text("IncludeClient"));
    s.OmitInvNumber = quickInvoiceFlag(text("OmitInvNumber"));
    s.OmitInvDate = quickInvoiceFlag(text("OmitInvDate"));
    // Older settings files spell this one "OmitProjectTotatls"; that name
    // counts only where the right one is missing or empty.
    const QString omitTotals = text("OmitProjectTotals");
    // With "0" under the right name and "1" under the old one, the "0" wins because it is not
    // empty.
    s.OmitProjectTotals = quickInvoiceFlag(omitTotals.isEmpty() ? text("OmitProjectTotatls") : omitTotals);
    s.AmountDueLocation = quickInvoiceNumber(text("AmountDueLocation"));
    s.HeaderOnFirstPageOnly = quickInvoiceFlag(text("HeaderOnFirstPageOnly"));
    s.IncludeRetainerActivity = quickInvoiceFlag(text("IncludeRetainerActivity"));
    s.BackgroundFirstPageOnly = quickInvoiceFlag(text("BackgroundFirstPageOnly"));
    s.SubsortSubtotal = optionalNumberFlag("SubsortSubtotal");
    s.Summarize = quickInvoiceFlag(text("Summarize"));
    s.TimeExpenseSubtotal = optionalNumberFlag("TimeExpenseSubtotal");
    return s;
}

std::optional<QuickInvoiceSettings> QuickInvoiceSettings::Load(const QString& file, LoadError* error)
{
    // The error is filled in by the file reader alone. A document that loads but has no element
    // still gives settings, with empty texts.
    const auto doc = QuickSettingsFile::Load(file, error);
    if (!doc)
        return std::nullopt;
    return FromElement(doc->documentElement());
}

QByteArray QuickInvoiceSettings::ToXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("Settings"));
    xml.writeAttribute(QStringLiteral("checks"), Checks);
    xml.writeAttribute(QStringLiteral("Title"), Title);
    xml.writeAttribute(QStringLiteral("SortBy"), SortBy);
    xml.writeAttribute(QStringLiteral("Layout"), Layout);
    xml.writeAttribute(QStringLiteral("Descriptions"), QString::number(Descriptions));
    xml.writeAttribute(QStringLiteral("ShowJobPO"), QString::number(ShowJobPO));
    xml.writeAttribute(QStringLiteral("JobNumPosition"), QString::number(JobNumPosition));
    // Written as a flag but read back as a number, like the two optional subtotals, so the flag
    // text for false must read as 0 and the one for true must not.
    xml.writeAttribute(QStringLiteral("PageBreaks"), quickInvoiceBoolText(PageBreaks));
    // Left out as a group, so that reading the result finds none of the names and
    // HasInvoiceOptions stays false. The misspelled name is read but not written.
    if (HasInvoiceOptions) {
        xml.writeAttribute(QStringLiteral("IncludeClient"), quickInvoiceBoolText(IncludeClient));
        xml.writeAttribute(QStringLiteral("OmitInvNumber"), quickInvoiceBoolText(OmitInvNumber));
        xml.writeAttribute(QStringLiteral("OmitInvDate"), quickInvoiceBoolText(OmitInvDate));
        xml.writeAttribute(QStringLiteral("OmitProjectTotals"), quickInvoiceBoolText(OmitProjectTotals));
        xml.writeAttribute(QStringLiteral("AmountDueLocation"), QString::number(AmountDueLocation));
        xml.writeAttribute(QStringLiteral("HeaderOnFirstPageOnly"), quickInvoiceBoolText(HeaderOnFirstPageOnly));
    }
    xml.writeAttribute(QStringLiteral("IncludeRetainerActivity"), quickInvoiceBoolText(IncludeRetainerActivity));
    xml.writeAttribute(QStringLiteral("BackgroundFirstPageOnly"), quickInvoiceBoolText(BackgroundFirstPageOnly));
    // An unset value writes no attribute, which reads back as unset rather than false.
    if (SubsortSubtotal)
        xml.writeAttribute(QStringLiteral("SubsortSubtotal"), quickInvoiceBoolText(*SubsortSubtotal));
    xml.writeAttribute(QStringLiteral("Summarize"), quickInvoiceBoolText(Summarize));
    if (TimeExpenseSubtotal)
        xml.writeAttribute(QStringLiteral("TimeExpenseSubtotal"), quickInvoiceBoolText(*TimeExpenseSubtotal));
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

namespace {

// Writes the bytes whole or not at all; the cause of a failure, empty when
// the file was written.
QString writeSettings(const QString& file, const QByteArray& bytes)
{
    // SettingsFile answers an empty path for a refused name, so such a name ends here as an
    // ordinary save failure.
    if (file.isEmpty())
        return QStringLiteral("no file was named");
    return WriteFailure::SaveWhole(file, bytes);
}

} // namespace

// Tells only whether the write succeeded; SaveFailure also gives the reason.
bool QuickInvoiceSettings::Save(const QString& file) const { return writeSettings(file, ToXml()).isEmpty(); }

QString QuickInvoiceSettings::SaveFailure(const QString& file) const
{
    // This does the saving itself and is no query about an earlier Save: calling both writes the
    // file twice. An empty answer means that the file was written.
    const QString cause = writeSettings(file, ToXml());
    if (cause.isEmpty())
        return {};
    // The file is looked for after the failed write, so finding it means that earlier settings are
    // still there.
    return WriteFailure::Text(QStringLiteral("There is a problem creating the QuickInvoice settings file."),
                              {{QStringLiteral("QuickInvoice settings file"), file}}, cause,
                              QFileInfo::exists(file) ? QStringLiteral("Nothing was saved: the file keeps the settings "
                                                                       "it held before.")
                                                      : QStringLiteral("Nothing was saved."));
}

QString QuickInvoiceSettings::NameProblem(const QString& name)
{
    bool control = false;
    // The category test adds the control characters from 0x80 to 0x9f to the two ranges compared
    // by value.
    for (const QChar c : name)
        control = control || c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
    // Both slashes are refused so that the name stays a single file inside its folder, and the
    // leading dot rule also excludes "." and "..". The length counts UTF-16 units, so an emoji
    // outside the basic plane uses two.
    if (name.isEmpty() || name.size() > kMaxNameLength || name.startsWith(u'.') || name.contains(u'/') ||
        name.contains(u'\\') || control)
        return QStringLiteral("A QuickInvoice name must have from 1 to %1 characters, cannot start with \".\" and "
                              "cannot hold \"/\", \"\\\" or control characters. Please choose another name.")
            .arg(kMaxNameLength);
    return {};
}

QString QuickInvoiceSettings::SettingsFile(const QString& folder, const QString& name)
{
    // The path is built only for an accepted name; callers must take an empty answer as "no file".
    return NameProblem(name).isEmpty() ? QuickSettingsFile::FileInFolder(folder, name) : QString();
}
