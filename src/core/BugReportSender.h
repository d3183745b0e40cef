#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

// Posts one bug report form to the report server and tells whether the
// server took it. Only HTTPS addresses are accepted, success needs a 2xx
// reply, and a post that does not finish in time is aborted, so a report is
// never thanked for after it failed.
class BugReportSender : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    explicit BugReportSender(QObject* parent = nullptr);
    ~BugReportSender() override;

    // Whether the address may receive a report: HTTPS with a host (plain HTTP
    // to the local machine too, when tests allow it).
    [[nodiscard]] bool IsAcceptableUrl(const QUrl& url) const;

    // Starts posting the URL-encoded form; a post still running is dropped
    // first. False when the address is refused: then nothing is sent and no
    // signal follows. Otherwise exactly one of Succeeded or Failed follows.
    bool Post(const QUrl& url, const QByteArray& formBody);

    // Drops a running post without a signal.
    void Abort();

    [[nodiscard]] bool IsBusy() const { return !m_reply.isNull(); }

    // How long a post may take before it counts as failed.
    void SetTimeoutMs(int milliseconds) { m_timer.setInterval(milliseconds); }

    // Tests run a plain-HTTP server on the loopback address.
    void SetAllowLocalHttpForTesting(bool allow) { m_allowLocalHttp = allow; }

signals:
    void Succeeded();
    void Failed();

private:
    void onFinished();
    void onTimeout();
    void dropReply();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    bool m_allowLocalHttp = false;
};
