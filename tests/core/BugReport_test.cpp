#include "core/BugReport.h"
#include "core/FailureLogs.h"
#include "core/HoursAndMoney.h"
#include "core/Prefs.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// A report server on the loopback address that answers every post with a
// fixed status, or never answers.
class FakeReportServer : public QObject {
public:
    explicit FakeReportServer(int status) : m_status(status)
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
            }
        });
    }

    [[nodiscard]] QUrl Url() const
    {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/cgi-bin/QMMgrBugReport.php").arg(m_server.serverPort()));
    }
    [[nodiscard]] const QByteArray& Request() const { return m_request; }
    [[nodiscard]] QByteArray Body() const { return m_request.mid(m_request.indexOf("\r\n\r\n") + 4); }
    [[nodiscard]] int Requests() const { return m_requests; }

private:
    void onData(QTcpSocket* socket)
    {
        m_request += socket->readAll();
        const qsizetype headerEnd = m_request.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        static const QRegularExpression lengthHeader(QStringLiteral("Content-Length: *(\\d+)"),
                                                     QRegularExpression::CaseInsensitiveOption);
        const auto match = lengthHeader.match(QString::fromLatin1(m_request.left(headerEnd)));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        if (m_request.size() < headerEnd + 4 + length)
            return;
        ++m_requests;
        if (m_status == 0)
            return; // never answers
        socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
        socket->flush();
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_request;
    int m_status;
    int m_requests = 0;
};

// Preferences sized and emptied for one test.
struct PrefsScope {
    PrefsScope() { Prefs::ResetArrays(); }
    ~PrefsScope() { Prefs::ResetArrays(); }
};

// A report whose mail link and file reveal are recorded instead of run.
struct RecordedReport {
    explicit RecordedReport(const QString& failure) : report(failure)
    {
        report.SetUrlOpener([this](const QUrl& url) { opened << url; });
        report.SetRevealer([this](const QString& path) { revealed << path; });
        report.SetNetworkCheck([] { return true; });
        report.SetSteps(QStringLiteral("Clicked Export"));
        report.SetModel(QStringLiteral("ThinkPad"));
        report.SetEmail(QStringLiteral("user@example.org"));
    }
    BugReport report;
    QList<QUrl> opened;
    QStringList revealed;
};

const QString kReportedFailure = QStringLiteral("main.ExportBtn.Action\n\rOutOfBoundsException");

} // namespace

TEST(BugReport, SendableEmailNeedsAtSignAndPeriod)
{
    struct Case {
        const char* email;
        bool sendable;
    };
    const Case cases[] = {
        {"", false},       {"user@example", false}, {"user.example", false},
        {"a@b.c", true},   {"a.b@c", true},         {"@.", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BugReport::IsSendableEmail(QString::fromUtf8(c.email)), c.sendable) << c.email;
}

TEST(BugReport, ReportTextHoldsStepsVersionSystemAndModelButNotEmailOrTrail)
{
    BugReport report(kReportedFailure);
    report.SetSteps(QStringLiteral("Step one\nStep two"));
    report.SetModel(QStringLiteral("Model X"));
    report.SetEmail(QStringLiteral("private@example.org"));
    report.SetVersionText(QStringLiteral("1.1.0"));
    report.SetSystemVersion(1068);

    const QString text = report.BugFileData(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    const QLocale locale = QLocale::system();
    const QString expected = locale.toString(QDate(2024, 3, 5), QLocale::ShortFormat) + QStringLiteral("  ")
        + locale.toString(QTime(14, 7, 9), QLocale::ShortFormat)
        + QStringLiteral("\rStep one\nStep two\r\rv. 1.1.0\rSystem: 1068\rModel: Model X\r\r");
    EXPECT_EQ(text, expected);
    EXPECT_FALSE(text.contains(QStringLiteral("private@example.org")));
    EXPECT_FALSE(text.contains(QStringLiteral("OutOfBounds")));
}

TEST(BugReport, EachWriteAppendsTheReportAndTheFailureText)
{
    TempFolders folders;
    BugReport report(kReportedFailure);
    report.SetSteps(QStringLiteral("Did this"));
    ASSERT_TRUE(report.WriteBugFile());
    EXPECT_EQ(report.LogFile(), folders.DataFile(QStringLiteral("QMMgr Error Log.txt")));
    ASSERT_TRUE(report.WriteBugFile());

    const QString log = QString::fromUtf8(TempFolders::ReadAll(report.LogFile()));
    EXPECT_EQ(log.count(QStringLiteral("\rDid this\r")), 2);
    EXPECT_EQ(log.count(QStringLiteral("Model: \r\r\r") + kReportedFailure + QStringLiteral("\r\r")), 2);
    EXPECT_FALSE(log.contains(QStringLiteral("@")));
    // The running program's version unless told otherwise.
    EXPECT_TRUE(log.contains(QStringLiteral("\rv. ") + Globals::VersionString() + QStringLiteral("\rSystem: ")));
}

TEST(BugReport, FormFieldsInOrderAndSafelyEncoded)
{
    TempFolders folders;
    BugReport report(kReportedFailure);
    report.SetSteps(QStringLiteral("a+b & c=d"));
    report.SetEmail(QStringLiteral("x+y@example.org"));

    // Before the log is written, the form names no file.
    EXPECT_EQ(report.FormFields().last().second, QStringLiteral("No file"));
    report.WriteBugFile();

    const auto fields = report.FormFields();
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0].first, QStringLiteral("msg"));
    EXPECT_EQ(fields[1], qMakePair(QStringLiteral("reply"), QStringLiteral("x+y@example.org")));
    EXPECT_EQ(fields[2], qMakePair(QStringLiteral("buginfo"), kReportedFailure));
    EXPECT_EQ(fields[3], qMakePair(QStringLiteral("name"), QStringLiteral("QMMgr Error Log.txt")));

    const QByteArray body = report.FormBody();
    EXPECT_FALSE(body.contains('+'));
    EXPECT_FALSE(body.contains(' '));
    const QUrlQuery parsed(QString::fromLatin1(body));
    const auto items = parsed.queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[1].second, QStringLiteral("x+y@example.org"));
    EXPECT_TRUE(items[0].second.contains(QStringLiteral("a+b & c=d")));
    EXPECT_EQ(items[2].second, kReportedFailure);
}

TEST(BugReport, WithoutServerTheReportGoesByMail)
{
    TempFolders folders;
    PrefsScope prefs;
    ScriptedPrompter::Scope prompter;
    RecordedReport recorded(kReportedFailure);
    QSignalSpy closed(&recorded.report, &BugReport::CloseRequested);

    EXPECT_EQ(recorded.report.SendBugReport(), BugReport::SendRoute::MailFallback);

    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Please be sure to attach the \"QMMgr Error Log\" file")});
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_EQ(recorded.revealed, QStringList{folders.DataFile(QStringLiteral("QMMgr Error Log.txt"))});
    ASSERT_EQ(recorded.opened.size(), 1);
    EXPECT_EQ(recorded.opened[0].scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(recorded.opened[0].path(), BugReport::BugReportAddress());
    EXPECT_EQ(QUrlQuery(recorded.opened[0]).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Quillmark bug report"));
    EXPECT_EQ(closed.count(), 1);
    // The address is kept only when a report is posted.
    EXPECT_TRUE(Prefs::StringPrefs(Prefs::kBugReportEmail).isEmpty());
}

TEST(BugReport, UnwritableLogIsReportedAndNotRevealed)
{
    TempFolders folders;
    PrefsScope prefs;
    ScriptedPrompter::Scope prompter;
    ASSERT_TRUE(QDir().mkpath(folders.DataFile(Globals::ErrorLogName())));
    RecordedReport recorded(kReportedFailure);
    QSignalSpy closed(&recorded.report, &BugReport::CloseRequested);

    recorded.report.SendBugReport();

    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Couldn't create the \"QMMgr Error Log\" file")});
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(recorded.revealed.isEmpty());
    EXPECT_EQ(recorded.opened.size(), 1);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(recorded.report.FormFields().last().second, QStringLiteral("No file"));
}

TEST(BugReport, UnsafeOrUnreachableServerFallsBackToMail)
{
    struct Case {
        const char* server;
        bool network;
    };
    const Case cases[] = {
        {"http://reports.example.com/cgi-bin/QMMgrBugReport.php", true},   // never in clear
        {"ftp://reports.example.com/cgi-bin/QMMgrBugReport.php", true},
        {"not a url at all", true},
        {"https://reports.example.com/cgi-bin/QMMgrBugReport.php", false}, // no network
    };
    for (const Case& c : cases) {
        TempFolders folders;
        PrefsScope prefs;
        ScriptedPrompter::Scope prompter;
        Prefs::StringPrefs(Prefs::kBugReportServer) = QString::fromUtf8(c.server);
        RecordedReport recorded(kReportedFailure);
        recorded.report.SetNetworkCheck([&] { return c.network; });
        EXPECT_EQ(recorded.report.SendBugReport(), BugReport::SendRoute::MailFallback) << c.server;
        EXPECT_FALSE(recorded.report.Sender().IsBusy());
        EXPECT_EQ(recorded.opened.size(), 1);
    }
}

TEST(BugReport, SenderRefusesPlainHttpUnlessTestsAllowLoopback)
{
    BugReportSender sender;
    const QUrl local(QStringLiteral("http://127.0.0.1:1/x"));
    const QUrl remote(QStringLiteral("http://reports.example.com/x"));
    EXPECT_TRUE(sender.IsAcceptableUrl(QUrl(QStringLiteral("https://reports.example.com/x"))));
    EXPECT_FALSE(sender.IsAcceptableUrl(local));
    EXPECT_FALSE(sender.Post(local, "a=b"));
    EXPECT_FALSE(sender.IsBusy());
    sender.SetAllowLocalHttpForTesting(true);
    EXPECT_TRUE(sender.IsAcceptableUrl(local));
    EXPECT_FALSE(sender.IsAcceptableUrl(remote));
    EXPECT_FALSE(sender.IsAcceptableUrl(QUrl()));
}

TEST(BugReport, AcceptedPostIsThankedAndClosesAndKeepsTheAddress)
{
    TempFolders folders;
    PrefsScope prefs;
    ScriptedPrompter::Scope prompter;
    FakeReportServer server(200);
    Prefs::StringPrefs(Prefs::kBugReportServer) = server.Url().toString();
    RecordedReport recorded(kReportedFailure);
    recorded.report.Sender().SetAllowLocalHttpForTesting(true);
    QSignalSpy closed(&recorded.report, &BugReport::CloseRequested);

    ASSERT_EQ(recorded.report.SendBugReport(), BugReport::SendRoute::Posting);
    EXPECT_EQ(Prefs::StringPrefs(Prefs::kBugReportEmail), QStringLiteral("user@example.org"));
    ASSERT_TRUE(closed.wait(10000));

    EXPECT_EQ(prompter->Messages(), QStringList{QStringLiteral("Thanks for submitting your bug report.")});
    EXPECT_EQ(prompter->Beeps(), 0);
    EXPECT_TRUE(recorded.opened.isEmpty());
    const QByteArray request = server.Request();
    EXPECT_TRUE(request.startsWith("POST /cgi-bin/QMMgrBugReport.php HTTP/1.1\r\n"));
    EXPECT_TRUE(request.toLower().contains("content-type: application/x-www-form-urlencoded"));
    const auto items = QUrlQuery(QString::fromLatin1(server.Body())).queryItems(QUrl::FullyDecoded);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].first, QStringLiteral("msg"));
    EXPECT_EQ(items[1].second, QStringLiteral("user@example.org"));
    EXPECT_EQ(items[2].second, kReportedFailure);
    EXPECT_EQ(items[3].second, QStringLiteral("QMMgr Error Log.txt"));
}

TEST(BugReport, RefusedPostKeepsTheWindowOpenAndAllowsAnotherSend)
{
    TempFolders folders;
    PrefsScope prefs;
    ScriptedPrompter::Scope prompter;
    FakeReportServer server(500);
    Prefs::StringPrefs(Prefs::kBugReportServer) = server.Url().toString();
    RecordedReport recorded(kReportedFailure);
    recorded.report.Sender().SetAllowLocalHttpForTesting(true);
    QSignalSpy closed(&recorded.report, &BugReport::CloseRequested);
    QSignalSpy failed(&recorded.report.Sender(), &BugReportSender::Failed);

    for (int send = 1; send <= 2; ++send) {
        recorded.report.SendBugReport();
        ASSERT_TRUE(failed.wait(10000));
        EXPECT_EQ(failed.count(), send);
    }
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(prompter->Messages(), QStringList(2, BugReport::SubmitErrorText()));
    EXPECT_EQ(prompter->Beeps(), 2);
    // Two sends, two entries in the error log.
    const QString log = QString::fromUtf8(TempFolders::ReadAll(recorded.report.LogFile()));
    EXPECT_EQ(log.count(kReportedFailure), 2);
}

TEST(BugReport, SilentServerTimesOutWithoutALaterThanks)
{
    TempFolders folders;
    PrefsScope prefs;
    ScriptedPrompter::Scope prompter;
    FakeReportServer server(0);
    Prefs::StringPrefs(Prefs::kBugReportServer) = server.Url().toString();
    RecordedReport recorded(kReportedFailure);
    recorded.report.Sender().SetAllowLocalHttpForTesting(true);
    recorded.report.Sender().SetTimeoutMs(300);
    QSignalSpy closed(&recorded.report, &BugReport::CloseRequested);
    QSignalSpy failed(&recorded.report.Sender(), &BugReportSender::Failed);
    QSignalSpy succeeded(&recorded.report.Sender(), &BugReportSender::Succeeded);

    recorded.report.SendBugReport();
    ASSERT_TRUE(failed.wait(10000));
    EXPECT_FALSE(recorded.report.Sender().IsBusy());
    // The aborted post stays quiet: nothing more arrives.
    EXPECT_FALSE(succeeded.wait(500));
    EXPECT_EQ(failed.count(), 1);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(server.Requests(), 1);
    EXPECT_EQ(prompter->Messages(), QStringList{BugReport::SubmitErrorText()});
}

TEST(BugReport, TextsNameTheApplicationAndTheMailbox)
{
    EXPECT_TRUE(BugReport::ExplanationText().startsWith(QStringLiteral("Quillmark Manager has encountered an error.")));
    EXPECT_TRUE(BugReport::ExplanationText().contains(QStringLiteral("addressed to ") + BugReport::BugReportAddress()
                                                      + QStringLiteral(". Please attach")));
    EXPECT_EQ(BugReport::SubmitErrorText(),
              QStringLiteral("There was an error submitting this bug report. Please email the \"QMMgr Error log\" file "
                             "in your Quillmark Manager folder to \"")
                  + BugReport::BugReportAddress() + QLatin1Char('"'));
}
