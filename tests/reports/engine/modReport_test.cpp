/*
 * Checks how a registry of reports files them under ids, finds them again and lets them go. The
 * fixture takes the registry's count before a test, and Keep notes the id of a report the test
 * makes, so that TearDown can remove it and compare the counts. The registry is shared by the
 * tests, which is why they compare with an earlier count or id instead of fixed numbers.
 */
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/modReport.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Leaves the registry as each test found it: its reports removed and no
// window closer installed.
class ModReportTest : public testing::Test {
protected:
    void SetUp() override { m_countBefore = modReport::Count(); }
    void TearDown() override
    {
        // Cleared before the removals: a closer set by a test captures that test's locals, which
        // are gone by now.
        modReport::SetWindowCloser({});
        for (int id : m_made)
            modReport::RemoveReportDictEntry(id);
        EXPECT_EQ(modReport::Count(), m_countBefore);
    }
    template <typename T>
    std::shared_ptr<T> Keep(std::shared_ptr<T> report)
    {
        // Holds the id and not the pointer, so the fixture adds nothing to the use count that a
        // test reads.
        m_made.push_back(report->ReportID);
        return report;
    }

private:
    int m_countBefore = 0;
    std::vector<int> m_made;
};

} // namespace

TEST_F(ModReportTest, ReportsMadeBackToBackGetRisingIdsAndAreFiled)
{
    const int before = modReport::Count();
    std::vector<std::shared_ptr<ReportControl>> made;
    // Even turns make an invoice and odd ones a plain report, so both kinds must draw from one
    // rising row of ids.
    for (int i = 0; i < 50; ++i)
        made.push_back(i % 2 ? Keep(modReport::NewReportControl()) : Keep<ReportControl>(modReport::NewInvoice()));
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(made[i]->ReportID, made[i - 1]->ReportID);
        }
        EXPECT_EQ(modReport::Find(made[i]->ReportID), made[i]);
        EXPECT_EQ(made[i]->IsInvoice(), i % 2 == 0);
    }
    EXPECT_EQ(modReport::Count(), before + 50);
}

TEST_F(ModReportTest, RemovalClosesTheWindowFirstThenForgetsTheReport)
{
    auto report = Keep(modReport::NewReportControl());
    const int id = report->ReportID;
    const int count = modReport::Count();
    std::vector<int> closed;
    bool filedWhileClosing = false;
    // The nested removal must find the closing under way: a second call of the closer would put
    // the id in `closed` twice.
    modReport::SetWindowCloser([&](ReportControl& r) {
        closed.push_back(r.ReportID);
        filedWhileClosing = modReport::Find(r.ReportID) != nullptr;
        // The window's own close asks for the removal again.
        modReport::RemoveReportDictEntry(r.ReportID);
        return true;
    });
    modReport::RemoveReportDictEntry(id);
    EXPECT_EQ(closed, std::vector<int>{id});
    EXPECT_TRUE(filedWhileClosing);
    EXPECT_EQ(modReport::Find(id), nullptr);
    EXPECT_EQ(modReport::Count(), count - 1);
    EXPECT_EQ(report.use_count(), 1) << "the registry let it go; the holder keeps it";

    modReport::RemoveReportDictEntry(id);
    EXPECT_EQ(closed.size(), 1u) << "an id no longer filed closes nothing";
}

TEST_F(ModReportTest, WithoutAWindowCloserRemovalOnlyForgets)
{
    auto invoice = Keep(modReport::NewInvoice());
    modReport::RemoveReportDictEntry(invoice->ReportID);
    EXPECT_EQ(modReport::Find(invoice->ReportID), nullptr);
}

TEST_F(ModReportTest, IdsAreDrawnAboveReportsFiledByHand)
{
    auto made = Keep(modReport::NewReportControl());
    auto byHand = Keep(std::make_shared<ReportControl>(made->ReportID + 10));
    modReport::Add(byHand);
    // A null report is passed over; were it counted, TearDown's comparison would fail.
    modReport::Add(nullptr);
    EXPECT_EQ(modReport::Find(byHand->ReportID), byHand);
    auto next = Keep(modReport::NewReportControl());
    EXPECT_GT(next->ReportID, byHand->ReportID);
    EXPECT_EQ(modReport::Find(made->ReportID), made);
}
