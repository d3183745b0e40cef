#include "reports/window/items/ReportFonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHashFunctions>
#include <QStringList>
#include <unordered_map>
#include <utility>

namespace ReportFonts {

namespace {

// Faces that stored layouts name but this system does not carry.
const QString kInstalledFamily = QStringLiteral("DejaVu Sans");

bool IsMappedName(const QString& name)
{
    static const QStringList mapped{QStringLiteral("Lucida Grande"), QStringLiteral("Helvetica"),
                                    QStringLiteral("Geneva"), QStringLiteral("System")};
    for (const QString& m : mapped) {
        if (QString::compare(m, name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A font as a layout names it.
struct FontKey {
    QString name;
    int size;
    int flags;
    bool operator==(const FontKey&) const = default;
};
struct FontKeyHash {
    size_t operator()(const FontKey& key) const noexcept { return qHashMulti(0, key.name, key.size, key.flags); }
};

// A layout names few fonts; names typed one after another are not kept
// without end.
constexpr size_t kKeptFonts = 256;
// Texts whose widths a thread keeps: a page's labels and amounts many times
// over, and not so many that a long report's distinct amounts fill memory.
constexpr qsizetype kKeptWidths = 8192;

// A font whose metrics do not depend on the device it was made for.
bool InPixels(const QFont& font)
{
    return font.pixelSize() > 0;
}

} // namespace

QString Family(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || IsMappedName(trimmed))
        return kInstalledFamily;
    return trimmed;
}

QString FullName(const QString& name, bool bold)
{
    const QString family = Family(name);
    return bold ? family + QStringLiteral(" Bold") : family;
}

QFont Font(const QString& name, int size, bool bold, bool italic, bool underline)
{
    // A font made once a thread is handed out again: its copies share what
    // the font database found for it, so a page of many columns in a few
    // fonts looks each font up once, not once a column.
    thread_local std::unordered_map<FontKey, QFont, FontKeyHash> made;
    const int pixels = size < 1 ? 12 : size;
    FontKey key{name, pixels, (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0)};
    if (const auto known = made.find(key); known != made.end())
        return known->second;
    QFont font(Family(name));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letters stay letters: no "fi" ligature on the page, so a printed or
    // saved report is searched and copied as it was written.
    font.setStyleStrategy(QFont::PreferNoShaping);
    if (made.size() >= kKeptFonts)
        made.clear();
    made.emplace(std::move(key), font);
    return font;
}

LineMetrics LineMetricsOf(const QString& name, int size, bool bold)
{
    thread_local std::unordered_map<FontKey, LineMetrics, FontKeyHash> measured;
    FontKey key{name, size, bold ? 1 : 0};
    if (const auto known = measured.find(key); known != measured.end())
        return known->second;
    const QFontMetricsF metrics(Font(name, size, bold));
    const LineMetrics line{metrics.height(), metrics.ascent()};
    if (measured.size() >= kKeptFonts)
        measured.clear();
    measured.emplace(std::move(key), line);
    return line;
}

namespace {

// The fonts a thread measured lately, each with its line height, and the
// widths of texts in them by font's place among them. A font is found by
// comparing it with each (most are copies of the very font Font handed out,
// which compare at once), not by hashing it: hashing a font hashes its
// family's name and every setting, for each text measured.
struct Measured {
    static constexpr qsizetype kFonts = 32;
    struct Kept {
        QFont font;
        double height = -1;
    };
    QList<Kept> fonts;
    qsizetype last = -1;
    QHash<std::pair<qsizetype, QString>, double> widths;

    // The font's place, kept anew when it is not among them (all let go
    // first when they are full).
    qsizetype Place(const QFont& font)
    {
        if (last >= 0 && fonts.at(last).font == font)
            return last;
        for (qsizetype at = 0; at < fonts.size(); ++at)
            if (fonts.at(at).font == font)
                return last = at;
        if (fonts.size() >= kFonts) {
            fonts.clear();
            widths.clear();
        }
        fonts.append({font, -1});
        return last = fonts.size() - 1;
    }
};

Measured& MeasuredHere()
{
    thread_local Measured measured;
    return measured;
}

} // namespace

double LineHeightOf(const QFont& font)
{
    if (!InPixels(font))
        return QFontMetricsF(font).height();
    Measured& measured = MeasuredHere();
    Measured::Kept& kept = measured.fonts[measured.Place(font)];
    if (kept.height < 0)
        kept.height = QFontMetricsF(font).height();
    return kept.height;
}

double AdvanceOf(const QFont& font, const QString& text)
{
    if (text.isEmpty() || !InPixels(font))
        return QFontMetricsF(font).horizontalAdvance(text);
    Measured& measured = MeasuredHere();
    std::pair<qsizetype, QString> key{measured.Place(font), text};
    if (const auto known = measured.widths.constFind(key); known != measured.widths.cend())
        return *known;
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    if (measured.widths.size() >= kKeptWidths)
        measured.widths.clear();
    measured.widths.insert(std::move(key), width);
    return width;
}

double SizeOf(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
}

void TakeSize(QFont& font, const QFont& sized)
{
    if (sized.pixelSize() > 0)
        font.setPixelSize(sized.pixelSize());
    else
        font.setPointSizeF(sized.pointSizeF());
}

} // namespace ReportFonts
