#pragma once

#include <QColor>
#include <QGraphicsObject>

// The print-margin marker of the layout editor: a thin blue-grey upright
// line on the page, made once per page build and kept hidden; the user
// cannot press or move it.
class PrintMarginMarker : public QGraphicsObject {
    Q_OBJECT

public:
    static constexpr int kLeft = 425;
    static constexpr int kHeight = 583;
    [[nodiscard]] static QColor Color() { return {0x48, 0x93, 0xB6}; }

    explicit PrintMarginMarker(QGraphicsItem* parent = nullptr);
    ~PrintMarginMarker() override;

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
