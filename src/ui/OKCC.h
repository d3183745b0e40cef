#pragma once

#include <QWidget>

class QPushButton;

// A single OK button, the default button (Return and Enter press it), set
// in the middle of the window that holds the bar when the bar is first
// shown. The bar hands the press to its owner and closes nothing.
class OKCC : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDesignWidth = 120;
    static constexpr int kDesignHeight = 54;

    explicit OKCC(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* OKBtn() const { return m_ok; }
    void EnableOKBtn(bool enable);

signals:
    void HandleOKPress();
    // The bar is shown for the first time (after the button is centred).
    void Open();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* m_ok;
    bool m_opened = false;
};
