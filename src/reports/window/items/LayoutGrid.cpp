/*
 * Reads the grid size afresh on each call; 6 and 24 pass, 5 or 25 gives 12.
 */
#include "reports/window/items/LayoutGrid.h"

#include "core/Prefs.h"
#include "core/PrefsIndex.h"

namespace LayoutGrid {

int Size()
{
    const int size = Prefs::BytePrefs(Prefs::kLayoutGridSize);
    return size >= 6 && size <= 24 ? size : 12;
}

} // namespace LayoutGrid
