// The page build's sequence and frame, drawn items, header art, business
// information and teardown.
#include "reports/window/ReportPageBuild.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "data/BusinessInfo.h"
#include "data/DBOps.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/modReport.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/PrintModelBuilder.h"
#include "reports/engine/ReportGrid.h"
#include "reports/window/ReportPageGeometry.h"
#include "reports/window/items/DrawRect.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/DrawItemTemplates.h"
#include "reports/window/HeaderArt.h"
#include "reports/window/items/LogoCanvas.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/ReportPoints.h"

#include <QFileInfo>
#include <QPageLayout>

namespace {

// Every whole number this code takes from a draw item row passes through here, so ids, positions,
// flags and packed colours are all converted by one rule.
int pageBuildInt(const LayoutNumber& value)
{
    return ReportPoints::Whole(value.Number());
}

// A packed colour number (red * 65536 + green * 256 + blue); empty is black.
QColor pageBuildColor(const LayoutNumber& value)
{
    // For example 1193046 is 18 * 65536 + 52 * 256 + 86 and gives red 18, green 52, blue 86. The
    // masks drop whatever lies above the lowest 24 bits.
    const int number = pageBuildInt(value);
    return QColor((number >> 16) & 0xFF, (number >> 8) & 0xFF, number & 0xFF);
}

} // namespace

ReportPageBuild::ReportPageBuild(ReportPage& page, int reportID) : m_page(page), m_reportID(reportID) {}

ReportPageBuild::~ReportPageBuild() = default;

std::shared_ptr<ReportControl> ReportPageBuild::Report() const
{
    // The report is looked up by id at each call instead of being held, so it can be null at one
    // step of a build and callers have to test it each time.
    return modReport::Find(m_reportID);
}

void ReportPageBuild::Overlay(DrawRect* item)
{
    if (!item)
        return;
    // The list keeps bare pointers to items the page made; ClearPage empties it together with the
    // page's items. The item is listed before the hook runs, so a hook that reads the list finds
    // it there.
    OverlaidItems.append(item);
    if (OverlayHook)
        OverlayHook(item);
}

// BuildPage has to come first: it sets the page size and the sections, and AddDrawObjects places
// footer items from the footer's top. When the report is gone, BuildPage's return leaves only its
// own lambda, so the later steps still run and must do their own check.
void ReportPageBuild::Build(const QList<std::shared_ptr<ReportData>>& groups)
{
    Trail("ReportWin.BuildReport", [&] {
        BuildPage();
        AddDrawObjects();
        BuildColumnLabelsAndTabs();
        AddHeaderFooterFields();
        MakeTitle();
        BuildDataGrids(groups);
        AddTotalFields();
    });
}

void ReportPageBuild::BuildPage()
{
    Trail("ReportWin:BuildPage", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        m_page.Registered = report != nullptr;
        if (!report)
            return;
        // A size already set is kept; the page setup is read only while either side is below 1,
        // and then both sides are replaced. A portrait Letter page gives {612, 792}, the full
        // sheet with its margins included.
        if (Specs[0] < 1 || Specs[1] < 1) {
            const QSizeF size = PDFReportPrinter::PageLayout(report->Page.PageSetupString).fullRectPoints().size();
            Specs = {ReportPoints::Whole(size.width()), ReportPoints::Whole(size.height())};
        }
        m_page.Specs = Specs;
        m_page.TextFont = report->Page.TextFont;
        m_page.FontSize = report->Page.FontSize;
        m_page.ShowLabels = report->Page.ShowLabels;
        m_page.Registered = true;
        int headerHeight = report->GetHeaderHeight();
        // A header that would nearly fill the window falls back to 200. With a WindowHeight of
        // 700, a height of 600 becomes 200 while 599 stays; LayOutSections then fits the result to
        // the page.
        if (headerHeight >= WindowHeight - 100)
            headerHeight = 200;
        LayOutSections(headerHeight, report->GetFooterHeight());
        // The result is ignored on purpose of the flow: a logo that cannot be shown leaves the
        // rest of the page to be built without it.
        if (!report->Page.LogoFile.isEmpty())
            ShowLogoArt();
        WindowTitle = report->Title();
        BackgroundFile = report->Page.BackgroundFile;
        BackgroundOnFirstPageOnly = report->Page.BackgroundOnFirstPageOnly;
        fonts.append(report->Page.TextFont);
        Sizes.append(report->Page.FontSize);
    });
}

void ReportPageBuild::LayOutSections(int headerHeight, int footerHeight)
{
    // Heights stay inside the page: a header at most what the footer leaves.
    const ReportPageGeometry::Sections s = ReportPageGeometry::LayOut(Specs[1], headerHeight, footerHeight);
    // Each section is a top and a height measured down the whole page. The footer's top is the
    // offset that AddDrawObjects adds to items stored relative to the footer.
    m_page.header = {0, s.headerHeight};
    m_page.footer = {s.footerTop, s.footerHeight};
    m_page.body = {s.bodyTop, s.bodyHeight};
}

ReportPrintModel ReportPageBuild::PrintModel() const
{
    // After ClearPage there is no grid set, and the model then holds only what the builder takes
    // from the page itself.
    if (m_grids)
        return PrintModelBuilder::Build(m_page, *m_grids, WindowTitle);
    return PrintModelBuilder(m_page, WindowTitle).Model();
}

ReportPrintModel ReportPageBuild::FirstPageModel() const
{
    // Only the set's data grids are added here, one by one in their order, where PrintModel hands
    // over the whole set. Without grids both give the same model.
    PrintModelBuilder builder(m_page, WindowTitle);
    if (m_grids)
        for (const std::unique_ptr<ReportGrid>& grid : m_grids->DataGrids())
            builder.AddGrid(*grid);
    return builder.Model();
}

// --- Drawn items -------------------------------------------------------------

void ReportPageBuild::AddDrawObjects()
{
    Trail("ReportWin.AddDrawObjects", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        const QList<DrawItemSpec>& specs = report->Layout().drawItems;
        // The first pass collects the distinct ids above 1000 in order of first appearance, the
        // second makes at most one item for each. Rows with ids 1003, 1001, 1003 and 7 give 1003
        // and 1001.
        QList<int> ids;
        for (const DrawItemSpec& spec : specs) {
            const int id = pageBuildInt(spec.id);
            if (id > 1000 && !ids.contains(id))
                ids.append(id);
        }
        for (const int id : ids) {
            // The first row whose id is written exactly as the number.
            const DrawItemSpec* spec = nullptr;
            for (const DrawItemSpec& row : specs) {
                if (row.id.Is(id)) {
                    spec = &row;
                    break;
                }
            }
            // An id that was converted from a differently written value can match no row exactly;
            // it is passed over.
            if (!spec)
                continue;
            // A row whose type name is not a drawn kind makes no item, yet its id still counts in
            // GetNextDrawItemID, so a new item does not take it.
            const std::optional<SceneItemKind> drawn = DrawnKindNamed(spec->typeName);
            if (!drawn)
                continue;
            const SceneItemKind kind = *drawn;
            const bool footer = SectionOfFirstLetter(spec->section) == LayoutSection::Footer;
            int top = pageBuildInt(spec->top);
            // Footer items are stored relative to their section: a top of 10 with the footer
            // starting at 700 lands at 710. Any section other than the footer is treated as the
            // header, which starts at 0.
            if (footer)
                top += m_page.footer.Top;
            DrawRect* item = m_page.NewDrawItem(kind, pageBuildInt(spec->left), top, pageBuildInt(spec->width),
                                               pageBuildInt(spec->height),
                                               footer ? LayoutSection::Footer : LayoutSection::Header);
            item->ID = id;
            item->Deletable = true;
            item->CanResize = true;
            item->Closable = true;
            const bool rectangle = kind == SceneItemKind::Rectangle;
            item->AllowFill = rectangle;
            item->FillColor = pageBuildColor(spec->fillColor);
            item->Filled = pageBuildInt(spec->filled) != 0;
            item->LineWidth = pageBuildInt(spec->lineWidth);
            item->LineColor = pageBuildColor(spec->lineColor);
            // A line is resized in its length only.
            item->ResizeConstraint(DrawItemTemplates::ResizeConstraintOf(kind));
            // A line is drawn in its line colour only.
            if (!rectangle)
                item->FillColor = item->LineColor;
            item->NoLine = false;
            item->setEnabled(true);
            item->Visible(true);
            // This comes last so that the hook receives an item with its id, colours and resize
            // rule already set.
            Overlay(item);
        }
    });
}

int ReportPageBuild::GetNextDrawItemID() const
{
    return Trail("ReportWin.GetNextDrawItemID", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Starting at 1000 keeps the result above the limit AddDrawObjects applies: no rows give
        // 1001, and rows 1001 and 1004 give 1005, leaving the gap unused. Only the layout's rows
        // are counted, so two calls with no row stored between them return the same id.
        int highest = 1000;
        if (report)
            for (const DrawItemSpec& spec : report->Layout().drawItems)
                highest = qMax(highest, pageBuildInt(spec.id));
        return highest + 1;
    });
}

DrawRect* ReportPageBuild::GetNthDrawItem(int n) const
{
    return m_page.GetNthDrawItem(n);
}

int ReportPageBuild::GetDrawItemCount() const
{
    return m_page.GetDrawItemCount() - 1;
}

// --- Header art ----------------------------------------------------------------

LogoCanvas* ReportPageBuild::GetLogo(bool)
{
    return Trail("ReportWin:GetLogo", [&] {
        // This must be read before Logo() is called, which supplies the canvas when there is none.
        // Hiding the canvas and running the hook are thus done once per canvas, not at each call.
        const bool made = m_page.GetLogo() == nullptr;
        LogoCanvas& logo = m_page.Logo();
        // The art shows once a picture is given.
        if (made) {
            logo.Visible(false);
            logo.Closable = true;
            if (LogoHook)
                LogoHook(&logo);
        }
        return &logo;
    });
}

bool ReportPageBuild::GetLogoPicFile(QString& file)
{
    return Trail("ReportWin:GetLogoPicFile", [&] {
        // The caller's string is overwritten even when the result is false: it is empty after a
        // cancelled choice, but holds the chosen name if the report has gone. The picture is
        // neither read nor shown here.
        file = PictureFileChooser ? PictureFileChooser() : QString();
        if (file.isEmpty())
            return false;
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        report->Page.LogoFile = file;
        if (MakeDirty)
            MakeDirty();
        return true;
    });
}

bool ReportPageBuild::MakeLogoPic(const QImage& picture)
{
    return Trail("ReportWin.MakeLogoPic", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // Both checks come before GetLogo, so a null picture does not leave an empty canvas on the
        // page.
        if (!report || picture.isNull())
            return false;
        LogoCanvas* logo = GetLogo();
        logo->SetPicture(picture, report->Page.LogoScale);
        logo->Visible(true);
        return true;
    });
}

bool ReportPageBuild::ShowLogoArt()
{
    return Trail("ReportWin.ShowLogoArt", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || report->Page.LogoFile.isEmpty())
            return false;
        // A file that has gone is asked for again; the layout names the
        // one found only once its picture was read.
        QString file = report->Page.LogoFile;
        // True when the file named in the layout is missing, so that whatever is used below comes
        // from the chooser and has to be stored in the layout.
        const bool located = !QFileInfo::exists(file);
        if (located) {
            // Asked once for each file that has gone: the page is built
            // again at many edits, and a search given up stays given up.
            if (m_logoSought.contains(file))
                return false;
            // The missing name is noted before asking, so a cancelled choice or an unreadable
            // replacement also counts as asked. ClearPage leaves this list alone, which carries it
            // over to the next build.
            m_logoSought << file;
            file = PictureFileChooser ? PictureFileChooser() : QString();
            if (file.isEmpty())
                return false;
        }
        // Only a regular local file of bounded size that reads as a picture
        // within the decoder's allocation limit.
        const QImage picture = HeaderArt::ReadPicture(file);
        if (picture.isNull()) {
            Globals::MyAlert(QStringLiteral("There is a problem showing your Header image graphic."), true);
            return false;
        }
        if (located) {
            report->Page.LogoFile = file;
            if (MakeDirty)
                MakeDirty();
        }
        LogoCanvas* logo = GetLogo();
        // The position is set while a new canvas is still hidden; MakeLogoPic then gets the same
        // canvas, gives it the picture and shows it.
        logo->Left(report->Page.LogoLeft);
        logo->Top(report->Page.LogoTop);
        return MakeLogoPic(picture);
    });
}

// --- Business information ------------------------------------------------------

QString ReportPageBuild::DefaultBusinessInfo()
{
    // The lines are separated by carriage returns, not newlines, and the last line ends with one
    // too.
    return QStringLiteral("Your Company Name\rYour Company Address\rYour Company Location\r"
                          "Double-click in Edit mode to edit\rReport Options in Edit mode to remove\r");
}

QString ReportPageBuild::GetBusinessInfo()
{
    return Trail("ReportWin.GetBusinessInfo", [&] {
        const QString text = BusinessInfo::Stored(DBOps::DataDB());
        // The default is returned but not stored, so an empty stored text brings the placeholder
        // lines back at each call.
        return text.isEmpty() ? DefaultBusinessInfo() : text;
    });
}

// --- Teardown --------------------------------------------------------------------

void ReportPageBuild::ClearPage()
{
    Trail("ReportWin:CloseReport", [&] {
        if (m_grids) {
            // The grids are closed and released before the page's items are cleared.
            m_grids->CloseGrids();
            m_grids.reset();
        }
        m_gridReport.reset();
        m_page.ClearItems();
        ColumnTabs.clear();
        OverlaidItems.clear();
        // These are bare pointers into the page that was just cleared, so they are nulled along
        // with it. Specs is not reset here, and BuildPage will keep that size at the next build
        // unless it is changed elsewhere.
        TotalFld = nullptr;
        TotalLabel = nullptr;
        TotalsGrid = nullptr;
        LastHeaderFldID = 0;
        LastFooterFldID = 0;
        FtrElementHeight = 0;
        bottom = 0;
    });
}
