#include "reports/window/items/ReportFonts.h"

#include <QHashFunctions>
#include <QStringList>
#include <unordered_map>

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
    struct Key {
        QString name;
        int size;
        int flags;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept { return qHashMulti(0, key.name, key.size, key.flags); }
    };
    thread_local std::unordered_map<Key, QFont, KeyHash> made;
    const int pixels = size < 1 ? 12 : size;
    Key key{name, pixels, (bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0)};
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
    // A layout names few fonts; names typed one after another are not kept
    // without end.
    if (made.size() >= 256)
        made.clear();
    made.emplace(std::move(key), font);
    return font;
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
