/*
 * Builds the addresses, forms and requests of the update check and interprets what comes back.
 * ParseServer() turns the setting into a base address, to which CheckUrl() and DownloadUrl() add
 * their paths. For a reply, BoundAnswer() is attached first and marks it if it grows too large;
 * BoundedAnswer() later looks at that mark and yields the body for ParseAnswer().
 */
#include "app/VersionRequest.h"

#include "app/VersionCompare.h"

#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStringList>

namespace VersionRequest {

namespace {

QList<QSslCertificate>& testCaCertificates()
{
    static QList<QSslCertificate> certificates;
    return certificates;
}

// Joins by plain concatenation, so `path` must begin with "/" and `base` must not end with one,
// which ParseServer() sees to.
QUrl withPath(const QUrl& base, const QString& path)
{
    QUrl url = base;
    url.setPath(base.path() + path);
    return url;
}

} // namespace

ServerAddress ParseServer(const QString& setting)
{
    // Starts out with the problem Empty, which the early return for a blank setting relies on.
    ServerAddress address;
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return address;
    // The scheme is looked for as "://" because a bare "host:8443" has a colon too and, parsed as
    // it stands, would take "host" for the scheme.
    const qsizetype schemeEnd = text.indexOf(QStringLiteral("://"));
    if (schemeEnd >= 0 && text.left(schemeEnd).compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        address.problem = AddressProblem::NotHttps;
        return address;
    }
    QUrl url(schemeEnd >= 0 ? text : QStringLiteral("https://") + text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() ||
        !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment() ||
        text.contains(QLatin1Char(' '))) {
        address.problem = AddressProblem::Invalid;
        return address;
    }
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    url.setPath(path);
    address.base = url;
    address.problem = AddressProblem::None;
    return address;
}

QString ProblemText(AddressProblem problem)
{
    switch (problem) {
    case AddressProblem::None:
        return {};
    case AddressProblem::Empty:
        return QStringLiteral("No update server is set, so no version check was made.");
    case AddressProblem::NotHttps:
        return QStringLiteral("The update server's address must begin with \"https://\", so no version check "
                              "was made.");
    case AddressProblem::Invalid:
        break;
    }
    return QStringLiteral("The update server's address is not a valid address, so no version check was made.");
}

QUrl CheckUrl(const QUrl& base) { return withPath(base, QStringLiteral("/cgi-bin/versioncheck.php")); }

QUrl DownloadUrl(const QUrl& base) { return withPath(base, QStringLiteral("/cgi-bin/download.php")); }

QByteArray EncodeForm(const QList<std::pair<QString, QString>>& fields)
{
    QByteArray form;
    for (const auto& [name, value] : fields) {
        if (!form.isEmpty())
            form += '&';
        // Names and values are encoded separately, so an "&" or "=" within a value cannot split
        // the form. Version 1.2.3 of "My App" gives "info=1.2.3&appName=My%20App" in CheckForm().
        form += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return form;
}

QByteArray CheckForm(const QString& appName, const QString& version)
{
    return EncodeForm({{QStringLiteral("info"), version}, {QStringLiteral("appName"), appName}});
}

QByteArray DownloadForm(const QString& appName, const QString& version)
{
    return EncodeForm({{QStringLiteral("appName"), appName},
                       {QStringLiteral("current_version"), version},
                       {QStringLiteral("request_source"), QStringLiteral("In-application")}});
}

QNetworkRequest MakeRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("Quillmark-Manager"));
    // Qt would otherwise name the user's languages.
    request.setRawHeader("Accept-Language", "*");
    // A redirect thus comes back as a plain 3xx answer, which ParseAnswer() counts as no version
    // information.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (!testCaCertificates().isEmpty()) {
        // Extends a copy of the default configuration, so other connections of the program do not
        // get the added certificates.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(testCaCertificates());
        request.setSslConfiguration(tls);
    }
    return request;
}

void SetTestCaCertificates(const QList<QSslCertificate>& certificates) { testCaCertificates() = certificates; }

Answer ParseAnswer(int status, const QByteArray& body)
{
    Answer answer;
    const QString text = QString::fromUtf8(body);
    // The text is searched as well because a server may send its error page with a 2xx status.
    if (status < 200 || status > 299 || text.contains(QLatin1String("404 Not Found")))
        return answer;
    QStringList lines = text.split(QLatin1Char('\n'));
    // "1.10.0\r\nFixes\r\nMore" gives the version "1.10.0" and the notes "Fixes\nMore".
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // split() returns at least one string even for an empty body, so there is a first line to
    // take.
    const QString first = lines.takeFirst().trimmed();
    if (!VersionCompare::HasNumber(first))
        return answer;
    answer.hasVersion = true;
    answer.version = first;
    answer.notes = lines.join(QLatin1Char('\n'));
    return answer;
}

namespace {
// Names a dynamic property on the reply itself, so the mark lives exactly as long as the reply and
// needs no table here.
constexpr const char* kTooLarge = "qmAnswerTooLarge";
} // namespace

void BoundAnswer(QNetworkReply& reply)
{
    QObject::connect(&reply, &QNetworkReply::downloadProgress, &reply, [bounded = &reply](qint64 received, qint64 total) {
        // `total` is the announced length, or -1 if unknown. An announced 100000 bytes stops the
        // reply early, before that much has arrived. The mark also keeps later progress signals
        // from queuing another abort.
        if ((received > kLargestAnswer || total > kLargestAnswer) && !bounded->property(kTooLarge).toBool()) {
            bounded->setProperty(kTooLarge, true);
            // Stopped once this signal has returned.
            QMetaObject::invokeMethod(bounded, &QNetworkReply::abort, Qt::QueuedConnection);
        }
    });
}

std::optional<QByteArray> BoundedAnswer(QNetworkReply& reply)
{
    if (reply.property(kTooLarge).toBool())
        return std::nullopt;
    // Asking for one byte beyond the limit tells a full answer from an oversized one: 65536 bytes
    // are returned, 65537 are refused. This holds even if no progress signal marked the reply.
    QByteArray body = reply.read(kLargestAnswer + 1);
    if (body.size() > kLargestAnswer)
        return std::nullopt;
    return body;
}

} // namespace VersionRequest
