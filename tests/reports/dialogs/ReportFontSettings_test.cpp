#include "reports/dialogs/ReportFontSettings.h"

#include "reports/engine/ReportControl.h"

#include <gtest/gtest.h>

TEST(ReportFontSettings, SizeListsAndMissingEntriesAreAddedNotReplaced)
{
    EXPECT_EQ(ReportFontSettings::ColumnSizes(), (QList<int>{9, 10, 11, 12, 13, 14, 15, 16, 18, 20}));
    EXPECT_EQ(ReportFontSettings::TitleSizes(),
              (QList<int>{9, 10, 11, 12, 13, 14, 15, 16, 18, 20, 24, 26, 28, 30, 32, 34, 36}));
    EXPECT_EQ(ReportFontSettings::SizesWith({9, 10, 16, 18}, 17), (QList<int>{9, 10, 16, 17, 18}));
    EXPECT_EQ(ReportFontSettings::SizesWith({9, 10}, 40), (QList<int>{9, 10, 40}));
    EXPECT_EQ(ReportFontSettings::SizesWith({9, 10}, 10), (QList<int>{9, 10}));
    EXPECT_EQ(ReportFontSettings::SizesWith({9, 10}, 0), (QList<int>{9, 10}));
    const QStringList families{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Serif")};
    EXPECT_EQ(ReportFontSettings::FontsWith(families, QStringLiteral("Palatino")),
              families + QStringList{QStringLiteral("Palatino")});
    for (const char* kept : {"dejavu sans", "System", ""})
        EXPECT_EQ(ReportFontSettings::FontsWith(families, QString::fromLatin1(kept)), families) << kept;
}

TEST(ReportFontSettings, ShownValuesFillWhatTheReportLeavesToTheColumns)
{
    struct Case {
        int size;
        int leading;
        int spacing;
    };
    for (const Case c : {Case{10, 0, 12}, Case{11, 0, 13}, Case{9, 0, 11}, Case{18, 0, 22}, Case{12, 0, 14},
                         Case{12, 30, 30}}) {
        ReportControl report(1);
        report.Page.TextFont = QStringLiteral("Palatino");
        report.Page.FontSize = c.size;
        report.Page.ColumnTextLeading = c.leading;
        const ReportFontSettings settings(report);
        EXPECT_EQ(settings.Opened().Spacing, c.spacing) << c.size;
        EXPECT_EQ(settings.Opened().FieldFont, QStringLiteral("Palatino"));
        EXPECT_EQ(settings.Opened().FieldSize, c.size);
        EXPECT_EQ(settings.Opened().TitleFont, QStringLiteral("Palatino"));
        EXPECT_EQ(settings.Opened().TitleSize, 18);
        // The report's own values are kept apart, empty and 0 included.
        EXPECT_TRUE(settings.Own().FieldFont.isEmpty());
        EXPECT_EQ(settings.Own().TitleSize, 0);
        EXPECT_EQ(settings.Own().Spacing, c.leading);
        EXPECT_FALSE(settings.OkEnabled());
    }
}

TEST(ReportFontSettings, OkFollowsChangesAndForceButNotMakeDefault)
{
    ReportControl report(1);
    report.Page.TextFont = QStringLiteral("Palatino");
    report.Page.FontSize = 12;
    ReportFontSettings settings(report);
    settings.MakeDefault = true;
    EXPECT_FALSE(settings.OkEnabled());
    settings.Current.TitleSize = 30;
    EXPECT_TRUE(settings.OkEnabled());
    settings.Current.TitleSize = 18;
    EXPECT_FALSE(settings.OkEnabled());
    settings.ForceUpdate = true;
    EXPECT_TRUE(settings.OkEnabled());
    const ReportFontAnswer answer = settings.Answer();
    EXPECT_TRUE(answer.ForceUpdate);
    EXPECT_TRUE(answer.MakeDefault);
    EXPECT_EQ(answer.Opened, settings.Opened());

    // Spacing steps: no upper limit, never below 1.
    settings.Current.Spacing = 2;
    EXPECT_TRUE(settings.StepSpacing(false));
    EXPECT_EQ(settings.Current.Spacing, 1);
    EXPECT_FALSE(settings.StepSpacing(false));
    EXPECT_EQ(settings.Current.Spacing, 1);
    EXPECT_TRUE(settings.StepSpacing(true));
    EXPECT_TRUE(settings.StepSpacing(true));
    EXPECT_EQ(settings.Current.Spacing, 3);
}
