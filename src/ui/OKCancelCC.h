#pragma once

#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QShortcut;

// A dialog's Cancel and OK buttons at the right end of the bar (OK on the
// right, 20 pixels from the right edge, Cancel 12 pixels to its left). OK is
// the default button (Return and Enter press it, never while it is
// disabled) and starts disabled; Cancel is the cancel button (Escape
// presses it). The bar hands every press to its owner and decides nothing
// itself.
class OKCancelCC : public QWidget {
    Q_OBJECT

public:
    explicit OKCancelCC(QWidget* parent = nullptr);

    [[nodiscard]] QPushButton* OKBtn() const { return m_ok; }
    [[nodiscard]] QPushButton* CancelBtn() const { return m_cancel; }

    // Enables or disables OK; works before the bar is shown.
    void EnableOKBtn(bool enable);
    // Whether Escape presses Cancel (on for a new bar).
    void SetCancelRole(bool on);
    [[nodiscard]] bool HasCancelRole() const;
    // Sets OK alone in the middle of the bar, for a bar whose owner hides
    // Cancel (a one-button alert).
    void CentreOK();

signals:
    void HandleCancelPress();
    void HandleOKPress();
    // The bar is shown for the first time; owners set captions and states.
    void Open();

protected:
    void showEvent(QShowEvent* event) override;
    // The row holding the buttons, right-aligned after a stretch; bars
    // with more controls insert theirs.
    [[nodiscard]] QHBoxLayout* ButtonRow() const { return m_row; }

private:
    QGridLayout* m_grid;
    QHBoxLayout* m_row;
    QPushButton* m_cancel;
    QPushButton* m_ok;
    QShortcut* m_escape;
    bool m_opened = false;
};
