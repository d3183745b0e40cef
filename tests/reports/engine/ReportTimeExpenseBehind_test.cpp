// A report with time and expense subtotals gathered behind its window's
// first page: a long group's sums are summed behind the page, its time and
// its expense entries apart in the same pass, and each project's time and
// expense subtotals are those sqlite3 sums of its entries of each kind.
#include "BehindPageTestFile.h"
#include "PageSetupTestSupport.h"

#include "reports/engine/ReportData.h"
#include "reports/engine/ReportGroupSums.h"
#include "reports/engine/modReport.h"

#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReportTimeExpenseBehindTest : public BehindPageTestFile {
protected:
    // A group of more than 60 rows is long: it is summed behind the page.
    ReportTimeExpenseBehindTest() : BehindPageTestFile(60, 20) {}

    // Eight projects, the later ones of some hundreds of entries of both
    // kinds, amounts of odd cents.
    void AddProjects()
    {
        Exec(QStringLiteral("BEGIN"));
        for (int p = 0; p < 8; ++p) {
            const int project = 40 + p;
            AddProject(project, p % 2 ? acme : baker, QString::number(4000 + p), QStringLiteral("Case %1").arg(p));
            for (int i = 0; i < (p < 2 ? 12 : 150 + 40 * p); ++i) {
                const bool expense = (i + p) % 3 == 0;
                const double net = 7.0 + i * 0.37 + p;
                Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                    "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note, "
                                    "de_Hours, de_HasMark, de_InvoiceDate, de_InvoiceNumber) "
                                    "VALUES (?, ?, ?, 100, ?, ?, ?, 1, ?, 'entry', ?, 0, 0, 0)"),
                     {project, p % 2 ? acme : baker, expense ? Travel : Research, net, kDay + i % 11, net,
                      expense ? 1 : 0, expense ? 0.0 : 0.1 * (1 + i % 7)});
            }
        }
        Exec(QStringLiteral("COMMIT"));
    }

    // Each project's subtotal of each kind, named so, is what sqlite3 sums
    // of its entries of that kind; before the sums behind the page are
    // settled, a long group's is that of its pass, still to come.
    void ExpectKindSubtotals(const ReportControl& report, bool settled, int from = 40, int to = 48) const
    {
        for (int project = from; project < to; ++project) {
            SCOPED_TRACE(project);
            for (const auto& [type, name] :
                 {std::pair{0, QStringLiteral("Time Subtotal")}, std::pair{1, QStringLiteral("Expense Subtotal")}}) {
                const auto summed = db->DBSelect(QStringLiteral("SELECT SUM(de_Charges), SUM(de_Hours) FROM "
                                                                "DataEntryTable WHERE de_JobID = ? AND de_Type = ?"),
                                                 {project, type});
                ASSERT_TRUE(summed && !summed->AtEnd());
                int found = 0;
                for (const auto& group : report.ShownGroups()) {
                    if (group->JobID != project || !group->Subtotals() || group->Subtotals()->GetName() != name)
                        continue;
                    ++found;
                    if (!settled && group->SumsPending()
                        && group->SubtotalKindBehind == std::optional<EntryType>(EntryType(type)))
                        continue;
                    EXPECT_FALSE(group->SubtotalKindBehind && group->SumsPending());
                    EXPECT_EQ(QString::number(group->Subtotals()->Net, 'f', 2).toStdString(),
                              QString::number(summed->FieldAt(0).toDouble(), 'f', 2).toStdString());
                    if (type == 0)
                        EXPECT_EQ(QString::number(group->Subtotals()->hours, 'f', 2).toStdString(),
                                  QString::number(summed->FieldAt(1).toDouble(), 'f', 2).toStdString());
                }
                EXPECT_EQ(found, 1) << name.toStdString();
            }
        }
    }

    // The projects' report with time and expense subtotals, the kind chosen
    // shown first, made in its window.
    [[nodiscard]] static std::shared_ptr<ReportControl> Opened(const QList<int>& projects, const char* choice)
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report);
        report->SetJobID(projects);
        report->SubSortCol = QString::fromLatin1(choice);
        report->ShowTimeExpenseSubtotals = true;
        report->Page.PageSetupString = LetterPageSetup();
        report->SetInited(true);
        report->MakeReport(false, true);
        return report;
    }
};

} // namespace

TEST_F(ReportTimeExpenseBehindTest, ALongGroupsKindsAreSummedInItsPassBehindThePage)
{
    AddProjects();
    for (const char* choice : {"Show Expense entries first", "Show Time entries first"}) {
        SCOPED_TRACE(choice);
        const auto report = Opened(QList<int>{40, 41, 42, 43, 44, 45, 46, 47}, choice);
        ASSERT_TRUE(report->GatheringPending());
        while (report->GatheringPending())
            report->GatherMore(ReportControl::FirstGatherRows());
        // The later projects' groups are long: their sums are summed behind.
        int behind = 0;
        for (const auto& group : report->ShownGroups())
            behind += group->PendingSums ? 1 : 0;
        EXPECT_GE(behind, 2);
        // As gathered, and once the sums behind the page are settled.
        ExpectKindSubtotals(*report, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return report->SumsReady(); }, 20000));
        report->SettleSums();
        ExpectKindSubtotals(*report, true);
        modReport::RemoveReportDictEntry(report->ReportID);
    }
}

// A big project alone, each kind a long group of its own: page 1 does not
// sum its time and its expenses apart, the passes behind the page do (here
// held until they are waited for); its subtotals of each kind are theirs.
TEST_F(ReportTimeExpenseBehindTest, ABigProjectsKindSubtotalsAreThoseOfItsPassesBehindThePage)
{
    AddProjects();
    ReportGroupSums::HoldForTests(true);
    const auto released = qScopeGuard([] { ReportGroupSums::HoldForTests(false); });
    for (const char* choice : {"Show Expense entries first", "Show Time entries first"}) {
        SCOPED_TRACE(choice);
        const auto report = Opened(QList<int>{47}, choice);
        ASSERT_FALSE(report->GatheringPending());
        // Both kinds' groups wait for their passes, which have read nothing.
        int behind = 0;
        for (const auto& group : report->ShownGroups()) {
            if (!group->Subtotals() || group->Subtotals()->GetName().isEmpty())
                continue;
            ASSERT_TRUE(group->SumsPending()) << group->Subtotals()->GetName().toStdString();
            ASSERT_TRUE(group->SubtotalKindBehind.has_value());
            EXPECT_EQ(group->Subtotals()->Net, 0.0);
            ++behind;
        }
        EXPECT_EQ(behind, 2);
        ExpectKindSubtotals(*report, false, 47, 48);
        report->SettleSums();
        ExpectKindSubtotals(*report, true, 47, 48);
        // The report's totals are its entries'.
        const auto all = db->DBSelect(QStringLiteral("SELECT SUM(de_Charges) FROM DataEntryTable WHERE de_JobID = 47"));
        ASSERT_TRUE(all && !all->AtEnd());
        EXPECT_EQ(QString::number(report->ReportTotals->Net, 'f', 2).toStdString(),
                  QString::number(all->FieldAt(0).toDouble(), 'f', 2).toStdString());
        modReport::RemoveReportDictEntry(report->ReportID);
    }
}
