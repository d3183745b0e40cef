#include "data/DetailItem.h"

#include "core/Trail.h"
#include "data/RecordSet.h"
#include "data/RowValues.h"

#include <QDateTime>

namespace {

// The origin of the seconds that entries and task details store.
const QDate kEpoch(1904, 1, 1);
constexpr double kSecondsPerDay = 86400.0;

} // namespace

DetailItem::DetailItem(int entryKey, const QString& text, double saveSecs)
    : DetailText(text), entryID(entryKey), SaveSecs(saveSecs == 0 ? CurrentSeconds() : saveSecs)
{
}

double DetailItem::CurrentSeconds()
{
    // One reading of the clock, so the day and the time of day agree.
    const QDateTime now = QDateTime::currentDateTime();
    return static_cast<double>(kEpoch.daysTo(now.date())) * kSecondsPerDay + now.time().msecsSinceStartOfDay() / 1000;
}

std::shared_ptr<DetailItem> DetailItem::NewDetailItem(const RecordSet* rs)
{
    return Trail("DetailItem.NewDetailItem", [&]() -> std::shared_ptr<DetailItem> {
        if (!rs || rs->AtEnd())
            return nullptr;
        const QString task = QStringLiteral("tsk_Task");
        const QString entry = QStringLiteral("tsk_EntryID");
        const QString secs = QStringLiteral("tsk_SaveSecs");
        if (!rs->HasField(task) || !rs->HasField(entry) || !rs->HasField(secs))
            return nullptr;
        auto detail = std::make_shared<DetailItem>(rs->Field(entry).toInt(), rs->Field(task).toString(), 0);
        // The stored moment replaces the present one, 0 included.
        detail->SaveSecs = rs->Field(secs).toDouble();
        return detail;
    });
}
