#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QGraphicsScene>
#include <QSet>
#include <QString>

class DrawRect;
class Overlay;
class QGraphicsScene;
class QMimeData;
class SelectionRect;

// The layout editor of a report window, apart from anything report-
// specific: the selection of overlays on the page scene, the rubber band,
// deleting the selection and dropping palette tools. Undo and the modified
// mark are the layout history's, which the window keeps. The window owns it
// and answers its signals, which stand for
// the decisions the window makes. Input reaches it either through
// AttachToScene (it then watches the scene's events) or from the window,
// which calls the Handle* operations with the presses, drags and releases
// no scene item took, its keys and its drops (scene points).
//
// Signals with a pointer argument expect an answer written through it
// before they return (direct connections); an unanswered signal counts as
// false or none.
class ToolboxItemWindow : public QObject {
    Q_OBJECT

public:
    // The tool palette's private drag type; the data is the tool's name in
    // UTF-8 ("HLine", "VLine", "Rect", "FilledRect", "TextItem").
    static const QString kToolMimeType;
    // Drag data for a palette tool (the caller owns it).
    [[nodiscard]] static QMimeData* ToolMimeData(const QString& tool);
    // The tool a drag carries; empty when the data is not a palette tool.
    [[nodiscard]] static QString ToolName(const QMimeData* data);
    // Whether the data comes from a palette tool, the selection arrow's
    // (which names no tool) included.
    [[nodiscard]] static bool IsToolDrag(const QMimeData* data);
    // The property that marks this program's tool palette windows; only a
    // drag started in such a window may drop a tool on the page (another
    // program can offer the same data type).
    static constexpr const char* kToolPaletteProperty = "qmToolPalette";
    // Whether a drag's source lies in one of this program's tool palettes.
    [[nodiscard]] static bool IsOwnToolSource(const QObject* source);

    // Works on the overlays of the scene; makes the rubber band in it.
    explicit ToolboxItemWindow(QGraphicsScene* scene, QObject* parent = nullptr);
    ~ToolboxItemWindow() override;

    [[nodiscard]] QGraphicsScene* Scene() const { return m_scene.data(); }

    // --- State ---------------------------------------------------------------------
    // Layout editing is on; outside it a press only clears the selection.
    [[nodiscard]] bool EditMode() const { return m_editMode; }
    // Sets the mode here, on every overlay of the scene and on their items.
    void SetEditMode(bool on);

    // The overlay the arrow keys move (the last one a band selected; the
    // window sets it as presses select overlays).
    QPointer<Overlay> NudgeableOverlay;
    // Left and top of the last overlay a Shift press found selected.
    int XClick = 0;
    int YClick = 0;
    // The anchor of the rubber band: the last press on the page.
    int DragXStart = 0;
    int DragYStart = 0;

    // The selection by Overlay::Hash, as last counted (GetSelectionCount).
    [[nodiscard]] const QHash<int, QPointer<Overlay>>& SelectionDict() const { return m_selection; }
    // The selected overlays of the scene now, in the order they were made.
    [[nodiscard]] QList<Overlay*> SelectedOverlays() const;
    // The band, made once with the window and hidden between drags.
    [[nodiscard]] SelectionRect* SelRect() const { return m_band.data(); }

    // --- Operations ----------------------------------------------------------------------
    // Raises Open (the window's opening).
    void HandleOpen();
    // Deselects every overlay; the palette shows nothing.
    void ClearSelection();
    // Whether the control touches or lies inside the band (edges count).
    [[nodiscard]] bool ControlInSelection(const DrawRect* control) const;
    // Counts the selection into SelectionDict; with more than one overlay
    // selected, every selected text item magnetizes its partner.
    void GetSelectionCount();
    [[nodiscard]] int SelectionCount() const { return static_cast<int>(m_selection.size()); }
    // Raises HandleDelete with the selected overlays, then deletes the
    // overlays left in the list (and their items), last first.
    void DoDelete();

    // --- Input, scene points -------------------------------------------------------------
    // Watches the scene: a press or double click that no item takes, the
    // drag and release after it, key presses and palette drops come here.
    void AttachToScene();
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A press on the page that no item took. Clears the selection (not on a
    // Shift press in edit mode, which keeps it and adds what the band
    // reaches); outside edit mode, or when MouseCheck claims the press,
    // answers false. Otherwise anchors the band, raises MouseDown (no
    // Shift) and answers true: the drag and release belong here.
    bool HandleMouseDown(int x, int y, Qt::KeyboardModifiers modifiers);
    // Spans the band from the anchor to (x, y) and selects, live, what it
    // reaches plus what a Shift press kept.
    void HandleMouseDrag(int x, int y);
    // Hides the band (kept for the next drag) and counts the selection.
    void HandleMouseUp(int x, int y);
    // Backspace and Delete delete the selection and answer true; any other
    // key is the window's (KeyDown).
    bool HandleKeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers);
    // A drop on the page: DropObject asks the window for the overlay of the
    // item it made; that overlay is shown and becomes the only selection.
    // Answers whether an item was made.
    bool HandleDrop(const QMimeData* data, const QPointF& scenePos);

signals:
    void Open();
    // *handled = true when the window dealt with the key.
    void KeyDown(int key, const QString& text, Qt::KeyboardModifiers modifiers, bool* handled);
    // *notForSelection = true when the press at (x, y) is the window's own
    // (a section boundary, outside the areas where items are selected).
    void MouseCheck(int x, int y, bool* notForSelection);
    // A press without Shift that starts a band, after the selection cleared.
    void MouseDown(int x, int y);
    // *created = the overlay of the item made for the tool, or left null to
    // refuse the drop.
    void DropObject(const QString& tool, const QPointF& scenePos, Overlay** created);
    // The overlays about to be deleted; remove those whose items may not go
    // (and beep once).
    void HandleDelete(QList<Overlay*>* overlays);
    // The palette shows this overlay's item; null: nothing selected.
    void ShowCoordinates(Overlay* overlay);

private:
    [[nodiscard]] QList<Overlay*> Overlays() const;

    QPointer<QGraphicsScene> m_scene;
    QPointer<SelectionRect> m_band;
    QHash<int, QPointer<Overlay>> m_selection;
    QSet<int> m_previouslySelected;
    bool m_editMode = false;
    bool m_bandActive = false;
    bool m_redispatching = false;
};
