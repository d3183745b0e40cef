#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

class AttentionNotice;
class QNetworkAccessManager;
class QNetworkReply;

// The offer of a newer version. The user is asked (after the desktop was
// asked to draw attention to the application); on Yes the download request
// goes to the update server, whose answer names the download address. Only
// one https address on the update server's own host and port is accepted,
// and it is opened in the web browser: the program itself downloads and
// runs nothing.
class UpdateOffer : public QObject {
    Q_OBJECT

public:
    // The download address in the answer: the text from the first "http"
    // on, trimmed, when it is one https address (no blanks or line ends
    // inside, no user name) on the host and port of `server`; empty
    // otherwise.
    [[nodiscard]] static QUrl OfferAddress(const QByteArray& answer, const QUrl& server);

    // "There is a newer version of Quillmark Manager available (version X)."
    [[nodiscard]] static QString OfferMessage(const QString& version);

    // Offers `version` found on `server` to the user and, on Yes, sends the
    // download request. Nothing happens while another offer is being asked
    // (null then). The offer made becomes Current(), replacing the one
    // before; it stays alive until its request is over.
    static UpdateOffer* Present(const QUrl& server, const QString& version, const QString& notes,
                                const QString& appVersion);

    // The last offer made, or null.
    [[nodiscard]] static UpdateOffer* Current();
    // Whether an offer is waiting for the user's answer.
    [[nodiscard]] static bool IsAsking();

    // Tests replace the opening of the address in the web browser; an empty
    // function restores QDesktopServices::openUrl.
    static void SetUrlOpener(std::function<bool(const QUrl&)> opener);

    // The attention request made for this offer.
    [[nodiscard]] AttentionNotice* Notice() const { return m_notice; }
    [[nodiscard]] bool Accepted() const { return m_accepted; }
    // Whether the offer is over: declined, or its download request answered.
    [[nodiscard]] bool IsDone() const { return m_done; }

Q_SIGNALS:
    // The offer is over (see IsDone).
    void Done();

private:
    UpdateOffer(QUrl server, QString appVersion);

    void ask(const QString& version, const QString& notes);
    void sendDownloadRequest();
    void downloadAnswered();
    void end();

    QUrl m_server;
    QString m_appVersion;
    AttentionNotice* m_notice = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    bool m_accepted = false;
    bool m_done = false;
};
