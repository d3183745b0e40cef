#include "reports/engine/ReportPresenter.h"

namespace {

std::unique_ptr<ReportPresenter>& Installed()
{
    static std::unique_ptr<ReportPresenter> presenter;
    return presenter;
}

} // namespace

std::unique_ptr<ReportPresenter> ReportPresenter::Install(std::unique_ptr<ReportPresenter> presenter)
{
    std::swap(Installed(), presenter);
    return presenter;
}

ReportPresenter* ReportPresenter::Current()
{
    return Installed().get();
}
