#pragma once

#include "reports/window/items/LayoutSection.h"
#include "reports/window/items/SceneItemKind.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

class DrawRect;
class LabelText;
class LogoCanvas;
class QGraphicsScene;
class TextColumn;
class TextRect;

// The page of a report: one scene holding every item the report shows
// (grid columns, body, header and footer fields, labels, subtotal lines,
// drawn items, the title and the logo), the three section rectangles and the
// item lists the grids and the printer read. Coordinates are page points,
// origin at the top left. No view is needed: pages build and print headless.
//
// The owner sets the report values the page needs (font, size, labels shown,
// registered) as plain values. Items are owned by the scene; a closed or
// deleted item leaves every list of the page by itself.
//
// Items take the field ids (FieldId) of what they show: a group's caption
// and its description with their labels, the report title, the page count,
// the print date and the amount due among them.
class ReportPage : public QObject {
    Q_OBJECT

public:
    // The top and height of a page section.
    struct Section {
        int Top = 0;
        int Height = 0;
        [[nodiscard]] int Bottom() const { return Top + Height; }
    };

    explicit ReportPage(QObject* parent = nullptr);
    ~ReportPage() override;

    [[nodiscard]] QGraphicsScene& Scene() const { return *m_scene; }

    // --- Report values, set by the owner ------------------------------------
    // Font and size of the report's column and body texts (empty and 0 are
    // allowed: items then fall back to the report fonts' defaults).
    QString TextFont;
    int FontSize = 0;
    // Field labels are shown.
    bool ShowLabels = false;
    // The report is registered: subtotal items may be made.
    bool Registered = true;
    // The page size in points: element 0 the width, element 1 the height;
    // element 0 is below 1 until it is known.
    std::array<int, 2> Specs{0, 0};
    // The width of the window that shows the page; stands in for the page
    // width while that is unknown.
    int WindowWidth = 0;

    // --- Sections ----------------------------------------------------------------
    Section header;
    Section body;
    Section footer;

    // The horizontal scroll of the page in points; a page printed headless is
    // never scrolled.
    [[nodiscard]] int GetHScroll() const { return 0; }

    // --- Lists (counts, not last indexes) ------------------------------------------
    [[nodiscard]] int GetFieldCount() const
    {
        Purge();
        return static_cast<int>(m_fields.size());
    }
    // Entry n (from 0); null past the end.
    [[nodiscard]] TextRect* GetNthField(int n) const;
    [[nodiscard]] int GetLabelCount() const
    {
        Purge();
        return static_cast<int>(m_labels.size());
    }
    [[nodiscard]] LabelText* GetNthLabel(int n) const;
    [[nodiscard]] int GetDrawItemCount() const
    {
        Purge();
        return static_cast<int>(m_drawItems.size());
    }
    [[nodiscard]] DrawRect* GetNthDrawItem(int n) const;
    // The page's header and footer fields (made by NewField in the header
    // and the footer), and the report's total fields.
    [[nodiscard]] QList<TextRect*> HeaderFields() const;
    [[nodiscard]] QList<TextRect*> FooterFields() const;
    [[nodiscard]] QList<TextRect*> ReportTotals() const;
    // Adds a field (already on the page) to the report's total fields and
    // marks it a total field.
    void AddReportTotal(TextRect* field);
    // The grid columns on the page (made by GetNewTextColumn), in the order
    // made; and those of the column's grid (TextColumn::Grid), the column
    // among them.
    [[nodiscard]] QList<TextColumn*> Columns() const;
    [[nodiscard]] QList<TextColumn*> GridColumns(const TextColumn& column) const;

    // The report title; null when the report has none.
    [[nodiscard]] TextRect* TitleText() const;
    void SetTitleText(TextRect* title);
    // The logo item; null when the page has none.
    [[nodiscard]] LogoCanvas* GetLogo() const;
    // The page's logo, made on first use.
    LogoCanvas& Logo();

    // --- Factories -----------------------------------------------------------------
    // A text item with the text and id at (left, top) in the section, in the
    // font and size given
    // (the report's TextFont and FontSize when the font is empty or the size
    // 0), visible, appended to the field list (and to the header or footer
    // fields); a body item is self-resizing. Null when the text is empty or
    // the section is Other.
    TextRect* NewField(const QString& text, int id, int left, int top, LayoutSection section, const QString& font,
                       int size);
    // A field label with the text and id at (left, top) in the section, in the
    // font and size given (the report's when empty or 0), right-aligned,
    // sized to its text, visible, appended to the label list; tied to the
    // field when one is given.
    LabelText* NewLabel(const QString& text, int id, LayoutSection section, int left, int top, TextRect* field,
                        const QString& font, int size);
    // A subtotal field (in the subtotal section) whose text is the name and
    // id the field id, in the report's font and size, right-aligned,
    // closable, not placed; null when the report is not registered.
    TextRect* MakeSubTotalField(const QString& name, int fieldID);
    // The same for a subtotal label, visible only when labels show.
    LabelText* MakeSubTotalLabel(const QString& name, int fieldID);
    // A new grid column on the page in the report's font and size (12 when
    // 0) with the matching full font name.
    TextColumn* GetNewTextColumn();
    // A drawn item (a line or rectangle) appended to the drawn-item list.
    DrawRect* NewDrawItem(SceneItemKind kind, int left, int top, int width, int height,
                          LayoutSection section);
    // Puts an item made elsewhere (title, total field, tab stop) on the page;
    // it goes with ClearItems.
    void AddItem(DrawRect* item);
    // Takes every item put on the page off it and out of every list at
    // once, and deletes them (deleteLater), last first; an item that went
    // with another one is passed over.
    void ClearItems();
    // The number of items on the page that are still there.
    [[nodiscard]] int ItemCount() const;

    // While one is held, the items the page makes are for a grid printed
    // alone and closed at once (ReportGridSet::ForEachPrintedGrid): they
    // stay off the scene and out of the page's lists, and whoever made them
    // closes them. Measuring and printing them needs neither; putting
    // thousands in the scene and taking them out again is most of the time
    // a firm's report takes to lay out for printing.
    class PassingItems {
    public:
        explicit PassingItems(ReportPage& page) : m_page(page), m_was(page.m_passing) { page.m_passing = true; }
        ~PassingItems() { m_page.m_passing = m_was; }
        PassingItems(const PassingItems&) = delete;
        PassingItems& operator=(const PassingItems&) = delete;

    private:
        ReportPage& m_page;
        bool m_was;
    };

private:
    // Puts the item in the scene and lets it leave the lists when it goes;
    // nothing for a passing item.
    void Adopt(DrawRect* item);
    // Appends the item to a list of the page, unless it is a passing one.
    template <typename Item>
    void listed(QList<QPointer<Item>>& list, Item* item) const
    {
        if (!m_passing)
            list.append(item);
    }
    // Drops the items that have gone from every list, once after any number
    // of them went: an item going only marks the lists, so a page whose
    // thousands of items go at once tends its lists once, not once an item.
    void Purge() const;

    std::unique_ptr<QGraphicsScene> m_scene;
    // Purged of items that went when next read (see Purge).
    mutable QList<QPointer<TextRect>> m_fields;
    mutable QList<QPointer<LabelText>> m_labels;
    mutable QList<QPointer<DrawRect>> m_drawItems;
    mutable QList<QPointer<TextRect>> m_headerFields;
    mutable QList<QPointer<TextRect>> m_footerFields;
    mutable QList<QPointer<TextRect>> m_reportTotals;
    mutable QList<QPointer<TextColumn>> m_columns;
    // The columns by grid, worked out when first asked after a column came
    // or went.
    mutable QHash<const QObject*, QList<TextColumn*>> m_gridColumns;
    mutable bool m_gridColumnsKnown = false;
    QPointer<TextRect> m_title;
    QPointer<LogoCanvas> m_logo;
    mutable QList<QPointer<DrawRect>> m_items;
    mutable bool m_itemsGone = false;
    bool m_passing = false;
};
