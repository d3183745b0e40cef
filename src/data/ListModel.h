#pragma once

#include "data/ListKind.h"

#include <QAbstractListModel>
#include <QString>
#include <optional>
#include <vector>

class OBDataBase;

// What pop-ups, choosers and the list manager show of one list item.
struct ListRow {
    int id = 0;
    // The item's own name (a project's without its client).
    QString name;
    // The item's full name: the name; for a project "Client:Project".
    // Empty for an item that is never offered (an empty name, a project
    // whose client row is missing).
    QString fullName;
    // The text shown: the full name, and when another item's full name
    // reads alike, with the item's code or number after it
    // ("Nguyen Trust 0005 (NGU5)"). Empty when the full name is.
    QString display;
    // The item's own hidden flag.
    bool hidden = false;
    // Projects: their client, and whether that client is hidden.
    int clientID = 0;
    bool clientHidden = false;
};

// The items of one list of the main data file, one row each, read with one
// query. Rows are in the order of the pop-ups: by shown text,
// letter case ignored. Every row of the table is here, hidden ones and
// those with an empty shown text too (ListFilterProxy leaves those out);
// categories without the standard (0) and invoice (-11, type 3) categories.
class ListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role {
        IdRole = Qt::UserRole + 1, // int: the item's id
        HiddenRole,                // bool: the item is hidden
        NameRole,                  // QString: the item's own name
        ClientIdRole,              // int: a project's client
        ClientHiddenRole,          // bool: a project's client is hidden
        FullNameRole,              // QString: the full name, without a code
    };

    // An empty model of the list; Reload reads it.
    explicit ListModel(ListKind kind, QObject* parent = nullptr);

    // The rows of the list from the database with one query, in the
    // query's order: by name as the engine compares it (projects and
    // archived projects by id). Nothing without a database, or when the
    // query failed (logged).
    [[nodiscard]] static std::optional<std::vector<ListRow>> ReadRows(OBDataBase* db, ListKind kind);

    [[nodiscard]] ListKind Kind() const { return m_kind; }

    // Reads the list again from the open main data file; views see a reset.
    // False, leaving the model empty, without a data file or when the query
    // failed.
    bool Reload();
    // Whether the last Reload read the list.
    // Whether the last Reload read the list from the data file open now
    // (a list of another file counts as not read).
    [[nodiscard]] bool Loaded() const;

    [[nodiscard]] const std::vector<ListRow>& Rows() const { return m_rows; }
    // The row of the item with the id; -1 when none.
    [[nodiscard]] int RowOfID(int id) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

private:
    ListKind m_kind;
    std::vector<ListRow> m_rows;
    bool m_loaded = false;
    // The data file the rows were read from (DBOps::DataDBGeneration).
    quint64 m_generation = 0;
};
