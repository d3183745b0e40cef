#pragma once

// The fixture of the report window tests: reports of a small data file
// opened in their windows, with scripted prompts, file choices and print
// dialogs.
#include "reports/engine/PageSetupTestSupport.h"
#include "reports/engine/SubtotalsTestFile.h"
#include "reports/output/PdfCheck.h"
#include "core/Globals.h"
#include "core/Prompter.h"
#include "core/SupportFolders.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportPresenter.h"
#include "reports/engine/modReport.h"
#include "reports/output/PreviewNavigator.h"
#include "reports/output/PreviewWinToolbarCC.h"
#include "reports/window/ReportMenuBar.h"
#include "reports/window/ReportPrintJob.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWindows.h"
#include "reports/window/items/Overlay.h"
#include "reports/window/items/SelectionRect.h"
#include "reports/window/items/ToolboxItemWindow.h"
#include "reports/window/items/ReportPage.h"
#include "reports/engine/ReportGrid.h"
#include "reports/window/ReportPageBuild.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/items/LabelText.h"
#include "reports/window/items/TextColumn.h"
#include "ui/PrintDialogs.h"
#include "core/FileChooser.h"
#include "data/OBDataBase.h"
#include "invoices/Invoice.h"
#include "support/ScriptedChooser.h"
#include <QApplication>
#include <QDir>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <utility>

namespace {

// Print and page-setup dialogs that answer at once from a script: the
// printer writes a PDF file with the range and copies scripted.
class ScriptedPrintDialogs final : public PrintDialogs {
public:
    QString pageSetup;
    int pageSetups = 0;
    bool print = true;
    QString printFile;
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;

    QString PageSetup(const QString&, QWidget*) override
    {
        ++pageSetups;
        return pageSetup;
    }
    bool Print(QPrinter& printer, QWidget*) override
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printFile);
        if (fromPage > 0) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(fromPage, toPage);
        }
        printer.setCopyCount(copies);
        return print;
    }
};

// The folder named by QM_TEST_PICTURES, else "test-pictures" here.
[[maybe_unused]] QString picturesFolder()
{
    const QString named = qEnvironmentVariable("QM_TEST_PICTURES");
    const QString folder = named.isEmpty() ? QDir::current().filePath(QStringLiteral("test-pictures")) : named;
    QDir().mkpath(folder);
    return folder;
}

class ReportWinTest : public SubtotalsTestFile {
protected:
    ReportWinTest()
    {
        Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
        Prefs::StringPrefs(Prefs::kPageSetup) = LetterPageSetup();
        ReportWindows::Install();
        auto dialogs = std::make_unique<ScriptedPrintDialogs>();
        print = dialogs.get();
        print->printFile = QDir(output.path()).filePath(QStringLiteral("printed.pdf"));
        previous = PrintDialogs::Set(std::move(dialogs));
        auto owned = std::make_unique<ScriptedChooser>();
        chooser = owned.get();
        previousChooser = Utilities::SetFileChooser(std::move(owned));
    }
    ~ReportWinTest() override
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<ReportWin*>(window)) {
                report->Controller().MakeClean();
                // An unsaved invoice would ask, and an unscripted question
                // keeps its window open.
                if (const auto invoice = std::dynamic_pointer_cast<Invoice>(report->Controller().Report()))
                    invoice->MakeClean();
            }
            window->close();
        }
        QApplication::processEvents();
        PrintDialogs::Set(std::move(previous));
        Utilities::SetFileChooser(std::move(previousChooser));
        ReportPresenter::Install(nullptr);
        modReport::SetWindowCloser(nullptr);
    }

    // The id of the file's first entry.
    int AnEntry() const
    {
        int id = 0;
        db->ForEachRow(QStringLiteral("SELECT MIN(de_ID) FROM DataEntryTable"), {}, [&](const QueryRow& row) {
            id = static_cast<int>(row.Int(0));
            return false;
        });
        return id;
    }

    // Entries on many days, so a date-ordered report runs to several pages.
    void AddEntries(int count)
    {
        for (int i = 0; i < count; ++i)
            Add({.project = i % 2 ? Beta : Alpha, .category = i % 3 ? Research : Copies, .type = i % 3 ? 0 : 1,
                 .day = kDay + i % 40, .hours = double(1 + i % 4), .net = 10.0 * (1 + i % 7)});
    }

    // The report of the type run for the screen: its window.
    ReportWin* Open(ReportType type) { return ReportWindows::RptWin(Run(type)->RWin()); }
    // The report of the type in its window, 900 by 1000, shown and in
    // edit mode; null when no window opened.
    ReportWin* OpenEditing(ReportType type)
    {
        ReportWin* shown = Open(type);
        if (!shown)
            return nullptr;
        shown->resize(900, 1000);
        shown->show();
        shown->SetEditMode(true);
        QApplication::processEvents();
        return shown;
    }

    // The report of the type run for the screen, in whatever window the
    // presenter installed opens.
    std::shared_ptr<ReportControl> Run(ReportType type)
    {
        const auto report = modReport::NewReportControl();
        ShowAll(*report, type);
        // The type's own layout, laid out by the report's first run.
        report->Layout().columns.clear();
        // The daily report shows one day.
        if (type == ReportType::Date)
            report->FirstDate = report->LastDate = kDay + 1;
        if (type == ReportType::Category)
            report->Categories = {Research, Copies};
        if (type == ReportType::Timekeeper)
            report->Employees = {1};
        report->Page.PageSetupString = LetterPageSetup();
        report->MakeReport(false, true);
        return report;
    }

    // A header field "Acme Widgets" labelled "Client" under the id, at
    // (220, 110), with the report's labels shown.
    static void AddLabelledHeaderField(ReportControl& report, FieldId id)
    {
        FieldSpec& client = report.Layout().AddField(id);
        client.fieldText = QStringLiteral("Acme Widgets");
        client.label = QStringLiteral("Client");
        client.SetLabelShow(LabelShow::BeforeValue);
        client.SetSection(LayoutSection::Header);
        client.left = 220;
        client.top = 110;
        report.Page.ShowLabels = true;
    }

    // Page 1 of a long report shows alone at once, the first pages after it
    // once it is on show: true once they are in.
    static bool WaitForFirstPages(ReportWin* window)
    {
        const ReportOutput& output = window->Controller().Output();
        return QTest::qWaitFor([&] { return !output.FirstPagesPending(); }, 120000);
    }

    // Shows page n of the preview as the clerk turns to it, waiting while it
    // is drawn; the page's text as the preview file holds it (empty when it
    // never showed).
    static QString ShownPage(ReportWin* window, int page)
    {
        ReportOutput& output = window->Controller().Output();
        window->ShowPreviewPage(page);
        const bool shown = QTest::qWaitFor(
            [&] { return output.PreviewComplete() && window->Navigator().CurrentPage() == page; }, 120000);
        if (!shown)
            return {};
        return PdfCheck::PageTexts(output.PDFPreviewFile()).value(page - output.PreviewFirstPage());
    }

    // What the user was told or asked; status texts left out.
    QStringList Told()
    {
        QStringList told;
        for (const ScriptedPrompter::Asked& asked : prompter->Log()) {
            if (asked.kind != QLatin1String("Status"))
                told << asked.message;
        }
        return told;
    }

    ScriptedPrompter::Scope prompter;
    QTemporaryDir output;
    ScriptedPrintDialogs* print = nullptr;
    std::unique_ptr<PrintDialogs> previous;
    ScriptedChooser* chooser = nullptr;
    std::unique_ptr<FileChooser> previousChooser;
};

} // namespace
