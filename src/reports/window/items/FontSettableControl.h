#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// What a text operation needs of the item whose font it uses: report fields,
// labels and grid columns.
class FontSettableControl {
public:
    virtual ~FontSettableControl() = default;

    // The full font name (family and weight, ReportFonts::FullName).
    [[nodiscard]] virtual QString GetATSFontName() const = 0;
    [[nodiscard]] virtual bool GetBold() const = 0;
    [[nodiscard]] virtual int GetLeft() const = 0;
    [[nodiscard]] virtual QColor GetTextColor() const = 0;
    [[nodiscard]] virtual QString GetTextFont() const = 0;
    // Points.
    [[nodiscard]] virtual int GetTextSize() const = 0;
    [[nodiscard]] virtual int GetWidth() const = 0;
    virtual void SetFont(const QString& font, int size) = 0;

    // The font that draws and measures the item's text.
    [[nodiscard]] virtual QFont GetQFont() const = 0;
};
