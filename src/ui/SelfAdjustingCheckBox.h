#pragma once

#include <QCheckBox>

// A check box as wide as its caption plus 20 pixels for the box and gap.
class SelfAdjustingCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit SelfAdjustingCheckBox(QWidget* parent = nullptr);

    // Sets the caption, then the width.
    void SetCaption(const QString& caption);

private:
    void SetWidth();
};
