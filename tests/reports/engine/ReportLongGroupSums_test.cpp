// A long group that holds its first rows and streams the rest sums and counts
// every one of its entries, to the cent, as the entries themselves add up.
#include "SubtotalsTestFile.h"

#include "PageSetupTestSupport.h"
#include "data/EntryType.h"
#include "core/UtilitiesDates.h"
#include "core/UtilitiesNumbers.h"
#include "reports/engine/ReportRowCursor.h"
#include "reports/engine/ReportRowSource.h"
#include "reports/engine/modReport.h"
#include "support/ScriptedPrompter.h"

#include <QLocale>
#include <QScopeGuard>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// The limits of the program, put back after each test.
struct Limits {
    Limits(qsizetype streamAbove, qsizetype held) { ReportRowSource::SetLimits(streamAbove, held); }
    ~Limits() { ReportRowSource::SetLimits(before.first, before.second); }
    std::pair<qsizetype, qsizetype> before{ReportRowSource::StreamAbove(), ReportRowSource::HeldRows()};
};

class ReportLongGroupSumsTest : public SubtotalsTestFile {
protected:
    ReportLongGroupSumsTest() { Prefs::BoolPrefs(Prefs::kShowCents) = true; }

    ScriptedPrompter::Scope prompter;
};

struct Case {
    const char* name;
    ReportType type;
    bool includeRetainers;
    // A retainer in project Beta, so the data file holds retainers.
    bool retainer;
};

class LongGroupCases : public ReportLongGroupSumsTest, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(LongGroupCases, EachStreamedGroupSumsAndCountsAllItsEntries)
{
    const Case& c = GetParam();
    AddEntries(600);
    if (c.retainer)
        Add({.project = Beta, .category = Retainer, .type = -4, .net = 500.0});
    // Alpha's 400 entries stream past their first 30.
    const Limits limits(100, 30);
    auto report = modReport::NewReportControl();
    ShowAll(*report, c.type);
    report->IncludeRetainers = c.includeRetainers;
    report->Page.PageSetupString = LetterPageSetup();
    report->SetInited(true);
    report->MakeReport(false, true);
    ASSERT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();

    // Entries paid from a retainer leave the money sums and still count
    // their hours, while the report shows retainers and the data file has
    // some.
    const bool leaveApplied = c.includeRetainers && c.retainer;
    int checked = 0;
    for (const auto& group : report->ShownGroups()) {
        if (!group || group->DataArr().isEmpty() || group->JobID != Alpha)
            continue;
        SCOPED_TRACE(group->JobID);
        ASSERT_NE(group->RestRows, nullptr);
        ++checked;
        const std::vector<Line> own = Where([](const Line& l) { return l.project == Alpha; });
        ExpectTotals(group->Subtotals().get(),
                     SumOf(own, [&](const Line& l) { return !leaveApplied || !l.applied; }));
        // The group's statement alone sums it the same, to the last bit.
        ReportSubTotals alone;
        report->LoadSetSubtotals(group->Criteria, &alone);
        const ReportSubTotals& shown = *group->Subtotals();
        for (const FieldId field : {ReportSubTotals::kNetID, ReportSubTotals::kHoursID, ReportSubTotals::kTax1ID,
                                    ReportSubTotals::kTax2ID, ReportSubTotals::kTax3ID, ReportSubTotals::kWriteoffID,
                                    ReportSubTotals::kMarkupID, ReportSubTotals::kTotalID})
            EXPECT_EQ(shown.GetTotal(field), alone.GetTotal(field)) << Id(field);

        qsizetype expenses = 0;
        for (const Line& l : own)
            expenses += l.type == 1 ? 1 : 0;
        qsizetype heldExpenses = 0;
        for (const int type : Types(*group))
            heldExpenses += type == 1 ? 1 : 0;
        EXPECT_EQ(group->RowCount(), qsizetype(own.size()));
        EXPECT_EQ(group->RestRows->TypeCount(EntryType::Expense) + heldExpenses, expenses);
        EXPECT_EQ(group->RestRows->TypeCount(EntryType::Activity) + (group->RestRows->Held() - heldExpenses),
                  qsizetype(own.size()) - expenses);
        EXPECT_FALSE(group->isExpenseType);
    }
    EXPECT_EQ(checked, 1);
    modReport::RemoveReportDictEntry(report->ReportID);
}

INSTANTIATE_TEST_SUITE_P(
    Reports, LongGroupCases,
    ::testing::Values(Case{"project", ReportType::Project, false, false},
                      Case{"multi_project", ReportType::MultiProject, false, false},
                      Case{"retainers_shown_none_in_file", ReportType::MultiProject, true, false},
                      Case{"retainers_shown_and_in_file", ReportType::Project, true, true},
                      Case{"retainers_hidden_but_in_file", ReportType::Project, false, true}),
    [](const ::testing::TestParamInfo<Case>& caseInfo) { return std::string(caseInfo.param.name); });

// A long group's rows read a stretch at a time show each day in the short
// form of the locale in force when they are read, not in one kept from an
// earlier read in another locale.
TEST_F(ReportLongGroupSumsTest, StreamedRowsShowTheirDatesInTheLocaleInForce)
{
    AddEntries(200);
    const Limits limits(100, 30);
    const QLocale previous;
    const auto restore = qScopeGuard([&] {
        QLocale::setDefault(previous);
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
    });
    for (const char* name : {"en_US", "de_DE", "en_US"}) {
        SCOPED_TRACE(name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        Utilities::ForgetLocaleSymbols();
        Utilities::ForgetDateFieldOrder();
        QSet<QString> days;
        for (int day = kDay; day < kDay + 9; ++day)
            days << Utilities::FullYearDateText(Utilities::DateFromInteger(day));
        auto report = modReport::NewReportControl();
        ShowAll(*report, ReportType::MultiProject);
        report->Page.PageSetupString = LetterPageSetup();
        report->SetInited(true);
        report->MakeReport(false, true);
        int read = 0;
        for (const auto& group : report->ShownGroups()) {
            if (!group || group->JobID != Alpha)
                continue;
            ASSERT_NE(group->RestRows, nullptr);
            ReportRowCursor cursor(group->RestRows);
            ReportRows rows;
            ASSERT_TRUE(cursor.Read(0, 40, rows));
            for (const ReportRow& row : std::as_const(rows)) {
                EXPECT_TRUE(days.contains(row.Text(QStringLiteral("Date")))) << row.Text(QStringLiteral("Date")).toStdString();
                ++read;
            }
        }
        EXPECT_EQ(read, 40);
        modReport::RemoveReportDictEntry(report->ReportID);
    }
}

// Streamed rows read of a few columns alone show those columns' cells as
// the same rows read whole show them, stretch after stretch, with the rows
// paid from a retainer marked; a column worked out from others (an amount,
// hours, a rate, a date) is never read alone, nor one the rows do not show.
// Groups that build alike read the same columns with one builder.
TEST_F(ReportLongGroupSumsTest, StreamedRowsReadOfSomeColumnsShowThemAsRowsReadWhole)
{
    AddEntries(300);
    // Notes of two parts, a tab, one of many lines, none and an empty one.
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Note = CASE de_ID % 5 WHEN 0 THEN 'Call' || char(9) || 'second part' "
                        "WHEN 1 THEN 'Drafted' || char(10) || 'the reply ' || de_ID WHEN 2 THEN NULL WHEN 3 THEN '' "
                        "ELSE 'Reviewed the file ' || de_ID END"));
    Exec(QStringLiteral("UPDATE DataEntryTable SET de_Category = -11 WHERE de_ID % 29 = 0"));
    const Limits limits(100, 30);
    auto report = modReport::NewReportControl();
    ShowAll(*report, ReportType::MultiProject);
    report->IncludeRetainers = true;
    report->SetInited(true);
    report->MakeReport(false, true);
    int compared = 0;
    // The notes are the entries' own, read from their table alone; the
    // category's name is looked up beside it.
    for (const QStringList& keys : {QStringList{QStringLiteral("Note")},
                                    QStringList{QStringLiteral("Note"), QStringLiteral("Category")}}) {
        SCOPED_TRACE(keys.join(QLatin1Char(' ')).toStdString());
        for (const auto& group : report->ShownGroups()) {
            if (!group || group->JobID != Alpha)
                continue;
            ASSERT_NE(group->RestRows, nullptr);
            const ReportData& builder = group->RestRows->Builder();
            for (const char* figured : {"Net", "Hours", "Rate", "Date", "Markup", "EntryTotal", "Timekeeper"})
                EXPECT_EQ(builder.PlainBuilderOf({QString::fromLatin1(figured)}), nullptr) << figured;
            const std::shared_ptr<const ReportData> plain = builder.PlainBuilderOf(keys);
            ASSERT_NE(plain, nullptr);
            // The streams of many groups asking for the same columns share
            // one; a builder that builds otherwise never gets it.
            EXPECT_EQ(builder.PlainBuilderOf(keys), plain);
            EXPECT_EQ(ReportData().PlainBuilderOf(keys), nullptr);
            EXPECT_EQ(group->RestRows->SelectOf(plain->PlainColumns()).has_value(), keys.size() == 1);
            ReportRowCursor whole(group->RestRows);
            ReportRowCursor alone(group->RestRows);
            for (qsizetype first = 0; first < group->RestRows->Count(); first += 37) {
                ReportRows wholeRows;
                ReportRows aloneRows;
                ASSERT_TRUE(whole.Read(first, 37, wholeRows));
                ASSERT_TRUE(alone.Read(first, 37, aloneRows, plain));
                ASSERT_EQ(aloneRows.size(), wholeRows.size());
                for (qsizetype r = 0; r < wholeRows.size(); ++r) {
                    for (const QString& key : keys + QStringList{QStringLiteral("ATR")})
                        EXPECT_EQ(aloneRows.at(r).Text(key), wholeRows.at(r).Text(key)) << key.toStdString() << " " << first + r;
                    EXPECT_TRUE(aloneRows.at(r).Text(QStringLiteral("Net")).isEmpty());
                    ++compared;
                }
            }
        }
    }
    EXPECT_EQ(compared, 2 * (200 - 30));
    modReport::RemoveReportDictEntry(report->ReportID);
}
