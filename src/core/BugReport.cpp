/*
 * Builds a bug report from the failure text, the user's steps and details of the machine, logs it
 * and sends it. SendBugReport drives this: it writes the log, then either posts a form to the
 * server set in the preferences or falls back to a mail link with the log revealed. A post
 * finishes later, when the sender's signals reach onSucceeded or onFailed. The network check, URL
 * opener and revealer are held as functions, and each is tested for being set before it is called.
 */
#include "core/BugReport.h"

#include "core/AppConstants.h"
#include "core/FailureLogs.h"
#include "core/Globals.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "core/SystemChecks.h"
#include "core/Trail.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QLocale>
#include <QNetworkInterface>

namespace {

const QChar kCR(u'\r');

// The machine has some network address besides the loopback one.
bool hasNetworkAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& iface : interfaces) {
        const auto flags = iface.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::IsRunning)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        // An address on a local network is enough, so true does not prove that the server can be
        // reached; a post that then fails ends in onFailed.
        if (!iface.addressEntries().isEmpty())
            return true;
    }
    return false;
}

} // namespace

// Version and system are read once, here, so the log and the form show the values from when the
// report was made.
BugReport::BugReport(QString failureText, QObject* parent)
    : QObject(parent)
    , m_failureText(std::move(failureText))
    , m_version(Globals::VersionString())
    , m_sysVers(Globals::SysVers())
    , m_networkCheck(hasNetworkAddress)
    , m_urlOpener([](const QUrl& url) { QDesktopServices::openUrl(url); })
    , m_revealer([](const QString& path) { Globals::RevealFolderItem(path); })
{
    connect(&m_sender, &BugReportSender::Succeeded, this, &BugReport::onSucceeded);
    connect(&m_sender, &BugReportSender::Failed, this, &BugReport::onFailed);
}

BugReport::~BugReport() = default;

// Only a rough test: both characters may stand anywhere, so even "@." passes, while text without a
// full stop does not.
bool BugReport::IsSendableEmail(const QString& email)
{
    return !email.isEmpty() && email.contains(QLatin1Char('@')) && email.contains(QLatin1Char('.'));
}

// Lines end in a lone carriage return. The log and the form's msg field each call this for
// themselves, so both carry the steps and model as they stand at that call.
QString BugReport::BugFileData(const QDateTime& now) const
{
    const QLocale locale = QLocale::system();
    QString text;
    text += locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral("  ")
        + locale.toString(now.time(), QLocale::ShortFormat) + kCR;
    text += m_steps + kCR + kCR;
    text += QStringLiteral("v. ") + m_version + kCR;
    text += QStringLiteral("System: ") + QString::number(m_sysVers) + kCR;
    text += QStringLiteral("Model: ") + m_model + kCR + kCR;
    return text;
}

bool BugReport::WriteBugFile()
{
    // An empty path from LogError means that no log was written; FormFields and SendBugReport both
    // read an empty m_logFile that way.
    m_logFile = Globals::LogError(BugFileData() + kCR + m_failureText, QString());
    return !m_logFile.isEmpty();
}

QList<QPair<QString, QString>> BugReport::FormFields() const
{
    // Only the log's file name is sent, not its folder. It is current only after WriteBugFile,
    // which SendBugReport calls first.
    return {
        {QStringLiteral("msg"), BugFileData()},
        {QStringLiteral("reply"), m_email},
        {QStringLiteral("buginfo"), m_failureText},
        {QStringLiteral("name"), m_logFile.isEmpty() ? QStringLiteral("No file") : QFileInfo(m_logFile).fileName()},
    };
}

QByteArray BugReport::FormBody() const
{
    // Every reserved character is escaped, "+" and "&" included, so no value
    // can read as a second field or lose a character on the server.
    QByteArray body;
    for (const auto& [name, value] : FormFields()) {
        if (!body.isEmpty())
            body += '&';
        // A msg of "A&B" becomes msg=A%26B, and the carriage returns in the text become %0D.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

BugReport::SendRoute BugReport::SendBugReport()
{
    // Written before the route is chosen, because both need it: the form sends the log's name and
    // the mail route reveals the file. A failed write does not stop the sending.
    WriteBugFile();
    const QUrl server = ServerUrl();
    // The interfaces are looked at only once the URL is acceptable. A missing check function
    // counts as no network and leads to the mail route.
    if (m_sender.IsAcceptableUrl(server) && m_networkCheck && m_networkCheck()) {
        // StringPrefs gives a reference, so this assignment changes the preference itself; the
        // mail route leaves it as it was.
        Prefs::StringPrefs(Prefs::kBugReportEmail) = m_email;
        m_sender.Post(server, FormBody());
        return SendRoute::Posting;
    }

    if (!m_logFile.isEmpty()) {
        Globals::MyAlert(QStringLiteral("Please be sure to attach the \"QMMgr Error Log\" file"), true);
        RevealErrorLog();
    } else {
        Globals::MyAlert(QStringLiteral("Couldn't create the \"QMMgr Error Log\" file"), true);
    }
    if (m_urlOpener)
        m_urlOpener(MailLink());
    emit CloseRequested();
    return SendRoute::MailFallback;
}

void BugReport::RevealErrorLog() const
{
    Trail("BugReport.RevealErrorLog", [&] {
        // Looked for again here, since the file may have been moved or deleted after it was
        // written.
        if (m_logFile.isEmpty() || !QFileInfo::exists(m_logFile))
            return;
        if (m_revealer)
            m_revealer(m_logFile);
    });
}

QUrl BugReport::ServerUrl()
{
    const QString text = Prefs::StringPrefs(Prefs::kBugReportServer).trimmed();
    // Strict parsing makes a malformed address an invalid URL, where the default mode would try to
    // repair it.
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

QString BugReport::BugReportAddress()
{
    return AppConstants::kSupportAddress();
}

QUrl BugReport::MailLink()
{
    // Parsed in QUrl's tolerant default mode, which accepts the spaces in the subject and encodes
    // them.
    return QUrl(QStringLiteral("mailto:") + BugReportAddress() + QStringLiteral("?subject=")
                + QStringLiteral("Quillmark bug report"));
}

QString BugReport::ExplanationText()
{
    return AppConstants::kApplicationName()
        + QStringLiteral(" has encountered an error. You can help us troubleshoot this problem by "
                         "sending us a bug report. Please enter in the text box below a detailed step-by-step procedure "
                         "for reproducing the bug you encountered. Then add your computer model and your e-mail address "
                         "in the appropriate places. Once you've entered your e-mail address you can click \"Send\". If "
                         "you're connected to the Internet, the report can be automatically sent to us. If not, your "
                         "email application should open and create a message addressed to ")
        + BugReportAddress()
        + QStringLiteral(". Please attach the \"QMMgr Error Log\" file which should now be in your Quillmark Merger "
                         "folder and send the message to us.");
}

QString BugReport::SubmitErrorText()
{
    return QStringLiteral("There was an error submitting this bug report. Please email the \"QMMgr Error log\" file in "
                          "your ")
        + AppConstants::kApplicationName() + QStringLiteral(" folder to ") + QLatin1Char('"') + BugReportAddress()
        + QLatin1Char('"');
}

void BugReport::onSucceeded()
{
    Globals::MyAlert(QStringLiteral("Thanks for submitting your bug report."), false);
    emit CloseRequested();
}

// Sends no CloseRequested, unlike onSucceeded, so a failed post does not itself ask for the window
// to close.
void BugReport::onFailed()
{
    Globals::MyAlert(SubmitErrorText(), true);
}
