#pragma once

#include "reports/window/ReportFontValues.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class LayoutSelection;
class QWidget;
class LayoutEditorHost;

// The layout editor's texts and fonts: the report font dialog and what its
// answer does to the report's fonts and sizes, the fields' own fonts, and
// the layout options dialog.
class LayoutTextFormat : public QObject {
public:
    // The selection ends before either dialog opens.
    LayoutTextFormat(LayoutEditorHost& window, LayoutSelection& selection);

    // The default report fonts chosen in the report font dialog; stored in
    // the preferences when the window closes.
    struct DefaultFonts {
        QString TextFont;
        int FontSize = 0;
        QString FieldFont;
        int FieldSize = 0;
        QString TitleFont;
        int TitleSize = 0;
        int ColumnTextLeading = 0;
    };
    [[nodiscard]] const std::optional<DefaultFonts>& DefaultFontDict() const { return m_defaultFontDict; }

    // Report > Font/Size...: the font dialog over the window (the palette
    // hidden, the prompts flag set while it is up); its answer applied
    // unless it equals what the dialog opened with and forces nothing.
    void SetReportFontSize();
    // Applies a font dialog answer: the fields lose their own fonts when
    // forced, the seven values are stored, kept as the window's default
    // fonts when asked, the page rebuilt and the change recorded. False
    // when the answer changes nothing.
    bool ApplyFontAnswer(const ReportFontAnswer& answer);
    // The column font, spacing and size stored; the page rebuilt unless
    // noRedraw. Nothing is recorded (the caller does).
    void HandleColumnFontOptions(const QString& font, int spacing, int size, bool noRedraw);
    // The title and field fonts and sizes stored, the fields' own fonts
    // cleared first when forced; the page rebuilt. Nothing is recorded.
    void HandleFieldAndTitleFontOptions(const QString& titleFont, int titleSize, const QString& fieldFont,
                                        int fieldSize, bool force);
    // Every field of the layout takes the report's field font and size.
    void ClearFldArrFontInfo();
    // Report > Layout Options...: the layout options dialog over the window
    // (prompts flag set while it is up).
    void HandleLayoutOptionsSelection();

    // The dialogs of this window, over the parent given; null: the menu
    // items stay disabled. The font dialog answers nothing for Cancel.
    std::function<std::optional<ReportFontAnswer>(QWidget* parent)> ReportFontDialog;
    std::function<void(QWidget* parent)> LayoutOptionsDialog;

private:
    LayoutEditorHost& m_window;
    LayoutSelection& m_selection;
    // The fonts the font dialog made the default; the preferences take them
    // when the window closes.
    std::optional<DefaultFonts> m_defaultFontDict;
};
