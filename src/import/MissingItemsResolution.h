#pragma once

#include "import/MissingItems.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class App;

// What the user does with the missing items before an import goes on: four
// lists (clients, projects, billing categories, timekeepers), each row a
// missing name that is resolved once a listing was made for it. Listings
// are made through the application's entry points (the list editors, the
// timekeeper editor, the existing-timekeeper chooser); the window shows the
// rows and hands each click here.
class MissingItemsResolution {
public:
    enum Kind { kClients = 0, kProjects = 1, kCategories = 2, kTimekeepers = 3 };
    static constexpr int kKinds = 4;

    struct Row {
        QString name;
        bool resolved = false;
        // The "No ... listings to update" row of a kind with nothing missing.
        bool placeholder = false;
        // A project row's client and project, apart (name shows them joined).
        MissingProject project;
        // A category row that an expense line uses: made as an expense.
        bool expense = false;
    };

    explicit MissingItemsResolution(App& app);

    // Fills the four lists: each kind's names sorted (letter case ignored),
    // empty names left out; a kind with nothing missing gets its resolved
    // placeholder row.
    void Load(const MissingItems& items);

    [[nodiscard]] const QList<Row>& Rows(int kind) const { return m_rows.at(kind); }
    // Whether the kind keeps its tab: its list of names was not empty.
    [[nodiscard]] bool HasTab(int kind) const { return m_hasTab.at(kind); }
    [[nodiscard]] static QString TabCaption(int kind);
    // Whether the kind's list holds only its placeholder row.
    [[nodiscard]] bool IsPlaceholderList(int kind) const;

    // The pop-up actions of an unresolved row: "Create entry for <name>",
    // and for clients and timekeepers also "Choose existing entry for
    // <name>". None for a resolved row. A client is made under its name as a
    // client's name is stored (a colon a hyphen, ListNames::ClientName), so
    // the editor takes it and the import finds it by the files' name; a
    // client chosen keeps its own name and takes the files' name for this
    // import.
    [[nodiscard]] QStringList Actions(int kind, int row) const;

    // Carries out the action (an index into Actions; -1: none chosen). The
    // name no longer counts as left to deal with once an action was chosen,
    // whatever its outcome; the row is resolved when a listing came back.
    // True then.
    bool Act(int kind, int row, int action);

    // Whether Done must ask before finishing: names nobody acted on remain.
    [[nodiscard]] bool NamesLeft() const { return !m_items.isEmpty(); }
    [[nodiscard]] static QString DoneQuestion();

    // Takes back every listing made here (Cancel: the import stops, and
    // leaves no listing behind that it made for entries it never merged),
    // in one change of the data file; false, logged, when it failed, and
    // then nothing was taken back.
    bool Undo();

private:
    void loadList(int kind, QList<Row> rows);
    bool createItem(int kind, const Row& row);
    bool chooseExisting(int kind, const QString& name);
    void shareTimekeeperID(class UserListing& listing) const;

    App& m_app;
    std::array<QList<Row>, kKinds> m_rows;
    std::array<bool, kKinds> m_hasTab{};
    QStringList m_items;
    // The listings made here and stored, in the order made, each with the
    // name the files use for it.
    struct Made {
        int kind;
        int id;
        QString name;
    };
    QList<Made> m_made;
};
