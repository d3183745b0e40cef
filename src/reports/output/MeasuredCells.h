#pragma once

#include "reports/window/items/ReportText.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <utility>

// The lines of grid cells as measured on pages that are laid out but not
// drawn, kept by what decides them (how the cell is set, its text, font
// and width): a cell met again is not laid out again. The lines hold no
// layout, so they measure as the drawn ones do and draw nothing. Bounded:
// past kMaxCells the cells kept are forgotten.
class MeasuredCells {
public:
    // How a cell is set: a number (perhaps in a smaller font), a cell that
    // shows one line, or a wrapped cell.
    enum class Kind { Number, OneLine, Wrapped };

    struct Cell {
        ReportTextLines lines;
        // The font the cell is set in.
        QFont font;
    };

    static constexpr qsizetype kMaxCells = 20000;

    // The cell kept for these, or null.
    [[nodiscard]] const Cell* Find(Kind kind, const QString& text, const QFont& font, int width) const;
    // Keeps the cell's lines (their layout dropped) and returns them as kept.
    const Cell& Keep(Kind kind, const QString& text, const QFont& font, int width, ReportTextLines lines,
                     const QFont& setIn);

private:
    struct Key {
        Kind kind;
        int width;
        QFont font;
        QString text;
        // The font's own hash, worked out once for each font (fontHash).
        size_t fontHash = 0;
        friend bool operator==(const Key& a, const Key& b)
        {
            return a.kind == b.kind && a.width == b.width && a.text == b.text && a.font == b.font;
        }
        friend size_t qHash(const Key& key, size_t seed = 0)
        {
            return qHashMulti(seed, int(key.kind), key.width, key.text, key.fontHash);
        }
    };
    // The hash of a font: a page sets its cells in a few fonts, told apart
    // here by comparing, which costs less than hashing each cell's.
    [[nodiscard]] size_t fontHash(const QFont& font) const;
    QHash<Key, Cell> m_cells;
    mutable QList<std::pair<QFont, size_t>> m_fontHashes;
};
