// A program the exit tests run: it opens a long report in its window, whose
// pages after the first are still being drawn behind it, and ends the run
// the chosen way while they are. It prints "rendering" when the rest of the
// preview was still being drawn as the run ended. With "return-invoice" an
// invoice of the same entries is open in a window of its own too, its pages
// also still being drawn, as main returns.
//
// "return-plain" does the same on a plain application object.
//
//     quit_render_child <data file> quit|signal|return|return-invoice|return-plain
#include "app/App.h"
#include "app/QMApplication.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "reports/engine/PageSetupTestSupport.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/modReport.h"
#include "reports/window/ReportOutput.h"
#include "reports/window/ReportWin.h"
#include "reports/window/ReportWinController.h"
#include "reports/window/ReportWindows.h"

#include <QApplication>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

constexpr int kDay = 38000;
constexpr int kProject = 7;
// Text in scripts the report's own font lacks: the drawing looks for others.
const QString kLaterNote = QStringLiteral("Besprechung \u5317\u4eac \u0645\u0631\u062d\u0628\u0627");

bool fillDataFile(const QString& file)
{
    if (!DBOps::NewDataFile(file) || !DBOps::OpenDataFile(file))
        return false;
    OBDataBase* db = DBOps::DataDB();
    db->DBExecute(QStringLiteral("BEGIN"));
    db->DBExecute(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (1, 'Pat Lee')"));
    db->DBExecute(QStringLiteral("INSERT INTO BillCatTable (bc_ID, bc_Name, bc_Alias, bc_Rate, bc_Type) VALUES "
                                 "(1, 'Research', 'Research', 150, 0)"));
    db->DBExecute(QStringLiteral("INSERT INTO ClientTable (cl_ID, cl_Name) VALUES (1, 'Acme')"));
    db->DBExecute(QStringLiteral("INSERT INTO ProjectTable (pr_ID, pr_Client, pr_JobNum, pr_Name, pr_Archive) "
                                 "VALUES (7, 1, '1007', 'Audit', 0)"));
    // The pages after the first ones take seconds to draw; the later ones
    // need fonts the first ones did not.
    for (int i = 0; i < 3000; ++i) {
        db->Execute(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                   "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note, "
                                   "de_Hours, de_HasMark, de_InvoiceDate, de_InvoiceNumber) "
                                   "VALUES (7, 1, 1, 100, ?, ?, ?, 1, 0, ?, 1.5, 0, 0, 0)"),
                    {10.0 + i, kDay + i, 10.0 + i, i < 1500 ? QStringLiteral("entry") : kLaterNote});
    }
    db->DBExecute(QStringLiteral("COMMIT"));
    return !db->Error();
}

// An invoice of the project's entries in a window of its own; its window's
// handle, or 0.
int openInvoice(const QString& dataFile)
{
    const QString invoiceFile = dataFile + QStringLiteral(" Invoices.qmmi");
    if (!DBOps::NewInvoiceFile(invoiceFile))
        return 0;
    QMDFiles files;
    const auto client = std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, 1));
    if (!client)
        return 0;
    auto invoice = modReport::NewInvoice();
    invoice->IncludeTime = invoice->IncludeExpenses = true;
    invoice->IncludeMarked = invoice->IncludeUnmarked = true;
    invoice->FirstDate = kDay;
    invoice->LastDate = kDay + 5000;
    invoice->Page.PageSetupString = LetterPageSetup();
    return invoice->MakeInvoice(QList<int>{kProject}, client, kDay + 5000, 1001, false, QStringLiteral("March"), false);
}

// The run, up to the application object's end.
int run(int argc, char** argv)
{
    // "return-plain" ends as a program of its own on the program's libraries
    // would, on a plain application object that stops nothing itself.
    const bool plain = argc == 3 && QByteArray(argv[2]) == "return-plain";
    std::unique_ptr<QApplication> applicationObject =
        plain ? std::make_unique<QApplication>(argc, argv) : std::make_unique<QMApplication>(argc, argv);
    if (argc != 3) {
        std::fputs("usage: quit_render_child <data file> quit|signal|return|return-invoice|return-plain\n", stderr);
        return 2;
    }
    const QByteArray how = argv[2];
    // Nothing is asked: the program's silent prompter answers.
    Prefs::ResetArrays();
    Prefs::StringPrefs(Prefs::kInvoiceCategoryName) = QStringLiteral("Invoice");
    Prefs::StringPrefs(Prefs::kReportFontName) = QStringLiteral("DejaVu Sans");
    Prefs::StringPrefs(Prefs::kPageSetup) = LetterPageSetup();
    if (!fillDataFile(QString::fromLocal8Bit(argv[1]))) {
        std::fputs("the data file was not made\n", stderr);
        return 3;
    }
    App::WritePrefsOnEveryExit();
    ReportWindows::Install();

    auto report = modReport::NewReportControl();
    report->RType = ReportType::Project;
    report->IncludeTime = report->IncludeExpenses = true;
    report->IncludeMarked = report->IncludeUnmarked = true;
    report->FirstDate = kDay;
    report->LastDate = kDay + 5000;
    report->SetJobID(QList<int>{kProject});
    for (int id : {7, 11, 14, 13, 12, 31, 42})
        report->Layout().columns.append(LayoutTest::ColumnOf(id));
    report->Page.PageSetupString = LetterPageSetup();
    report->SetInited(true);
    report->MakeReport(false, true);
    ReportWin* window = ReportWindows::RptWin(report->RWin());
    if (!window) {
        std::fputs("no report window\n", stderr);
        return 4;
    }
    ReportWin* invoiceWindow = nullptr;
    if (how == "return-invoice" || how == "return-plain") {
        invoiceWindow = ReportWindows::RptWin(openInvoice(QString::fromLocal8Bit(argv[1])));
        if (!invoiceWindow) {
            std::fputs("no invoice window\n", stderr);
            return 5;
        }
    }
    const auto tellRendering = [window, invoiceWindow] {
        if (!window->Controller().Output().PreviewComplete())
            std::puts("rendering");
        if (invoiceWindow && !invoiceWindow->Controller().Output().PreviewComplete())
            std::puts("invoice rendering");
        std::fflush(stdout);
    };
    // The windows stay open, the rest of their previews drawing, as the run
    // ends.
    if (how.startsWith("return")) {
        tellRendering();
        return 0;
    }
    QTimer::singleShot(0, applicationObject.get(), [&] {
        tellRendering();
        if (how == "signal")
            std::raise(SIGTERM);
        else
            QCoreApplication::quit();
    });
    return QMApplication::exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int code = run(argc, argv);
    // The program's end takes a moment after Qt has gone (its statics, its
    // files closed): a thread still drawing would meet Qt gone then.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return code;
}
