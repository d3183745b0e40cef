#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <optional>

class QNetworkReply;

// What the update check sends to the update server and how it reads the
// answers, without any network traffic of its own. The server is reached
// over HTTPS only, with the system's certificate checks; a request carries
// the program's name and version and nothing about the user or the machine.
namespace VersionRequest {

// Why the update server setting cannot be used.
enum class AddressProblem {
    None,
    Empty,     // no server is set: no check is made
    NotHttps,  // "http://" or another scheme: refused before any request
    Invalid,   // not an address, or one carrying a user name, query or fragment
};

// The update server as the setting names it: "https://host[:port][/path]",
// or a bare "host[:port]", which means https.
struct ServerAddress {
    QUrl base;  // valid only when problem is None; no trailing "/"
    AddressProblem problem = AddressProblem::Empty;
};
[[nodiscard]] ServerAddress ParseServer(const QString& setting);

// The sentence that tells the user why no check was made.
[[nodiscard]] QString ProblemText(AddressProblem problem);

// The version request's and the download request's addresses on the server.
[[nodiscard]] QUrl CheckUrl(const QUrl& base);
[[nodiscard]] QUrl DownloadUrl(const QUrl& base);

// The form of the version request: "info" (the version) and "appName".
[[nodiscard]] QByteArray CheckForm(const QString& appName, const QString& version);
// The form of the download request: "appName", "current_version" and
// "request_source".
[[nodiscard]] QByteArray DownloadForm(const QString& appName, const QString& version);
// Fields as "application/x-www-form-urlencoded", in the order given.
[[nodiscard]] QByteArray EncodeForm(const QList<std::pair<QString, QString>>& fields);

// A request to the update server: the program's name and version as the
// user agent, a fixed language, no redirects followed, and the TLS
// configuration every request of the update check uses.
[[nodiscard]] QNetworkRequest MakeRequest(const QUrl& url);

// Test servers only: certificates trusted in addition to the system's, for
// a local server with a self-signed certificate. Verification stays on.
void SetTestCaCertificates(const QList<QSslCertificate>& certificates);

// The server's answer to the version request. The first line of a good
// answer is the latest version ("1.2.3"), the lines after it the release
// notes.
struct Answer {
    bool hasVersion = false;  // false: the server has no version information
    QString version;          // the first line, trimmed
    QString notes;            // the further lines, joined with "\n"
};
// `status` is the HTTP status. An answer other than 2xx, one holding
// "404 Not Found", an empty one and one whose first line is no version
// all count as no version information.
[[nodiscard]] Answer ParseAnswer(int status, const QByteArray& body);

// The server's answers are outside input: read up to this size and refused
// beyond it.
constexpr qint64 kLargestAnswer = 64 * 1024;
// Stops the reply once it brings more than kLargestAnswer (its finished
// signal still comes); call before its first bytes arrive.
void BoundAnswer(QNetworkReply& reply);
// The reply's answer whole; none when it brought more than kLargestAnswer.
[[nodiscard]] std::optional<QByteArray> BoundedAnswer(QNetworkReply& reply);

} // namespace VersionRequest
