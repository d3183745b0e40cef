/*
 * Makes the items of a report page, puts them in one scene and keeps typed lists of them for
 * lookup by index, section or grid. The factories set an item up, pass it to Adopt, which adds it
 * to the scene and to m_items, and list most kinds by type as well. The lists hold QPointers, so a
 * deleted item reads as null at once, while its destroyed signal only sets m_itemsGone and leaves
 * the nulls for Purge to drop. While m_passing is set, Adopt and listed do nothing, so the scene
 * does not own what a factory returns.
 */
#include "reports/window/items/ReportPage.h"

#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include <QEvent>
#include <QGraphicsScene>

namespace {

// Skips entries whose item is gone, so a list that has not been purged still gives no null
// pointers.
template <typename T>
QList<T*> Live(const QList<QPointer<T>>& list)
{
    QList<T*> out;
    out.reserve(list.size());
    for (const QPointer<T>& p : list) {
        if (p)
            out.append(p.data());
    }
    return out;
}

// An n outside the list gives null. Callers purge first, so n counts living items: after the first
// of three fields is deleted, 0 gives the former second one.
template <typename T>
T* Nth(const QList<QPointer<T>>& list, int n)
{
    if (n < 0 || n >= list.size())
        return nullptr;
    return list.at(n).data();
}

} // namespace

ReportPage::ReportPage(QObject* parent) : QObject(parent), m_scene(std::make_unique<QGraphicsScene>()) {}

// The scene goes here, while the members still exist: each item's destroyed signal runs the lambda
// of Adopt, which writes m_itemsGone.
ReportPage::~ReportPage()
{
    // The scene deletes the items; the lists are not read again.
    m_scene.reset();
}

TextRect* ReportPage::GetNthField(int n) const
{
    Purge();
    return Nth(m_fields, n);
}

LabelText* ReportPage::GetNthLabel(int n) const
{
    Purge();
    return Nth(m_labels, n);
}

DrawRect* ReportPage::GetNthDrawItem(int n) const
{
    Purge();
    return Nth(m_drawItems, n);
}

QList<TextRect*> ReportPage::HeaderFields() const
{
    return Live(m_headerFields);
}

QList<TextRect*> ReportPage::FooterFields() const
{
    return Live(m_footerFields);
}

QList<TextRect*> ReportPage::ReportTotals() const
{
    return Live(m_reportTotals);
}

// Only marks and lists the field. It does not put it in the scene, which AddItem does for a field
// made elsewhere.
void ReportPage::AddReportTotal(TextRect* field)
{
    if (!field)
        return;
    field->IsTotalFld = true;
    m_reportTotals.append(field);
}

TextRect* ReportPage::TitleText() const
{
    return m_title.data();
}

LogoCanvas* ReportPage::GetLogo() const
{
    return m_logo.data();
}

void ReportPage::SetTitleText(TextRect* title)
{
    m_title = title;
}

// m_logo turns null when the logo is deleted, so the next call makes a new one.
LogoCanvas& ReportPage::Logo()
{
    if (!m_logo) {
        auto* logo = new LogoCanvas;
        logo->SetSection(LayoutSection::Header);
        Adopt(logo);
        m_logo = logo;
    }
    return *m_logo;
}

TextRect* ReportPage::NewField(const QString& text, int id, int left, int top, LayoutSection section,
                               const QString& font, int size)
{
    if (text.isEmpty() || section == LayoutSection::Other)
        return nullptr;
    auto* field = new TextRect;
    field->ID = id;
    field->SetSection(section);
    field->TextFont = font.isEmpty() ? TextFont : font;
    // The size given wins, then the report's, then 12: size 0 with FontSize 9 gives 9, and with
    // FontSize 0 gives 12.
    field->TextSize = size != 0 ? size : (FontSize != 0 ? FontSize : 12);
    field->Left(left);
    field->Top(top);
    field->SetText(text, true);
    if (section == LayoutSection::Body)
        field->SelfResizing = true;
    Adopt(field);
    field->Visible(true);
    listed(m_fields, field);
    if (section == LayoutSection::Header)
        listed(m_headerFields, field);
    else if (section == LayoutSection::Footer)
        listed(m_footerFields, field);
    return field;
}

LabelText* ReportPage::NewLabel(const QString& text, int id, LayoutSection section, int left, int top,
                                TextRect* field, const QString& font, int size)
{
    auto* label = new LabelText;
    label->ID = id;
    label->SetSection(section);
    label->TextFont = font.isEmpty() ? TextFont : font;
    label->TextSize = size != 0 ? size : (FontSize != 0 ? FontSize : 12);
    label->SetAlign(TextRect::kRight);
    label->Left(left);
    label->Top(top);
    label->SetText(text, true);
    Adopt(label);
    label->Visible(true);
    listed(m_labels, label);
    // The tie is set on both sides, so that label and field can each reach the other.
    if (field) {
        label->myField(field);
        field->MyLabel(label);
    }
    return label;
}

// The field joins m_items through Adopt but not m_fields, so GetNthField does not find it, though
// ClearItems still removes it.
TextRect* ReportPage::MakeSubTotalField(const QString& name, int fieldID)
{
    if (!Registered)
        return nullptr;
    auto* field = new TextRect;
    field->ID = fieldID;
    field->SetSection(LayoutSection::Subtotal);
    field->TextFont = TextFont;
    field->TextSize = FontSize != 0 ? FontSize : 12;
    field->SetAlign(TextRect::kRight);
    field->Closable = true;
    field->SetText(name, true);
    Adopt(field);
    return field;
}

LabelText* ReportPage::MakeSubTotalLabel(const QString& name, int fieldID)
{
    if (!Registered)
        return nullptr;
    auto* label = new LabelText;
    label->ID = fieldID;
    label->SetSection(LayoutSection::Subtotal);
    label->TextFont = TextFont;
    label->TextSize = FontSize != 0 ? FontSize : 12;
    label->SetAlign(TextRect::kRight);
    label->Closable = true;
    label->SetText(name, true);
    Adopt(label);
    // A caption of its line, shown whether or not field labels are.
    label->Visible(true);
    return label;
}

TextColumn* ReportPage::GetNewTextColumn()
{
    auto* column = new TextColumn;
    column->SetSection(LayoutSection::Body);
    column->SetFont(TextFont, FontSize != 0 ? FontSize : 12);
    column->ATSFont = ReportFonts::FullName(TextFont, false);
    Adopt(column);
    // A column laid out past the page (for printing alone, on a worker
    // thread) is no column of the page: it neither finds the page's columns
    // nor changes what the page knows of them.
    if (!m_passing) {
        column->Page = this;
        listed(m_columns, column);
        // A new column makes the grouping by grid stale, so GridColumns works it out again when
        // next asked.
        m_gridColumnsKnown = false;
    }
    return column;
}

DrawRect* ReportPage::NewDrawItem(SceneItemKind kind, int left, int top, int width, int height,
                                  LayoutSection section)
{
    auto* item = new DrawRect;
    item->Kind = kind;
    item->SetSection(section);
    item->SetRect(QRect(left, top, width, height));
    item->NoLine = false;
    item->LineWidth = 1;
    Adopt(item);
    listed(m_drawItems, item);
    return item;
}

void ReportPage::AddItem(DrawRect* item)
{
    if (item)
        Adopt(item);
}

void ReportPage::ClearItems()
{
    // Off the page at once; deleted once the event that asked is over, so
    // an item may ask for its own page to be cleared.
    const QList<QPointer<DrawRect>> items = m_items;
    // The lists are emptied before any item is touched; the loop below works on the copy, whose
    // QPointers turn null if an item is deleted on the way.
    m_items.clear();
    m_fields.clear();
    m_labels.clear();
    m_drawItems.clear();
    m_headerFields.clear();
    m_footerFields.clear();
    m_reportTotals.clear();
    m_title = nullptr;
    m_logo = nullptr;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        DrawRect* item = it->data();
        if (!item)
            continue;
        // A child item is not removed by itself, since it leaves the scene with its parent.
        if (item->scene() == m_scene.get() && !item->parentItem())
            m_scene->removeItem(item);
        // Its frame leaves the page with it: the next build frames the new
        // items, and a frame left over the old place would take their clicks.
        if (Overlay* overlay = item->MyOverlay(); overlay && overlay->scene() == m_scene.get())
            m_scene->removeItem(overlay);
        item->deleteLater();
    }
}

int ReportPage::ItemCount() const
{
    int count = 0;
    for (const QPointer<DrawRect>& item : m_items)
        count += item ? 1 : 0;
    return count;
}

void ReportPage::Adopt(DrawRect* item)
{
    if (m_passing)
        return;
    // Nulls left by earlier deletions are dropped before the list grows.
    Purge();
    m_scene->addItem(item);
    m_items.append(item);
    // With the page as context, the connection ends with the page, so an item that outlives it
    // does not call into it.
    connect(item, &QObject::destroyed, this, [this] { m_itemsGone = true; });
}

void ReportPage::Purge() const
{
    if (!m_itemsGone)
        return;
    m_itemsGone = false;
    const auto gone = [](const auto& p) { return p.isNull(); };
    m_fields.removeIf(gone);
    m_labels.removeIf(gone);
    m_drawItems.removeIf(gone);
    m_headerFields.removeIf(gone);
    m_footerFields.removeIf(gone);
    m_reportTotals.removeIf(gone);
    m_columns.removeIf(gone);
    // The hash holds raw pointers, so it must be regrouped once a column is gone, or it would hand
    // out a deleted one.
    m_gridColumnsKnown = false;
    m_items.removeIf(gone);
}

QList<TextColumn*> ReportPage::Columns() const
{
    Purge();
    return Live(m_columns);
}

// Groups all columns in one pass and answers later calls from the hash. A column grouped while its
// Grid was null sits under the null key; once it has a grid, the lookup under that grid misses it
// and the groups are made anew.
QList<TextColumn*> ReportPage::GridColumns(const TextColumn& column) const
{
    Purge();
    // A column is given its grid once made: one not found yet under its
    // grid has it now.
    if (m_gridColumnsKnown && !m_gridColumns.value(column.Grid.data()).contains(&column))
        m_gridColumnsKnown = false;
    if (!m_gridColumnsKnown) {
        m_gridColumns.clear();
        for (TextColumn* each : Live(m_columns))
            m_gridColumns[each->Grid.data()].append(each);
        m_gridColumnsKnown = true;
    }
    return m_gridColumns.value(column.Grid.data());
}
