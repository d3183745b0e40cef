/*
 * Runs the modal window that matches a file's columns to a list's fields and imports them. Init
 * builds a window, Prepare ties a ListFieldMatch to the file, and ShowData loads it and shows the
 * first line through ShowLine. The order of the rows in the data list is the matching itself: row
 * k supplies field k, and each row carries its column number. GetDataOrder copies that order into
 * m_match, which has to happen before the rows are cleared or the import starts. Closing goes
 * through done, which drops m_match, so the methods that use it check for null first.
 */
#include "transfer/ImportWin.h"

#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/Trail.h"
#include "transfer/ListFieldMatch.h"
#include "transfer/ListFileColumns.h"
#include "ui/OKCancelCC.h"
#include "ui/WaitCursor.h"
#include "ui/WindowPlacement.h"
#include "ui/HelpLink.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// The function-local static is built on first use, so a runner can be installed at any point of
// start-up. While it is empty, Init shows the window with exec().
std::function<void(ImportWin&)>& importWinRunner()
{
    static std::function<void(ImportWin&)> runner;
    return runner;
}

QLabel* boldLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void setSmallText(QWidget* widget)
{
    QFont font = widget->font();
    font.setPointSize(10);
    widget->setFont(font);
}

} // namespace

// The flags leave a title bar without a close button, so the window is left by its buttons or by
// Escape. The signals are connected near the end, after the menus are filled: addItems already
// changes the current index, and the handlers would otherwise run on widgets that do not exist
// yet.
ImportWin::ImportWin(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("ImportWin"));
    // The window first opens a little higher than the other dialogs.
    WindowPlacement::Keep(*this, Prefs::kListImportWinLeft, Prefs::kListImportWinTop, QPoint(100, 80));
    setWindowTitle(QStringLiteral("List Import"));
    HelpLink::SetWindowTopic(this, QStringLiteral("Importing listings"));
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    // The window keeps the size its layout gives it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The field list and the preview touch and share their top, so that
    // row k of one stands beside row k of the other.
    auto* panes = new QGridLayout();
    panes->setHorizontalSpacing(0);
    panes->addWidget(boldLabel(QStringLiteral("Fields"), this), 0, 0);
    panes->addWidget(boldLabel(QStringLiteral("Data"), this), 0, 1);
    m_fields = new QListWidget(this);
    m_fields->setObjectName(QStringLiteral("fields"));
    m_fields->setToolTip(QStringLiteral("Shows the list of fields entries can be matched to"));
    m_fields->setSelectionMode(QAbstractItemView::NoSelection);
    m_fields->setFocusPolicy(Qt::NoFocus);
    m_fields->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fields->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont bold = m_fields->font();
    bold.setBold(true);
    m_fields->setFont(bold);
    // Wide enough for the longest field name of any target.
    int widest = 0;
    for (int target = 0; target < ListFieldMatch::kTargetCount; ++target) {
        for (const QString& name : ListFieldMatch::FieldNames(target, ListFileColumns::kProjectFieldCount))
            widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(name));
    }
    m_fields->setMinimumHeight(186);
    // The width is the longest name plus both frame edges and 12 pixels, but at least 101. With a
    // frame of 1, a name of 120 pixels gives 120 + 2 + 12 = 134, while one of 60 gives 74 and so
    // 101.
    m_fields->setFixedWidth(std::max(101, widest + 2 * m_fields->frameWidth() + 12));
    m_data = new QListWidget(this);
    m_data->setObjectName(QStringLiteral("data"));
    m_data->setToolTip(QStringLiteral("Drag and drop list entries to match up to fields available"));
    m_data->setSelectionMode(QAbstractItemView::SingleSelection);
    m_data->setDragDropMode(QAbstractItemView::InternalMove);
    m_data->setDefaultDropAction(Qt::MoveAction);
    m_data->setDragDropOverwriteMode(false);
    m_data->setMinimumSize(157, 186);
    // The filter sees the list's keys before the list does, which lets eventFilter take Ctrl+Up
    // and Ctrl+Down.
    m_data->installEventFilter(this);
    // Both lists show rows of one height, so a value and its field stay
    // level however far the lists are scrolled.
    m_rowHeight = QFontMetrics(bold).height() + 4;
    panes->addWidget(m_fields, 1, 0);
    panes->addWidget(m_data, 1, 1);
    layout->addLayout(panes);
    // Each scroll bar drives the other. This does not loop, because setValue emits nothing when
    // the value is unchanged.
    connect(m_data->verticalScrollBar(), &QScrollBar::valueChanged, m_fields->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(m_fields->verticalScrollBar(), &QScrollBar::valueChanged, m_data->verticalScrollBar(),
            &QScrollBar::setValue);

    auto* moves = new QHBoxLayout();
    m_sync = new QCheckBox(QStringLiteral("Synchronize ") + Globals::ProjStr(0) + QStringLiteral("s"), this);
    m_sync->setObjectName(QStringLiteral("ProjSyncCheck"));
    // ShowFields enables this box for the projects target only.
    m_sync->setEnabled(false);
    moves->addWidget(m_sync);
    moves->addStretch(1);
    m_up = new QToolButton(this);
    m_up->setArrowType(Qt::UpArrow);
    m_up->setToolTip(QStringLiteral("Move the selected entry up (Ctrl+Up)"));
    m_down = new QToolButton(this);
    m_down->setArrowType(Qt::DownArrow);
    m_down->setToolTip(QStringLiteral("Move the selected entry down (Ctrl+Down)"));
    // "<<" and ">>" have no letter to underline: Alt with the arrow key
    // the button points with steps, as Alt with a letter presses a button.
    m_previous = new QPushButton(QStringLiteral("<<"), this);
    m_previous->setObjectName(QStringLiteral("pBtn"));
    m_previous->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Left));
    // The tooltip reads the shortcut back from the button, so the shortcut has to be set first.
    m_previous->setToolTip(QStringLiteral("View the previous listing's entries (%1)")
                               .arg(m_previous->shortcut().toString(QKeySequence::NativeText)));
    m_previous->setAccessibleName(QStringLiteral("View the previous listing's entries"));
    m_next = new QPushButton(QStringLiteral(">>"), this);
    m_next->setObjectName(QStringLiteral("nBtn"));
    m_next->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Right));
    m_next->setToolTip(QStringLiteral("View the next listing's entries (%1)")
                           .arg(m_next->shortcut().toString(QKeySequence::NativeText)));
    m_next->setAccessibleName(QStringLiteral("View the next listing's entries"));
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_up), static_cast<QAbstractButton*>(m_down),
                                    static_cast<QAbstractButton*>(m_previous), static_cast<QAbstractButton*>(m_next)}) {
        setSmallText(button);
        button->setFixedSize(22, 22);
        moves->addWidget(button);
    }
    // Return must import, never step through lines.
    m_previous->setAutoDefault(false);
    m_next->setAutoDefault(false);
    // Both stay disabled until ShowLine has a line to show and calls UpdateNavigation.
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    layout->addLayout(moves);

    auto* choices = new QGridLayout();
    choices->addWidget(boldLabel(QStringLiteral("Import to:"), this), 0, 0);
    m_targets = new QComboBox(this);
    m_targets->setObjectName(QStringLiteral("ImportToPM"));
    m_targets->setToolTip(QStringLiteral("Choose the list to import the current file to"));
    m_targets->addItems(ListFieldMatch::TargetNames());
    choices->addWidget(m_targets, 0, 1);
    choices->addWidget(boldLabel(QStringLiteral("Encoding:"), this), 1, 0);
    m_encodings = new QComboBox(this);
    m_encodings->setObjectName(QStringLiteral("ImportEncodingPop"));
    m_encodings->setToolTip(
        QStringLiteral("Sets the text encoding of the file being imported to ensure proper translation"));
    m_encodings->addItems(ListFieldMatch::EncodingNames());
    {
        const int code = Prefs::BytePrefs(Prefs::kListImportEncoding);
        // A stored code outside the menu falls back to row 0. The encoding signal is not connected
        // yet, so this neither writes the preference nor tries to load a file.
        m_encodings->setCurrentIndex(code >= 0 && code < m_encodings->count() ? code : 0);
    }
    choices->addWidget(m_encodings, 1, 1);
    choices->setColumnStretch(1, 1);
    layout->addLayout(choices);

    // The duplicate choice keeps its room while hidden, so the window does
    // not change size with the target.
    auto* duplicates = new QWidget(this);
    auto* duplicatesLayout = new QVBoxLayout(duplicates);
    duplicatesLayout->setContentsMargins(0, 0, 0, 0);
    m_duplicateLabel = new QLabel(
        QStringLiteral("When importing an item with the same name or code number as an item in the data file:"),
        duplicates);
    m_duplicateLabel->setWordWrap(true);
    setSmallText(m_duplicateLabel);
    m_overwrite = new QRadioButton(QStringLiteral("Overwrite file"), duplicates);
    m_overwrite->setToolTip(QStringLiteral("Click to overwrite duplicate entries"));
    m_skip = new QRadioButton(QStringLiteral("Skip item"), duplicates);
    m_skip->setToolTip(QStringLiteral("Click to skip duplicate entries"));
    auto* group = new QButtonGroup(duplicates);
    for (QRadioButton* button : {m_overwrite, m_skip}) {
        setSmallText(button);
        group->addButton(button);
    }
    duplicatesLayout->addWidget(m_duplicateLabel);
    duplicatesLayout->addWidget(m_overwrite);
    duplicatesLayout->addWidget(m_skip);
    QSizePolicy keepRoom = duplicates->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    duplicates->setSizePolicy(keepRoom);
    duplicates->setObjectName(QStringLiteral("duplicates"));
    layout->addWidget(duplicates);

    m_btns = new OKCancelCC(this);
    m_btns->OKBtn()->setText(QStringLiteral("Import"));
    m_btns->EnableOKBtn(true);
    layout->addWidget(m_btns);

    connect(m_targets, &QComboBox::currentIndexChanged, this,
            [this](int row) { TrailHandler("ImportWin.ImportToPM.Change", [&] { ShowFields(row); }); });
    // Only a choice made by the user should get here, since it is stored as the preference. Code
    // that sets this menu itself blocks its signals.
    connect(m_encodings, &QComboBox::currentIndexChanged, this, [this](int row) {
        TrailHandler("ImportWin.ImportEncodingPop.Change", [&] {
            Prefs::BytePrefs(Prefs::kListImportEncoding) = row;
            ShowData();
        });
    });
    connect(m_sync, &QCheckBox::toggled, this, [](bool on) {
        TrailHandler("ImportWin.ProjSyncCheck.Action", [&] { Prefs::BoolPrefs(Prefs::kSyncProjectsAfterImport) = on; });
    });
    connect(m_previous, &QPushButton::clicked, this, [this] {
        // The test is repeated here although the button is disabled at the first line, because
        // m_match may be null.
        TrailHandler("ImportWin.pBtn.Action", [&] {
            if (m_match && m_match->CanGoBack())
                ShowLine(m_match->CurrentEntry - 1);
        });
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        TrailHandler("ImportWin.nBtn.Action", [&] {
            if (m_match && m_match->CanGoForward())
                ShowLine(m_match->CurrentEntry + 1);
        });
    });
    connect(m_up, &QToolButton::clicked, this, [this] { TrailHandler("ImportWin.UpBtn.Action", [&] { MoveDataRow(-1); }); });
    connect(m_down, &QToolButton::clicked, this,
            [this] { TrailHandler("ImportWin.DownBtn.Action", [&] { MoveDataRow(1); }); });
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] {
        TrailHandler("ImportWin.btns.HandleOKPress", [&] { HandleOKPress(); });
        // The window goes even when the import failed, so Init returns.
        accept();
    });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { reject(); });

    // This comes before ShowFields, which switches to skip when the first target does not ask
    // about duplicates; the other way round, that switch would be undone.
    m_overwrite->setChecked(true);
    ShowFields(ListFieldMatch::kClients);
}

ImportWin::~ImportWin() = default;

// Shows the window for one file and returns once it is closed. An installed runner takes the place
// of exec() and works on the prepared window. It has to close the window itself if done is to run,
// and without done a cancelled import would not set m_importType to -1.
int ImportWin::Init(const QString& listName, const QString& file)
{
    return Trail("ImportWin.Init", [&] {
        ImportWin window;
        window.Prepare(listName, file);
        if (importWinRunner())
            importWinRunner()(window);
        else
            window.exec();
        return window.ImportType();
    });
}

void ImportWin::SetRunner(std::function<void(ImportWin&)> runner) { importWinRunner() = std::move(runner); }

void ImportWin::Prepare(const QString& listName, const QString& file)
{
    Trail("ImportWin.Prepare", [&] {
        m_match = std::make_unique<ListFieldMatch>(file);
        // Rows left from an earlier file would be read by GetDataOrder, at the start of ShowLine,
        // as the column order of the new one.
        m_data->clear();
        const int target = ListFieldMatch::TargetForList(listName, m_importType);
        // A change of target runs ShowFields through the menu's signal. ShowData sets the field
        // names again below, once the file is loaded and its column count is known.
        if (target != m_targets->currentIndex())
            m_targets->setCurrentIndex(target);
        // Every file starts in the encoding its own bytes show; the choice
        // made for an earlier file is not this one's.
        {
            // Without the blocker, the handler would store row 0 over the user's preferred
            // encoding and load the file before the explicit ShowData call does.
            const QSignalBlocker blocker(m_encodings);
            m_encodings->setCurrentIndex(0);
        }
        ShowData();
    });
}

// Switches the window to a target: its fields, the duplicate choice and the synchronize box. It is
// reached from the menu's signal and directly from the constructor.
void ImportWin::ShowFields(int type)
{
    Trail("ImportWin.ShowFields", [&] {
        m_importType = type;
        if (m_targets->currentIndex() != type) {
            // Needed for a direct call only, where the menu may still show another target; the
            // blocker keeps the change from calling this method again.
            const QSignalBlocker blocker(m_targets);
            m_targets->setCurrentIndex(type);
        }
        const bool asks = ListFieldMatch::AsksForDuplicates(type);
        m_duplicateLabel->parentWidget()->setVisible(asks);
        // HandleOKPress reads m_skip whatever the target is, so the hidden choice has to hold a
        // definite answer.
        if (!asks)
            m_skip->setChecked(true);
        {
            // Unticking the box for another target must not reach the toggled handler, which would
            // store it. With the preference on, going from projects to clients clears the box, and
            // going back to projects ticks it again from the untouched preference.
            const QSignalBlocker blocker(m_sync);
            m_sync->setEnabled(type == ListFieldMatch::kProjects);
            m_sync->setChecked(type == ListFieldMatch::kProjects &&
                               Prefs::BoolPrefs(Prefs::kSyncProjectsAfterImport));
        }
        SetFieldNames(ListFieldMatch::FieldNames(type, m_match ? m_match->ColumnCount() : 0));
    });
}

void ImportWin::SetFieldNames(const QStringList& names)
{
    m_fields->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(name, m_fields);
        // Enabled alone means a field can be neither selected, edited nor dragged: the fields
        // stand still and the data rows move against them.
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(QColor(220, 220, 220));
        item->setSizeHint(QSize(0, m_rowHeight));
    }
}

// Loads the file in the encoding the menu shows and starts again at its first line. It runs for a
// new file and after each change of encoding by the user.
void ImportWin::ShowData()
{
    Trail("ImportWin.ShowData", [&] {
        if (!m_match)
            return;
        // After a failed load the method leaves the lists and buttons as they are and only beeps;
        // the reason is told if the user presses Import and the outcome is NotLoaded.
        if (!m_match->Load(m_encodings->currentIndex())) {
            QApplication::beep();
            return;
        }
        // The file's own bytes decided the encoding: the menu shows it, and
        // the stored choice stays as it was.
        if (m_match->EncodingUsed != m_encodings->currentIndex()) {
            const QSignalBlocker blocker(m_encodings);
            m_encodings->setCurrentIndex(m_match->EncodingUsed);
        }
        // The project fields shown are those the file's columns hold.
        SetFieldNames(ListFieldMatch::FieldNames(m_importType, m_match->ColumnCount()));
        ShowLine(1);
    });
}

// Replaces the data rows with the cells of line n, counted from 1. Callers check the range through
// CanGoBack and CanGoForward; nothing here limits n.
void ImportWin::ShowLine(int n)
{
    Trail("ImportWin.ShowLine", [&] {
        if (!m_match)
            return;
        // The rows hold the only record of what the user has dragged since the last call, so it is
        // saved before clear() removes them. The current row is read early for the same reason.
        GetDataOrder();
        const int current = m_data->currentRow();
        m_match->CurrentEntry = n;
        m_data->clear();
        for (const ListFieldMatch::Cell& cell : m_match->Line(n)) {
            auto* item = new QListWidgetItem(cell.value, m_data);
            // The column number travels with the row when it is moved, and GetDataOrder reads it
            // back.
            item->setData(Qt::UserRole, cell.column);
            // Without the drop flag a row cannot be dropped onto another, only between two, so a
            // drag reorders and never replaces a value.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            item->setSizeHint(QSize(0, m_rowHeight));
        }
        // The row the user was moving stays chosen on the next line.
        if (m_data->count() > 0)
            m_data->setCurrentRow(std::clamp(current, 0, m_data->count() - 1));
        UpdateNavigation();
    });
}

// Reads the column numbers from top to bottom. If columns 0, 1, 2 are shown and the last is
// dragged to the top, the order handed over is 2, 0, 1.
void ImportWin::GetDataOrder()
{
    if (!m_match)
        return;
    QList<int> columns;
    for (int row = 0; row < m_data->count(); ++row)
        columns << m_data->item(row)->data(Qt::UserRole).toInt();
    m_match->SetOrder(columns);
}

// Moves the chosen row one place up (-1) or down (1). Only the list changes; m_match learns of it
// at the next GetDataOrder.
void ImportWin::MoveDataRow(int by)
{
    const int row = m_data->currentRow();
    const int to = row + by;
    // No chosen row gives -1, and a move past either end is ignored: in a list of 3, row 2 moved
    // down would be row 3, which equals the count.
    if (row < 0 || to < 0 || to >= m_data->count())
        return;
    // takeItem hands ownership to this method and insertItem gives it back to the list, so nothing
    // may return between the two.
    QListWidgetItem* item = m_data->takeItem(row);
    m_data->insertItem(to, item);
    m_data->setCurrentRow(to);
}

void ImportWin::UpdateNavigation()
{
    m_previous->setEnabled(m_match && m_match->CanGoBack());
    m_next->setEnabled(m_match && m_match->CanGoForward());
}

// Imports with the order on screen and reports the outcome. It has to finish before accept(),
// because done destroys m_match, whose messages are read here.
void ImportWin::HandleOKPress()
{
    if (!m_match)
        return;
    GetDataOrder();
    hide();
    ListFieldMatch::Outcome outcome;
    {
        // The inner block ends the wait cursor's life before a message can appear.
        const WaitCursor busy;
        outcome = m_match->Import(m_importType, m_skip->isChecked());
    }
    if (outcome == ListFieldMatch::Outcome::NothingToImport)
        QApplication::beep();
    else if (outcome == ListFieldMatch::Outcome::NotLoaded)
        Globals::MyAlert(m_match->LoadProblem, true);
    else if (outcome == ListFieldMatch::Outcome::Refused)
        Globals::MyAlert(m_match->Told(), true);
    else if (!m_match->Told().isEmpty())
        Globals::MyAlert(m_match->Told());
}

// Takes the arrows only with Ctrl as the sole modifier. Returning true keeps the list from
// handling the key as well, which could move the current row a second time.
bool ImportWin::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_data && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            TrailHandler("ImportWin.data.KeyDown", [&] { MoveDataRow(key->key() == Qt::Key_Up ? -1 : 1); });
            return true;
        }
    }
    return ModalTypeWindow::eventFilter(watched, event);
}

// Accepting and rejecting both end here. A rejected window sets the type to -1, while an accepted
// one keeps its target even if the import failed or found nothing.
void ImportWin::done(int result)
{
    if (result == QDialog::Rejected)
        m_importType = -1;
    m_match.reset();
    ModalTypeWindow::done(result);
}
