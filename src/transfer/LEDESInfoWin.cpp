/*
 * Runs the modal window that collects what an export lacks, one page per run, and returns the
 * answer as an optional InvoiceInfo. init() takes the shared window, Setup() fills the chosen
 * page, exec() waits, and pb_Action() accepts only after SaveInvoice() or the code list's Save()
 * has succeeded. On a code page m_codeList holds the data and the table mirrors it: the cell
 * editor hands its text to CellLostFocus(), which stores it and shows what was kept. On the
 * invoice page the client list is rebuilt whole from the fields and m_leftOutClients after a
 * change to either.
 */
#include "transfer/LEDESInfoWin.h"

#include "app/InvoiceNumbers.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/RuntimeException.h"
#include "core/Trail.h"
#include "core/UtilitiesDates.h"
#include "data/DBOps.h"
#include "data/LEDESClassification.h"
#include "data/ListNames.h"
#include "transfer/DataExporter.h"
#include "transfer/LEDESCodeList.h"
#include "transfer/LEDESExporter.h"
#include "transfer/LEDESInvoiceCheck.h"
#include "transfer/LEDESInvoiceInfoContainer.h"
#include "transfer/LEDESInvoicePlan.h"
#include "ui/DialogParts.h"
#include "ui/OKCancelCC.h"
#include "ui/SelectAllEditField.h"
#include "ui/StartEndDateCC.h"
#include "ui/WaitCursor.h"
#include "ui/HelpLink.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Page 0 is the invoice page and 1 to 4 are the code lists. The m_labels and m_lists arrays have
// five entries to match, so their size and this count have to change together.
constexpr int kLEDESInfoPages = 5;
// Besides marking the one editable column, this is the last column whose width the user can drag;
// see SetColumns().
constexpr int kLEDESCodeColumn = 1;
constexpr int kLEDESClassificationColumn = 2;

// A QPointer turns null by itself when its window is deleted, so callers get either a live window
// or null, never a dangling pointer.
QPointer<LEDESInfoWin>& ledesInfoWinShared()
{
    static QPointer<LEDESInfoWin> shared;
    return shared;
}

// forward means something only when the result is true: it is left alone when another modifier is
// held, and set to true for ordinary keys as well.
bool ledesIsTabKey(const QKeyEvent* key, bool& forward)
{
    // Shift gives the direction and the keypad flag is irrelevant, so both are masked out.
    // Ctrl+Tab or Alt+Tab leaves a bit standing and is not taken for a Tab.
    const Qt::KeyboardModifiers others = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (others != Qt::NoModifier)
        return false;
    // Qt usually reports Shift+Tab as Key_Backtab, but it can also come as Key_Tab with the Shift
    // modifier; both go backwards.
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
        forward = false;
        return true;
    }
    forward = true;
    return key->key() == Qt::Key_Tab;
}

// The editor of a code cell. Leaving the cell hands its text to the window,
// which decides what the cell keeps; Tab moves on to another row's code.
class LEDESCodeDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // While this is empty, as after the window's destructor has cleared it, setModelData() falls
    // back to writing the cell directly.
    std::function<void(int row, const QString& text)> onLeave;
    std::function<void(int row, bool forward)> onTab;

    [[nodiscard]] QWidget* OpenEditor() const { return m_editor; }

    // Remembers the editor and its row, because eventFilter() later receives only the editor and
    // no index. The method is const in Qt, hence the mutable members.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_editor = editor;
        m_row = index.row();
        return editor;
    }

    // For the code column the model is not written here: onLeave stores the text, and the window
    // then sets the cell to what was kept.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const auto* field = qobject_cast<QLineEdit*>(editor);
        if (index.column() != kLEDESCodeColumn || !field || !onLeave) {
            QStyledItemDelegate::setModelData(editor, model, index);
            return;
        }
        // The refusal alert takes the focus from the editor; that must not
        // end the edit a second time while the first is being decided.
        m_busy = true;
        onLeave(index.row(), field->text());
        m_busy = false;
    }

protected:
    // Qt's own handling of Tab would commit and go on to the neighbouring cell. Here the edit is
    // ended by hand and onTab picks the row to go to.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // Returning false lets the editor itself still receive the event; only the delegate's
        // commit and close are skipped.
        if (m_busy && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide))
            return false;
        auto* editor = qobject_cast<QWidget*>(object);
        bool forward = true;
        if (editor && event->type() == QEvent::KeyPress && ledesIsTabKey(static_cast<QKeyEvent*>(event), forward)) {
            // Copied first, because opening another editor overwrites m_row.
            const int row = m_row;
            // The order matters: the commit needs the editor open, and onTab comes last so that
            // the next cell opens only after this text has been stored.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (onTab)
                onTab(row, forward);
            // The key counts as handled, so neither the editor nor the focus chain acts on the Tab
            // a second time.
            return true;
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    // Becomes null when the view deletes the editor, so FinishEdit() can test it.
    mutable QPointer<QWidget> m_editor;
    mutable int m_row = -1;
    mutable bool m_busy = false;
};

// A code list: names, the code cells edited in place and, for LEDES
// timekeepers, the classifications. Columns keep their shares of the width.
class LEDESCodeTable final : public QTableWidget {
public:
    // The delegate has the table as its parent and is deleted with it; setItemDelegate() alone
    // would not take ownership.
    explicit LEDESCodeTable(QWidget* parent) : QTableWidget(parent), m_delegate(new LEDESCodeDelegate(this))
    {
        setItemDelegate(m_delegate);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        // With CurrentChanged, just arriving at a cell opens its editor. It works only on cells
        // with the editable flag, which setUpCodePage() leaves to the code column alone.
        setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                        | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                        | QAbstractItemView::AnyKeyPressed);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setDragEnabled(false);
        setWordWrap(false);
        verticalHeader()->hide();
        horizontalHeader()->setStretchLastSection(true);
        horizontalHeader()->setSectionsMovable(false);
        DialogParts::UseSmallFont(this);
        // The metrics are read after UseSmallFont(), so a font set there counts. A row is six
        // pixels higher than the font but at least 16: a height of 14 gives 20, a height of 9
        // would give 15 and is raised to 16.
        verticalHeader()->setDefaultSectionSize(std::max(16, fontMetrics().height() + 6));
        setMinimumSize(302, 347);
    }

    [[nodiscard]] LEDESCodeDelegate* Delegate() const { return m_delegate; }
    std::function<void(int row)> onTabInList;

    // Headings and each column's share of the width, in percent.
    void SetColumns(const QStringList& headings, const QList<int>& percents)
    {
        // The count has to come before the labels, since Qt sets labels only for columns that
        // exist.
        setColumnCount(static_cast<int>(headings.size()));
        setHorizontalHeaderLabels(headings);
        m_percents = percents;
        // The name and the code can be widened by the user; the rest follows.
        for (int c = 0; c < columnCount(); ++c)
            horizontalHeader()->setSectionResizeMode(c, c <= kLEDESCodeColumn ? QHeaderView::Interactive
                                                                          : QHeaderView::Fixed);
        applyWidths();
    }

    // Makes the view's protected state readable from outside the table's own overrides.
    [[nodiscard]] bool Editing() const { return state() == QAbstractItemView::EditingState; }

    // Edits the row's code cell.
    void EditCode(int row)
    {
        // Moving to another cell can open the editor already, through the CurrentChanged trigger.
        // If the cell was current before, nothing changes and no editor opens, so the edit is then
        // started explicitly.
        setCurrentCell(row, kLEDESCodeColumn);
        if (!Editing())
            editItem(item(row, kLEDESCodeColumn));
    }

    // Ends an edit in progress as leaving the cell does.
    void FinishEdit()
    {
        // Both tests are needed: the view may be idle while an old editor still awaits its
        // deletion, or the editor may already be gone.
        QWidget* editor = m_delegate->OpenEditor();
        if (!Editing() || !editor)
            return;
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        bool forward = true;
        // Reached while the table itself has the focus; during an edit the delegate's filter sees
        // the Tab instead. The direction is ignored here: Tab and Shift+Tab alike open the current
        // row's code cell, or row 0's when no row is current.
        if (!Editing() && ledesIsTabKey(event, forward)) {
            // Tab keeps the focus in the list and goes to a code cell.
            if (rowCount() > 0 && onTabInList)
                onTabInList(currentRow() >= 0 ? currentRow() : 0);
            // Accepted even when the list is empty, so the base class never gets the Tab.
            event->accept();
            return;
        }
        QTableWidget::keyPressEvent(event);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QTableWidget::resizeEvent(event);
        // The shares are applied anew at every resize, which replaces widths the user has dragged.
        applyWidths();
    }

private:
    // Gives every column but the last its share; the last one stretches over what remains,
    // rounding losses included. With a viewport of 302 and shares of 45, 25 and 30, the first two
    // get 135 and 75 pixels and the last is left with 92.
    void applyWidths()
    {
        const int width = viewport()->width();
        // The second bound covers a resize that comes before SetColumns() has stored the shares,
        // when m_percents is still empty or shorter than the columns.
        for (int c = 0; c + 1 < columnCount() && c < m_percents.size(); ++c)
            setColumnWidth(c, width * m_percents.at(c) / 100);
    }

    LEDESCodeDelegate* m_delegate;
    QList<int> m_percents;
};

// The unchecked cast holds because buildControls() puts nothing but LEDESCodeTable objects into
// m_lists. A null stays null.
LEDESCodeTable* ledesCodeTable(QTableWidget* table) { return static_cast<LEDESCodeTable*>(table); }

// The list of classifications, opened by the click on a cell: the second
// click of a double-click lands on it at once, under the cursor, and picks
// nothing; only a click of its own does.
class LEDESChoiceMenu final : public QMenu {
public:
    using QMenu::QMenu;

    // Blocks until the menu closes; the result is null when it was dismissed. The action belongs
    // to the menu and must be read while the menu lives.
    const QAction* Choose(const QPoint& at)
    {
        // Started before exec(), which does not return until the choice is made, so the clock is
        // running when the first mouse event arrives.
        m_opened.start();
        return exec(at);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (tooSoon())
            return event->accept();
        QMenu::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (tooSoon())
            return event->accept();
        QMenu::mouseReleaseEvent(event);
    }
    // Swallowed however late it comes, whereas single presses and releases count again once the
    // interval is over.
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }

private:
    // With a double-click interval of 400 ms, a click 150 ms after opening is dropped and one at
    // 400 ms counts. Before Choose() the timer is invalid and nothing is dropped.
    [[nodiscard]] bool tooSoon() const
    {
        return m_opened.isValid() && m_opened.elapsed() < QApplication::doubleClickInterval();
    }

    QElapsedTimer m_opened;
};

QString ledesPopUpChoice(const QStringList& items, QWidget* parent)
{
    LEDESChoiceMenu menu(parent);
    // Each action carries its text as data too, so the caller gets back exactly the string it
    // offered.
    for (const QString& text : items)
        menu.addAction(text)->setData(text);
    const QAction* chosen = menu.Choose(QCursor::pos());
    return chosen ? chosen->data().toString() : QString();
}

} // namespace

LEDESInfoWin* LEDESInfoWin::Current() { return ledesInfoWinShared(); }

LEDESInfoWin* LEDESInfoWin::Get()
{
    return Trail("LEDESInfoWin.Get", [&] {
        QPointer<LEDESInfoWin>& shared = ledesInfoWinShared();
        if (!shared)
            shared = new LEDESInfoWin(DialogParts::OpeningWindow());
        return shared.data();
    });
}

std::optional<InvoiceInfo> LEDESInfoWin::init(int page, DataExporter& exporter, RecordSet* missing)
{
    return Trail("LEDESInfoWin.init", [&] {
        // A guarded pointer, because the window can be deleted by its parent while exec() is still
        // running.
        QPointer<LEDESInfoWin> window = Get();
        // Each run starts with a fresh window, also after a failure here.
        struct Ending {
            // Declared after the pointer it refers to, so it is destroyed first and the reference
            // is still good in the destructor.
            QPointer<LEDESInfoWin>& window;
            ~Ending()
            {
                // The shared pointer is cleared only while it still means this window; another one
                // opened in the meantime keeps its place.
                if (ledesInfoWinShared() == window)
                    ledesInfoWinShared() = nullptr;
                // Gone at once, not later: the next check of the same export
                // opens its window straight away, over this one if it were
                // still there, and a later deletion would take that one along.
                delete window.data();
            }
        } ending{window};
        // Throws for a page that does not exist. The guard above is already in place, so the
        // window is removed in that case too.
        window->Setup(page, exporter, missing);
        // The export's busy cursor gives way to the arrow while the user types.
        const WaitCursor arrow(Qt::ArrowCursor);
        // The result code is not needed: m_invInfo is filled by a successful OK and emptied by
        // reject(), which tells the two endings apart.
        window->exec();
        // The record is copied into the return value before the guard deletes the window. A window
        // that vanished during exec() counts as cancelled.
        return window ? window->InvInfo() : std::nullopt;
    });
}

// CustomizeWindowHint with only the title hint gives a title bar without a close button.
LEDESInfoWin::LEDESInfoWin(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(QStringLiteral("LEDES Info"));
    HelpLink::SetWindowTopic(this, QStringLiteral("Exporting time data"));
    setModal(true);
    buildControls();
    // Reads the controls, so it has to follow buildControls(). The stack shows page 0 at this
    // point, and no code list is needed.
    EnableOKBtn();
}

LEDESInfoWin::~LEDESInfoWin()
{
    // A code being typed when the window goes is committed as its editor
    // loses the focus, after this window's own parts are gone: the lists
    // no longer call back into it.
    for (QTableWidget* list : m_lists) {
        // The entry for page 0 is null, and the cast of a null pointer is null, so it is skipped.
        // The tables are still alive here, as child widgets are deleted only after this body has
        // run.
        if (auto* table = dynamic_cast<LEDESCodeTable*>(list)) {
            table->Delegate()->onLeave = nullptr;
            table->Delegate()->onTab = nullptr;
            table->onTabInList = nullptr;
        }
    }
}

QColor LEDESInfoWin::IncompleteRowColour(const QPalette& palette)
{
    // The Active group is named outright, so the rows keep their colour while another window is in
    // front.
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    const QColor text = palette.color(QPalette::Active, QPalette::Text);
    // A fifth of the way from the base to the text.
    const auto shade = [](int from, int to) { return from + (to - from) / 5; };
    // Works in both directions: white under black text goes from 255 to 204, and a dark base of 30
    // under text of 230 goes to 70.
    return QColor(shade(base.red(), text.red()), shade(base.green(), text.green()), shade(base.blue(), text.blue()));
}

// Builds all five pages once; Setup() later picks one and fills it. The widgets hang on this
// window or on a page as their parent, so Qt deletes them with it.
void LEDESInfoWin::buildControls()
{
    m_tp = new QStackedWidget(this);
    m_tp->setMinimumSize(355, 408);

    auto* invoicePage = new QWidget(m_tp);
    m_iic = new LEDESInvoiceInfoContainer(invoicePage);
    m_iic->setMinimumSize(331, 373);
    m_invoiceClients = new QTableWidget(invoicePage);
    m_invoiceClients->setColumnCount(3);
    m_invoiceClients->setHorizontalHeaderLabels(
        {QStringLiteral("Client"), QStringLiteral("Invoice"), QStringLiteral("Total")});
    m_invoiceClients->verticalHeader()->hide();
    m_invoiceClients->setSelectionMode(QAbstractItemView::NoSelection);
    m_invoiceClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_invoiceClients->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_invoiceClients->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_invoiceClients->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_invoiceClients->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    DialogParts::UseSmallFont(m_invoiceClients);
    m_invoiceClients->setMinimumHeight(120);
    auto* clientsLabel = new QLabel(QStringLiteral("Invoices (one per client; uncheck a client to leave it out):"),
                                    invoicePage);
    clientsLabel->setWordWrap(true);
    auto* invoiceLayout = new QVBoxLayout(invoicePage);
    invoiceLayout->setContentsMargins(12, 13, 12, 0);
    invoiceLayout->addWidget(m_iic);
    invoiceLayout->addWidget(clientsLabel);
    invoiceLayout->addWidget(m_invoiceClients, 1);
    m_taxNote = new QLabel(invoicePage);
    m_taxNote->setWordWrap(true);
    m_taxNote->hide();
    invoiceLayout->addWidget(m_taxNote);
    m_describedLines = new QLabel(invoicePage);
    m_describedLines->setWordWrap(true);
    m_describedLines->hide();
    invoiceLayout->addWidget(m_describedLines);
    // The order of adding makes the stack index equal to the page number: this page is 0, and the
    // loop below adds 1 to 4. Page() and Setup() rely on that.
    m_tp->addWidget(invoicePage);
    connect(m_iic, &LEDESInvoiceInfoContainer::FieldTextChange, this, [this] {
        TrailHandler("LEDESInfoWin.iic.FieldTextChange", [&] {
            // The invoice fields have no say in the OK button of a code page.
            if (Page() != 0)
                return;
            EnableOKBtn();
            RefreshInvoiceClients();
        });
    });
    // This signal also fires when a program sets an item, which is why RefreshInvoiceClients()
    // blocks it while it fills the table.
    connect(m_invoiceClients, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        TrailHandler("LEDESInfoWin.InvoiceClients.Change", [&] { InvoiceClientChanged(item); });
    });

    // Indexed by page. The null for page 0 is not read, since the loop starts at 1.
    const char* labels[] = {nullptr, "Employee names, codes and classifications:",
                            "Billing category names and codes:", "Client codes", "Matter IDs (Job codes)"};
    for (int page = 1; page < kLEDESInfoPages; ++page) {
        auto* pageWidget = new QWidget(m_tp);
        m_labels[static_cast<size_t>(page)] = new QLabel(QString::fromLatin1(labels[page]), pageWidget);
        auto* table = new LEDESCodeTable(pageWidget);
        m_lists[static_cast<size_t>(page)] = table;
        // The caption's Alt letter takes the focus to its list.
        m_labels[static_cast<size_t>(page)]->setBuddy(table);
        auto* layout = new QVBoxLayout(pageWidget);
        layout->setContentsMargins(30, 19, 23, 10);
        layout->setSpacing(12);
        layout->addWidget(m_labels[static_cast<size_t>(page)]);
        layout->addWidget(table, 1);
        m_tp->addWidget(pageWidget);

        // The callback holds a bare pointer to this window and does not end with it as a Qt
        // connection does, so the destructor has to clear it.
        table->Delegate()->onLeave = [this](int row, const QString& text) {
            TrailHandler("LEDESInfoWin.List.CellLostFocus", [&] { CellLostFocus(row, text); });
        };
        table->Delegate()->onTab = [this](int row, bool forward) {
            TrailHandler("LEDESInfoWin.List.CellKeyDown", [&] { TabToRow(row, forward); });
        };
        table->onTabInList = [table](int row) {
            TrailHandler("LEDESInfoWin.List.KeyDown", [&] { table->EditCode(row); });
        };
        connect(table, &QTableWidget::cellClicked, this, [this](int row, int column) {
            TrailHandler("LEDESInfoWin.List.CellClick", [&] { CellClick(row, column); });
        });
    }
    // As designed for the LEDES export, until a setup says otherwise.
    for (int page = 1; page < kLEDESInfoPages; ++page)
        designList(page, true);

    m_btns = new OKCancelCC(this);
    connect(m_btns, &OKCancelCC::HandleOKPress, this, [this] { pb_Action(0); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this, [this] { pb_Action(1); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tp);
    m_needs = new QLabel(this);
    m_needs->setObjectName(QStringLiteral("needs"));
    // Plain text, so that a character such as < within the message is shown and not taken for
    // markup.
    m_needs->setTextFormat(Qt::PlainText);
    m_needs->setWordWrap(true);
    m_needs->setContentsMargins(20, 4, 20, 0);
    column->addWidget(m_needs);
    column->addWidget(m_btns);
    // A fixed size: the pages never need more room than their design.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

QPushButton* LEDESInfoWin::pb(int index) const
{
    if (index == 0)
        return m_btns->OKBtn();
    if (index == 1)
        return m_btns->CancelBtn();
    return nullptr;
}

QLabel* LEDESInfoWin::st(int index) const
{
    switch (index) {
    case 4:
        return m_labels[1];
    case 6:
        return m_labels[2];
    case 7:
        return m_labels[3];
    case 8:
        return m_labels[4];
    default:
        return nullptr;
    }
}

// Null on the invoice page and out of range, so code that uses the result unchecked may run only
// while a code page is shown.
QTableWidget* LEDESInfoWin::List(int page) const
{
    return page >= 1 && page < kLEDESInfoPages ? m_lists[static_cast<size_t>(page)] : nullptr;
}

int LEDESInfoWin::Page() const { return m_tp->currentIndex(); }

void LEDESInfoWin::Setup(int page, DataExporter& exporter, RecordSet* missing)
{
    Trail("LEDESInfoWin.Setup", [&] {
        // Checked before anything is changed, so a wrong page number leaves the window as it was.
        if (page < 0 || page >= kLEDESInfoPages)
            throw OutOfBoundsException(QStringLiteral("The LEDES information window has no page %1.").arg(page));
        // An answer left from an earlier run must not be returned if this one ends without OK.
        m_invInfo.reset();
        // The export kind and the current page are set before the page is filled, because the
        // steps below, showRow() and EnableOKBtn() among them, go by m_isLEDES and Page().
        m_isLEDES = exporter.IsLEDES();
        m_tp->setCurrentIndex(page);
        if (page == 0)
            setUpInvoicePage(exporter);
        else
            setUpCodePage(page, missing);
        EnableOKBtn();
    });
}

void LEDESInfoWin::setUpInvoicePage(const DataExporter& exporter)
{
    setWindowTitle(QStringLiteral("LEDES Info"));
    // Without a list, a late call of CellLostFocus(), CellClick() or TabToRow() returns at once.
    m_codeList.reset();
    if (exporter.FirstDate.isValid())
        m_iic->SetStartDate(exporter.FirstDate);
    if (exporter.LastDate.isValid())
        m_iic->SetEndDate(exporter.LastDate);
    m_iic->SetFirstSequenceNum(QString::number(exporter.StartNum));
    m_iic->SetInvoiceDate(QDate::currentDate());
    // Above every number an earlier LEDES file or a saved invoice used, so
    // no client receives a number another invoice bears; a number that
    // cannot be found leaves the field for the user.
    const int next = InvoiceNumbers::GetNextLEDESInvoiceNum();
    m_iic->SetInvoiceNumber(next > 0 ? QString::number(next) : QString());
    // Emptied before the list is read, or clients left out in an earlier setup would come up
    // unchecked again.
    m_leftOutClients.clear();
    RefreshInvoiceClients();
    // The description is the one value nobody can propose.
    m_iic->ef(LEDESInvoiceInfoContainer::kDescription)->setFocus();
}

void LEDESInfoWin::setUpCodePage(int page, RecordSet* missing)
{
    switch (page) {
    case 1:
        setWindowTitle(QStringLiteral("Employee Information"));
        break;
    case 2:
        setWindowTitle(QStringLiteral("Billing Category Information"));
        break;
    case 3:
        setWindowTitle(QStringLiteral("Client Information"));
        break;
    default:
        setWindowTitle(Globals::ProjStr(1) + QStringLiteral(" Information"));
        break;
    }
    // Replaces the list of an earlier setup. The page must be 1 to 4, which Setup() ensures.
    m_codeList = std::make_unique<LEDESCodeList>(*LEDESCodeList::ForPage(page), m_isLEDES, DBOps::DataDB(),
                                                 LEDESExporter::ClassificationForm());
    // The rows exist only after this call; the table below takes its size and texts from them.
    m_codeList->Fill(missing);

    // Comes before the filling, because it sets how many columns the table has for this export.
    designList(page, m_isLEDES);
    LEDESCodeTable* table = ledesCodeTable(List(page));

    table->clearContents();
    table->setRowCount(m_codeList->RowCount());
    for (int row = 0; row < m_codeList->RowCount(); ++row) {
        // The texts stand in column order and are picked by column number, so ColumnCount() must
        // not exceed three.
        const QString texts[] = {m_codeList->Name(row), m_codeList->Code(row),
                                 LEDESClassification::Shown(m_codeList->Classification(row))};
        for (int c = 0; c < m_codeList->ColumnCount(); ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Removing the flag keeps the edit triggers from opening an editor on names and
            // classifications; the latter change only through CellClick().
            if (c != kLEDESCodeColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == 0)
                item->setData(Qt::UserRole, m_codeList->ID(row));
            // The cell of a classification asked for says why.
            if (c == kLEDESClassificationColumn)
                item->setToolTip(m_codeList->Question(row));
            // The table takes ownership of the item.
            table->setItem(row, c, item);
        }
        // Colours the items just set, so it has to come after the row's cells are in place.
        showRow(row);
    }
    table->setFocus();
}

// Runs for every code page when the window is built and again once the export is known. The page
// must be 1 to 4, as the table is used without a null check.
void LEDESInfoWin::designList(int page, bool ledes)
{
    const QString name = QStringLiteral("Name");
    const QString code = QStringLiteral("Code");
    LEDESCodeTable* table = ledesCodeTable(List(page));
    switch (page) {
    case 1:
        if (ledes) {
            table->SetColumns({name, code, QStringLiteral("Classification")}, {45, 25, 30});
            st(4)->setText(QStringLiteral("Employee names, codes and classifications:"));
        } else {
            // AccountEdge keeps no classification.
            table->SetColumns({name, code}, {50, 50});
            st(4)->setText(QStringLiteral("Employee names and codes:"));
        }
        break;
    case 2:
        // AccountEdge calls a category's code its billing account.
        table->SetColumns({name, ledes ? code : QStringLiteral("Billing Account")}, {70, 30});
        break;
    default:
        table->SetColumns({name, code}, {60, 40});
        break;
    }
}

void LEDESInfoWin::showRow(int row)
{
    QTableWidget* table = List(Page());
    const bool complete = m_codeList->RowComplete(row);
    const QPalette& palette = table->palette();
    for (int c = 0; c < table->columnCount(); ++c) {
        if (QTableWidgetItem* item = table->item(row, c)) {
            // An empty value removes the colour, so a completed row goes back to the table's
            // normal look.
            item->setData(Qt::BackgroundRole,
                          complete ? QVariant() : QVariant(QBrush(IncompleteRowColour(palette))));
            // The text colour is fixed together with the background, both from the same palette
            // group, so their contrast holds.
            item->setData(Qt::ForegroundRole,
                          complete ? QVariant() : QVariant(QBrush(palette.color(QPalette::Active, QPalette::Text))));
        }
    }
}

void LEDESInfoWin::EnableOKBtn()
{
    // On a code page without a list OK stays grey.
    const bool enable = Page() == 0 ? m_iic->FieldsFull() : m_codeList && m_codeList->OKEnabled();
    m_btns->EnableOKBtn(enable);
    // A grey OK says why.
    QString needs = enable ? QString() : Page() == 0 ? m_iic->Needs() : m_codeList ? m_codeList->Needs() : QString();
    // The first classification still asked for says why it is asked.
    if (!enable && Page() != 0 && m_codeList) {
        for (int row = 0; row < m_codeList->RowCount(); ++row) {
            const QString question = m_codeList->Question(row);
            // Skips rows already classified and rows without a question. If row 0 is classified,
            // row 1 has no question and row 2 is open with one, the text of row 2 is added.
            if (!m_codeList->Classification(row).isEmpty() || question.isEmpty())
                continue;
            needs += QLatin1Char('\n') + question;
            break;
        }
    }
    // With OK enabled the text is empty, which clears an earlier reason.
    m_needs->setText(needs);
}

void LEDESInfoWin::CellLostFocus(int row, const QString& text)
{
    // An edit can end after the list has been dropped or replaced, so the row is tested against
    // the present list.
    if (!m_codeList || row < 0 || row >= m_codeList->RowCount())
        return;
    // Stored first and read back afterwards, because the list may keep something other than what
    // was typed.
    m_codeList->LeaveCode(row, text);
    // The cell shows what will be stored: the trimmed code, or nothing.
    if (QTableWidgetItem* item = List(Page())->item(row, kLEDESCodeColumn))
        item->setText(m_codeList->Code(row));
    showRow(row);
    EnableOKBtn();
}

void LEDESInfoWin::CellClick(int row, int column)
{
    // Only the classification column reacts, and only when the list has classifications at all.
    if (!m_codeList || !m_codeList->HasClassification() || column != kLEDESClassificationColumn || row < 0)
        return;
    // Each classification is offered with its name.
    QStringList items;
    for (const QString& offered : m_codeList->Classifications())
        items << LEDESClassification::Shown(offered);
    const QString chosen = m_popUp ? m_popUp(items) : ledesPopUpChoice(items, this);
    const QString code = LEDESClassification::CodeOfShown(chosen);
    // The list has the last word: when it turns the choice down, the cell, the row's colour and
    // the OK button stay as they were.
    if (!m_codeList->PickClassification(row, code))
        return;
    if (QTableWidgetItem* item = List(Page())->item(row, kLEDESClassificationColumn))
        item->setText(LEDESClassification::Shown(code));
    showRow(row);
    EnableOKBtn();
}

void LEDESInfoWin::RefreshInvoiceClients()
{
    Trail("LEDESInfoWin.RefreshInvoiceClients", [&] {
        // Setting a check state would emit itemChanged, whose handler calls this method again. The
        // block lasts until the end of the function, early returns included.
        const QSignalBlocker quiet(m_invoiceClients);
        // The table and both notes are cleared before the first test, so each early return leaves
        // an empty page and not the figures of an earlier period.
        m_invoiceClients->setRowCount(0);
        m_describedLines->clear();
        m_describedLines->hide();
        m_taxNote->clear();
        m_taxNote->hide();
        QDate start;
        QDate end;
        OBDataBase* db = DBOps::DataDB();
        // Half-typed dates are normal here, as this runs while the user types, so a date that does
        // not parse leaves the list empty without an alert.
        if (!m_isLEDES || !db || !Utilities::validDate(m_iic->StartDateText().trimmed(), start, 0) ||
            !Utilities::validDate(m_iic->EndDateText().trimmed(), end, 0))
            return;
        // Gives 0 for text that is not a number.
        const int number = m_iic->InvoiceNumber().toInt();
        const auto plan = LEDESInvoicePlan::Read(db, start, end, number, m_leftOutClients);
        if (!plan)
            return;
        m_describedLines->setText(LEDESInvoicePlan::DescribedLinesNote(plan->FileDescribedLines()));
        m_describedLines->setVisible(!m_describedLines->text().isEmpty());
        m_taxNote->setText(plan->TaxNote());
        m_taxNote->setVisible(!m_taxNote->text().isEmpty());
        m_invoiceClients->setRowCount(static_cast<int>(plan->Clients().size()));
        // Two clients whose names read alike each show their code.
        QList<ListNames::Shown> listed;
        for (const LEDESInvoicePlan::Client& client : plan->Clients())
            listed.append({client.name, client.code, client.id});
        // The names come back by position, so one row counter serves for this list and for the
        // plan's clients.
        const QStringList shown = ListNames::Distinguished(listed);
        int row = 0;
        for (const LEDESInvoicePlan::Client& client : plan->Clients()) {
            auto* name = new QTableWidgetItem(shown.at(row));
            name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            // A client left out keeps its row, unchecked, so that it can be taken back in.
            name->setCheckState(client.leftOut ? Qt::Unchecked : Qt::Checked);
            // InvoiceClientChanged() finds the client by this id, not by the name shown.
            name->setData(Qt::UserRole, client.id);
            auto* invoice =
                new QTableWidgetItem(client.invoiceNumber > 0 ? QString::number(client.invoiceNumber) : QString());
            auto* total = new QTableWidgetItem(LEDESInvoicePlan::ShownAmount(client.totalCents));
            for (QTableWidgetItem* item : {invoice, total}) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            m_invoiceClients->setItem(row, 0, name);
            m_invoiceClients->setItem(row, 1, invoice);
            m_invoiceClients->setItem(row, 2, total);
            ++row;
        }
    });
}

void LEDESInfoWin::InvoiceClientChanged(QTableWidgetItem* item)
{
    if (!item || item->column() != 0)
        return;
    // Read out now, because the refresh below removes every row and this item with it; the item
    // must not be used after that.
    const int id = item->data(Qt::UserRole).toInt();
    // Removed in any case and appended only if unchecked, so an id is in the list at most once.
    // From [4, 7], unchecking 4 gives [7, 4], and checking 7 then gives [4].
    m_leftOutClients.removeAll(id);
    if (item->checkState() != Qt::Checked)
        m_leftOutClients.append(id);
    // The numbers close up behind a client left out.
    RefreshInvoiceClients();
}

void LEDESInfoWin::TabToRow(int row, bool forward)
{
    const int rows = m_codeList ? m_codeList->RowCount() : 0;
    // An empty list has no row to go to, and the remainder below would divide by zero.
    if (rows == 0)
        return;
    // Of three rows, going forward from row 2 gives 3 % 3 = 0, and going back from row 0 gives (0
    // - 1 + 3) % 3 = 2. Adding the row count keeps the left side from being negative, since % in
    // C++ keeps the sign.
    const int next = forward ? (row + 1) % rows : (row - 1 + rows) % rows;
    ledesCodeTable(List(Page()))->EditCode(next);
}

// Any index other than 1 is treated as OK. When OK cannot be carried out, the method returns
// without accept() and the window stays open with its entries.
void LEDESInfoWin::pb_Action(int index)
{
    TrailHandler("LEDESInfoWin:pb:Action", [&] {
        if (index == 1) {
            reject();
            return;
        }
        if (Page() == 0) {
            if (!SaveInvoice())
                return;
        } else {
            // A code still being typed counts as typed.
            ledesCodeTable(List(Page()))->FinishEdit();
            EnableOKBtn();
            // Save() is tried only when the list is complete, and a failure keeps the window open.
            if (!m_codeList->OKEnabled() || !m_codeList->Save())
                return;
            // On a code page the record only says OK.
            m_invInfo = InvoiceInfo{};
        }
        // Comes after m_invInfo is set on both kinds of page, since that record is what init()
        // returns.
        accept();
    });
}

// Null stands for a refusal that concerns no field; the focus then stays where it is.
QWidget* LEDESInfoWin::RefusedField(LEDESInvoiceCheck::Field field) const
{
    using F = LEDESInvoiceCheck::Field;
    switch (field) {
    case F::InvoiceNumber:
        return m_iic->ef(LEDESInvoiceInfoContainer::kInvoiceNumber);
    case F::Description:
        return m_iic->ef(LEDESInvoiceInfoContainer::kDescription);
    case F::InvoiceDate:
        return m_iic->ef(LEDESInvoiceInfoContainer::kInvoiceDate);
    case F::StartDate:
        return m_iic->FromToDates()->dFld(0);
    case F::EndDate:
        return m_iic->FromToDates()->dFld(1);
    case F::FirstNumber:
        return m_iic->ef(LEDESInvoiceInfoContainer::kFirstNumber);
    case F::None:
        break;
    }
    return nullptr;
}

bool LEDESInfoWin::SaveInvoice()
{
    return Trail("LEDESInfoWin.SaveInvoice", [&] {
        // The fields go in as typed, and the rest of the method uses the values of check.Info()
        // instead of parsing the texts again.
        const LEDESInvoiceCheck check({m_iic->InvoiceNumber(), m_iic->InvoiceDescription(), m_iic->InvoiceDate(),
                                       m_iic->StartDateText(), m_iic->EndDateText(),
                                       m_iic->FirstSequenceNumber()});
        if (!check.Passed()) {
            Globals::MyAlert(check.Refusal(), true);
            // The text is corrected where it was typed, whichever control
            // had the focus when OK was pressed.
            if (QWidget* field = RefusedField(check.RefusedField())) {
                field->setFocus(Qt::OtherFocusReason);
                // The fields are of two unrelated edit classes, so both casts are tried. With the
                // text selected, the next key typed replaces it.
                if (auto* line = qobject_cast<QLineEdit*>(field))
                    line->selectAll();
                else if (auto* own = qobject_cast<SelectAllEditField*>(field))
                    own->selectAll();
            }
            return false;
        }
        // Every number the clients' invoices take must be free, whichever
        // a printed invoice or an earlier LEDES file used.
        if (m_isLEDES) {
            // Read anew from the checked values and the clients now left out, so the count tested
            // below belongs to this answer and not to an earlier state of the list.
            const auto plan = LEDESInvoicePlan::Read(DBOps::DataDB(), check.Info().StartDate, check.Info().EndDate,
                                                     check.Info().InvoiceNum, m_leftOutClients);
            if (!plan) {
                Globals::MyAlert(QStringLiteral("There was a problem reading the database."), true);
                return false;
            }
            // The page stays open when this returns false, so another number can be entered.
            if (!InvoiceNumbers::LEDESNumbersCheck(check.Info().InvoiceNum, plan->InvoiceCount()))
                return false;
        }
        // Set only after every test has passed, so a refused OK leaves the record empty.
        m_invInfo = check.Info();
        // The clients left out are no part of the checked fields and have to be added here to
        // reach the export.
        m_invInfo->LeftOutClients = m_leftOutClients;
        return true;
    });
}

// QDialog also calls reject() for the Escape key, so clearing the record here covers that way out
// as well as the Cancel button.
void LEDESInfoWin::reject()
{
    // Nothing of a cancelled page reaches the export.
    m_invInfo.reset();
    ModalTypeWindow::reject();
}
