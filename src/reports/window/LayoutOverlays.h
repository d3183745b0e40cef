#pragma once

#include "reports/window/MoverLines.h"

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <memory>

class DrawRect;
class LabelText;
class LayoutContent;
class LayoutPageWriteBack;
class LayoutSelection;
class Overlay;
class LayoutEditorHost;
class TextRect;

// The layout editor's overlays: the selection frame of each of the page's
// selectable items and its events, the mover lines shown while an item is
// dragged, the field labels (their presses, the body labels' drag, texts,
// alignment and hiding) and the contextual menu of a text item.
class LayoutOverlays : public QObject {
public:
    // Frames each selectable item the page build makes. The selection keeps
    // dragged items in their sections and opens the menus; the content asks
    // new texts; the write-back records edited items.
    LayoutOverlays(LayoutEditorHost& window, LayoutSelection& selection, LayoutContent& content,
                   LayoutPageWriteBack& writeBack);
    ~LayoutOverlays() override;

    // The layout's field labels hidden or shown; no preference is written.
    void HandleHideLabelsSelection();

    // The mover lines: made once, hidden until an item is dragged.
    void MakeMoverLines();
    // Shows the mover lines at the edges of a dragged text item (and its
    // label), or of a dragged label (and its field).
    void ShowFieldMoveLines(DrawRect* item);
    // Shows the first mover line alone, upright at page x (a tab stop drag).
    void ShowVerticalMoveLine(int x);
    void HideFieldMoveLines();
    // Whether mover line n is shown (for tests and the tab stop drag).
    [[nodiscard]] bool MoverLineShown(int n) const;
    [[nodiscard]] QRectF MoverLineRect(int n) const;
    // The contextual menu of a text item's overlay.
    void HandleFieldControlClick(Overlay* overlay);

    // Answers the events of a selectable item's overlay and of the item.
    void connectOverlayEvents(Overlay* overlay, DrawRect* item);
    // Answers the presses of the page's labels and body, subtotal and total
    // fields; an item already answered is passed over, so it may run after
    // any rebuild of the page or its grids.
    void ConnectPageItemEvents();
    // The overlay events: a press on an unselected overlay (true takes it
    // from the overlay), the release that ends a press, (de)selection and a
    // double click.
    bool OverlayMouseDown(Overlay* overlay, bool onHandle);
    void OverlayMouseUp(Overlay* overlay);
    void OverlayWasSelected(Overlay* overlay, bool selected);
    void OverlayDoubleClick(Overlay* overlay);
    // The hint shown over a selected item; empty for none.
    [[nodiscard]] QString ObjResizeStr(const DrawRect* item) const;
    // A label's press (true takes it, so that drag and release follow), drag
    // and release, in label points.
    bool LabelMouseDown(LabelText* label, int x, int y);
    void LabelMouseDrag(LabelText* label, int x, int y);
    void LabelMouseUp(LabelText* label, int x, int y);
    // A grey copy of a body label, dragged to set the body labels' left edge.
    LabelText* CloneLabel(const LabelText* label);
    [[nodiscard]] LabelText* ProxyLabel() const;
    // Asks a label's new text and records it in the layout.
    void ChangeLabelText(LabelText* label);
    // Places the field against its label by its label alignment; with
    // record the field's row takes its place and alignment.
    void HandleAlignFieldToLabel(TextRect* field, bool record);
    // Shows or hides a field's label and records the choice in its row.
    void SetFieldLabelShown(TextRect* field, bool show);

private:
    LayoutEditorHost& m_window;
    LayoutSelection& m_selection;
    LayoutContent& m_content;
    LayoutPageWriteBack& m_writeBack;

    // Wraps a selectable item of the page in its selection overlay.
    void makeOverlay(DrawRect* item);
    // Clears the editor's selection and its nudged overlay.
    void clearNudgeSelection();
    [[nodiscard]] QRectF moverLineSpan() const;
    // Writes a field's row: place, size, label shown and alignment.
    void recordField(TextRect* field);
    std::unique_ptr<MoverLines> m_moverLines;
    QPointer<LabelText> m_proxyLabel;
    // Left and top of the overlay the last press selected.
    int m_overlayXClick = 0;
    int m_overlayYClick = 0;
};
