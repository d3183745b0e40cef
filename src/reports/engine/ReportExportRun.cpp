// The report's side of a text export: the groups it writes and the build of
// the text on a copy of the run state.

#include "reports/engine/ReportControl.h"

#include "core/Globals.h"
#include "core/Trail.h"
#include "reports/engine/FieldId.h"
#include "reports/engine/ReportData.h"
#include "reports/engine/ReportExport.h"
#include "reports/engine/ReportSubTotals.h"

#include <utility>

namespace {

// The run state an export changes while it gathers, put back when the
// export ends however it ends.
class ExportRunRestore {
public:
    ExportRunRestore(std::shared_ptr<ReportLayout>& layout, std::shared_ptr<ReportSubTotals>& totals,
                     bool& exportFlag, bool& summarize, bool& multi, bool& inited)
        : m_layout(layout), m_totals(totals), m_exportFlag(exportFlag), m_summarize(summarize), m_multi(multi),
          m_inited(inited), m_savedLayout(layout), m_savedTotals(totals), m_savedExport(exportFlag),
          m_savedSummarize(summarize), m_savedMulti(multi), m_savedInited(inited)
    {
    }
    ~ExportRunRestore()
    {
        m_layout = m_savedLayout;
        m_totals = m_savedTotals;
        m_exportFlag = m_savedExport;
        m_summarize = m_savedSummarize;
        m_multi = m_savedMulti;
        m_inited = m_savedInited;
    }
    ExportRunRestore(const ExportRunRestore&) = delete;
    ExportRunRestore& operator=(const ExportRunRestore&) = delete;

private:
    std::shared_ptr<ReportLayout>& m_layout;
    std::shared_ptr<ReportSubTotals>& m_totals;
    bool& m_exportFlag;
    bool& m_summarize;
    bool& m_multi;
    bool& m_inited;
    std::shared_ptr<ReportLayout> m_savedLayout;
    std::shared_ptr<ReportSubTotals> m_savedTotals;
    bool m_savedExport;
    bool m_savedSummarize;
    bool m_savedMulti;
    bool m_savedInited;
};

} // namespace

ReportGroups ReportControl::ExportXLReport()
{
    return Trail("ReportControl.ExportXLReport", [&]() -> ReportGroups {
        if (IsInvoice())
            return m_invoiceData;
        if (!ReportExport::IsExportableType(RType))
            return {};
        const bool status = isMulti;
        if (status)
            ReportStatus(QStringLiteral("Searching for report data."));
        ReportGroups groups = GenerateReport();
        if (status)
            Globals::CloseStatus();
        return groups;
    });
}

QString ReportControl::BuildExportData()
{
    return Trail("ReportControl.BuildExportData", [&]() -> QString {
        if (!IsInvoice() && !ReportExport::IsExportableType(RType))
            return {};
        const ExportRunRestore restore(m_layout, ReportTotals, m_exportRun, Summarize, isMulti, m_inited);
        m_exportRun = true;
        Summarize = Traits(RType).summarizes;

        // The report's own columns: an invoice's groups carry them (they are
        // the shown grid), and any other report's money columns go out with
        // them. A report not laid out yet is laid out on a copy, as its run
        // would lay it out; its own layout stays as it was.
        if (!m_inited && !IsInvoice()) {
            m_layout = std::make_shared<ReportLayout>(*m_layout);
            SetupLayout();
        }
        const QList<FieldId> shown = ReportExport::LayoutColumns(*this);
        const QList<FieldId> columns = IsInvoice() ? ReportExport::BuildExportColumnGrid(*this, &shown)
                                                   : ReportExport::BuildExportColumnGrid(*this, nullptr, &shown);

        // The gathering reads its columns from the layout: it gets a copy
        // with the export's columns, and the report's own is put back.
        if (!IsInvoice()) {
            ReportLayout exportLayout = *m_layout;
            exportLayout.columns.clear();
            for (const FieldId field : columns) {
                GridColumnSpec column;
                column.id = Id(field);
                exportLayout.columns << column;
            }
            m_layout = std::make_shared<ReportLayout>(std::move(exportLayout));
            ReportTotals = std::make_shared<ReportSubTotals>();
            m_inited = true;
        }
        const ReportGroups groups = ExportXLReport();
        if (groups.isEmpty())
            return {};
        // A copy of the grand totals as the groups were gathered.
        const std::shared_ptr<ReportSubTotals> grand = ReportTotals + std::make_shared<ReportSubTotals>();
        return ReportExport(*this, columns).Assemble(groups, *grand);
    });
}
