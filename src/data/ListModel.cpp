#include "data/ListModel.h"

#include "core/Trail.h"
#include "data/CategoryListing.h"
#include "data/DBOps.h"
#include "data/EntryType.h"
#include "data/ListNames.h"
#include "data/QMDFilesQuery.h"
#include "data/RecordSet.h"

#include <algorithm>

namespace {

// The list's query. Its columns, by position: id, name, hidden flag, code,
// and for projects the client's id, name and hidden flag. Table and column
// names come from the program's own table of lists.
QString listQuery(ListKind kind, QVariantList& values)
{
    const QString table = ListKinds::Table(kind);
    const QString p = ListKinds::Prefix(kind);
    const QString code = ListKinds::CodeColumn(kind);
    const ListShape shape = ListKinds::Shape(kind);
    switch (shape) {
    case ListShape::Project:
    case ListShape::Archive: {
        // Archived projects cannot be hidden. A client id of 0 or below
        // names no client, whatever the table holds.
        const QString hidden = shape == ListShape::Project ? p + QStringLiteral("Exclude") : QStringLiteral("0");
        return QStringLiteral("SELECT %1ID, %1Name, %3, %4, %1Client, cl_Name, cl_Exclude FROM %2 "
                              "LEFT JOIN ClientTable ON cl_ID = %1Client AND cl_ID > 0 ORDER BY %1ID")
            .arg(p, table, hidden, code);
    }
    case ListShape::Category:
        // Neither the standard hourly-rate category nor the invoice
        // category is chosen from a list; a category without a type is none.
        values = {StoredNumber(EntryType::Invoice), CategoryListing::kStandardRateID,
                  CategoryListing::kInvoiceCategoryID};
        return QStringLiteral("SELECT bc_ID, bc_Name, bc_Exclude, %1 FROM BillCatTable "
                              "WHERE bc_Type <> ? AND bc_ID NOT IN (?, ?) ORDER BY bc_Name, bc_ID")
            .arg(code);
    case ListShape::Unhideable:
        return QStringLiteral("SELECT %1ID, %1Name, 0, %3 FROM %2 ORDER BY %1Name, %1ID").arg(p, table, code);
    case ListShape::Plain:
        break;
    }
    return QStringLiteral("SELECT %1ID, %1Name, %1Exclude, %3 FROM %2 ORDER BY %1Name, %1ID").arg(p, table, code);
}

} // namespace

ListModel::ListModel(ListKind kind, QObject* parent)
    : QAbstractListModel(parent)
    , m_kind(kind)
{
}

std::optional<std::vector<ListRow>> ListModel::ReadRows(OBDataBase* db, ListKind kind)
{
    return Trail("ListModel.ReadRows", [&]() -> std::optional<std::vector<ListRow>> {
        if (!db)
            return std::nullopt;
        QVariantList values;
        const QString sql = listQuery(kind, values);
        const auto rs = QMDQuery::selectRows(db, "ListModel.ReadRows", sql, values);
        if (!rs)
            return std::nullopt;
        const ListShape shape = ListKinds::Shape(kind);
        const bool projects = shape == ListShape::Project || shape == ListShape::Archive;
        std::vector<ListRow> rows;
        rows.reserve(rs->Rows().size());
        QList<ListNames::Shown> shown;
        shown.reserve(rs->Rows().size());
        for (const QVariantList& fields : rs->Rows()) {
            ListRow row;
            row.id = fields.at(0).toInt();
            row.name = fields.at(1).toString();
            row.hidden = fields.at(2).toBool();
            row.fullName = row.name;
            if (projects) {
                row.clientID = fields.at(4).toInt();
                const QString client = fields.at(5).toString();
                row.clientHidden = fields.at(6).toBool();
                row.fullName =
                    client.isEmpty() || row.name.isEmpty() ? QString() : client + QLatin1Char(':') + row.name;
            }
            shown.append({row.fullName, fields.at(3).toString(), row.id});
            rows.push_back(std::move(row));
        }
        // Two items whose shown names read alike each show their code.
        const QStringList texts = ListNames::Distinguished(shown);
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].display = texts.at(static_cast<qsizetype>(i));
        return rows;
    });
}

bool ListModel::Reload()
{
    return Trail("ListModel.Reload", [&] {
        auto rows = ReadRows(DBOps::DataDB(), m_kind);
        beginResetModel();
        m_loaded = rows.has_value();
        m_generation = DBOps::DataDBGeneration();
        m_rows = rows ? std::move(*rows) : std::vector<ListRow>{};
        // The pop-ups' order; rows that tie keep the query's order.
        std::stable_sort(m_rows.begin(), m_rows.end(), [](const ListRow& a, const ListRow& b) {
            return ListNames::Compare(a.display, b.display) < 0;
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
    case FullNameRole:
        return row.fullName;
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
    names.insert(FullNameRole, "fullName");
    return names;
}
