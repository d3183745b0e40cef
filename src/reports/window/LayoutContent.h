#pragma once

#include "reports/engine/FieldId.h"
#include "reports/window/PrintDatePageCountMenus.h"
#include "reports/window/items/LayoutSection.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class LayoutPageWriteBack;
class LogoCanvas;
class ReportSubTotals;
class LayoutEditorHost;
class TextRect;

// The layout editor's content: the texts of the fields and the title, the
// business information, custom header and footer fields, the print-date
// and page-count fields, the header art and the report totals shown.
// What it adds or changes is written into the layout through the
// write-back.
class LayoutContent : public QObject {
public:
    // Answers the logos the page build makes.
    LayoutContent(LayoutEditorHost& window, LayoutPageWriteBack& writeBack);

    // Asks a field's new text and records it.
    void ChangeFieldText(TextRect* field);
    // Asks the title's new text and records it.
    void ChangeTitleText();
    // Stores the text as the open data file's default business information
    // (bound, never spliced into the SQL); false when no data file is open
    // or the statement failed.
    static bool SetBusinessInfo(const QString& text);

    // Asks the text of a new header field (a footer field for any other
    // section) and adds it to the layout under the next custom id; an empty
    // answer adds nothing.
    void MakeCustomHeaderFooterField(LayoutSection section);
    // Puts the page-count or print-date field in the footer, 20
    // points below its top at left 20, or brings back the one there showing
    // the report's format, and records it; nothing for a format that shows
    // no text.
    void ShowSpecialFooterField(FieldId kind);
    // A print-date (PrintDateMenu) or page-count (PageCountMenu) submenu
    // item chosen: the footer field made, changed or removed as the choice
    // says; what the choice did, for the submenus' check marks.
    PrintDatePageCountMenus::ChoiceOutcome HandlePrintDatePageCountItem(bool pageCount, int number);

    // A picture the user chooses becomes the header art at (30, 15).
    void AddHeaderArt();
    // The layout loses its header art.
    void DeleteHeaderArt();
    // Asks the header art's scale until it is above five percent; nothing
    // when cancelled.
    std::optional<int> AskArtScale(int stored);
    // Asks the header art's new scale and resizes the art; a cancel keeps
    // the scale. The flag has no effect.
    void HandleArtScale(bool flag = true);
    // The art dragged to (left, top) in page points.
    void MoveArt(int left, int top);
    // Writes the logo's place into the layout.
    void UpdateLogo(LogoCanvas* logo);
    // A logo made for the page: its edit mode, its header bounds and its
    // press, move and release wired to the window.
    void LogoMade(LogoCanvas* logo);
    // A press on the art: the selection of layout items ends (not on a
    // reopened invoice).
    void LogoMouseDown(LogoCanvas* logo);
    // Asks the header-art scale (the value shown given): the typed percent,
    // 0 for an empty field, nothing for Cancel. Null: the scale sheet.
    std::function<std::optional<int>(int shown)> ScaleAsker;

    // Writes the amounts into the report total fields on the page, formatted
    // as the page build formats them.
    void RefreshTotalFields(const ReportSubTotals& totals);

private:
    LayoutEditorHost& m_window;
    LayoutPageWriteBack& m_writeBack;
};
