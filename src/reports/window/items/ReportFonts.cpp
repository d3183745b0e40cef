#include "reports/window/items/ReportFonts.h"

#include <QStringList>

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
    QFont font(Family(name));
    font.setPixelSize(size < 1 ? 12 : size);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Letters stay letters: no "fi" ligature on the page, so a printed or
    // saved report is searched and copied as it was written.
    font.setStyleStrategy(QFont::PreferNoShaping);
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
