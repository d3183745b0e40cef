#include "reports/dialogs/QuickReportSettings.h"

#include "reports/engine/ReportControl.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QDomElement quickReportElement(const QString& xml, QDomDocument& doc)
{
    EXPECT_TRUE(doc.setContent(xml));
    return doc.documentElement();
}

void writeQuickReportFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(QuickReportSettingsTest, AnElementWithoutAttributesGivesADateReportWithEveryOptionOff)
{
    QDomDocument doc;
    const auto s = QuickReportSettings::FromElement(quickReportElement(QStringLiteral("<Settings/>"), doc));
    ReportControl report(1);
    report.IncludeTime = true; // a missing "checks" leaves the criteria alone
    report.PageBreaksAfterSubtotals = true;
    s.ApplyTo(report);
    EXPECT_EQ(report.RType, ReportType::Date);
    EXPECT_TRUE(report.IncludeTime);
    EXPECT_FALSE(report.PageBreaksAfterSubtotals);
    EXPECT_EQ(report.Title(), QString());
    EXPECT_FALSE(s.Output);
    EXPECT_EQ(QuickReportSettings::LayoutTemplate(QStringLiteral("/tmp"), s.Layout).kind,
              QuickReportSettings::LayoutKind::Default);
}

TEST(QuickReportSettingsTest, ChecksReachOnlyTheFlagsTheyHaveAndNumbersDifferFromFlags)
{
    struct Case {
        const char* xml;
        std::array<bool, 8> criteria;
        bool archives;
        bool pageBreaks;
        bool canExport;
    };
    // The report starts with IncludeRetainers on, to see which flags a
    // short text leaves alone.
    const Case cases[] = {
        {"<Settings checks='10100000'/>", {1, 0, 1, 0, 0, 0, 0, 0}, false, false, false},
        {"<Settings checks='01'/>", {0, 1, 0, 0, 0, 0, 1, 0}, false, false, false},
        {"<Settings checks='000000001'/>", {0, 0, 0, 0, 0, 0, 0, 0}, true, false, false},
        {"<Settings PageBreaks='2' CanExport='2'/>", {0, 0, 0, 0, 0, 0, 1, 0}, false, true, false},
        {"<Settings PageBreaks='x' CanExport='1'/>", {0, 0, 0, 0, 0, 0, 1, 0}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        QDomDocument doc;
        const auto s = QuickReportSettings::FromElement(quickReportElement(QString::fromLatin1(c.xml), doc));
        ReportControl report(1);
        report.IncludeRetainers = true;
        s.ApplyTo(report);
        const std::array<bool, 8> got{report.IncludeTime,     report.IncludeExpenses,
                                      report.IncludeMarked,   report.IncludeUnmarked,
                                      report.IncludeInvoices, report.IncludeInvoicedEntries,
                                      report.IncludeRetainers, report.IncludeAppliedToRetainer};
        EXPECT_EQ(got, c.criteria);
        EXPECT_EQ(s.IncludeArchives(), c.archives);
        EXPECT_EQ(report.PageBreaksAfterSubtotals, c.pageBreaks);
        EXPECT_EQ(s.CanExport, c.canExport);
    }
}

TEST(QuickReportSettingsTest, ASavedSettingReadsBackTheSameAndSetsUpTheSameReport)
{
    QTemporaryDir dir;
    ReportControl original(1);
    original.RType = ReportType::Category;
    original.IncludeTime = original.IncludeUnmarked = original.IncludeAppliedToRetainer = true;
    original.Title(QStringLiteral("Fees <by> \"category\" & more"));
    original.SubSortCol = QStringLiteral("Timekeeper");
    original.DescriptionsSetting = 2;
    original.JobPODisplaySetting = 3;
    original.POJobPositionSetting = 1;
    original.DisplayClientInProjectNames = true;
    original.PageBreaksAfterSubtotals = true;
    original.Page.HeaderOnFirstPageOnly = true;
    original.SubtotalOnSubsort = true;
    auto saved = QuickReportSettings::FromReport(original);
    saved.Layout = QStringLiteral("Mine");
    saved.Output = true;
    saved.CanExport = true;
    const QString file = dir.filePath(QStringLiteral("Monthly.xml"));
    ASSERT_TRUE(saved.Save(file));

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(raw.readAll());
    // The attributes stand in their fixed order.
    EXPECT_LT(text.indexOf(QLatin1String("Type=")), text.indexOf(QLatin1String("checks=")));
    EXPECT_LT(text.indexOf(QLatin1String("checks=")), text.indexOf(QLatin1String("Title=")));
    EXPECT_LT(text.indexOf(QLatin1String("IncludeClient=")), text.indexOf(QLatin1String("PageBreaks=")));

    const auto read = QuickReportSettings::Load(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, saved);
    ReportControl replayed(2);
    read->ApplyTo(replayed);
    EXPECT_EQ(QuickReportSettings::FromReport(replayed), QuickReportSettings::FromReport(original));
    EXPECT_EQ(replayed.Title(), original.Title());
}

TEST(QuickReportSettingsTest, LoadTellsAMissingFileFromOneThatIsNoXml)
{
    QTemporaryDir dir;
    QuickReportSettings::LoadError why{};
    EXPECT_FALSE(QuickReportSettings::Load(dir.filePath(QStringLiteral("gone.xml")), &why));
    EXPECT_EQ(why, QuickReportSettings::LoadError::Missing);
    const QString bad = dir.filePath(QStringLiteral("bad.xml"));
    writeQuickReportFile(bad, "not <xml");
    EXPECT_FALSE(QuickReportSettings::Load(bad, &why));
    EXPECT_EQ(why, QuickReportSettings::LoadError::NotXml);
    // A prolog and a comment before the element are not taken for it.
    const QString good = dir.filePath(QStringLiteral("good.xml"));
    writeQuickReportFile(good, "<?xml version='1.0'?><!-- saved --><Other Type='5' Title='T'/>");
    const auto s = QuickReportSettings::Load(good, &why);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Type, 5);
    EXPECT_EQ(s->Title, QStringLiteral("T"));
}

TEST(QuickReportSettingsTest, OnlyABareNameInsideTheTemplateFolderFindsALayout)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("Report Templates"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writeQuickReportFile(folder + QStringLiteral("/Mine.xml"), "<x/>");
    writeQuickReportFile(dir.filePath(QStringLiteral("Outside.xml")), "<x/>");
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("Outside.xml")), folder + QStringLiteral("/Linked.xml")));
    using K = QuickReportSettings::LayoutKind;
    const struct {
        QString layout;
        K kind;
    } cases[] = {
        {QString(), K::Default},
        {QStringLiteral("Default"), K::Default},
        {QStringLiteral("Mine"), K::Found},
        {QStringLiteral("Gone"), K::Missing},
        {QStringLiteral("../Outside"), K::Missing},
        {dir.filePath(QStringLiteral("Outside")), K::Missing},
        {QStringLiteral("..\\Outside"), K::Missing},
        {QStringLiteral(".hidden"), K::Missing},
        {QStringLiteral("Linked"), K::Missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout.toStdString());
        const auto found = QuickReportSettings::LayoutTemplate(folder, c.layout);
        EXPECT_EQ(found.kind, c.kind);
        if (c.kind == K::Found) {
            EXPECT_EQ(found.path, QDir(folder).filePath(QStringLiteral("Mine.xml")));
        }
    }
    EXPECT_EQ(QuickReportSettings::LayoutTemplate(QString(), QStringLiteral("Mine")).kind, K::Missing);
}
