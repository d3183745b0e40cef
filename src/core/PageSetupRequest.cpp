#include "core/PageSetupRequest.h"

namespace {

PageSetupRequest::Runner& installedRequest()
{
    static PageSetupRequest::Runner runner;
    return runner;
}

} // namespace

namespace PageSetupRequest {

void Install(Runner runner) { installedRequest() = std::move(runner); }

bool Installed() { return bool(installedRequest()); }

QString Run(const QString& setupText) { return installedRequest() ? installedRequest()(setupText) : QString(); }

} // namespace PageSetupRequest
