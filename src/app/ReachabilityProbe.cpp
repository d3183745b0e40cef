/*
 * Sends one GET and reduces what follows to a single Answered or Failed signal. The reply's
 * headers, its end and the give-up timer all lead to end(), where m_done lets only the first of
 * them report. Stop() sets the same flag and Start() does not clear it, so a probe serves for one
 * run.
 */
#include "app/ReachabilityProbe.h"

#include "app/VersionRequest.h"
#include "core/Trail.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>

ReachabilityProbe::ReachabilityProbe(QNetworkAccessManager& network, QUrl url, int giveUpMs, QObject* parent)
    : QObject(parent)
    , m_network(network)
    , m_url(std::move(url))
{
    m_giveUp.setSingleShot(true);
    m_giveUp.setInterval(giveUpMs);
    connect(&m_giveUp, &QTimer::timeout, this,
            [this] { TrailHandler("ReachabilityProbe.GiveUp", [&] { end(false); }); });
}

ReachabilityProbe::~ReachabilityProbe() { Stop(); }

void ReachabilityProbe::Start()
{
    Trail("ReachabilityProbe.Start", [&] {
        m_reply = m_network.get(VersionRequest::MakeRequest(m_url));
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &ReachabilityProbe::replyMetaData);
        connect(m_reply, &QNetworkReply::finished, this, &ReachabilityProbe::replyFinished);
        m_giveUp.start();
    });
}

void ReachabilityProbe::Stop()
{
    m_done = true;
    m_giveUp.stop();
    if (QNetworkReply* reply = m_reply.data()) {
        // Cleared before abort(), which can emit finished while it is still running.
        m_reply = nullptr;
        // Nothing of the reply is wanted any more, not even its finished signal.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

void ReachabilityProbe::replyMetaData()
{
    TrailHandler("ReachabilityProbe.MetaData", [&] {
        // A status code is enough, whatever its value, so the body is not waited for.
        if (m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            end(true);
    });
}

void ReachabilityProbe::replyFinished()
{
    TrailHandler("ReachabilityProbe.Finished", [&] {
        const bool answered = m_reply && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        end(answered);
    });
}

void ReachabilityProbe::end(bool answered)
{
    if (m_done)
        return;
    // Stopping first releases the timer and the reply before a receiver runs, and no member is
    // touched after the signal.
    Stop();
    if (answered)
        Q_EMIT Answered();
    else
        Q_EMIT Failed();
}
