#pragma once

#include "lists/ListColumns.h"
#include "reports/window/TextFontChoice.h"

#include <QFont>
#include <QString>

// The list manager's font chooser made of the "Font" dialog (TextFontWin):
// opened on the lists' family and point size, it answers the font with the
// chosen family ("System" when the system's family was chosen) and size
// after OK, and nothing after Cancel. Installed by the application at
// start-up (ListFontChooser::Set).
class TextFontListChooser final : public ListFontChooser {
public:
    std::optional<QFont> ChooseFont(const QFont& current, QWidget* parent) override;

    // The name and size the dialog opens on: the font's family, and its
    // point size (0, read as 13, when it has none).
    struct Request {
        QString font;
        int size = 0;
    };
    [[nodiscard]] static Request RequestFor(const QFont& current);
    // The current font with the answer's family and point size.
    [[nodiscard]] static QFont FontFor(const QFont& current, const TextFontChoice::Answer& answer);
};
