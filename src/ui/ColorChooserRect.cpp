/*
 * A press on the swatch asks for a colour through the picker that was set, or else through
 * QColorDialog.
 */
#include "ui/ColorChooserRect.h"

#include "core/Trail.h"

#include <QColorDialog>
#include <QMouseEvent>

ColorChooserRect::ColorChooserRect(QWidget* parent) : RectangleCanvas(parent) {}

void ColorChooserRect::ChooseColor()
{
    if (Prompt.isEmpty())
        Prompt = QStringLiteral("Select a color");
    QColor c = DefaultColor;
    bool confirmed = false;
    if (m_picker) {
        confirmed = m_picker(c, Prompt, this);
    } else {
        const QColor chosen = QColorDialog::getColor(c, this, Prompt);
        // A cancelled dialog returns an invalid colour; the fill then stays and no signal is sent.
        confirmed = chosen.isValid();
        if (confirmed)
            c = chosen;
    }
    if (!confirmed)
        return;
    FillColor(c);
    emit ColorSelected(c);
}

void ColorChooserRect::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    TrailHandler("ColorChooserRect.MouseDown", [&] { ChooseColor(); });
}
