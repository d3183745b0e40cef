#pragma once

#include "core/BugReportSender.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>

// One bug report: the failure text from the error handler and what the user
// adds to it (the steps, the computer model, an e-mail address). It writes
// the report to the error log, posts it to the report server or, without a
// server, network or safe address, falls back to the user's mail program.
// The bug report window gathers the input and calls it.
class BugReport : public QObject {
    Q_OBJECT
public:
    explicit BugReport(QString failureText = {}, QObject* parent = nullptr);
    ~BugReport() override;

    // The trail, a carriage return and the kind name.
    void SetFailureText(const QString& text) { m_failureText = text; }
    [[nodiscard]] const QString& FailureText() const { return m_failureText; }

    void SetSteps(const QString& steps) { m_steps = steps; }
    void SetModel(const QString& model) { m_model = model; }
    void SetEmail(const QString& email) { m_email = email; }
    [[nodiscard]] const QString& Email() const { return m_email; }

    // The program's version and the system version as the report names them;
    // both start as the running program's.
    void SetVersionText(const QString& version) { m_version = version; }
    void SetSystemVersion(double sysVers) { m_sysVers = sysVers; }

    // Send may be pressed once the address holds both "@" and ".".
    [[nodiscard]] static bool IsSendableEmail(const QString& email);

    // The report text: date and time, the steps, version, system and model;
    // neither the e-mail address nor the trail.
    [[nodiscard]] QString BugFileData() const { return BugFileData(QDateTime::currentDateTime()); }
    [[nodiscard]] QString BugFileData(const QDateTime& now) const;

    // Appends the report text and the failure text to the error log; true
    // when it was written. LogFile() is the log's path, or empty after a
    // failed write.
    bool WriteBugFile();
    [[nodiscard]] const QString& LogFile() const { return m_logFile; }

    // The posted form's fields in order: msg, reply, buginfo, name.
    [[nodiscard]] QList<QPair<QString, QString>> FormFields() const;
    [[nodiscard]] QByteArray FormBody() const;

    enum class SendRoute { Posting, MailFallback };
    // Logs the report, then posts it when a server is set, its address is
    // safe and the machine has a network; the outcome arrives later as an
    // alert and, on success, CloseRequested. Otherwise tells the user to
    // attach the error log, reveals it, opens a mail message and asks to close.
    SendRoute SendBugReport();

    // Shows the error log in the file browser when it was written and exists.
    void RevealErrorLog() const;

    // The report server's address from the settings (empty when unset).
    [[nodiscard]] static QUrl ServerUrl();
    // Where reports go by mail.
    [[nodiscard]] static QString BugReportAddress();
    [[nodiscard]] static QUrl MailLink();
    // The bug report window's explanation, with the application's name.
    [[nodiscard]] static QString ExplanationText();
    // The alert after a failed or timed-out post.
    [[nodiscard]] static QString SubmitErrorText();

    [[nodiscard]] BugReportSender& Sender() { return m_sender; }

    // Replaceable for tests: whether the machine has a network address, how
    // a link (the mail message) is opened, and how a file is revealed.
    void SetNetworkCheck(std::function<bool()> check) { m_networkCheck = std::move(check); }
    void SetUrlOpener(std::function<void(const QUrl&)> opener) { m_urlOpener = std::move(opener); }
    void SetRevealer(std::function<void(const QString&)> revealer) { m_revealer = std::move(revealer); }

signals:
    // The report is done with: sent, or handed to the mail program.
    void CloseRequested();

private:
    void onSucceeded();
    void onFailed();

    QString m_failureText;
    QString m_steps;
    QString m_model;
    QString m_email;
    QString m_version;
    double m_sysVers = 0;
    QString m_logFile;
    BugReportSender m_sender;
    std::function<bool()> m_networkCheck;
    std::function<void(const QUrl&)> m_urlOpener;
    std::function<void(const QString&)> m_revealer;
};
