#pragma once

#include "reports/window/items/DrawRect.h"

#include <QImage>

// The logo of a report page: a picture at Left and Top, drawn at Scale
// percent of its size.
class LogoCanvas : public DrawRect {
    Q_OBJECT

public:
    explicit LogoCanvas(QGraphicsItem* parent = nullptr);
    ~LogoCanvas() override;

    [[nodiscard]] const QImage& Picture() const { return mPicture; }
    // The picture and its scale in percent (below 1 gives 100); the item
    // takes the scaled size in whole points.
    void SetPicture(const QImage& picture, int scale);
    [[nodiscard]] int Scale() const { return mScale; }
    [[nodiscard]] bool HasPicture() const { return !mPicture.isNull(); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QImage mPicture;
    int mScale = 100;
};
