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

// Where the letters of a text set whole for the item end: the width of its
// first n code units within it, for n from 0 to its size (one more value
// than its code units); none where they do not stand in order (a text not
// set left to right). A cut looks from there for how much of a text fits,
// and the measure settles it: the cut is the one the measure alone gives
// wherever a piece of a text grows no narrower with each letter added.
using Positions = std::function<QList<double>(const QString& text, qsizetype item)>;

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
                          const QString& keptEnd = QString(), const Positions& positions = {});

// The items cut each within its width, in order, so that items whose texts
// differ (in the text as read: Unicode forms alike) never read the same
// where the room lets them differ. The work grows with the number of items
// and the length of their texts, not with their square.
[[nodiscard]] QStringList CutApart(const QList<Item>& items, const Measure& measure,
                                   const Positions& positions = {});

// The names one column can show anywhere in what prints together (every
// client, matter or timekeeper a report can name there): a name cut among
// them never reads as a cut of another, on any page, whatever the others
// beside it. Names are compared as read: Unicode forms alike, spaces left
// out (a cut keeps one beside its sign at most). Fixed once made, read from
// any thread.
class Names {
public:
    Names() = default;
    explicit Names(const QStringList& names);
    // The names of all the parts.
    [[nodiscard]] static Names Joined(const QList<const Names*>& parts);

    [[nodiscard]] bool IsEmpty() const { return m_keys.isEmpty(); }
    [[nodiscard]] qsizetype Count() const { return m_keys.size(); }
    // The most letters (spaces left out) the name shares at its start (at
    // its end) with any other name here.
    [[nodiscard]] qsizetype SharedStart(const QString& name) const;
    [[nodiscard]] qsizetype SharedEnd(const QString& name) const;
    // Whether before + another name than name + after could print as
    // shown: it starts with what stands before shown's first sign, ends
    // with what follows its last, and holds the pieces between in order.
    [[nodiscard]] bool ReadsAsOther(const QString& shown, const QString& name, const QString& before = QString(),
                                    const QString& after = QString()) const;
    // The names that start as start does, each without that start: the
    // others a name's rest is told from where its start shows whole (the
    // second line of a label whose first line holds the start).
    [[nodiscard]] Names After(const QString& start) const;

private:
    QStringList m_keys;     // as read, sorted
    QStringList m_reversed; // each key backwards, sorted
};

// Where a text cut among names stands: the names it must not read as, and
// what the text holds around its name (a subtotal line's "Subtotal for "
// before it, a term after it); the others are read with the same around
// them.
struct Among {
    QList<const Names*> names;
    QString before;
    QString after;
};

// The item cut as Cut cuts it, unless that reads as a cut of another of
// the names (with the same before and after): then it keeps the part in
// which it differs from all of them. It depends on the item and the names
// alone, so a name prints the same wherever it prints at the same width.
[[nodiscard]] QString CutAmong(const Item& item, const Measure& measure, const Among& among,
                               const Positions& positions = {});

} // namespace DistinctCut
