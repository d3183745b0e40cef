#pragma once

#include "ui/RectangleCanvas.h"

#include <QString>
#include <functional>

// A colour swatch: a click opens the colour picker at DefaultColor; a
// confirmed colour becomes the fill and is reported by ColorSelected.
class ColorChooserRect : public RectangleCanvas {
    Q_OBJECT

public:
    explicit ColorChooserRect(QWidget* parent = nullptr);

    // The colour the picker opens at; the control never changes it.
    QColor DefaultColor = Qt::black;
    // The picker's prompt; "Select a color" when empty at a click.
    QString Prompt;

    // How a colour is asked for: true when confirmed, with color set to the
    // choice. Tests answer directly; the default is the colour dialog.
    using ColorPicker = std::function<bool(QColor& color, const QString& prompt, QWidget* parent)>;
    void SetColorPicker(ColorPicker picker) { m_picker = std::move(picker); }

    // The click: asks for a colour and takes a confirmed one.
    void ChooseColor();

signals:
    void ColorSelected(const QColor& color);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    ColorPicker m_picker;
};
