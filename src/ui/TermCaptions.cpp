/*
 * Swaps the first "project" in a caption for the configured word.
 */
#include "ui/TermCaptions.h"

#include "core/HoursAndMoney.h"

namespace TermCaptions {

QString WithProjectWord(const QString& caption)
{
    static const QString word = QStringLiteral("project");
    const qsizetype at = caption.indexOf(word, 0, Qt::CaseInsensitive);
    if (at < 0)
        return caption;
    QString shown = caption;
    // The first letter alone decides the capital: "PROJECT" asks for the same form as "Project".
    shown.replace(at, word.size(), Globals::ProjStr(caption.at(at).isUpper() ? 1 : 0));
    return shown;
}

} // namespace TermCaptions
