#pragma once

#include "reports/window/items/LayoutSection.h"
#include "reports/window/items/SceneItemKind.h"

#include <QColor>
#include <QGraphicsObject>
#include <QPointer>
#include <QRect>
#include <QString>

class Overlay;

// The base of the items of a report page: a rectangle in page points (origin
// at the page's top left) with its section, id and drawing values. Drawn
// items (lines and rectangles) are plain DrawRects told apart by Kind.
//
// Items live in their page's scene, which owns them; others hold QPointers or
// let the page drop them from its lists. Close removes an item from the page
// and deletes it.
class DrawRect : public QGraphicsObject {
    Q_OBJECT

public:
    explicit DrawRect(QGraphicsItem* parent = nullptr);
    ~DrawRect() override;

    // --- Geometry, whole page points ---------------------------------------
    [[nodiscard]] int Left() const { return m_left; }
    void Left(int left);
    [[nodiscard]] int Top() const { return m_top; }
    void Top(int top);
    [[nodiscard]] int Width() const { return m_width; }
    void Width(int width);
    [[nodiscard]] int Height() const { return m_height; }
    void Height(int height);
    [[nodiscard]] QRect Rect() const { return {m_left, m_top, m_width, m_height}; }
    void SetRect(const QRect& rect);

    // --- Identity ------------------------------------------------------------
    // A line or rectangle for drawn items; what the subclass is for the
    // others.
    SceneItemKind Kind = SceneItemKind::Plain;
    // The report field id; see ReportPage for the special ids.
    int ID = 0;
    [[nodiscard]] LayoutSection GetSection() const { return m_section; }
    void SetSection(LayoutSection section) { m_section = section; }

    // --- Values --------------------------------------------------------------
    // The user may resize the item (it does not fit itself to its text).
    bool CanResize = false;
    [[nodiscard]] bool IsResizable() const { return CanResize; }
    void IsResizable(bool resizable) { CanResize = resizable; }
    bool Filled = false;
    QColor FillColor{Qt::white};
    bool NoLine = true;
    QColor LineColor{Qt::black};
    int LineWidth = 0;
    // The item may be closed by the layout editor.
    bool Closable = false;

    // --- Layout editing ----------------------------------------------------------
    // The user may delete the item; the editor refuses the others.
    bool Deletable = false;
    // The tool palette offers the opaque/transparent choice.
    bool AllowFill = false;
    // A double click on the item's overlay opens its text for editing.
    bool AllowDoubleClick = false;
    // The item changed since the layout was last written back.
    bool Dirty = false;
    // Set by the window while a press on the item snaps to the grid.
    bool DoGridSnap = false;
    bool IsNudgeable = false;
    // A free text item made from the palette's text tool.
    bool IsTextItem = false;
    // Mirrors the selection of the item's overlay.
    bool Selected = false;

    // The dimension fixed to the line width: the height of a horizontal
    // line, the width of a vertical one; None: both are free.
    [[nodiscard]] FixedDimension ResizeConstraint() const { return m_resizeConstraint; }
    void ResizeConstraint(FixedDimension fixed) { m_resizeConstraint = fixed; }
    // The smallest width and height the editor leaves the item: 1 point, and
    // a line's thickness is at least its line width.
    [[nodiscard]] int MinimumWidth() const;
    [[nodiscard]] int MinimumHeight() const;

    // The item's top as the layout stores it; setting it moves the item.
    [[nodiscard]] int GetFldTop() const { return m_fldTop; }
    void SetFldTop(int top);

    [[nodiscard]] bool GetEditMode() const { return m_editMode; }
    void SetEditMode(bool on) { m_editMode = on; }
    void MakeNudgeable(bool flag) { IsNudgeable = flag; }

    // Sets the frame colour; a line's body takes it too.
    void SetLineColor(const QColor& color);
    // Applies LineWidth to the fixed dimension of a line (see
    // ResizeConstraint).
    void SetLineWidth();

    // The selection overlay attached to the item; null when none.
    [[nodiscard]] Overlay* MyOverlay() const;
    // Fits the item's overlay around it again and gives it the item's
    // visibility; nothing without an overlay.
    void AdjustOverlay();
    // Takes the overlay as the item's own and repaints; with changed the item
    // is marked dirty (a text item also magnetizes and needs a write-back)
    // and UpdateSpec asks the window to write it into the layout.
    virtual void Update(Overlay* overlay, bool changed);
    // Passes a press on the item's overlay on (MouseDown); answers false.
    bool HandleMouseDown(int x, int y);
    // Raises MouseDown for a press at (x, y) in item points and returns
    // whether the window took it.
    virtual bool RaiseMouseDown(int x, int y);
    void HandleMoverLines(bool show) { emit ShowMoverLines(show); }
    // Selected: registers the item for nudging first; then shows or hides
    // its mover lines.
    void SelectRect(bool selected);

    [[nodiscard]] bool Visible() const { return isVisible(); }
    void Visible(bool visible) { setVisible(visible); }

    // Removes the item from its page and deletes it, with its overlay; the
    // pointer is dangling afterwards.
    void Close();

    // --- Scene item ------------------------------------------------------------
    [[nodiscard]] QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
    // The window writes the item back into the layout.
    void UpdateSpec();
    void ShowMoverLines(bool show);
    void RegisterForNudge(DrawRect* item);
    // A press at (x, y) in item points; the window sets *taken when it takes
    // the press (left false when nobody answers).
    void MouseDown(int x, int y, bool* taken);

protected:
    // Called after a size change, before the repaint.
    virtual void SizeChanged() {}

private:
    friend class Overlay;
    QPointer<Overlay> m_overlay;
    FixedDimension m_resizeConstraint = FixedDimension::None;
    int m_fldTop = 0;
    bool m_editMode = false;

    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    LayoutSection m_section = LayoutSection::Body;
};
