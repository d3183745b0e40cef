#pragma once

#include <QString>

// Where a rendering stands: the page being drawn, the next line's place on
// it and what is left over for the next page. One value per rendering,
// reset for each pass of the page loop.
struct PageCursor {
    // --- Pages -----------------------------------------------------------------
    // A page has been begun on the device and not yet closed.
    bool pageOpen = false;
    // The pages the current pass has begun.
    int pagesBegun = 0;
    // The number of the page being drawn, from 1.
    int CurrentPageNum = 0;
    // The pages the counting pass found; 0 until it ran.
    int TotalPages = 0;
    // The page whose footer was drawn last.
    int LastFooterPageNum = 0;
    // The pass only counts pages, drawing nothing.
    bool IsCounting = false;
    // The next drawing starts on a new page.
    bool NewPage = false;

    // --- Place on the page -------------------------------------------------------
    // The lowest place the body may reach: the page's height less the footer.
    int BodyBottom = 0;
    // The top of the next line.
    int LastV = 0;
    // The one-line height of column text.
    int printTextHeight = 0;

    // --- Grids -------------------------------------------------------------------
    // Every row of the grid being drawn is placed.
    bool GridComplete = false;
    // The layout has columns that subtotal or wrap.
    bool HasSubTotals = false;
    bool HasWrappedColumns = false;
    // The rest of a wrapped cell that did not fit on the page, and whether it
    // is set in italics.
    QString leftOverWrappedColumnString;
    bool leftOverItalic = false;

    // --- End of the rendering ----------------------------------------------------
    // Everything is drawn.
    bool Done = false;
    // The rendering failed as a printing error, or the user cancelled it.
    bool bail = false;
    bool cancelled = false;
    // Progress: what was placed since the last page turn; two turns in a row
    // with nothing placed end the rendering as a printing error.
    int placedSinceTurn = 0;
    bool lastTurnEmpty = false;
};
