#pragma once

#include "reports/window/items/LayoutSection.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>

class HCMenu;
class Overlay;
class LayoutEditorHost;

// The selection of the layout editor: what the page's editor selects, its
// nudging with the arrow keys, the deletion of the selected items, the
// palette tools dropped on the page, the sections items are kept in and the
// contextual menus opened over the page.
class LayoutSelection : public QObject {
public:
    // Answers the page editor's keys, deletions, presses and drops.
    explicit LayoutSelection(LayoutEditorHost& window);

    // Ends the selection: nothing stays selected or nudgeable.
    void MakeUnnudgeable();
    // A header or footer item dragged out of its section goes back to the
    // section's edge (a beep says so); true when it was moved. Other
    // sections' items are left alone; nothing is written to the layout.
    bool SectionCheck(Overlay* overlay);
    // The page section (header, body, footer) under a page point; Other
    // outside.
    [[nodiscard]] LayoutSection SectionAt(const QPointF& at) const;

    // Deletes the selected items that may go from the layout (a beep when
    // some may not) and clears the selection.
    void DoDelete();
    // Removes the overlay's item's row from its layout table (a text item's
    // from the fields, a line's or rectangle's from the drawn items); true
    // when a row went. The caller marks the layout changed once for the
    // whole deletion.
    bool DoDrawItemDelete(Overlay* overlay);
    // A palette tool dropped at the page point: a line, rectangle or text
    // item added to the layout of the header or footer; the body takes
    // none. True when an item was added.
    bool DropTool(const QString& tool, const QPointF& at);

    // Opens a contextual menu at the pointer; the menu in which an item was
    // chosen (its SelectedItem set), null when nothing was chosen. Tests put
    // their own chooser in MenuChooser.
    HCMenu* ChooseFromMenu(HCMenu& menu);
    std::function<HCMenu*(HCMenu& menu)> MenuChooser;

private:
    LayoutEditorHost& m_window;

    // The overlay of the item the last successful DropTool added; null when
    // the page holds none.
    [[nodiscard]] Overlay* droppedOverlay() const;
    struct DroppedItem {
        int id = 0;
        bool text = false;
    };
    DroppedItem m_dropped;
    // The editor's arrow keys: every selected item nudged within its section.
    void nudgeSelection(int key, Qt::KeyboardModifiers modifiers, bool* handled);
    // Keeps back the overlays whose items may not be deleted; deletes the
    // others' rows from the layout.
    void handleDelete(QList<Overlay*>* overlays);
};
