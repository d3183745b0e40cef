#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Finding another running application by its four-character creator code
// and bringing it to the front. Linux programs have no creator codes and no
// desktop-independent way to raise another program's windows, so this layer
// has no counterpart here and says so.
class ProcessManager {
public:
    // False on this system: nothing can be found or raised.
    [[nodiscard]] static bool IsAvailable();

    // Why the service is missing, for a message to the user.
    [[nodiscard]] static QString UnavailableReason();

    // The running process with that creator code: never found here.
    [[nodiscard]] static std::optional<QByteArray> ProcessByCreator(const QString& creator);

    // Brings the process to the front; false here.
    static bool SetFrontProcess(const QByteArray& process);
};
