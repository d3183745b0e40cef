#pragma once

#include "ui/SelectAllEditField.h"

// A text field that hands its owner, after a drop, a copy of its text with
// line ends turned into one blank and tabs into two (PasteText). The
// field's own text is left as it is; an owner that wants the cleaned text
// puts it into the field.
class NoCREditField : public SelectAllEditField {
    Q_OBJECT

public:
    explicit NoCREditField(QWidget* parent = nullptr, bool multiLine = false);

    // The text with every line end as one blank and every tab as two.
    [[nodiscard]] static QString Cleaned(const QString& text);

protected:
    void TextDropped(const QString& wholeText) override;
};
