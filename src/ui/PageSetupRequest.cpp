#include "ui/PageSetupRequest.h"

namespace {

PageSetupRequest::Runner& installed()
{
    static PageSetupRequest::Runner runner;
    return runner;
}

} // namespace

namespace PageSetupRequest {

void Install(Runner runner) { installed() = std::move(runner); }

bool Installed() { return bool(installed()); }

QString Run(const QString& setupText) { return installed() ? installed()(setupText) : QString(); }

} // namespace PageSetupRequest
