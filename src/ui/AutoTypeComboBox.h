#pragma once

#include <QComboBox>

// An editable combo box that completes typed text to the first row that
// begins with it.
class AutoTypeComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit AutoTypeComboBox(QWidget* parent = nullptr);

    // The first row whose text equals text, or -1.
    [[nodiscard]] int IndexOf(const QString& text) const;

    // Completes the box's text followed by typed to a row's whole text; true
    // when a row began with it (the key is then used up).
    bool Complete(const QString& typed);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
