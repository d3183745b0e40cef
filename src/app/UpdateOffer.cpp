/*
 * Asks the user about a newer version and, on Yes, posts a form to the server and opens the
 * address it answers with. Present makes the offer and runs the question before it returns; the
 * network reply comes later through downloadAnswered. Declining and every handled answer finish in
 * end(), which emits Done once. The current offer, the asking flag and the URL opener are shared
 * by all offers through function-local statics.
 */
#include "app/UpdateOffer.h"

#include "app/App.h"
#include "app/AttentionNotice.h"
#include "app/VersionCheck.h"
#include "app/VersionRequest.h"
#include "core/AppConstants.h"
#include "core/Globals.h"
#include "core/Trail.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

// A QPointer, so it turns null by itself once the offer is deleted.
QPointer<UpdateOffer>& current()
{
    static QPointer<UpdateOffer> offer;
    return offer;
}

bool& asking()
{
    static bool flag = false;
    return flag;
}

std::function<bool(const QUrl&)>& urlOpener()
{
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool openUrl(const QUrl& url)
{
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

const QString kDownloadProblem = QStringLiteral("There is a problem downloading the file.");

} // namespace

QUrl UpdateOffer::OfferAddress(const QByteArray& answer, const QUrl& server)
{
    const QString text = QString::fromUtf8(answer);
    const qsizetype start = text.indexOf(QLatin1String("http"));
    if (start < 0)
        return {};
    const QString address = text.mid(start).trimmed();
    // Tested on the raw text before QUrl sees it: two addresses on separate lines leave a line
    // break inside and are refused, while one at the end was already trimmed.
    for (const QChar c : address) {
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return {};
    }
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("https") || !url.userInfo().isEmpty() ||
        url.host().isEmpty())
        return {};
    // port(443) fills in the https default, so an address without a port matches a server that
    // names 443, but not one on 8443.
    if (url.host().compare(server.host(), Qt::CaseInsensitive) != 0 || url.port(443) != server.port(443))
        return {};
    return url;
}

QString UpdateOffer::OfferMessage(const QString& version)
{
    return QStringLiteral("There is a newer version of ") + AppConstants::kApplicationName() +
           QStringLiteral(" available (version ") + version + QStringLiteral(").");
}

// The application object is the parent, so an offer that nobody replaces is deleted with it at the
// latest.
UpdateOffer::UpdateOffer(QUrl server, QString appVersion)
    : QObject(QCoreApplication::instance())
    , m_server(std::move(server))
    , m_appVersion(std::move(appVersion))
{
}

UpdateOffer* UpdateOffer::Present(const QUrl& server, const QString& version, const QString& notes,
                                  const QString& appVersion)
{
    return Trail("UpdateOffer.Present", [&]() -> UpdateOffer* {
        // A further call can arrive while the question is open if the dialog processes events; it
        // gets null and leaves the current offer as it is.
        if (asking())
            return nullptr;
        // The offer before stays alive until its own request is over.
        if (UpdateOffer* previous = current()) {
            // A finished offer will not emit Done again, so it is deleted directly; waiting for
            // the signal would keep it until the application ends.
            if (previous->IsDone())
                previous->deleteLater();
            else
                connect(previous, &UpdateOffer::Done, previous, &QObject::deleteLater);
        }
        auto* offer = new UpdateOffer(server, appVersion);
        current() = offer;
        // Current() already names this offer while the user is asked. When the user declines, Done
        // is emitted inside this call, so the caller must look at IsDone() rather than connect to
        // the returned offer and wait.
        offer->ask(version, notes);
        return offer;
    });
}

UpdateOffer* UpdateOffer::Current() { return current().data(); }

bool UpdateOffer::IsAsking() { return asking(); }

void UpdateOffer::SetUrlOpener(std::function<bool(const QUrl&)> opener) { urlOpener() = std::move(opener); }

void UpdateOffer::ask(const QString& version, const QString& notes)
{
    Trail("UpdateOffer.Ask", [&] {
        m_notice = new AttentionNotice(AttentionNotice::OfferTarget(), this);
        QString explanation = notes.trimmed();
        if (!explanation.isEmpty())
            explanation += QStringLiteral("\n\n");
        explanation += QStringLiteral("Would you like to download it now?");
        asking() = true;
        try {
            m_accepted = Globals::MyConfirm(OfferMessage(version), explanation);
        } catch (...) {
            // Without this reset an exception would leave the flag set, and every later Present
            // would return null.
            asking() = false;
            throw;
        }
        asking() = false;
        if (m_accepted)
            sendDownloadRequest();
        else
            end();
    });
}

void UpdateOffer::sendDownloadRequest()
{
    Trail("VersSocket.DownloadUpdate", [&] {
        m_network = new QNetworkAccessManager(this);
        QNetworkRequest request = VersionRequest::MakeRequest(VersionRequest::DownloadUrl(m_server));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
        // A stalled transfer is aborted after this time, and the reply still emits finished, so
        // the offer comes to its end.
        request.setTransferTimeout(VersionCheck::WindowTiming().requestTimeoutMs);
        m_reply = m_network->post(request, VersionRequest::DownloadForm(AppConstants::kApplicationName(), m_appVersion));
        VersionRequest::BoundAnswer(*m_reply);
        connect(m_reply, &QNetworkReply::finished, this,
                [this] { TrailHandler("PostSocket.PageReceived", [&] { downloadAnswered(); }); });
    });
}

void UpdateOffer::downloadAnswered()
{
    QNetworkReply* reply = m_reply.data();
    if (!reply)
        return;
    // Cleared at once so that a second call returns above. The reply is emitting its signal at
    // this point, hence deleteLater() instead of delete; it can still be read below.
    m_reply = nullptr;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const std::optional<QByteArray> body = VersionRequest::BoundedAnswer(*reply);
    if (!body) {
        // An answer larger than any address is none.
        Globals::MyAlert(kDownloadProblem);
    } else if (!status.isValid()) {
        // No status means that no HTTP answer came, so the number shown is Qt's NetworkError
        // value, such as 3 for a host that was not found.
        Globals::MyAlert(QStringLiteral("There was an error: ") + QString::number(int(reply->error())), true);
    } else if (status.toInt() < 200 || status.toInt() > 299) {
        Globals::MyAlert(kDownloadProblem);
    } else {
        const QUrl address = OfferAddress(*body, m_server);
        // An opener that reports failure gets the same message as an unacceptable address.
        if (address.isEmpty() || !openUrl(address)) {
            Globals::MyAlert(kDownloadProblem);
        } else {
            Globals::MyAlert(QStringLiteral("Completing your update\n\nTo complete updating ") +
                             AppConstants::kApplicationName() +
                             QStringLiteral(", follow the instructions on the download page that opened in your "
                                            "web browser."));
        }
    }
    // Runs after the message on every branch. Until then IsDone() is false, so an offer presented
    // meanwhile leaves this one alive until Done.
    end();
}

void UpdateOffer::end()
{
    if (m_done)
        return;
    // Set before the signal, so receivers find IsDone() true.
    m_done = true;
    Q_EMIT Done();
}
