/*
 * Stores measured cell lines in a hash whose keys carry a font hash taken from a short list, so a
 * font is hashed only when that list lacks it.
 */
#include "reports/output/MeasuredCells.h"

#include <utility>

namespace {

// The fonts whose hashes are kept.
constexpr qsizetype kHashedFonts = 16;

} // namespace

size_t MeasuredCells::fontHash(const QFont& font) const
{
    for (const auto& [known, hash] : std::as_const(m_fontHashes))
        if (known == font)
            return hash;
    // The font held longest goes, not the one least used; it is just hashed again if it comes
    // back.
    if (m_fontHashes.size() >= kHashedFonts)
        m_fontHashes.removeFirst();
    const size_t hash = qHash(font);
    m_fontHashes.append({font, hash});
    return hash;
}

const MeasuredCells::Cell* MeasuredCells::Find(Kind kind, const QString& text, const QFont& font, int width) const
{
    const auto found = m_cells.constFind(Key{kind, width, font, text, fontHash(font)});
    return found == m_cells.constEnd() ? nullptr : &*found;
}

const MeasuredCells::Cell& MeasuredCells::Keep(Kind kind, const QString& text, const QFont& font, int width,
                                               ReportTextLines lines, const QFont& setIn)
{
    // Emptying the hash ends the pointers and references given out earlier.
    if (m_cells.size() >= kMaxCells)
        m_cells.clear();
    lines.layout.reset();
    return *m_cells.insert(Key{kind, width, font, text, fontHash(font)}, Cell{std::move(lines), setIn});
}
