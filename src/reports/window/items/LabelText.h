#pragma once

#include "reports/window/items/TextRect.h"

// The label of one field of a report page. Printing tells labels from fields
// by this class.
class LabelText : public TextRect {
    Q_OBJECT

public:
    explicit LabelText(QGraphicsItem* parent = nullptr);
    ~LabelText() override;

    // The label's field; null when it has none (or the field was closed).
    [[nodiscard]] TextRect* myField() const { return m_field.data(); }
    // Refers the label to its field (held weakly).
    void myField(TextRect* field);
    [[nodiscard]] TextRect* GetLabelFld() const { return myField(); }

    // The larger of 1 and half the width of "N" in the label's font.
    [[nodiscard]] int MarginSpace() const;
    // The gap between a label and its field: MarginSpace times the margin
    // spaces preference (set to 1 first when it is 0).
    [[nodiscard]] int MarginWidth() const;

    // Places the label beside its field, unless the label is selected: to
    // the field's left with the margin width between them, or to its right
    // when layouts run right to left and the label may stand there. Then by
    // the field's VerticalAlign: bottoms level puts the label's top at the
    // field's bottom less the label's TextSize (not when skipBottomAlign);
    // first lines level at field top + field LineSpacing - label
    // LineSpacing; tops level at the field's top.
    void PositionWithTextFld(TextRect* field, bool skipBottomAlign);

    // Records whether the label shows a colon: when it does and label colons
    // are not hidden (preference), ":" is appended unless the text already
    // ends with one; otherwise every trailing colon is removed. The label is
    // then sized to its text.
    void SetColon(bool show, TextRect* field);

    // Sets the label's top and its layout top.
    void SetTop(int y) { SetFldTop(y); }

    // A label's partner is its field.
    void Magnetize() override;

    // The double-click test: a release within the double-click interval of
    // the last single click and at most 5 points from it raises
    // HandleDoubleClick (the last click stays as it was); any other release
    // is a single click, recorded, and raises MouseUp.
    void ReleaseAt(int x, int y) override;

    // The label may stand to the right of its field.
    bool CanBeToRightOfField = false;
    // The layout editor may move the label apart from its field.
    bool Repositionable = false;
    // Where the last single click was released, in label points.
    int LastClickX = 0;
    int LastClickY = 0;
    // A grab offset the window uses while it drags a copy of the label.
    int ClickX = 0;

signals:
    void HandleDoubleClick();

private:
    QPointer<TextRect> m_field;
};
