/*
 * Shows the chosen entries in a grouped list and carries out what the user does to them. ShowData
 * keeps the settings, DisplayData loads rows for them and hands these to the model, and the
 * model's reset then renews heading spans and column widths. Marks, edits and batch actions write
 * to the data file first; after a success the list is rebuilt or, for most mark changes, updated
 * in place. Column widths come from three sources, the user's wishes, the measured needs and the
 * window's width, which fitColumns brings together.
 */
#include "entries/DataViewWin.h"

#include "app/App.h"
#include "app/AppWindows.h"
#include "ui/AppMenuBar.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/DataEntry.h"
#include "data/Transaction.h"
#include "entries/DViewSetup.h"
#include "entries/DataViewActions.h"
#include "entries/DataViewColumns.h"
#include "entries/DataViewMarks.h"
#include "entries/DataViewModel.h"
#include "entries/DataViewTable.h"
#include "entries/EntryEditDlg.h"
#include "ui/DialogParts.h"
#include "ui/HelpButton.h"
#include "ui/OpenWindows.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

namespace {

constexpr int kMinWidth = 640;
constexpr int kMinHeight = 505;
constexpr int kUnsetPlace = 100;
constexpr int kBoxColumnWidth = 20;
constexpr int kRowHeight = 16;

// The stored columns and their width preferences; the project column
// and the three flag columns are not stored.
struct StoredWidth {
    int column;
    Prefs::ShortPref pref;
};
// SetColWidths and SaveColumnWidths both walk this table, so a pair added here is restored and
// saved without further code.
constexpr std::array<StoredWidth, 8> kStoredWidths{{
    {DataViewModel::DateColumn, Prefs::kDataViewDateWidth},
    {DataViewModel::ClientColumn, Prefs::kDataViewClientWidth},
    {DataViewModel::CategoryColumn, Prefs::kDataViewCategoryWidth},
    {DataViewModel::NoteColumn, Prefs::kDataViewNoteWidth},
    {DataViewModel::TimekeeperColumn, Prefs::kDataViewTimekeeperWidth},
    {DataViewModel::RateColumn, Prefs::kDataViewRateWidth},
    {DataViewModel::HoursColumn, Prefs::kDataViewHoursWidth},
    {DataViewModel::ChargesColumn, Prefs::kDataViewChargesWidth},
}};

// These are the untranslated texts. A menu choice is recognised by comparing its text with the
// translated label, so two items of one menu must not translate to the same words.
const char* const kCheckAll = "Check all";
const char* const kUncheckAll = "Uncheck all";
const char* const kCheckSelected = "Check selected entries";
const char* const kUncheckSelected = "Uncheck selected entries";
const char* const kApplyToRetainer = "Apply selected entries to retainer";
const char* const kDontApplyToRetainer = "Don't apply selected entries to retainer";
const char* const kUpdateRates = "Update selected entries with current billing rates";
const char* const kEditEntry = "Edit Entry";

QString showPopup(QWidget* owner, const QList<DataViewWin::PopupItem>& items, const QPoint& at)
{
    QMenu menu(owner);
    for (const DataViewWin::PopupItem& item : items)
        menu.addAction(item.text)->setEnabled(item.enabled);
    // exec waits until the menu closes and gives null when nothing was chosen. The resulting empty
    // string matches no label, so the callers do nothing. The text is taken before the menu, which
    // owns the action, goes out of scope.
    const QAction* chosen = menu.exec(at);
    return chosen ? chosen->text() : QString();
}

DataViewWin::PopupChooser& popupChooser()
{
    // Made at first use and shared by all callers; the reference returned lets SetPopupChooser
    // replace it.
    static DataViewWin::PopupChooser chooser = showPopup;
    return chooser;
}

// The stored entry in the entry editor; what OK gives back is saved.
bool editStoredEntry(qint64 entryID, QWidget* parent)
{
    return Trail("DataViewWin.EditStoredEntry", [&] {
        // The editor works from the entry as freshly read from the data file, not from the row in
        // the list. The id is narrowed to int, so it must fit one.
        const std::unique_ptr<DataEntry> entry = DataEntry::NewDataEntry(static_cast<int>(entryID));
        if (!entry) {
            Globals::MyAlert(DataViewWin::tr("There is a problem accessing the database."), true);
            return false;
        }
        // Null means the user gave up the edit. That returns false without a message, and the
        // caller then leaves the list alone.
        const std::unique_ptr<DataEntry> edited = EntryEditDlg::Edit(*entry, parent);
        if (!edited)
            return false;
        OBDataBase* database = edited->Database();
        // Cleared before the save because the failure text below is made from this same database
        // object, and an earlier fault should not be told as this one's.
        if (database)
            database->ClearWriteFault();
        {
            // Success needs both the save and the Finish that follows it; if either is false,
            // control falls through to the message. The inner block ends the Transaction object
            // before the alert opens, so it does not live on while the user reads.
            Transaction change(database, "DataViewWin.EditEntry");
            if (change.Ready() && (edited->Save() ? change.Finish() : change.Fail()))
                return true;
        }
        const QString first = DataViewWin::tr("The entry could not be saved.");
        const QString kept = DataViewWin::tr("It keeps what it held before.");
        // FailureText needs a database to ask; without one the two plain sentences are joined
        // instead.
        Globals::MyAlert(database ? DataViewActions::FailureText(*database, first, kept) : first + u' ' + kept, true);
        return false;
    });
}

DataViewWin::EntryEditor& entryEditor()
{
    static DataViewWin::EntryEditor editor = editStoredEntry;
    return editor;
}

// The batch actions take int ids while the rows hold 64-bit ones, so each id must fit an int. The
// order is kept.
QList<int> asInts(const QList<qint64>& ids)
{
    QList<int> values;
    values.reserve(ids.size());
    for (const qint64 id : ids)
        values.append(static_cast<int>(id));
    return values;
}

using Kind = DataViewRows::Kind;

} // namespace

DataViewWin::DataViewWin(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("DataViewWin"));
    // Closing the window deletes it, so a pointer to it must not be kept past that; ShowWith makes
    // a new one when Current() finds none.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Data Viewer"));
    setMinimumSize(kMinWidth, kMinHeight);
    resize(728, 1000);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(AppMenuBar::CreateMenuBar(this));
    layout->setContentsMargins(20, 14, 20, 10);
    layout->setSpacing(10);

    m_model = new DataViewModel(this);
    m_list = new DataViewTable(this);
    // Tab leaves the list for the controls below it; the arrows move within it.
    m_list->setTabKeyNavigation(false);
    m_list->setObjectName(QStringLiteral("lb"));
    DialogParts::UseSmallFont(m_list);
    m_model->SetFont(m_list->font());
    m_list->setModel(m_model);
    // The row height of 16 is a lower limit: a font 13 high gives max(16, 15) = 16, one 20 high
    // gives 22.
    m_list->verticalHeader()->setDefaultSectionSize(std::max(kRowHeight, m_list->fontMetrics().height() + 2));
    QHeaderView* heading = m_list->horizontalHeader();
    heading->setStretchLastSection(false);
    heading->setMinimumSectionSize(kBoxColumnWidth);
    // The name columns share the list's width among them (fitColumns).
    for (int column = 0; column < DataViewModel::ColumnCount; ++column)
        heading->setSectionResizeMode(column, QHeaderView::Interactive);
    for (int column : {int(DataViewModel::MarkColumn), int(DataViewModel::ChargesColumn),
                       int(DataViewModel::ExtrasColumn), int(DataViewModel::ExportedColumn)})
        heading->setSectionResizeMode(column, QHeaderView::Fixed);
    // The filters sit on the viewports because a Qt scroll area receives its mouse and resize
    // events there, not on the header or table itself.
    heading->viewport()->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    connect(m_model, &QAbstractItemModel::modelReset, this,
            [this] { TrailHandler("DataViewWin.lb.Fill", [&] {
                         spanHeadings();
                         updateColumnNeeds();
                     }); });
    // A width given from here or dragged by the user is the column's wish;
    // the fitting's own changes are not.
    connect(heading, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!m_fitting && column >= 0 && column < DataViewModel::ColumnCount)
            m_wantedWidths[size_t(column)] = width;
    });
    layout->addWidget(m_list, 1);

    auto* bottom = new QHBoxLayout;
    m_hideMarked = new QCheckBox(tr("Hide marked entries"), this);
    m_hideMarked->setObjectName(QStringLiteral("HiddeMarkedCB"));
    DialogParts::UseSmallFont(m_hideMarked);
    m_hideMarked->setChecked(Prefs::BoolPrefs(Prefs::kHideMarkedEntries));
    bottom->addWidget(m_hideMarked);
    bottom->addStretch(1);
    m_help = new HelpButton(this);
    m_help->setObjectName(QStringLiteral("HelpButton1"));
    bottom->addWidget(m_help);
    layout->addLayout(bottom);

    // The standard widths first; the stored ones unless the preferences
    // ask for the standard ones.
    setStandardWidths();
    // The standard widths just set reach m_wantedWidths through the sectionResized handler, which
    // is why that connection is made earlier. The needs must be measured before the first fitting
    // uses them.
    updateColumnNeeds();
    if (Prefs::ShortPrefs(Prefs::kDataViewKeepStandardWidths) == 0)
        SetColWidths();

    m_list->CellClick = [this](int row, int column) {
        return TrailHandler("DataViewWin.lb.CellClick", [&] { return lbCellClick(row, column); });
    };
    connect(m_list, &DataViewTable::SelectAll, this,
            [this] { TrailHandler("DataViewWin.lb.SelectAll", [&] { SelectAllRows(); }); });
    // This comes only for presses that lbCellClick did not take, so a double click on a mark box
    // does not open the editor.
    connect(m_list, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        TrailHandler("DataViewWin.lb.DoubleClick", [&] { lbDoubleClick(index); });
    });
    connect(m_list, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        TrailHandler("DataViewWin.lb.MouseDown", [&] { ShowContextMenu(pos); });
    });
    // Connected after the box got its stored state, so building the window does not load the list.
    // Any later change of the box, also one made by toldOfHiddenMarks, stores the preference and
    // rebuilds.
    connect(m_hideMarked, &QCheckBox::toggled, this, [this](bool hide) {
        TrailHandler("DataViewWin.HiddeMarkedCB.Action", [&] {
            Prefs::BoolPrefs(Prefs::kHideMarkedEntries) = hide;
            DisplayData();
        });
    });
    connect(m_help, &HelpButton::Open, this, [this] {
        if (App* app = App::Current())
            m_help->HelpID = app->GetHelpID(QStringLiteral("Data Viewer overview"));
    });
    // Comes last and replaces the 728 by 1000 given above with the stored size.
    restorePlace();
}

DataViewWin* DataViewWin::Current()
{
    // The cast gives null both when no window is registered and when the registered one is of
    // another class.
    return qobject_cast<DataViewWin*>(Globals::DataViewWindow());
}

DataViewWin* DataViewWin::ShowWith(const DataViewSettings& settings)
{
    return Trail("DataViewWin.ShowWith", [&] {
        // A viewer that is already open is reused and takes over the new settings.
        DataViewWin* window = Current();
        if (!window)
            window = new DataViewWin();
        window->show();
        window->raise();
        window->ShowData(settings);
        return window;
    });
}

void DataViewWin::SetPopupChooser(PopupChooser chooser)
{
    // An empty function brings back the built-in menu, so there is a chooser to call at all times.
    popupChooser() = chooser ? std::move(chooser) : PopupChooser(showPopup);
}

void DataViewWin::SetEntryEditor(EntryEditor editor)
{
    // As with the chooser, an empty editor means the built-in one, not an editor switched off.
    entryEditor() = editor ? std::move(editor) : EntryEditor(editStoredEntry);
}

void DataViewWin::InstallOpeners(AppWindows& windows)
{
    windows.dataViewerSetup = [] {
        Trail("DataViewWin.DataViewerSetup", [&] {
            // A cancelled setup gives no settings, and an open viewer then stays as it is.
            if (const std::optional<DataViewSettings> settings = DViewSetup::init())
                ShowWith(*settings);
        });
    };
}

void DataViewWin::restorePlace()
{
    Trail("DataViewWin.Open", [&] {
        // A place never stored (0) becomes 100, a size below the smallest
        // the smallest; what the window opens with is stored at once.
        int& left = Prefs::ShortPrefs(Prefs::kDataViewLeft);
        // These four are references into the preferences, so each assignment below also stores the
        // value. A stored place of 0, 50 with a size of 500 by 400 becomes 100, 50 with 640 by
        // 505.
        int& top = Prefs::ShortPrefs(Prefs::kDataViewTop);
        int& width = Prefs::ShortPrefs(Prefs::kDataViewWidth);
        int& height = Prefs::ShortPrefs(Prefs::kDataViewHeight);
        if (left == 0)
            left = kUnsetPlace;
        if (top == 0)
            top = kUnsetPlace;
        width = std::max(width, kMinWidth);
        height = std::max(height, kMinHeight);
        resize(width, height);
        WindowPlacement::PlaceAt(*this, QPoint(left, top));
    });
}

void DataViewWin::closeEvent(QCloseEvent* event)
{
    TrailHandler("DataViewWin.Close", [&] {
        // Everything is stored before the base class handles the event, while the window still has
        // its columns, place and size.
        SaveColumnWidths();
        const QPoint place = WindowPlacement::KeptPlace(*this);
        Prefs::ShortPrefs(Prefs::kDataViewLeft) = place.x();
        Prefs::ShortPrefs(Prefs::kDataViewTop) = place.y();
        Prefs::ShortPrefs(Prefs::kDataViewWidth) = width();
        Prefs::ShortPrefs(Prefs::kDataViewHeight) = height();
    });
    QWidget::closeEvent(event);
}

// --- The list ------------------------------------------------------------------

void DataViewWin::ShowData(const DataViewSettings& settings)
{
    Trail("DataViewWin.ShowData", [&] {
        // The settings are copied, since every later refresh, after an edit or a change of the
        // hide box, builds the list from them again.
        m_settings = settings;
        m_hasSettings = true;
        DisplayData();
    });
}

void DataViewWin::DisplayData()
{
    Trail("DataViewWin.DisplayData", [&] {
        OBDataBase* database = DBOps::DataDB();
        if (!database) {
            Globals::MyAlert(tr("There was a problem connecting to the database."), true);
            return;
        }
        // The hide box can lead here before ShowData was ever called, and then there is nothing
        // chosen to list.
        if (!m_hasSettings)
            return;
        DataViewRows rows;
        // A query the data file refuses is logged; the list keeps its rows.
        if (rows.Load(*database, m_settings, Prefs::BoolPrefs(Prefs::kHideMarkedEntries)))
            m_model->SetRows(std::move(rows));
    });
}

int DataViewWin::MarkCount() const { return m_model->Rows().MarkCount(); }

QList<qint64> DataViewWin::MarkedEntryIDs() const { return m_model->Rows().MarkedEntryIDs(); }

int DataViewWin::HiddenMarkCount() const { return m_model->Rows().HiddenMarkCount(); }

QList<int> DataViewWin::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection reports its rows in no promised order; sorting gives the actions their ids in
    // list order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

QList<qint64> DataViewWin::EntryIDsOf(const QList<int>& rows) const
{
    QList<qint64> ids;
    for (int row : rows) {
        // Headings and subtotals can be part of a selection and are passed over, so the result may
        // be shorter than the rows given, or empty.
        if (isEntryRow(row))
            ids.append(m_model->Rows().At(row).entryID);
    }
    return ids;
}

bool DataViewWin::isEntryRow(int row) const
{
    // The range is tested first because At does not check its index.
    return row >= 0 && row < m_model->Rows().Count() && m_model->Rows().At(row).kind == Kind::Entry;
}

qint64 DataViewWin::selectedEntryID() const
{
    // Read from the selection's ranges: asked at every menu update, also
    // while every row of a long list is selected.
    const QItemSelection selection = m_list->selectionModel()->selection();
    // Row 5 alone is one range of height 1 and gives its entry. Rows 5 to 7 are one range of
    // height 3, and rows 5 and 9 are two ranges, so both give 0, the value for no single entry.
    if (selection.size() != 1 || selection.first().height() != 1)
        return 0;
    const int row = selection.first().top();
    return isEntryRow(row) ? m_model->Rows().At(row).entryID : 0;
}

bool DataViewWin::lbCellClick(int row, int column)
{
    // The result tells the table whether the press is used up: true stops selecting and double
    // clicks, false lets the table go on as usual.
    const DataViewRows& rows = m_model->Rows();
    if (row < 0 || row >= rows.Count())
        return false;
    // Subtotal rows and the two flag columns take no click at all: the
    // exported flag is not changed from here.
    if (rows.At(row).kind == Kind::Subtotal || column == DataViewModel::ExtrasColumn ||
        column == DataViewModel::ExportedColumn)
        return true;
    // Each press toggles, the second press of a double click included. A heading has no mark, so a
    // press in its mark column falls through and is left to the table.
    if (column == DataViewModel::MarkColumn && rows.At(row).kind == Kind::Entry) {
        CheckOneEntry(row);
        return true;
    }
    return false;
}

void DataViewWin::lbDoubleClick(const QModelIndex& index)
{
    if (index.isValid() && isEntryRow(index.row()))
        editEntry(m_model->Rows().At(index.row()).entryID);
}

// --- Marks ---------------------------------------------------------------------

bool DataViewWin::writeMarks(const QList<int>& rows, bool check)
{
    // Every change of marks in this window comes through here. The data file is written first and
    // the list follows, so the two cannot disagree after a failed write. Unchecking takes no row
    // out of the view, which is why it is shown in place even while marked entries are hidden.
    OBDataBase* database = DBOps::DataDB();
    if (!database) {
        Globals::MyAlert(tr("There was a problem connecting to the database."), true);
        return false;
    }
    QList<int> entryRows;
    QList<qint64> ids;
    // CheckAll passes every row, so headings and subtotals are sorted out here. The two lists stay
    // in step: ids go to the data file, row numbers to the model.
    for (int row : rows) {
        if (isEntryRow(row)) {
            entryRows.append(row);
            ids.append(m_model->Rows().At(row).entryID);
        }
    }
    // Having no entries to mark counts as done, not as a failure, and writes nothing.
    if (ids.isEmpty())
        return true;
    database->ClearWriteFault();
    if (!DataViewMarks::SetMarks(*database, ids, check)) {
        // The list keeps showing the marks the data file still holds.
        Globals::MyAlert(DataViewActions::FailureText(*database, tr("The marks could not be saved."),
                                                      tr("The entries keep the marks they had.")),
                         true);
        return false;
    }
    // Hidden marks leave the list: it is rebuilt, with its subtotals.
    if (Prefs::BoolPrefs(Prefs::kHideMarkedEntries) && check)
        DisplayData();
    else
        m_model->SetMarks(entryRows, check);
    return true;
}

void DataViewWin::CheckOneEntry(int row)
{
    Trail("DataViewWin.CheckOneEntry", [&] {
        // The new state is the opposite of what the row shows now, read from the model and not
        // from the data file.
        if (isEntryRow(row))
            writeMarks({row}, !m_model->Rows().At(row).Has(DataViewRows::Marked));
    });
}

void DataViewWin::CheckSelectedEntries(bool check)
{
    Trail("DataViewWin.CheckSelectedEntries", [&] { writeMarks(SelectedRows(), check); });
}

void DataViewWin::CheckAll(bool check)
{
    Trail("DataViewWin.CheckAll", [&] {
        QList<int> rows;
        rows.reserve(m_model->rowCount());
        // This covers the rows on display. While marked entries are hidden, "Uncheck all"
        // therefore leaves their marks as they are.
        for (int row = 0; row < m_model->rowCount(); ++row)
            rows.append(row);
        writeMarks(rows, check);
    });
}

void DataViewWin::SelectAllRows()
{
    Trail("DataViewWin.lb.SelectAll", [&] { m_list->selectAll(); });
}

void DataViewWin::ShowCheckMenu(const QPoint& globalPos)
{
    // A menu closed without a choice gives an empty text, which matches neither label.
    const QString chosen = popupChooser()(this, {{tr(kCheckAll)}, {tr(kUncheckAll)}}, globalPos);
    if (chosen == tr(kCheckAll))
        CheckAll(true);
    else if (chosen == tr(kUncheckAll))
        CheckAll(false);
}

// --- Contextual menu and editing -----------------------------------------------

QList<DataViewWin::PopupItem> DataViewWin::ContextMenuItems(const QList<int>& rows) const
{
    QList<PopupItem> items{
        {tr(kCheckSelected)},
        {tr(kUncheckSelected)},
        {tr(kApplyToRetainer)},
        {tr(kDontApplyToRetainer)},
        {tr(kUpdateRates)},
    };
    // Editing is offered for exactly one row. The item is still listed for a heading or subtotal,
    // but disabled.
    if (rows.size() == 1)
        items.append({tr(kEditEntry), bool(entryEditor()) && isEntryRow(rows.first())});
    return items;
}

void DataViewWin::ShowContextMenu(const QPoint& pos)
{
    // An existing selection wins, wherever the pointer is. With nothing selected, the row under
    // the pointer is selected and used; below the last row the menu opens with no rows.
    QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        const QModelIndex under = m_list->indexAt(pos);
        if (under.isValid()) {
            m_list->selectRow(under.row());
            rows = {under.row()};
        }
    }
    // The position is relative to the viewport, as Qt reports it for scroll areas, so the viewport
    // has to map it; the table itself would be off by the height of the headings.
    const QString chosen = popupChooser()(this, ContextMenuItems(rows), m_list->viewport()->mapToGlobal(pos));
    if (chosen == tr(kCheckSelected) || chosen == tr(kUncheckSelected)) {
        // The rows the menu was opened for, which need not be selectable.
        writeMarks(rows, chosen == tr(kCheckSelected));
    } else if (chosen == tr(kApplyToRetainer) || chosen == tr(kDontApplyToRetainer)) {
        applyToRetainer(rows, chosen == tr(kApplyToRetainer));
    } else if (chosen == tr(kUpdateRates)) {
        updateRates(rows);
    } else if (chosen == tr(kEditEntry) && rows.size() == 1 && isEntryRow(rows.first())) {
        editEntry(m_model->Rows().At(rows.first()).entryID);
    }
}

void DataViewWin::EditEntry(qint64 entryID)
{
    TrailHandler("DataViewWin.EditEntry.Action", [&] { editEntry(entryID); });
}

void DataViewWin::editEntry(qint64 entryID)
{
    // An id of 0, which selectedEntryID gives when there is no single entry, ends here without
    // opening the editor.
    Trail("DataViewWin.EditEntry", [&] {
        // Rebuilt only after a save: a cancelled or failed edit changed
        // nothing the list shows.
        if (entryID > 0 && entryEditor() && entryEditor()(entryID, this))
            DisplayData();
    });
}

// --- Batch actions -------------------------------------------------------------

void DataViewWin::DeleteMarked()
{
    // The public methods add the TrailHandler layer and leave the work to the private ones.
    // MenuHandler opens its own layer and calls the private ones directly, so the layer is not
    // doubled.
    TrailHandler("DataViewWin.DeleteMarked.Action", [&] { deleteMarked(); });
}

void DataViewWin::ResetExported()
{
    TrailHandler("DataViewWin.ResetExported.Action", [&] { resetExported(); });
}

void DataViewWin::ApplyToRetainer(bool apply)
{
    TrailHandler("DataViewWin.ApplyToRetainer.Action", [&] { applyToRetainer(SelectedRows(), apply); });
}

void DataViewWin::UpdateRates()
{
    TrailHandler("DataViewWin.UpdateRates.Action", [&] { updateRates(SelectedRows()); });
}

void DataViewWin::runBatch(const std::function<bool(DataViewActions&)>& action)
{
    OBDataBase* database = DBOps::DataDB();
    if (!database) {
        Globals::MyAlert(tr("There was a problem connecting to the database."), true);
        return;
    }
    // The object lives for this one call. The action gets it by reference and must not keep it;
    // its result alone decides whether the list is rebuilt.
    DataViewActions actions(database);
    // A failed action changed nothing and was told: the list stays.
    if (action(actions))
        DisplayData();
}

void DataViewWin::deleteMarked()
{
    Trail("DataViewWin.DeleteMarkedEntries", [&] {
        // Only the marked entries the list shows, never a mark kept out of
        // the view.
        const QList<int> ids = asInts(MarkedEntryIDs());
        // The hidden marks are dealt with before the question, so the user is not asked to confirm
        // deleting nothing while marked entries are merely out of view.
        if (toldOfHiddenMarks(int(ids.size()), tr("Delete Checked Entries")))
            return;
        if (!DataViewActions::ConfirmDelete(int(ids.size())))
            return;
        runBatch([&](DataViewActions& actions) { return actions.DeleteEntries(ids); });
    });
}

void DataViewWin::resetExported()
{
    Trail("DataViewWin.ResetExported", [&] {
        // Follows the same steps as deleteMarked: the shown marks, the notice about hidden ones,
        // the confirmation, then the batch.
        const QList<int> ids = asInts(MarkedEntryIDs());
        if (toldOfHiddenMarks(int(ids.size()), tr("Reset Exported Status")))
            return;
        if (!DataViewActions::ConfirmResetExported(int(ids.size())))
            return;
        runBatch([&](DataViewActions& actions) { return actions.ResetExported(ids); });
    });
}

bool DataViewWin::toldOfHiddenMarks(int shownMarks, const QString& command)
{
    const int hidden = HiddenMarkCount();
    // With 2 marks shown and 3 hidden, the command goes on with the 2. With none shown and 3
    // hidden, the user is asked; with none of either, the caller goes on to its own confirmation.
    if (shownMarks > 0 || hidden <= 0)
        return false;
    if (Globals::MyConfirm(DataViewActions::HiddenMarksPrompt(hidden),
                           DataViewActions::HiddenMarksExplanation(command), false, this))
        m_hideMarked->setChecked(false);
    // The command ends here whatever the answer. A yes unticks the box, which rebuilds the list
    // with the marks in view, and the user then gives the command again with the entries in sight.
    return true;
}

void DataViewWin::applyToRetainer(const QList<int>& rows, bool apply)
{
    Trail("DataViewWin.ApplySelectedToRetainer", [&] {
        const QList<int> ids = asInts(EntryIDsOf(rows));
        // Rows without a single entry end the action quietly, before a database is asked for.
        if (ids.isEmpty())
            return;
        runBatch([&](DataViewActions& actions) { return actions.ApplyToRetainer(ids, apply); });
    });
}

void DataViewWin::updateRates(const QList<int>& rows)
{
    Trail("DataViewWin.ResetBillingRatesForEntries", [&] {
        const QList<int> ids = asInts(EntryIDsOf(rows));
        // The count is passed even when it is 0, so ConfirmReRate alone decides whether to go on.
        if (!DataViewActions::ConfirmReRate(int(ids.size())))
            return;
        int rerated = 0;
        bool done = false;
        // runBatch returns nothing, so the assignment keeps the result for the message below and
        // at the same time hands it to runBatch, which rebuilds the list on true. The outcome is
        // thus told over the renewed list.
        runBatch([&](DataViewActions& actions) { return done = actions.ReRate(ids, &rerated); });
        if (done)
            Globals::MyAlert(DataViewActions::ReRateOutcome(rerated, int(ids.size())), false);
    });
}

// --- Column widths -------------------------------------------------------------

void DataViewWin::SetColWidths()
{
    Trail("DataViewWin.SetColWidths", [&] {
        // A stored width of 0 or less counts as never stored and takes the standard one. Each
        // width set here is recorded as the column's wish by the sectionResized handler, and the
        // fitting afterwards works from those wishes.
        const DataViewColumns::Widths standard = DataViewColumns::Standard();
        for (const StoredWidth& stored : kStoredWidths) {
            const int width = Prefs::ShortPrefs(stored.pref);
            m_list->setColumnWidth(stored.column, width > 0 ? width : standard[size_t(stored.column)]);
        }
        fitColumns();
    });
}

void DataViewWin::SaveColumnWidths()
{
    Trail("DataViewWin.SaveColumnWidths", [&] {
        // What is stored is the width on screen, after the fitting, not the wish in
        // m_wantedWidths.
        for (const StoredWidth& stored : kStoredWidths)
            Prefs::ShortPrefs(stored.pref) = m_list->columnWidth(stored.column);
    });
}

void DataViewWin::setStandardWidths()
{
    // Covers all columns, also those without a stored width, which SetColWidths leaves untouched.
    const DataViewColumns::Widths standard = DataViewColumns::Standard();
    for (int column = 0; column < DataViewModel::ColumnCount; ++column)
        m_list->setColumnWidth(column, standard[size_t(column)]);
}

void DataViewWin::ResetListColumnWidths()
{
    Trail("DataViewWin.ResetListColumnWidths", [&] {
        // The order matters: the standard widths become the wishes, the fitting adapts them to the
        // window, and the result is then stored in place of the old widths.
        setStandardWidths();
        fitColumns();
        SaveColumnWidths();
    });
}

void DataViewWin::spanHeadings()
{
    // A group's name has the rest of its heading row, which holds nothing
    // else, so a long name is read whole.
    m_list->clearSpans();
    const DataViewRows& rows = m_model->Rows();
    const int column = rows.GroupColumn();
    // From the last column there would be one cell to span, which is no span, so it is left out
    // along with a column outside the list.
    if (column < 0 || column >= DataViewModel::ColumnCount - 1)
        return;
    for (int row = 0; row < rows.Count(); ++row) {
        if (rows.At(row).kind == Kind::Header)
            m_list->setSpan(row, column, 1, DataViewModel::ColumnCount - column);
    }
}

void DataViewWin::updateColumnNeeds()
{
    Trail("DataViewWin.UpdateColumnNeeds", [&] {
        // Bold text is wider than plain text, so both are measured, and Needs says for each text
        // which of the two applies. With a focus-frame margin of 2, a cell adds 2 * (2 + 1) + 2 =
        // 8 pixels to its text.
        QFont boldFont = m_list->font();
        boldFont.setBold(true);
        const QFontMetrics plain(m_list->font());
        const QFontMetrics bold(boldFont);
        // An item's text keeps a focus-frame margin and one point on each
        // side; a heading keeps the header margin on each side.
        const int cellMargin = 2 * (m_list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_list) + 1) + 2;
        QHeaderView* heading = m_list->horizontalHeader();
        const QFontMetrics headingFont(heading->font());
        // A header margin of 4 gives 2 * 4 + 2 = 10 pixels around a heading's words.
        const int headingMargin = 2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading) + 2;
        m_columnNeeds = DataViewColumns::Needs(
            *m_model,
            [&](const QString& text, bool isBold) {
                return (isBold ? bold : plain).horizontalAdvance(text) + cellMargin;
            },
            [&](const QString& text) { return headingFont.horizontalAdvance(text) + headingMargin; });
        // A heading is as wide as the style draws it (its margins, a sort
        // mark's room), whatever the words the user gave it.
        for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
            if (!m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().trimmed().isEmpty())
                m_columnNeeds[size_t(column)] = std::max(m_columnNeeds[size_t(column)], heading->sectionSizeHint(column));
        }
        // Fitted last, because fitColumns reads the needs just raised to the headings' widths.
        fitColumns();
    });
}

void DataViewWin::fitColumns()
{
    // The widths set here are the fitting's, not the columns' wishes.
    if (m_fitting)
        return;
    // setColumnWidth raises sectionResized at once, and its handler leaves the wishes alone while
    // this flag is set. A column wished 200 wide and fitted to 150 so keeps 200 for the next
    // fitting. The flag also stops a resize during the loop from starting a second fitting, and it
    // is put back however the function ends.
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    const DataViewColumns::Widths widths =
        DataViewColumns::Fit(m_list->viewport()->width(), m_wantedWidths, m_columnNeeds);
    for (int column = 0; column < DataViewModel::ColumnCount; ++column) {
        if (widths[size_t(column)] != m_list->columnWidth(column))
            m_list->setColumnWidth(column, widths[size_t(column)]);
    }
}

bool DataViewWin::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only watched: false lets the table handle it as well.
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::Resize)
            TrailHandler("DataViewWin.lb.Resized", [&] { fitColumns(); });
        return false;
    }
    if (watched != m_list->horizontalHeader()->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
        return false;
    // The cast is valid because the test above let only mouse presses and double clicks through.
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    // Alt (or Ctrl, where the desktop takes Alt-drags) with a double click
    // on the headings restores the standard widths.
    if (event->type() == QEvent::MouseButtonDblClick && (mouse->modifiers() & (Qt::AltModifier | Qt::ControlModifier))) {
        TrailHandler("DataViewWin.ColumnWidthCanvas.HandleDoubleClick", [&] { ResetListColumnWidths(); });
        return true;
    }
    // Other headings return false, so the header still sees the press and the user can drag a
    // column's width.
    const int section = m_list->horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
    if (section != DataViewModel::MarkColumn)
        return false;
    // Reached by a press and by a double click without the modifier keys alike; true keeps the
    // event from the header.
    TrailHandler("JobWin:CheckCanvas:MouseDown", [&] { ShowCheckMenu(mouse->globalPosition().toPoint()); });
    return true;
}

// --- Menus ---------------------------------------------------------------------

void DataViewWin::EnableMenuItems(AppMenuBar& bar)
{
    // Deleting and resetting reach the marked entries the list shows; with
    // marked entries hidden they say so.
    for (const char* name : {"DataResetExportedStatus", "DataDeleteCheckedEntries"}) {
        // A menu bar may lack an item, so each is tested for null before it is set.
        if (QAction* item = bar.Item(QString::fromLatin1(name)))
            item->setEnabled(MarkCount() > 0 || HiddenMarkCount() > 0);
    }
    // One entry anywhere in the selection is enough here, while editing below needs exactly one
    // selected row. A selection of headings and subtotals alone leaves both disabled.
    if (QAction* item = bar.Item(QStringLiteral("DataUpdateBillingRates")))
        item->setEnabled(!EntryIDsOf(SelectedRows()).isEmpty());
    if (QAction* item = bar.Item(QStringLiteral("DataEditEntry")))
        item->setEnabled(bool(entryEditor()) && selectedEntryID() > 0);
    if (QAction* item = bar.Item(QStringLiteral("DataResetColumnWidths")))
        item->setEnabled(true);
}

bool DataViewWin::MenuHandler(const QString& itemName)
{
    // A known name returns true even when the action had nothing to do or was cancelled; false
    // means the name does not belong to this window.
    if (itemName == QLatin1String("DataEditEntry"))
        return TrailHandler("DataViewWin.DataEditEntry", [&] {
            editEntry(selectedEntryID());
            return true;
        });
    if (itemName == QLatin1String("DataDeleteCheckedEntries"))
        return TrailHandler("DataViewWin.DataDeleteEntries", [&] {
            deleteMarked();
            return true;
        });
    if (itemName == QLatin1String("DataResetExportedStatus"))
        return TrailHandler("DataViewWin.DataResetExportedStatus", [&] {
            resetExported();
            return true;
        });
    if (itemName == QLatin1String("DataUpdateBillingRates"))
        return TrailHandler("DataViewWin.DataUpdateBillingRates", [&] {
            // The selection is read when the command runs, not when the menu was enabled.
            updateRates(SelectedRows());
            return true;
        });
    if (itemName == QLatin1String("DataResetColumnWidths"))
        return TrailHandler("DataViewWin.DataResetColumnWidths", [&] {
            ResetListColumnWidths();
            return true;
        });
    if (itemName == QLatin1String("FileClose"))
        return TrailHandler("DataViewWin.FileClose", [&] {
            // close() passes through closeEvent, which stores widths and place. Qt puts off the
            // deletion of a window with WA_DeleteOnClose until control is back in the event loop,
            // so returning from here is still possible.
            close();
            return true;
        });
    return false;
}
