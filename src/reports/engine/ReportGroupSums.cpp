#include "reports/engine/ReportGroupSums.h"

#include "data/OBDataBase.h"
#include "reports/engine/ReportConstants.h"

#include <QStringList>
#include <chrono>
#include <utility>

namespace {

std::atomic<bool> gHold = false;
std::atomic<int> gRunning = 0;

} // namespace

ReportStatement ReportGroupSums::Statement(const ReportCriteria& where, bool leaveApplied)
{
    const QString p = where.Prefix();
    const QString table = where.IsDailyLog() ? QStringLiteral("DLEntriesTable") : QStringLiteral("DataEntryTable");
    QStringList columns{
        p + QStringLiteral("Charges AS Net"),        p + QStringLiteral("MarkupAmt AS MarkupPct"),
        p + QStringLiteral("Tax1 AS Tax1"),          p + QStringLiteral("Tax2 AS Tax2"),
        p + QStringLiteral("Tax3 AS Tax3"),          p + QStringLiteral("EntryTotal AS EntryTotal"),
        p + QStringLiteral("WriteOffAmount AS Writeoff"), p + QStringLiteral("Hours AS Hours"),
        p + QStringLiteral("Type AS Type"),
    };
    if (leaveApplied)
        columns << QStringLiteral("COALESCE(%1ApplyToRetainer, 0) AS ATR").arg(p);
    return where.Statement(QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
                           + table);
}

void ReportGroupSums::Pass::Add(const QueryRow& row)
{
    if (!m_at) {
        m_at.emplace(row, m_hoursInMinutes);
        m_applied = m_leaveApplied ? row.ColumnIndex(QStringLiteral("ATR")) : -1;
    }
    const ReportEntryAmounts::Figures f = ReportEntryAmounts::Of(row, *m_at);
    ++m_result.rowsByType[f.type];
    ReportSubTotals& sums = m_result.sums;
    // A row paid from a retainer leaves every sum, its hours with its money,
    // so each subtotal counts the same rows.
    if (m_applied >= 0 && row.Int(m_applied) != 0)
        return;
    if (f.type == ReportConstants::kTimeType)
        sums.AddTotal(f.hours, ReportSubTotals::kHoursID);
    sums.AddTotal(f.net.value_or(0), ReportSubTotals::kNetID);
    sums.AddTotal(f.markup.value_or(0), ReportSubTotals::kMarkupID);
    sums.AddTotal(f.tax1.value_or(0), ReportSubTotals::kTax1ID);
    sums.AddTotal(f.tax2.value_or(0), ReportSubTotals::kTax2ID);
    sums.AddTotal(f.tax3.value_or(0), ReportSubTotals::kTax3ID);
    sums.AddTotal(f.total.value_or(0), ReportSubTotals::kTotalID);
    sums.AddTotal(f.writeoff.value_or(0), ReportSubTotals::kWriteoffID);
}

QString ReportGroupSums::RetainersQuery()
{
    return QStringLiteral("SELECT SUM(de_Charges) AS Retainers FROM DataEntryTable WHERE de_Type = ?");
}

ReportGroupSums::ReportGroupSums(QString dataFile, ReportStatement statement, bool askRetainers)
    : m_dataFile(std::move(dataFile)), m_statement(std::move(statement)), m_askRetainers(askRetainers),
      m_hoursInMinutes(ReportEntryAmounts::HoursInMinutes())
{
    ++gRunning;
    m_thread = std::thread([this] { run(); });
}

ReportGroupSums::~ReportGroupSums()
{
    Stop();
    if (m_thread.joinable())
        m_thread.join();
}

void ReportGroupSums::Stop()
{
    {
        const std::lock_guard lock(m_gate);
        m_stop = true;
    }
    m_opened.notify_all();
}

void ReportGroupSums::run()
{
    {
        // A hold lifted meanwhile is seen within moments.
        std::unique_lock lock(m_gate);
        while (gHold.load() && !m_waited && !m_stop.load())
            m_opened.wait_for(lock, std::chrono::milliseconds(10));
    }
    std::optional<Result> result;
    // Nothing may leave the thread: a pass that fails in any way ends
    // without a result, and the caller sums on its own connection.
    try {
        if (!m_stop.load()) {
            OBDataBase db(m_dataFile);
            bool connected = db.Connect(false, false, true);
            bool leaveApplied = true;
            if (connected && m_askRetainers) {
                connected = db.ForEachRow(RetainersQuery(), {ReportConstants::kRetainerType}, [&](const QueryRow& row) {
                    leaveApplied = row.Double(0) > 0;
                    return false;
                });
            }
            if (connected && !m_stop.load()) {
                Pass pass(leaveApplied, m_hoursInMinutes);
                const bool read = db.ForEachRow(m_statement.sql, m_statement.values, [&](const QueryRow& row) {
                    if (m_stop.load(std::memory_order_relaxed))
                        return false;
                    pass.Add(row);
                    return true;
                });
                if (read && !m_stop.load())
                    result = pass.Take();
            }
        }
    } catch (...) {
        result.reset();
    }
    m_result = std::move(result);
    m_ended = true;
    --gRunning;
}

const std::optional<ReportGroupSums::Result>& ReportGroupSums::Wait()
{
    {
        const std::lock_guard lock(m_gate);
        m_waited = true;
    }
    m_opened.notify_all();
    if (m_thread.joinable())
        m_thread.join();
    return m_result;
}

void ReportGroupSums::HoldForTests(bool hold)
{
    gHold = hold;
}

int ReportGroupSums::Running()
{
    return gRunning.load();
}
