#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <array>
#include <optional>

class QGraphicsRectItem;
class QGraphicsScene;

// The six thin violet lines the layout editor shows at the edges of a
// dragged text item (and of its label), against which the user lines it up
// with the other items. They are scene items across the page: lines 2 and 3
// lie across the page, the others stand upright. A set is made when first
// shown, and hidden and discarded when the drag ends.
//
// For a text item: 0 the left edge of its visible label (else its own left
// edge), 1 its right edge, 2 its top, 3 its text baseline (only with an
// ascent above 0), 4 its visible label's right edge, 5 its own left edge
// (4 and 5 only with a visible label). For a label: 0 its left edge, 1 the
// right edge of its visible field (else its own right edge), 2 its top, 3
// its bottom, 4 its right edge and 5 its field's left edge (4 and 5 only
// with a visible field).
class MoverLines {
public:
    static constexpr int kCount = 6;
    // Where each line stands (x for an upright line, y for one across);
    // nothing for a line not shown.
    using Places = std::array<std::optional<int>, kCount>;

    [[nodiscard]] static QColor Color() { return {224, 45, 255}; }
    [[nodiscard]] static bool IsVertical(int line) { return line != 2 && line != 3; }
    [[nodiscard]] static Places ForText(const QRect& item, int ascent, const std::optional<QRect>& visibleLabel);
    [[nodiscard]] static Places ForLabel(const QRect& label, const std::optional<QRect>& visibleField);

    explicit MoverLines(QGraphicsScene& scene);
    ~MoverLines();
    MoverLines(const MoverLines&) = delete;
    MoverLines& operator=(const MoverLines&) = delete;

    // A fresh set of six hidden lines, replacing any there was.
    void Make();
    // Whether a whole set exists.
    [[nodiscard]] bool Made() const;
    // Places and shows the lines that have a place over the span (upright
    // lines from its top to its bottom, lines across from its left to its
    // right); the others are hidden. Makes a set first when needed.
    void Show(const Places& places, const QRectF& span);
    // Shows line 0 alone, upright at x.
    void ShowVertical(int x, const QRectF& span);
    // Hides every line and discards the set.
    void Hide();
    // Line n (0 to 5); null when there is none.
    [[nodiscard]] QGraphicsRectItem* Line(int n) const;
    // Whether line n exists and is shown.
    [[nodiscard]] bool Shown(int n) const;

private:
    void place(int n, int at, const QRectF& span);

    QPointer<QGraphicsScene> m_scene;
    std::array<QGraphicsRectItem*, kCount> m_lines{};
};
