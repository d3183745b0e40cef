#include "reports/window/ReportWinController.h"
#include "core/PageSetupText.h"
#include "reports/engine/FieldId.h"

#include "reports/window/ToolPaletteHost.h"
#include "reports/window/ToolPaletteWin.h"

#include "core/BackgroundJob.h"
#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SavedNames.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "core/WriteFailure.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceWinReturn.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/ReportQueryFailure.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/engine/modReport.h"
#include "core/UtilitiesFiles.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/ReportPDFFinisher.h"
#include "reports/output/PrintModelBuilder.h"
#include "reports/window/FirstExposure.h"
#include "reports/window/LayoutHistory.h"
#include "reports/window/PageBackgroundItem.h"
#include "reports/window/DrawItemTemplates.h"
#include "reports/window/LayoutWriteBack.h"
#include "reports/window/PrintDatePageCountMenus.h"
#include "reports/window/TemplateSaverSheet.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/items/ReportFonts.h"
#include "reports/window/ReportPrintJob.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TabMover.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "ui/HCMenu.h"
#include "ui/PrintDialogs.h"
#include "ui/WaitCursor.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace {

// The longest name a template may be given, its ".xml" included.
constexpr int kTemplateNameMaxLength = 249;

// How long the groups after a window's first pages are gathered between
// its events, and how long the gathering waits while a prompt is up.
constexpr qint64 kGatherStretchMs = 80;
constexpr int kGatherRetryMs = 20;

// The first words of every failure of a new template's save.
QString templateProblemText() { return QStringLiteral("There is a problem saving this report layout template."); }

// Makes the template folder, and any folder above it, when missing; why it
// cannot be had as a folder (a file in its place, or the system's cause),
// empty when it is there.
QString makeTemplateFolder(const QString& folder)
{
    const QFileInfo info(folder);
    if (info.isDir())
        return {};
    if (info.exists())
        return QStringLiteral("a file, not a folder, stands in its place");
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (QFileInfo(folder).isDir())
        return {};
    const QString cause = WriteFailure::CauseOfSystem(error.value());
    return cause.isEmpty() ? QStringLiteral("the folder could not be made") : cause;
}

// Where a save to the path lands: a link is followed to its target, as the
// save follows it.
QString landingOf(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; info.isSymLink() && depth < 64; ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QString() : info.absoluteFilePath();
}

// What the window's parts are given of it: each a few calls into the
// window, the other parts they call on among them.
class ReportWinPaletteOwner final : public ToolPaletteOwner {
public:
    explicit ReportWinPaletteOwner(ReportWinController& window) : m_window(window) {}
    [[nodiscard]] bool EditMode() const override { return m_window.EditMode(); }
    [[nodiscard]] bool PromptUp() const override { return m_window.Ignore(); }
    [[nodiscard]] ToolPaletteWin* NewPalette(QWidget* parent) override
    {
        auto* palette = new ToolPaletteWin(this, parent);
        QObject::connect(&m_window.Editor(), &ToolboxItemWindow::ShowCoordinates, palette,
                         &ToolPaletteWin::ShowProperties);
        return palette;
    }
    void StateChanged() override { emit m_window.StateChanged(); }
    void MakeUnnudgeable() override { m_window.LayoutEditor().Selection().MakeUnnudgeable(); }
    void RecordLayoutChange() override { m_window.RecordLayoutChange(); }
    [[nodiscard]] QSize PageSize() const override
    {
        return {m_window.Page().Specs.at(0), m_window.Page().Specs.at(1)};
    }
    [[nodiscard]] PromptFlag& Ignore() override { return m_window.Ignore(); }
    void PaletteClosed() override { m_window.Palette().KillToolWin(); }
    [[nodiscard]] QObject& Context() override { return m_window; }

private:
    ReportWinController& m_window;
};

class ReportWinLayoutHost final : public LayoutEditorHost {
public:
    ReportWinLayoutHost(ReportWinController& window, ReportWinView& view) : m_window(window), m_view(view) {}
    [[nodiscard]] std::shared_ptr<ReportControl> Report() override { return m_window.Report(); }
    [[nodiscard]] bool HasPage() override { return m_window.HasPage(); }
    [[nodiscard]] ReportPage& Page() override { return m_window.Page(); }
    [[nodiscard]] ReportPageBuild& Build() override { return m_window.Build(); }
    [[nodiscard]] ToolboxItemWindow& Editor() override { return m_window.Editor(); }
    [[nodiscard]] std::array<int, 2> Specs() override { return m_window.Specs(); }
    [[nodiscard]] bool EditMode() override { return m_window.EditMode(); }
    [[nodiscard]] bool IsExistingInvoice() override { return m_window.IsExistingInvoice(); }
    [[nodiscard]] bool Dirty() override { return m_window.Dirty(); }
    [[nodiscard]] PromptFlag& Ignore() override { return m_window.Ignore(); }
    [[nodiscard]] QWidget* DialogParent() override { return m_view.DialogParent(); }
    void RecordLayoutChange() override { m_window.RecordLayoutChange(); }
    void RefreshReport() override { m_window.RefreshReport(); }
    void FitGridsToBody() override { m_window.FitGridsToBody(); }
    void ShowToolPalette() override { m_window.Palette().ShowToolPalette(true); }
    void StateChanged() override { emit m_window.StateChanged(); }
    void ScrollToZero() override { emit m_window.ScrollToZero(); }
    void PageFrameChanged() override { emit m_window.PageFrameChanged(); }
    void GridDisplayChanged() override { emit m_window.GridDisplayChanged(); }

private:
    ReportWinController& m_window;
    ReportWinView& m_view;
};

class ReportWinOutputHost final : public ReportOutputHost {
public:
    explicit ReportWinOutputHost(ReportWinController& window) : m_window(window) {}
    [[nodiscard]] std::shared_ptr<ReportControl> Report() const override { return m_window.Report(); }
    [[nodiscard]] ReportPrintModel FieldDict() const override { return m_window.FieldDict(); }
    [[nodiscard]] const ReportGroups& Data() const override { return m_window.Data(); }
    [[nodiscard]] std::array<int, 2> Specs() const override { return m_window.Specs(); }
    [[nodiscard]] QString PageTitle() const override { return m_window.Build().WindowTitle; }
    [[nodiscard]] bool EditMode() const override { return m_window.EditMode(); }
    [[nodiscard]] PromptFlag& Ignore() override { return m_window.Ignore(); }
    [[nodiscard]] PageBackgroundItem& PageSheet() override { return m_window.PageSheet(); }
    [[nodiscard]] QObject& Context() override { return m_window; }
    bool SettleSums() override { return m_window.SettleSums(); }
    void RecordLayoutChange() override { m_window.RecordLayoutChange(); }
    void RefreshReport() override { m_window.RefreshReport(); }
    bool GatherMoreForPreview() override { return m_window.GatherMoreForPreview(); }
    [[nodiscard]] bool MayGatherMoreForPreview() const override { return m_window.MayGatherMoreForPreview(); }
    void PreviewShown() override
    {
        m_window.Build().PDFRealWidth = m_window.Specs()[0];
        emit m_window.StateChanged();
    }
    void ShowVisibleText() override { m_window.LayoutEditor().Frame().ShowVisibleText(); }

private:
    ReportWinController& m_window;
};

class ReportWinInvoiceHost final : public ReportInvoiceCommandsHost {
public:
    explicit ReportWinInvoiceHost(ReportWinController& window) : m_window(window) {}
    [[nodiscard]] std::shared_ptr<ReportControl> Report() const override { return m_window.Report(); }
    [[nodiscard]] bool IsExistingInvoice() const override { return m_window.IsExistingInvoice(); }
    [[nodiscard]] PromptFlag& Ignore() override { return m_window.Ignore(); }
    [[nodiscard]] QString WindowTitleShown() const override { return m_window.WindowTitleShown(); }
    [[nodiscard]] QList<TextRect*> HeaderAndFooterFields() const override
    {
        return m_window.Page().HeaderFields() + m_window.Page().FooterFields();
    }
    void StateChanged() override { emit m_window.StateChanged(); }
    void LayoutSaved() override { m_window.MakeClean(); }
    void RefreshDataGrids(const ReportGroups& data) override { m_window.RefreshDataGrids(data); }
    void RefreshReport() override { m_window.RefreshReport(); }
    void RefreshTotalFields(const ReportSubTotals& totals) override
    {
        m_window.LayoutEditor().Content().RefreshTotalFields(totals);
    }
    bool RefreshPreview() override { return m_window.Output().RefreshPreview(); }

private:
    ReportWinController& m_window;
};

} // namespace

ReportWinController::ReportWinController(int reportID, ReportWinView& view, QObject* parent)
    : QObject(parent), m_reportID(reportID), m_view(view), m_page(std::make_unique<ReportPage>()),
      m_build(std::make_unique<ReportPageBuild>(*m_page, reportID))
{
    m_paletteOwner = std::make_unique<ReportWinPaletteOwner>(*this);
    m_outputHost = std::make_unique<ReportWinOutputHost>(*this);
    m_invoiceHost = std::make_unique<ReportWinInvoiceHost>(*this);
    m_layoutHost = std::make_unique<ReportWinLayoutHost>(*this, m_view);
    m_palette = std::make_unique<ToolPaletteHost>(*m_paletteOwner, m_view);
    m_output = std::make_unique<ReportOutput>(*m_outputHost, m_view);
    m_invoice = std::make_unique<ReportInvoiceCommands>(*m_invoiceHost, m_view);
    m_build->MakeDirty = [this] { RecordLayoutChange(); };
    m_ignore.OnChange([this](bool promptUp) {
        if (m_palette)
            m_palette->PaletteForPrompt(promptUp);
        if (!promptUp && m_watchingHands)
            postSettleSums();
    });
    m_history = std::make_unique<LayoutHistory>([this](const ReportSettings& state) {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return state;
        m_editor->ClearSelection();
        state.ApplyTo(*report);
        RefreshReport();
        return ReportSettings::Of(*report);
    });
    connect(m_history.get(), &LayoutHistory::CleanChanged, this, [this](bool clean) {
        m_view.SetModifiedMark(!clean);
        emit StateChanged();
    });
    m_sheet = new PageBackgroundItem;
    m_page->Scene().addItem(m_sheet);
    m_editor = std::make_unique<ToolboxItemWindow>(&m_page->Scene());
    m_editor->AttachToScene();
    m_editor->HandleOpen();
    m_layout = std::make_unique<ReportLayoutEditor>(*m_layoutHost, *this);
    m_build->PictureFileChooser = [this] {
        const PromptFlag::Raised promptUp(m_ignore);
        const QString file =
            Utilities::GetOpenFile(QStringLiteral("Picture"),
                                   QStringLiteral("Please locate the graphics file to display in this print layout."));
        return file;
    };
}

ReportWinController::~ReportWinController()
{
    stopWatchingSums();
    m_output.reset();
    // The editor's answers to the page's items go before the items.
    m_layout.reset();
    // The build's grids and items belong to the page: they go first.
    m_editor.reset();
    m_build.reset();
    m_page.reset();
    ReportData::LetGo(std::exchange(m_data, {}));
}

std::shared_ptr<ReportControl> ReportWinController::Report() const
{
    return modReport::Find(m_reportID);
}

ReportGridSet* ReportWinController::Grids() const
{
    return m_build->Grids();
}

// --- Build -------------------------------------------------------------------

void ReportWinController::BuildReport(const ReportGroups& data, bool show, bool render)
{
    Trail("ReportWin.BuildReport", [&] {
        m_gatheredBehind = false;
        // The layout as the window first shows it is the unchanged one.
        if (!m_historyStarted) {
            if (const std::shared_ptr<ReportControl> report = Report()) {
                m_history->Reset(ReportSettings::Of(*report));
                m_historyStarted = true;
            }
        }
        buildPageOf(data);
        if (m_editMode) {
            if (render)
                m_view.ShowWindow();
        } else if (render) {
            // A preview that could not be loaded has closed the window: the
            // build ends there.
            m_output->RenderFilledPreview();
            if (m_closed)
                return;
            Globals::CloseStatus();
        }
        m_view.SetEditLayoutEnabled(!m_isExistingInvoice);
        if (const std::shared_ptr<ReportControl> report = Report(); report && report->IsInvoice())
            m_invoice->ShowInvoiceMenu(true);
        if (show)
            m_view.ShowWindow();
        else
            m_output->PrintReport();
        m_view.ShowPreview(!m_editMode);
        // Long groups' totals summed behind the first page, and the groups
        // gathered after it, come in between events.
        watchSums();
        emit StateChanged();
    });
}

bool ReportWinController::MayGatherMoreForPreview() const
{
    const std::shared_ptr<ReportControl> report = Report();
    return !m_closed && report && (m_gatheredBehind || report->GatheringPending());
}

bool ReportWinController::GatherMoreForPreview()
{
    return Trail("ReportWin.GatherMoreForPreview", [&] {
        if (!MayGatherMoreForPreview())
            return false;
        const std::shared_ptr<ReportControl> report = Report();
        // Groups gathered between events since the page was built are put
        // on it first; else the next stretch is gathered.
        if (report->ShownGroups().size() == m_data.size()) {
            if (!report->GatheringPending())
                return false;
            gatherMore(0);
            if (m_closed)
                return false;
        }
        CloseReport();
        buildPageOf(report->ShownGroups());
        // The rest comes, and a run gathered whole now is settled, as
        // between events.
        watchSums();
        return true;
    });
}

void ReportWinController::buildPageOf(const ReportGroups& data)
{
    Trail("ReportWin.BuildReport", [&] {
        m_data = data;
        BuildPage();
        if (const std::shared_ptr<ReportControl> report = Report())
            m_output->ShowBackgroundPDF(report->Page.BackgroundFile);
        ReportPageBuild& build = *m_build;
        build.AddDrawObjects();
        build.BuildColumnLabelsAndTabs();
        build.AddHeaderFooterFields();
        build.MakeTitle();
        build.BuildDataGrids(data);
        build.AddTotalFields();
        m_layout->Frame().ShowPrintMargin(true);
        // The page frame's editing aids: tab stop drags, boundaries, guides.
        m_layout->Frame().ConnectTabStops();
        m_layout->Frame().ShowBoundaries();
        if (m_editMode && !m_isExistingInvoice && Prefs::BoolPrefs(Prefs::kShowGuidelines))
            m_layout->Frame().ShowGuides(true);
        else
            m_layout->Frame().DropGuides();
        FitGridsToBody();
        emit PageFrameChanged();
        m_layout->Overlays().ConnectPageItemEvents();
        m_editor->SetEditMode(m_editMode && !m_isExistingInvoice);
        for (const QPointer<TabMover>& tab : std::as_const(build.ColumnTabs)) {
            if (tab)
                tab->SetVisible(m_editMode && !m_isExistingInvoice);
        }
    });
}

void ReportWinController::watchSums()
{
    const std::shared_ptr<ReportControl> report = Report();
    if (m_closed || !report || (!report->SumsPending() && !m_gatheredBehind)) {
        stopWatchingSums();
        return;
    }
    // The groups after the first pages are gathered a stretch at a time,
    // between events; their long groups' passes are watched once all are in.
    if (report->GatheringPending()) {
        postGatherMore(0);
        return;
    }
    for (const auto& group : report->ShownGroups()) {
        if (group && group->PendingSums)
            connect(group->PendingSums->Job(), &BackgroundJob::Done, this, &ReportWinController::postSettleSums,
                    Qt::UniqueConnection);
    }
    // A pass that ended before it was watched has sent its Done already.
    if (report->SumsReady())
        postSettleSums();
}

void ReportWinController::stopWatchingSums()
{
    if (std::exchange(m_watchingHands, false))
        qApp->removeEventFilter(this);
}

void ReportWinController::postSettleSums()
{
    if (std::exchange(m_settlePosted, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settlePosted = false;
            TrailHandler("ReportWin.WatchSums", [&] { trySettleSums(); });
        },
        Qt::QueuedConnection);
}

void ReportWinController::postGatherMore(int delayMs)
{
    if (std::exchange(m_gatherPosted, true))
        return;
    QTimer::singleShot(delayMs, this, [this] {
        m_gatherPosted = false;
        TrailHandler("ReportWin.GatherMore", [&] {
            const std::shared_ptr<ReportControl> report = Report();
            if (m_closed || !report || !report->GatheringPending())
                return;
            // Nothing is gathered under a prompt: the page it would change
            // is the one the user answers about.
            if (m_ignore || QApplication::activeModalWidget()) {
                postGatherMore(kGatherRetryMs);
                return;
            }
            // Nor before page 1 is painted.
            if (FirstExposure::Hold(m_view.DialogParent(), this, [this] { postGatherMore(0); }))
                return;
            gatherMore(kGatherStretchMs);
            // The run gathered whole with every total in is settled now,
            // not after the events that came in meanwhile: the page asked
            // for waits on it.
            if (!m_closed && !report->GatheringPending() && report->SumsReady()) {
                trySettleSums();
                return;
            }
            watchSums();
        });
    });
}

void ReportWinController::trySettleSums()
{
    const std::shared_ptr<ReportControl> report = Report();
    if (m_closed || !report || (!report->SumsPending() && !m_gatheredBehind)) {
        stopWatchingSums();
        return;
    }
    if (!report->SumsReady())
        return;
    // The page is built again only while nothing of it is in the user's
    // hands: no prompt up, no button held down on it.
    if (m_ignore || QApplication::activeModalWidget() || QApplication::activePopupWidget()
        || QApplication::mouseButtons() != Qt::NoButton) {
        if (!std::exchange(m_watchingHands, true))
            qApp->installEventFilter(this);
        return;
    }
    // Page 1 is painted before it is built again.
    if (FirstExposure::Hold(m_view.DialogParent(), this, [this] { postSettleSums(); }))
        return;
    SettleSums();
}

bool ReportWinController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::Hide:
    case QEvent::Close:
    case QEvent::WindowActivate:
        postSettleSums();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ReportWinController::gatherMore(qint64 forMs)
{
    Trail("ReportWin.GatherMore", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        // Stretches follow one another for a moment, then the window
        // answers its events before the next ones.
        QElapsedTimer spent;
        spent.start();
        try {
            do {
                report->GatherMore(ReportControl::FirstGatherRows());
            } while (report->GatheringPending() && spent.elapsed() < forMs);
        } catch (const ReportQueryFailure&) {
            stopWatchingSums();
            // No total stands for groups that could not be read.
            Globals::MyAlert(QStringLiteral("The report could not be made: its data could not be read from the data "
                                            "file. The SQL error log holds the details."),
                             true);
            m_view.CloseWindow();
            return;
        }
        // The page is built again with the whole run once it is gathered.
        if (!report->GatheringPending())
            m_gatheredBehind = true;
    });
}

bool ReportWinController::SettleSums()
{
    return Trail("ReportWin.SettleSums", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || (!report->SumsPending() && !m_gatheredBehind))
            return report != nullptr;
        stopWatchingSums();
        const bool gathering = report->GatheringPending() || m_gatheredBehind;
        try {
            const WaitCursor wait;
            report->SettleSums();
            // The groups gathered behind the first pages are the window's.
            if (gathering)
                m_data = report->ShownGroups();
        } catch (const ReportQueryFailure&) {
            // No total stands for sums that could not be read.
            Globals::MyAlert(QStringLiteral("The report could not be made: its data could not be read from the data "
                                            "file. The SQL error log holds the details."),
                             true);
            m_view.CloseWindow();
            return false;
        }
        const int page = m_view.PreviewPage();
        {
            // The page as the clerk built it, with its totals: what stopped
            // it before is not told again.
            const ReportOutput::OnItsOwn onItsOwn(*m_output);
            RefreshReport();
        }
        if (!m_editMode && !m_closed && page > 1)
            m_view.ShowPreviewPage(page);
        return !m_closed;
    });
}

void ReportWinController::RefreshDataGrids(const ReportGroups& data)
{
    Trail("ReportWin.RefreshDataGrids", [&] {
        m_data = data;
        m_build->RefreshDataGrids(data);
        // The grids' new fields and labels answer presses like the old.
        m_layout->Overlays().ConnectPageItemEvents();
        FitGridsToBody();
    });
}

void ReportWinController::BuildPage()
{
    Trail("ReportWin:BuildPage", [&] {
        GetPageSpecs();
        ReportPageBuild& build = *m_build;
        build.EditMode = m_editMode;
        build.isExistingInvoice = m_isExistingInvoice;
        build.WindowHeight = m_view.WindowHeight();
        build.Specs = m_specs;
        build.BuildPage();
        if (!Report())
            return;
        m_view.SetTitle(WindowTitleShown());
        Globals::CloseStatus();
    });
}

QString ReportWinController::WindowTitleShown() const
{
    const std::shared_ptr<Invoice> invoice = std::dynamic_pointer_cast<Invoice>(Report());
    if (!invoice || !(m_invoice->InvoiceSaved() || m_isExistingInvoice || invoice->isExisting))
        return m_build->WindowTitle;
    return m_build->WindowTitle + QStringLiteral(" \u2014 Saved as invoice ") + QString::number(invoice->InvoiceNum);
}

void ReportWinController::GetPageSpecs()
{
    Trail("ReportWin:GetPageSpecs", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        std::optional<QPageLayout> layout = ReportOutput::PageOf(report->Page.PageSetupString);
        if (!layout) {
            // A page this program cannot read gives way to the default page,
            // which the layout keeps from now on.
            layout = PDFReportPrinter::PageLayout(QString());
            report->Page.PageSetupString = PageSetupText::FromLayout(*layout);
        }
        const QRectF full = layout->fullRectPoints();
        m_specs = {PDFReportPrinter::Whole(full.width()), PDFReportPrinter::Whole(full.height())};
    });
}

ReportPrintModel ReportWinController::FieldDict() const
{
    return m_build->PrintModel();
}

// --- Files -------------------------------------------------------------------------

bool ReportWinController::SaveCurrentTemplate()
{
    return Trail("ReportWin.SaveCurrentTemplate", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        m_layout->WriteBack().FlushPendingEdits();
        if (report->TemplateFile.isEmpty() || !QFileInfo::exists(report->TemplateFile))
            return SaveToNewTemplate();
        bool told = false;
        // A save too large to be read again tells why itself.
        const bool saved =
            m_ignore.RaisedWhile([&] { return report->SaveReportTemplate(report->TemplateFile, nullptr, &told); });
        if (!saved) {
            // The edits are not in any file: the layout stays changed.
            const PromptFlag::Raised promptUp(m_ignore);
            if (!told)
                Globals::myAlert(QStringLiteral("There was a problem saving this file."), true, QString(), -1);
            return false;
        }
        MakeClean();
        return true;
    });
}

bool ReportWinController::SaveToNewTemplate()
{
    return Trail("ReportWin.SaveToNewTemplate", [&] {
        const std::optional<QString> file = GetTemplateFile();
        if (!file)
            return false;
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        m_layout->WriteBack().FlushPendingEdits();
        QString saved;
        bool told = false;
        if (!m_ignore.RaisedWhile([&] { return report->SaveReportTemplate(*file, &saved, &told); })) {
            const PromptFlag::Raised promptUp(m_ignore);
            if (!told)
                Globals::myAlert(QStringLiteral("There was a problem saving this file."), true, QString(), -1);
            return false;
        }
        report->TemplateFile = saved;
        MakeClean();
        if (m_editMode && !m_isClosing)
            RefreshReport();
        return true;
    });
}

ReportWinController::SaveOutcome ReportWinController::SavePrompt(bool leaving)
{
    return Trail("ReportWin.SavePrompt", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !Dirty())
            return SaveOutcome::Saved;
        const bool hasTemplate = !report->TemplateFile.isEmpty();
        const int answer = m_ignore.RaisedWhile([&] { return askTemplateSave(hasTemplate); });
        if (answer == TemplateSaverSheet::kNo) {
            if (leaving)
                return SaveOutcome::NotSaved;
            MakeClean();
            return SaveOutcome::Saved;
        }
        if (answer != TemplateSaverSheet::kYes && answer != TemplateSaverSheet::kSaveToNewFile)
            return SaveOutcome::Kept;
        // A save that did not happen keeps the edits where they are.
        if (answer == TemplateSaverSheet::kSaveToNewFile || !hasTemplate)
            return SaveToNewTemplate() ? SaveOutcome::Saved : SaveOutcome::Kept;
        return SaveCurrentTemplate() ? SaveOutcome::Saved : SaveOutcome::Kept;
    });
}

int ReportWinController::AskWithTemplateSheet(QWidget* parent, bool offerNewFile)
{
    // The sheet is window-modal: the window waits for its answer.
    int answer = TemplateSaverSheet::CancelAnswer();
    QEventLoop loop;
    TemplateSaverSheet::Ask(parent, offerNewFile, [&](int given) {
        answer = given;
        loop.quit();
    });
    loop.exec();
    return answer;
}

int ReportWinController::askTemplateSave(bool offerNewFile)
{
    if (TemplateSaveQuestion)
        return TemplateSaveQuestion(m_view.DialogParent(), offerNewFile);
    if (const TemplateQuestion& question = DefaultTemplateSaveQuestion)
        return question(m_view.DialogParent(), offerNewFile);
    switch (Globals::SaveConfirm(QStringLiteral("Do you want to save changes to this report template?"), QString(),
                                 m_view.DialogParent())) {
    case Prompter::kSave:
        return TemplateSaverSheet::kYes;
    case Prompter::kDiscard:
        return TemplateSaverSheet::kNo;
    default:
        return -1;
    }
}

// --- Layout commands ----------------------------------------------------------------

ReportMenuEnabling::Result ReportWinController::MenuStates(int currentPage, int pageCount) const
{
    ReportMenuEnabling::State state;
    state.editMode = m_editMode;
    state.dirty = Dirty();
    state.undoCount = m_history->CanUndo() ? 1 : 0;
    state.redoCount = m_history->CanRedo() ? 1 : 0;
    state.isExistingInvoice = m_isExistingInvoice;
    state.currentPage = std::max(1, currentPage);
    state.pageCount = std::max(1, pageCount);
    const std::shared_ptr<ReportControl> report = Report();
    ReportMenuEnabling::ReadReport(state, report.get());
    ReportMenuEnabling::ReadPrefs(state);
    state.toolPaletteShown = m_palette->ToolWin() != nullptr;
    if (const auto* invoice = dynamic_cast<const Invoice*>(report.get()))
        state.invoiceDirty = invoice->Dirty() && !m_invoice->InvoiceSaved();
    ReportMenuEnabling::Result result = ReportMenuEnabling::Compute(state);
    // A dialog not installed keeps its item off.
    if (!m_layout->TextFormat().ReportFontDialog)
        result.items[QStringLiteral("ReportFontSize")].enabled = false;
    if (!m_layout->TextFormat().LayoutOptionsDialog)
        result.items[QStringLiteral("ReportLayoutOptions")].enabled = false;
    if (!ReportOptionsDialog && !DefaultReportOptionsDialog)
        result.items[QStringLiteral("ReportReportOptions")].enabled = false;
    return result;
}

// --- Preview and editing -----------------------------------------------------------

bool ReportWinController::SetEditMode(bool edit)
{
    return Trail("ReportWin.SetEditMode", [&] {
        if (edit && m_isExistingInvoice)
            return false;
        m_layout->Selection().MakeUnnudgeable();
        const std::shared_ptr<ReportControl> report = Report();
        if (edit) {
            // Totals still being summed come in first: the page they would
            // rebuild later is the one being edited.
            if (!SettleSums())
                return false;
            // A layout changed outside editing starts afresh: what it holds
            // now is what a revert puts back.
            if (Dirty())
                MakeClean();
            if (report)
                m_editStart = ReportSettings::Of(*report);
            m_editMode = true;
            m_output->DeletePreviewFile();
            RefreshReport();
            if (Prefs::BoolPrefs(Prefs::kToolPaletteWanted))
                m_palette->ShowToolPalette(true);
            return true;
        }
        if (!m_editMode)
            return true;
        // Edits not yet in the layout would be lost to the rebuild.
        m_layout->WriteBack().FlushPendingEdits();
        if (Dirty()) {
            switch (SavePrompt(true)) {
            case SaveOutcome::Kept:
                // Nothing was saved and nothing given up: editing goes on.
                return false;
            case SaveOutcome::NotSaved:
                CleanUpLayoutEdits();
                break;
            case SaveOutcome::Saved:
                break;
            }
        }
        m_editMode = false;
        m_layout->Frame().ShowPrintMargin(false);
        // The window's own close of the palette: still wanted next time.
        if (m_palette->ToolWin()) {
            m_palette->ShowToolPalette(false);
            Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = true;
        }
        RefreshReport();
        m_layout->Frame().ShowPrintMargin(true);
        m_editStart.reset();
        emit StateChanged();
        return true;
    });
}

namespace {

// The top of a grid with its heading: its body fields and their labels
// stand above its rows.
int headingTop(const ReportGrid& grid)
{
    int top = grid.Top();
    for (const TextRect* field : grid.BodyFlds()) {
        if (!field)
            continue;
        top = std::min(top, field->Top());
        if (const LabelText* label = field->GetFieldLabel())
            top = std::min(top, label->Top());
    }
    return top;
}

} // namespace

void ReportWinController::FitGridsToBody()
{
    // On the page being edited the body holds what page 1 holds when it
    // prints: the printer lays page 1 out and the grids show the rows it
    // placed there, each no lower than the body's foot. The preview shows
    // every page.
    const int bottom = m_page->body.Bottom();
    PDFReportPrinter::FirstPageReach reach;
    const std::shared_ptr<ReportControl> report = Report();
    if (m_editMode && report)
        reach = PDFReportPrinter(*report, m_build->FirstPageModel()).LayOutFirstPage();
    // Where the first line that page 1 does not hold begins on this page.
    int cut = std::numeric_limits<int>::max();
    // GetGridCount is the last grid's index.
    for (int n = 0; n <= m_build->GetGridCount(); ++n) {
        const ReportGrid* grid = m_build->GetNthGrid(n);
        if (!grid)
            continue;
        const bool held = reach.grid < 0 || n < reach.grid;
        const int rows = held ? -1 : n == reach.grid && reach.headed ? reach.rows : 0;
        for (TextColumn* column : grid->Columns()) {
            if (!column)
                continue;
            column->SetShownHeight(m_editMode ? std::max(1, bottom - column->Top()) : 0);
            column->SetShownRows(m_editMode ? rows : -1);
            if (n != reach.grid)
                continue;
            int top = column->Top();
            for (int row = 1; row <= std::min(rows, column->RowCount()); ++row)
                top += column->RowHeight(row);
            if (reach.headed)
                cut = std::min(cut, top);
        }
        // A grid page 1 does not head goes to page 2 whole, its heading
        // (body fields and their labels) with it, as the printer keeps a
        // heading with the rows it heads.
        if (n == reach.grid && !reach.headed)
            cut = std::min(cut, headingTop(*grid));
    }
    // So do the body's other lines (group heads, subtotals and their
    // rules): one reaching past the foot, or below the last line page 1
    // holds, is not drawn while editing. Only the drawing changes; what
    // prints is untouched.
    for (QGraphicsItem* graphic : m_page->Scene().items()) {
        auto* item = dynamic_cast<DrawRect*>(graphic);
        if (!item || qobject_cast<TextColumn*>(item))
            continue;
        const LayoutSection section = item->GetSection();
        if (section != LayoutSection::Body && section != LayoutSection::Subtotal)
            continue;
        const bool past = m_editMode && (bottom < item->Top() + item->Height() || cut <= item->Top());
        item->setOpacity(past ? 0.0 : 1.0);
    }
}

bool ReportWinController::CleanUpLayoutEdits()
{
    return Trail("ReportWin.CleanUpLayoutEdits", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        if (!m_editStart) {
            Globals::CurrentPrompter().Beep();
            return false;
        }
        // A copy: the same state can be put back again after later edits.
        m_editStart->ApplyTo(*report);
        m_history->Reset(*m_editStart);
        return true;
    });
}

void ReportWinController::HandleReportOptionsSelection()
{
    Trail("ReportWin.HandleReportOptionsSelection", [&] {
        m_layout->Selection().MakeUnnudgeable();
        emit ScrollToZero();
        const std::shared_ptr<ReportControl> report = Report();
        const OptionsDialog& dialog = ReportOptionsDialog ? ReportOptionsDialog : DefaultReportOptionsDialog;
        if (!report || !dialog)
            return;
        const bool written = m_ignore.RaisedWhile([&] { return dialog(*report, m_view.DialogParent()); });
        if (written) {
            // A column just added has no values in the groups already
            // gathered: the report gathers its data again, into this window.
            if (report->IsInvoice()) {
                RefreshReport();
            } else {
                CloseReport();
                report->RefreshReport(report->IsPreview());
            }
            RecordLayoutChange();
        }
    });
}

// --- Layout editing -------------------------------------------------------------------

void ReportWinController::Undo()
{
    Trail("ReportWin.EditUndo", [&] {
        m_layout->Selection().MakeUnnudgeable();
        if (m_history->CanUndo())
            m_history->Undo();
        emit StateChanged();
    });
}

void ReportWinController::Redo()
{
    Trail("ReportWin.EditRedo", [&] {
        m_layout->Selection().MakeUnnudgeable();
        if (m_history->CanRedo())
            m_history->Redo();
        emit StateChanged();
    });
}

// --- Contextual menus ------------------------------------------------------------

// --- Teardown and state ------------------------------------------------------------

void ReportWinController::CloseReport()
{
    Trail("ReportWin:CloseReport", [&] {
        if (m_build->GetGridCount() > 50)
            Globals::ShowStatus(QStringLiteral("Cleaning up report"));
        m_editor->ClearSelection();
        // Every item the build made goes: the next build starts from an
        // empty page.
        m_build->ClearPage();
        m_layout->Frame().CloseFrameAids();
        // The marker goes with the page it marks.
        delete m_layout->Frame().PrintMargin();
        m_specs = {0, 0};
        Globals::CloseStatus();
    });
}

void ReportWinController::MarkLayoutChanged()
{
    Trail("ReportWin.MarkLayoutChanged", [&] { m_history->MarkChanged(); });
}

bool ReportWinController::Dirty() const
{
    return !m_history->IsClean();
}

void ReportWinController::RecordLayoutChange()
{
    // The change is one undo step; the modified mark follows the history.
    const std::shared_ptr<ReportControl> report = Report();
    if (report && m_historyStarted)
        m_history->Record(ReportSettings::Of(*report));
}

void ReportWinController::MakeClean()
{
    Trail("ReportWin.MakeClean", [&] {
        // What the layout now holds counts as saved.
        if (const std::shared_ptr<ReportControl> report = Report(); report && m_historyStarted)
            m_history->Record(ReportSettings::Of(*report));
        m_history->SetClean();
    });
}

void ReportWinController::RefreshReport()
{
    Trail("ReportWin.RefreshReport", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        const ReportGroups data = m_data;
        CloseReport();
        BuildReport(data, true, true);
    });
}

bool ReportWinController::TemplateNameAllowed(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
    }
    QString file = name;
    if (!file.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        file += QLatin1String(".xml");
    return file.size() <= kTemplateNameMaxLength + 4 && file.toUtf8().size() <= 255;
}

std::optional<QString> ReportWinController::GetTemplateFile()
{
    return Trail("ReportWin:GetTemplateFile", [&]() -> std::optional<QString> {
        QString typed;
        for (;;) {
            const QString folder = Globals::GetReportTemplateFolder();
            // A template folder that cannot be made is named with why; with
            // no support folder (told already) there is none to name.
            const QString folderCause = folder.isEmpty() ? QString() : makeTemplateFolder(folder);
            if (folder.isEmpty() || !folderCause.isEmpty()) {
                const PromptFlag::Raised promptUp(m_ignore);
                const QString text =
                    folder.isEmpty()
                        ? templateProblemText() + QStringLiteral(" There is no report template folder without the "
                                                                 "support folder. Nothing was saved.")
                        : WriteFailure::Text(templateProblemText(),
                                             {{QStringLiteral("report template folder"), folder}}, folderCause,
                                             QStringLiteral("Nothing was saved."));
                Globals::myAlert(text, true, QStringLiteral("ReportWin:GetTemplateFile"), -1);
                return std::nullopt;
            }
            // The field keeps what is typed: a character a file name cannot
            // hold is told below, never dropped unseen.
            typed = m_ignore.RaisedWhile([&] {
                return Globals::Ask(QStringLiteral("Please name this report layout template."), typed, false,
                                    QString(), kTemplateNameMaxLength, m_view.DialogParent());
            });
            if (typed.isEmpty())
                return std::nullopt;
            const QString answer = SavedNames::FileName(typed);
            if (!TemplateNameAllowed(answer)) {
                Globals::MyAlert(QStringLiteral("\"%1\" cannot be the name of a report layout template: it must be "
                                                "one file name, without \":\", \"/\" or \"\\\".")
                                     .arg(typed),
                                 true);
                continue;
            }
            const bool agreed = m_ignore.RaisedWhile(
                [&] { return SavedNames::AgreeToFileName(typed, answer, QStringLiteral("report layout template")); });
            if (!agreed)
                continue;
            QString name = answer;
            if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
                name += QLatin1String(".xml");
            const QString path = QDir(folder).filePath(name);
            // The name is one file of the folder, never a path out of it: a
            // link of that name that leads elsewhere is refused, as the save
            // would follow it.
            const QString landing = landingOf(path);
            const QString inside = QDir(folder).canonicalPath();
            if (landing.isEmpty() || inside.isEmpty() ||
                QFileInfo(QFileInfo(landing).absolutePath()).canonicalFilePath() != inside) {
                const QString why =
                    landing.isEmpty()
                        ? QStringLiteral("the name is a link whose chain of links does not end")
                        : QStringLiteral("the name is a link to \"%1\", outside the report template folder \"%2\"")
                              .arg(QDir::toNativeSeparators(landing), QDir::toNativeSeparators(folder));
                Globals::MyAlert(WriteFailure::Text(templateProblemText(),
                                                    {{QStringLiteral("report layout template"), path}}, why,
                                                    QStringLiteral("Nothing was saved.")),
                                 true);
                return std::nullopt;
            }
            if (QFileInfo::exists(path)) {
                const PromptFlag::Raised promptUp(m_ignore);
                Globals::myAlert(QStringLiteral("You already have a report named \"%1\"!").arg(answer), true,
                                 QStringLiteral("ReportWin:GetTemplateFile"), -1);
                continue;
            }
            return path;
        }
    });
}

bool ReportWinController::CancelClose()
{
    return Trail("ReportWin.CancelClose", [&] {
        m_isClosing = true;
        bool refuse = false;
        bool layoutGivenUp = false;
        // A changed layout is saved, given up or kept open as the user says;
        // a save that did not happen keeps the window open.
        if (Dirty() && m_view.IsShown() && !m_isExistingInvoice && Report()) {
            const int answer = m_ignore.RaisedWhile([&] {
                return Globals::SaveConfirm(QStringLiteral("Do you want to save changes to this report template?"),
                                            QString(), m_view.DialogParent());
            });
            if (answer == Prompter::kSave)
                refuse = !SaveCurrentTemplate();
            else if (answer == Prompter::kDiscard)
                layoutGivenUp = true;
            else
                refuse = true;
        }
        // An invoice with unsaved changes is saved or its lines removed, and
        // its answer may still keep the window open; a window the user
        // already kept open is not asked about its invoice.
        if (!refuse) {
            if (const std::optional<bool> invoiceAnswer = m_invoice->InvoiceCloseAnswer())
                refuse = *invoiceAnswer;
        }
        // A window kept open by the invoice's answer keeps its layout changes
        // as well.
        if (layoutGivenUp && !refuse)
            MakeClean();
        if (refuse)
            m_isClosing = false;
        return refuse;
    });
}

void ReportWinController::Close()
{
    Trail("ReportWin.Close", [&] {
        if (std::exchange(m_closed, true))
            return;
        // Totals still being summed are no longer wanted.
        stopWatchingSums();
        for (const auto& group : std::as_const(m_data)) {
            if (group && group->PendingSums)
                group->PendingSums->Stop();
        }
        // And those of the groups gathered behind the first pages.
        if (const std::shared_ptr<ReportControl> report = Report()) {
            for (const auto& group : report->ShownGroups()) {
                if (group && group->PendingSums)
                    group->PendingSums->Stop();
            }
        }
        m_palette->CloseToolPaletteForClose();
        if (m_layout->TextFormat().DefaultFontDict()) {
            Prefs::BytePrefs(Prefs::kReportTextSize) = m_layout->TextFormat().DefaultFontDict()->FontSize;
            Prefs::StringPrefs(Prefs::kReportTextFont) = m_layout->TextFormat().DefaultFontDict()->TextFont;
            Prefs::BytePrefs(Prefs::kReportFieldSize) = m_layout->TextFormat().DefaultFontDict()->FieldSize;
            Prefs::StringPrefs(Prefs::kReportFieldFont) = m_layout->TextFormat().DefaultFontDict()->FieldFont;
            Prefs::BytePrefs(Prefs::kReportTitleSize) = m_layout->TextFormat().DefaultFontDict()->TitleSize;
            Prefs::StringPrefs(Prefs::kReportTitleFont) = m_layout->TextFormat().DefaultFontDict()->TitleFont;
            Prefs::BytePrefs(Prefs::kReportTextLeading) = m_layout->TextFormat().DefaultFontDict()->ColumnTextLeading;
        }
        m_output->DeletePreviewFile();
        const std::shared_ptr<ReportControl> report = Report();
        const bool showedInvoice = report && report->IsInvoice();
        if (report)
            modReport::RemoveReportDictEntry(m_reportID);
        CloseReport();
        if (showedInvoice)
            InvoiceWinReturn::InvoiceReportClosed(m_invoice->CloseInvoiceWin());
    });
}
