// What a gathered report shows, read off its grids on a real page: every
// row adds across (net + markup + taxes - write-off = charges), every
// subtotal and total is the sum of the rows it lists, to the cent and to
// the minute, and a summary row names no timekeeper or rate its entries do
// not share.

#include "ReportEntriesTestFile.h"
#include "support/ScriptedPrompter.h"

#include "data/QMDFiles.h"
#include "invoices/Invoice.h"
#include "reports/engine/ReportControl.h"
#include "reports/engine/ReportGrid.h"
#include "reports/engine/ReportSubTotals.h"
#include "reports/window/items/ReportPage.h"
#include "reports/window/items/TextColumn.h"
#include "reports/window/items/TextRect.h"

#include "support/ShownAmounts.h"

#include <QMap>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Field ids of the grid the reports are laid out with.
enum Field { kCategory = 11, kKeeper = 8, kRate = 5, kHours = 13, kNet = 12, kMarkup = 31, kTax1 = 20, kTax2 = 21,
             kCharges = 42 };
const QList<int> kMoney{kNet, kMarkup, kTax1, kTax2, kCharges};


// An hours text in hours and minutes ("3:18") in whole minutes.
long long MinutesOf(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 2)
        return -1;
    return parts.at(0).toLongLong() * 60 + parts.at(1).toLongLong();
}

// An hours text in its smallest printed unit: minutes for "3:18",
// hundredths of an hour for "3.30".
long long HoursUnitsOf(const QString& text)
{
    return text.contains(QLatin1Char(':')) ? MinutesOf(text) : CentsOf(text);
}

} // namespace

class ReportShownFiguresTest : public ReportEntriesTestFile {
protected:
    enum { Audit = 7, Tax = 9 };

    ReportShownFiguresTest()
    {
        const int acme = AddClient(QStringLiteral("Acme"));
        AddProject(Audit, acme, QStringLiteral("1007"), QStringLiteral("Audit"));
        AddProject(Tax, acme, QStringLiteral("1008"), QStringLiteral("Tax"));
        research = AddCategory(QStringLiteral("Research"), 0, 120);
        drafting = AddCategory(QStringLiteral("Drafting"), 0, 120);
        const int pat = AddKeeper(QStringLiteral("Pat Lee"));
        const int sam = AddKeeper(QStringLiteral("Sam Roe"));
        // A markup of half a cent: 256.52 x 12.5 % is 32.065, shown 32.07.
        AddLine({.project = Audit, .category = research, .keeper = pat, .hours = 2.14, .rate = 120, .net = 256.52,
                 .markupPercent = 12.5});
        // Hours as entered under a 15-minute increment (0.20 h billed as
        // 0.20 x 120), and 3:18 and 2:00 of two timekeepers at two rates.
        AddLine({.project = Audit, .category = research, .keeper = pat, .hours = 0.2, .rate = 120, .net = 24});
        AddLine({.project = Audit, .category = drafting, .keeper = pat, .hours = 3.3, .rate = 120, .net = 396});
        AddLine({.project = Audit, .category = drafting, .keeper = sam, .hours = 2, .rate = 150, .net = 300});
        // Taxes stored with their fractions of a cent (5 % and 2.25 % of
        // 187.50): each row shows 9.38 and 4.22 beside a total of 201.10.
        for (int i = 0; i < 3; ++i) {
            const int id = AddLine({.project = Tax, .category = research, .keeper = sam, .hours = 1.5625, .rate = 120,
                                    .net = 187.5, .tax1 = 9.375, .tax2 = 4.21875});
            Exec(QStringLiteral("UPDATE DataEntryTable SET de_EntryTotal = 201.10 WHERE de_ID = ?"), {id});
        }
        Prefs::BytePrefs(Prefs::kBillingIncrement) = 15;
        Prefs::BytePrefs(Prefs::kHoursDisplay) = 1;
        page.Specs = {612, 792};
        page.FontSize = 10;
        page.body = {100, 700};
    }

    void LayOut(ReportControl& report, ReportType type) const
    {
        SetUpProjectReport(report);
        report.RType = type;
        report.SetJobID(QList<int>{Audit, Tax});
        report.isMulti = true;
        report.Page.FontSize = 10;
        report.Page.LeftMargin = 30;
        for (int id : {kCategory, kKeeper, kRate, kHours, kNet, kMarkup, kTax1, kTax2, kCharges})
            report.Layout().columns.append(LayoutTest::ColumnOf(id, QStringLiteral("c")));
        report.SetInited(true);
    }

    // What one group's grid shows: its rows' cells and its subtotal line's
    // fields, by field id.
    struct Shown {
        QList<QMap<int, QString>> rows;
        QMap<int, QString> subtotal;
    };
    Shown Read(ReportControl& report, ReportData& group)
    {
        ReportGrid grid(&page);
        grid.BuildGrid(100, &group, &report, 1, &group.DataArr().first());
        Shown shown;
        for (const TextColumn* column : grid.Columns()) {
            for (int r = 1; r <= column->RowCount(); ++r) {
                while (shown.rows.size() < r)
                    shown.rows.append(QMap<int, QString>());
                shown.rows[r - 1][column->ID] = column->Cell(r);
            }
            if (column->PrimarySubtotalFld)
                shown.subtotal[column->ID] = column->PrimarySubtotalFld->GetText();
        }
        grid.CloseGrid();
        return shown;
    }

    // Every row adds across; the subtotal line is the sum of the rows.
    static void ExpectAddsUp(const Shown& shown, long long& hours, QMap<int, long long>& money)
    {
        QMap<int, long long> sums;
        long long minutes = 0;
        for (const QMap<int, QString>& row : shown.rows) {
            SCOPED_TRACE(row.value(kCategory).toStdString());
            EXPECT_EQ(CentsOf(row.value(kNet)) + CentsOf(row.value(kMarkup)) + CentsOf(row.value(kTax1)) +
                          CentsOf(row.value(kTax2)),
                      CentsOf(row.value(kCharges)));
            for (int id : kMoney)
                sums[id] += CentsOf(row.value(id));
            minutes += HoursUnitsOf(row.value(kHours));
        }
        ASSERT_FALSE(shown.subtotal.isEmpty());
        for (int id : kMoney) {
            EXPECT_EQ(CentsOf(shown.subtotal.value(id)), sums.value(id)) << id;
            money[id] += sums.value(id);
        }
        EXPECT_EQ(HoursUnitsOf(shown.subtotal.value(kHours)), minutes);
        hours += minutes;
    }

    // Gathers the report and checks every grid and the grand totals.
    void ExpectEveryFigureAddsUp(ReportControl& report)
    {
        const ReportGroups groups = report.GenerateReport();
        ASSERT_FALSE(groups.isEmpty());
        long long minutes = 0;
        QMap<int, long long> money;
        for (const auto& group : groups) {
            if (!group || group->DataArr().isEmpty())
                continue;
            SCOPED_TRACE(group->project.toStdString());
            ExpectAddsUp(Read(report, *group), minutes, money);
        }
        ASSERT_TRUE(report.ReportTotals);
        const int perHour = Prefs::BytePrefs(Prefs::kHoursDisplay) == 1 ? 60 : 100;
        EXPECT_EQ(std::llround(report.ReportTotals->hours * perHour), minutes);
        EXPECT_EQ(std::llround(report.ReportTotals->Net * 100), money.value(kNet));
        EXPECT_EQ(std::llround(report.ReportTotals->Markup * 100), money.value(kMarkup));
        EXPECT_EQ(std::llround(report.ReportTotals->Tax1 * 100), money.value(kTax1));
        EXPECT_EQ(std::llround(report.ReportTotals->Tax2 * 100), money.value(kTax2));
        EXPECT_EQ(std::llround(report.ReportTotals->Total * 100), money.value(kCharges));
    }

    int research = 0;
    int drafting = 0;
    QMDFiles files;
    ScriptedPrompter::Scope prompter;
    ReportPage page;
};

TEST_F(ReportShownFiguresTest, RowsShowTheStoredFiguresAndEverySubtotalIsTheSumOfItsRows)
{
    struct Case {
        const char* name;
        ReportType type;
        bool invoice;
        int hoursDisplay; // 1: hours and minutes, 0: decimal hours
    };
    for (const Case& c : {Case{"projects", ReportType::MultiProject, false, 1},
                          Case{"projects summarised", ReportType::MultiSummary, false, 1},
                          Case{"invoice", ReportType::MultiProject, true, 1},
                          Case{"projects in decimal hours", ReportType::MultiProject, false, 0},
                          Case{"invoice in decimal hours", ReportType::MultiProject, true, 0}}) {
        SCOPED_TRACE(c.name);
        Prefs::BytePrefs(Prefs::kHoursDisplay) = c.hoursDisplay;
        std::unique_ptr<ReportControl> report;
        if (c.invoice)
            report = std::make_unique<Invoice>(90);
        else
            report = std::make_unique<ReportControl>(1);
        LayOut(*report, c.type);
        ExpectEveryFigureAddsUp(*report);
    }
}

TEST_F(ReportShownFiguresTest, EachEntryShowsItsStoredHoursAndMoney)
{
    ReportControl report(1);
    LayOut(report, ReportType::MultiProject);
    const ReportGroups groups = report.GenerateReport();
    ASSERT_EQ(groups.size(), 2);
    const Shown audit = Read(report, *groups.at(0));
    ASSERT_EQ(audit.rows.size(), 4);
    // Hours as entered, never the billing increment's: 2:08, 0:12, 3:18
    // and 2:00, and their subtotal 7:38.
    QStringList hours;
    for (const auto& row : audit.rows)
        hours << row.value(kHours);
    EXPECT_EQ(hours, (QStringList{QStringLiteral("2:08"), QStringLiteral("0:12"), QStringLiteral("3:18"), QStringLiteral("2:00")}));
    EXPECT_EQ(audit.subtotal.value(kHours), QStringLiteral("7:38"));
    EXPECT_EQ(audit.rows.at(1).value(kCharges), QStringLiteral("24.00"));
    EXPECT_EQ(audit.rows.at(0).value(kMarkup), QStringLiteral("32.07"));
    EXPECT_EQ(audit.rows.at(0).value(kCharges), QStringLiteral("288.59"));

    // Three rows of 9.38 and 4.22: their subtotals are 28.14 and 12.66,
    // not the rounded sums of the fractions (28.13).
    const Shown tax = Read(report, *groups.at(1));
    ASSERT_EQ(tax.rows.size(), 3);
    EXPECT_EQ(tax.rows.at(0).value(kTax1), QStringLiteral("9.38"));
    EXPECT_EQ(CentsOf(tax.subtotal.value(kTax1)), 2814);
    EXPECT_EQ(CentsOf(tax.subtotal.value(kTax2)), 1266);
    EXPECT_EQ(CentsOf(tax.subtotal.value(kCharges)), 60330);
}

TEST_F(ReportShownFiguresTest, ASummaryRowOfSeveralTimekeepersOrRatesNamesNone)
{
    ReportControl report(1);
    LayOut(report, ReportType::MultiSummary);
    const ReportGroups groups = report.GenerateReport();
    ASSERT_FALSE(groups.isEmpty());
    const Shown audit = Read(report, *groups.at(0));
    QMap<QString, QMap<int, QString>> byCategory;
    for (const auto& row : audit.rows)
        byCategory[row.value(kCategory)] = row;
    ASSERT_EQ(byCategory.size(), 2);
    // Research: Pat's entries alone, at one rate.
    EXPECT_EQ(byCategory.value(QStringLiteral("Research")).value(kKeeper), QStringLiteral("Pat Lee"));
    EXPECT_EQ(byCategory.value(QStringLiteral("Research")).value(kRate), QStringLiteral("120.00"));
    EXPECT_EQ(byCategory.value(QStringLiteral("Research")).value(kHours), QStringLiteral("2:20"));
    // Drafting: Pat's at 120 and Sam's at 150.
    EXPECT_EQ(byCategory.value(QStringLiteral("Drafting")).value(kKeeper), QString());
    EXPECT_EQ(byCategory.value(QStringLiteral("Drafting")).value(kRate), QString());
    EXPECT_EQ(byCategory.value(QStringLiteral("Drafting")).value(kHours), QStringLiteral("5:18"));
    EXPECT_EQ(byCategory.value(QStringLiteral("Drafting")).value(kCharges), QStringLiteral("696.00"));
}
