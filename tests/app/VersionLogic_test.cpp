// The update check's decisions without any network: version comparison,
// the server setting, the request forms, the answers, the offered download
// address and the schedule.
#include "app/UpdateOffer.h"
#include "app/VersionCheckSchedule.h"
#include "app/VersionCompare.h"
#include "app/VersionRequest.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionCompare, ComparesPartByPart)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    const Case cases[] = {
        {"1.10.0", "1.9.0", 1},   {"1.9.0", "1.10.0", -1},  {"2.0.0", "1.10.0", 1},  {"1.1.0", "1.1.0", 0},
        {"1.1.1", "1.1.0", 1},    {"1.2", "1.2.0", 0},      {"1.2.3b4", "1.2.3", 0}, {"2.0.1b3", "2.0.0", 1},
        {"1.2.3\r", "1.2.3", 0},  {" 1.2.4 ", "1.2.3", 1},  {"1.2.3.9", "1.2.3", 0}, {"<html>", "0.0.0", 0},
        {"10.0.0", "9.99.99", 1}, {"99999999999.0", "1.0", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionCompare::Compare(QString::fromLatin1(c.a), QString::fromLatin1(c.b)), c.expected)
            << c.a << " vs " << c.b;
    }
    EXPECT_TRUE(VersionCompare::IsNewer(QStringLiteral("1.10.0"), QStringLiteral("1.9.0")));
    EXPECT_FALSE(VersionCompare::IsNewer(QStringLiteral("1.9.0"), QStringLiteral("1.9.0")));
    EXPECT_TRUE(VersionCompare::HasNumber(QStringLiteral("1.2.3b4")));
    EXPECT_FALSE(VersionCompare::HasNumber(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_FALSE(VersionCompare::HasNumber(QString()));
}

TEST(VersionRequest, TakesOnlyHttpsServers)
{
    using P = VersionRequest::AddressProblem;
    struct Case {
        const char* setting;
        P problem;
        const char* base;
    };
    const Case cases[] = {
        {"", P::Empty, ""},
        {"   ", P::Empty, ""},
        {"https://updates.example.com", P::None, "https://updates.example.com"},
        {"https://updates.example.com/", P::None, "https://updates.example.com"},
        {"HTTPS://Updates.Example.com:8443/qm/", P::None, "https://updates.example.com:8443/qm"},
        {"updates.example.com", P::None, "https://updates.example.com"},
        {"127.0.0.1:4443", P::None, "https://127.0.0.1:4443"},
        {"http://updates.example.com", P::NotHttps, ""},
        {"ftp://updates.example.com", P::NotHttps, ""},
        {"https://user:secret@updates.example.com", P::Invalid, ""},
        {"https://updates.example.com/?a=1", P::Invalid, ""},
        {"https://updates example.com", P::Invalid, ""},
        {"https://", P::Invalid, ""},
    };
    for (const Case& c : cases) {
        const auto address = VersionRequest::ParseServer(QString::fromLatin1(c.setting));
        EXPECT_EQ(address.problem, c.problem) << c.setting;
        if (c.problem == P::None) {
            EXPECT_EQ(address.base.toString(), QString::fromLatin1(c.base)) << c.setting;
        }
        EXPECT_EQ(VersionRequest::ProblemText(c.problem).isEmpty(), c.problem == P::None) << c.setting;
    }
    const QUrl base(QStringLiteral("https://updates.example.com:8443/qm"));
    EXPECT_EQ(VersionRequest::CheckUrl(base).toString(),
              QStringLiteral("https://updates.example.com:8443/qm/cgi-bin/versioncheck.php"));
    EXPECT_EQ(VersionRequest::DownloadUrl(base).toString(),
              QStringLiteral("https://updates.example.com:8443/qm/cgi-bin/download.php"));
}

TEST(VersionRequest, FormsCarryTheNameAndVersionOnly)
{
    EXPECT_EQ(VersionRequest::CheckForm(QStringLiteral("Quillmark Manager"), QStringLiteral("1.1.0")),
              QByteArray("info=1.1.0&appName=Quillmark%20Manager"));
    EXPECT_EQ(VersionRequest::DownloadForm(QStringLiteral("Quillmark Manager"), QStringLiteral("1.1.0")),
              QByteArray("appName=Quillmark%20Manager&current_version=1.1.0&request_source=In-application"));
    // Separators inside a value stay inside it.
    EXPECT_EQ(VersionRequest::EncodeForm({{QStringLiteral("a"), QStringLiteral("1+2&b=3 ü")}}),
              QByteArray("a=1%2B2%26b%3D3%20%C3%BC"));
}

TEST(VersionRequest, ReadsTheAnswer)
{
    struct Case {
        int status;
        const char* body;
        bool hasVersion;
        const char* version;
        const char* notes;
    };
    const Case cases[] = {
        {200, "1.2.3\nFaster reports.\nNew charts.", true, "1.2.3", "Faster reports.\nNew charts."},
        {200, "1.2.3\r\nFaster reports.\r\n", true, "1.2.3", "Faster reports.\n"},
        {200, "1.2.3b4", true, "1.2.3b4", ""},
        {200, "", false, "", ""},
        {200, "1.2.3\n<p>404 Not Found</p>", false, "", ""},
        {404, "1.2.3", false, "", ""},
        {500, "1.2.3", false, "", ""},
        {200, "<html><body>Moved</body></html>", false, "", ""},
    };
    for (const Case& c : cases) {
        const auto answer = VersionRequest::ParseAnswer(c.status, QByteArray(c.body));
        EXPECT_EQ(answer.hasVersion, c.hasVersion) << c.body;
        EXPECT_EQ(answer.version, QString::fromLatin1(c.version)) << c.body;
        EXPECT_EQ(answer.notes, QString::fromLatin1(c.notes)) << c.body;
    }
}

TEST(UpdateOffer, OpensOnlyOneHttpsAddressOnTheServersHost)
{
    const QUrl server(QStringLiteral("https://updates.example.com"));
    struct Case {
        const char* answer;
        const char* opened; // "" when refused
    };
    const Case cases[] = {
        {"https://updates.example.com/files/qm-2.0.tar.gz", "https://updates.example.com/files/qm-2.0.tar.gz"},
        {"Your file: https://updates.example.com/files/qm.tar.gz\r\n", "https://updates.example.com/files/qm.tar.gz"},
        {"https://UPDATES.example.com:443/qm", "https://updates.example.com:443/qm"},
        {"https://updates.example.com/a https://updates.example.com/b", ""},
        {"https://updates.example.com/a\nhttps://elsewhere.example.org/b", ""},
        {"https://elsewhere.example.org/qm.tar.gz", ""},
        {"https://updates.example.com.evil.example/qm", ""},
        {"https://updates.example.com:8443/qm", ""},
        {"https://someone@updates.example.com/qm", ""},
        {"http://updates.example.com/qm", ""},
        {"httpx://updates.example.com/qm", ""},
        {"no address here", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpdateOffer::OfferAddress(QByteArray(c.answer), server).toString(), QString::fromLatin1(c.opened))
            << c.answer;
    }
    EXPECT_EQ(UpdateOffer::OfferMessage(QStringLiteral("1.2.3b4")),
              QStringLiteral("There is a newer version of Quillmark Manager available (version 1.2.3b4)."));
}

TEST(VersionCheckSchedule, DecidesWhenAnUnattendedCheckIsDue)
{
    using namespace VersionCheckSchedule;
    EXPECT_TRUE(DueAtLaunch(kAtLaunch));
    EXPECT_FALSE(DueAtLaunch(kDaily));
    EXPECT_FALSE(DueAtLaunch(kNever));
    EXPECT_FALSE(DueAtLaunch(-1));

    const double now = 3'800'000'000.0;
    struct Case {
        int choice;
        double last;
        bool due;
    };
    const Case cases[] = {
        {kDaily, 0, true},
        {kDaily, now - 86'399, false},
        {kDaily, now - 86'400, true},
        {kDaily, now + 10, false}, // the clock was set back
        {kAtLaunch, 0, false},
        {kNever, 0, false},        // "Never" means never
        {kNever, now - 700'000, false},
        {7, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DueAtTick(c.choice, now, c.last), c.due) << c.choice << " " << c.last;
}

} // namespace
