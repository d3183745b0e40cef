/*
 * Lets code that knows only the ListDialogs interface open the real windows, one per call. The
 * editors for categories and users store nothing, so keeping the object they return is up to the
 * caller.
 */
#pragma once

#include "app/ListDialogs.h"
#include "data/EntryType.h"

// The list choosers and editors as windows: each call shows a new window of
// this library modally and answers what it returns.
class QtListDialogs final : public ListDialogs {
public:
    std::shared_ptr<ListItemInterface> ChooseListItem(ListKind kind, const QString& selectName,
                                                      const QString& filter) override;
    int ChooseEmployeeName(const QStringList& names) override;
    // Empty on Cancel, as with the three choosers below.
    QList<int> ChooseCategories(const QString& prompt) override;
    QList<int> ChooseClients(const QString& prompt, bool multiple) override;
    QList<int> ChooseEmployees(const QString& prompt) override;
    // The flag comes before the prompt here, the other way round from ChooseClients.
    QList<int> ChooseProjects(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID) override;
    std::shared_ptr<ClientListing> EditClient(const ClientListing* listing, const QString& name, int tab) override;
    std::shared_ptr<MarkupItem> EditMarkup(const MarkupItem* item, const QString& name) override;
    std::shared_ptr<ProjectListing> EditProject(const ProjectListing* listing, int clientID, const QString& name,
                                                bool flag) override;
    // Null on Cancel; otherwise the edited category.
    std::shared_ptr<CategoryListing> EditCategory(const CategoryListing* listing, const QString& name,
                                                  EntryType newType) override;
    // In import mode the user returned may be marked Temp, when another one already has the name.
    std::shared_ptr<UserListing> EditUser(const UserListing* listing, bool importMode) override;
    bool EditExcludedCategories() override;
    std::optional<std::vector<std::shared_ptr<ClientListing>>> ImportFromAddressBook() override;
};
