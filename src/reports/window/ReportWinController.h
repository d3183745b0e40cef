#pragma once

#include "reports/engine/ReportPresenter.h"
#include "reports/output/ReportPrintModel.h"
#include "reports/window/LayoutState.h"
#include "reports/window/PrintDatePageCountMenus.h"
#include "reports/window/PrintMarginMarker.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportFontValues.h"
#include "reports/window/ReportGuide.h"
#include "reports/window/ReportPageGeometry.h"
#include "reports/window/SectionBoundary.h"
#include "reports/window/ReportMenuEnabling.h"
#include "reports/window/MoverLines.h"
#include "reports/window/InvoiceMenuModel.h"

#include <QDate>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QWidget;
class ReportControl;
class ReportGridSet;
class ReportPage;
class ReportPageBuild;
class ToolboxItemWindow;
class Overlay;
class DrawRect;
class HCMenu;
class LayoutHistory;
class PageBackgroundItem;
class LogoCanvas;
class ReportSubTotals;
class TextRect;
class TabMover;
class TextColumn;
class QGraphicsView;
class SnapGridLayer;
class LabelText;
class ToolPaletteWin;
class PreviewRenderJob;
struct InvoiceLineValues;

// What the report window's logic needs of the window that shows it. The
// window implements it; tests put a recording stand-in in its place.
class ReportWinView {
public:
    virtual ~ReportWinView() = default;

    virtual void SetTitle(const QString& title) = 0;
    // The window's modified mark.
    virtual void SetModifiedMark(bool modified) = 0;
    [[nodiscard]] virtual bool IsShown() const = 0;
    virtual void ShowWindow() = 0;
    // The height of the window's page area, in points.
    [[nodiscard]] virtual int WindowHeight() const = 0;
    // Opens the rendered preview with the layout's background on page 1; the
    // preview's page count, 0 when the file holds no readable PDF (the user
    // has been told).
    virtual int LoadPreview(const QString& file, const QString& backgroundFile, bool backgroundFirstPageOnly) = 0;
    // Forgets the preview document (its file is about to go).
    virtual void ReleasePreview() = 0;
    // The preview's later pages are still being rendered: the page count
    // shown says that more are to come.
    virtual void SetPreviewPending(bool pending) = 0;
    // The preview page on show (from 1), and showing another; a page the
    // preview does not hold is refused.
    [[nodiscard]] virtual int PreviewPage() const = 0;
    virtual bool ShowPreviewPage(int page) = 0;
    // The rendered preview over the page (true), or the editable page.
    virtual void ShowPreview(bool preview) = 0;
    virtual void SetEditLayoutEnabled(bool enabled) = 0;
    // Closes the window (its close check runs).
    virtual void CloseWindow() = 0;
    // The parent of the window's dialogs and sheets.
    [[nodiscard]] virtual QWidget* DialogParent() = 0;
};

// The report window's logic: the page built from the report's layout and
// data, its rendering into the preview file, printing, page setup, the
// page's teardown, the modified state and the close check. The report stays
// in the registry of open reports; every operation finds it again by its id
// and skips what needs it once it is gone.
class ReportWinController : public QObject {
    Q_OBJECT

public:
    ReportWinController(int reportID, ReportWinView& view, QObject* parent = nullptr);
    ~ReportWinController() override;

    // --- State -------------------------------------------------------------
    [[nodiscard]] int RptID() const { return m_reportID; }
    // The report filed under the window's id; null once it has gone.
    [[nodiscard]] std::shared_ptr<ReportControl> Report() const;
    [[nodiscard]] ReportPage& Page() const { return *m_page; }
    // The page's build: its items, grids, tab stops and totals.
    [[nodiscard]] ReportPageBuild& Build() const { return *m_build; }
    [[nodiscard]] ReportGridSet* Grids() const;
    // The layout editor of the page: selection, overlays, the rubber band.
    [[nodiscard]] ToolboxItemWindow& Editor() const { return *m_editor; }

    bool EditMode = false;
    // The window shows an invoice reopened from the invoice file: its
    // layout cannot be edited.
    bool isExistingInvoice = false;
    // The close check has begun.
    bool isClosing = false;
    // One of the window's own prompts is up; the tool palette is hidden
    // meanwhile.
    PromptFlag Ignore;
    // The invoice's data was exported when it was saved: closing does not
    // bring the invoices window back.
    bool CloseInvoiceWin = false;
    // The layout has changes not saved or reverted: its undo history is
    // away from its clean point.
    [[nodiscard]] bool Dirty() const;
    // The layout's undo history.
    [[nodiscard]] LayoutHistory& History() const { return *m_history; }
    // Page width and height in points, from the layout's page setup.
    [[nodiscard]] const std::array<int, 2>& Specs() const { return m_specs; }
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
    std::optional<DefaultFonts> DefaultFontDict;

    // --- Preview -------------------------------------------------------------
    [[nodiscard]] const QString& PDFPreviewFile() const { return m_previewFile; }
    [[nodiscard]] int PDFPageCount() const { return m_pageCount; }
    // A long preview shows its first pages at once while the rest are
    // rendered behind them; complete once every page is in the preview.
    [[nodiscard]] bool PreviewComplete() const { return !m_restOfPreview; }
    // Waits for the rest of the preview and puts it on show.
    void FinishPreview();
    // The pages rendered before the preview first shows.
    static constexpr int kFirstPreviewPages = 10;

    // --- Build ---------------------------------------------------------------
    // Builds the page from the groups; outside edit mode renders the preview
    // (with render); then shows the window, or prints at once without show.
    void BuildReport(const ReportGroups& data, bool show, bool render);
    // The page frame: page size, sections, title, fonts kept.
    void BuildPage();
    // The window's title: the page's, and for an invoice in the invoice
    // file, that it is saved and under which number.
    [[nodiscard]] QString WindowTitleShown() const;
    // Settles the layout's page setup (a text this program cannot read gives
    // the default page, stored in the layout) and reads the page size.
    void GetPageSpecs();
    // The page as the renderer draws it.
    [[nodiscard]] ReportPrintModel FieldDict() const;
    // Renders the report into a new preview file and shows it on page 1;
    // false when nothing could be shown.
    bool RenderPreview();
    // Takes a rendered preview file: the page count, page 1 shown. A file
    // the preview cannot read closes the window after telling the user.
    bool PreviewInit(const QString& file);

    // --- Output ----------------------------------------------------------------
    // Asks through the print dialog and prints; true when printed or
    // cancelled, false when nothing could be printed (nothing said).
    bool PrintPDFDocument();
    // Prints, telling "There was a problem printing this document." when
    // that fails.
    void PrintReport(bool beep = false);

    // Exports the groups the window shows to text, never gathering them
    // again; a report that has gone is told.
    void ExportReport();

    // --- Page setup ------------------------------------------------------------
    // The page setup dialog on the layout's page; a confirmed page is stored
    // in the layout (and as the default while there is none), recorded as
    // a change of the layout (its template is written only when the layout
    // is saved) and the preview rendered again. A cancelled dialog changes
    // nothing.
    void HandlePageSetup();
    // Whether the layout's background PDF has the orientation of its page;
    // true whenever either cannot be read.
    [[nodiscard]] bool CheckBackgroundOrientation() const;
    // Drops the layout's background, marks the layout changed and builds
    // the page again.
    void ClearBackground();

    // --- Files -----------------------------------------------------------------
    // Writes the layout to its template file, or to a new one when it has
    // none or its file has gone; true when written (the layout is clean).
    bool SaveCurrentTemplate();
    // Writes the layout to a new template named by the user; true when
    // written (the layout is clean and keeps that file).
    bool SaveToNewTemplate();
    // What the question about a changed layout ended in.
    enum class SaveOutcome {
        Saved,      // written (or nothing to write): go on
        NotSaved,   // the user chose not to save: leaving editing reverts
        Kept        // nothing written and nothing given up: stay as you are
    };
    // Asks whether the changed layout is saved to its template (the
    // template sheet through TemplateSaveQuestion) when leaving editing or
    // closing. A save that did not happen (a cancelled name, a failed
    // write) keeps the edits: Kept.
    SaveOutcome SavePrompt(bool leaving);
    // The template sheet's question: 0 "Yes", 1 "No", 2 "Save to new file"
    // (offered with offerNewFile); any other answer keeps the edits and
    // saves nothing. A window's own question wins over the one installed
    // for every window (the sheet, installed at start-up); without either,
    // the prompter's save question asks (Save: "Yes", Don't Save: "No").
    using TemplateQuestion = std::function<int(QWidget* parent, bool offerNewFile)>;
    TemplateQuestion TemplateSaveQuestion;
    static void SetDefaultTemplateSaveQuestion(TemplateQuestion question);
    // The template sheet, window-modal on parent, waited for.
    [[nodiscard]] static int AskWithTemplateSheet(QWidget* parent, bool offerNewFile);

    // Saves the rendered report, its background under it, as a PDF file the
    // user chooses; the chosen file is replaced only by a whole new one.
    void SavePDF();
    // A PDF file the user chooses becomes the layout's background, unless it
    // cannot be read or has the other orientation; the layout is marked
    // changed whatever the choice.
    void SetPDFBackground();

    // --- Layout commands ------------------------------------------------------------
    // Asks the text of a new header ("H") or footer ("F") field and adds it
    // to the layout under the next custom id; an empty answer adds nothing.
    void MakeCustomHeaderFooterField(const QString& section);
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

    // The menu items' states for the preview page shown and the page count:
    // the enabling rules over the window's and the report's state, with the
    // commands whose dialogs come later kept disabled.
    [[nodiscard]] ReportMenuEnabling::Result MenuStates(int currentPage, int pageCount) const;

    // --- Preview and editing ------------------------------------------------------
    // Turns to layout editing (true) or back to the preview (false); false
    // when the window stays as it was (a reopened invoice is never edited;
    // a changed layout whose save was cancelled stays in editing).
    bool SetEditMode(bool edit);
    // Puts the layout back as it was when editing began; false (a beep)
    // when there is nothing to put back. The caller rebuilds the page.
    bool CleanUpLayoutEdits();
    // Page 1 of the file under the page being edited; false (the sheet
    // plain) for no file or one that is no readable PDF.
    bool ShowBackgroundPDF(const QString& file);
    // The sheet under the page's items while the layout is edited.
    [[nodiscard]] PageBackgroundItem& PageSheet() const { return *m_sheet; }
    // Renders the preview again from the page as it stands; a failed
    // rendering keeps the preview shown before.
    bool RefreshPreview();
    // The Report Options dialog on the window's report: the page scrolled
    // to its top, the selection cleared, the window's prompts flag set
    // while it is up. The dialog itself is installed in
    // ReportOptionsDialog (the window's own, else the one installed for
    // every window); when it answers true (OK wrote the layout) the page is
    // built again and the change recorded.
    void HandleReportOptionsSelection();
    using OptionsDialog = std::function<bool(ReportControl& report, QWidget* parent)>;
    OptionsDialog ReportOptionsDialog;
    static void SetDefaultReportOptionsDialog(OptionsDialog dialog);
    // Ends the selection: nothing stays selected or nudgeable.
    void MakeUnnudgeable();
    // A header or footer item dragged out of its section goes back to the
    // section's edge (a beep says so); true when it was moved. Other
    // sections' items are left alone; nothing is written to the layout.
    bool SectionCheck(Overlay* overlay);

    // --- Layout editing ---------------------------------------------------------------
    // Takes the last recorded layout change back (the page is rebuilt).
    void Undo();
    // Deletes the selected items that may go from the layout (a beep when
    // some may not) and clears the selection.
    void DoDelete();
    // A palette tool dropped at the page point: a line, rectangle or text
    // item added to the layout of the header or footer; the body takes
    // none. True when an item was added.
    bool DropTool(const QString& tool, const QPointF& at);
    // The page section ("H", "B", "F") under a page point; empty outside.
    [[nodiscard]] QString SectionAt(const QPointF& at) const;
    // Writes an edited item's place and size back into the layout: the
    // title into its own values, a field into its row (a right-aligned one
    // by its right edge), a drawn item into its row; a footer item's top is
    // kept below the footer's top. Labels follow their fields.
    void WriteBack(DrawRect* item);

    // --- Page frame (ReportWinControllerFrame.cpp) ------------------------------------
    // Lays the page out again after a change of its size or contents.
    void ResetBody();

    // --- Page frame, boundaries, guides, tab stops, wrapping (ReportWinControllerFrame.cpp) ---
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

    // --- Mover lines, overlays and the field menu (ReportWinControllerOverlays.cpp) ---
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

    // --- Overlay events, labels and label edits (ReportWinControllerOverlays.cpp) -----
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

private:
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

public:

    // --- Texts (ReportWinControllerContent.cpp) ----------------------------------------
    // Asks a field's new text and records it.
    void ChangeFieldText(TextRect* field);
    // Asks the title's new text and records it.
    void ChangeTitleText();

    // --- Content: business information, footer fields, drawn items, header art,
    // totals (ReportWinControllerContent.cpp) ---------------------------------------
    // Stores the text as the open data file's default business information
    // (bound, never spliced into the SQL); false when no data file is open
    // or the statement failed.
    static bool SetBusinessInfo(const QString& text);
    // Puts the page-count (32) or print-date (33) field in the footer, 20
    // points below its top at left 20, or brings back the one there showing
    // the report's format, and records it; nothing for a format that shows
    // no text.
    void ShowSpecialFooterField(int kind);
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
    // Closes the data grids and builds them again from the groups.
    void RefreshDataGrids(const ReportGroups& data);
    // Asks the header-art scale (the value shown given): the typed percent,
    // 0 for an empty field, nothing for Cancel. Null: the scale sheet.
    std::function<std::optional<int>(int shown)> ScaleAsker;

    // --- Contextual menus ----------------------------------------------------------
    // Opens a contextual menu at the pointer; the menu in which an item was
    // chosen (its SelectedItem set), null when nothing was chosen. Tests put
    // their own chooser in MenuChooser.
    HCMenu* ChooseFromMenu(HCMenu& menu);
    std::function<HCMenu*(HCMenu& menu)> MenuChooser;

    // --- Teardown and state -------------------------------------------------------
    // Takes down everything the build made: the page is empty afterwards.
    void CloseReport();
    // Deletes the preview file, once the preview has let it go.
    void DeletePreviewFile();
    // The layout as it now stands becomes one undo step; the window counts
    // as modified while the history is away from its saved point.
    void RecordLayoutChange();
    // The layout as it now stands counts as saved.
    void MakeClean();
    // Builds the page again from the report's data.
    void RefreshReport();
    // The file for a new template named by the user: the name with ".xml"
    // (once) in the templates folder; asks again while the name is taken;
    // nothing when the user gave no name or the folder cannot be had.
    [[nodiscard]] std::optional<QString> GetTemplateFile();
    // A name typed for a template is one file name: no path separators, no
    // "." or "..", no control characters, short enough with ".xml".
    [[nodiscard]] static bool TemplateNameAllowed(const QString& name);

    // --- Layout write-back (ReportWinControllerWriteBack.cpp) ---------------------------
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

    // The close check: true keeps the window open.
    bool CancelClose();
    // The window is closing: stores its frame, deletes the preview file,
    // leaves the registry and takes the page down. Runs once.
    void Close();

    // --- Tool palette (ReportWinControllerPalette.cpp) --------------------------------
    // The window's open layout tools palette; null when none.
    [[nodiscard]] ToolPaletteWin* ToolWin() const;
    // True: shows the palette, building one when none is open; false:
    // closes it (its close rule for the preference runs).
    void ShowToolPalette(bool show);
    // The palette closed: the window forgets it.
    void KillToolWin();
    // Report > Show Tool Palette: opens the palette when none is open,
    // closes it when one is.
    void HandleShowToolPaletteSelection();
    // The window became active: in layout editing, with the palette wanted
    // and no prompt of the window's own up, the palette is shown.
    void WindowActivated();
    // The window lost the activation to nowActive: the palette closes (and
    // stays wanted) unless the new active window is the palette, one of its
    // dialogs or one of the window's own prompts.
    void WindowDeactivated(QWidget* nowActive);
    // Whether the window belongs to this report window or its palette.
    [[nodiscard]] bool OwnsWindow(const QWidget* window) const;
    // Before the window closes: the palette closes and the preference keeps
    // the value it had.
    void CloseToolPaletteForClose();

    // --- Report fonts and layout options (ReportWinControllerFormat.cpp) --------------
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

    // --- The invoice shown (ReportWinControllerInvoice.cpp) ---------------------
    // File > Save Invoice and the close check: saves the window's invoice
    // once; true at once for one already saved or reopened. After a save,
    // offers to export the invoice's kept text when the preference asks.
    bool SaveInvoice();
    // Removes every row an invoice that was never saved wrote into the
    // invoice file under its number (a failure is told).
    void CleanupAfterUnsavedInvoice();
    // The close check's invoice question (Save, Don't Save, Cancel) for an
    // invoice with unsaved changes: nothing when there is none; else
    // whether to keep the window open (Cancel, or a save that did not land,
    // keeps it open with everything in it).
    std::optional<bool> InvoiceCloseAnswer();
    // The layout counts as changed even where it equals the one it opened
    // with: closing the window offers to save it as a template.
    void MarkLayoutChanged();
    // The total fields show the report's grand totals as they stand.
    void RefreshReportTotalFields();

    // --- Restoring a saved invoice's entries (ReportWinControllerRestore.cpp)
    // Report > Restore Invoiced Entries: after a confirmation, takes the
    // saved invoice out of both files and returns its entries to unbilled,
    // then closes the window; a restore that fails is told and the window
    // stays open. Nothing for a new invoice.
    void HandleRestoreInvoicedEntries();

    // --- The invoice's commands (ReportWinInvoiceMenu.cpp, ReportWinInvoiceItems.cpp) ---
    // The invoice items the Report menu offers now; none for a report.
    [[nodiscard]] QList<InvoiceMenuModel::Entry> InvoiceMenuEntries() const;
    // Takes the invoice items out of the Report menu and, with show, puts
    // the current set in (through InvoiceMenuShower).
    void ShowInvoiceMenu(bool show);
    // The window shows the items it is given at the top of its Report menu
    // (an empty list: none). Installed by the window.
    std::function<void(const QList<InvoiceMenuModel::Entry>& entries)> InvoiceMenuShower;
    // Runs an invoice item: a command, or a project's description
    // (EditProjectDescriptions with the project's id).
    void RunInvoiceCommand(InvoiceMenuModel::Command command, int projectID = 0);
    // Asks for a payment ("P") or adjustment ("A") and adds it: 1 added and
    // shown, 0 the invoice did not add it, -1 cancelled.
    int AddInvoiceItem(const QString& code);
    void HandleAddInvoicePayment();
    void HandleAddInvoiceAdjustment();
    void HandleRemoveInvoicePayment();
    void HandleRemoveInvoiceAdjustment();
    // Asks for a new description of the project and stores it in the data
    // file; the page shows it. A cancelled question changes nothing.
    void EditInvoiceDescription(int projectID);
    // The first amount-due field on the page shows the text.
    void SetAmountDue(const QString& text);
    // The questions of the invoice commands, for tests; null: the
    // program's date prompt, line chooser and description prompt.
    // The date of a line (null: cancelled), proposed as text, near a point.
    std::function<QDate(const QString& text, const QPoint& at)> InvoiceDateAsker;
    // The line to remove, as an index into lines; nothing: cancelled.
    std::function<std::optional<int>(const QList<InvoiceLineValues>& lines, const QString& noun)> InvoiceLineChooser;
    // A new description; nothing: cancelled (an empty text clears it).
    std::function<std::optional<QString>(const QString& prompt, const QString& text)> DescriptionAsker;

private:
    QPointer<ToolPaletteWin> m_toolWin;
    // The palette was hidden for one of the window's prompts.
    bool m_paletteHiddenForPrompt = false;
    // Hides the palette while a prompt of the window is up, and shows it
    // again after.
    void paletteForPrompt(bool promptUp);
    // The window's invoice was saved from this window.
    bool m_invoiceSaved = false;

signals:
    // Anything the menus show changed (mode, page, dirty, report).
    void StateChanged();
    // The page view goes back to its top left corner.
    void ScrollToZero();
    // The page's sections were laid out again: the view applies ScrollSetup.
    void PageFrameChanged();
    // The snap grid was turned on or off: the view redraws its background.
    void GridDisplayChanged();

private:
    // The body's grid columns drawn down to the body's foot while the
    // layout is edited, every row otherwise.
    void fitGridsToBody();
    // The template sheet's answer (TemplateSaveQuestion or the sheet).
    int askTemplateSave(bool offerNewFile);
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

    int m_reportID;
    ReportWinView& m_view;
    std::unique_ptr<ReportPage> m_page;
    std::unique_ptr<ReportPageBuild> m_build;
    std::unique_ptr<ToolboxItemWindow> m_editor;
    ReportGroups m_data;
    std::array<int, 2> m_specs{0, 0};
    std::unique_ptr<LayoutHistory> m_history;
    // Owned by the page's scene.
    PageBackgroundItem* m_sheet = nullptr;
    // The layout as it was when editing began: what a revert puts back.
    std::optional<LayoutState> m_editStart;
    bool m_historyStarted = false;
    bool m_closed = false;
    QString m_previewFile;
    int m_pageCount = 0;
    // The rest of a long preview, rendering behind its first pages.
    std::unique_ptr<PreviewRenderJob> m_restOfPreview;
    void restOfPreviewDone();
    void dropRestOfPreview();
    // Page frame aids (ReportWinControllerFrame.cpp).
    QPointer<SectionBoundary> m_headerBoundary;
    QPointer<SectionBoundary> m_footerBoundary;
    QPointer<ReportGuide> m_hGuide;
    QPointer<ReportGuide> m_vGuide;
    QPointer<PrintMarginMarker> m_printMargin;
    QObject* m_columnClicks = nullptr;
    SnapGridLayer* m_gridLayer = nullptr;
    // Puts the grid layer on the page, drawn or empty as GridShown says.
    void showGridLayer();
    // The guide lines go, each keeping its place in the preferences.
    void dropGuides();
    // The guides and boundaries go with the page (the boundaries after the
    // event that may be running in them).
    void closeFrameAids();
};
