#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <functional>

// An HTTPS server on 127.0.0.1 for the update check's tests, with a
// self-signed certificate made by the openssl command once per test run.
// Only tests trust that certificate (VersionRequest::SetTestCaCertificates).
// It answers each request through a handler and closes the connection.
class HttpsTestServer : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QList<std::pair<QByteArray, QByteArray>> headers; // names in lower case
        QByteArray body;
    };
    struct Response {
        int status = 200;
        QByteArray body;
        bool silent = false; // accept the request and never answer
    };
    using Handler = std::function<Response(const Request&)>;

    // The certificate and key made for the test run; a null certificate when
    // they could not be made (Problem() says why).
    [[nodiscard]] static QSslCertificate Certificate();
    [[nodiscard]] static QString Problem();

    explicit HttpsTestServer(Handler handler);

    // Listens on a free port of 127.0.0.1; false when it cannot.
    bool Listen();
    // "https://127.0.0.1:<port>"
    [[nodiscard]] QString Address() const;
    [[nodiscard]] quint16 Port() const { return m_server.serverPort(); }

    // The requests received so far, in order.
    [[nodiscard]] const QList<Request>& Requests() const { return m_requests; }
    [[nodiscard]] QStringList Paths() const;

private:
    void accept();
    void readFrom(QSslSocket* socket);

    Handler m_handler;
    QSslServer m_server;
    QList<Request> m_requests;
    QHash<QSslSocket*, QByteArray> m_buffers;
};
