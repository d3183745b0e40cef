#include "core/RuntimeException.h"
#include "data/ListKind.h"

#include <gtest/gtest.h>

TEST(ListKinds, EachKindHasItsNameTableAndPrefix)
{
    const struct {
        ListKind kind;
        const char* name;
        const char* table;
        const char* prefix;
    } cases[] = {
        {ListKind::Clients, "Client", "ClientTable", "cl_"},
        {ListKind::Projects, "Project", "ProjectTable", "pr_"},
        {ListKind::ArchivedProjects, "Archive", "ArchiveTable", "ar_"},
        {ListKind::Categories, "Category", "BillCatTable", "bc_"},
        {ListKind::Markups, "Markups", "MarkupTable", "mu_"},
        {ListKind::Glossary, "Glossary", "GlossaryTable", "gl_"},
        {ListKind::Timekeepers, "Employee", "UserTable", "us_"},
    };
    ASSERT_EQ(std::size(cases), ListKinds::kAll.size());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListKinds::Name(c.kind), QString::fromLatin1(c.name));
        EXPECT_EQ(ListKinds::Table(c.kind), QString::fromLatin1(c.table));
        EXPECT_EQ(ListKinds::Prefix(c.kind), QString::fromLatin1(c.prefix));
        // Text that arrives names the kind in any letter case.
        EXPECT_EQ(ListKinds::FromName(QString::fromLatin1(c.name).toUpper()), c.kind);
        EXPECT_EQ(ListKinds::Parse(QString::fromLatin1(c.name).toLower()), c.kind);
    }
}

TEST(ListKinds, AnUnknownNameIsNoKind)
{
    for (const char* name : {"", "Clients", "Markup", "Timekeeper", "DataEntry", "Invoice", " Client"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ListKinds::FromName(QString::fromLatin1(name)).has_value());
        EXPECT_THROW((void)ListKinds::Parse(QString::fromLatin1(name)), KeyNotFoundException);
    }
}
