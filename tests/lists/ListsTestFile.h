/*
 * Lets tests run the application object against a data file without opening a dialog window. A
 * call to a scripted dialog is first written to a shared log and then passed to the function the
 * test has set for it; with none set it answers with nothing chosen. The fixture installs these
 * dialogs in its constructor and keeps its own pointer to them, so a test can set or change the
 * answers at any point before the code under test asks. Its helpers write rows straight to the
 * data file and check what the prompter was told.
 */
#pragma once

// A data file with the lists' tables, the application object over it with
// scripted list dialogs, and a duplicate check that compares as the program
// compares names (outer blanks and letter case ignored, the record's own id
// left out).

#include "app/App.h"
#include "app/ListDialogs.h"
#include "data/CategoryListing.h"
#include "data/ClientListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/MarkupItem.h"
#include "data/ProjectListing.h"
#include "data/UserListing.h"
#include "data/ListItemInterface.h"
#include "data/QueriesTestFile.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers every list dialog from the test's functions and notes each call.
class ScriptedListDialogs final : public ListDialogs {
public:
    // Entries stand in call order and carry the arguments as text. Each is added before the answer
    // function runs, so a call is noted even where no function is set.
    QStringList calls;
    // The type each category editor was opened with for a new category.
    QList<EntryType> categoryTypes;

    // An empty std::function throws when called, so the overrides test it first and fall back to
    // null, 0, false or an empty list.
    std::function<std::shared_ptr<ListItemInterface>(ListKind, const QString&, const QString&)> choose;
    std::function<int(const QStringList&)> chooseEmployeeName;
    // Shared by the four choosers that return a list of IDs. It gets the text built for the log,
    // such as "Clients 1", and not the prompt, so one function can tell the choosers apart.
    std::function<QList<int>(const QString&)> chooseMany;
    std::function<std::shared_ptr<ClientListing>(const ClientListing*, const QString&, int)> editClient;
    std::function<std::shared_ptr<MarkupItem>(const MarkupItem*)> editMarkup;
    std::function<std::shared_ptr<ProjectListing>(const ProjectListing*, int)> editProject;
    std::function<std::shared_ptr<CategoryListing>(const CategoryListing*)> editCategory;
    std::function<std::shared_ptr<UserListing>(const UserListing*, bool)> editUser;
    std::function<bool()> editExcluded;
    // A fixed answer instead of a function. Left unset it is nullopt, which differs from a vector
    // that is present but empty.
    std::optional<std::vector<std::shared_ptr<ClientListing>>> addressBook;

    std::shared_ptr<ListItemInterface> ChooseListItem(ListKind kind, const QString& selectName,
                                                      const QString& filter) override
    {
        // One arg call fills all three places in a single pass, so a "%1" within a name or filter
        // stays as it is.
        calls << QStringLiteral("ChooseListItem(%1|%2|%3)").arg(ListKinds::Name(kind), selectName, filter);
        return choose ? choose(kind, selectName, filter) : nullptr;
    }
    int ChooseEmployeeName(const QStringList& names) override
    {
        calls << QStringLiteral("ChooseEmployeeName(%1)").arg(names.join(QLatin1Char('|')));
        return chooseEmployeeName ? chooseEmployeeName(names) : 0;
    }
    QList<int> ChooseCategories(const QString& prompt) override { return many(QStringLiteral("Categories"), prompt); }
    QList<int> ChooseClients(const QString& prompt, bool multiple) override
    {
        // The bool is written as a number: "Clients 1" for a multiple choice, "Clients 0" for a
        // single one.
        return many(QStringLiteral("Clients %1").arg(multiple), prompt);
    }
    QList<int> ChooseEmployees(const QString& prompt) override { return many(QStringLiteral("Employees"), prompt); }
    QList<int> ChooseProjects(bool multiple, const QString& prompt, ProjectChoice projects, int leaveOutID) override
    {
        // With multiple false, a choice of value 1 and 7 left out, chooseMany receives "Projects 0
        // 1 7".
        return many(QStringLiteral("Projects %1 %2 %3").arg(multiple).arg(static_cast<int>(projects)).arg(leaveOutID),
                    prompt);
    }
    std::shared_ptr<ClientListing> EditClient(const ClientListing* listing, const QString& name, int tab) override
    {
        calls << QStringLiteral("EditClient(%1|%2)").arg(name).arg(tab);
        return editClient ? editClient(listing, name, tab) : nullptr;
    }
    std::shared_ptr<MarkupItem> EditMarkup(const MarkupItem* item, const QString&) override
    {
        calls << QStringLiteral("EditMarkup");
        return editMarkup ? editMarkup(item) : nullptr;
    }
    std::shared_ptr<ProjectListing> EditProject(const ProjectListing* listing, int clientID, const QString&,
                                                bool) override
    {
        calls << QStringLiteral("EditProject(%1)").arg(clientID);
        return editProject ? editProject(listing, clientID) : nullptr;
    }
    std::shared_ptr<CategoryListing> EditCategory(const CategoryListing* listing, const QString&, EntryType newType) override
    {
        calls << QStringLiteral("EditCategory");
        // Added on every call, also when a listing is passed, so this list stays in step with the
        // EditCategory entries of the log.
        categoryTypes << newType;
        return editCategory ? editCategory(listing) : nullptr;
    }
    std::shared_ptr<UserListing> EditUser(const UserListing* listing, bool importMode) override
    {
        // A null listing is logged as "null", so the name is read only from a listing that exists.
        calls << QStringLiteral("EditUser(%1|%2)").arg(listing ? listing->Name() : QStringLiteral("null")).arg(importMode);
        return editUser ? editUser(listing, importMode) : nullptr;
    }
    bool EditExcludedCategories() override
    {
        calls << QStringLiteral("EditExcludedCategories");
        return editExcluded ? editExcluded() : false;
    }
    std::optional<std::vector<std::shared_ptr<ClientListing>>> ImportFromAddressBook() override
    {
        calls << QStringLiteral("ImportFromAddressBook");
        return addressBook;
    }

private:
    QList<int> many(const QString& what, const QString& prompt)
    {
        calls << what + QStringLiteral(": ") + prompt;
        return chooseMany ? chooseMany(what) : QList<int>();
    }
};

class ListsTestFile : public QueriesTestFile {
protected:
    ListsTestFile()
    {
        app = std::make_unique<App>();
        dialogs = std::make_shared<ScriptedListDialogs>();
        app->SetListDialogs(dialogs);
    }
    // Members are destroyed in reverse order, which would release the fixture's dialogs before the
    // application. Resetting it here ends the application while the dialogs and the base fixture
    // are still whole.
    ~ListsTestFile() override { app.reset(); }

    // Every editor answers OK with a new item: the client or project it was
    // opened for (the project "Audit", job number 2001), the category
    // "Research" at 80, the markup "Rush" at 10 %, the timekeeper as given.
    void AnswerEditorsWithNewItems()
    {
        // Captures the fixture to reach db when the dialog is called, so the function must not
        // outlive the test.
        dialogs->editClient = [this](const ClientListing*, const QString& name, int) {
            return std::make_shared<ClientListing>(db, name, QString());
        };
        dialogs->editProject = [this](const ProjectListing*, int clientID) {
            auto project = std::make_shared<ProjectListing>(db, QStringLiteral("2001"));
            project->Name(QStringLiteral("Audit"));
            project->client = clientID;
            return project;
        };
        dialogs->editCategory = [this](const CategoryListing*) {
            return std::make_shared<CategoryListing>(db, QStringLiteral("Research"), 80,
                                                     EntryType::Activity);
        };
        dialogs->editMarkup = [](const MarkupItem*) {
            return std::make_shared<MarkupItem>(QStringLiteral("Rush"), 10);
        };
        // Copies what it is given, so the user editor must be opened with a listing and not with
        // null.
        dialogs->editUser = [](const UserListing* listing, bool) { return std::make_shared<UserListing>(*listing); };
    }

    int AddUser(const QString& name, const QString& code = {}) const
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_Name, us_ExtrnRef) VALUES (?, ?)"), {name, code});
        // Has to follow the insert directly, as another insert on the same connection would change
        // the row ID returned.
        return static_cast<int>(db->LastInsertRowID());
    }
    int AddCategory(const QString& name, EntryType type, double rate = 50) const
    {
        CategoryListing category(db, name, rate, type);
        // A failed save marks the test as failed but does not stop it, so the ID is still
        // returned.
        EXPECT_TRUE(category.Save());
        return category.GetID();
    }

    // Whether the only message told is a failed write of the data file: the
    // writer's first words, the data file by name, a cause, and what was kept.
    [[nodiscard]] ::testing::AssertionResult ToldDataWriteFailure(const QString& first, const QString& kept)
    {
        const QStringList told = prompter->Messages();
        const QString lead = first + QStringLiteral(" The data file \"") + DBOps::gDataFile() +
                             QStringLiteral("\" could not be written: ");
        // The message must be lead, cause, ". " and kept. The 2 counts the ". ", and the strict
        // comparison demands at least one character of cause between the two ends.
        if (told.size() == 1 && told.front().startsWith(lead) && told.front().endsWith(QStringLiteral(". ") + kept) &&
            told.front().size() > lead.size() + kept.size() + 2)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << told.join(QLatin1Char('|')).toStdString();
    }

    std::unique_ptr<App> app;
    std::shared_ptr<ScriptedListDialogs> dialogs;
};
