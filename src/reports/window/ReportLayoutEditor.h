#pragma once

#include "reports/engine/FieldId.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/window/PrintDatePageCountMenus.h"
#include "reports/window/PrintMarginMarker.h"
#include "reports/window/ReportFontValues.h"
#include "reports/window/ReportGuide.h"
#include "reports/window/ReportPageGeometry.h"
#include "reports/window/SectionBoundary.h"
#include "reports/window/MoverLines.h"
#include "reports/window/items/LayoutSection.h"

#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QGraphicsView;
class QWidget;
class DrawRect;
class HCMenu;
class LabelText;
class LogoCanvas;
class Overlay;
class ReportSubTotals;
class ReportWinController;
class ReportWinView;
class SnapGridLayer;
class TabMover;
class TextColumn;
class TextRect;

// The report window's layout editor: the page's items framed for selection
// and their nudging, dragging, deletion and write-back into the layout; the
// texts, fields, drawn items and header art; the report fonts and layout
// options; the page frame with its boundaries, guides, snap grid, tab stops
// and column wrapping; the labels and mover lines. What it does to the page
// is recorded as a change of the layout through the window.
class ReportLayoutEditor : public QObject {
public:
    // Answers the page's selection editor and build hooks of the window.
    ReportLayoutEditor(ReportWinController& window, ReportWinView& view);
    ~ReportLayoutEditor() override;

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

    // --- Layout commands ----------------------------------------------------------------
    // Asks the text of a new header field (a footer field for any other
    // section) and adds it to the layout under the next custom id; an empty
    // answer adds nothing.
    void MakeCustomHeaderFooterField(LayoutSection section);
    // A picture the user chooses becomes the header art at (30, 15).
    void AddHeaderArt();
    // The layout loses its header art.
    void DeleteHeaderArt();
    // The layout's field labels hidden or shown; no preference is written.
    void HandleHideLabelsSelection();
    // A print-date (PrintDateMenu) or page-count (PageCountMenu) submenu
    // item chosen: the footer field made, changed or removed as the choice
    // says; what the choice did, for the submenus' check marks.
    PrintDatePageCountMenus::ChoiceOutcome HandlePrintDatePageCountItem(bool pageCount, int number);


    // Ends the selection: nothing stays selected or nudgeable.
    void MakeUnnudgeable();
    // A header or footer item dragged out of its section goes back to the
    // section's edge (a beep says so); true when it was moved. Other
    // sections' items are left alone; nothing is written to the layout.
    bool SectionCheck(Overlay* overlay);


    // --- Layout editing -----------------------------------------------------------------
    // Deletes the selected items that may go from the layout (a beep when
    // some may not) and clears the selection.
    void DoDelete();
    // A palette tool dropped at the page point: a line, rectangle or text
    // item added to the layout of the header or footer; the body takes
    // none. True when an item was added.
    bool DropTool(const QString& tool, const QPointF& at);
    // The page section (header, body, footer) under a page point; Other
    // outside.
    [[nodiscard]] LayoutSection SectionAt(const QPointF& at) const;
    // Writes an edited item's place and size back into the layout: the
    // title into its own values, a field into its row (a right-aligned one
    // by its right edge), a drawn item into its row; a footer item's top is
    // kept below the footer's top. Labels follow their fields.
    void WriteBack(DrawRect* item);

    // --- Page frame ---------------------------------------------------------------------
    // Lays the page out again after a change of its size or contents.
    void ResetBody();

    // --- Page frame, boundaries, guides, tab stops, wrapping ----------------------------
    // The column tab stops and column labels to the foot of the header.
    void ResetHeader();
    // The footer's items to their stored tops below the footer's top; the
    // report totals 10 below it.
    void ReloadFooterFieldTops();
    // Each field's label shown or hidden as its layout row says.
    void ShowVisibleText();
    // The view's scroll range and steps for a page area of that size.
    [[nodiscard]] ReportPageGeometry::Scrolling ScrollSetup(int viewWidth, int viewHeight) const;
    // Applies a scroll setup to the view showing the page: its scene area
    // and its scroll bars' steps.
    static void ApplyScrolling(QGraphicsView& view, const ReportPageGeometry::Scrolling& scrolling);
    // Both of the view's scroll bars back to the start.
    static void SetScrollToZero(QGraphicsView& view);

    // The header and footer boundaries: made on first use, shown while the
    // layout is edited (never for a reopened invoice).
    [[nodiscard]] SectionBoundary* HeaderBoundary() const { return m_headerBoundary; }
    [[nodiscard]] SectionBoundary* FooterBoundary() const { return m_footerBoundary; }
    void ShowBoundaries();
    // A boundary dropped at page y: the new header or footer height stored
    // in the layout, the page laid out or built again, the layout changed.
    void HandleHeaderDrop(int y);
    void HandleFooterDrop(int y);

    // The guide lines: shown only while editing (a request outside
    // editing hides them); each remembers its place in the preferences
    // when it goes.
    void ShowGuides(bool show);
    void ResizeGuidelines();
    [[nodiscard]] ReportGuide* HGuide() const { return m_hGuide; }
    [[nodiscard]] ReportGuide* VGuide() const { return m_vGuide; }
    // Report > Show Guidelines and Report > Show Grid.
    void HandleShowGuidelinesSelection();
    void HandleShowGridSelection();
    // The snap grid's spacing (12 for a stored value outside 6 to 24) and
    // whether it is drawn now.
    [[nodiscard]] static int GridSize();
    [[nodiscard]] bool GridShown() const;
    // The snap grid under the page's items: drawn while GridShown.
    [[nodiscard]] SnapGridLayer* GridLayer() const { return m_gridLayer; }

    // Tab stops: the page's stops handed to the drag handlers below.
    void ConnectTabStops();
    void TabMouseDown(TabMover* stop);
    void TabMouseDrag(TabMover* stop, int x);
    void TabMouseUp(TabMover* stop);
    // The keys held at the moment of asking (Shift keeps a released stop off
    // the grid); tests put their own in its place.
    std::function<Qt::KeyboardModifiers()> KeyboardModifiers;
    // The stops' places carried into the layout (left margin, widths) and
    // onto the page (column labels, grids, report totals).
    void ResetColumnWidths();

    // Wrapping: the grid column under a page point (null for none) and its
    // contextual menu ("Wrap text" / "Unwrap text").
    [[nodiscard]] TextColumn* ColumnAt(const QPointF& at) const;
    void HandleColumnMouseDown(TextColumn* column);

    // --- Mover lines, overlays and the field menu ---------------------------------------
    // The mover lines: made once, hidden until an item is dragged.
    void MakeMoverLines();
    // Shows the mover lines at the edges of a dragged text item (and its
    // label), or of a dragged label (and its field).
    void ShowFieldMoveLines(DrawRect* item);
    // Shows the first mover line alone, upright at page x (a tab stop drag).
    void ShowVerticalMoveLine(int x);
    void HideFieldMoveLines();
    // The contextual menu of a text item's overlay.
    void HandleFieldControlClick(Overlay* overlay);

    // --- Overlay events, labels and label edits -----------------------------------------
    // Answers the events of a selectable item's overlay and of the item.
    void connectOverlayEvents(Overlay* overlay, DrawRect* item);
    // Answers the presses of the page's labels and body, subtotal and total
    // fields; an item already answered is passed over, so it may run after
    // any rebuild of the page or its grids.
    void ConnectPageItemEvents();
    // The overlay events: a press on an unselected overlay (true takes it
    // from the overlay), the release that ends a press, (de)selection and a
    // double click.
    bool OverlayMouseDown(Overlay* overlay, bool onHandle);
    void OverlayMouseUp(Overlay* overlay);
    void OverlayWasSelected(Overlay* overlay, bool selected);
    void OverlayDoubleClick(Overlay* overlay);
    // The hint shown over a selected item; empty for none.
    [[nodiscard]] QString ObjResizeStr(const DrawRect* item) const;
    // A label's press (true takes it, so that drag and release follow), drag
    // and release, in label points.
    bool LabelMouseDown(LabelText* label, int x, int y);
    void LabelMouseDrag(LabelText* label, int x, int y);
    void LabelMouseUp(LabelText* label, int x, int y);
    // A grey copy of a body label, dragged to set the body labels' left edge.
    LabelText* CloneLabel(const LabelText* label);
    [[nodiscard]] LabelText* ProxyLabel() const;
    // Asks a label's new text and records it in the layout.
    void ChangeLabelText(LabelText* label);
    // Places the field against its label by its label alignment; with
    // record the field's row takes its place and alignment.
    void HandleAlignFieldToLabel(TextRect* field, bool record);
    // Shows or hides a field's label and records the choice in its row.
    void SetFieldLabelShown(TextRect* field, bool show);
    // Whether mover line n is shown (for tests and the tab stop drag).
    [[nodiscard]] bool MoverLineShown(int n) const;
    [[nodiscard]] QRectF MoverLineRect(int n) const;

    // --- Texts --------------------------------------------------------------------------
    // Asks a field's new text and records it.
    void ChangeFieldText(TextRect* field);
    // Asks the title's new text and records it.
    void ChangeTitleText();

    // --- Content: business information, footer fields, drawn items, header art, totals --
    // Stores the text as the open data file's default business information
    // (bound, never spliced into the SQL); false when no data file is open
    // or the statement failed.
    static bool SetBusinessInfo(const QString& text);
    // Puts the page-count or print-date field in the footer, 20
    // points below its top at left 20, or brings back the one there showing
    // the report's format, and records it; nothing for a format that shows
    // no text.
    void ShowSpecialFooterField(FieldId kind);
    // Removes the overlay's item's row from its layout table (a text item's
    // from the fields, a line's or rectangle's from the drawn items); true
    // when a row went. The caller marks the layout changed once for the
    // whole deletion.
    bool DoDrawItemDelete(Overlay* overlay);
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
    // Writes the amounts into the report total fields on the page, formatted
    // as the page build formats them.
    void RefreshTotalFields(const ReportSubTotals& totals);
    // Asks the header-art scale (the value shown given): the typed percent,
    // 0 for an empty field, nothing for Cancel. Null: the scale sheet.
    std::function<std::optional<int>(int shown)> ScaleAsker;

    // --- Contextual menus ---------------------------------------------------------------
    // Opens a contextual menu at the pointer; the menu in which an item was
    // chosen (its SelectedItem set), null when nothing was chosen. Tests put
    // their own chooser in MenuChooser.
    HCMenu* ChooseFromMenu(HCMenu& menu);
    std::function<HCMenu*(HCMenu& menu)> MenuChooser;

    // --- Layout write-back --------------------------------------------------------------
    // Write one changed item into the report's layout (see LayoutWriteBack):
    // a text item needing it (a label through its field), a dirty line or
    // rectangle, the title item. They do not mark the layout changed.
    bool UpdateFldArray(TextRect* item);
    bool UpdateDrawItemArray(DrawRect* item);
    bool UpdateTitle();
    // Writes every item of the page with a change not yet in the layout;
    // marks the layout changed when one was written. Runs before a template
    // is saved.
    int FlushPendingEdits();
    // The print-margin marker: show makes it once for the page (hidden; it
    // goes when the page is taken down); hide hides the one there is.
    void ShowPrintMargin(bool show);
    [[nodiscard]] PrintMarginMarker* PrintMargin() const { return m_printMargin; }

    // --- Report fonts and layout options ------------------------------------------------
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
    // The dialogs, installed by the dialogs library; null: the menu items
    // stay disabled. The font dialog answers nothing for Cancel.
    static inline std::function<std::optional<ReportFontAnswer>(ReportWinController& window, QWidget* parent)>
        ReportFontDialog;
    static inline std::function<void(ReportWinController& window, QWidget* parent)> LayoutOptionsDialog;

    // The guide lines go, each keeping its place in the preferences.
    void DropGuides();
    // The guides and boundaries go with the page (the boundaries after the
    // event that may be running in them).
    void CloseFrameAids();

private:
    ReportWinController& m_window;
    ReportWinView& m_view;

    // The overlay of the item the last successful DropTool added; null when
    // the page holds none.
    [[nodiscard]] Overlay* droppedOverlay() const;
    struct DroppedItem {
        int id = 0;
        bool text = false;
    };
    DroppedItem m_dropped;
    // Wraps a selectable item of the page in its selection overlay.
    void makeOverlay(DrawRect* item);
    // The editor's arrow keys: every selected item nudged within its section.
    void nudgeSelection(int key, Qt::KeyboardModifiers modifiers, bool* handled);
    // Keeps back the overlays whose items may not be deleted; deletes the
    // others' rows from the layout.
    void handleDelete(QList<Overlay*>* overlays);

    // Page frame aids.
    QPointer<SectionBoundary> m_headerBoundary;
    QPointer<SectionBoundary> m_footerBoundary;
    QPointer<ReportGuide> m_hGuide;
    QPointer<ReportGuide> m_vGuide;
    QPointer<PrintMarginMarker> m_printMargin;
    QObject* m_columnClicks = nullptr;
    SnapGridLayer* m_gridLayer = nullptr;
    // Puts the grid layer on the page, drawn or empty as GridShown says.
    void showGridLayer();

    // Clears the editor's selection and its nudged overlay.
    void clearNudgeSelection();
    // For each tab stop, the least width of the column it ends: room for
    // the column's label (0 for the margin stop and unlabelled columns).
    [[nodiscard]] QList<int> columnLeastWidths() const;
    [[nodiscard]] QRectF moverLineSpan() const;
    // Writes a field's row: place, size, label shown and alignment.
    void recordField(TextRect* field);
    std::unique_ptr<MoverLines> m_moverLines;
    QPointer<LabelText> m_proxyLabel;
    // Left and top of the overlay the last press selected.
    int m_overlayXClick = 0;
    int m_overlayYClick = 0;
    // The fonts the font dialog made the default; the preferences take them
    // when the window closes.
    std::optional<DefaultFonts> m_defaultFontDict;
};
