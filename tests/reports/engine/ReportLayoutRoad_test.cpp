// The layout's road through the report object: a default layout saved as a
// template and settled again from it by a new report of the same type, the
// snapshot that a saved template refreshes, and a template that cannot be
// read giving the default layout.

#include "PageSetupTestSupport.h"
#include "core/Prefs.h"
#include "core/SupportFolders.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportLayoutTestSupport.h"
#include "reports/engine/ReportSettings.h"
#include "support/TempFolders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {


class ReportLayoutRoad : public testing::Test {
protected:
    void SetUp() override
    {
        Prefs::ResetArrays();
        Prefs::InitStringPrefs();
        Prefs::StringPrefs(Prefs::kPageSetup) = LetterPageSetup();
        QDir().mkpath(Globals::GetReportTemplateFolder());
    }
    void TearDown() override { Prefs::ResetArrays(); }

    static std::unique_ptr<ReportControl> Make(ReportType type)
    {
        auto report = std::make_unique<ReportControl>(StoredNumber(type));
        report->RType = type;
        report->isMulti = QList<ReportType>{ReportType::DateRange, ReportType::MultiProject, ReportType::MultiSummary,
                                            ReportType::Client,    ReportType::Category,     ReportType::ProjectTotals}
                              .contains(type);
        report->Summarize = QList<ReportType>{ReportType::Summary, ReportType::MultiSummary, ReportType::ClientSummary,
                                              ReportType::ProjectTotals}
                                .contains(type);
        return report;
    }

    static QString TemplatePath(const QString& name)
    {
        return QDir(Globals::GetReportTemplateFolder()).filePath(name);
    }

    // Every value of the rows, in template order.
    template <typename Spec>
    static QStringList Cells(const QList<Spec>& specs)
    {
        QStringList cells;
        for (const Spec& spec : specs)
            cells << LayoutTest::Cells(spec);
        return cells;
    }

    // The rows of both lists hold the same texts; the values a template
    // stores as numbers (flags written "1" or "0"), numbered from 1 in
    // template order, compare as numbers, so an empty flag equals "0".
    template <typename Spec>
    static void ExpectSameRows(const QList<Spec>& read, const QList<Spec>& written, const QList<int>& numberColumns)
    {
        ASSERT_EQ(read.size(), written.size());
        for (qsizetype r = 0; r < written.size(); ++r) {
            const QStringList readCells = LayoutTest::Cells(read.at(r));
            const QStringList writtenCells = LayoutTest::Cells(written.at(r));
            for (int c = 1; c <= writtenCells.size(); ++c) {
                if (numberColumns.contains(c))
                    EXPECT_EQ(Utilities::Val(readCells.value(c - 1)), Utilities::Val(writtenCells.value(c - 1)))
                        << "row " << r + 1 << ", column " << c;
                else
                    EXPECT_EQ(readCells.value(c - 1), writtenCells.value(c - 1)) << "row " << r + 1 << ", column " << c;
            }
        }
    }

    TempFolders folders;
};

} // namespace

TEST_F(ReportLayoutRoad, ASavedDefaultLayoutComesBackFromItsTemplate)
{
    for (const ReportType type :
         {ReportType::Date, ReportType::DateRange, ReportType::Project, ReportType::MultiSummary, ReportType::Category,
          ReportType::ProjectTotals, ReportType::Timekeeper}) {
        SCOPED_TRACE(StoredNumber(type));
        auto first = Make(type);
        first->SetupLayout();
        first->Title(QStringLiteral("Monthly"));
        QString saved;
        ASSERT_TRUE(
            first->SaveReportTemplate(TemplatePath(QStringLiteral("Layout %1").arg(StoredNumber(type))), &saved));
        EXPECT_TRUE(saved.endsWith(QStringLiteral(".xml")));

        auto second = Make(type);
        second->TemplateFile = saved;
        second->isPrintJob = true;
        const QStringList allowed = second->SetupLayout();
        EXPECT_EQ(allowed.join(QLatin1Char(',')), first->GetColumnsAllowed());
        EXPECT_EQ(second->GetColumnsAllowed(), first->GetColumnsAllowed());
        EXPECT_EQ(second->GetFieldsAllowed(), first->GetFieldsAllowed());
        // Numbered as a template orders them: wrap 5, subtotal 6.
        ExpectSameRows(second->Layout().columns, first->Layout().columns, {5, 6});
        // The grid's left edge is the report's left margin once read back,
        // also where a default layout keeps another text in the cell.
        EXPECT_EQ(second->Layout().gridLeft.Text(), QString::number(first->Page.LeftMargin));
        EXPECT_EQ(second->Layout().drawItems.size(), 0);
        // The first field's place belongs to no field and is not stored.
        // Numbered as a template orders them: id 1, bold 9, italic 10,
        // underline 11, showlabel 13.
        ExpectSameRows(second->Layout().fields, first->Layout().fields, {1, 9, 10, 11, 13});
        EXPECT_EQ(second->Page.FontSize, first->Page.FontSize);
        EXPECT_EQ(second->Page.ColumnTextLeading, first->Page.ColumnTextLeading);
        EXPECT_EQ(second->Page.TextFont, first->Page.TextFont);
        EXPECT_EQ(second->GetHeaderHeight(), first->GetHeaderHeight());
        EXPECT_EQ(second->GetFooterHeight(), first->GetFooterHeight());
        EXPECT_EQ(second->Page.LeftMargin, first->Page.LeftMargin);
        EXPECT_EQ(second->Page.PageSetupString, first->Page.PageSetupString);
        EXPECT_EQ(second->Title(), QStringLiteral("Monthly"));
    }
}

TEST_F(ReportLayoutRoad, ProjectReportsKeepTheCategoryHeadingOfTheDefaultLayoutAndOfATemplate)
{
    auto first = Make(ReportType::MultiProject);
    first->SetupLayout();
    const qsizetype category = first->Layout().ColumnIndex(FieldId::Category);
    ASSERT_GE(category, 0);
    EXPECT_EQ(first->Layout().columns[category].name, Prefs::GetDefaultString(11));
    EXPECT_FALSE(first->Layout().columns[category].name.isEmpty());
    first->Layout().columns[category].name = QStringLiteral("Work done");
    QString saved;
    ASSERT_TRUE(first->SaveReportTemplate(TemplatePath(QStringLiteral("Headed.xml")), &saved));

    auto second = Make(ReportType::MultiProject);
    second->TemplateFile = saved;
    second->SetupLayout();
    const qsizetype read = second->Layout().ColumnIndex(FieldId::Category);
    ASSERT_GE(read, 0);
    EXPECT_EQ(second->Layout().columns[read].name, QStringLiteral("Work done"));
}

TEST_F(ReportLayoutRoad, ATemplateThatCannotBeReadGivesTheDefaultLayout)
{
    const QString broken = TemplatePath(QStringLiteral("Broken.xml"));
    ASSERT_TRUE(TempFolders::WriteAll(broken, "<root filetype=\"QM 7.0 Report Template\"><column id="));
    auto fromBroken = Make(ReportType::Project);
    fromBroken->TemplateFile = broken;
    fromBroken->SetupLayout();
    auto plain = Make(ReportType::Project);
    plain->SetupLayout();
    EXPECT_EQ(Cells(fromBroken->Layout().columns), Cells(plain->Layout().columns));
    EXPECT_EQ(Cells(fromBroken->Layout().fields), Cells(plain->Layout().fields));
    EXPECT_EQ(fromBroken->Layout().firstFieldPlace, plain->Layout().firstFieldPlace);
}

TEST_F(ReportLayoutRoad, SavingATemplateRefreshesTheSnapshotOnlyWhenItIsWritten)
{
    auto report = Make(ReportType::Project);
    report->SetupLayout();
    EXPECT_EQ(report->Settings(), nullptr);

    // A folder in the way: nothing is written and no snapshot is taken.
    const QString blocked = TemplatePath(QStringLiteral("Blocked.xml"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    EXPECT_FALSE(report->SaveReportTemplate(blocked));
    EXPECT_EQ(report->Settings(), nullptr);

    ASSERT_TRUE(report->SaveReportTemplate(TemplatePath(QStringLiteral("Kept.xml"))));
    ASSERT_NE(report->Settings(), nullptr);
    const QStringList saved = Cells(report->Layout().columns);

    // Edits after the save are discarded back to the saved layout.
    report->Layout().columns[0].width = 333;
    report->Layout().columns.removeAt(1);
    report->SetHeaderHeight(17);
    ASSERT_TRUE(report->RestoreSettings());
    EXPECT_EQ(Cells(report->Layout().columns), saved);
    EXPECT_EQ(report->GetHeaderHeight(), 140);
}
