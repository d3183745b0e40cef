#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Makes sure the update server answers at all before the version request
// goes out: one GET of the server's address, over the same HTTPS as the
// request. Any HTTP answer counts (an error page or a redirect too); a
// failed connection, a failed certificate check or silence until the
// give-up time does not. Reports exactly once, and never after Stop().
class ReachabilityProbe : public QObject {
    Q_OBJECT

public:
    // The probe uses `network`, which must outlive it.
    ReachabilityProbe(QNetworkAccessManager& network, QUrl url, int giveUpMs, QObject* parent = nullptr);
    ~ReachabilityProbe() override;

    // Sends the GET; the outcome arrives as Answered or Failed.
    void Start();
    // Ends the probe without a report.
    void Stop();

Q_SIGNALS:
    void Answered();
    void Failed();

private:
    void replyMetaData();
    void replyFinished();
    void end(bool answered);

    QNetworkAccessManager& m_network;
    QUrl m_url;
    QTimer m_giveUp;
    QPointer<QNetworkReply> m_reply;
    bool m_done = false;
};
