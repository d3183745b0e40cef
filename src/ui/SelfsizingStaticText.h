#pragma once

#include <QLabel>

// A one-line label whose width follows its text, up to the width it was
// laid out with, so a later longer text widens it again.
class SelfsizingStaticText : public QLabel {
    Q_OBJECT

public:
    explicit SelfsizingStaticText(QWidget* parent = nullptr);

    // Sets the text, then fits the width to it.
    void SetText(const QString& text);

    // The widest the label becomes; by default its width at the first
    // SetText.
    void SetLaidOutWidth(int width) { m_laidOutWidth = width; }
    [[nodiscard]] int LaidOutWidth() const { return m_laidOutWidth; }

private:
    void SetWidth();

    int m_laidOutWidth = -1;
};
