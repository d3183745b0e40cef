/*
 * Answers HTTPS requests for tests, driven by socket signals, so an event loop must run while a
 * client waits. accept() ties each new socket to readFrom(), which gathers bytes in m_buffers
 * under that socket until a whole request is there, records it, asks the handler and writes the
 * reply. The certificate and key come from a run of openssl at their first use, and all servers
 * share them.
 */
#include "HttpsTestServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// An empty problem means both other members are usable; otherwise it names the step that failed.
struct Credentials {
    QSslCertificate certificate;
    QSslKey key;
    QString problem;
};

Credentials makeCredentials()
{
    Credentials made;
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty()) {
        made.problem = QStringLiteral("the openssl command is missing");
        return made;
    }
    // Deleted with its files on return, so both must be read into memory before that.
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
    const QString certFile = dir.filePath(QStringLiteral("cert.pem"));
    QProcess process;
    // With -nodes the key has no passphrase to ask for. The address is also given as an IP
    // subjectAltName, because clients check the host they connect to against that.
    process.start(openssl, {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                            QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"), keyFile,
                            QStringLiteral("-out"), certFile, QStringLiteral("-days"), QStringLiteral("2"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                            QStringLiteral("subjectAltName=IP:127.0.0.1")});
    // Also false when openssl cannot start or takes over 30 seconds; the error text may then be
    // empty.
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        made.problem = QStringLiteral("openssl failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return made;
    }
    QFile cert(certFile);
    QFile key(keyFile);
    if (!cert.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly)) {
        made.problem = QStringLiteral("the certificate files cannot be read");
        return made;
    }
    made.certificate = QSslCertificate(cert.readAll(), QSsl::Pem);
    made.key = QSslKey(key.readAll(), QSsl::Rsa, QSsl::Pem);
    if (made.certificate.isNull() || made.key.isNull())
        made.problem = QStringLiteral("the certificate or key cannot be read by Qt");
    return made;
}

const Credentials& credentials()
{
    // Made once, on the first call. A failure is kept too and not tried again.
    static const Credentials made = makeCredentials();
    return made;
}

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

QSslCertificate HttpsTestServer::Certificate() { return credentials().certificate; }

QString HttpsTestServer::Problem() { return credentials().problem; }

HttpsTestServer::HttpsTestServer(Handler handler)
    : m_handler(std::move(handler))
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(credentials().certificate);
    tls.setPrivateKey(credentials().key);
    // The server asks the client for no certificate; the client still checks the server's.
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    m_server.setSslConfiguration(tls);
    // QSslServer queues a connection after its handshake, so accept() gets sockets that are
    // already encrypted.
    connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, &HttpsTestServer::accept);
}

// Port 0 lets the system choose, so Port() and Address() are of use only after this succeeds.
bool HttpsTestServer::Listen() { return m_server.listen(QHostAddress::LocalHost, 0); }

QString HttpsTestServer::Address() const { return QStringLiteral("https://127.0.0.1:%1").arg(Port()); }

QStringList HttpsTestServer::Paths() const
{
    QStringList paths;
    for (const Request& request : m_requests)
        paths << QString::fromLatin1(request.method + ' ' + request.path);
    return paths;
}

void HttpsTestServer::accept()
{
    while (m_server.hasPendingConnections()) {
        auto* socket = qobject_cast<QSslSocket*>(m_server.nextPendingConnection());
        if (!socket)
            continue;
        // The socket now belongs to this object, not to m_server.
        socket->setParent(this);
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            // Removed before the socket is deleted, so a later socket at the same address starts
            // with an empty buffer.
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Bytes that came before the connect above raise no further readyRead by themselves.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

// Runs once for each arrival of data and returns early until the request is complete.
void HttpsTestServer::readFrom(QSslSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    Request request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // "GET /check HTTP/1.1" gives "GET" and "/check"; value() yields an empty array where a part
    // is missing.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name == "content-length")
            length = value.toLongLong();
    }
    // The 4 is the blank line's "\r\n\r\n". With headerEnd 100 and a length of 20, 124 bytes are
    // needed; at 110 it waits for more.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Emptied before the handler runs, so later data cannot bring up the same request again.
    buffer.clear();
    // Recorded before the answer, so silent requests are listed in Paths() too.
    m_requests.append(request);
    const Response response = m_handler(request);
    // The socket stays open, which leaves the client waiting until it gives up.
    if (response.silent)
        return;
    QByteArray reply = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reason(response.status) + "\r\n";
    reply += "Content-Type: text/plain; charset=utf-8\r\n";
    reply += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    reply += "Connection: close\r\n\r\n";
    reply += response.body;
    socket->write(reply);
    // Closes only after the written reply has been sent; the disconnected signal then cleans up.
    socket->disconnectFromHost();
}
