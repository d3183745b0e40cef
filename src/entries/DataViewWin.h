#pragma once

#include "ui/MenuCommandTarget.h"
#include "entries/DataViewColumns.h"
#include "entries/DataViewSettings.h"

#include <QList>
#include <QPoint>
#include <QStringList>
#include <QWidget>
#include <functional>

struct AppWindows;
class DataViewActions;
class DataViewModel;
class DataViewTable;
class HelpButton;
class QCheckBox;
class QModelIndex;

// The data viewer: the entries of the main data file as one grouped list
// (header, entry and subtotal rows) chosen by the settings of its setup
// dialog, with a mark box per entry, the "Hide marked entries" box and the
// Data menu's actions on the entries it lists. Every change to entries is
// written to the data file at once and the list is rebuilt from there.
class DataViewWin : public QWidget, public MenuCommandTarget {
    Q_OBJECT

public:
    explicit DataViewWin(QWidget* parent = nullptr);

    // The front data viewer, or null when none is open.
    static DataViewWin* Current();
    // The front data viewer, or a new one, shown, with the settings.
    static DataViewWin* ShowWith(const DataViewSettings& settings);
    // View > Data and the main window's View Data button: the setup dialog,
    // whose OK shows its settings in the data viewer.
    static void InstallOpeners(AppWindows& windows);

    // Keeps the settings and fills the list from them.
    void ShowData(const DataViewSettings& settings);
    // Rebuilds the list from the data file with the last settings; does
    // nothing before the first ShowData.
    void DisplayData();

    [[nodiscard]] bool HasSettings() const { return m_hasSettings; }
    [[nodiscard]] const DataViewSettings& Settings() const { return m_settings; }

    [[nodiscard]] DataViewTable* lb() const { return m_list; }
    [[nodiscard]] DataViewModel* Model() const { return m_model; }
    [[nodiscard]] QCheckBox* HiddeMarkedCB() const { return m_hideMarked; }
    [[nodiscard]] HelpButton* HelpButton1() const { return m_help; }

    // The number of marked entries the list shows.
    [[nodiscard]] int MarkCount() const;
    // The ids of the marked entries the list shows, in list order.
    [[nodiscard]] QList<qint64> MarkedEntryIDs() const;
    // The number of marked entries the list hides ("Hide marked entries").
    [[nodiscard]] int HiddenMarkCount() const;
    // The selected rows in ascending order, and the ids of the entries
    // among them.
    [[nodiscard]] QList<int> SelectedRows() const;
    [[nodiscard]] QList<qint64> EntryIDsOf(const QList<int>& rows) const;

    // Marks: one entry row's box turned over; the selected entries; every
    // entry the list shows. Only the entries named are written.
    void CheckOneEntry(int row);
    void CheckSelectedEntries(bool check);
    void CheckAll(bool check);
    // Selects every row.
    void SelectAllRows();

    // Column widths: the stored ones, storing the current ones, and the
    // standard ones (stored at once; also Data > Reset Column Widths). The
    // columns then share the list's width (DataViewColumns), again whenever
    // the list is resized or refilled.
    void SetColWidths();
    void SaveColumnWidths();
    void ResetListColumnWidths();

    // One item of a pop-up menu.
    struct PopupItem {
        QString text;
        bool enabled = true;
    };
    // Shows a pop-up menu at the global point and returns the chosen item's
    // text, or an empty text when none was chosen. Tests install a script.
    using PopupChooser = std::function<QString(QWidget* owner, const QList<PopupItem>& items, const QPoint& at)>;
    static void SetPopupChooser(PopupChooser chooser);

    // Opens one entry in the entry editor; true when the edited entry was
    // saved. The standard one loads the stored entry, shows it in
    // EntryEditDlg and saves what OK gives back, telling a failed save;
    // null restores it.
    using EntryEditor = std::function<bool(qint64 entryID, QWidget* parent)>;
    static void SetEntryEditor(EntryEditor editor);

    // The items of the list's contextual menu for that many rows, with the
    // rows' kind deciding Edit Entry.
    [[nodiscard]] QList<PopupItem> ContextMenuItems(const QList<int>& rows) const;
    // Opens the contextual menu for a press at the point of the list's
    // viewport, and carries out the choice.
    void ShowContextMenu(const QPoint& pos);
    // The check-column heading's menu: "Check all" and "Uncheck all".
    void ShowCheckMenu(const QPoint& globalPos);

    void EnableMenuItems(AppMenuBar& bar) override;
    bool MenuHandler(const QString& itemName) override;

public slots:
    // Opens the entry in the entry editor and rebuilds the list when it was
    // saved; an id of 0 (a header or subtotal row) opens nothing.
    void EditEntry(qint64 entryID);

    // The batch actions on the entries the list shows: the marked ones for
    // deleting and resetting the exported status, each after a question
    // that gives their number; the selected ones for the retainer and,
    // after a question, the billing rates. Each is one change of the data
    // file: done, the list is rebuilt; failed (and told), the list stays as
    // it was.
    void DeleteMarked();
    void ResetExported();
    void ApplyToRetainer(bool apply);
    void UpdateRates();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restorePlace();
    // Each group heading's name spans the rest of its row.
    void spanHeadings();
    // Measures what the rows ask of each column, then fits the columns.
    void updateColumnNeeds();
    // The columns share the list's width, from the widths they were given.
    void fitColumns();
    // Every column at its standard width.
    void setStandardWidths();
    bool lbCellClick(int row, int column);
    void lbDoubleClick(const QModelIndex& index);
    // The entry id of the only selected row; 0 when no single entry row is.
    [[nodiscard]] qint64 selectedEntryID() const;
    [[nodiscard]] bool isEntryRow(int row) const;
    // Writes the marks and shows them; false when the data file refused.
    bool writeMarks(const QList<int>& rows, bool check);

    // The bodies of the slots above, labelled on the error trail; the
    // row-based ones act on the entries among the rows.
    void editEntry(qint64 entryID);
    void deleteMarked();
    void resetExported();
    // No marked entry shown and some hidden: says how many and offers to
    // show them, for the command named. True when it was said.
    bool toldOfHiddenMarks(int shownMarks, const QString& command);
    void applyToRetainer(const QList<int>& rows, bool apply);
    void updateRates(const QList<int>& rows);
    // Runs a batch action over the open data file and rebuilds the list when
    // it was done; without a data file the user is told.
    void runBatch(const std::function<bool(DataViewActions&)>& action);

    // What each column's texts need, and the widths the columns were given
    // (standard, stored or dragged), which the fitting shares out from.
    DataViewColumns::Widths m_columnNeeds{};
    DataViewColumns::Widths m_wantedWidths{};
    bool m_fitting = false;
    DataViewSettings m_settings;
    bool m_hasSettings = false;
    DataViewModel* m_model;
    DataViewTable* m_list;
    QCheckBox* m_hideMarked;
    HelpButton* m_help;
};
