#pragma once

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/FontSettableControl.h"
#include "reports/window/items/LayoutClicks.h"

#include <QList>
#include <QPointer>
#include <QTextLayout>
#include <memory>
#include <optional>

class LabelText;
class QGraphicsSceneMouseEvent;

// A text item of a report page: a data field or (as LabelText) a label.
class TextRect : public DrawRect, public FontSettableControl {
    Q_OBJECT

public:
    // Alignment codes, shared with grid columns.
    enum Align { kLeft = 0, kCentre = 1, kRight = 2 };
    // How a field and its label line up (VerticalAlign): tops level, bottoms
    // level, or their first lines' baselines level.
    enum LabelPairing { kTopsLevel = 0, kBottomsLevel = 1, kFirstLinesLevel = 2 };

    explicit TextRect(QGraphicsItem* parent = nullptr);
    ~TextRect() override;

    // --- Text ------------------------------------------------------------------
    [[nodiscard]] QString GetText() const { return Text; }
    // Stores the text, first adding ":" when the item shows a colon, the text
    // does not end in one and label colons are not hidden (preference); with
    // resize the item is then sized to its text (SetWidthAndHeight).
    void SetText(const QString& text, bool resize);
    // The shown text; a label that shows a colon has ":" at its end.
    QString Text;
    // The item shows a colon after its text (labels; see LabelText::SetColon).
    bool ShowColon = false;

    // --- Alignment and placement -------------------------------------------------
    [[nodiscard]] int GetAlignment() const { return m_align; }
    // 0 left, 1 centre, 2 right; other codes give left.
    void SetAlign(int alignment);
    int VerticalAlign = kTopsLevel;
    [[nodiscard]] int VAlign() const { return VerticalAlign; }
    void VAlign(int code) { VerticalAlign = code; }
    // The pairing the layout stores for a field; the window copies it into
    // VerticalAlign when it aligns the field to its label.
    int LabelAlign = 0;
    int TopOffset = 0;
    int LeftOffset = 0;
    bool AllowOffset = false;
    // Minimum line height in points; 0 until measured. Printing writes the
    // measured value.
    int LineSpacing = 0;
    bool WrapText = false;
    // A body item keeps its width and takes the height of its wrapped text
    // (SetWidthAndHeight).
    bool SelfResizing = false;
    // The item prints as one line whatever its size (the report's title):
    // its first line, unbroken, its baseline one font size below its top.
    bool PrintsOneLine = false;
    // The item holds a multi-line text.
    bool Multiline = false;
    // True sets Multiline and SelfResizing; false changes nothing.
    void SelfResizable(bool on);
    // The tool palette offers the item's line spacing.
    bool AllowLineSpacing = false;

    // --- Editing -------------------------------------------------------------------
    // The item may be dragged in layout editing.
    bool CanMove = false;
    void MakeMovable() { CanMove = true; }
    // The item's layout entry must be written again; the window clears it
    // after the write.
    bool NeedsUpdate = false;
    // Font guard: while set, SetFont does nothing. A fixed-size item sets it
    // when it takes a font; a press on the item and the tool palette clear it.
    bool FontReset = false;
    // The time of the item's last single click (LayoutClicks::Now).
    qint64 LastClickTicks = LayoutClicks::kNever;

    // --- Style -------------------------------------------------------------------
    bool Italic = false;
    bool UnderLine = false;
    bool Bold = false;
    QString TextFont;
    int TextSize = 12;
    QColor TextColor{Qt::black};
    // A report total field (printed on the last page only).
    bool IsTotalFld = false;
    // The column (a TextColumn) this field sums on a subtotal line or as a
    // report total; null for any other field.
    QPointer<DrawRect> SumColumn;

    // --- Label ---------------------------------------------------------------------
    // The item's label; null when it has none (or the label was closed).
    [[nodiscard]] LabelText* GetFieldLabel() const;
    // Refers the item to its label (held weakly; null detaches).
    void MyLabel(LabelText* label);
    [[nodiscard]] bool GetShowLabel() const { return m_showLabel; }
    void SetShowLabel(bool show) { m_showLabel = show; }

    // --- Sizes -----------------------------------------------------------------------
    // A negative width gives 10.
    void SetWidth(int width);
    // Unless the user may resize the item: a self-resizing item keeps its
    // width and takes the height of its text wrapped at that width; any other
    // item takes its text's width and 1.3 times the height of one line.
    void SetWidthAndHeight();
    // The width of the text in the item's font, size and weight, in whole
    // points.
    [[nodiscard]] int GetTextWidth(const QString& text) const;
    // The height of one line of the item's font, in points.
    [[nodiscard]] double LineHeight() const;

    // Places a field beside its label: at the label's right edge plus the
    // label's margin width, or, right to left (preference), that far left of
    // the label's left edge. Then by VerticalAlign: bottoms level moves the
    // label to field bottom less its height; first lines level moves the
    // label to field top + field LineSpacing - label LineSpacing; tops level
    // moves the field to the label's top.
    void PositionWithLabel(LabelText* label);
    // Puts the partner of a moved item back beside it: a label's field (when
    // not selected) or a field's visible, unselected label.
    virtual void Magnetize();
    // The label's Visible, when the item has a label.
    void ShowFldLabel(bool show);
    // The height of one line box for sizing: 1.3 times the line height of
    // "My", in whole points.
    [[nodiscard]] int LineBox() const;

    // --- FontSettableControl ---------------------------------------------------------
    [[nodiscard]] QString GetATSFontName() const override;
    [[nodiscard]] bool GetBold() const override { return Bold; }
    [[nodiscard]] int GetLeft() const override { return Left(); }
    [[nodiscard]] QColor GetTextColor() const override { return TextColor; }
    [[nodiscard]] QString GetTextFont() const override { return TextFont; }
    [[nodiscard]] int GetTextSize() const override { return TextSize; }
    [[nodiscard]] int GetWidth() const override { return Width(); }
    // Nothing while FontReset is set. A resizable item keeps its size; any
    // other takes the line box's height, raises FontChange and sets
    // FontReset.
    void SetFont(const QString& font, int size) override;
    [[nodiscard]] QFont GetQFont() const override;

    // A press clears FontReset before the window hears of it.
    bool RaiseMouseDown(int x, int y) override;
    // A release at (x, y) in item points: raises MouseUp.
    virtual void ReleaseAt(int x, int y);

    // The item's rectangle and all of its text, which may reach past it.
    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    void FontChange();
    void MouseDrag(int x, int y);
    void MouseUp(int x, int y);

protected:
    // A press the window takes (MouseDown) brings the drag and release to
    // the item; any other passes to what lies below.
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    // One line of the item's text and where it is drawn, in item points.
    struct PlacedLine {
        std::shared_ptr<QTextLayout> layout;
        int line = 0;
        QPointF at;
    };
    // The lines of the item's text as the page renderer places them;
    // measured on the device (null: the screen).
    [[nodiscard]] QList<PlacedLine> placedLines(QPaintDevice* device) const;

    // What the text's bounds were last measured for, and those bounds.
    struct BoundsKey {
        QString text;
        QFont font;
        QSize size;
        int align = 0;
        int leftOffset = 0;
        int topOffset = 0;
        int lineSpacing = 0;
        bool wrap = false;
        bool filled = false;
        bool allowOffset = false;
        bool resizable = false;
        bool total = false;
        int lineWidth = 0;
        bool oneLine = false;
        bool operator==(const BoundsKey&) const = default;
    };
    mutable std::optional<BoundsKey> m_boundsKey;
    mutable QRectF m_bounds;

    int m_align = kLeft;
    bool m_showLabel = false;
    QPointer<LabelText> m_label;
};
