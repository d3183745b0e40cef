/*
 * Runs the viewer's query and folds its sorted result in one pass into header, entry and subtotal
 * rows. Load first learns which groups hold retainer money, then opens and closes groups as the
 * key changes, and replaces the current contents only at the very end. Names are kept once in a
 * table that the rows index, and notes lie end to end in one string from which each row cuts its
 * part, so a Row is a small plain record. After that the accessors read this state, and SetMark
 * keeps a row's flag and the mark count in step.
 */
#include "entries/DataViewRows.h"

#include "core/Trail.h"
#include "data/CurrencyFormat.h"
#include "data/EntryType.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "entries/DataViewQuery.h"

#include <QSet>

namespace {

// The keys (client or project ids) whose retainer entries hold money, for a
// group type that reduces its charges by the retainer; empty for the others.
bool retainerKeys(OBDataBase& database, int group, QSet<qint64>& keys)
{
    // Having nothing to look up is a success with no keys; false is kept for a failed query, which
    // makes Load give up.
    if (group != DataViewSettings::ByClient && group != DataViewSettings::ByProject)
        return true;
    const QString key = DataViewQuery::GroupKeyColumn(group);
    // The sum runs over the retainer entries of the whole data file, not over those the settings
    // choose, so a retainer paid outside the date range still reduces its group's charges. Keys
    // whose sum is zero or negative are left out.
    return QMDQuery::forEachRow(&database, "DataViewRows.Load",
                                QStringLiteral("SELECT ") + key
                                    + QStringLiteral(" FROM DataEntryTable WHERE de_Type = ? GROUP BY ") + key
                                    + QStringLiteral(" HAVING SUM(de_Charges) > 0"),
                                {StoredNumber(EntryType::Retainer)}, [&](const QueryRow& row) {
                                    keys.insert(row.Int(0));
                                    return true;
                                });
}

} // namespace

qint32 DataViewRows::nameIndex(const QString& name)
{
    const auto found = m_nameIndexes.constFind(name);
    if (found != m_nameIndexes.constEnd())
        return *found;
    // The position in m_names is the index, so list and hash must grow together. With the empty
    // name at 0, the first new name gets 1.
    const auto index = static_cast<qint32>(m_names.size());
    m_names.append(name);
    m_nameIndexes.insert(name, index);
    return index;
}

bool DataViewRows::Load(OBDataBase& database, const DataViewSettings& settings, bool hideMarked)
{
    return Trail("DataViewRows.Load", [&] {
        QSet<qint64> retainers;
        if (!retainerKeys(database, settings.group, retainers))
            return false;
        // Built aside, so that a failed query leaves the rows as they were.
        DataViewRows built;
        built.m_group = settings.group;
        // Index 0 is the empty name. The name fields of a Row start at 0, so a subtotal row, which
        // never sets them, reads as empty text.
        built.m_names.append(QString());
        built.m_nameIndexes.insert(QString(), 0);

        // The client key is the start value and serves ByClient as well as a group the switch does
        // not know.
        int keyColumn = DataViewQuery::ClientID;
        switch (settings.group) {
        case DataViewSettings::ByProject:
            keyColumn = DataViewQuery::ProjectID;
            break;
        case DataViewSettings::ByCategory:
            keyColumn = DataViewQuery::CategoryID;
            break;
        case DataViewSettings::ByTimekeeper:
            keyColumn = DataViewQuery::TimekeeperID;
            break;
        case DataViewSettings::ByDate:
            keyColumn = DataViewQuery::EntryDate;
            break;
        default:
            break;
        }

        // The group being filled: its key and label, and its sums so far.
        qint64 key = 0;
        // These start values decide nothing: the first row opens its group through the "first"
        // test below.
        qint64 label[2] = {-1, -1};
        // Whole hundredths and minutes add up exactly, so the subtotal matches the figures on
        // display. Three entries that each show 0.33 hours give 99 and a subtotal of 0.99, even if
        // their stored hours add up to 1.00.
        qint64 hundredths = 0;
        qint64 minutes = 0;
        double charges = 0;
        double applied = 0;
        bool reduced = false;
        // Reads the running sums, so it must be called before they are reset for the next group.
        // With charges of 500, of which 200 are applied to the retainer, a reduced group shows
        // 300.
        auto addSubtotal = [&](bool last) {
            Row subtotal;
            subtotal.kind = Kind::Subtotal;
            subtotal.hours = static_cast<double>(hundredths) / 100.0;
            subtotal.minutes = minutes;
            subtotal.total = reduced ? charges - applied : charges;
            subtotal.flags = last ? LastSubtotal : 0;
            built.m_rows.push_back(subtotal);
        };

        // The text of the row before, per name column, and its index: rows
        // of one group mostly repeat the names of the row before.
        QString lastText[4];
        // Index 0 fits the empty texts these slots start with: an empty first name equals lastText
        // and needs no lookup.
        qint32 lastIndex[4] = {0, 0, 0, 0};
        auto name = [&](const QueryRow& row, int column, int slot) {
            const QString text = row.Text(column);
            if (text != lastText[slot]) {
                lastText[slot] = text;
                lastIndex[slot] = built.nameIndex(text);
            }
            return lastIndex[slot];
        };

        const DataViewQuery query = DataViewQuery::Build(settings, hideMarked);
        const bool read =
            QMDQuery::forEachRow(&database, "DataViewRows.Load", query.sql, query.values, [&](const QueryRow& row) {
                Row entry;
                entry.kind = Kind::Entry;
                entry.entryID = row.Int(DataViewQuery::EntryID);
                entry.entryDate = static_cast<qint32>(row.Int(DataViewQuery::EntryDate));
                entry.projectID = static_cast<qint32>(row.Int(DataViewQuery::ProjectID));
                entry.client = name(row, DataViewQuery::ClientName, 0);
                entry.project = name(row, DataViewQuery::ProjectName, 1);
                entry.category = name(row, DataViewQuery::CategoryName, 2);
                entry.timekeeper = name(row, DataViewQuery::TimekeeperName, 3);
                QString note = row.Text(DataViewQuery::Note);
                // A note "Call\tref" is kept as "Call"; one that begins with a tab becomes empty.
                const qsizetype tab = note.indexOf(QLatin1Char('\t'));
                if (tab >= 0)
                    note.truncate(tab);
                // The start has to be taken before the note is appended. After a first note of 5
                // characters, the second one starts at 5.
                entry.noteStart = static_cast<quint32>(built.m_notes.size());
                entry.noteLength = static_cast<quint32>(note.size());
                built.m_notes += note;
                entry.rate = row.Double(DataViewQuery::Rate);
                entry.entryType = EntryTypeFromStored(static_cast<int>(row.Int(DataViewQuery::EntryType)));
                entry.hours = row.Double(DataViewQuery::Hours);
                entry.billingRate = row.Double(DataViewQuery::BillingRate);
                entry.total = row.Double(DataViewQuery::EntryTotal);
                if (row.Int(DataViewQuery::HasExtras) != 0)
                    entry.flags |= HasExtras;
                if (row.Int(DataViewQuery::HasMark) != 0)
                    entry.flags |= Marked;
                if (row.Int(DataViewQuery::Exported) != 0)
                    entry.flags |= Exported;
                if (row.Int(DataViewQuery::ApplyToRetainer) != 0)
                    entry.flags |= AppliedToRetainer;

                // The key tells groups apart for the sums, while the label tells them apart for
                // the heading. They differ when two records share a name.
                const qint64 rowKey = row.Int(keyColumn);
                // The second part is used for projects alone, so that two clients' projects of the
                // same name still get a heading each.
                const qint64 rowLabel[2] = {
                    settings.group == DataViewSettings::ByClient || settings.group == DataViewSettings::ByProject
                        ? entry.client
                        : settings.group == DataViewSettings::ByCategory   ? entry.category
                        : settings.group == DataViewSettings::ByTimekeeper ? entry.timekeeper
                                                                           : entry.entryDate,
                    settings.group == DataViewSettings::ByProject ? entry.project : 0,
                };
                // Take clients 4 and 9, both named Smith. At the change from 4 to 9 the subtotal
                // of 4 is added and the sums start again, but the label is unchanged, so no second
                // heading appears and the entries of 9 follow with their own subtotal.
                const bool first = built.m_rows.empty();
                if (first || rowKey != key) {
                    if (!first)
                        addSubtotal(false);
                    // Two neighbouring groups of the same name share one header.
                    if (first || rowLabel[0] != label[0] || rowLabel[1] != label[1]) {
                        // The copy brings along the name indexes and the date a heading needs; id,
                        // flags and note length are cleared so that it does not pass for a marked
                        // entry or show a note.
                        Row header = entry;
                        header.kind = Kind::Header;
                        header.entryID = 0;
                        header.flags = 0;
                        header.noteLength = 0;
                        built.m_rows.push_back(header);
                    }
                    key = rowKey;
                    hundredths = minutes = 0;
                    charges = applied = 0;
                    // Decided once per group. For group types without retainers the set is empty,
                    // so this is false throughout.
                    reduced = retainers.contains(rowKey);
                }
                label[0] = rowLabel[0];
                label[1] = rowLabel[1];

                if (entry.entryType == EntryType::Activity) {
                    hundredths += CurrencyFormat::ShownHundredths(entry.hours);
                    minutes += CurrencyFormat::ShownMinutes(entry.hours);
                }
                charges += entry.total;
                // This looks at the type of the entry's category, not at the entry's own type. The
                // amount is collected for every group, but addSubtotal subtracts it only where
                // "reduced" is set.
                if (entry.Has(AppliedToRetainer) && EntryTypeFromStored(static_cast<int>(row.Int(DataViewQuery::CategoryType))) != EntryType::Retainer)
                    applied += entry.total;
                if (entry.Has(Marked))
                    ++built.m_markCount;
                built.m_rows.push_back(entry);
                return true;
            });
        if (!read)
            return false;
        if (hideMarked) {
            // The same choice of entries with marks shown, counting the marks.
            const DataViewQuery all = DataViewQuery::Build(settings, false);
            // Wrapping the query adds no placeholder, so its values fit unchanged, and the outer
            // WHERE can use the HasMark alias. COUNT gives a single row, so the callback asks for
            // no more.
            const QString count = QStringLiteral("SELECT COUNT(*) FROM (") + all.sql +
                                  QStringLiteral(") WHERE HasMark <> 0");
            if (!QMDQuery::forEachRow(&database, "DataViewRows.Load", count, all.values, [&](const QueryRow& row) {
                    built.m_hiddenMarkCount = static_cast<int>(row.Int(0));
                    return false;
                }))
                return false;
        }
        // The loop closes a group when the next one begins, which leaves the last one open until
        // here. An empty result gets no subtotal at all.
        if (!built.m_rows.empty())
            addSubtotal(true);
        *this = std::move(built);
        return true;
    });
}

QString DataViewRows::Note(const Row& row) const
{
    // Headers and subtotals have a note length of 0 and give an empty string.
    return m_notes.mid(row.noteStart, row.noteLength);
}

int DataViewRows::GroupColumn() const
{
    // These are positions in the list's column order; DataViewWin::spanHeadings starts a heading's
    // span there, so a change of that order must be carried over.
    switch (m_group) {
    case DataViewSettings::ByProject:
        return 3;
    case DataViewSettings::ByCategory:
        return 4;
    case DataViewSettings::ByTimekeeper:
        return 6;
    case DataViewSettings::ByDate:
        return 1;
    default:
        return 2;
    }
}

void DataViewRows::SetMark(int row, bool marked)
{
    // The row number is not checked, so the caller must pass one below Count().
    Row& entry = m_rows[static_cast<size_t>(row)];
    // Setting a mark that is already set must not count twice, so an unchanged row leaves before
    // the counter moves.
    if (entry.kind != Kind::Entry || entry.Has(Marked) == marked)
        return;
    if (marked) {
        entry.flags |= Marked;
        ++m_markCount;
    } else {
        // The complement is computed as an int: ~1 is -2, which the cast brings back to 254,
        // clearing the lowest bit and keeping the other flags.
        entry.flags &= static_cast<quint8>(~Marked);
        --m_markCount;
    }
}

QList<qint64> DataViewRows::EntryIDs() const
{
    QList<qint64> ids;
    for (const Row& row : m_rows) {
        if (row.kind == Kind::Entry)
            ids.append(row.entryID);
    }
    return ids;
}

// Marked entries that were left out of the view have no row here, so a batch action fed from this
// list cannot reach them.
QList<qint64> DataViewRows::MarkedEntryIDs() const
{
    QList<qint64> ids;
    for (const Row& row : m_rows) {
        if (row.kind == Kind::Entry && row.Has(Marked))
            ids.append(row.entryID);
    }
    return ids;
}
