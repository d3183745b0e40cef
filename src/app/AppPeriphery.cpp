// The application object's help, companion-list copy and quick-file entry
// points. The work is done by HelpTopics, HelpViewer, CompanionLists and
// QuickFiles; these methods connect them to the application.
#include "app/App.h"

#include "app/FileTeller.h"
#include "app/CompanionLists.h"
#include "app/FileDeleteDlg.h"
#include "app/HelpTopics.h"
#include "app/HelpViewer.h"
#include "app/QuickFiles.h"
#include "app/QuickRunners.h"
#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"
#include "data/DBOps.h"
#include "data/OBDataBase.h"
#include "ui/HelpLink.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Both spellings of a missing id end here, the empty string and the text "0". The comparison is
// textual, so "00" still counts as an id.
bool noHelpID(const QString& helpID)
{
    return helpID.isEmpty() || helpID == QLatin1String("0");
}

} // namespace

// The two callbacks are installed before the folder is looked at, so a false result says only that
// the help folder is absent: help buttons still reach ShowHelp.
bool App::RegisterHelp()
{
    return Trail("App.RegisterHelp", [&] {
        // Reaches whichever application object is current when a button asks.
        HelpLink::SetOpener([](const QString& helpID, const QString& anchor, const QString& third) {
            if (App* app = App::Current())
                app->ShowHelp(helpID, anchor, third);
        });
        // Without an application object the lookup yields an empty id, which ShowHelp handles as
        // no id at all.
        HelpLink::SetTopicLookup([](const QString& topic) {
            const App* app = App::Current();
            return app ? app->GetHelpID(topic) : QString();
        });
        const QString folder = HelpTopics::Folder();
        return !folder.isEmpty() && QFileInfo(folder).isDir();
    });
}

// Replaces m_helpIDs as a whole. ShowHelp and LookupAppleHelpAnchor hand these ids to a HelpTopics
// built anew for each call, so a reread takes effect with the next request.
void App::InitHelpIDs()
{
    Trail("App.InitHelpIDs", [&] { m_helpIDs = HelpTopics::ReadContents(HelpTopics::Folder()); });
}

void App::ShowHelp(const QString& helpID, const QString& anchor, const QString& third)
{
    Trail("App.ShowHelp", [&] {
        (void)third;
        const HelpTopics topics(HelpTopics::Folder(), m_helpIDs);
        // The anchor picks the page only when there is no usable id: "0" with "rates" goes to the
        // anchor lookup, while "12" with "rates" goes to TopicUrl below. The branch returns either
        // way, so one request opens one page.
        if (noHelpID(helpID) && !anchor.isEmpty()) {
            if (!LookupAppleHelpAnchor(anchor))
                HelpViewer::Open(topics.NoHelpUrl());
            return;
        }
        // A request with neither id nor anchor also arrives here, and TopicUrl then gets the empty
        // or "0" id.
        HelpViewer::Open(topics.TopicUrl(helpID, anchor));
    });
}

// True means a page was handed to the viewer. On false nothing was opened, which is what lets
// ShowHelp put up its own page instead.
bool App::LookupAppleHelpAnchor(const QString& anchor)
{
    return Trail("App.LookupAppleHelpAnchor", [&] {
        if (anchor.isEmpty())
            return false;
        const QString page = HelpTopics(HelpTopics::Folder(), m_helpIDs).AnchorPage(anchor);
        if (page.isEmpty())
            return false;
        QUrl url = QUrl::fromLocalFile(page);
        // The anchor is set apart from the path because fromLocalFile takes a "#" in its argument
        // as part of the file name.
        url.setFragment(anchor);
        HelpViewer::Open(url);
        return true;
    });
}

void App::CopyQMDataFileLists(const QString& companionFile)
{
    Trail("App.CopyQMDataFileLists", [&] {
        OBDataBase* data = DBOps::DataDB();
        if (!data) {
            DBOps::TellDataWriteFailure(QStringLiteral("There was a problem importing listings into this file."),
                                        QStringLiteral("No listings were copied."));
            return;
        }
        QString cause;
        // Copy writes into the open data file, and the text left in cause goes into the failure
        // message below.
        const CompanionLists::Outcome outcome = CompanionLists::Copy(*data, companionFile, &cause);
        if (outcome != CompanionLists::Outcome::Copied) {
            Globals::MyAlert(CompanionLists::FailureMessage(outcome, QFileInfo(companionFile).fileName(), data, cause),
                             CompanionLists::FailureBeeps(outcome));
            // Leaving here skips the reopening, which is needed only after lists were really
            // copied.
            return;
        }
        // Read the file afresh, so that everything kept from the old lists
        // (the standard-rate category among them) is made again.
        const QString file = DBOps::gDataFile();
        // The copy is already done at this point, so both messages report it as complete. When the
        // file could not be opened again, the second one also asks for a relaunch.
        if (FileTeller::Tell(DBOps::OpenDataFile(file)))
            Globals::MyAlert(QStringLiteral("List copying is complete."), true);
        else
            Globals::MyAlert(QStringLiteral("List copying is complete. Please quit and relaunch ") +
                                 AppConstants::kApplicationName() + QStringLiteral("."),
                             true);
    });
}

void App::CreateQuickInvoice(const QString& settingsName)
{
    Trail("App.CreateQuickInvoice", [&] {
        // The menu's own action entry and the names of stored settings come through the same
        // parameter, so the action text is ruled out first. Settings that bore exactly that name
        // could not be run from here.
        if (settingsName == QuickFiles::Action(QuickFiles::Kind::Invoice)) {
            QuickRunners::DeleteQuickReportOrInvoice(QStringLiteral("Invoice"));
            return;
        }
        const QString folder = QuickFiles::Folder(QuickFiles::Kind::Invoice);
        const QString file = QuickFiles::FileFor(QuickFiles::Kind::Invoice, folder, settingsName);
        // FileFor has already been called with the folder, even an empty one, so its result counts
        // only together with the folder tests. Whether the file itself exists is not tested here.
        if (folder.isEmpty() || !QFileInfo(folder).isDir() || file.isEmpty()) {
            Globals::MyAlert(QStringLiteral("There is a problem opening the settings for this QuickInvoice."), true);
            return;
        }
        QuickRunners::RunQuickInvoice(file);
    });
}

void App::CreateQuickReport(const QString& settingsName)
{
    Trail("App.CreateQuickReport", [&] {
        if (settingsName == QuickFiles::Action(QuickFiles::Kind::Report)) {
            QuickRunners::DeleteQuickReportOrInvoice(QStringLiteral("QuickReports Settings"));
            return;
        }
        const QString folder = QuickFiles::Folder(QuickFiles::Kind::Report);
        // Whatever FileFor returns, an empty path included, is left to RunQuickReportFile; the
        // alert of CreateQuickInvoice has no counterpart here.
        QuickRunners::RunQuickReportFile(QuickFiles::FileFor(QuickFiles::Kind::Report, folder, settingsName));
    });
}

// The submenu's name decides how the chosen text is read. A name other than these two is ignored
// without a message.
void App::QuickMenuItemChosen(const QString& submenuName, const QString& text)
{
    TrailHandler("App.QuickMenuItemChosen", [&] {
        if (submenuName == QLatin1String("ViewQuickInvoices"))
            CreateQuickInvoice(text);
        else if (submenuName == QLatin1String("ViewQuickReports"))
            CreateQuickReport(text);
    });
}

// Opens the dialog and deletes nothing itself. The dialog gets the names made from templateFiles
// and, separately, the folder they belong to.
void App::DeleteReportTemplate(const QStringList& templateFiles)
{
    Trail("App.DeleteReportTemplate", [&] {
        FileDeleteDlg::ShowNew(QuickFiles::Kind::Template, QuickFiles::Folder(QuickFiles::Kind::Template),
                               QuickFiles::TemplateNames(templateFiles));
    });
}
