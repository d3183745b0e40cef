#include "reports/engine/ReportRowCursor.h"

#include "core/FailureLogs.h"
#include "core/Trail.h"
#include "data/OBDataBase.h"
#include "data/QMDQuery.h"
#include "data/RecordSet.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportEntryAmounts.h"
#include "reports/engine/ReportRowSource.h"

#include <sqlite3.h>
#include <utility>

ReportRowCursor::ReportRowCursor(std::shared_ptr<const ReportRowSource> source) : m_source(std::move(source)) {}

ReportRowCursor::~ReportRowCursor() = default;

bool ReportRowCursor::open()
{
    return Trail("ReportRowCursor.open", [&]() -> bool {
        const QString place = QStringLiteral("ReportRowCursor.open");
        auto db = std::make_unique<OBDataBase>(m_source->DataFile());
        if (!db->Connect(false, false, true))
            return false;
        // The copy and its sort go to a file of their own, never into
        // memory, and the pages read on the way are not kept: the rows are
        // read once.
        db->DBExecute(QStringLiteral("PRAGMA temp_store = FILE"));
        db->DBExecute(QStringLiteral("PRAGMA cache_size = -2000"));
        QVariantList values = m_source->Values();
        values << static_cast<qlonglong>(m_source->Held());
        if (m_interrupt)
            sqlite3_progress_handler(db->GetEngineDB(), 1000, &ReportRowCursor::progress, this);
        const bool copied = db->Execute(QStringLiteral("CREATE TEMP TABLE qm_rest AS ") + m_source->Sql()
                                            + QStringLiteral(" LIMIT -1 OFFSET ?"),
                                        values);
        sqlite3_progress_handler(db->GetEngineDB(), 0, nullptr, nullptr);
        if (!copied) {
            if (!(m_interrupt && m_interrupt()))
                Globals::SQLError(place, db.get());
            return false;
        }
        m_db = std::move(db);
        return true;
    });
}

int ReportRowCursor::progress(void* cursor)
{
    const auto* self = static_cast<const ReportRowCursor*>(cursor);
    return self->m_interrupt && self->m_interrupt() ? 1 : 0;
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
        // The copy's row numbers follow the rest's order from 1.
        const auto records = QMDQuery::selectRows(
            m_db.get(), QStringLiteral("ReportRowCursor.Read"),
            QStringLiteral("SELECT * FROM temp.qm_rest WHERE rowid > ? ORDER BY rowid LIMIT ?"),
            {static_cast<qlonglong>(first), static_cast<qlonglong>(count)});
        if (!records) {
            m_failed = true;
            return false;
        }
        const std::unique_ptr<RecordSet> shown = ReportEntryAmounts::Shown(std::move(*records), false);
        rows = m_source->Builder().BuildRowsOf(*shown);
        return true;
    });
}
