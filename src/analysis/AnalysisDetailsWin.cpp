/*
 * Shows the rows of an analysis in a sortable three-column list and saves them as text. Init takes
 * the table, has AnalysisDetails build the rows, and fills the tree with items that carry both
 * text and number. From then on the tree is the source: sorting reorders it, and SaveToDisk writes
 * what ShownRows reads from it, not the table. Shared hands out one window through g_details,
 * which the destructor clears once the window has closed and deleted itself.
 */
#include "analysis/AnalysisDetailsWin.h"

#include "analysis/AnalysisDetails.h"
#include "app/App.h"
#include "core/AppFileTypes.h"
#include "core/FileChooser.h"
#include "core/Globals.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/Trail.h"
#include "ui/AppMenuBar.h"
#include "ui/OKCancelCC.h"
#include "ui/ShowHelpBtn.h"
#include "ui/WindowPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kDetailsMinWidth = 385;
constexpr int kDetailsMinHeight = 260;
// Init stores the share and amount as plain numbers under this role and DetailsItem compares them;
// both sides must use the same role, or the two number columns compare as 0 throughout.
constexpr int kDetailsNumberRole = Qt::UserRole;

// Filled by Shared alone; a window made directly with new is not found through it.
QPointer<AnalysisDetailsWin> g_details;

// A list row that sorts its Percent and Amount columns by their numbers and
// its names by the text order of the program.
class DetailsItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // Compared as text, "12.50%" would come before "9.50%"; the stored numbers 12.5 and 9.5 give
    // the right order. An item outside a tree has no sort column and compares by name.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == 1 || column == 2)
            return data(column, kDetailsNumberRole).toDouble() < other.data(column, kDetailsNumberRole).toDouble();
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

// Measures a row at its column's width, so a wrapped name gets the lines
// it needs (the tree view itself measures rows as if unbounded).
class WrappedNameDelegate final : public QStyledItemDelegate {
public:
    explicit WrappedNameDelegate(QTreeView* view) : QStyledItemDelegate(view), m_view(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The style wraps only within a valid rectangle.
        QStyleOptionViewItem bounded = option;
        // A rectangle of height 0 is not valid, so the height is raised to at least 1. The width
        // is the column's own: a name 300 pixels long in a column of 185 is measured as two lines
        // or more.
        bounded.rect = QRect(option.rect.topLeft(),
                             QSize(m_view->columnWidth(index.column()), std::max(1, option.rect.height())));
        bounded.features |= QStyleOptionViewItem::WrapText;
        return QStyledItemDelegate::sizeHint(bounded, index);
    }

private:
    QTreeView* m_view;
};

} // namespace

AnalysisDetailsWin::AnalysisDetailsWin(QWidget* parent)
    : ModalTypeWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // The window deletes itself after closing, so it must be made with new, and a plain pointer to
    // it must not be used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement::KeepWithSize(*this, Prefs::kAnalysisDetailsLeft, Prefs::kAnalysisDetailsTop,
                                  Prefs::kAnalysisDetailsWidth, Prefs::kAnalysisDetailsHeight,
                                  QSize(kDetailsMinWidth, kDetailsMinHeight));
    setWindowTitle(QStringLiteral("Analysis details"));
    setMinimumSize(kDetailsMinWidth, kDetailsMinHeight);
    resize(kDetailsMinWidth, kDetailsMinHeight);
    setSizeGripEnabled(true);

    m_list = new QTreeWidget(this);
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("Category"), QStringLiteral("Percent"), QStringLiteral("Amount")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A name too long for its column takes further lines: two names that
    // differ only at their ends never read alike.
    m_list->setWordWrap(true);
    m_list->setTextElideMode(Qt::ElideNone);
    m_list->setUniformRowHeights(false);
    m_list->setItemDelegate(new WrappedNameDelegate(m_list));
    m_list->setSortingEnabled(false);
    QHeaderView* header = m_list->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // Section -1 puts the sort arrow on no column, since the rows still stand in the order of the
    // analysis.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setStretchLastSection(false);
    // The names take what the two number columns leave. At the smallest width that is 385 less 40
    // for the margins and 160 for the numbers: about 185, before the frame and a scroll bar.
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Interactive);
    header->setSectionResizeMode(2, QHeaderView::Interactive);
    header->resizeSection(1, 80);
    header->resizeSection(2, 80);
    // No order at first: the first click on a heading sorts.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) {
        TrailHandler("AnalysisDetailsWin.lb.CompareRows", [&] {
            // This runs for the first click only. Afterwards the tree sorts by itself, and calling
            // sortByColumn again would force ascending order and undo a change to descending.
            if (!m_list->isSortingEnabled()) {
                m_list->setSortingEnabled(true);
                m_list->sortByColumn(column, Qt::AscendingOrder);
            }
        });
    });
    // Rows are measured again at each new column width, so a wrapped name
    // keeps the lines it needs.
    connect(header, &QHeaderView::sectionResized, m_list, [this] { m_list->doItemsLayout(); });
    m_list->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    m_list->headerItem()->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);

    m_btns = new OKCancelCC(this);
    m_btns->OKBtn()->setText(QStringLiteral("Done"));
    // The Cancel button serves as Save here, so HandleCancelPress below writes the file and leaves
    // the window open.
    m_btns->CancelBtn()->setText(QStringLiteral("Save"));
    m_btns->SetCancelRole(false);
    m_btns->EnableOKBtn(true);
    connect(m_btns, &OKCancelCC::HandleOKPress, this,
            [this] { TrailHandler("AnalysisDetailsWin.btns.HandleOKPress", [&] { close(); }); });
    connect(m_btns, &OKCancelCC::HandleCancelPress, this,
            [this] { TrailHandler("AnalysisDetailsWin.btns.HandleCancelPress", [&] { SaveToDisk(); }); });
    m_help = new ShowHelpBtn(this);
    if (App* app = App::Current())
        m_help->HelpID = app->GetHelpID(QStringLiteral("How to create an Analysis Chart"));

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 0, 0, 0);
    bottom->addWidget(m_help);
    bottom->addWidget(m_btns, 1);
    auto* column = new QVBoxLayout(this);
    column->setMenuBar(AppMenuBar::CreateMenuBar(this));
    column->setContentsMargins(0, 14, 0, 0);
    auto* listRow = new QHBoxLayout;
    listRow->setContentsMargins(20, 0, 20, 0);
    listRow->addWidget(m_list);
    column->addLayout(listRow, 1);
    column->addLayout(bottom);
}

AnalysisDetailsWin::~AnalysisDetailsWin()
{
    // A window that is not the shared one must leave the pointer alone.
    if (g_details == this)
        g_details = nullptr;
}

AnalysisDetailsWin* AnalysisDetailsWin::Shared()
{
    if (!g_details)
        g_details = new AnalysisDetailsWin;
    return g_details;
}

void AnalysisDetailsWin::Init(std::shared_ptr<const AnalysisTable> table)
{
    Trail("AnalysisDetailsWin.Init", [&] {
        m_table = std::move(table);
        // Without a table the window is neither filled nor shown.
        if (!m_table)
            return;
        setWindowTitle(AnalysisTexts::DetailsTitle(m_table->kind));
        m_list->headerItem()->setText(0, AnalysisTexts::ItemsHeading(m_table->kind));
        m_list->headerItem()->setText(2, m_table->kind == AnalysisKind::kCharges ? QStringLiteral("Amount")
                                                                                 : QStringLiteral("Hours"));
        QList<QTreeWidgetItem*> items;
        for (const AnalysisDetails::Row& row : AnalysisDetails::Rows(*m_table)) {
            // A plain QTreeWidgetItem would sort the number columns by their shown texts.
            auto* item = new DetailsItem;
            item->setText(0, row.name);
            item->setText(1, row.shareText);
            item->setData(1, kDetailsNumberRole, row.share);
            item->setText(2, row.amountText);
            item->setData(2, kDetailsNumberRole, row.amount);
            item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            items << item;
        }
        // The tree takes ownership of the items, and with sorting off keeps them in the order
        // given.
        m_list->addTopLevelItems(items);
        // Set before show(), because a change of modality does not reach a window that is already
        // visible.
        setWindowModality(Qt::ApplicationModal);
        show();
        raise();
        activateWindow();
    });
}

QList<QStringList> AnalysisDetailsWin::ShownRows() const
{
    // Read from the list rather than from m_table, so the user's sort order carries over into the
    // saved file.
    QList<QStringList> rows;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        rows << QStringList{item->text(0), item->text(1), item->text(2)};
    }
    return rows;
}

// The title follows the kind of analysis once Init has run; before that the name is "Analysis
// details.txt".
QString AnalysisDetailsWin::ProposedFileName() const { return windowTitle() + QStringLiteral(".txt"); }

void AnalysisDetailsWin::SaveToDisk()
{
    Trail("AnalysisDetailsWin.SaveToDisk", [&] {
        const QString path = Utilities::CurrentFileChooser().SaveFile(
            AppFileTypes::NameFilters(QStringLiteral("Text")), QStringLiteral("Save analysis details as..."),
            ProposedFileName(), windowTitle());
        // An empty path means no file was chosen, so nothing is written and no alert appears.
        if (path.isEmpty())
            return;
        if (const QString failure = AnalysisDetails::SaveFailure(path, AnalysisDetails::FileText(ShownRows()));
            !failure.isEmpty())
            Globals::MyAlert(failure, true);
    });
}

void AnalysisDetailsWin::EnableMenuItems(AppMenuBar& bar)
{
    Q_UNUSED(bar);
    if (QAction* close = AppMenuBar::Item(QStringLiteral("FileClose")))
        close->setEnabled(true);
}

bool AnalysisDetailsWin::MenuHandler(const QString& itemName)
{
    // False tells the caller that the command was not taken here.
    if (itemName != QLatin1String("FileClose"))
        return false;
    TrailHandler("AnalysisDetailsWin.FileClose", [&] { close(); });
    return true;
}

