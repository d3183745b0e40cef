/*
 * Checks typed texts and sizes custom fields from their line count.
 */
#include "reports/window/LayoutTexts.h"

#include <QRegularExpression>
#include <QtMath>
#include <algorithm>

namespace LayoutTexts {

std::optional<QString> NewText(const QString& current, const QString& answer)
{
    const QString text = answer.trimmed();
    if (text.isEmpty() || text.compare(current.trimmed(), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

int LineCount(const QString& text)
{
    // CR LF comes first, so the pair counts as one line end.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return static_cast<int>(text.split(lineEnd).size());
}

int CustomFieldHeight(int textSize, const QString& text)
{
    // Size 12 with two lines gives 24 x 1.4 = 33.6, so 34.
    return qRound(1.4 * std::max(textSize * LineCount(text), textSize));
}

} // namespace LayoutTexts
