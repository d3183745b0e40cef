#pragma once

#include <QGraphicsItem>
#include <QImage>
#include <QString>

// What lies under the items of a page being edited: the white sheet of the
// page's size and, when the layout has one, page 1 of its background PDF at
// one point per point from the top left corner (where the renderer lays
// it). It stands behind every other item of the page scene and takes no
// clicks; the page's item lists and its rendering know nothing of it.
class PageBackgroundItem : public QGraphicsItem {
public:
    // Stands below every item of a page.
    static constexpr qreal kZ = -100000;

    PageBackgroundItem();

    // The sheet's size in points.
    void SetPage(const QSizeF& page);
    // Page 1 of the file becomes the background; false (and no background)
    // for no file or one that does not read as a PDF of bounded size.
    bool SetBackground(const QString& file);
    [[nodiscard]] const QString& BackgroundFile() const { return m_file; }
    // The background's size in points; empty without one.
    [[nodiscard]] QSizeF BackgroundSize() const { return m_backgroundSize; }

    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QSizeF m_page;
    QString m_file;
    QSizeF m_backgroundSize;
    QImage m_picture;
};
