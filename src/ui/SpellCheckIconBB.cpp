/*
 * Supplies a tool button's picture and sets it when the button is first shown. The picture is
 * loaded from a file, or painted when that fails, and one copy serves all buttons.
 */
#include "ui/SpellCheckIconBB.h"

#include "core/Locations.h"

#include <QDir>
#include <QPainter>

namespace {

// "abc" over a short red underline: the mark of a spelling check.
QPixmap drawnSpellcheck()
{
    QPixmap picture(14, 14);
    // A new QPixmap holds undefined pixels, so it is cleared before painting.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    QFont font = p.font();
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 14, 10), Qt::AlignCenter, QStringLiteral("abc"));
    p.setPen(QColor(255, 0, 0));
    p.drawLine(1, 12, 12, 12);
    return picture;
}

} // namespace

SpellCheckIconBB::SpellCheckIconBB(QWidget* parent) : QToolButton(parent)
{
    setAutoRaise(false);
}

QPixmap SpellCheckIconBB::spellcheck()
{
    // Initialized once for the life of the program, so a failed load is not retried.
    static const QPixmap picture = [] {
        QPixmap loaded(QDir(Locations::ResourcesFolder()).filePath(QStringLiteral("spellcheck.png")));
        return loaded.isNull() ? drawnSpellcheck() : loaded;
    }();
    return picture;
}

void SpellCheckIconBB::showEvent(QShowEvent* event)
{
    QToolButton::showEvent(event);
    if (m_opened)
        return;
    m_opened = true;
    setIcon(QIcon(spellcheck()));
    emit Open();
}
