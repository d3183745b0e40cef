#pragma once

#include "core/PrefsIndex.h"

#include <QString>
#include <array>
#include <optional>

// The lists the program keeps in the main data file.
enum class ListKind { Clients, Projects, ArchivedProjects, Categories, Markups, Glossary, Timekeepers };

// What a list model reads of a list's rows: the plain id, name and hidden
// flag; names that cannot be hidden; categories (without the standard and
// invoice categories); projects with their clients (archived ones never
// hidden).
enum class ListShape { Plain, Unhideable, Category, Project, Archive };

// One row of the table of list kinds.
struct ListKindInfo {
    ListKind kind;
    // The name the program spells the list by: the text of list files and
    // of the menu items that name a list.
    const char* name;
    // The list's table and the prefix of its columns.
    const char* table;
    const char* prefix;
    ListShape shape;
    // The list manager's setting that hides the list's hidden items; none
    // for a list whose items are never left out.
    std::optional<Prefs::BoolPref> hideSetting;
};

namespace ListKinds {

// Every list kind, in the order of the table.
inline constexpr std::array<ListKind, 7> kAll{ListKind::Clients,    ListKind::Projects, ListKind::ArchivedProjects,
                                              ListKind::Categories, ListKind::Markups,  ListKind::Glossary,
                                              ListKind::Timekeepers};

[[nodiscard]] const ListKindInfo& Info(ListKind kind);
[[nodiscard]] QString Name(ListKind kind);
[[nodiscard]] QString Table(ListKind kind);
[[nodiscard]] QString Prefix(ListKind kind);
[[nodiscard]] ListShape Shape(ListKind kind);
// The column that tells apart two items whose names read alike: a client's
// code, a project's job number, a timekeeper's code; for the other lists
// the empty text as SQL ("''"), their items told apart by their numbers.
[[nodiscard]] QString CodeColumn(ListKind kind);

// The kind named so (letter case ignored); none for any other text.
[[nodiscard]] std::optional<ListKind> FromName(const QString& name);
// The kind named so; a name that names no list is a failure
// (KeyNotFoundException naming the text).
[[nodiscard]] ListKind Parse(const QString& name);

} // namespace ListKinds
