// The invoice setup window's layout pop-up, the presets a template brings,
// the help button and the QuickInvoice settings it saves.

#include "invoices/InvoiceSetupWin.h"

#include "app/FileDeleteDlg.h"
#include "app/QuickFiles.h"
#include "core/Globals.h"
#include "core/SavedNames.h"
#include "core/SupportFolders.h"
#include "core/Trail.h"
#include "invoices/Invoice.h"
#include "invoices/InvoiceSetupIncludePage.h"
#include "invoices/InvoiceSetupOptionsPage.h"
#include "invoices/InvoiceSetupShowPage.h"
#include "ui/HelpLink.h"
#include "ui/ShowHelpBtn.h"

#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>

// Goes by the template folder as it stands at the call. The pop-up keeps its old rows until
// LoadTemplatePopup runs, so the two are called in that order.
void InvoiceSetupWin::initTemplateArrays()
{
    m_setup.initTemplateArrays(Globals::GetReportTemplateFolder());
}

// Fills the pop-up from the lists m_setup already holds, without looking at the folder itself.
void InvoiceSetupWin::LoadTemplatePopup()
{
    Trail("InvoiceSetupWin.LoadTemplatePopup", [&] {
        // Read once, so that the items, the row to select and the flag for having templates all
        // speak of the same list.
        const bool summarize = m_show->Choices().summarize;
        // Selecting the remembered item applies it, as a user's choice does.
        m_show->SetLayoutItems(m_setup.TemplateItems(summarize), m_setup.TemplateItemToSelect(summarize),
                               !m_setup.Templates(summarize).isEmpty());
    });
}

void InvoiceSetupWin::LayoutPM_Change(int row)
{
    TrailHandler("InvoiceSetupWin.LayoutPM.Change", [&] {
        // A negative row means that nothing is selected. While Ignore is set, a change of the
        // pop-up is not taken as a choice.
        if (m_setup.Ignore || row < 0)
            return;
        // BackgroundCheck takes no row but asks the pop-up which one is selected now, so the
        // choice has to be dealt with first. After the delete item, DeleteTemplate has already
        // moved the pop-up on.
        ChooseTemplate(row);
        BackgroundCheck();
    });
}

// m_setup judges the row by its role and the summarize choice; this method only carries out the
// answer, either a deletion or, where there is one, a new title.
void InvoiceSetupWin::ChooseTemplate(int row)
{
    const auto choice = m_setup.ChooseTemplate(row, m_show->LayoutRole(row), m_show->Choices().summarize);
    // The delete item is a command and no layout, so the title stays untouched.
    if (choice.deleteTemplates) {
        DeleteTemplate();
        return;
    }
    // The title field's own handler keeps the title, as for typed text.
    if (choice.title)
        m_show->SetTitle(*choice.title);
}

// Returns while the deletion list may still be open. The rest of the work waits in reopen, which
// reloads the pop-up and shows the window again.
void InvoiceSetupWin::DeleteTemplate()
{
    Trail("InvoiceSetupWin.DeleteTemplate", [&] {
        // Keeps the pop-up from resting on the delete item while the window is hidden.
        m_show->SelectLayout(0);
        hide();
        const QStringList files = m_setup.Templates(m_show->Choices().summarize);
        // Turns null if the window is destroyed in the meantime; reopen then does nothing.
        QPointer<InvoiceSetupWin> self(this);
        const auto reopen = [self] {
            if (!self)
                return;
            // Whatever was deleted, the pop-up shows the folder as it is now.
            self->initTemplateArrays();
            // Needs the lists just read again; loading first would offer files that are gone.
            self->LoadTemplatePopup();
            self->show();
        };
        QObject* list = TemplateDeleter ? TemplateDeleter(files)
                                        : FileDeleteDlg::ShowNew(QuickFiles::Kind::Template,
                                                                 QuickFiles::Folder(QuickFiles::Kind::Template),
                                                                 QuickFiles::TemplateNames(files));
        // Waiting for the list's destruction brings the window back whether or not something was
        // deleted. A null list can send no signal, so reopen runs at once, or the window would
        // stay hidden.
        if (list)
            connect(list, &QObject::destroyed, this, reopen);
        else
            reopen();
    });
}

void InvoiceSetupWin::BackgroundCheck()
{
    Trail("InvoiceSetupWin.BackgroundCheck", [&] {
        // The default layout is known by its role, not its row number, so its place in the pop-up
        // does not matter.
        const bool defaultLayout = m_show->LayoutRole(m_show->LayoutRow()) == InvoiceSetup::kDefaultLayoutRole;
        std::optional<InvoiceSetup::TemplatePresets> presets;
        const bool background = m_setup.BackgroundCheck(defaultLayout, &presets);
        // Stays empty unless m_setup fills it; the Options page then keeps its values.
        if (presets)
            m_options->ApplyPresets(*presets);
        m_options->OfferBackgroundChoice(background);
    });
}

// When m_setup has no presets for the file, the Options page stays as it is.
void InvoiceSetupWin::ReadLayoutFileSettings(const QString& file)
{
    Trail("InvoiceSetupWin.ReadLayoutFileSettings", [&] {
        if (const auto presets = m_setup.ReadLayoutFileSettings(file))
            m_options->ApplyPresets(*presets);
    });
}

// --- Help ------------------------------------------------------------------------

QString InvoiceSetupWin::HelpTopic(int page)
{
    // The default also takes -1, which a tab widget answers when it has no current page.
    switch (page) {
    case 0:
        return QStringLiteral("Setting the invoice content");
    case 1:
        return QStringLiteral("Setting display options");
    default:
        return QStringLiteral("Setting other invoice options");
    }
}

void InvoiceSetupWin::Help_MouseDown()
{
    // The topic is looked up at each press from the page then in front, so the button needs no
    // update when the page changes.
    TrailHandler("InvoiceSetupWin.Help.MouseDown",
                 [&] { Help->HelpID = HelpLink::TopicID(HelpTopic(tp->currentIndex())); });
}

// --- QuickInvoice settings -----------------------------------------------------------

void InvoiceSetupWin::SaveBtn_Action()
{
    TrailHandler("InvoiceSetupWin.SaveBtn.Action", [&] { SaveQuickInvoiceSettings(); });
}

// Every check and question comes before the choices are gathered, so leaving at any of them writes
// nothing.
void InvoiceSetupWin::SaveQuickInvoiceSettings()
{
    Trail("InvoiceSetupWin.SaveQuickInvoiceSettings", [&] {
        const QString folder = Globals::GetQuickInvoicesFolder();
        // Tested before the name is asked for, so nobody types a name in vain. isDir is also false
        // for a path that does not exist.
        if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
            Globals::MyAlert(QStringLiteral("There is a problem saving the QuickInvoices settings file."), true);
            return;
        }
        // The field keeps what is typed: a character a file name cannot hold
        // is told before anything is saved, and Cancel there brings the
        // name back to be edited, as for QuickReports and templates.
        QString typed = QStringLiteral("Untitled QuickInvoice");
        QString name;
        for (;;) {
            // The answer goes back in as the next proposal, which is how a refused name returns
            // for editing. An empty answer ends the save without a message.
            typed = Globals::Ask(QStringLiteral("Name for this QuickInvoice"), typed, true, QString(),
                                 QuickInvoiceSettings::kMaxNameLength);
            if (typed.isEmpty())
                return;
            name = SavedNames::FileName(typed);
            if (SavedNames::AgreeToFileName(typed, name, QStringLiteral("QuickInvoice")))
                break;
        }
        // The name is judged whole and must name a file of the folder itself.
        if (const QString problem = QuickInvoiceSettings::NameProblem(name); !problem.isEmpty()) {
            Globals::MyAlert(problem, true);
            return;
        }
        const QString file = QuickInvoiceSettings::SettingsFile(folder, name);
        // An empty path means the name is held by something that is no settings file. Stopping
        // here keeps the overwrite question below to real settings files.
        if (file.isEmpty()) {
            Globals::MyAlert(QStringLiteral("A QuickInvoice cannot be saved as \"%1\": something other than a "
                                            "settings file already has that name. Please choose another name.")
                                 .arg(name),
                             true);
            return;
        }
        // Declining ends the save; it does not lead back to the name.
        if (QFileInfo::exists(file) &&
            !Globals::MyConfirm(QStringLiteral("Overwrite?"),
                                QStringLiteral("You already have a QuickInvoice setting named \"%1\".\n\nWould you "
                                               "like to overwrite the existing settings with these settings?")
                                    .arg(name)))
            return;
        // The pages are read only now, after the last question. The layout goes in by its text in
        // the pop-up, not by its row.
        const QuickInvoiceSettings settings = InvoiceSetup::QuickInvoice(
            m_include->Choices(), m_show->Choices(), m_options->Choices(), m_show->LayoutText());
        // Does the writing and answers what to tell the user; an empty text means it worked.
        if (const QString told = settings.SaveFailure(file); !told.isEmpty())
            Globals::MyAlert(told, true);
    });
}
