#pragma once

#include "reports/engine/ReportGrid.h"
#include "reports/output/ReportPrintModel.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextRect.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

class DrawRect;
class LabelText;
class LogoCanvas;
class ReportControl;
class ReportData;
class ReportGrid;
class ReportGridSet;
class ReportSubTotals;
class ReportPage;
class TabMover;
class TextColumn;
class TextRect;
struct FieldSpec;

// Builds a report window's page from its report's layout and data groups:
// the page frame, drawn items, column labels and tab stops, header and
// footer fields with their labels, the title, the grids, the totals row and
// the header art. The window owns one per page and gives it the values it
// needs as plain inputs; the report is found again through the registry by
// its id at every operation, so a report that has gone makes each step do
// nothing.
//
// Selection overlays are the window's: every item that the layout editor
// may select is handed to the overlay hook when it is made, and listed in
// OverlaidItems. With no hook installed nothing is wrapped (the items are
// still listed).
class ReportPageBuild {
public:
    ReportPageBuild(ReportPage& page, int reportID);
    ~ReportPageBuild();
    ReportPageBuild(const ReportPageBuild&) = delete;
    ReportPageBuild& operator=(const ReportPageBuild&) = delete;

    [[nodiscard]] int RptID() const { return m_reportID; }
    [[nodiscard]] ReportPage& Page() const { return m_page; }

    // --- Window values, set by the window before a build -------------------
    bool EditMode = false;
    // The window shows an invoice reopened from the invoice file.
    bool isExistingInvoice = false;
    // The height of the window's page area; decides the header height rule.
    int WindowHeight = 700;
    // The page width (0) and height (1) of the page setup, in points.
    std::array<int, 2> Specs{0, 0};
    // The width of the rendered page; 0 until a rendering exists.
    int PDFRealWidth = 0;

    // --- Hooks the window installs -------------------------------------------
    // Wraps a selectable item in a selection overlay.
    std::function<void(DrawRect*)> OverlayHook;
    // Asks the user for a picture file; empty when cancelled.
    std::function<QString()> PictureFileChooser;
    // Marks the layout changed.
    std::function<void()> MakeDirty;
    // Wires a logo item made for the page to the window.
    std::function<void(LogoCanvas*)> LogoHook;

    // --- The build sequence --------------------------------------------------
    // The page steps in order: page frame, drawn items, column labels and
    // tab stops, header and footer fields, title, grids, totals. Expects an
    // empty page (ClearPage).
    void Build(const QList<std::shared_ptr<ReportData>>& groups);
    // The page frame: section heights (a header of at least the window's
    // height less 100 becomes 200), the header art, the window title, and
    // the report's font and size appended to fonts and Sizes. Stops after
    // the sections' reset when the report is not registered.
    void BuildPage();
    // Lays the three sections out down the page: header from the top, the
    // footer at the page's bottom, the body between them.
    void LayOutSections(int headerHeight, int footerHeight);
    void AddDrawObjects();
    void BuildColumnLabelsAndTabs();
    // A column label for grid column (from 1) at left; its index in the
    // page's labels.
    int MakeColumnHeaderLabel(int column, int left);
    void AddHeaderFooterFields();
    void MakeTitle();
    void BuildDataGrids(const QList<std::shared_ptr<ReportData>>& groups);
    // Closes every grid and builds them again from the groups.
    void RefreshDataGrids(const QList<std::shared_ptr<ReportData>>& groups);
    // The totals row under the first grid that has columns (else the last
    // grid), with the totals label beside its first field; replaces a row
    // made before. Nothing without grids.
    void AddTotalFields();

    // --- Fields and labels -----------------------------------------------------
    // The field of one layout row (its id given): position rules, fonts,
    // sizes, styles and, for report fields, its label. Null when nothing was
    // made.
    TextRect* AddField(FieldId id, const FieldSpec& spec);
    // A page field (header, body or footer; null in any other section) in
    // the font and size (the report's when empty or 0); header and footer
    // fields get an overlay.
    TextRect* NewField(const QString& text, int id, int left, int top, LayoutSection section, QString font,
                       int size);
    // A label, tied to the field when given; outside the body with an
    // overlay.
    LabelText* NewLabel(const QString& text, int id, LayoutSection section, int left, int top, TextRect* field,
                        const QString& font, int size);
    // The full font name the renderer finds the font by, cached per name.
    QString GetATSUFontName(const QString& fontName);
    // The number of times GetATSUFontName resolved a name (not cached).
    [[nodiscard]] int FontLookups() const { return m_fontLookups; }

    // The header and footer fields the renderer prints.
    struct FieldLists {
        QList<TextRect*> header;
        QList<TextRect*> footer;
    };
    [[nodiscard]] FieldLists FieldDict() const;
    // What the renderer reads: the page, its grids, the window title.
    [[nodiscard]] ReportPrintModel PrintModel() const;
    // The same with only the grids on the page: all that page 1 can hold.
    [[nodiscard]] ReportPrintModel FirstPageModel() const;

    // --- Sections under a point ---------------------------------------------------
    // Header, body, footer or Other; width and height are not used.
    [[nodiscard]] LayoutSection GetPageSection(int x, int y, int width = 0, int height = 0) const;
    // The section of the item parent under the point; Other for a negative
    // x.
    [[nodiscard]] LayoutSection GetItemParent(int x, int y) const;
    // The depth from the footer's top to the lowest footer field's bottom
    // (0 without one); kept in FtrElementHeight.
    int GetFooterElementHeight();

    // --- Drawn items ----------------------------------------------------------------
    // One more than the highest id of the layout's drawn items above 1000;
    // 1001 when there is none.
    [[nodiscard]] int GetNextDrawItemID() const;
    // Drawn item n (from 0); null past the end.
    [[nodiscard]] DrawRect* GetNthDrawItem(int n) const;
    // The last index of the drawn items; -1 when there is none.
    [[nodiscard]] int GetDrawItemCount() const;

    // --- Totals -------------------------------------------------------------------
    // A report total field in the footer, right-aligned.
    TextRect* MakeTotalField(const QString& text, const QString& font, int size, FieldId id);
    // Writes the report's current totals into the total fields.
    void RefreshTotalFields();
    // Writes the amounts into the report total fields that show net, hours,
    // taxes, write-offs, markup or total, formatted as the build formats
    // them; any other total keeps its text. Nothing when the page shows no
    // report totals.
    void RefreshTotalFields(const ReportSubTotals& totals);
    // The text of a total: hours for id 13, else money with its symbol. The
    // one routine for the build and every refresh.
    [[nodiscard]] static QString FormatTotal(FieldId id, double value);

    // --- Header art ---------------------------------------------------------------
    // The page's logo item (made on first use); flag has no effect.
    LogoCanvas* GetLogo(bool flag = false);
    // Asks for a picture file; a chosen file becomes the layout's header art
    // and the layout is marked changed.
    bool GetLogoPicFile(QString& file);
    // Sizes the logo to the picture at the layout's scale and shows it;
    // false when the report is gone or the picture is null.
    bool MakeLogoPic(const QImage& picture);
    // Shows the layout's header art: a missing file is asked for again; a
    // file that is no picture is refused with a message. False when no art
    // shows.
    bool ShowLogoArt();

    // The firm's business information; the default text when there is
    // none.
    [[nodiscard]] static QString GetBusinessInfo();
    [[nodiscard]] static QString DefaultBusinessInfo();

    // --- Teardown -------------------------------------------------------------------
    // Removes every item the build made (grids, fields, labels, drawn items,
    // title, logo, tab stops, totals) and forgets the overlay records.
    void ClearPage();

    // --- What the build keeps -------------------------------------------------------
    // The window title (the report's title).
    QString WindowTitle;
    // The layout's background PDF (empty: none) and whether it lies under
    // page 1 only, for the window's background and the renderer.
    QString BackgroundFile;
    bool BackgroundOnFirstPageOnly = false;
    QStringList fonts;
    QList<int> Sizes;
    // Index 0 the left margin's stop; index i the stop of grid column i, or
    // null where the column is not shown.
    QList<QPointer<TabMover>> ColumnTabs;
    int LastHeaderFldID = 0;
    int LastFooterFldID = 0;
    // The id of a new custom header (from 101) or footer (from 201) field.
    [[nodiscard]] int NextCustomHeaderFieldID() const { return qMax(101, LastHeaderFldID + 1); }
    [[nodiscard]] int NextCustomFooterFieldID() const { return qMax(201, LastFooterFldID + 1); }
    int FtrElementHeight = 0;
    int bottom = 0;
    QPointer<TextRect> TotalFld;
    QPointer<LabelText> TotalLabel;
    QPointer<ReportGrid> TotalsGrid;
    // Items handed to the overlay hook, in order.
    QList<QPointer<DrawRect>> OverlaidItems;

    // The grids of the page; null before the first BuildDataGrids.
    [[nodiscard]] ReportGridSet* Grids() const { return m_grids.get(); }
    [[nodiscard]] int GetGridCount() const;
    [[nodiscard]] ReportGrid* GetNthGrid(int n) const;
    // Applies the layout's grid columns to the grid; false when the report
    // is gone.
    bool ApplyGridSpecs(ReportGrid& grid) const;
    // Fits the grids' rows to the wrap marks and widths applied, moving
    // what lies below a row grown or shrunk; bottom follows the last grid.
    void ReflowGrids();
    // A new grid column in the report's font.
    TextColumn* GetNewTextColumn();

private:
    // The logo files that were missing and asked for while this page lived.
    QStringList m_logoSought;

    [[nodiscard]] std::shared_ptr<ReportControl> Report() const;
    void Overlay(DrawRect* item);
    // Places a field's label by the label rules; null when the row gets
    // none.
    LabelText* AddFieldLabel(const ReportControl& report, TextRect* field, FieldId id, const FieldSpec& spec,
                             LayoutSection section, int left, int top, const QString& font, int size);

    ReportPage& m_page;
    int m_reportID;
    std::unique_ptr<ReportGridSet> m_grids;
    std::weak_ptr<ReportControl> m_gridReport;
    QHash<QString, QString> m_atsFontDict;
    int m_fontLookups = 0;
};
