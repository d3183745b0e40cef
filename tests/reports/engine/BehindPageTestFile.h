#pragma once

#include "SubtotalsTestFile.h"
#include "FirstPagePresenter.h"

#include "reports/engine/ReportPresenter.h"
#include "reports/engine/ReportRowSource.h"

#include <utility>

// A small data file whose reports gather as a firm's do behind a window's
// first page: page 1 holds the first projects' rows, each group after them
// holds its first row, and a group of more than streamAbove rows holds its
// first heldRows and streams the rest (its sums summed behind the page).
// The limits the program had are put back afterwards.
class BehindPageTestFile : public SubtotalsTestFile {
protected:
    explicit BehindPageTestFile(qsizetype streamAbove, qsizetype heldRows)
    {
        Prefs::BoolPrefs(Prefs::kShowCents) = true;
        ReportRowSource::SetLimits(streamAbove, heldRows);
        ReportControl::SetWholeGroupRows(20);
        ReportControl::SetFirstGatherRows(30);
        ReportPresenter::Install(std::make_unique<FirstPagePresenter>());
    }
    ~BehindPageTestFile() override
    {
        ReportPresenter::Install(nullptr);
        ReportRowSource::SetLimits(m_limits.first, m_limits.second);
        ReportControl::SetWholeGroupRows(m_wholeRows);
        ReportControl::SetFirstGatherRows(m_firstGather);
    }

private:
    const std::pair<qsizetype, qsizetype> m_limits{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
    const qsizetype m_wholeRows = ReportControl::WholeGroupRows();
    const qsizetype m_firstGather = ReportControl::FirstGatherRows();
};
