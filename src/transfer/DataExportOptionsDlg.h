#pragma once

#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/MYOBExportPrefsCC.h"
#include "transfer/QBExportPrefsCC.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/ModalTypeWindow.h"
#include "ui/Notification.h"

#include <QPointer>
#include <memory>

class OKCancelCC;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// The dialog shown before every export of time data: the export type
// ("Export as:", stored in kTimeExportFormat at every change) and the
// chosen type's options panel below it. The panels store their own
// settings as they change, so OK stores nothing more and Cancel undoes
// nothing; OK is offered only while the chosen type can run (LEDES needs a
// firm id, QuickBooks a list file). It hears the LEDES panel ("LEDESExport":
// the firm id, or Return pressed) and the QuickBooks panel ("QBExport": the
// list file chosen).
class DataExportOptionsDlg : public ModalTypeWindow, public Receiver {
    Q_OBJECT

public:
    explicit DataExportOptionsDlg(QWidget* parent = nullptr);
    ~DataExportOptionsDlg() override;

    // The one live dialog, made when none is; a closed one is released, so
    // the next export starts with a fresh dialog.
    static DataExportOptionsDlg& Instance();
    // Shows the live dialog modally: true when it was closed with OK.
    static bool init();

    // Applies the OK rule, shows this dialog modally and returns Result.
    bool Run();

    // The panels' reports (see the class comment); other routes are ignored.
    void HandleNotification(Notification& n) override;

    [[nodiscard]] bool Result() const { return m_result; }
    [[nodiscard]] QLabel* StaticText1() const { return m_caption; }
    [[nodiscard]] QComboBox* SaveAsPM() const { return m_type; }
    [[nodiscard]] OKCancelCC* btns() const { return m_btns; }
    [[nodiscard]] QPushButton* OKButton() const;
    // The panel shown now.
    [[nodiscard]] QWidget* Panel() const { return m_panel; }
    // The last panel made of each type; null before one was shown.
    [[nodiscard]] TabDelimPrefsCC* TDPrefs() const { return m_tab; }
    [[nodiscard]] LEDESExportPrefsCC* LEDESPrefs() const { return m_ledes; }
    [[nodiscard]] QBExportPrefsCC* QBPrefs() const { return m_qb; }
    [[nodiscard]] MYOBExportPrefsCC* MYOBPrefs() const { return m_myob; }

private:
    void HandleExportTypeChange(int type);
    void EnableOKBtn();
    // The QuickBooks panel's list file when it can be read: empty otherwise.
    [[nodiscard]] QString QBListFile() const;

    QLabel* m_caption;
    QComboBox* m_type;
    QVBoxLayout* m_panelArea;
    OKCancelCC* m_btns;
    QPointer<QWidget> m_panel;
    QPointer<TabDelimPrefsCC> m_tab;
    QPointer<LEDESExportPrefsCC> m_ledes;
    QPointer<QBExportPrefsCC> m_qb;
    QPointer<MYOBExportPrefsCC> m_myob;
    bool m_result = false;
};
