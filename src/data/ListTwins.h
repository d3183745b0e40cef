#pragma once

#include "data/ListKind.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <optional>

class OBDataBase;

// The items of one list whose names read like another item's of the list,
// each with the code that tells it apart: "Nguyen Trust 0005 (NGU5)". For
// the printed places that show one item by its own name (a report's header,
// a line of the project totals), where the other is not beside it. A page
// never shows a record number: an item without a code of its own to tell it
// apart keeps its name. A project is named with its client, so projects
// read alike only within one client (active and archived counted
// together). Read with one statement that gives only such items.
class ListTwins {
public:
    // Nothing could be read (no data file, a failed statement, logged): no
    // name is told apart. A list unchanged since it was last read is not
    // read again.
    [[nodiscard]] static ListTwins Read(OBDataBase* db, ListKind kind);

    // The text shown for the item with the id, or for an id of 0 the one
    // spelled exactly so (clients and timekeepers, whose names are unique as
    // spelled): the name as given when no other reads alike.
    [[nodiscard]] QString Shown(const QString& name, int id = 0) const;
    [[nodiscard]] bool IsEmpty() const { return m_byID.isEmpty(); }

private:
    // The list's twins read from the file; nothing when they could not be.
    [[nodiscard]] static std::optional<ListTwins> readNow(OBDataBase* db, ListKind kind);

    // By id: the item's name and its text.
    QHash<int, QPair<QString, QString>> m_byID;
    QHash<QString, QString> m_byName; // by the name exactly as stored
};
