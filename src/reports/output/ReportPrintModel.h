#pragma once

#include "reports/engine/FieldId.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/output/PrintRowStream.h"
#include "reports/window/items/LayoutSection.h"
#include "reports/window/items/ReportText.h"
#include "reports/window/items/SceneItemKind.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// What the renderer reads of a report page, taken once before a rendering:
// the page's text items, drawn items, grids and section edges. Positions are
// page points, origin top left. Items refer to each other by their index in
// ReportPrintModel::texts (-1: none).

// What a cut of a subtotal line's label keeps.
struct PrintLabelCut {
    // The words the label ends with that a cut never takes away, longest
    // first (the line's term with the code or matter before it that tells
    // its group from others that read alike, then the term alone).
    QStringList keptEnds;
    // The group's name the label holds, and every name a group can have
    // (ReportControl::GroupNames), among which a cut of the label's name
    // reads as its own alone.
    QString groupName;
    std::shared_ptr<const DistinctCut::Names> groupNames;
};

// How a text item is set and framed: what the items of one field share,
// group after group. Kept once for all items alike (Kept), so that a report
// of many groups, which holds several text items a group, holds each look
// once.
struct PrintTextLook {
    FieldId id = FieldIdOf(0);
    LayoutSection section = LayoutSection::Other;
    int align = 0;            // 0 left, 1 centre, 2 right
    int topOffset = 0;
    int leftOffset = 0;
    ReportTextStyle style;    // font (bold, italic, underline) and text colour
    QColor fillColor{Qt::white};
    QColor lineColor{Qt::black};
    int lineWidth = 0;
    int marginSpace = 1;      // a label's margin unit
    bool isLabel = false;
    bool allowOffset = false;
    bool wrap = false;
    bool canResize = false;
    bool filled = false;
    bool noLine = true;
    bool isTotal = false;
    bool showLabel = false;

    // The look kept for every item alike: the same address for looks that
    // are equal, for as long as the program runs. Safe on any thread.
    [[nodiscard]] static const PrintTextLook* Kept(const PrintTextLook& look);
    // The look of an item made with no look of its own.
    [[nodiscard]] static const PrintTextLook* Blank();
};

bool operator==(const PrintTextLook& a, const PrintTextLook& b);
size_t qHash(const PrintTextLook& look, size_t seed = 0);

// A text item of the page: a field, a label, a column heading or a subtotal
// item. A report of many groups holds several a group: an item is kept to
// 64 bytes.
struct PrintText {
    // The most a least line height holds (lineSpacing's bits).
    static constexpr int kMostLineSpacing = (1 << 28) - 1;

    QRect rect;               // Left, Top, Width, Height
    int label = -1;           // this field's label
    int lineSpacing : 29 = 0; // least line height; 0 until measured
    // A number of a subtotal line or a report total: drawn within its
    // rectangle.
    bool fitWidth : 1 = false;
    bool visible : 1 = true;

private:
    // Whether m_text holds a line end.
    bool m_lineEnds : 1 = false;

public:
    // What a subtotal line's label keeps when it is cut (PrintLabelCut);
    // null for any other text. Held apart, by the model that holds the
    // item (ReportPrintModel::labelCutsHeld): labels that name the same
    // share one.
    const PrintLabelCut* labelCut = nullptr;

    [[nodiscard]] const PrintTextLook& Look() const { return *m_look; }
    void SetLook(const PrintTextLook& look) { m_look = PrintTextLook::Kept(look); }

    // A label that shows a colon already ends with ":".
    [[nodiscard]] const QString& Text() const { return m_text; }
    void SetText(QString text)
    {
        m_text = std::move(text);
        m_lineEnds = HasLineEnd(m_text);
    }
    // Whether the text holds a line end (a new line or a return), as it
    // was found when the text was set: a count of a report's pages asks it
    // of every item of every group, whose texts it need not read again.
    [[nodiscard]] bool HasLineEnds() const { return m_lineEnds; }
    [[nodiscard]] static bool HasLineEnd(const QString& text)
    {
        return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
    }

private:
    QString m_text;
    const PrintTextLook* m_look = PrintTextLook::Blank();
};
static_assert(sizeof(void*) != 8 || sizeof(PrintText) == 64, "A report of many groups holds several texts a group.");

// The page's text items in order, held in one list or in a few one after
// another: the grids of a report of many groups are laid out in runs side
// by side, and each run's items join the model as the run made them
// (Append), not moved one by one into one list. An item's index is its place
// among them all; it stays its own as items are added after it.
//
// Each list is made with the room it will hold and never grows: the first
// for kFirstItems, each after it for twice as many as the one before, up to
// kListItems. A firm's report holds several items a group, and a list grown
// by doubling would take its items over into one twice its size, the two
// held at once, and leave up to half its room unused while the report is on
// show.
class PrintTexts {
public:
    static constexpr qsizetype kFirstItems = 128;
    static constexpr qsizetype kListItems = 2048;

    // Every list made from now on has room for kListItems: for the items of
    // a long run of grids, whose lists are then all but the last of one
    // size, as an index is found fastest among them.
    void MakeWholeLists() { m_room = std::max(m_room, kListItems / 2); }

    [[nodiscard]] qsizetype size() const { return m_size; }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }
    [[nodiscard]] const PrintText& at(qsizetype index) const
    {
        const qsizetype list = listOf(index);
        return m_lists[size_t(list)].at(index - m_starts[size_t(list)]);
    }
    [[nodiscard]] const PrintText& operator[](qsizetype index) const { return at(index); }
    [[nodiscard]] PrintText& operator[](qsizetype index)
    {
        const qsizetype list = listOf(index);
        return m_lists[size_t(list)][index - m_starts[size_t(list)]];
    }
    void append(const PrintText& text) { last().append(text); ++m_size; }
    void append(PrintText&& text) { last().append(std::move(text)); ++m_size; }
    // Takes every item of other after these, in its order.
    void Append(PrintTexts&& other)
    {
        for (QList<PrintText>& list : other.m_lists)
            if (!list.isEmpty()) {
                m_starts.push_back(m_size);
                m_size += list.size();
                m_lists.push_back(std::move(list));
            }
        other = PrintTexts();
    }
    // The items in order.
    template <typename Texts, typename Item>
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = PrintText;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;
        Iterator(Texts* texts, size_t list, qsizetype item) : m_texts(texts), m_list(list), m_item(item) { settle(); }
        reference operator*() const { return m_texts->m_lists[m_list].data()[m_item]; }
        pointer operator->() const { return &**this; }
        Iterator& operator++()
        {
            ++m_item;
            settle();
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_list == other.m_list && m_item == other.m_item; }

    private:
        // Past a list's last item to the next list's first.
        void settle()
        {
            while (m_list < m_texts->m_lists.size() && m_item >= m_texts->m_lists[m_list].size()) {
                ++m_list;
                m_item = 0;
            }
        }
        Texts* m_texts;
        size_t m_list;
        qsizetype m_item;
    };
    using iterator = Iterator<PrintTexts, PrintText>;
    using const_iterator = Iterator<const PrintTexts, const PrintText>;
    [[nodiscard]] iterator begin() { return {this, 0, 0}; }
    [[nodiscard]] iterator end() { return {this, m_lists.size(), 0}; }
    [[nodiscard]] const_iterator begin() const { return {this, 0, 0}; }
    [[nodiscard]] const_iterator end() const { return {this, m_lists.size(), 0}; }

private:
    [[nodiscard]] qsizetype listOf(qsizetype index) const
    {
        // Most models hold one list, a firm's report one a run.
        const auto lists = qsizetype(m_lists.size());
        if (lists <= 1)
            return 0;
        // Most lists are of one size: the list the index would fall in were
        // they all of it, or one beside it, else the last list that starts
        // at or before it.
        const auto holds = [&](qsizetype at) {
            return at >= 0 && at < lists && m_starts[size_t(at)] <= index
                   && (at + 1 == lists || m_starts[size_t(at) + 1] > index);
        };
        const qsizetype at = std::clamp<qsizetype>(m_size > 0 ? index * lists / m_size : 0, 0, lists - 1);
        for (const qsizetype near : {at, at + 1, at - 1})
            if (holds(near))
                return near;
        return qsizetype(std::upper_bound(m_starts.cbegin(), m_starts.cend(), index) - m_starts.cbegin()) - 1;
    }
    // The list the next item goes into: the last while it has room, else a
    // new one.
    QList<PrintText>& last()
    {
        if (m_lists.empty() || m_lists.back().size() >= m_lists.back().capacity()) {
            m_room = m_room == 0 ? kFirstItems : std::min(kListItems, m_room * 2);
            m_lists.emplace_back();
            m_lists.back().reserve(m_room);
            m_starts.push_back(m_size);
        }
        return m_lists.back();
    }
    std::vector<QList<PrintText>> m_lists;
    std::vector<qsizetype> m_starts;
    qsizetype m_size = 0;
    // The next list made has twice this room, up to kListItems (the first,
    // at 0, kFirstItems).
    qsizetype m_room = 0;
};

// A line or rectangle drawn on the page.
struct PrintDrawItem {
    SceneItemKind kind = SceneItemKind::Plain; // a line or a rectangle
    LayoutSection section = LayoutSection::Other;
    QRect rect;
    bool filled = false;
    QColor fillColor{Qt::white};
    QColor lineColor{Qt::black};
    int lineWidth = 1;
};

// One column of a grid: its rows' texts (cells[0] is row 1) and how they
// are set. A group that streams its rows holds only its first ones here;
// the rows after them come from rest, which the columns of one grid share
// (restColumn is this column's place in it).
struct PrintColumn {
    int left = 0;
    int width = 80;
    int align = 0;
    bool wrap = false;
    ReportTextStyle style;
    QStringList cells;
    QList<bool> italics;
    // The cells' kept ends (TextColumn::KeptEnds), cells[0]'s first; empty
    // while no held cell has one.
    QStringList keptEnds;
    std::shared_ptr<PrintRowStream> rest;
    int restColumn = 0;
    // Every name of the column's list (TextColumn::ListNames); null for a
    // column of no list.
    std::shared_ptr<const DistinctCut::Names> names;

    [[nodiscard]] int RowCount() const { return int(cells.size()) + (rest ? rest->Count() : 0); }
    [[nodiscard]] QString Cell(int row) const
    {
        if (row >= 1 && row <= cells.size())
            return cells[row - 1];
        return rest ? rest->Cell(restColumn, row - int(cells.size())) : QString();
    }
    [[nodiscard]] bool Italic(int row) const
    {
        if (row >= 1 && row <= cells.size())
            return row <= italics.size() && italics[row - 1];
        return rest && rest->Italic(restColumn, row - int(cells.size()));
    }
    [[nodiscard]] QString KeptEnd(int row) const
    {
        if (row >= 1 && row <= cells.size())
            return keptEnds.value(row - 1);
        return rest ? rest->KeptEnd(restColumn, row - int(cells.size())) : QString();
    }
};

// The text items a grid prints beside its columns, in one list: its body
// fields (texts, in order; labels among them are passed over), then the
// items of its three subtotal lines (primary, client, tertiary), each line's
// fields and its label: one list for all, as a report of many groups holds
// a set for each of its grids.
class PrintGridItems {
public:
    static constexpr int kLines = 3;

    [[nodiscard]] std::span<const int> Body() const { return part(0); }
    [[nodiscard]] std::span<const int> Line(int line) const { return part(line + 1); }
    void AddBody(int item) { add(0, item); }
    void AddToLine(int line, int item) { add(line + 1, item); }
    // Every item, the body fields' first: to renumber them.
    [[nodiscard]] QList<int>& All() { return m_items; }
    [[nodiscard]] const QList<int>& All() const { return m_items; }

private:
    [[nodiscard]] std::span<const int> part(int part) const
    {
        const int from = part == 0 ? 0 : m_ends[size_t(part) - 1];
        return {m_items.constData() + from, size_t(m_ends[size_t(part)] - from)};
    }
    void add(int part, int item)
    {
        m_items.insert(m_ends[size_t(part)], item);
        for (size_t end = size_t(part); end < m_ends.size(); ++end)
            ++m_ends[end];
    }
    QList<int> m_items;
    // Where the body fields and each line end among them.
    std::array<int, kLines + 1> m_ends{};
};

// The grid of one data group. A grid of a laid-out page keeps, while the
// printer is elsewhere, only what is its own: its held rows' cells and flags
// (row by row), its stream of the rest and its fields. Its columns' settings
// (without rows) are shared with the grids laid out alike; Open makes its
// columns when the printer reaches it and Close lets them go once it is
// printed. A grid made with its columns alone (no shape) keeps them.
struct PrintGrid {
    QList<PrintColumn> columns;
    std::shared_ptr<const QList<PrintColumn>> shape;
    // The cells it holds as texts, row after row, each row's in column
    // order, with their italic marks and their kept ends in the same order
    // (no kept ends while no cell has one); null when it holds none. Held
    // apart: most grids hold their group's rows instead.
    struct HeldCells {
        QStringList cells;
        QList<bool> italics;
        QStringList keptEnds;
    };
    std::shared_ptr<const HeldCells> held;
    // Or, for a grid whose cells are its group's rows as they are, those
    // rows themselves (shared with the group, not copied) under the
    // columns' keys: the cells are made from them when the grid opens.
    ReportRows heldRows;
    QStringList heldKeys;
    bool heldRetainers = false;
    std::shared_ptr<PrintRowStream> rest;
    // Its body fields and subtotal lines.
    PrintGridItems items;
    bool bodyFldOnly = false;
    bool hasPrimarySubtotal = false;
    bool hasClientSubtotal = false;
    int wrappedColumn = -1;
    // A one-line text of its rows too wide for its column runs on over the
    // blank cells to its right (an invoice's added lines: a rule or a tax's
    // name prints whole where the row has room).
    bool textRunsOver = false;
    // A new page follows the subtotal lines.
    bool pageBreakAfterSubtotals = false;
    bool bodyFieldsPrinted = false;
    // The columns open have blank cells in place of some columns' texts.
    bool blankColumns = false;

    // The columns' settings, with their rows only when the grid keeps its
    // columns.
    [[nodiscard]] const QList<PrintColumn>& Layout() const { return shape ? *shape : columns; }
    // The columns made from the shape and the held rows; nothing when they
    // are made already or the grid keeps its own. A pass that reads the
    // cells of only some columns may name those: the others get blank
    // cells, as many, made with their texts when the grid is opened again
    // for every column.
    void Open(const std::function<bool(const PrintColumn&)>& textsOf = {});
    // Columns opened with blank cells in every column, each for a shape
    // and a number of held rows (and no rows streamed after them): a few
    // row counts of the shapes met last.
    struct BlankOpened {
        struct Columns {
            std::shared_ptr<const QList<PrintColumn>> shape;
            qsizetype rows = 0;
            QList<PrintColumn> columns;
            bool blank = false;
        };
        static constexpr qsizetype kKept = 8;
        QList<Columns> kept;
    };
    // Opens the grid as Open does with no column's texts read. A grid of
    // no streamed rows takes the columns kept in kept for its shape and
    // row count, sharing them, and else keeps its own there.
    void OpenBlank(BlankOpened& kept);
    // The cells, italic marks and kept ends (empty while no cell has one)
    // of a column of the rows under the key (the first row's first), as the
    // grid of those rows shows them.
    static void CellsOfRows(const ReportRows& rows, const QString& key, bool retainers, QStringList& cells,
                            QList<bool>& italics, QStringList& keptEnds);
    // The rows the grid holds itself, of a shape of count columns.
    [[nodiscard]] qsizetype heldRowCount(qsizetype count) const
    {
        return !heldKeys.isEmpty() ? heldRows.size() : count > 0 && held ? held->cells.size() / count : 0;
    }
    // Lets the columns made by Open go.
    void Close()
    {
        if (shape) {
            columns = {};
            blankColumns = false;
        }
    }

    // Streamed rows that could not be read: the rendering fails.
    [[nodiscard]] bool RestFailed() const
    {
        const PrintRowStream* stream = Rest();
        return stream && stream->Failed();
    }
    [[nodiscard]] PrintRowStream* Rest() const
    {
        if (shape)
            return rest.get();
        return columns.isEmpty() ? nullptr : columns.front().rest.get();
    }
    // The grid's streamed rows read afresh, for a rendering of their own
    // (through its shared connection, when given).
    void TakeOwnRest(const std::shared_ptr<ReportRowCursor::Connection>& shared = nullptr)
    {
        // A stream this grid alone holds is already its own.
        if (shape && rest && rest.use_count() == 1)
            rest->Restart(shared);
        else if (shape && rest)
            rest = rest->Fresh(shared);
        std::shared_ptr<PrintRowStream> own = shape ? rest : nullptr;
        for (PrintColumn& column : columns) {
            if (!column.rest)
                continue;
            if (!own)
                own = column.rest->Fresh(shared);
            column.rest = own;
        }
    }
};

struct ReportPrintModel {
    PrintTexts texts;
    QList<int> headerFields;  // in order
    QList<int> footerFields;
    QList<int> pageFields;    // every text field of the page (page-count search)
    QList<int> labels;        // every label of the page (column headings among them)
    QList<int> totals;        // the report's total fields
    QList<PrintDrawItem> drawItems;
    int title = -1;
    QList<PrintGrid> grids;   // in group order
    int headerHeight = 0;     // the header section's height
    int bodyTop = 0;          // the body section's top
    int footerTop = 0;        // the footer section's top
    int footerHeight = 0;
    int hScroll = 0;
    QImage logo;              // null: none
    QPoint logoPos;
    QString windowTitle;
    // A reopened invoice of an older layout keeps the older row gap.
    bool oldInvoiceRowGap = false;
    // What keeps the label cuts its texts point at: each copy of the model
    // holds them.
    std::shared_ptr<const void> labelCutsHeld;

    // Adds a text item and returns its index.
    int Add(const PrintText& text)
    {
        texts.append(text);
        return int(texts.size()) - 1;
    }
};
