#include "reports/engine/ReportRowSource.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Some thousands of rows are far more than the pages a preview shows
// first, and few enough to gather in a moment.
std::atomic<qsizetype> gStreamAbove = 5000;
std::atomic<qsizetype> gHeldRows = 2000;

} // namespace

ReportRowSource::ReportRowSource(QString dataFile, QString sql, QVariantList values, qsizetype held,
                                 qsizetype rest, QHash<int, qsizetype> typeCounts,
                                 std::shared_ptr<const ReportData> builder)
    : m_dataFile(std::move(dataFile)), m_sql(std::move(sql)), m_values(std::move(values)), m_held(held),
      m_rest(rest), m_typeCounts(std::move(typeCounts)), m_builder(std::move(builder))
{
}

qsizetype ReportRowSource::StreamAbove()
{
    return gStreamAbove.load();
}

qsizetype ReportRowSource::HeldRows()
{
    return gHeldRows.load();
}

void ReportRowSource::SetLimits(qsizetype streamAbove, qsizetype heldRows)
{
    const qsizetype above = std::max<qsizetype>(1, streamAbove);
    gStreamAbove = above;
    gHeldRows = std::clamp<qsizetype>(heldRows, 1, above);
}
