#include "reports/engine/ReportData.h"

#include "core/LetGoBehind.h"

#include <atomic>

namespace {

// Fewer groups than this go where they are let go: a thread's hand-over
// costs more than they take to go.
constexpr qsizetype kLetGoBehind = 1000;
std::atomic<qsizetype> gLetGoBehind = kLetGoBehind;

} // namespace

bool ReportData::LetsGoBehind(qsizetype groups)
{
    return groups >= gLetGoBehind.load() && LetGoBehind::Possible();
}

void ReportData::LetGo(QList<std::shared_ptr<ReportData>>&& groups)
{
    QList<std::shared_ptr<ReportData>> spent = std::move(groups);
    if (!LetsGoBehind(spent.size()))
        return;
    // Groups another holder keeps go nowhere yet: only the last holder's
    // letting go frees them.
    bool frees = false;
    for (std::shared_ptr<ReportData>& group : spent) {
        if (group && group->PendingSums)
            group.reset();
        frees = frees || (group && group.use_count() == 1);
    }
    if (frees)
        LetGoBehind::Hand(std::make_shared<const QList<std::shared_ptr<ReportData>>>(std::move(spent)));
}

void ReportData::SetLetGoBehindForTests(qsizetype fewest)
{
    gLetGoBehind = fewest > 0 ? fewest : kLetGoBehind;
}
