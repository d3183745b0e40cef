// The update check against a local HTTPS server on 127.0.0.1 whose
// self-signed certificate only these tests trust.
#include "HttpsTestServer.h"
#include "app/App.h"
#include "app/AttentionNotice.h"
#include "app/UpdateOffer.h"
#include "app/VersCheckWin.h"
#include "app/VersionCheck.h"
#include "app/VersionCheckSchedule.h"
#include "app/VersionCheckSettings.h"
#include "app/VersionRequest.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "support/ScriptedPrompter.h"
#include "support/TempFolders.h"
#include "ui/UiTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkProxy>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

using Result = VersionCheck::Result;
using Response = HttpsTestServer::Response;

// Method and path together, in the form in which the server's Paths() reports a request.
const QString kCheckPath = QStringLiteral("POST /cgi-bin/versioncheck.php");
const QString kDownloadPath = QStringLiteral("POST /cgi-bin/download.php");

// Short steps, so a silent server is given up on quickly.
VersionCheck::Timing testTiming()
{
    VersionCheck::Timing timing;
    timing.probeGiveUpMs = 2000;
    timing.delayMs = 0;
    // Far below the window's own limit, so with these values an unanswered request ends by the
    // request time-out first. ItsOwnTimeOutStopsTheCheckAndTellsItOnce turns the two round.
    timing.requestTimeoutMs = 400;
    timing.windowTimeoutMs = 5000;
    return timing;
}

// A server that answers the probe and gives `check` for the version request
// and `download` for the download request.
HttpsTestServer::Handler serving(Response check, Response download = {})
{
    // Both responses are captured by value because the handler is called long after serving has
    // returned.
    return [check, download](const HttpsTestServer::Request& request) {
        if (request.path == "/cgi-bin/versioncheck.php")
            return check;
        if (request.path == "/cgi-bin/download.php")
            return download;
        // Other paths land here, among them the probe's "GET /", which only needs some answer
        // before the version request follows.
        return Response{200, "Quillmark Manager updates"};
    };
}

class UpdateCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without a certificate no test below could reach its server, so setup ends here with the
        // reason.
        ASSERT_FALSE(HttpsTestServer::Certificate().isNull()) << HttpsTestServer::Problem().toStdString();
        Prefs::ResetArrays();
        // Keeps a proxy configured on the machine from taking the requests meant for the local
        // server.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        VersionRequest::SetTestCaCertificates({HttpsTestServer::Certificate()});
        VersionCheck::OverrideTiming(testTiming());
        // Records the address instead of starting a browser, and returns true to report it as
        // opened. It captures this, so TearDown has to replace it.
        UpdateOffer::SetUrlOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // A window that a test left open is closed and its posted deletion carried out first, so
        // its check does not run on while the timing, certificates and preferences are being put
        // back.
        if (VersCheckWin* window = VersCheckWin::Existing())
            window->done(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        UpdateOffer::SetUrlOpener({});
        VersionCheck::OverrideTiming(std::nullopt);
        VersionRequest::SetTestCaCertificates({});
        Prefs::ResetArrays();
    }

    std::unique_ptr<HttpsTestServer> serve(HttpsTestServer::Handler handler)
    {
        // EXPECT is used since ASSERT cannot leave a function that returns a value. The caller
        // owns the server, which goes away with the pointer, so in the loops each case talks to a
        // server of its own.
        auto server = std::make_unique<HttpsTestServer>(std::move(handler));
        EXPECT_TRUE(server->Listen());
        return server;
    }

    // Runs the check to its outcome (a Refused outcome for a check that
    // never reports, after a generous bound).
    static VersionCheck::Outcome run(VersionCheck& check)
    {
        std::optional<VersionCheck::Outcome> outcome;
        QEventLoop loop;
        // Connected before Start, so an early report is not lost. The loop is the context of both
        // this connection and the timer below, so neither can touch these locals after run has
        // returned.
        QObject::connect(&check, &VersionCheck::Finished, &loop, [&](const VersionCheck::Outcome& o) {
            outcome = o;
            loop.quit();
        });
        QTimer::singleShot(15000, &loop, &QEventLoop::quit);
        check.Start();
        loop.exec();
        EXPECT_TRUE(outcome.has_value()) << "the check never reported";
        // With no report the default Outcome is returned, and the expectation above has already
        // marked the test as failed.
        return outcome.value_or(VersionCheck::Outcome{});
    }

    static bool waitForOfferDone()
    {
        // Current() may be null while there is no offer; that counts as not done and the wait goes
        // on.
        return QTest::qWaitFor([] { return UpdateOffer::Current() && UpdateOffer::Current()->IsDone(); }, 15000);
    }

    TempFolders folders;
    ScriptedPrompter::Scope prompter;
    QList<QUrl> opened;
};

TEST_F(UpdateCheckTest, ComparesTheServersVersionWithTheProgramsOwn)
{
    struct Case {
        const char* name;
        Response check;
        Result result;
        const char* version;
        const char* notes;
    };
    // The program's own version is 1.9.0 throughout. "1.10.0" is newer only when the parts are
    // compared as numbers, 10 against 9; as text it would sort before "1.9.0". The first line of
    // an answer is the version and the rest the notes, with "\r\n" turned into "\n". The oversized
    // row puts 7 valid bytes before kLargestAnswer fillers, so it is over the bound by those 7.
    const Case cases[] = {
        {"newer", {200, "1.10.0\nFaster reports.\r\nNew charts."}, Result::Newer, "1.10.0",
         "Faster reports.\nNew charts."},
        {"same", {200, "1.9.0\n"}, Result::Current, "", ""},
        {"older", {200, "1.8.12\nOld notes."}, Result::Current, "", ""},
        {"404", {404, "<h1>404 Not Found</h1>"}, Result::NoVersionInfo, "", ""},
        {"time-out", {200, "", true}, Result::TimedOut, "", ""},
        // An answer beyond the bound is refused, however it begins.
        {"too large", {200, "1.10.0\n" + QByteArray(VersionRequest::kLargestAnswer, 'x')}, Result::NoVersionInfo,
         "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set back to zero for each case, since the previous one left a time here and the last
        // check of the loop would then prove nothing.
        Prefs::DoublePrefs(Prefs::kLastVersionCheck) = 0;
        auto server = serve(serving(c.check));
        VersionCheck check(server->Address(), QStringLiteral("1.9.0"), testTiming());
        const auto outcome = run(check);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.version, QString::fromLatin1(c.version));
        EXPECT_EQ(outcome.notes, QString::fromLatin1(c.notes));

        // The probe, then one request with the name and version only.
        ASSERT_EQ(server->Paths(), (QStringList{QStringLiteral("GET /"), kCheckPath}));
        const auto& request = server->Requests().at(1);
        // The body is form-encoded, so the space in the name goes out as %20.
        EXPECT_EQ(request.body, QByteArray("info=1.9.0&appName=Quillmark%20Manager"));
        // A list of what may be sent, not of what must be: a header added later, a cookie for
        // instance, fails the test until it is entered here.
        const QSet<QByteArray> allowed{"host",           "content-type", "content-length", "connection",
                                       "accept-encoding", "user-agent",  "accept-language"};
        for (const auto& [name, value] : request.headers) {
            EXPECT_TRUE(allowed.contains(name)) << name.constData() << ": " << value.constData();
            if (name == "accept-language") {
                // Qt fills in the system's language by default; "*" keeps the user's language out
                // of the request.
                EXPECT_EQ(value, QByteArray("*"));
            }
        }
        // The check counts as made once its request went out.
        EXPECT_GT(Prefs::DoublePrefs(Prefs::kLastVersionCheck), 0.0);
    }
}

TEST_F(UpdateCheckTest, RefusesAnythingButHttpsBeforeAnyRequest)
{
    auto server = serve(serving({200, "9.0.0"}));
    // The http address uses the port of a server that is really listening, so the empty request
    // list below shows that nothing was sent, not merely that nobody was there to receive it.
    for (const QString& setting : {QStringLiteral("http://127.0.0.1:%1").arg(server->Port()), QString()}) {
        SCOPED_TRACE(setting.toStdString());
        VersionCheck check(setting, QStringLiteral("1.9.0"), testTiming());
        const auto outcome = run(check);
        EXPECT_EQ(outcome.result, Result::Refused);
        EXPECT_EQ(outcome.problem, setting.isEmpty() ? VersionRequest::AddressProblem::Empty
                                                     : VersionRequest::AddressProblem::NotHttps);
    }
    EXPECT_TRUE(server->Requests().isEmpty());
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kLastVersionCheck), 0.0);
}

TEST_F(UpdateCheckTest, AnUntrustedCertificateLeavesTheServerUnreachable)
{
    // Takes back the certificate that SetUp made acceptable, which leaves the running server with
    // a self-signed one that nothing vouches for. TLS checks it before any HTTP is sent, so the
    // handler never sees a request.
    VersionRequest::SetTestCaCertificates({});
    auto server = serve(serving({200, "9.0.0"}));
    VersionCheck check(server->Address(), QStringLiteral("1.9.0"), testTiming());
    EXPECT_EQ(run(check).result, Result::Unreachable);
    EXPECT_TRUE(server->Requests().isEmpty()) << "no request passes a failed certificate check";
    EXPECT_EQ(Prefs::DoublePrefs(Prefs::kLastVersionCheck), 0.0) << "no request, no check recorded";
}

TEST_F(UpdateCheckTest, AnAcceptedOfferOpensTheAddressOnTheServersHostOnly)
{
    // %1 is the update server's own address.
    struct Case {
        const char* name;
        const char* answer;
        bool opens;
    };
    // An accepted address has to be https and on the update server's own host. The first row also
    // shows that the address is picked out of the surrounding text and ends before the line break.
    const Case cases[] = {
        {"same host", "Your download: %1/files/qm-2.0.0.tar.gz\n", true},
        {"another host", "https://downloads.example.org/qm-2.0.0.tar.gz", false},
        {"plain http", "http://127.0.0.1:1/qm.tar.gz", false},
        // An answer beyond the bound is refused, however it begins.
        {"too large", "%1/files/qm-2.0.0.tar.gz\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        // The handler captures this by reference because the text needs the server's address,
        // which is known only once it listens. Being declared before the server, it also outlives
        // it.
        QByteArray answer;
        auto server = serve([&](const HttpsTestServer::Request& request) {
            return request.path == "/cgi-bin/download.php" ? Response{200, answer} : Response{404, {}};
        });
        // In rows without %1 the text stays as it is; Qt only logs a warning about the unused
        // argument.
        answer = QString::fromLatin1(c.answer).arg(server->Address()).toUtf8();
        if (QByteArrayView(c.name) == "too large")
            answer += QByteArray(VersionRequest::kLargestAnswer, ' ');
        prompter->AnswerBool(true);
        // The log grows over the cases, so the entry at this index is the first one of the present
        // case.
        const size_t before = prompter->Log().size();
        UpdateOffer* offer = UpdateOffer::Present(QUrl(server->Address()), QStringLiteral("2.0.0"),
                                                  QStringLiteral("Faster reports."), QStringLiteral("1.9.0"));
        ASSERT_TRUE(offer);
        ASSERT_TRUE(waitForOfferDone());
        EXPECT_TRUE(offer->Accepted());
        // An accepted offer goes straight to the download request, with no probe before it.
        ASSERT_EQ(server->Paths(), QStringList{kDownloadPath});
        EXPECT_EQ(server->Requests().at(0).body,
                  QByteArray("appName=Quillmark%20Manager&current_version=1.9.0&request_source=In-application"));

        const auto& asked = prompter->Log().at(before);
        EXPECT_EQ(asked.kind, QStringLiteral("MessageConfirm"));
        EXPECT_EQ(asked.message, UpdateOffer::OfferMessage(QStringLiteral("2.0.0")));
        const QString told = prompter->Log().back().message;
        if (c.opens) {
            EXPECT_EQ(opened, QList<QUrl>{QUrl(server->Address() + QStringLiteral("/files/qm-2.0.0.tar.gz"))});
            EXPECT_TRUE(told.startsWith(QStringLiteral("Completing your update"))) << told.toStdString();
        } else {
            EXPECT_TRUE(opened.isEmpty());
            EXPECT_EQ(told, QStringLiteral("There is a problem downloading the file."));
        }
    }
}

TEST_F(UpdateCheckTest, ADeclinedOfferSendsNothing)
{
    auto server = serve(serving({}, {200, "https://127.0.0.1/qm.tar.gz"}));
    prompter->AnswerBool(false);
    UpdateOffer* offer = UpdateOffer::Present(QUrl(server->Address()), QStringLiteral("2.0.0"), QString(),
                                              QStringLiteral("1.9.0"));
    ASSERT_TRUE(offer);
    // There is no wait here: the scripted No is given inside Present, so the offer is already
    // finished when it returns.
    EXPECT_TRUE(offer->IsDone());
    EXPECT_FALSE(offer->Accepted());
    ASSERT_TRUE(offer->Notice());
    EXPECT_EQ(offer->Notice()->Window(), AttentionNotice::OfferTarget());
    // Gives a request sent by mistake time to arrive, as the empty list would otherwise be read
    // too early to mean anything.
    QTest::qWait(50);
    EXPECT_TRUE(server->Requests().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

class UnattendedCheckTest : public UpdateCheckTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, so the preferences are reset and the test timing is set
        // before the App exists. TearDown goes the other way round.
        UpdateCheckTest::SetUp();
        app = std::make_unique<App>();
        AppWindows windows;
        // Replaces the start of a check by a counter, so that timer ticks can be tested without a
        // network. Calling StartAutoVersionCheck directly still makes a real check.
        windows.startAutoVersionCheck = [this] { ++autoChecks; };
        app->SetWindows(windows);
    }
    void TearDown() override
    {
        app.reset();
        UpdateCheckTest::TearDown();
    }

    std::unique_ptr<App> app;
    int autoChecks = 0;
};

TEST_F(UnattendedCheckTest, RunsOnlyWithAnHttpsServerAndTellsOnlyANewerVersion)
{
    EXPECT_FALSE(app->StartAutoVersionCheck()) << "no server set: no check";
    Prefs::StringPrefs(Prefs::kUpdateServer) = QStringLiteral("http://127.0.0.1:1");
    EXPECT_FALSE(app->StartAutoVersionCheck()) << "plain http: no check";

    struct Case {
        const char* name;
        Response check;
        bool offered;
    };
    // No program version is passed in here, so the numbers are extreme: 999.0.0 is meant to be
    // newer and 0.0.1 older, whichever version the program has.
    const Case cases[] = {
        {"newer", {200, "999.0.0\nEverything is new."}, true},
        {"current", {200, "0.0.1"}, false},
        {"404", {404, "404 Not Found"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = serve(serving(c.check));
        Prefs::StringPrefs(Prefs::kUpdateServer) = server->Address();
        const size_t before = prompter->Log().size();
        prompter->AnswerBool(false);
        ASSERT_TRUE(app->StartAutoVersionCheck());
        VersionCheck* check = app->NetConnectionCheck();
        ASSERT_TRUE(check);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !check->IsRunning(); }, 15000));
        // Only the newer version may add an entry, the offer's question. A current version and a
        // 404 both end without a word, as nobody asked for this check.
        ASSERT_EQ(prompter->Log().size(), before + (c.offered ? 1 : 0));
        if (c.offered) {
            EXPECT_EQ(prompter->Log().back().message, UpdateOffer::OfferMessage(QStringLiteral("999.0.0")));
        }
        // The same 404 does beep in VersCheckWin, where the user started the check.
        EXPECT_EQ(prompter->Beeps(), 0);
    }
}

TEST_F(UnattendedCheckTest, TheHourlyTimerChecksDailyOnlyWhenDailyIsChosen)
{
    app->StartDailyVersionCheck();
    QTimer* timer = app->VersionChecker();
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), VersionCheckSchedule::kFirstTickMs);
    // Starting again must keep the existing timer, as a second one would double the ticks.
    app->StartDailyVersionCheck();
    EXPECT_EQ(app->VersionChecker(), timer) << "one timer per run";

    // Zero means the last check is long past, so in the next two ticks the user's choice alone
    // decides.
    Prefs::DoublePrefs(Prefs::kLastVersionCheck) = 0;
    VersionCheckSettings::SetChoice(VersionCheckSchedule::kNever);
    app->DailyVersionCheckTick();
    EXPECT_EQ(autoChecks, 0);
    // The first tick moves the timer from its first interval to the regular one, even though the
    // choice is never to check.
    EXPECT_EQ(timer->interval(), VersionCheckSchedule::kTickMs);
    VersionCheckSettings::SetChoice(VersionCheckSchedule::kDaily);
    app->DailyVersionCheckTick();
    EXPECT_EQ(autoChecks, 1);
    // With a check just recorded a daily one is no longer due, so the counter stays at 1.
    VersionCheckSettings::RecordCheck();
    app->DailyVersionCheckTick();
    EXPECT_EQ(autoChecks, 1) << "checked a moment ago";
}

class VersCheckWinTest : public UpdateCheckTest {
protected:
    // A window over the server, its check timed for tests.
    static VersCheckWin* open(const QString& server)
    {
        // Nothing here owns the window. Closing it posts its deletion, and TearDown closes one
        // that is still open.
        auto* window = new VersCheckWin(server, QStringLiteral("1.9.0"), testTiming());
        window->show();
        return window;
    }
    // The layout problems of the window's pictures, one a line.
    static std::string pictures(VersCheckWin& window, const char* name)
    {
        // An empty string means that no problem was found, which is what the Pictures test
        // compares with.
        return UiTest::Pictures(window, QString::fromLatin1(name)).join(QLatin1Char('\n')).toStdString();
    }
    static bool waitForPanel(VersCheckWin* window)
    {
        return QTest::qWaitFor([&] { return window->CurrentPanel() != VersCheckWin::Panel::Progress; }, 15000);
    }
};

TEST_F(VersCheckWinTest, ShowsTheOutcomeOnce)
{
    struct Case {
        const char* name;
        Response check;
        VersCheckWin::Panel panel;
        QString text;
        int beeps;
    };
    // An older version on the server reads the same as an equal one: the user has the latest. Only
    // a failed check beeps.
    const Case cases[] = {
        {"same", {200, "1.9.0"}, VersCheckWin::Panel::Outcome, VersCheckWin::LatestVersionText(false), 0},
        {"older", {200, "1.2.0"}, VersCheckWin::Panel::Outcome, VersCheckWin::LatestVersionText(false), 0},
        {"404", {404, "404 Not Found"}, VersCheckWin::Panel::Outcome, VersCheckWin::NoVersionInfoText(), 1},
        {"time-out", {200, "", true}, VersCheckWin::Panel::TimeOut, VersCheckWin::TimeoutText(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto server = serve(serving(c.check));
        // The prompter counts beeps over the whole test, so each case compares against its own
        // starting value.
        const int beeps = prompter->Beeps();
        VersCheckWin* window = open(server->Address());
        ASSERT_TRUE(waitForPanel(window));
        EXPECT_EQ(window->CurrentPanel(), c.panel);
        EXPECT_EQ(window->MessageText(), c.text);
        EXPECT_FALSE(window->Check()->IsRunning());
        EXPECT_EQ(prompter->Beeps() - beeps, c.beeps);
        EXPECT_TRUE(prompter->Log().empty()) << "the window tells it, no alert besides";
        EXPECT_EQ(VersCheckWin::Existing(), window);
        // Each final panel has its own OK button, so the one belonging to the panel on show has to
        // be pressed.
        window->findChild<QPushButton*>(c.panel == VersCheckWin::Panel::TimeOut ? QStringLiteral("TimeoutOK")
                                                                               : QStringLiteral("OutcomeOK"))
            ->click();
        // The window must stop counting as the existing one as soon as it is closed, before its
        // deletion has run on the next line.
        EXPECT_EQ(VersCheckWin::Existing(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VersCheckWinTest, ItsOwnTimeOutStopsTheCheckAndTellsItOnce)
{
    VersionCheck::Timing timing = testTiming();
    // The request may now take 10000 ms and the window only 300, so the window's limit is the one
    // that fires.
    timing.requestTimeoutMs = 10000;
    timing.windowTimeoutMs = 300;
    auto server = serve(serving({200, "", true}));
    auto* window = new VersCheckWin(server->Address(), QStringLiteral("1.9.0"), timing);
    window->show();
    ASSERT_TRUE(waitForPanel(window));
    EXPECT_EQ(window->CurrentPanel(), VersCheckWin::Panel::TimeOut);
    EXPECT_FALSE(window->Check()->IsRunning()) << "the request was stopped with the time-out";
    // One beep in all: stopping the request must not be told as a second failure.
    EXPECT_EQ(prompter->Beeps(), 1);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(VersCheckWinTest, ANewerVersionClosesTheWindowAndOffersIt)
{
    auto server = serve(serving({200, "1.10.0\nFaster reports."}));
    prompter->AnswerBool(false);
    // The window can be deleted during the wait below, and a QPointer then becomes null instead of
    // dangling. The later check accepts either a deleted or a hidden window.
    QPointer<VersCheckWin> window = open(server->Address());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompter->Log().empty(); }, 15000));
    EXPECT_EQ(VersCheckWin::Existing(), nullptr);
    EXPECT_FALSE(window && window->isVisible());
    EXPECT_EQ(prompter->Log().at(0).kind, QStringLiteral("MessageConfirm"));
    EXPECT_EQ(prompter->Log().at(0).message, UpdateOffer::OfferMessage(QStringLiteral("1.10.0")));
}

TEST_F(VersCheckWinTest, CancelStopsTheCheckAndTheGetterKeepsOneWindow)
{
    auto server = serve(serving({200, "", true}));
    Prefs::StringPrefs(Prefs::kUpdateServer) = server->Address();
    VersCheckWin* window = VersCheckWin::Open();
    EXPECT_EQ(VersCheckWin::Open(), window) << "one window, one check";
    // This fixture creates no App, so Current() may be null; HasVersWin is asked only when there
    // is one.
    EXPECT_TRUE(App::Current() == nullptr || App::Current()->HasVersWin());
    // The second request is the version request after the probe. Waiting for it makes sure that
    // Cancel meets a request the silent server is still holding, not a check that has barely
    // begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->Requests().size() == 2; }, 15000));
    VersionCheck* check = window->Check();
    EXPECT_TRUE(check->IsRunning());
    window->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    // The check is read after the window has closed, which relies on closing only posting the
    // deletion. Running the posted deletions before this line would leave the pointer dangling.
    EXPECT_FALSE(check->IsRunning());
    EXPECT_EQ(VersCheckWin::Existing(), nullptr);
    EXPECT_EQ(prompter->Beeps(), 0);
}

TEST_F(VersCheckWinTest, RefusesAnUnsetOrPlainHttpServer)
{
    for (const QString& setting : {QString(), QStringLiteral("http://127.0.0.1:1")}) {
        VersCheckWin* window = open(setting);
        ASSERT_TRUE(waitForPanel(window));
        EXPECT_EQ(window->CurrentPanel(), VersCheckWin::Panel::Outcome);
        // The expected text is built by the same ParseServer and ProblemText calls, so a change of
        // wording needs no change here.
        EXPECT_EQ(window->MessageText(),
                  VersionRequest::ProblemText(VersionRequest::ParseServer(setting).problem));
        // Closed and deleted before the next round, so that the second setting gets a fresh
        // window.
        window->done(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(VersCheckWinTest, Pictures)
{
    auto current = serve(serving({200, "1.9.0"}));
    VersCheckWin* window = open(current->Address());
    // Read right after open, before an event loop has run, so the server's answer cannot yet have
    // moved the window off its first panel.
    EXPECT_EQ(window->CurrentPanel(), VersCheckWin::Panel::Progress);
    EXPECT_EQ(pictures(*window, "VersCheckWin-progress"), "");
    ASSERT_TRUE(waitForPanel(window));
    EXPECT_EQ(pictures(*window, "VersCheckWin-outcome"), "");
    window->done(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The time-out panel needs a server that stays silent. The first window is closed and deleted
    // by now, so the variable can be used again.
    auto silent = serve(serving({200, "", true}));
    window = open(silent->Address());
    ASSERT_TRUE(waitForPanel(window));
    EXPECT_EQ(window->CurrentPanel(), VersCheckWin::Panel::TimeOut);
    EXPECT_EQ(pictures(*window, "VersCheckWin-timeout"), "");
}

} // namespace
