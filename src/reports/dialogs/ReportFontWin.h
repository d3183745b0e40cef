#pragma once

#include "reports/dialogs/ReportFontSettings.h"

#include <QDialog>
#include <array>
#include <optional>

class FontPopupMenu;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class ShowHelpBtn;

// The report font dialog: the column font, size and line spacing on the
// "Columns" tab, the field and title fonts and sizes on the "Fields &
// Title" tab, "Make default", Apply, OK and Cancel. Its logic is
// ReportFontSettings; Apply and Cancel act on the report window at once,
// OK answers the values chosen.
class ReportFontWin : public QDialog {
    Q_OBJECT

public:
    ReportFontWin(ReportWinController& window, QWidget* parent = nullptr);

    // Shows the dialog over the report window and waits: the answer of OK,
    // nothing for Cancel or a window without a report.
    [[nodiscard]] static std::optional<ReportFontAnswer> Init(ReportWinController& window, QWidget* parent);
    // Installs Init as the report windows' font dialog.
    static void Install();

    [[nodiscard]] ReportFontSettings& Settings() { return m_settings; }
    [[nodiscard]] QTabWidget* Tabs() const { return m_tabs; }
    [[nodiscard]] FontPopupMenu* ColumnFontPop() const { return m_columnFont; }
    [[nodiscard]] QComboBox* ColumnSizePop() const { return m_columnSize; }
    [[nodiscard]] FontPopupMenu* FieldFontPop() const { return m_fieldFont; }
    [[nodiscard]] QComboBox* FieldSizePop() const { return m_fieldSize; }
    [[nodiscard]] FontPopupMenu* TitleFontPop() const { return m_titleFont; }
    [[nodiscard]] QComboBox* TitleSizePop() const { return m_titleSize; }
    [[nodiscard]] QLabel* LeadingST() const { return m_leading; }
    [[nodiscard]] QToolButton* UpArrow() const { return m_up; }
    [[nodiscard]] QToolButton* DownArrow() const { return m_down; }
    [[nodiscard]] QCheckBox* OverrideCB() const { return m_override; }
    [[nodiscard]] QCheckBox* DefaultCB() const { return m_default; }
    [[nodiscard]] QPushButton* ApplyBtn() const { return m_apply; }
    [[nodiscard]] QPushButton* OKBtn() const { return m_ok; }
    [[nodiscard]] QPushButton* CancelBtn() const { return m_cancel; }
    [[nodiscard]] ShowHelpBtn* HelpBtn() const { return m_help; }
    // The help topic of the dialog's help button.
    static constexpr const char* kHelpTopic = "How to change report fonts";
    // The answer once OK was pressed.
    [[nodiscard]] const std::optional<ReportFontAnswer>& Result() const { return m_result; }

private:
    void fill();
    void readControls();
    void step(bool up);

    ReportWinController& m_window;
    ReportFontSettings m_settings;
    std::optional<ReportFontAnswer> m_result;
    bool m_filling = false;
    // The font pop-ups' rows when the dialog opened.
    std::array<QString, 3> m_shownFonts;
    QTabWidget* m_tabs;
    FontPopupMenu* m_columnFont;
    QComboBox* m_columnSize;
    QLabel* m_leading;
    QToolButton* m_up;
    QToolButton* m_down;
    FontPopupMenu* m_fieldFont;
    QComboBox* m_fieldSize;
    FontPopupMenu* m_titleFont;
    QComboBox* m_titleSize;
    QCheckBox* m_override;
    QCheckBox* m_default;
    QPushButton* m_apply;
    QPushButton* m_ok;
    QPushButton* m_cancel;
    ShowHelpBtn* m_help;
};
