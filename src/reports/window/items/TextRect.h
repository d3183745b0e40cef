#pragma once

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/FontSettableControl.h"

#include <QPointer>

class LabelText;

// A text item of a report page: a data field or (as LabelText) a label.
class TextRect : public DrawRect, public FontSettableControl {
    Q_OBJECT

public:
    // Alignment codes, shared with grid columns.
    enum Align { kLeft = 0, kCentre = 1, kRight = 2 };
    // Vertical alignment codes: how a field and its label line up.
    enum VAlign { kTop = 0, kMiddle = 1, kBottom = 2 };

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
    [[nodiscard]] int GetAlignment() const { return mAlign; }
    // 0 left, 1 centre, 2 right; other codes give left.
    void SetAlign(int alignment);
    int VerticalAlign = kTop;
    int TopOffset = 0;
    int LeftOffset = 0;
    bool AllowOffset = false;
    // Minimum line height in points; 0 until measured. Printing writes the
    // measured value.
    int LineSpacing = 0;
    // The user may set the line spacing.
    bool AllowLineSpacing = false;
    // How the field lines up with its label: 0 not at all (layout editing).
    int LabelAlign = 0;
    bool WrapText = false;
    // A body item keeps its width and takes the height of its wrapped text
    // (SetWidthAndHeight).
    bool SelfResizing = false;

    // --- Style -------------------------------------------------------------------
    bool Italic = false;
    bool UnderLine = false;
    bool Bold = false;
    QString TextFont;
    int TextSize = 12;
    QColor TextColor{Qt::black};
    // A report total field (printed on the last page only).
    bool IsTotalFld = false;

    // --- Label ---------------------------------------------------------------------
    // The item's label; null when it has none (or the label was closed).
    [[nodiscard]] LabelText* GetFieldLabel() const;
    // Refers the item to its label (held weakly; null detaches).
    void MyLabel(LabelText* label);
    [[nodiscard]] bool GetShowLabel() const { return mShowLabel; }
    void SetShowLabel(bool show) { mShowLabel = show; }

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

    // Places the item beside its label: at the label's right edge plus the
    // label's margin spaces, or, right to left (preference), that far left
    // of the label's left edge; then lines the tops up by the item's
    // vertical alignment.
    void PositionWithLabel(LabelText* label);

    // --- FontSettableControl ---------------------------------------------------------
    [[nodiscard]] QString GetATSFontName() const override;
    [[nodiscard]] bool GetBold() const override { return Bold; }
    [[nodiscard]] int GetLeft() const override { return Left(); }
    [[nodiscard]] QColor GetTextColor() const override { return TextColor; }
    [[nodiscard]] QString GetTextFont() const override { return TextFont; }
    [[nodiscard]] int GetTextSize() const override { return TextSize; }
    [[nodiscard]] int GetWidth() const override { return Width(); }
    void SetFont(const QString& font, int size) override;
    [[nodiscard]] QFont GetQFont() const override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The Top that lines this item up with a partner at partnerTop and
    // partnerHeight, by this item's vertical alignment.
    [[nodiscard]] int AlignedTop(int partnerTop, int partnerHeight, int vAlign) const;

private:
    int mAlign = kLeft;
    bool mShowLabel = false;
    QPointer<LabelText> mLabel;
};
