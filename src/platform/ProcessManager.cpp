#include "platform/ProcessManager.h"

bool ProcessManager::IsAvailable() { return false; }

QString ProcessManager::UnavailableReason()
{
    return QStringLiteral("Finding and raising other applications by creator code is not available on this system.");
}

std::optional<QByteArray> ProcessManager::ProcessByCreator(const QString& creator)
{
    (void)creator;
    return std::nullopt;
}

bool ProcessManager::SetFrontProcess(const QByteArray& process)
{
    (void)process;
    return false;
}
