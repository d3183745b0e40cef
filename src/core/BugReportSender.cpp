#include "core/BugReportSender.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>

BugReportSender::BugReportSender(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kDefaultTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &BugReportSender::onTimeout);
}

BugReportSender::~BugReportSender()
{
    dropReply();
}

bool BugReportSender::IsAcceptableUrl(const QUrl& url) const
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme == QLatin1String("http") && m_allowLocalHttp) {
        const QHostAddress host(url.host());
        return !host.isNull() && host.isLoopback();
    }
    return false;
}

bool BugReportSender::Post(const QUrl& url, const QByteArray& formBody)
{
    if (!IsAcceptableUrl(url))
        return false;
    dropReply();
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    // A redirect must not carry the report anywhere less safe than asked.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_manager.post(request, formBody);
    connect(m_reply.data(), &QNetworkReply::finished, this, &BugReportSender::onFinished);
    m_timer.start();
    return true;
}

void BugReportSender::Abort()
{
    dropReply();
}

void BugReportSender::onFinished()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply || sender() != reply)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool ok = reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    m_timer.stop();
    m_reply = nullptr;
    reply->deleteLater();
    if (ok)
        emit Succeeded();
    else
        emit Failed();
}

void BugReportSender::onTimeout()
{
    if (m_reply.isNull())
        return;
    dropReply();
    emit Failed();
}

void BugReportSender::dropReply()
{
    m_timer.stop();
    QNetworkReply* reply = m_reply.data();
    m_reply = nullptr;
    if (!reply)
        return;
    // Aborting emits finished at once; the reply no longer speaks for us.
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}
