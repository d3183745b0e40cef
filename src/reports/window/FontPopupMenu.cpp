/*
 * Fills a combo box with font families and selects rows by name, ignoring letter case. Fill
 * translates the name through ReportFonts before looking; SetFont compares it untranslated.
 */
#include "reports/window/FontPopupMenu.h"

#include "core/Trail.h"
#include "reports/window/items/ReportFonts.h"

#include <QFontDatabase>

FontPopupMenu::FontPopupMenu(QWidget* parent) : QComboBox(parent) {}

void FontPopupMenu::init(const QString& font, bool)
{
    Fill(font, QFontDatabase::families());
}

void FontPopupMenu::Fill(const QString& font, const QStringList& families)
{
    Trail("FontPopupMenu.init", [&] {
        // Clearing, adding the first row and the final selection can each change the current
        // index, so one call may raise currentIndexChanged several times.
        clear();
        const QString wanted = ReportFonts::Family(font);
        int found = -1;
        for (const QString& family : families) {
            if (family.isEmpty())
                continue;
            addItem(family);
            // The row comes from count(), not the position in families, since empty names are
            // skipped: for "", "Arial" the match is row 0.
            if (family.compare(wanted, Qt::CaseInsensitive) == 0)
                found = count() - 1;
        }
        setCurrentIndex(found >= 0 ? found : (count() > 0 ? 0 : -1));
    });
}

void FontPopupMenu::SetFont(const QString& font)
{
    for (int row = 0; row < count(); ++row) {
        if (itemText(row).compare(font, Qt::CaseInsensitive) == 0) {
            setCurrentIndex(row);
            return;
        }
    }
}

void FontPopupMenu::mousePressEvent(QMouseEvent* event)
{
    // Emitted ahead of the base handler, which opens the list, so directly connected slots finish
    // first.
    emit MouseDown();
    QComboBox::mousePressEvent(event);
}
