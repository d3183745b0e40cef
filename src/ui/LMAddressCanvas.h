#pragma once

#include "ui/DoubleClickCanvas.h"

#include <QString>

// A block of wrapped text (a client's address) on white, with the double
// click of its base.
class LMAddressCanvas : public DoubleClickCanvas {
    Q_OBJECT

public:
    explicit LMAddressCanvas(QWidget* parent = nullptr);

    // The font the text is drawn in; takes effect at the next repaint.
    void SetFont(const QString& fontName);
    // The text, lines separated by "\n"; repaints at once.
    void SetText(const QString& text);

    [[nodiscard]] const QString& Font() const { return m_font; }
    [[nodiscard]] const QString& Text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_font;
    QString m_text;
};
