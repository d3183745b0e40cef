#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// How a name too wide for its room is cut, on report pages and in lists
// alike: inside the name, with "…" where letters are left out, keeping its
// start and its end (where names of one client or firm differ: "Compagnie
// Générale … Michaud F006"). Texts cut side by side stay apart: where two
// different texts would read the same, each keeps more of the part in which
// it differs from the others.
namespace DistinctCut {

// The sign that shows where letters are left out.
[[nodiscard]] QString Sign();

// The width a text takes as it is set for the item (an index into the
// items cut together, or 0 for a text cut alone), in the unit of the room.
using Measure = std::function<double(const QString& text, qsizetype item)>;

// One text to cut: its room, and the end it keeps whole after the cut (a
// code, or a matter's name after its client's; empty for none, and ignored
// where the text does not end in it).
struct Item {
    QString text;
    double width = 0;
    QString keptEnd;
};

// The text within width: itself where it fits (or width is not above 0),
// else cut inside. With a kept end, the cut falls before it while that
// leaves a third of the width or more to the text before it; beyond that,
// the text before it keeps a third and the kept end is cut in what is left.
[[nodiscard]] QString Cut(const QString& text, double width, const Measure& measure,
                          const QString& keptEnd = QString());

// The items cut each within its width, in order, so that items whose texts
// differ (in the text as read: Unicode forms alike) never read the same
// where the room lets them differ. The work grows with the number of items
// and the length of their texts, not with their square.
[[nodiscard]] QStringList CutApart(const QList<Item>& items, const Measure& measure);

} // namespace DistinctCut
