#include "transfer/MYOBAppleScripts.h"

namespace {

// This system has no AppleScript: nothing can drive AccountEdge.
class NoAppleScript final : public MYOBAppleScripts {
public:
    [[nodiscard]] bool Available() const override { return false; }
    QString OpenAccountEdge(const QString&, const QString&, const QString&) override { return NotAvailableText(); }
    QString ASWait(int) override { return NotAvailableText(); }
    QString ImportActivitySlipsFile(const QString&, const QString&, const QString&) override
    {
        return NotAvailableText();
    }
};

std::unique_ptr<MYOBAppleScripts>& installed()
{
    static std::unique_ptr<MYOBAppleScripts> scripting;
    return scripting;
}

} // namespace

MYOBAppleScripts& MYOBAppleScripts::Current()
{
    if (!installed())
        installed() = std::make_unique<NoAppleScript>();
    return *installed();
}

void MYOBAppleScripts::Install(std::unique_ptr<MYOBAppleScripts> scripting) { installed() = std::move(scripting); }

QString MYOBAppleScripts::NotAvailableText()
{
    return QStringLiteral("Execute error: AccountEdge cannot be scripted on this system.");
}
