#include "data/ListModel.h"

#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"

#include <algorithm>
#include <array>

namespace {

enum class Shape { Plain, Unhideable, Category, Project, Archive };

struct ListKind {
    const char* name;
    Shape shape;
};

// The list types with a model, spelled as the program spells them.
constexpr std::array<ListKind, 7> kKinds{{
    {"Client", Shape::Plain},
    {"Project", Shape::Project},
    {"Archive", Shape::Archive},
    {"Category", Shape::Category},
    {"Markups", Shape::Plain},
    {"Glossary", Shape::Unhideable},
    {"Employee", Shape::Plain},
}};

const ListKind* findKind(const QString& listType)
{
    for (const ListKind& kind : kKinds) {
        if (QString::compare(listType, QLatin1String(kind.name), Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

// The list's query. Its columns, by position: id, name, hidden flag, and
// for projects the client's id, name and hidden flag. Table and column
// names come from the program's own list of types.
QString listQuery(const ListKind& kind, const QString& listType, QVariantList& values)
{
    const QString table = DBOps::TableNameFromType(listType);
    const QString p = DBOps::PrefixFromType(listType);
    switch (kind.shape) {
    case Shape::Project:
    case Shape::Archive: {
        // Archived projects cannot be hidden. A client id of 0 or below
        // names no client, whatever the table holds.
        const QString hidden = kind.shape == Shape::Project ? p + QStringLiteral("Exclude") : QStringLiteral("0");
        return QStringLiteral("SELECT %1ID, %1Name, %3, %1Client, cl_Name, cl_Exclude FROM %2 "
                              "LEFT JOIN ClientTable ON cl_ID = %1Client AND cl_ID > 0 ORDER BY %1ID")
            .arg(p, table, hidden);
    }
    case Shape::Category:
        // Neither the standard hourly-rate category nor the invoice
        // category is chosen from a list; a category without a type is none.
        values = {CategoryListing::kTypeInvoice, CategoryListing::kStandardRateID,
                  CategoryListing::kInvoiceCategoryID};
        return QStringLiteral("SELECT bc_ID, bc_Name, bc_Exclude FROM BillCatTable "
                              "WHERE bc_Type <> ? AND bc_ID NOT IN (?, ?) ORDER BY bc_Name, bc_ID");
    case Shape::Unhideable:
        return QStringLiteral("SELECT %1ID, %1Name, 0 FROM %2 ORDER BY %1Name, %1ID").arg(p, table);
    case Shape::Plain:
        break;
    }
    return QStringLiteral("SELECT %1ID, %1Name, %1Exclude FROM %2 ORDER BY %1Name, %1ID").arg(p, table);
}

} // namespace

ListModel::ListModel(QString listType, QObject* parent)
    : QAbstractListModel(parent)
    , m_listType(std::move(listType))
{
}

QString ListModel::ListTypeName(const QString& listType)
{
    const ListKind* kind = findKind(listType);
    return kind ? QString::fromLatin1(kind->name) : QString();
}

std::optional<std::vector<ListRow>> ListModel::ReadRows(OBDataBase* db, const QString& listType)
{
    return Trail("ListModel.ReadRows", [&]() -> std::optional<std::vector<ListRow>> {
        const ListKind* kind = findKind(listType);
        if (!db || !kind)
            return std::nullopt;
        QVariantList values;
        const QString sql = listQuery(*kind, listType, values);
        const auto rs = QMDQuery::selectRows(db, "ListModel.ReadRows", sql, values);
        if (!rs)
            return std::nullopt;
        const bool projects = kind->shape == Shape::Project || kind->shape == Shape::Archive;
        std::vector<ListRow> rows;
        rows.reserve(rs->Rows().size());
        for (const QVariantList& fields : rs->Rows()) {
            ListRow row;
            row.id = fields.at(0).toInt();
            row.name = fields.at(1).toString();
            row.hidden = fields.at(2).toBool();
            row.display = row.name;
            if (projects) {
                row.clientID = fields.at(3).toInt();
                const QString client = fields.at(4).toString();
                row.clientHidden = fields.at(5).toBool();
                row.display = client.isEmpty() || row.name.isEmpty() ? QString() : client + QLatin1Char(':') + row.name;
            }
            rows.push_back(std::move(row));
        }
        return rows;
    });
}

bool ListModel::Reload()
{
    return Trail("ListModel.Reload", [&] {
        auto rows = ReadRows(DBOps::DataDB(), m_listType);
        beginResetModel();
        m_loaded = rows.has_value();
        m_generation = DBOps::DataDBGeneration();
        m_rows = rows ? std::move(*rows) : std::vector<ListRow>{};
        // The pop-ups' order; rows that tie keep the query's order.
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const ListRow& a, const ListRow& b) {
            return QString::compare(a.display, b.display, Qt::CaseInsensitive) < 0;
        });
        endResetModel();
        return m_loaded;
    });
}

bool ListModel::Loaded() const
{
    return m_loaded && m_generation == DBOps::DataDBGeneration();
}

int ListModel::RowOfID(int id) const
{
    const auto found = std::find_if(m_rows.begin(), m_rows.end(), [id](const ListRow& row) { return row.id == id; });
    return found == m_rows.end() ? -1 : static_cast<int>(found - m_rows.begin());
}

int ListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ListRow& row = m_rows.at(static_cast<size_t>(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return row.display;
    case IdRole:
        return row.id;
    case HiddenRole:
        return row.hidden;
    case NameRole:
        return row.name;
    case ClientIdRole:
        return row.clientID;
    case ClientHiddenRole:
        return row.clientHidden;
    default:
        return {};
    }
}

QHash<int, QByteArray> ListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "id");
    names.insert(HiddenRole, "hidden");
    names.insert(NameRole, "name");
    names.insert(ClientIdRole, "clientId");
    names.insert(ClientHiddenRole, "clientHidden");
    return names;
}
