#pragma once

#include <QWidget>

class QPushButton;

// A single OK button, the default button (Return and Enter press it), in the
// middle of the bar; the bar spans its window, so the button sits in the
// middle of the window. The bar hands the press to its owner and closes
// nothing.
class OKCC : public QWidget {
    Q_OBJECT

public:
    explicit OKCC(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* OKBtn() const { return m_ok; }
    void EnableOKBtn(bool enable);

signals:
    void HandleOKPress();
    // The bar is shown for the first time.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_ok;
    bool m_opened = false;
};
