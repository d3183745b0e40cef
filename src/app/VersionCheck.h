#pragma once

#include "app/VersionRequest.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <optional>

class QNetworkReply;
class ReachabilityProbe;

// One update check, from the reachability probe to the compared versions:
// the probe asks whether the update server answers; a short pause later the
// version request goes out (the time of the check is recorded then); the
// answer is compared with the program's own version. Everything runs on the
// event loop and nothing blocks. The check reports exactly one outcome
// through Finished, and none after Abort().
class VersionCheck : public QObject {
    Q_OBJECT

public:
    // How long each step may take, in milliseconds.
    struct Timing {
        int probeGiveUpMs = 3000;   // the probe's wait for any answer
        int delayMs = 1000;         // from the probe's answer to the request
        int requestTimeoutMs = 10000;
        int windowTimeoutMs = 10000; // the Version Check window's own limit
    };
    // A check the user started (the Version Check window) and an unattended one.
    [[nodiscard]] static Timing WindowTiming();
    [[nodiscard]] static Timing UnattendedTiming();
    // Tests shorten the steps of every check made from then on; nullopt
    // restores the standard timing.
    static void OverrideTiming(std::optional<Timing> timing);

    enum class Result {
        Refused,       // the server setting is empty or not https: nothing was sent
        Unreachable,   // the probe got no answer
        TimedOut,      // the version request got no answer in time
        NetworkError,  // the version request failed (errorCode)
        NoVersionInfo, // the server has no version information
        Current,       // the running version is the latest (or newer)
        Newer,         // the server offers a newer version
    };
    struct Outcome {
        Result result = Result::Refused;
        QString version;   // Newer: the version as the server wrote it
        QString notes;     // Newer: the release notes
        int errorCode = 0; // NetworkError: QNetworkReply::NetworkError
        VersionRequest::AddressProblem problem = VersionRequest::AddressProblem::None; // Refused
    };

    // A check of `appVersion` against the server named by `serverSetting`.
    VersionCheck(const QString& serverSetting, QString appVersion, Timing timing, QObject* parent = nullptr);
    ~VersionCheck() override;

    // Starts the check; a refused address is reported from the event loop,
    // like every other outcome.
    void Start();
    // Stops whatever is under way; Finished does not follow.
    void Abort();

    [[nodiscard]] bool IsRunning() const { return m_started && !m_done; }
    [[nodiscard]] const VersionRequest::ServerAddress& Server() const { return m_server; }
    [[nodiscard]] const Timing& GetTiming() const { return m_timing; }

Q_SIGNALS:
    void Finished(const VersionCheck::Outcome& outcome);

private:
    void sendRequest();
    void requestFinished();
    void finish(Outcome outcome);
    void stopAll();

    VersionRequest::ServerAddress m_server;
    QString m_appVersion;
    Timing m_timing;
    QNetworkAccessManager m_network;
    QPointer<ReachabilityProbe> m_probe;
    QTimer m_delay;
    QTimer m_requestTimeout;
    QPointer<QNetworkReply> m_reply;
    bool m_started = false;
    bool m_timedOut = false;
    bool m_done = false;
};
