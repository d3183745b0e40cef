#pragma once

#include <QColor>
#include <QList>
#include <QListWidget>
#include <functional>

// A list of colours shown as swatches: one row per colour, "Color 1",
// "Color 2" ..., each painted in its colour. A double click on a row opens
// the colour picker; a confirmed colour replaces the row's colour and is
// reported through SaveColor.
class cColorList : public QListWidget {
    Q_OBJECT

public:
    explicit cColorList(QWidget* parent = nullptr);

    // Shows these colours, replacing every row.
    void init(const QList<QColor>& colors);

    // The colours shown now, with every picked change.
    [[nodiscard]] const QList<QColor>& colArr() const { return m_colors; }

    // How a colour is asked for: true when confirmed, with color set to the
    // choice. The default is the system colour dialog; tests answer directly.
    using ColorPicker = std::function<bool(QColor& color, const QString& prompt, QWidget* parent)>;
    void SetColorPicker(ColorPicker picker) { m_picker = std::move(picker); }

    // Asks for a new colour for row; rows without a colour are ignored.
    void ChooseColor(int row);

signals:
    // A confirmed colour for row (0 for the first).
    void SaveColor(int row, const QColor& color);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void paintRow(int row);

    QList<QColor> m_colors;
    ColorPicker m_picker;
};

// The analysis charts' colours in the preferences.
namespace ChartColors {

// The stored chart colours, first to last.
[[nodiscard]] QList<QColor> Load();
// Stores color as the chart colour number row (from 0).
void Store(int row, const QColor& color);

} // namespace ChartColors
