#pragma once

#include "reports/engine/ReportPresenter.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/output/ReportPrintModel.h"
#include "reports/engine/ReportSettings.h"
#include "reports/window/PromptFlag.h"
#include "reports/window/ReportInvoiceCommands.h"
#include "reports/window/ReportInvoiceCommandsHost.h"
#include "reports/window/LayoutEditorHost.h"
#include "reports/window/ReportLayoutEditor.h"
#include "reports/window/ReportMenuEnabling.h"
#include "reports/window/ReportOutput.h"
#include "reports/window/ReportOutputHost.h"
#include "reports/window/ToolPaletteHost.h"
#include "reports/window/ToolPaletteOwner.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QImage;
class QWidget;
class LayoutHistory;
class PageBackgroundItem;
class ReportControl;
class ReportGridSet;
class ReportPage;
class ReportPageBuild;
class ToolboxItemWindow;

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
    // Opens the rendered preview with the layout's background on its first
    // page; the file's page count, 0 when the file holds no readable PDF
    // (the user has been told).
    virtual int LoadPreview(const QString& file, const QString& backgroundFile, bool backgroundFirstPageOnly) = 0;
    // Shows a page as a picture until a preview file is loaded: drawn by
    // the picture's draw at the pixels it shows at, unless it comes drawn
    // or is drawn when painted; false when the window shows no pictures or
    // the page could not be drawn.
    virtual bool ShowPreviewPicture(PreviewNavigator::Picture picture)
    {
        Q_UNUSED(picture);
        return false;
    }
    // The pixels a picture of a page shows at now; none when the window
    // shows no pictures.
    [[nodiscard]] virtual QSize PreviewPicturePixels() const { return {}; }
    // The file loaded next holds the report's pages from first on, of total
    // pages in all (0: the file holds them all).
    virtual void SetPreviewPages(int first, int total) = 0;
    // Forgets the preview document (its file is about to go).
    virtual void ReleasePreview() = 0;
    // Another page is being drawn to take the place of the page on show:
    // the pixels the page on show was drawn into may go meanwhile (it is
    // drawn again if it is painted again before then).
    virtual void LetPageOnShowGo() {}
    // The preview's later pages are still being rendered: the page count
    // shown says that more are to come.
    virtual void SetPreviewPending(bool pending) = 0;
    // The preview page on show (from 1), and showing another; a page the
    // preview does not hold is refused.
    [[nodiscard]] virtual int PreviewPage() const = 0;
    virtual bool ShowPreviewPage(int page) = 0;
    // The page the user asked for that shows once the later pages are
    // ready: -1 the last, 0 none.
    [[nodiscard]] virtual int AwaitedPage() const { return 0; }
    // The rendered preview over the page (true), or the editable page.
    virtual void ShowPreview(bool preview) = 0;
    virtual void SetEditLayoutEnabled(bool enabled) = 0;
    // Closes the window (its close check runs).
    virtual void CloseWindow() = 0;
    // The parent of the window's dialogs and sheets.
    [[nodiscard]] virtual QWidget* DialogParent() = 0;
};

// The report window's logic: the page built from the report's layout and
// data, the page's teardown, the mode, the modified state with the layout's
// undo history, the templates and the close check. Its parts do the rest:
// the layout editor, the output (preview, printing, page setup), the invoice
// commands and the tool palette. The report stays in the registry of open
// reports; every operation finds it again by its id and skips what needs it
// once it is gone.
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
    // False only while the window is taken down.
    [[nodiscard]] bool HasPage() const { return m_page != nullptr; }
    // The page's build: its items, grids, tab stops and totals.
    [[nodiscard]] ReportPageBuild& Build() const { return *m_build; }
    [[nodiscard]] ReportGridSet* Grids() const;
    // The layout editor of the page: selection, overlays, the rubber band.
    [[nodiscard]] ToolboxItemWindow& Editor() const { return *m_editor; }

    // The page is shown for editing its layout (not the preview).
    [[nodiscard]] bool EditMode() const { return m_editMode; }
    // The mode alone, the page left as built; SetEditMode turns the window.
    void MarkEditMode(bool edit) { m_editMode = edit; }
    // The window shows an invoice reopened from the invoice file: its
    // layout cannot be edited.
    [[nodiscard]] bool IsExistingInvoice() const { return m_isExistingInvoice; }
    void SetExistingInvoice(bool existing) { m_isExistingInvoice = existing; }
    // The close check has begun.
    [[nodiscard]] bool IsClosing() const { return m_isClosing; }
    // One of the window's own prompts is up; the tool palette is hidden
    // meanwhile.
    [[nodiscard]] PromptFlag& Ignore() { return m_ignore; }
    [[nodiscard]] const PromptFlag& Ignore() const { return m_ignore; }
    // The layout has changes not saved or reverted: its undo history is
    // away from its clean point.
    [[nodiscard]] bool Dirty() const;
    // The layout's undo history.
    [[nodiscard]] LayoutHistory& History() const { return *m_history; }
    // Page width and height in points, from the layout's page setup.
    [[nodiscard]] const std::array<int, 2>& Specs() const { return m_specs; }

    // --- Output --------------------------------------------------------------
    // The preview, printing, Save as PDF, the export, the page setup and the
    // background.
    [[nodiscard]] ReportOutput& Output() const { return *m_output; }
    // The groups the page was last built from.
    [[nodiscard]] const ReportGroups& Data() const { return m_data; }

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
    // Closes the data grids and builds them again from the groups.
    void RefreshDataGrids(const ReportGroups& data);
    // The body's grid columns drawn down to the body's foot while the
    // layout is edited, every row otherwise.
    void FitGridsToBody();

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
    // template sheet's question) when leaving editing or closing. A save
    // that did not happen (a cancelled name, a failed write) keeps the
    // edits: Kept.
    SaveOutcome SavePrompt(bool leaving);
    // The template sheet's question: 0 "Yes", 1 "No", 2 "Save to new file"
    // (offered with offerNewFile); any other answer keeps the edits and
    // saves nothing. A window's own question wins over the one installed
    // for every window (the sheet, installed at start-up); without either,
    // the prompter's save question asks (Save: "Yes", Don't Save: "No").
    using TemplateQuestion = std::function<int(QWidget* parent, bool offerNewFile)>;
    TemplateQuestion TemplateSaveQuestion;
    static inline TemplateQuestion DefaultTemplateSaveQuestion;
    // The template sheet, window-modal on parent, waited for.
    [[nodiscard]] static int AskWithTemplateSheet(QWidget* parent, bool offerNewFile);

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
    // The sheet under the page's items while the layout is edited.
    [[nodiscard]] PageBackgroundItem& PageSheet() const { return *m_sheet; }
    // The Report Options dialog on the window's report: the page scrolled
    // to its top, the selection cleared, the window's prompts flag set
    // while it is up. The dialog itself is ReportOptionsDialog (the
    // window's own), else DefaultReportOptionsDialog (installed for every
    // window); when it answers true (OK wrote the layout) the page is
    // built again and the change recorded.
    void HandleReportOptionsSelection();
    using OptionsDialog = std::function<bool(ReportControl& report, QWidget* parent)>;
    OptionsDialog ReportOptionsDialog;
    static inline OptionsDialog DefaultReportOptionsDialog;
    // Takes the last recorded layout change back (the page is rebuilt).
    void Undo();
    // Does again the last step Undo took back.
    void Redo();

    // --- Layout editing ---------------------------------------------------------------
    // The page's items, texts, fonts, frame, guides, tab stops and labels.
    [[nodiscard]] ReportLayoutEditor& LayoutEditor() const { return *m_layout; }

    // --- Teardown and state -------------------------------------------------------
    // Takes down everything the build made: the page is empty afterwards.
    void CloseReport();
    // The layout as it now stands becomes one undo step; the window counts
    // as modified while the history is away from its saved point.
    void RecordLayoutChange();
    // The layout as it now stands counts as saved.
    void MakeClean();
    // Builds the page again from the report's data.
    void RefreshReport();
    // Gathers the next stretch of the groups still to come behind the
    // preview and builds the page again with them, not drawn; false when
    // none was (none to come, or the run could not be read: the window
    // closes).
    bool GatherMoreForPreview();
    // Whether it could gather any.
    [[nodiscard]] bool MayGatherMoreForPreview() const;
    // Puts the totals of long groups, summed behind the first page, on the
    // page: waits for them, builds the page again with them and renders
    // the preview anew on the page shown. False when they could not be read
    // (the user is told and the window closes).
    bool SettleSums();
    // The file for a new template named by the user: the name with ".xml"
    // (once) in the templates folder; asks again while the name is taken;
    // nothing when the user gave no name or the folder cannot be had.
    [[nodiscard]] std::optional<QString> GetTemplateFile();
    // A name typed for a template is one file name: no path separators, no
    // "." or "..", no control characters, short enough with ".xml".
    [[nodiscard]] static bool TemplateNameAllowed(const QString& name);

    // The close check: true keeps the window open.
    bool CancelClose();
    // The window is closing: stores its frame, deletes the preview file,
    // leaves the registry and takes the page down. Runs once.
    void Close();

    // --- Tool palette ------------------------------------------------------------------
    // The window's layout tools palette.
    [[nodiscard]] ToolPaletteHost& Palette() const { return *m_palette; }

    // --- The invoice shown -----------------------------------------------------------
    // Its saving, close question, restoring, Report menu items and lines.
    [[nodiscard]] ReportInvoiceCommands& InvoiceCommands() const { return *m_invoice; }
    // The layout counts as changed even where it equals the one it opened
    // with: closing the window offers to save it as a template.
    void MarkLayoutChanged();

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
    // The template sheet's answer (the window's own question or the sheet).
    int askTemplateSave(bool offerNewFile);
    // Waits for the totals still to come: each pass's Done brings them in
    // between events, once every pass has ended and nothing is in the
    // user's hands; while something is, the end of it (a button let go, a
    // prompt or a pop-up gone) tries again.
    void watchSums();
    void stopWatchingSums();
    void trySettleSums();
    void postSettleSums();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Gathers the next stretch of the groups after the first pages, soon
    // (after delayMs), once however often it is asked meanwhile.
    void postGatherMore(int delayMs);
    // Gathers stretches of them for about forMs (0: one stretch); a run
    // that could not be read is told and the window closed.
    void gatherMore(qint64 forMs);
    // The page built from the groups, not drawn.
    void buildPageOf(const ReportGroups& data);

    int m_reportID;
    ReportWinView& m_view;
    // What the window's parts are given of it, each through its own host
    // (they outlive the parts).
    std::unique_ptr<ToolPaletteOwner> m_paletteOwner;
    std::unique_ptr<ReportOutputHost> m_outputHost;
    std::unique_ptr<ReportInvoiceCommandsHost> m_invoiceHost;
    std::unique_ptr<LayoutEditorHost> m_layoutHost;
    // The window's parts.
    std::unique_ptr<ToolPaletteHost> m_palette;
    std::unique_ptr<ReportOutput> m_output;
    std::unique_ptr<ReportInvoiceCommands> m_invoice;
    std::unique_ptr<ReportLayoutEditor> m_layout;
    bool m_editMode = false;
    bool m_isExistingInvoice = false;
    bool m_isClosing = false;
    PromptFlag m_ignore;
    std::unique_ptr<ReportPage> m_page;
    std::unique_ptr<ReportPageBuild> m_build;
    std::unique_ptr<ToolboxItemWindow> m_editor;
    ReportGroups m_data;
    std::array<int, 2> m_specs{0, 0};
    std::unique_ptr<LayoutHistory> m_history;
    // Owned by the page's scene.
    PageBackgroundItem* m_sheet = nullptr;
    // The layout as it was when editing began: what a revert puts back.
    std::optional<ReportSettings> m_editStart;
    bool m_historyStarted = false;
    bool m_closed = false;
    // The application's events are watched for the user's hands to be free.
    bool m_watchingHands = false;
    bool m_settlePosted = false;
    bool m_gatherPosted = false;
    // The report gathered its last groups behind the first pages: the page
    // is to be built again with them.
    bool m_gatheredBehind = false;
};
