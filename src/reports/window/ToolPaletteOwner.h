#pragma once

#include <QSize>

class PromptFlag;
class QObject;
class QWidget;
class ToolPaletteWin;

// What the report window's tool palette and its host need of the window
// they serve, the layout editor's part included. The window's controller
// answers it; tests put a fake in its place.
class ToolPaletteOwner {
public:
    virtual ~ToolPaletteOwner() = default;

    // The page is shown for editing its layout.
    [[nodiscard]] virtual bool EditMode() const = 0;
    // One of the window's own prompts is up.
    [[nodiscard]] virtual bool PromptUp() const = 0;
    // A new palette over parent, hidden, serving the window: it records its
    // edits with the window and inspects the item the editor selects.
    [[nodiscard]] virtual ToolPaletteWin* NewPalette(QWidget* parent) = 0;
    // Anything the menus show changed.
    virtual void StateChanged() = 0;
    // The layout editor's part: the selection no longer takes the arrow
    // keys.
    virtual void MakeUnnudgeable() = 0;

    // What the palette itself needs: its edit of an item is one change of
    // the layout; the page's size bounds a typed place; the window's prompts
    // flag is raised while the palette's own message is up; the palette
    // closed. The context lives as long as the window: a palette outliving
    // it calls none of these.
    virtual void RecordLayoutChange() = 0;
    [[nodiscard]] virtual QSize PageSize() const = 0;
    [[nodiscard]] virtual PromptFlag& Ignore() = 0;
    virtual void PaletteClosed() = 0;
    [[nodiscard]] virtual QObject& Context() = 0;
};
