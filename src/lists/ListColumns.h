#pragma once

#include "core/PrefsIndex.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

class QHeaderView;
class QWidget;

// The columns of the list manager's five lists and the lists' font.
//
// A list is named by its index, which is also its pane's: 0 clients,
// 1 projects, 2 billing categories, 3 markups, 4 timekeepers. Column 0 of
// every list is the mark's check box and the last column is never seen;
// the columns between hold the listing's texts.
//
// Column widths travel as one text, an entry per column separated by ",":
// a number of pixels ("20"), a share of the list's width ("50%"), or "*"
// or nothing for a share of what is left; blanks around an entry count
// for nothing.
namespace ListColumns {

constexpr int kListCount = 5;

// The user's term of the string preference, or its default text while the
// preference is empty.
[[nodiscard]] QString Term(Prefs::StringPref term);

// The list's number of columns: clients 3, or 4 while client codes are
// required; projects and billing categories 5; markups and timekeepers 4.
// 0 for another index.
[[nodiscard]] int ColumnCount(int list);

// The list's headings, one per column: " " over the check box, empty over
// the last column, the user's terms between. Empty for another index.
[[nodiscard]] QStringList Headings(int list);

// The widths text a list gets when it is (re)loaded: the text stored when
// the window last closed (four empty entries when none is stored), cut or
// padded with empty entries to the column count, its first entry "20" and
// its last "0". Empty for another index.
[[nodiscard]] QString WidthsText(int list);

// The pixels of each of the columns for a widths text in a list whose
// columns share the available width; entries past the text's end count as
// empty. No width is below 0; one that is no number, or beyond any
// column's width, is 0.
[[nodiscard]] QVector<int> Pixels(const QString& widthsText, int columns, int available);

// Gives the header's sections the widths of the text for the available
// width; the check-box column and the column before the last cannot then
// be resized by the user.
void Apply(QHeaderView& header, const QString& widthsText, int available);

// The header's widths as a widths text of pixels ("20,180,96,0").
[[nodiscard]] QString CurrentText(const QHeaderView& header);

// Keeps the list's widths text for the next opening of the window (when
// the window closes). Nothing for another index.
void StoreWidths(int list, const QString& widthsText);

// Records the actual widths of the list's first column (and its second,
// for projects and billing categories) in the preferences. Nothing for
// another index.
void RecordWidths(int list, const QHeaderView& header);

// The widths preset for a list of that many columns: 2 "100%, 0",
// 3 "50%, *, 0", 4 "33%,33%,*, 0"; none for any other count.
[[nodiscard]] std::optional<QString> Preset(int columnCount);

// The lists' font: the chosen family and size, the system's font where
// none was chosen (an empty name or "System", a size of 0).
[[nodiscard]] QFont ListFont();

// Lets the user choose the lists' font and size (the installed chooser,
// opened on ListFont()). OK stores the choice and answers true: the caller
// then gives ListFont() to its lists and address panel. Cancel changes
// nothing and answers false.
bool ChangeListFont(QWidget* parent);

} // namespace ListColumns

// The font chooser behind ChangeListFont. The application uses Qt's font
// dialog (the default); tests install one that answers at once.
class ListFontChooser {
public:
    virtual ~ListFontChooser() = default;

    // The font chosen, or none when the user cancelled.
    virtual std::optional<QFont> ChooseFont(const QFont& current, QWidget* parent) = 0;

    // Installs the chooser and returns the one it replaces; null restores
    // Qt's dialog.
    static std::unique_ptr<ListFontChooser> Set(std::unique_ptr<ListFontChooser> chooser);
    static ListFontChooser& Current();
};
