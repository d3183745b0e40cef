#pragma once

#include "reports/dialogs/ReportLayoutOptions.h"

#include <QDialog>

class ColorChooserRect;
class LineMenu;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class ReportWinController;
class ShowHelpBtn;

// The report layout options dialog: the header line with its width and
// colour, the column labels with their colour, the offsets to the first
// listing and between listings, "Make default", OK and Cancel. OK with an
// offset out of range says so and stays open; otherwise the report takes
// the choice (ReportLayoutOptions), its page is rebuilt when a drawn value
// changed, and the change is recorded.
class ReportLayoutPrefs : public QDialog {
    Q_OBJECT

public:
    ReportLayoutPrefs(ReportWinController& window, QWidget* parent = nullptr);

    // Shows the dialog over the report window and waits until it closes.
    static void Run(ReportWinController& window, QWidget* parent);
    // Installs Run as the report windows' layout options dialog.
    static void Install();

    // The choice the controls hold now.
    [[nodiscard]] ReportLayoutOptions::Choice Choice() const;

    [[nodiscard]] QCheckBox* HeaderLineCB() const { return m_headerLine; }
    [[nodiscard]] LineMenu* LineWidthPop() const { return m_width; }
    [[nodiscard]] ColorChooserRect* LineColorRect() const { return m_lineColor; }
    [[nodiscard]] QCheckBox* IncludeColumnLabelsCB() const { return m_labels; }
    [[nodiscard]] ColorChooserRect* ColumnLabelColorSelector() const { return m_labelColor; }
    [[nodiscard]] QLineEdit* OffsetEF(int index) const { return m_offset[index]; }
    [[nodiscard]] QToolButton* OffsetArrow(int index, bool up) const { return m_arrows[index][up ? 1 : 0]; }
    [[nodiscard]] QCheckBox* DefaultCheck() const { return m_default; }
    [[nodiscard]] QPushButton* OKBtn() const { return m_ok; }
    [[nodiscard]] QPushButton* CancelBtn() const { return m_cancel; }
    [[nodiscard]] ShowHelpBtn* HelpBtn() const { return m_help; }
    // The help topic of the dialog's help button.
    static constexpr const char* kHelpTopic = "Separating the report header and body";

protected:
    // The offset fields take digits only: any other character typed sounds
    // the alert and goes nowhere.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void enableOptions();
    void ok();

    ReportWinController& m_window;
    QCheckBox* m_headerLine;
    LineMenu* m_width;
    ColorChooserRect* m_lineColor;
    QCheckBox* m_labels;
    QLabel* m_labelColorLbl;
    ColorChooserRect* m_labelColor;
    QLineEdit* m_offset[2];
    QToolButton* m_arrows[2][2];
    QCheckBox* m_default;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ShowHelpBtn* m_help;
};
