#include "data/ListKind.h"

#include "core/RuntimeException.h"

namespace {

// The one table of list kinds, in the order of ListKind.
constexpr std::array<ListKindInfo, 7> kKinds{{
    {ListKind::Clients, "Client", "ClientTable", "cl_", ListShape::Plain, Prefs::kHideClients},
    // The project tab also hides the projects of hidden clients.
    {ListKind::Projects, "Project", "ProjectTable", "pr_", ListShape::Project, Prefs::kHideProjects},
    {ListKind::ArchivedProjects, "Archive", "ArchiveTable", "ar_", ListShape::Archive, std::nullopt},
    {ListKind::Categories, "Category", "BillCatTable", "bc_", ListShape::Category, Prefs::kHideCategories},
    {ListKind::Markups, "Markups", "MarkupTable", "mu_", ListShape::Plain, Prefs::kHideMarkups},
    {ListKind::Glossary, "Glossary", "GlossaryTable", "gl_", ListShape::Unhideable, std::nullopt},
    {ListKind::Timekeepers, "Employee", "UserTable", "us_", ListShape::Plain, Prefs::kHideTimekeepers},
}};

constexpr bool inOrder()
{
    for (size_t i = 0; i < kKinds.size(); ++i) {
        if (static_cast<size_t>(kKinds[i].kind) != i || ListKinds::kAll[i] != kKinds[i].kind)
            return false;
    }
    return true;
}
static_assert(inOrder(), "the table of list kinds follows ListKind");

} // namespace

namespace ListKinds {

const ListKindInfo& Info(ListKind kind)
{
    return kKinds.at(static_cast<size_t>(kind));
}

QString Name(ListKind kind)
{
    return QString::fromLatin1(Info(kind).name);
}

QString Table(ListKind kind)
{
    return QString::fromLatin1(Info(kind).table);
}

QString Prefix(ListKind kind)
{
    return QString::fromLatin1(Info(kind).prefix);
}

ListShape Shape(ListKind kind)
{
    return Info(kind).shape;
}

QString CodeColumn(ListKind kind)
{
    switch (kind) {
    case ListKind::Clients:
        return QStringLiteral("cl_Code");
    case ListKind::Projects:
        return QStringLiteral("pr_JobNum");
    case ListKind::ArchivedProjects:
        return QStringLiteral("ar_JobNum");
    case ListKind::Timekeepers:
        return QStringLiteral("us_ExtrnRef");
    default:
        return QStringLiteral("''");
    }
}

std::optional<ListKind> FromName(const QString& name)
{
    for (const ListKindInfo& info : kKinds) {
        if (QString::compare(name, QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            return info.kind;
    }
    return std::nullopt;
}

ListKind Parse(const QString& name)
{
    if (const auto kind = FromName(name))
        return *kind;
    throw KeyNotFoundException(QStringLiteral("No list is named \"%1\"").arg(name));
}

} // namespace ListKinds
