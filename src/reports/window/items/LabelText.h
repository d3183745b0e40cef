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
    [[nodiscard]] TextRect* myField() const { return mField.data(); }
    // Refers the label to its field (held weakly).
    void myField(TextRect* field);

    // The larger of 1 and half the width of "N" in the label's font.
    [[nodiscard]] int MarginSpace() const;
    // The gap between a label and its field: MarginSpace times the margin
    // spaces preference (set to 1 first when it is 0).
    [[nodiscard]] int MarginWidth() const;

    // Places the label to the field's left with the margin between them, and
    // lines the tops up by the field's vertical alignment. flag is not used.
    void PositionWithTextFld(TextRect* field, bool flag);

    // Records whether the label shows a colon: when it does and label colons
    // are not hidden (preference), ":" is appended unless the text already
    // ends with one; otherwise a trailing colon is removed. The label is then
    // sized to its text.
    void SetColon(bool show, TextRect* field);

    // The label may stand to the right of its field.
    bool CanBeToRightOfField = false;
    // The layout editor may move the label apart from its field.
    bool Repositionable = false;

private:
    QPointer<TextRect> mField;
};
