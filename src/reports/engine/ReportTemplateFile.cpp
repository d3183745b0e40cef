#include "reports/engine/ReportTemplateFile.h"

#include "app/StoredLocations.h"
#include "core/Locations.h"
#include "core/PageSetupText.h"
#include "core/UtilitiesFiles.h"
#include "core/UtilitiesNumbers.h"
#include "platform/SafeFile.h"
#include "reports/engine/ReportControl.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QPageLayout>
#include <QRectF>
#include <QStringView>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

namespace {

// Layout values beyond this are nonsense on any page; holding numbers to it
// keeps every conversion to int defined.
constexpr double kLargestValue = 1.0e9;

constexpr int kBase64LineLength = 76;

// The element names whose texts a template's elements share.
constexpr qsizetype kSharedNames = 8;

// The template document in bytes; nothing when they are no well-formed XML,
// carry a document type declaration or have no root element.
std::optional<ReportTemplateFile::Document> parse(const QByteArray& bytes)
{
    if (bytes.size() > ReportTemplateFile::kMaxTemplateBytes)
        return std::nullopt;
    QXmlStreamReader reader(bytes);
    // Names are taken as written: a template has no namespaces.
    reader.setNamespaceProcessing(false);
    ReportTemplateFile::Document document;
    // A template repeats a few element names many times over: each name's
    // text is made once and shared by its elements.
    QList<QString> names;
    const auto nameOf = [&names](QStringView name) -> QString {
        for (const QString& known : std::as_const(names)) {
            if (known == name)
                return known;
        }
        if (names.size() < kSharedNames)
            names.append(name.toString());
        return name.toString();
    };
    bool haveRoot = false;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // A template never declares anything; refusing the declaration
            // itself means no entity is ever expanded or fetched.
            return std::nullopt;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 1) {
                document.root = {reader.qualifiedName().toString(), reader.attributes()};
                haveRoot = true;
            } else if (depth == 2) {
                document.children.append({nameOf(reader.qualifiedName()), reader.attributes()});
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    if (reader.hasError() || !haveRoot)
        return std::nullopt;
    return document;
}

QString base64Lines(const QString& location)
{
    const QByteArray encoded = location.toUtf8().toBase64();
    QString lines;
    for (qsizetype at = 0; at < encoded.size(); at += kBase64LineLength) {
        if (at > 0)
            lines += QLatin1Char('\n');
        lines += QLatin1String(encoded.mid(at, kBase64LineLength));
    }
    return lines;
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QPageLayout localeDefaultPage()
{
    const QPageSize::PageSizeId paper =
        QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4;
    return QPageLayout(QPageSize(paper), QPageLayout::Portrait, QMarginsF());
}

QSize wholePage(const QPageLayout& layout)
{
    const QRectF full = layout.fullRect(QPageLayout::Point);
    return {ReportTemplateFile::WholePoints(full.width()), ReportTemplateFile::WholePoints(full.height())};
}

void hold(int& value, int low, int high)
{
    value = std::clamp(value, low, std::max(low, high));
}

// A non-empty value whose number lies outside low..high gets the nearest
// bound; values inside keep their text exactly.
void holdValue(LayoutNumber& value, int low, int high)
{
    if (value.IsEmpty())
        return;
    high = std::max(low, high);
    const double number = value.Number();
    if (number >= low && number <= high)
        return;
    const double held = std::isnan(number) ? low : std::clamp(number, double(low), double(high));
    value = ReportTemplateFile::WholePoints(held);
}

// True when the id's number fits an int: an item whose id does not is no
// item of any report.
bool fitsAnInt(const LayoutNumber& id)
{
    return Utilities::WholeVal(id.Text(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
        .has_value();
}

} // namespace

namespace ReportTemplateFile {

QString Element::Attribute(const QString& attributeName) const
{
    return attributes.value(attributeName).toString();
}

QString Element::Attribute(QLatin1StringView attributeName) const
{
    return attributes.value(attributeName).toString();
}

std::optional<Document> Load(const QString& path)
{
    // Only a regular file is read, and never past the bound: a FIFO would
    // block the open, and a device or a kernel file would never end.
    const SafeFile::BoundedRead read = SafeFile::ReadBounded(path, kMaxTemplateBytes);
    if (!read.Ok())
        return std::nullopt;
    return parse(read.bytes);
}

std::optional<Document> Parse(const QByteArray& bytes) { return parse(bytes); }

QList<FolderEntry> ScanFolder(const QString& folder)
{
    QList<FolderEntry> entries;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return entries;
    // A link out of the folder is neither listed nor read.
    for (const QString& path : Utilities::FilesInsideFolder(folder, QStringLiteral("*.xml"), QDir::Name)) {
        const QFileInfo file(path);
        const auto document = Load(file.absoluteFilePath());
        if (!document
            || document->root.Attribute(QStringLiteral("filetype")).compare(kFileType, Qt::CaseInsensitive) != 0)
            continue;
        // The leading number of the type; 0 when there is none or it is
        // no type at all (negative, or too large for one).
        const QString typeText = document->root.Attribute(QStringLiteral("reporttype")).trimmed();
        const int type = static_cast<int>(
            Utilities::WholeVal(typeText, 0, std::numeric_limits<int>::max()).value_or(0));
        entries.append({file.absoluteFilePath(), ReportTypeFromStored(type)});
    }
    return entries;
}

QStringList OfType(const QList<FolderEntry>& entries, ReportType type)
{
    QStringList files;
    for (const FolderEntry& entry : entries) {
        if (entry.type == type)
            files.append(entry.path);
    }
    return files;
}

QString DisplayName(const QString& path) { return QFileInfo(path).fileName().chopped(4); }

QString TooLargeToSave(const QString& path, qint64 bytes)
{
    const QLocale locale;
    // Whole kilobytes, rounded up, so a template a byte over the bound never
    // reads as the bound itself.
    const qint64 kilobytes = (bytes + 1023) / 1024;
    return QStringLiteral("The template \"%1\" was not saved: it would take %2 KB, more than the %3 KB a template "
                          "file may hold. Nothing was written; the file \"%4\" is as it was. Remove some fields or "
                          "drawn items and save again.")
        .arg(DisplayName(path), locale.toString(kilobytes), locale.toString(kMaxTemplateBytes / 1024),
             QDir::toNativeSeparators(path));
}

QString BackgroundReference(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QString absolute = cleanAbsolute(path);
    const QString folder = cleanAbsolute(Locations::DataFolder());
    if (absolute.startsWith(folder + QLatin1Char('/')))
        return base64Lines(QDir(folder).relativeFilePath(absolute));
    return base64Lines(StoredLocations::SaveInfo(absolute));
}

QString LogoReference(const QString& path)
{
    if (path.isEmpty())
        return {};
    return base64Lines(StoredLocations::SaveInfo(cleanAbsolute(path)));
}

QString DecodeReference(const QString& reference)
{
    // The decoder passes over line breaks and anything else that is no
    // Base64 character.
    return QString::fromUtf8(QByteArray::fromBase64(reference.toLatin1()));
}

bool ReferenceAvailable(const QString& location)
{
    return !location.isEmpty() && StoredLocations::FolderItemAvailable(location);
}

QString ResolveReference(const QString& location)
{
    if (location.isEmpty())
        return {};
    const QString path = StoredLocations::Resolve(location);
    // A NUL belongs only to the volume mark, which Resolve has taken off.
    if (path.contains(QChar(0)))
        return {};
    return path;
}

bool IsAcceptableFile(const QString& path)
{
    return SafeFile::IsBoundedRegularFile(path, kMaxReferencedFileBytes);
}

SafeFile::BoundedRead ReadReferencedFile(const QString& path)
{
    return SafeFile::ReadBounded(path, kMaxReferencedFileBytes);
}

int WholePoints(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, -kLargestValue, kLargestValue));
}

QSize PageSize(const QString& pageSetup)
{
    QPageLayout layout;
    if (PageSetupText::ToLayout(pageSetup, layout)) {
        const QSize page = wholePage(layout);
        if (page.width() >= 1 && page.height() >= 2)
            return page;
    }
    return wholePage(localeDefaultPage());
}

// The bounds, with W and H the page's width and height in points:
// - text sizes (FontSize, FieldSize, TitleSize, a field's "size" cell):
//   1 to the smaller of kMaxTextSize and H, except that a FieldSize,
//   TitleSize or field size of 0 stays 0: it stands for the default size
//   (fields take the field or column size, the title its usual size), and
//   the program writes it so for every field the user never sized;
// - ColumnTextLeading 1 to H; TitleLineSpacing and a field's "linespacing"
//   0 to H;
// - horizontal positions and widths (LeftMargin, BodyLabelLeft, TitleLeft,
//   TitleWidth, LogoLeft; column widths; field and draw item left and width)
//   0 to W;
// - vertical positions and heights (TitleTop, TitleHeight, LogoTop,
//   HeaderHeight, FooterHeight, FirstGroupOffset, InterProjectOffset; field
//   and draw item top and height) 0 to H; line widths (HeaderLineWidth,
//   field and draw item line widths) 0 to H;
// - a field's text offsets -W to W and -H to H;
// - header and footer together shorter than the page: the footer gives way
//   first, then the header;
// - LogoScale 1 to kMaxLogoScale with a logo, 0 to it without one.
// Empty cells stay empty, and a cell inside its bounds keeps its text.
void ClampLayout(ReportControl& report)
{
    const QSize page = PageSize(report.Page.PageSetupString);
    const int w = page.width();
    const int h = page.height();
    const int maxText = std::min(kMaxTextSize, h);

    hold(report.Page.FontSize, 1, maxText);
    for (int* size : {&report.Page.FieldSize, &report.Page.TitleSize}) {
        if (*size != 0)
            hold(*size, 1, maxText);
    }
    hold(report.Page.ColumnTextLeading, 1, h);
    hold(report.Page.TitleLineSpacing, 0, h);
    for (int* x : {&report.Page.LeftMargin, &report.Page.BodyLabelLeft, &report.Page.TitleLeft, &report.Page.TitleWidth, &report.Page.LogoLeft})
        hold(*x, 0, w);
    for (int* y : {&report.Page.TitleTop, &report.Page.TitleHeight, &report.Page.LogoTop, &report.Page.HeaderHeight, &report.Page.FooterHeight,
                   &report.Page.FirstGroupOffset, &report.Page.InterProjectOffset, &report.Page.HeaderLineWidth})
        hold(*y, 0, h);
    hold(report.Page.FooterHeight, 0, h - 1 - report.Page.HeaderHeight);
    hold(report.Page.HeaderHeight, 0, h - 1 - report.Page.FooterHeight);
    hold(report.Page.LogoScale, report.Page.LogoFile.isEmpty() ? 0 : 1, kMaxLogoScale);

    ReportLayout& layout = report.Layout();
    layout.columns.removeIf([](const GridColumnSpec& column) { return !fitsAnInt(column.id); });
    layout.fields.removeIf([](const FieldSpec& field) { return !fitsAnInt(field.id); });
    for (GridColumnSpec& column : layout.columns)
        holdValue(column.width, 0, w);
    const LayoutNumber margin = report.Page.LeftMargin;
    if (!layout.gridLeft.IsEmpty() && layout.gridLeft != margin)
        layout.gridLeft = margin;

    for (FieldSpec& field : layout.fields) {
        holdValue(field.left, 0, w);
        holdValue(field.top, 0, h);
        holdValue(field.width, 0, w);
        holdValue(field.height, 0, h);
        if (field.size.Number() != 0)
            holdValue(field.size, 1, maxText);
        holdValue(field.lineWidth, 0, h);
        holdValue(field.horzTextOffset, -w, w);
        holdValue(field.vertTextOffset, -h, h);
        holdValue(field.lineSpacing, 0, h);
    }

    for (DrawItemSpec& item : layout.drawItems) {
        holdValue(item.left, 0, w);
        holdValue(item.top, 0, h);
        holdValue(item.width, 0, w);
        holdValue(item.height, 0, h);
        holdValue(item.lineWidth, 0, h);
    }
}

} // namespace ReportTemplateFile
