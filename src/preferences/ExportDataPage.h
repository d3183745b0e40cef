#pragma once

#include "preferences/PrefsPage.h"
#include "transfer/LEDESExportPrefsCC.h"
#include "transfer/MYOBExportPrefsCC.h"
#include "transfer/QBExportPrefsCC.h"
#include "transfer/TabDelimPrefsCC.h"
#include "ui/Notification.h"

#include <QPointer>
#include <memory>

class FilePathContainer;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "Exporting data": the format of the time-data export (the pop-up's row
// is the stored code, DataExport::Format), the options panel of that
// format below it, and the program that opens a saved export. The panel
// follows the stored format; a panel is made only when the format shown
// changes, so filling the page again keeps it. Showing stores nothing: a
// stored format no row stands for shows the first row and stays stored
// until the user picks one, and a stored viewer that cannot be reached now
// is shown as such and kept.
class ExportDataPage : public PrefsPage, public Receiver {
    Q_OBJECT
public:
    explicit ExportDataPage(QWidget* parent = nullptr);
    ~ExportDataPage() override;

    // Shows the stored format and viewer again (the export's own dialog
    // may have changed the format). Stores nothing.
    void Fill() override;

    // The user chose a format: it is stored and its panel shown. LEDES and
    // AccountEdge need client codes, so they switch them on.
    void HandleExportTypeChange(int type);
    // The AccountEdge panel tells of its password ("MYOBPW"); the panel
    // keeps the password itself, so nothing more is done here.
    void HandleNotification(Notification& n) override;
    // Stores the viewer (empty: none).
    void SetLaunchApp(const QString& file);
    // Shows the stored viewer, the launch box's caption and whether it can
    // be ticked; the box's setting stays as stored while no viewer can run.
    void ShowLaunchApp();

    [[nodiscard]] QLabel* st(int index) const;
    [[nodiscard]] QComboBox* SaveAsPM() const { return m_format; }
    [[nodiscard]] FilePathContainer* LaunchAppPath() const { return m_path; }
    [[nodiscard]] QPushButton* NoneBtn() const { return m_none; }
    [[nodiscard]] QPushButton* chooseBtn() const { return m_choose; }
    [[nodiscard]] QCheckBox* LaunchAppCB() const { return m_launch; }
    // The options panel shown now, and the last one made of each format.
    [[nodiscard]] QWidget* Panel() const { return m_panel; }
    [[nodiscard]] TabDelimPrefsCC* TDPrefs() const { return m_tab; }
    [[nodiscard]] LEDESExportPrefsCC* LEDESPrefs() const { return m_ledes; }
    [[nodiscard]] QBExportPrefsCC* QBPrefs() const { return m_qb; }
    [[nodiscard]] MYOBExportPrefsCC* MYOBPrefs() const { return m_myob; }

private:
    // Selects the stored format's row and shows its panel when another
    // one is shown.
    void ShowExportType();
    void ShowPanel(int type);
    void ClosePanel();
    // A chosen or dropped viewer: taken when it can run, else refused.
    void TakeViewer(const QString& file);

    QLabel* m_formatLabel;
    QComboBox* m_format;
    QLabel* m_viewerLabel;
    FilePathContainer* m_path;
    QPushButton* m_none;
    QPushButton* m_choose;
    QCheckBox* m_launch;
    QVBoxLayout* m_panelArea;
    QPointer<QWidget> m_panel;
    int m_panelType = -1;
    QPointer<TabDelimPrefsCC> m_tab;
    QPointer<LEDESExportPrefsCC> m_ledes;
    QPointer<QBExportPrefsCC> m_qb;
    QPointer<MYOBExportPrefsCC> m_myob;
    std::shared_ptr<Notification> m_passwordNote;
};
