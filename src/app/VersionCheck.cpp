/*
 * Runs an update check as a chain of event loop callbacks: Start() launches the probe, its answer
 * starts the delay timer, the timer calls sendRequest(), and the reply ends in requestFinished().
 * Every outcome passes through finish(), which uses m_done to let just one out. Abort() sets the
 * same flag, so callbacks that come later have no effect. stopAll() is the shared cleanup of
 * finish(), Abort() and the destructor.
 */
#include "app/VersionCheck.h"

#include "app/App.h"
#include "app/ReachabilityProbe.h"
#include "app/VersionCheckSettings.h"
#include "app/VersionCompare.h"
#include "core/AppConstants.h"
#include "core/Trail.h"

#include <QNetworkReply>

namespace {

std::optional<VersionCheck::Timing>& timingOverride()
{
    static std::optional<VersionCheck::Timing> timing;
    return timing;
}

} // namespace

VersionCheck::Timing VersionCheck::WindowTiming()
{
    if (timingOverride())
        return *timingOverride();
    return Timing{};
}

// Differs from the window's timing only in the pause before the request, 5000 ms instead of 1000.
// An override replaces both timings whole.
VersionCheck::Timing VersionCheck::UnattendedTiming()
{
    if (timingOverride())
        return *timingOverride();
    Timing timing;
    timing.delayMs = 5000;
    return timing;
}

void VersionCheck::OverrideTiming(std::optional<Timing> timing) { timingOverride() = timing; }

// The address is parsed here, but a problem with it is only reported once Start() is called.
VersionCheck::VersionCheck(const QString& serverSetting, QString appVersion, Timing timing, QObject* parent)
    : QObject(parent)
    , m_server(VersionRequest::ParseServer(serverSetting))
    , m_appVersion(std::move(appVersion))
    , m_timing(timing)
{
    m_delay.setSingleShot(true);
    m_requestTimeout.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this,
            [this] { TrailHandler("VersionCheckTimer.Action", [&] { sendRequest(); }); });
    connect(&m_requestTimeout, &QTimer::timeout, this, [this] {
        TrailHandler("VersionCheck.RequestTimeout", [&] {
            // Set before abort(), which emits finished at once: requestFinished() then runs inside
            // this call and must already see the flag, or it would take the abort for a network
            // error.
            m_timedOut = true;
            if (m_reply)
                m_reply->abort();
        });
    });
}

VersionCheck::~VersionCheck() { stopAll(); }

void VersionCheck::Start()
{
    Trail("VersionCheck.Start", [&] {
        // An object makes one check in its life; a further Start() does nothing.
        if (m_started)
            return;
        m_started = true;
        if (m_server.problem != VersionRequest::AddressProblem::None) {
            // Delayed to the event loop, so that the caller gets Finished after Start() has
            // returned. If Abort() comes in between, finish() drops the outcome.
            QTimer::singleShot(0, this, [this] {
                Outcome outcome;
                outcome.result = Result::Refused;
                outcome.problem = m_server.problem;
                finish(outcome);
            });
            return;
        }
        m_probe = new ReachabilityProbe(m_network, m_server.base, m_timing.probeGiveUpMs, this);
        // The pause is counted from the probe's answer, not from Start().
        connect(m_probe, &ReachabilityProbe::Answered, this, [this] { m_delay.start(m_timing.delayMs); });
        connect(m_probe, &ReachabilityProbe::Failed, this, [this] {
            Outcome outcome;
            outcome.result = Result::Unreachable;
            finish(outcome);
        });
        m_probe->Start();
    });
}

void VersionCheck::Abort()
{
    // The flag goes first, so that nothing arriving during the cleanup can still report an
    // outcome.
    m_done = true;
    stopAll();
}

void VersionCheck::stopAll()
{
    m_delay.stop();
    m_requestTimeout.stop();
    if (m_probe)
        m_probe->Stop();
    if (QNetworkReply* reply = m_reply.data()) {
        // The order matters: abort() emits finished synchronously, and without the disconnect and
        // the cleared pointer requestFinished() would run for a reply that is being given up.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void VersionCheck::sendRequest()
{
    Trail("VersionCheck.SendRequest", [&] {
        if (m_done)
            return;
        QNetworkRequest request = VersionRequest::MakeRequest(VersionRequest::CheckUrl(m_server.base));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        m_reply = m_network.post(request, VersionRequest::CheckForm(AppConstants::kApplicationName(), m_appVersion));
        // Attached before control returns to the event loop, thus before any of the answer can
        // arrive.
        VersionRequest::BoundAnswer(*m_reply);
        connect(m_reply, &QNetworkReply::finished, this, [this] {
            TrailHandler("VersionCheck.RequestFinished", [&] { requestFinished(); });
        });
        m_requestTimeout.start(m_timing.requestTimeoutMs);
        // The check counts as made once its request is out, whatever the answer.
        VersionCheckSettings::RecordCheck();
    });
}

void VersionCheck::requestFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    // Cleared so that stopAll(), called by finish() below, does not abort a reply that is already
    // done. The local pointer stays usable, as deleteLater() waits for the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    m_requestTimeout.stop();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    Outcome outcome;
    const std::optional<QByteArray> body = VersionRequest::BoundedAnswer(*reply);
    // The order of the cases matters. Replies cut off by the time limit or for their size were
    // both aborted and would look like network errors further down, so they are sorted out first.
    // No status means that no HTTP response came. A 404 does have a status, so it goes to
    // ParseAnswer() and ends as NoVersionInfo, not NetworkError.
    if (m_timedOut) {
        outcome.result = Result::TimedOut;
    } else if (!body) {
        // An answer larger than any version and notes is none.
        outcome.result = Result::NoVersionInfo;
    } else if (!status.isValid()) {
        outcome.result = Result::NetworkError;
        outcome.errorCode = static_cast<int>(reply->error());
    } else {
        const VersionRequest::Answer answer = VersionRequest::ParseAnswer(status.toInt(), *body);
        if (!answer.hasVersion) {
            outcome.result = Result::NoVersionInfo;
        } else if (VersionCompare::IsNewer(answer.version, m_appVersion)) {
            outcome.result = Result::Newer;
            outcome.version = answer.version;
            outcome.notes = answer.notes;
        } else {
            // Also covers a program newer than the server's version: 1.9.0 offered to 1.10.0 ends
            // here.
            outcome.result = Result::Current;
        }
    }
    finish(outcome);
}

// m_done is set before the signal goes out, so a receiver may call Abort() and sees IsRunning() as
// false.
void VersionCheck::finish(Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    stopAll();
    Q_EMIT Finished(outcome);
}
