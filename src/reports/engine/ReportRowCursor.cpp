#include "reports/engine/ReportRowCursor.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportRowSource.h"

#include <sqlite3.h>
#include <utility>
#include <vector>

namespace {

// The rows read past ones skipped over at a time.
constexpr qsizetype kSkipRows = 2000;

QString keyAlias(qsizetype index)
{
    return QStringLiteral("qm_key%1").arg(index);
}

} // namespace

ReportRowCursor::ReportRowCursor(std::shared_ptr<const ReportRowSource> source, std::shared_ptr<Connection> shared)
    : m_source(std::move(source)), m_shared(std::move(shared))
{
    if (m_source)
        m_after = m_source->Start();
}

ReportRowCursor::~ReportRowCursor() = default;

bool ReportRowCursor::open()
{
    return Trail("ReportRowCursor.open", [&]() -> bool {
        if (m_shared && m_shared->db && m_shared->db->FilePath() == m_source->DataFile()) {
            m_db = m_shared->db;
            return true;
        }
        auto db = std::make_shared<OBDataBase>(m_source->DataFile());
        if (!db->Connect(false, false, true))
            return false;
        // The rows are read once, a stretch at a time: the pages read on the
        // way are not kept beyond the few that the next stretch reads again.
        db->DBExecute(QStringLiteral("PRAGMA cache_size = -64"));
        m_db = std::move(db);
        if (m_shared)
            m_shared->db = m_db;
        return true;
    });
}

int ReportRowCursor::progress(void* cursor)
{
    const auto* self = static_cast<const ReportRowCursor*>(cursor);
    return self->m_interrupt && self->m_interrupt() ? 1 : 0;
}

std::unique_ptr<RecordSet> ReportRowCursor::readStretch(qsizetype count)
{
    return Trail("ReportRowCursor.readStretch", [&]() -> std::unique_ptr<RecordSet> {
        const QList<ReportRowSource::OrderKey>& keys = m_source->Keys();
        QString sql;
        QVariantList values;
        if (keys.isEmpty() || m_after.isEmpty()) {
            // Without the held rows' last keys the first stretch starts
            // after the held rows by count; a query of another shape is
            // read by position all along.
            sql = m_source->Sql() + QStringLiteral(" LIMIT ? OFFSET ?");
            values = m_source->Values();
            values << static_cast<qlonglong>(count) << static_cast<qlonglong>(m_source->Held() + m_next);
        } else {
            // Each stretch goes on after the keys of the last row read, in
            // a statement of its own: no read lock lasts from one stretch to
            // the next, and a save in between moves no row across the seam.
            // The first key's bound comes first, so that the engine starts
            // its index there.
            const QString select = m_source->Select();
            const QVariant first = m_after.at(0);
            QString bound;
            if (!keys.at(0).descending && !first.isNull()) {
                bound = keys.at(0).column + QStringLiteral(" >= ? AND ");
                values << first;
            }
            values << m_source->Values();
            QStringList past;
            QString same;
            for (qsizetype k = 0; k < keys.size(); ++k) {
                const ReportRowSource::OrderKey& key = keys.at(k);
                const QVariant& value = m_after.at(k);
                QString after;
                if (value.isNull()) {
                    // Nulls sort first: after a null come the values, or in a
                    // descending key nothing.
                    after = key.descending ? QStringLiteral("0") : key.column + QStringLiteral(" IS NOT NULL");
                } else {
                    after = key.descending ? QStringLiteral("(%1 < ? OR %1 IS NULL)").arg(key.column)
                                           : key.column + QStringLiteral(" > ?");
                }
                QVariantList own;
                for (qsizetype j = 0; j < k; ++j)
                    own << m_after.at(j);
                if (!value.isNull())
                    own << value;
                past << QStringLiteral("(") + same + after + QStringLiteral(")");
                values << own;
                same += key.column + QStringLiteral(" IS ? AND ");
            }
            const bool seek = !bound.isEmpty() && m_source->SeeksByFirstKey();
            sql = select + QStringLiteral(" WHERE ") + bound + QStringLiteral("(")
                  + (seek ? m_source->SeekConditions() : m_source->Conditions())
                  + QStringLiteral(") AND (") + past.join(QStringLiteral(" OR ")) + QStringLiteral(") ORDER BY ")
                  + (seek ? m_source->SeekOrder() : m_source->Order()) + QStringLiteral(" LIMIT ?");
            values << static_cast<qlonglong>(count);
        }
        // The keys of each row come first, under names of their own.
        if (!keys.isEmpty()) {
            QStringList named;
            for (qsizetype k = 0; k < keys.size(); ++k)
                named << keys.at(k).column + QStringLiteral(" AS ") + keyAlias(k);
            sql = QStringLiteral("SELECT ") + named.join(QStringLiteral(", ")) + QStringLiteral(", ")
                  + sql.mid(QStringLiteral("SELECT ").size());
        }
        if (m_interrupt)
            sqlite3_progress_handler(m_db->GetEngineDB(), 1000, &ReportRowCursor::progress, this);
        std::unique_ptr<RecordSet> records = m_db->DBSelect(sql, values);
        sqlite3_progress_handler(m_db->GetEngineDB(), 0, nullptr, nullptr);
        if (!records) {
            if (!(m_interrupt && m_interrupt()))
                Globals::SQLError(QStringLiteral("ReportRowCursor.Read"), m_db.get());
            return nullptr;
        }
        if (keys.isEmpty())
            return records;
        // The keys of the last row are where the next stretch starts; the
        // rows go on without them.
        const qsizetype width = keys.size();
        QStringList columns = records->Columns().mid(width);
        std::vector<QVariantList> rows = records->TakeRows();
        if (!rows.empty())
            m_after = rows.back().mid(0, width);
        for (QVariantList& row : rows)
            row.remove(0, std::min(width, row.size()));
        return std::make_unique<RecordSet>(std::move(columns), std::move(rows));
    });
}

bool ReportRowCursor::Read(qsizetype first, qsizetype count, ReportRows& rows)
{
    return Trail("ReportRowCursor.Read", [&]() -> bool {
        rows.clear();
        if (m_failed || !m_source)
            return false;
        if (!m_db && !open()) {
            m_failed = true;
            return false;
        }
        if (count <= 0 || first < 0)
            return true;
        // The rows are read forward: a read further back starts over.
        if (first < m_next) {
            m_next = 0;
            m_after = m_source->Start();
        }
        while (m_next < first) {
            const auto skipped = readStretch(std::min(kSkipRows, first - m_next));
            if (!skipped) {
                m_failed = true;
                return false;
            }
            if (skipped->RecordCount() == 0)
                return true;
            m_next += skipped->RecordCount();
        }
        m_lastReadStart = {m_next, m_after};
        auto records = readStretch(count);
        if (!records) {
            m_failed = true;
            return false;
        }
        m_next += records->RecordCount();
        const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(*records), false);
        rows = m_source->Builder().BuildRowsOf(*shown);
        return true;
    });
}

void ReportRowCursor::GoTo(const Position& position)
{
    // Keys or none, the place reads on as the cursor that found it read on
    // (by the keys, or by count where there were none).
    if (position.next < 0)
        return;
    m_next = position.next;
    m_after = position.after;
}
