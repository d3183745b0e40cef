#pragma once

#include <QColor>
#include <QGraphicsObject>
#include <QRect>
#include <QString>

// The base of the items of a report page: a rectangle in page points (origin
// at the page's top left) with its section, id and drawing values. Drawn
// items ("HLineItem", "VLineItem", "FillRectItem") are plain DrawRects told
// apart by TypeName.
//
// Items live in their page's scene, which owns them; others hold QPointers or
// let the page drop them from its lists. Close removes an item from the page
// and deletes it.
class DrawRect : public QGraphicsObject {
    Q_OBJECT

public:
    explicit DrawRect(QGraphicsItem* parent = nullptr);
    ~DrawRect() override;

    // --- Geometry, whole page points ---------------------------------------
    [[nodiscard]] int Left() const { return mLeft; }
    void Left(int left);
    [[nodiscard]] int Top() const { return mTop; }
    void Top(int top);
    [[nodiscard]] int Width() const { return mWidth; }
    void Width(int width);
    [[nodiscard]] int Height() const { return mHeight; }
    void Height(int height);
    [[nodiscard]] QRect Rect() const { return {mLeft, mTop, mWidth, mHeight}; }
    void SetRect(const QRect& rect);

    // --- Identity ------------------------------------------------------------
    // "HLineItem", "VLineItem", "FillRectItem" for drawn items; the class
    // name for the others.
    QString TypeName;
    // The report field id; see ReportPage for the special ids.
    int ID = 0;
    // "H" header, "B" body, "F" footer, "C" column heading, "S" subtotal.
    [[nodiscard]] QString GetSection() const { return mSection; }
    // Keeps the first letter, upper case.
    void SetSection(const QString& section);

    // --- Values --------------------------------------------------------------
    // The user may resize the item (it does not fit itself to its text).
    bool CanResize = false;
    [[nodiscard]] bool IsResizable() const { return CanResize; }
    bool Filled = false;
    QColor FillColor{Qt::white};
    bool NoLine = true;
    QColor LineColor{Qt::black};
    int LineWidth = 0;
    // The item may be closed by the layout editor.
    bool Closable = false;
    // Layout editing: the user may delete the item, fill it, double-click
    // it to edit its text.
    bool Deletable = false;
    bool AllowFill = false;
    bool AllowDoubleClick = false;

    [[nodiscard]] bool Visible() const { return isVisible(); }
    void Visible(bool visible) { setVisible(visible); }

    // Removes the item from its page and deletes it; the pointer is dangling
    // afterwards.
    void Close();

    // --- Scene item ------------------------------------------------------------
    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // Called after a size change, before the repaint.
    virtual void SizeChanged() {}

private:
    int mLeft = 0;
    int mTop = 0;
    int mWidth = 0;
    int mHeight = 0;
    QString mSection = QStringLiteral("B");
};
