// The layout's road through the report object: a default layout saved as a
// template and settled again from it by a new report of the same type, the
// snapshot that a saved template refreshes, and a template that cannot be
// read giving the default layout.

#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportSettings.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kLetter = QStringLiteral("qm-page-setup;612x792;portrait;36,36,36,36");

class ReportLayoutRoad : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::InitStringPrefs();
        Prefs::StringPrefs(Prefs::kPageSetup) = kLetter;
        QDir().mkpath(Globals::GetReportTemplateFolder());
    }
    void TearDown() override { Prefs::ResetArrays(); }

    static std::unique_ptr<ReportControl> Make(int type)
    {
        auto report = std::make_unique<ReportControl>(type);
        report->RType = type;
        report->isMulti = QList<int>{1, 3, 5, 6, 8, 9}.contains(type);
        report->Summarize = QList<int>{4, 5, 7, 9}.contains(type);
        return report;
    }

    static QString TemplatePath(const QString& name)
    {
        return QDir(Globals::GetReportTemplateFolder()).filePath(name);
    }

    static QStringList Cells(const MDArray& table)
    {
        QStringList cells;
        for (int r = 0; r <= table.RowCount(); ++r)
            for (int c = 1; c <= table.ColumnCount(); ++c)
                cells << table.Cell(r, c);
        return cells;
    }

    // The rows of both tables hold the same texts; the columns a template
    // stores as numbers (flags written "1" or "0") compare as numbers, so
    // an empty flag equals "0".
    static void ExpectSameRows(const MDArray& read, const MDArray& written, const QList<int>& numberColumns)
    {
        ASSERT_EQ(read.RowCount(), written.RowCount());
        for (int r = 1; r <= written.RowCount(); ++r)
            for (int c = 1; c <= written.ColumnCount(); ++c) {
                if (numberColumns.contains(c))
                    EXPECT_EQ(read.GetVal(r, c), written.GetVal(r, c)) << "row " << r << ", column " << c;
                else
                    EXPECT_EQ(read.Cell(r, c), written.Cell(r, c)) << "row " << r << ", column " << c;
            }
    }

    TempFolders folders;
};

} // namespace

TEST_F(ReportLayoutRoad, ASavedDefaultLayoutComesBackFromItsTemplate)
{
    for (const int type : {0, 1, 2, 5, 8, 9, 10}) {
        SCOPED_TRACE(type);
        auto first = Make(type);
        first->SetupLayout();
        first->Title(QStringLiteral("Monthly"));
        QString saved;
        ASSERT_TRUE(first->SaveReportTemplate(TemplatePath(QStringLiteral("Layout %1").arg(type)), &saved));
        EXPECT_TRUE(saved.endsWith(QStringLiteral(".xml")));

        auto second = Make(type);
        second->TemplateFile = saved;
        second->isPrintJob = true;
        const QStringList allowed = second->SetupLayout();
        EXPECT_EQ(allowed.join(QLatin1Char(',')), first->GetColumnsAllowed());
        EXPECT_EQ(second->GetColumnsAllowed(), first->GetColumnsAllowed());
        EXPECT_EQ(second->GetFieldsAllowed(), first->GetFieldsAllowed());
        ExpectSameRows(*second->GetGridSpecs(), *first->GetGridSpecs(),
                       {ReportControl::kGridWrap, ReportControl::kGridSubtotal});
        // The grid's left edge is the report's left margin once read back,
        // also where a default layout keeps another text in the cell.
        EXPECT_EQ(second->GetGridSpecs()->Cell(0, 0), QString::number(first->LeftMargin));
        EXPECT_EQ(second->GetDrawItemSpecs()->RowCount(), 0);
        // Row 0 of the field table belongs to no field and is not stored.
        ExpectSameRows(*second->GetFldSpecs(), *first->GetFldSpecs(),
                       {ReportControl::kFldID, ReportControl::kFldBold, ReportControl::kFldItalic,
                        ReportControl::kFldUnderline, ReportControl::kFldShowLabel});
        EXPECT_EQ(second->FontSize, first->FontSize);
        EXPECT_EQ(second->ColumnTextLeading, first->ColumnTextLeading);
        EXPECT_EQ(second->TextFont, first->TextFont);
        EXPECT_EQ(second->GetHeaderHeight(), first->GetHeaderHeight());
        EXPECT_EQ(second->GetFooterHeight(), first->GetFooterHeight());
        EXPECT_EQ(second->LeftMargin, first->LeftMargin);
        EXPECT_EQ(second->PageSetupString, first->PageSetupString);
        EXPECT_EQ(second->Title(), QStringLiteral("Monthly"));
    }
}

TEST_F(ReportLayoutRoad, ProjectReportsLoseTheCategoryHeadingAlsoFromATemplate)
{
    auto first = Make(3);
    first->SetupLayout();
    const int category = first->GetGridSpecs()->ItemFind(QStringLiteral("11"), ReportControl::kGridID);
    ASSERT_GT(category, 0);
    first->GetGridSpecs()->Cell(category, ReportControl::kGridName, QStringLiteral("Work done"));
    QString saved;
    ASSERT_TRUE(first->SaveReportTemplate(TemplatePath(QStringLiteral("Headed.xml")), &saved));

    auto second = Make(3);
    second->TemplateFile = saved;
    second->SetupLayout();
    const int read = second->GetGridSpecs()->ItemFind(QStringLiteral("11"), ReportControl::kGridID);
    ASSERT_GT(read, 0);
    EXPECT_TRUE(second->GetGridSpecs()->Cell(read, ReportControl::kGridName).isEmpty());
}

TEST_F(ReportLayoutRoad, ATemplateThatCannotBeReadGivesTheDefaultLayout)
{
    const QString broken = TemplatePath(QStringLiteral("Broken.xml"));
    ASSERT_TRUE(TempFolders::WriteAll(broken, "<root filetype=\"QM 7.0 Report Template\"><column id="));
    auto fromBroken = Make(2);
    fromBroken->TemplateFile = broken;
    fromBroken->SetupLayout();
    auto plain = Make(2);
    plain->SetupLayout();
    EXPECT_EQ(Cells(*fromBroken->GetGridSpecs()), Cells(*plain->GetGridSpecs()));
    EXPECT_EQ(Cells(*fromBroken->GetFldSpecs()), Cells(*plain->GetFldSpecs()));
}

TEST_F(ReportLayoutRoad, SavingATemplateRefreshesTheSnapshotOnlyWhenItIsWritten)
{
    auto report = Make(2);
    report->SetupLayout();
    EXPECT_EQ(report->Settings(), nullptr);

    // A folder in the way: nothing is written and no snapshot is taken.
    const QString blocked = TemplatePath(QStringLiteral("Blocked.xml"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(report->SaveReportTemplate(blocked));
    EXPECT_EQ(report->Settings(), nullptr);

    ASSERT_TRUE(report->SaveReportTemplate(TemplatePath(QStringLiteral("Kept.xml"))));
    ASSERT_NE(report->Settings(), nullptr);
    const QStringList saved = Cells(*report->GetGridSpecs());

    // Edits after the save are discarded back to the saved layout.
    report->GetGridSpecs()->Cell(1, ReportControl::kGridWidth, QStringLiteral("333"));
    report->GetGridSpecs()->DeleteRow(2);
    report->SetHeaderHeight(17);
    ASSERT_TRUE(report->RestoreSettings());
    EXPECT_EQ(Cells(*report->GetGridSpecs()), saved);
    EXPECT_EQ(report->GetHeaderHeight(), 140);
}
