#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The AccountEdge company file's password field. It shows the password the
// secret store keeps, and keeps the field's text there each time the field
// loses the keyboard focus (also when unchanged or empty), then raises
// Updated with it. Typing alone keeps nothing.
class MYOBPWContainer : public QWidget {
    Q_OBJECT

public:
    explicit MYOBPWContainer(QWidget* parent = nullptr);

    [[nodiscard]] QLabel* st1() const { return m_label; }
    [[nodiscard]] QLineEdit* pwEF() const { return m_field; }

signals:
    void Updated(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pwEF_LostFocus();

    QLabel* m_label;
    QLineEdit* m_field;
};
