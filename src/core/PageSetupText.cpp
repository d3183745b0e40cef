#include "core/PageSetupText.h"

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>

namespace {

const QString kTag = QStringLiteral("qm-page-setup");

} // namespace

namespace PageSetupText {

QPageSize::PageSizeId LocalePaper()
{
    // The C locale (a plain POSIX environment) names no country and takes
    // the paper of the program's home market.
    const QLocale locale;
    return locale.language() == QLocale::C || locale.measurementSystem() == QLocale::ImperialUSSystem
               ? QPageSize::Letter
               : QPageSize::A4;
}

// "qm-page-setup;<width>x<height>;<portrait|landscape>;<left>,<top>,<right>,<bottom>",
// every measure in points.
QString FromLayout(const QPageLayout& layout)
{
    const QSizeF paper = layout.pageSize().size(QPageSize::Point);
    const QMarginsF m = layout.margins(QPageLayout::Point);
    return QStringLiteral("%1;%2x%3;%4;%5,%6,%7,%8")
        .arg(kTag)
        .arg(paper.width())
        .arg(paper.height())
        .arg(layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
        .arg(m.left())
        .arg(m.top())
        .arg(m.right())
        .arg(m.bottom());
}

bool ToLayout(const QString& text, QPageLayout& layout)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(';'));
    if (parts.size() != 4 || parts[0] != kTag)
        return false;
    const QStringList size = parts[1].split(QLatin1Char('x'));
    const QStringList margins = parts[3].split(QLatin1Char(','));
    if (size.size() != 2 || margins.size() != 4)
        return false;
    bool ok = true;
    auto number = [&ok](const QString& s) {
        bool good = false;
        const double value = s.toDouble(&good);
        ok = ok && good && value >= 0 && value < 100000;
        return value;
    };
    const QSizeF paper(number(size[0]), number(size[1]));
    const QMarginsF m(number(margins[0]), number(margins[1]), number(margins[2]), number(margins[3]));
    // Margins that leave no room for a page are not a page setup.
    if (!ok || paper.isEmpty() || m.left() + m.right() >= paper.width() || m.top() + m.bottom() >= paper.height()
        || (parts[2] != QLatin1String("portrait") && parts[2] != QLatin1String("landscape")))
        return false;
    const auto orientation = parts[2] == QLatin1String("landscape") ? QPageLayout::Landscape : QPageLayout::Portrait;
    QPageLayout read(QPageSize(paper, QPageSize::Point), orientation, QMarginsF(), QPageLayout::Point);
    if (!read.setMargins(m))
        return false;
    layout = read;
    return true;
}

QPageLayout PrintedPage(const QString& text)
{
    QPageLayout layout;
    if (ToLayout(text, layout) && layout.fullRectPoints().height() > 1 && layout.fullRectPoints().width() > 0) {
        layout.setMargins(QMarginsF());
        return layout;
    }
    return QPageLayout(QPageSize(LocalePaper()), QPageLayout::Portrait, QMarginsF());
}

} // namespace PageSetupText
