#pragma once

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLineEdit;

// The header-art scale sheet ("Report Graphic"): the scale in percent,
// digits only (any other character typed sounds the alert and goes
// nowhere), with OK and Cancel. Shown window-modal on the report window.
class LogoDlogSheet : public QDialog {
    Q_OBJECT

public:
    explicit LogoDlogSheet(int percent, QWidget* parent = nullptr);

    // The typed percentage as a whole number; 0 for an empty field.
    [[nodiscard]] int Percent() const;
    [[nodiscard]] QLineEdit* PercentField() const { return m_field; }
    [[nodiscard]] QDialogButtonBox* Buttons() const { return m_buttons; }

    // Shows the sheet over the parent and waits for it: the typed
    // percentage on OK, nothing on Cancel.
    [[nodiscard]] static std::optional<int> Init(int percent, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    QDialogButtonBox* m_buttons;
};
