#pragma once

class Overlay;

// A snapshot of one overlay's frame for Edit > Undo, keyed by the overlay's
// Hash. Putting the frame back on the overlay and calling its Update puts
// the item back where it was.
struct OverlaySpecs {
    OverlaySpecs() = default;
    explicit OverlaySpecs(const Overlay& overlay);

    // Overlay::Hash of the overlay it was taken from.
    int Child = 0;
    int Height = 0;
    int Left = 0;
    int Top = 0;
    int Width = 0;

    // Puts the frame back on the overlay and places its item in it.
    void Restore(Overlay& overlay) const;
};
