#include "reports/window/ReportWinController.h"
#include "core/PageSetupText.h"
#include "reports/engine/FieldId.h"

#include "reports/window/PreviewRenderJob.h"
#include "reports/window/ToolPaletteWin.h"

#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceWinReturn.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportGridSet.h"
#include "reports/engine/modReport.h"
#include "core/UtilitiesFiles.h"
#include "reports/output/PDFReportPrinter.h"
#include "reports/output/ReportPDFFinisher.h"
#include "reports/output/PrintModelBuilder.h"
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

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPdfDocument>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// The longest name a template may be given, its ".xml" included.
constexpr int kTemplateNameMaxLength = 249;

// The page a page setup text describes; nothing for a text this program
// cannot read.
std::optional<QPageLayout> reportWinPageOf(const QString& setupText)
{
    QPageLayout layout;
    if (!PageSetupText::ToLayout(setupText, layout) || layout.fullRectPoints().height() <= 0)
        return std::nullopt;
    return layout;
}

} // namespace

ReportWinController::ReportWinController(int reportID, ReportWinView& view, QObject* parent)
    : QObject(parent), m_reportID(reportID), m_view(view), m_page(std::make_unique<ReportPage>()),
      m_build(std::make_unique<ReportPageBuild>(*m_page, reportID))
{
    m_build->MakeDirty = [this] { RecordLayoutChange(); };
    Ignore.OnChange([this](bool promptUp) { paletteForPrompt(promptUp); });
    m_history = std::make_unique<LayoutHistory>([this](const LayoutState& state) {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return state;
        m_editor->ClearSelection();
        state.ApplyTo(*report);
        RefreshReport();
        return LayoutState::Take(*report);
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
    m_build->OverlayHook = [this](DrawRect* item) { makeOverlay(item); };
    m_build->LogoHook = [this](LogoCanvas* logo) { LogoMade(logo); };
    connect(m_editor.get(), &ToolboxItemWindow::KeyDown, this,
            [this](int key, const QString&, Qt::KeyboardModifiers modifiers, bool* handled) {
                nudgeSelection(key, modifiers, handled);
            });
    connect(m_editor.get(), &ToolboxItemWindow::HandleDelete, this,
            [this](QList<Overlay*>* overlays) { handleDelete(overlays); });
    connect(m_editor.get(), &ToolboxItemWindow::MouseCheck, this, [this](int x, int y, bool* notForSelection) {
        // Presses on the body and outside the page belong to no selection,
        // nor do any on a saved invoice.
        const QString section = SectionAt(QPointF(x, y));
        *notForSelection = isExistingInvoice || (section != QLatin1String("H") && section != QLatin1String("F"));
    });
    connect(m_editor.get(), &ToolboxItemWindow::DropObject, this,
            [this](const QString& tool, const QPointF& at, Overlay** created) {
                if (DropTool(tool, at))
                    *created = droppedOverlay();
            });
    m_build->PictureFileChooser = [this] {
        const PromptFlag::Raised promptUp(Ignore);
        const QString file = Utilities::GetOpenFile(
            QStringLiteral("Picture"), QStringLiteral("Please locate the graphics file to display in this print layout."));
        return file;
    };
}

ReportWinController::~ReportWinController()
{
    dropRestOfPreview();
    // The build's grids and items belong to the page: they go first.
    m_editor.reset();
    m_build.reset();
    m_page.reset();
    if (!m_previewFile.isEmpty())
        QFile::remove(m_previewFile);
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
        m_data = data;
        // The layout as the window first shows it is the unchanged one.
        if (!m_historyStarted) {
            if (const std::shared_ptr<ReportControl> report = Report()) {
                m_history->Reset(LayoutState::Take(*report));
                m_historyStarted = true;
            }
        }
        BuildPage();
        if (const std::shared_ptr<ReportControl> report = Report())
            ShowBackgroundPDF(report->BackgroundFile);
        ReportPageBuild& build = *m_build;
        build.AddDrawObjects();
        build.BuildColumnLabelsAndTabs();
        build.AddHeaderFooterFields();
        build.MakeTitle();
        build.BuildDataGrids(data);
        build.AddTotalFields();
        ShowPrintMargin(true);
        // The page frame's editing aids: tab stop drags, boundaries, guides.
        ConnectTabStops();
        ShowBoundaries();
        if (EditMode && !isExistingInvoice && Prefs::BoolPrefs(Prefs::kShowGuidelines))
            ShowGuides(true);
        else
            dropGuides();
        fitGridsToBody();
        emit PageFrameChanged();
        ConnectPageItemEvents();
        m_editor->SetEditMode(EditMode && !isExistingInvoice);
        for (const QPointer<TabMover>& tab : std::as_const(build.ColumnTabs)) {
            if (tab)
                tab->SetVisible(EditMode && !isExistingInvoice);
        }
        bool previewShown = false;
        if (EditMode) {
            if (render)
                m_view.ShowWindow();
        } else if (render) {
            // A preview that could not be loaded has closed the window: the
            // build ends there.
            previewShown = RenderPreview();
            if (!previewShown && m_closed)
                return;
            Globals::CloseStatus();
        }
        m_view.SetEditLayoutEnabled(!isExistingInvoice);
        if (const std::shared_ptr<ReportControl> report = Report(); report && report->IsInvoice())
            ShowInvoiceMenu(true);
        if (show)
            m_view.ShowWindow();
        else
            PrintReport();
        m_view.ShowPreview(!EditMode);
        emit StateChanged();
    });
}

void ReportWinController::BuildPage()
{
    Trail("ReportWin:BuildPage", [&] {
        GetPageSpecs();
        ReportPageBuild& build = *m_build;
        build.EditMode = EditMode;
        build.isExistingInvoice = isExistingInvoice;
        build.WindowHeight = m_view.WindowHeight();
        build.Specs = m_specs;
        build.BuildPage();
        if (!Report())
            return;
        m_view.SetTitle(WindowTitleShown());
        Globals::CloseStatus();
    });
}

void ReportWinController::GetPageSpecs()
{
    Trail("ReportWin:GetPageSpecs", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        std::optional<QPageLayout> layout = reportWinPageOf(report->PageSetupString);
        if (!layout) {
            // A page this program cannot read gives way to the default page,
            // which the layout keeps from now on.
            layout = PDFReportPrinter::PageLayout(QString());
            report->PageSetupString = PageSetupText::FromLayout(*layout);
        }
        const QRectF full = layout->fullRectPoints();
        m_specs = {PDFReportPrinter::Whole(full.width()), PDFReportPrinter::Whole(full.height())};
    });
}

ReportPrintModel ReportWinController::FieldDict() const
{
    return m_build->PrintModel();
}

bool ReportWinController::RenderPreview()
{
    return Trail("ReportWin.RefreshPreview", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        dropRestOfPreview();
        QApplication::setOverrideCursor(Qt::WaitCursor);
        ReportPrintModel model = FieldDict();
        // The first pages show at once; a longer report goes on rendering
        // behind them, so a long report is read while it is still made.
        PDFReportPrinter printer(*report, model);
        printer.SetBackground(report->BackgroundFile, report->BackgroundOnFirstPageOnly);
        printer.SetPageLimit(kFirstPreviewPages);
        const QString file = printer.PrintDoc();
        QApplication::restoreOverrideCursor();
        if (file.isEmpty() || !PreviewInit(file))
            return false;
        if (printer.Truncated()) {
            auto rest = std::make_unique<PDFReportPrinter>(*report, std::move(model));
            rest->SetBackground(report->BackgroundFile, report->BackgroundOnFirstPageOnly);
            m_restOfPreview = std::make_unique<PreviewRenderJob>(std::move(rest), report);
            connect(m_restOfPreview.get(), &PreviewRenderJob::Done, this, [this] {
                TrailHandler("ReportWin.RestOfPreview", [&] { restOfPreviewDone(); });
            });
            m_view.SetPreviewPending(true);
            m_restOfPreview->Start();
        }
        return true;
    });
}

void ReportWinController::FinishPreview()
{
    Trail("ReportWin.FinishPreview", [&] {
        if (!m_restOfPreview)
            return;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_restOfPreview->Wait();
        QApplication::restoreOverrideCursor();
        restOfPreviewDone();
    });
}

void ReportWinController::restOfPreviewDone()
{
    if (!m_restOfPreview)
        return;
    // The job may be the sender of the signal that brought us here.
    PreviewRenderJob* job = m_restOfPreview.release();
    job->deleteLater();
    m_view.SetPreviewPending(false);
    const QString file = job->TakeFile();
    if (const std::optional<ErrorException>& error = job->Error())
        throw *error;
    if (file.isEmpty()) {
        // The first pages stay on show; what stopped the rest is told.
        if (!job->Cancelled())
            job->Printer().TellFailures();
        return;
    }
    const int page = m_view.PreviewPage();
    if (PreviewInit(file))
        m_view.ShowPreviewPage(page);
}

void ReportWinController::dropRestOfPreview()
{
    if (!m_restOfPreview)
        return;
    m_restOfPreview->Cancel();
    m_restOfPreview.reset();
    m_view.SetPreviewPending(false);
}

bool ReportWinController::PreviewInit(const QString& file)
{
    return Trail("ReportWin.PreviewInit", [&] {
        if (file.isEmpty())
            return false;
        // The file the preview showed before goes with the new one.
        if (!m_previewFile.isEmpty() && m_previewFile != file) {
            m_view.ReleasePreview();
            QFile::remove(m_previewFile);
        }
        m_previewFile = file;
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        const int pages = m_view.LoadPreview(file, report->BackgroundFile, report->BackgroundOnFirstPageOnly);
        if (pages < 1) {
            m_view.CloseWindow();
            return false;
        }
        m_pageCount = pages;
        m_build->PDFRealWidth = m_specs[0];
        emit StateChanged();
        return true;
    });
}

// --- Output ----------------------------------------------------------------------

bool ReportWinController::PrintPDFDocument()
{
    return Trail("ReportWin.PrintPDFDocument", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        // The print dialog offers every page of the report.
        FinishPreview();
        if (m_pageCount < 1)
            return false;
        const PromptFlag::Raised promptUp(Ignore);
        const bool printed =
            ReportPrintJob::Print(*report, FieldDict(), m_pageCount, report->BackgroundFile, m_view.DialogParent());
        return printed;
    });
}

void ReportWinController::PrintReport(bool beep)
{
    Trail("ReportWin.PrintReport", [&] {
        if (!PrintPDFDocument())
            Globals::MyAlert(QStringLiteral("There was a problem printing this document."), beep);
    });
}

void ReportWinController::ExportReport()
{
    Trail("ReportWin.ExportReport", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        // The groups on show are written as they stand, with the grand
        // totals they were shown with: nothing is gathered again, so entries
        // changed since neither alter the file nor end the report.
        if (report && !report->IsInvoice() && ReportExport::IsExportableType(report->RType) && report->ReportTotals) {
            // The report's own columns bring its money columns, as its
            // export from the setup does.
            const QList<FieldId> shown = ReportExport::LayoutColumns(*report);
            const QList<FieldId> columns = ReportExport::BuildExportColumnGrid(*report, nullptr, &shown);
            const QString text = ReportExport(*report, columns).Assemble(m_data, *report->ReportTotals);
            if (!text.isEmpty()) {
                report->ExportReport(QString(), text);
                return;
            }
        }
        // What the window cannot write itself (an invoice, a report type or
        // export form without rows) goes to the report's own export, which
        // tells the user why nothing is written.
        ReportPresenter* presenter = ReportPresenter::Current();
        if (report && presenter) {
            presenter->ExportReport(*report);
            return;
        }
        const PromptFlag::Raised promptUp(Ignore);
        Globals::myAlert(QStringLiteral("There is a problem exporting this report. Please try creating it from scratch "
                                        "and exporting it from the Report Setup dialog."),
                         true, QString(), -1);
    });
}

// --- Page setup ------------------------------------------------------------------

void ReportWinController::HandlePageSetup()
{
    Trail("ReportWin:HandlePageSetup", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report) {
            const PromptFlag::Raised promptUp(Ignore);
            Globals::myAlert(QStringLiteral("There is a problem working with this report."), true,
                             QStringLiteral("ReportWin:HandlePageSetup"), -1);
            return;
        }
        const QString chosen = Ignore.RaisedWhile([&] {
            return PrintDialogs::Current().PageSetup(report->PageSetupString, m_view.DialogParent());
        });
        // A cancelled dialog changes nothing: no template is written, the
        // layout stays as it was and nothing is rendered again.
        if (chosen.isEmpty() || !reportWinPageOf(chosen))
            return;
        report->PageSetupString = chosen;
        QString& stored = Prefs::StringPrefs(Prefs::kPageSetup);
        if (stored.isEmpty())
            stored = chosen;
        if (!report->BackgroundFile.isEmpty() && !CheckBackgroundOrientation()) {
            Globals::MyAlert(QStringLiteral("The background for this layout will not fit this page orientation."),
                             true);
            report->BackgroundFile.clear();
        }
        // The new page is this report's, one step of its layout's history:
        // its template sees it only when the user saves the layout.
        RecordLayoutChange();
        RefreshReport();
    });
}

bool ReportWinController::CheckBackgroundOrientation() const
{
    return Trail("ReportWin.CheckBackgroundOrientation", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || report->BackgroundFile.isEmpty())
            return true;
        QPdfDocument background;
        if (background.load(report->BackgroundFile) != QPdfDocument::Error::None || background.pageCount() < 1)
            return true;
        const QSizeF box = background.pagePointSize(0);
        if (box.isEmpty())
            return true;
        const QSizeF page = PDFReportPrinter::PageLayout(report->PageSetupString).fullRectPoints().size();
        const bool pagePortrait = page.width() <= page.height();
        const bool backgroundPortrait = box.height() >= box.width();
        return pagePortrait == backgroundPortrait;
    });
}

void ReportWinController::ClearBackground()
{
    Trail("ReportWin.ClearBackground", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        report->BackgroundFile.clear();
        RecordLayoutChange();
        RefreshReport();
    });
}

// --- Files -------------------------------------------------------------------------

bool ReportWinController::SaveCurrentTemplate()
{
    return Trail("ReportWin.SaveCurrentTemplate", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return false;
        FlushPendingEdits();
        if (report->TemplateFile.isEmpty() || !QFileInfo::exists(report->TemplateFile))
            return SaveToNewTemplate();
        if (!report->SaveReportTemplate(report->TemplateFile)) {
            // The edits are not in any file: the layout stays changed.
            const PromptFlag::Raised promptUp(Ignore);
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
        FlushPendingEdits();
        QString saved;
        if (!report->SaveReportTemplate(*file, &saved)) {
            const PromptFlag::Raised promptUp(Ignore);
            Globals::myAlert(QStringLiteral("There was a problem saving this file."), true, QString(), -1);
            return false;
        }
        report->TemplateFile = saved;
        MakeClean();
        if (EditMode && !isClosing)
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
        const int answer = Ignore.RaisedWhile([&] { return askTemplateSave(hasTemplate); });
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

namespace {

ReportWinController::TemplateQuestion& reportWinDefaultTemplateQuestion()
{
    static ReportWinController::TemplateQuestion question;
    return question;
}

ReportWinController::OptionsDialog& reportWinDefaultOptionsDialog()
{
    static ReportWinController::OptionsDialog dialog;
    return dialog;
}

} // namespace

void ReportWinController::SetDefaultTemplateSaveQuestion(TemplateQuestion question)
{
    reportWinDefaultTemplateQuestion() = std::move(question);
}

void ReportWinController::SetDefaultReportOptionsDialog(OptionsDialog dialog)
{
    reportWinDefaultOptionsDialog() = std::move(dialog);
}

int ReportWinController::AskWithTemplateSheet(QWidget* parent, bool offerNewFile)
{
    // The sheet is window-modal: the window waits for its answer.
    int answer = TemplateSaverSheet::CancelAnswer(offerNewFile);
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
    if (const TemplateQuestion& question = reportWinDefaultTemplateQuestion())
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

void ReportWinController::SavePDF()
{
    Trail("ReportWin.SavePDF", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report) {
            Globals::MyAlert(QStringLiteral("There is a problem saving as PDF."), true);
            return;
        }
        QString target = Ignore.RaisedWhile([&] {
            return Utilities::GetSaveFile(
                QStringLiteral("PDF"),
                report->IsInvoice() ? QStringLiteral("Save invoice as...") : QStringLiteral("Save report as..."),
                m_build->WindowTitle.isEmpty() ? report->Title() : m_build->WindowTitle, QStringLiteral("pdf"));
        });
        if (target.isEmpty())
            return;
        if (!target.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
            target += QLatin1String(".pdf");
        // The report is rendered again for the file, at its page's size and
        // as vectors, with its background under it; the chosen file is
        // replaced only by a whole new one.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        PDFReportPrinter printer(*report, FieldDict());
        printer.SetBackground(report->BackgroundFile, report->BackgroundOnFirstPageOnly);
        const QString rendered = printer.PrintDoc();
        QApplication::restoreOverrideCursor();
        if (rendered.isEmpty())
            return;
        QFile source(rendered);
        QSaveFile out(target);
        bool written = source.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly);
        // Copied a piece at a time: a long report is never held whole.
        while (written && !source.atEnd()) {
            const QByteArray piece = source.read(1 << 20);
            written = !piece.isEmpty() && out.write(piece) == piece.size();
        }
        written = written && out.commit();
        source.close();
        QFile::remove(rendered);
        if (!written)
            Globals::MyAlert(QStringLiteral("The PDF file \"%1\" could not be written.").arg(QFileInfo(target).fileName()),
                             true);
    });
}

void ReportWinController::SetPDFBackground()
{
    Trail("ReportWin.SetPDFBackground", [&] {
        const QString file = Ignore.RaisedWhile([&] {
            return Utilities::GetOpenFile(
                QStringLiteral("PDF"),
                QStringLiteral("Choose a PDF file to use as the background for this report layout."));
        });
        if (file.isEmpty())
            return;
        const std::shared_ptr<ReportControl> report = Report();
        if (!report)
            return;
        // Only a PDF that can be read becomes the background.
        QString why;
        if (ReportPDFFinisher::ReadBackground(file, &why).isEmpty()) {
            Globals::MyAlert(
                QStringLiteral("The background PDF \"%1\" could not be read: %2.").arg(QFileInfo(file).fileName(), why),
                true);
            return;
        }
        const QString before = report->BackgroundFile;
        report->BackgroundFile = file;
        if (!CheckBackgroundOrientation()) {
            report->BackgroundFile = before;
            Globals::MyAlert(QStringLiteral("The image in this file is the wrong page orientation for this layout."), true);
            return;
        }
        RecordLayoutChange();
        RefreshReport();
    });
}

// --- Layout commands ----------------------------------------------------------------

ReportMenuEnabling::Result ReportWinController::MenuStates(int currentPage, int pageCount) const
{
    ReportMenuEnabling::State state;
    state.editMode = EditMode;
    state.dirty = Dirty();
    state.undoCount = m_history->CanUndo() ? 1 : 0;
    state.isExistingInvoice = isExistingInvoice;
    state.currentPage = std::max(1, currentPage);
    state.pageCount = std::max(1, pageCount);
    const std::shared_ptr<ReportControl> report = Report();
    ReportMenuEnabling::ReadReport(state, report.get());
    ReportMenuEnabling::ReadPrefs(state);
    state.toolPaletteShown = m_toolWin != nullptr;
    if (const auto* invoice = dynamic_cast<const Invoice*>(report.get()))
        state.invoiceDirty = invoice->Dirty() && !m_invoiceSaved;
    ReportMenuEnabling::Result result = ReportMenuEnabling::Compute(state);
    // A dialog not installed keeps its item off.
    if (!ReportFontDialog)
        result.items[QStringLiteral("ReportFontSize")].enabled = false;
    if (!LayoutOptionsDialog)
        result.items[QStringLiteral("ReportLayoutOptions")].enabled = false;
    if (!ReportOptionsDialog && !reportWinDefaultOptionsDialog())
        result.items[QStringLiteral("ReportReportOptions")].enabled = false;
    return result;
}

// --- Preview and editing -----------------------------------------------------------

bool ReportWinController::SetEditMode(bool edit)
{
    return Trail("ReportWin.SetEditMode", [&] {
        if (edit && isExistingInvoice)
            return false;
        MakeUnnudgeable();
        const std::shared_ptr<ReportControl> report = Report();
        if (edit) {
            // A layout changed outside editing starts afresh: what it holds
            // now is what a revert puts back.
            if (Dirty())
                MakeClean();
            if (report)
                m_editStart = LayoutState::Take(*report);
            EditMode = true;
            DeletePreviewFile();
            RefreshReport();
            if (Prefs::BoolPrefs(Prefs::kToolPaletteWanted))
                ShowToolPalette(true);
            return true;
        }
        if (!EditMode)
            return true;
        // Edits not yet in the layout would be lost to the rebuild.
        FlushPendingEdits();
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
        EditMode = false;
        ShowPrintMargin(false);
        // The window's own close of the palette: still wanted next time.
        if (m_toolWin) {
            ShowToolPalette(false);
            Prefs::BoolPrefs(Prefs::kToolPaletteWanted) = true;
        }
        RefreshReport();
        ShowPrintMargin(true);
        m_editStart.reset();
        emit StateChanged();
        return true;
    });
}

bool ReportWinController::ShowBackgroundPDF(const QString& file)
{
    return Trail("ReportWin.ShowBackgroundPDF", [&] {
        m_sheet->SetPage(QSizeF(m_specs[0], m_specs[1]));
        m_sheet->setVisible(EditMode);
        // A missing file or one that is no PDF leaves the sheet plain.
        return m_sheet->SetBackground(file);
    });
}

void ReportWinController::fitGridsToBody()
{
    // On the page being edited the body's rows end at the body's foot, as
    // the page shows them when printed; the preview shows every page.
    const int bottom = m_page->body.Bottom();
    for (int n = 0; n < m_build->GetGridCount(); ++n) {
        const ReportGrid* grid = m_build->GetNthGrid(n);
        if (!grid)
            continue;
        for (TextColumn* column : grid->Columns()) {
            if (column)
                column->SetShownHeight(EditMode ? std::max(1, bottom - column->Top()) : 0);
        }
    }
    // So do the body's other lines (group heads, subtotals and their
    // rules): one reaching past the foot is not drawn while editing. Only
    // the drawing changes; what prints is untouched.
    for (QGraphicsItem* graphic : m_page->Scene().items()) {
        auto* item = dynamic_cast<DrawRect*>(graphic);
        if (!item || qobject_cast<TextColumn*>(item))
            continue;
        const QString section = item->GetSection();
        if (section != QLatin1String("B") && section != QLatin1String("S"))
            continue;
        const bool past = EditMode && bottom < item->Top() + item->Height();
        item->setOpacity(past ? 0.0 : 1.0);
    }
}

bool ReportWinController::SectionCheck(Overlay* overlay)
{
    return Trail("ReportWin.SectionCheck", [&] {
        DrawRect* item = overlay ? overlay->ChildControl() : nullptr;
        if (!item)
            return false;
        const QString section = item->GetSection();
        QRect frame = overlay->Rect();
        if (section == QLatin1String("H") && m_page->header.Bottom() < item->Top() + item->Height()) {
            // Back inside the header: the item ends 5 points above its foot.
            frame.moveTop(m_page->header.Bottom() - frame.height());
        } else if (section == QLatin1String("F") && item->Top() < m_page->footer.Top) {
            // Back inside the footer: the item starts 5 points below its top.
            frame.moveTop(m_page->footer.Top);
        } else {
            return false;
        }
        Globals::CurrentPrompter().Beep();
        overlay->SetRect(frame);
        overlay->Update();
        return true;
    });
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

bool ReportWinController::RefreshPreview()
{
    return Trail("ReportWin.RefreshPreview", [&] {
        ShowVisibleText();
        return RenderPreview();
    });
}

void ReportWinController::HandleReportOptionsSelection()
{
    Trail("ReportWin.HandleReportOptionsSelection", [&] {
        MakeUnnudgeable();
        emit ScrollToZero();
        const std::shared_ptr<ReportControl> report = Report();
        const OptionsDialog& dialog = ReportOptionsDialog ? ReportOptionsDialog : reportWinDefaultOptionsDialog();
        if (!report || !dialog)
            return;
        const bool written = Ignore.RaisedWhile([&] { return dialog(*report, m_view.DialogParent()); });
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

void ReportWinController::MakeUnnudgeable()
{
    m_editor->ClearSelection();
    m_editor->NudgeableOverlay = nullptr;
}

// --- Layout editing -------------------------------------------------------------------

void ReportWinController::makeOverlay(DrawRect* item)
{
    // An item framed already keeps its one frame.
    if (!item || item->MyOverlay())
        return;
    Overlay* overlay = Overlay::NewFor(item, EditMode && !isExistingInvoice);
    if (!overlay)
        return;
    connect(item, &DrawRect::UpdateSpec, this, [this, item] {
        // A label lives in its field's row; a repositionable one (the body
        // labels dragged together) in none.
        if (auto* label = qobject_cast<LabelText*>(item)) {
            TextRect* field = label->myField();
            if (label->Repositionable || !field)
                return;
            label->NeedsUpdate = false;
            label->Dirty = false;
            WriteBack(field);
        } else {
            WriteBack(item);
        }
        RecordLayoutChange();
    });
    connectOverlayEvents(overlay, item);
}

void ReportWinController::WriteBack(DrawRect* item)
{
    Trail("ReportWin.UpdateFldArray", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!report || !item || qobject_cast<LabelText*>(item))
            return;
        auto* text = qobject_cast<TextRect*>(item);
        if (text && item->ID == Id(FieldId::Title)) {
            LayoutWriteBack::RecordTitle(*report, *text);
        } else if (text) {
            // Only fields the layout has: grid headings and subtotals live
            // elsewhere.
            FieldSpec* field = report->Layout().Field(item->ID);
            if (!field)
                return;
            LayoutWriteBack::RecordField(*field, *text, m_page->footer.Top);
        } else {
            for (DrawItemSpec& drawn : report->Layout().drawItems) {
                if (!drawn.id.Is(item->ID))
                    continue;
                LayoutWriteBack::RecordDrawItem(drawn, *item, m_page->footer.Top);
                break;
            }
        }
        item->Dirty = false;
    });
}

QString ReportWinController::SectionAt(const QPointF& at) const
{
    return m_build->GetPageSection(int(at.x()), int(at.y()));
}

void ReportWinController::nudgeSelection(int key, Qt::KeyboardModifiers modifiers, bool* handled)
{
    if (!EditMode || isExistingInvoice)
        return;
    const QList<Overlay*> selected = m_editor->SelectedOverlays();
    if (selected.isEmpty())
        return;
    if (key == Qt::Key_Enter || key == Qt::Key_Return) {
        m_editor->ClearSelection();
        return;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return;
    const ReportPage& page = *m_page;
    for (Overlay* overlay : selected) {
        DrawRect* item = overlay->ChildControl();
        const bool footer = item && item->GetSection() == QLatin1String("F");
        const QRect container = footer ? QRect(0, page.footer.Top, m_specs[0], page.footer.Height)
                                       : QRect(0, page.header.Top, m_specs[0], page.header.Height);
        overlay->NudgeMe(key, &container, modifiers);
    }
    // The palette shows the place the arrows reached.
    Overlay* shown = m_editor->NudgeableOverlay && m_editor->NudgeableOverlay->Selected()
                         ? m_editor->NudgeableOverlay.data()
                         : selected.last();
    emit m_editor->ShowCoordinates(shown);
    *handled = true;
}

void ReportWinController::handleDelete(QList<Overlay*>* overlays)
{
    const std::shared_ptr<ReportControl> report = Report();
    if (!EditMode || !report) {
        overlays->clear();
        return;
    }
    bool refused = false;
    bool removed = false;
    for (qsizetype i = overlays->size() - 1; i >= 0; --i) {
        DrawRect* item = overlays->at(i)->ChildControl();
        if (!item || !item->Deletable) {
            overlays->removeAt(i);
            refused = true;
            continue;
        }
        removed = DoDrawItemDelete(overlays->at(i)) || removed;
    }
    // One change for the whole deletion.
    if (removed)
        RecordLayoutChange();
    if (refused)
        Globals::CurrentPrompter().Beep();
}

void ReportWinController::Undo()
{
    Trail("ReportWin.EditUndo", [&] {
        MakeUnnudgeable();
        if (m_history->CanUndo())
            m_history->Undo();
        emit StateChanged();
    });
}

void ReportWinController::DoDelete()
{
    Trail("ReportWin.EditClear", [&] {
        m_editor->DoDelete();
        m_editor->ClearSelection();
        emit StateChanged();
    });
}

bool ReportWinController::DropTool(const QString& tool, const QPointF& at)
{
    return Trail("ReportWin.DropObject", [&] {
        const std::shared_ptr<ReportControl> report = Report();
        if (!EditMode || isExistingInvoice || !report)
            return false;
        const QString section = SectionAt(at);
        if (section.isEmpty()) {
            Globals::CurrentPrompter().Beep();
            return false;
        }
        if (section == QLatin1String("B")) {
            const PromptFlag::Raised promptUp(Ignore);
            Globals::MyAlert(QStringLiteral("Items can only be added to the report header or footer."));
            return false;
        }
        const bool footer = section == QLatin1String("F");
        const int left = int(at.x());
        // A footer item's top is kept below the footer's top.
        const int top = int(at.y()) - (footer ? m_page->footer.Top : 0);
        const LayoutSection part = footer ? LayoutSection::Footer : LayoutSection::Header;
        m_dropped = {};
        if (DrawItemTemplates::IsTextItemTool(tool)) {
            const int id = footer ? m_build->NextCustomFooterFieldID() : m_build->NextCustomHeaderFieldID();
            m_dropped = {id, true};
            report->Layout().fields.append(DrawItemTemplates::NewTextItem(id, std::max(1, left), std::max(1, top), part,
                                                                          report->TextFont, report->FontSize));
        } else {
            const std::optional<DrawItemSpec> item = DrawItemTemplates::NewDrawItem(
                tool, m_build->GetNextDrawItemID(), std::max(0, left), std::max(0, top), part);
            if (!item) {
                Globals::CurrentPrompter().Beep();
                return false;
            }
            report->Layout().drawItems.append(*item);
            m_dropped = {item->id.Text().toInt(), false};
        }
        RecordLayoutChange();
        RefreshReport();
        return true;
    });
}

Overlay* ReportWinController::droppedOverlay() const
{
    if (m_dropped.id == 0)
        return nullptr;
    if (m_dropped.text) {
        for (const QList<TextRect*>& fields : {m_page->HeaderFields(), m_page->FooterFields()})
            for (TextRect* field : fields)
                if (field && field->ID == m_dropped.id)
                    return field->MyOverlay();
        return nullptr;
    }
    for (int n = 0; n < m_page->GetDrawItemCount(); ++n)
        if (DrawRect* item = m_page->GetNthDrawItem(n); item && item->ID == m_dropped.id)
            return item->MyOverlay();
    return nullptr;
}

// --- Contextual menus ------------------------------------------------------------

HCMenu* ReportWinController::ChooseFromMenu(HCMenu& menu)
{
    const PromptFlag::Raised promptUp(Ignore);
    HCMenu* chosen = MenuChooser ? MenuChooser(menu) : menu.Open(QCursor::pos(), m_view.DialogParent());
    return chosen;
}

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
        closeFrameAids();
        // The marker goes with the page it marks.
        delete m_printMargin.data();
        m_specs = {0, 0};
        Globals::CloseStatus();
    });
}

void ReportWinController::DeletePreviewFile()
{
    Trail("ReportWin.DeletePreviewFile", [&] {
        dropRestOfPreview();
        if (m_previewFile.isEmpty())
            return;
        m_view.ReleasePreview();
        QFile::remove(m_previewFile);
        m_previewFile.clear();
        m_pageCount = 0;
    });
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
        m_history->Record(LayoutState::Take(*report));
}

void ReportWinController::MakeClean()
{
    Trail("ReportWin.MakeClean", [&] {
        // What the layout now holds counts as saved.
        if (const std::shared_ptr<ReportControl> report = Report(); report && m_historyStarted)
            m_history->Record(LayoutState::Take(*report));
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
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.category() == QChar::Other_Control)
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
        for (;;) {
            const QString folder = Globals::GetReportTemplateFolder();
            if (folder.isEmpty() || !QDir().mkpath(folder)) {
                const PromptFlag::Raised promptUp(Ignore);
                Globals::myAlert(QStringLiteral("There is a problem saving this report layout template."), true,
                                 QStringLiteral("ReportWin:GetTemplateFile"), -1);
                return std::nullopt;
            }
            const QString answer = Ignore.RaisedWhile([&] {
                return Globals::Ask(QStringLiteral("Please name this report layout template."), QString(), false,
                                    QStringLiteral(":/\\"), kTemplateNameMaxLength, m_view.DialogParent());
            });
            if (answer.isEmpty())
                return std::nullopt;
            if (!TemplateNameAllowed(answer)) {
                Globals::MyAlert(QStringLiteral("\"%1\" cannot be the name of a report layout template: it must be "
                                                "one file name, without \":\", \"/\" or \"\\\".")
                                     .arg(answer),
                                 true);
                continue;
            }
            QString name = answer;
            if (!name.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
                name += QLatin1String(".xml");
            const QString path = QDir(folder).filePath(name);
            // The name is one file of the folder, never a path out of it.
            if (QFileInfo(path).absoluteDir() != QDir(folder)) {
                Globals::MyAlert(QStringLiteral("There is a problem saving this report layout template."), true);
                return std::nullopt;
            }
            if (QFileInfo::exists(path)) {
                const PromptFlag::Raised promptUp(Ignore);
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
        isClosing = true;
        bool refuse = false;
        bool layoutGivenUp = false;
        // A changed layout is saved, given up or kept open as the user says;
        // a save that did not happen keeps the window open.
        if (Dirty() && m_view.IsShown() && !isExistingInvoice && Report()) {
            const int answer = Ignore.RaisedWhile([&] {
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
            if (const std::optional<bool> invoiceAnswer = InvoiceCloseAnswer())
                refuse = *invoiceAnswer;
        }
        // A window kept open by the invoice's answer keeps its layout changes
        // as well.
        if (layoutGivenUp && !refuse)
            MakeClean();
        if (refuse)
            isClosing = false;
        return refuse;
    });
}

void ReportWinController::Close()
{
    Trail("ReportWin.Close", [&] {
        if (std::exchange(m_closed, true))
            return;
        CloseToolPaletteForClose();
        if (DefaultFontDict) {
            Prefs::BytePrefs(Prefs::kReportTextSize) = DefaultFontDict->FontSize;
            Prefs::StringPrefs(Prefs::kReportTextFont) = DefaultFontDict->TextFont;
            Prefs::BytePrefs(Prefs::kReportFieldSize) = DefaultFontDict->FieldSize;
            Prefs::StringPrefs(Prefs::kReportFieldFont) = DefaultFontDict->FieldFont;
            Prefs::BytePrefs(Prefs::kReportTitleSize) = DefaultFontDict->TitleSize;
            Prefs::StringPrefs(Prefs::kReportTitleFont) = DefaultFontDict->TitleFont;
            Prefs::BytePrefs(Prefs::kReportTextLeading) = DefaultFontDict->ColumnTextLeading;
        }
        DeletePreviewFile();
        const std::shared_ptr<ReportControl> report = Report();
        const bool showedInvoice = report && report->IsInvoice();
        if (report)
            modReport::RemoveReportDictEntry(m_reportID);
        CloseReport();
        if (showedInvoice)
            InvoiceWinReturn::InvoiceReportClosed(CloseInvoiceWin);
    });
}
