#include "PageSetupTestSupport.h"
#include "app/App.h"
#include "app/StoredLocations.h"
#include "core/Prefs.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/PrintDialogs.h"

#include <QDir>
#include <QFile>
#include <deque>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Gives the page setup and background steps to the tests.
template <typename Base>
class Opened : public Base {
public:
    using Base::Base;
    using Base::HandlePrintSetupString;
    using Base::LoadDefaultBackgroundFile;
};

// Page setup dialogs that answer at once from a script (an empty answer
// cancels) and count how often they were opened.
class AnsweringPrintDialogs final : public PrintDialogs {
public:
    std::deque<QString> answers;
    int opened = 0;
    QString PageSetup(const QString&, QWidget*) override
    {
        ++opened;
        QString answer = answers.empty() ? QString() : answers.front();
        if (!answers.empty())
            answers.pop_front();
        return answer;
    }
    bool Print(QPrinter&, QWidget*) override { return false; }
};

const QString kA4 = QStringLiteral("qm-page-setup;595.276x841.89;landscape;20,20,20,20");

} // namespace

TEST(ReportPageSetup, OnlyAnUnusableStoredSetupAsksOnceAndKeepsTheAnswerEvenWhenCancelled)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    auto owned = std::make_unique<AnsweringPrintDialogs>();
    AnsweringPrintDialogs* dialogs = owned.get();
    std::unique_ptr<PrintDialogs> previous = PrintDialogs::Set(std::move(owned));
    App app;

    // Stored setup, the dialog's answer (empty: cancelled), whether the
    // dialog opens, and the text the report and the preferences then hold.
    const struct {
        QString stored;
        QString answer;
        bool asks;
        QString result;
    } cases[] = {
        {LetterPageSetup(), kA4, false, LetterPageSetup()}, // usable: kept, no dialog
        {QString(), kA4, false, QString()},                 // first run: the locale's paper, no dialog
        {QStringLiteral("Print Manager flattened record"), LetterPageSetup(), true, LetterPageSetup()}, // not our text
        {QStringLiteral("Print Manager flattened record"), QString(), true, QString()}, // not our text, cancelled
        {QStringLiteral("qm-page-setup;612x0;portrait;0,0,0,0"), QString(), true, QString()}, // height 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        Prefs::StringPrefs(Prefs::kPageSetup) = c.stored;
        dialogs->answers = {c.answer};
        dialogs->opened = 0;
        Opened<ReportControl> report(1);
        report.Page.PageSetupString = QStringLiteral("old");
        report.HandlePrintSetupString();
        EXPECT_EQ(dialogs->opened, c.asks ? 1 : 0);
        EXPECT_EQ(report.Page.PageSetupString, c.result);
        EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageSetup), c.result);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'\n').toStdString();

    PrintDialogs::Set(std::move(previous));
    Prefs::ResetArrays();
}

TEST(ReportPageSetup, WithoutTheApplicationNobodyIsAskedAndTheDefaultPageIsUsed)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    ASSERT_EQ(App::Current(), nullptr);
    auto owned = std::make_unique<AnsweringPrintDialogs>();
    AnsweringPrintDialogs* dialogs = owned.get();
    std::unique_ptr<PrintDialogs> previous = PrintDialogs::Set(std::move(owned));

    Prefs::StringPrefs(Prefs::kPageSetup) = QStringLiteral("garbage");
    Opened<ReportControl> report(1);
    report.HandlePrintSetupString();
    EXPECT_EQ(dialogs->opened, 0);
    EXPECT_TRUE(report.Page.PageSetupString.isEmpty());
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kPageSetup), QStringLiteral("garbage"));

    PrintDialogs::Set(std::move(previous));
    Prefs::ResetArrays();
}

TEST(ReportPageSetup, TheDefaultBackgroundIsTheKindsOwnExistingRegularFile)
{
    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    Prefs::ResetArrays();
    const QString reportFile = folders.Root() + QStringLiteral("/backgrounds/report.pdf");
    const QString invoiceFile = folders.DataFile(QStringLiteral("invoice paper.pdf"));
    ASSERT_TRUE(TempFolders::WriteAll(reportFile, "%PDF-1.4\n"));
    ASSERT_TRUE(TempFolders::WriteAll(invoiceFile, "%PDF-1.4\n"));
    const QString deleted = folders.Root() + QStringLiteral("/gone.pdf");
    const QString folder = folders.Root() + QStringLiteral("/backgrounds");
    const QString fifo = folders.Root() + QStringLiteral("/pipe.pdf");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    // Stored report and invoice references, and what a report and an
    // invoice then take (empty: they keep what they had).
    const struct {
        const char* what;
        QString reportRef;
        QString invoiceRef;
        QString report;
        QString invoice;
    } cases[] = {
        {"each its own", StoredLocations::SaveInfo(reportFile), QStringLiteral("invoice paper.pdf"), reportFile,
         invoiceFile},
        {"nothing stored", QString(), QString(), QString(), QString()},
        {"deleted file", deleted, deleted, QString(), QString()},
        {"a folder", folder, folder, QString(), QString()},
        {"a pipe", fifo, fifo, QString(), QString()},
        {"volume not mounted", QStringLiteral("Volumes//no/such/mount") + QChar(0) + reportFile,
         QStringLiteral("Volumes//no/such/mount") + QChar(0) + invoiceFile, QString(), QString()},
    };
    const QString kept = QStringLiteral("/kept/before.pdf");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Prefs::StringPrefs(Prefs::kReportBackground) = c.reportRef;
        Prefs::StringPrefs(Prefs::kInvoiceBackground) = c.invoiceRef;
        Opened<ReportControl> report(1);
        report.LoadDefaultBackgroundFile();
        EXPECT_EQ(report.Page.BackgroundFile, c.report);
        Opened<Invoice> invoice(2);
        invoice.Page.BackgroundFile = kept;
        invoice.LoadDefaultBackgroundFile();
        EXPECT_EQ(invoice.Page.BackgroundFile, c.invoice.isEmpty() ? kept : c.invoice);
    }
    EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(u'\n').toStdString();
    Prefs::ResetArrays();
}
