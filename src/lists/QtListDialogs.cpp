/*
 * Answers each request of the ListDialogs interface by calling the static entry point of the
 * window concerned and returning its answer unchanged. The class holds no state, so calls do not
 * affect one another through it.
 */
#include "lists/QtListDialogs.h"

#include "lists/ActionList.h"
#include "lists/AddrBookWin.h"
#include "lists/CategoryExclusionWin.h"
#include "lists/ClientInfo.h"
#include "lists/ListChooserDlg.h"
#include "lists/ProjEditWin.h"
#include "lists/ProjectChooserWin.h"
#include "lists/QMMCategoryInfoWin.h"
#include "lists/UserInfo.h"

std::shared_ptr<ListItemInterface> QtListDialogs::ChooseListItem(ListKind kind, const QString& selectName,
                                                                 const QString& filter)
{
    return ListChooserDlg::init(kind, selectName, filter);
}

int QtListDialogs::ChooseEmployeeName(const QStringList& names)
{
    return ActionList::init(names, QStringLiteral("Employee"));
}

// An empty list stands for Cancel and also for a list that could not be read, so the caller cannot
// tell the two apart. The same holds for clients, employees and projects.
QList<int> QtListDialogs::ChooseCategories(const QString& prompt) { return ProjectChooserWin::CategoryInit(prompt); }

QList<int> QtListDialogs::ChooseClients(const QString& prompt, bool multiple)
{
    return ProjectChooserWin::ClientInit(prompt, multiple);
}

QList<int> QtListDialogs::ChooseEmployees(const QString& prompt) { return ProjectChooserWin::EmployeeInit(prompt); }

// leaveOutID drops an active project only, and -1 drops none. The ids come back without their
// list, although an active and an archived project may share one.
QList<int> QtListDialogs::ChooseProjects(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID)
{
    return ProjectChooserWin::init(multiple, prompt, projects, leaveOutID);
}

std::shared_ptr<ClientListing> QtListDialogs::EditClient(const ClientListing* listing, const QString& name, int tab)
{
    return ClientInfo::Init(listing, name, tab);
}

// Markups have no window class of their own here: ClientInfo serves them through a second entry
// point.
std::shared_ptr<MarkupItem> QtListDialogs::EditMarkup(const MarkupItem* item, const QString& name)
{
    return ClientInfo::MarkupInit(item, name);
}

std::shared_ptr<ProjectListing> QtListDialogs::EditProject(const ProjectListing* listing, int clientID,
                                                           const QString& name, bool flag)
{
    return ProjEditWin::init(listing, clientID, name, flag);
}

// newType counts only when listing is null.
std::shared_ptr<CategoryListing> QtListDialogs::EditCategory(const CategoryListing* listing, const QString& name,
                                                            EntryType newType)
{
    return QMMCategoryInfoWin::Init(listing, name, newType);
}

std::shared_ptr<UserListing> QtListDialogs::EditUser(const UserListing* listing, bool importMode)
{
    return UserInfo::init(listing, importMode);
}

bool QtListDialogs::EditExcludedCategories() { return CategoryExclusionWin::init(); }

std::optional<std::vector<std::shared_ptr<ClientListing>>> QtListDialogs::ImportFromAddressBook()
{
    return AddrBookWin::MultiInit();
}
