#include "reports/window/TextFontListChooser.h"

#include "core/Trail.h"
#include "reports/window/TextFontWin.h"

std::optional<QFont> TextFontListChooser::ChooseFont(const QFont& current, QWidget* parent)
{
    return Trail("TextFontListChooser.ChooseFont", [&]() -> std::optional<QFont> {
        const Request request = RequestFor(current);
        const std::optional<TextFontChoice::Answer> answer = TextFontWin::Run(parent, request.font, request.size);
        if (!answer)
            return std::nullopt;
        return FontFor(current, *answer);
    });
}

TextFontListChooser::Request TextFontListChooser::RequestFor(const QFont& current)
{
    return {current.family(), current.pointSize() > 0 ? current.pointSize() : 0};
}

QFont TextFontListChooser::FontFor(const QFont& current, const TextFontChoice::Answer& answer)
{
    QFont font = current;
    font.setFamily(answer.font);
    if (answer.size > 0)
        font.setPointSize(answer.size);
    return font;
}
