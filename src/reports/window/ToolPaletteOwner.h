#pragma once

class QWidget;
class ToolPaletteWin;

// What the report window's tool palette host needs of the window it
// serves, the layout editor's part included. The window's controller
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
};
