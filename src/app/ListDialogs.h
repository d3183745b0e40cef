#pragma once

#include "data/EntryType.h"
#include "data/ListKind.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class CategoryListing;
class ClientListing;
class ListItemInterface;
class MarkupItem;
class ProjectListing;
class UserListing;

// The projects a project chooser offers: the active ones, the archived ones
// or both.
enum class ProjectChoice { Active = 0, Archived = 1, Both = 2 };

// The list choosers and list editors as the application object reaches
// them. The windows themselves belong to the list library, which installs
// its implementation at start-up (App::SetListDialogs); tests install a
// scripted one. Every call shows its window modally and answers what the
// user chose; Cancel answers null, an empty list or 0. No call stores
// anything: storing is the caller's.
class ListDialogs {
public:
    virtual ~ListDialogs() = default;

    // --- Choosers ---

    // One item of the list (clients, projects, categories, timekeepers),
    // listed by name without regard to letter case: every client; the
    // active projects of the client named filter (of all clients for "" or
    // "All"), shown as "Client:Project"; every billing category, or those
    // whose type is filter when it is not empty; every timekeeper, with
    // filter as the prompt when it is not empty. The row whose text is
    // selectName is selected, else the first. Null on Cancel, and without
    // showing anything when the list cannot be read (a beep for projects
    // and categories).
    virtual std::shared_ptr<ListItemInterface> ChooseListItem(ListKind kind, const QString& selectName,
                                                              const QString& filter) = 0;

    // One of the names, listed in their order with the first selected,
    // under "Choose existing employee listing": its position counted from
    // 1; 0 on Cancel or without a selection.
    virtual int ChooseEmployeeName(const QStringList& names) = 0;

    // The ids of the rows chosen in the multiple-choice chooser, in list
    // order; empty on Cancel. Categories and timekeepers allow several rows,
    // clients and projects several only when multiple is set. Projects are
    // those of the choice, without the project leaveOutID (-1: none left
    // out).
    virtual QList<int> ChooseCategories(const QString& prompt) = 0;
    virtual QList<int> ChooseClients(const QString& prompt, bool multiple) = 0;
    virtual QList<int> ChooseEmployees(const QString& prompt) = 0;
    virtual QList<int> ChooseProjects(bool multiple, const QString& prompt, ProjectChoice projects,
                                      int leaveOutID) = 0;

    // --- Editors ---
    // Each shows the record (or an empty one carrying name) and, on OK,
    // once the editor's own checks pass, answers a new record built from
    // the fields that carries the edited record's id.

    // The client editor opened on page tab (from 0).
    virtual std::shared_ptr<ClientListing> EditClient(const ClientListing* listing, const QString& name, int tab) = 0;
    virtual std::shared_ptr<MarkupItem> EditMarkup(const MarkupItem* item, const QString& name) = 0;
    virtual std::shared_ptr<ProjectListing> EditProject(const ProjectListing* listing, int clientID,
                                                        const QString& name, bool flag) = 0;
    // A new category (listing null) starts as newType.
    virtual std::shared_ptr<CategoryListing> EditCategory(const CategoryListing* listing, const QString& name,
                                                          EntryType newType) = 0;
    // The timekeeper editor. Only in import mode may the answer carry the
    // Temp mark: a timekeeper for the running import alone.
    virtual std::shared_ptr<UserListing> EditUser(const UserListing* listing, bool importMode) = 0;

    // The billing category exclusion list: true when the user confirmed
    // and the new list was stored.
    virtual bool EditExcludedCategories() = 0;

    // --- Address book ---

    // New, unsaved clients made from the people the user picked in the
    // address book, names unique within the import, in the order picked;
    // none (nullopt) when the user never pressed Add.
    virtual std::optional<std::vector<std::shared_ptr<ClientListing>>> ImportFromAddressBook() = 0;
};
