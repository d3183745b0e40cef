// A sub-sorted report gathered behind its window's first page reads its
// later values' groups side by side, each run over a connection of its own:
// every group it shows is the one the report's own connection gathers of
// the same value in turn, with the same rows, rest to stream, subtotals,
// labels and client's details, for each sub-sort with subtotals.
#include "BehindPageTestFile.h"
#include "PageSetupTestSupport.h"

#include "reports/engine/ReportData.h"
#include "reports/engine/modReport.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

class ReportSubSortsAheadTest : public BehindPageTestFile {
protected:
    ReportSubSortsAheadTest() : BehindPageTestFile(100, 40) {}

    // Fourteen projects of 3 to 39 entries over eight days, three
    // categories and three timekeepers, amounts of odd cents; a client of
    // each with its own code.
    void AddProjects()
    {
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = 'C-' || cl_ID"));
        AddEntries(14, QStringLiteral("Matter %1"), [this](int p, int i) {
            return Entry{p % 2 ? acme : baker, i % 3, 10.0 + i * 0.37 + p, (i * 7 + p) % 8, 0.25 * (1 + i % 5)};
        }, [](int p) { return 3 + (p % 4) * 12; });
    }

    // A firm's many short projects: more values than the lanes read at
    // once, each of 2 to 5 entries over four days.
    static constexpr int kManyProjects = 150;
    void AddManyProjects()
    {
        AddEntries(kManyProjects, QStringLiteral("Short %1"), [this](int p, int i) {
            return Entry{p % 3 ? acme : baker, (i + p) % 3, 20.0 + i * 1.13 + p * 0.07, (i * 5 + p) % 4,
                         0.5 * (1 + i % 3)};
        }, [](int p) { return 2 + p % 4; });
    }

    // An entry of project p: its client, its category (0 research, time;
    // 1 travel and 2 copies, expenses), its amount, its day after kDay and
    // its hours if it is time.
    struct Entry {
        int client;
        int kind;
        double net;
        int day;
        double hours;
    };
    // Projects 20 on, each of its entries (entryOf(p, i) for i below
    // entriesOf(p)) by one of three timekeepers.
    template <typename EntryOf, typename EntriesOf>
    void AddEntries(int projects, const QString& name, EntryOf entryOf, EntriesOf entriesOf)
    {
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name) VALUES (2, 'Ann Ruiz'), (3, 'Lee Park')"));
        Exec(QStringLiteral("BEGIN"));
        for (int p = 0; p < projects; ++p) {
            const int project = 20 + p;
            AddProject(project, entryOf(p, 0).client, QString::number(3000 + p), name.arg(p));
            for (int i = 0; i < entriesOf(p); ++i) {
                const Entry e = entryOf(p, i);
                const int category = e.kind == 0 ? Research : e.kind == 1 ? Travel : Copies;
                Exec(QStringLiteral("INSERT INTO DataEntryTable (de_JobID, de_Client, de_Category, de_BillingRate, "
                                    "de_Charges, de_EntryDate, de_EntryTotal, de_Timekeeper, de_Type, de_Note, "
                                    "de_Hours, de_HasMark, de_InvoiceDate, de_InvoiceNumber) "
                                    "VALUES (?, ?, ?, 100, ?, ?, ?, ?, ?, 'entry', ?, 0, 0, 0)"),
                     {project, e.client, category, e.net, kDay + e.day, e.net, 1 + (i + p) % 3,
                      category == Research ? 0 : 1, category == Research ? e.hours : 0.0});
            }
        }
        Exec(QStringLiteral("COMMIT"));
    }

    // The report of every project sorted by the sub-sort with its
    // subtotals, its page 1 made for a window.
    static std::shared_ptr<ReportControl> Opened(const QString& subSort, int projectCount = 14)
    {
        auto report = modReport::NewReportControl();
        ShowAll(*report);
        QList<int> projects;
        for (int p = 0; p < projectCount; ++p)
            projects << 20 + p;
        report->SetJobID(projects);
        report->SubSortCol = subSort;
        report->SubtotalOnSubsort = true;
        report->Page.PageSetupString = LetterPageSetup();
        report->SetInited(true);
        report->MakeReport(false, true);
        return report;
    }

    // The rest gathered a stretch at a time, as the window gathers it, and
    // its long groups' sums settled.
    static void GatherRest(ReportControl& report)
    {
        while (report.GatheringPending())
            report.GatherMore(ReportControl::FirstGatherRows());
        EXPECT_TRUE(QTest::qWaitFor([&] { return report.SumsReady(); }, 20000));
        report.SettleSums();
    }

    // Every group the report shows once it is gathered whole behind its
    // first page, as text: its place, its rows' texts, its rows in all, its
    // subtotals, labels and client's details.
    QStringList Gathered(const QString& subSort, bool ahead, int projectCount = 14) const
    {
        ReportControl::SetReadsSubSortsAhead(ahead);
        const std::shared_ptr<ReportControl> report = Opened(subSort, projectCount);
        EXPECT_TRUE(report->GatheringPending()) << "page 1 holds every group";
        GatherRest(*report);
        QStringList groups;
        for (const auto& group : report->ShownGroups()) {
            QStringList rows;
            for (const ReportRow& row : std::as_const(group->DataArr())) {
                QStringList cells;
                for (const QString& key : row.Keys())
                    cells << key + QLatin1Char('=') + row.Text(key);
                rows << cells.join(QLatin1Char(','));
            }
            const auto cents = [](double amount) { return QString::number(amount, 'f', 2); };
            const ReportSubTotals* sums = group->Subtotals().get();
            groups << QStringList{QString::number(group->GroupValue.value_or(-1)), QString::number(group->JobID),
                                  QString::number(group->RowCount()), rows.join(QLatin1Char('|')),
                                  sums ? cents(sums->Net) + QLatin1Char('/') + cents(sums->Total) + QLatin1Char('/')
                                             + cents(sums->hours)
                                       : QStringLiteral("-"),
                                  group->TotalLabelStr, group->MainBodyFldStr, group->ClientCode, group->company,
                                  QString::number(group->PageBreaksAfterSubtotals)}
                          .join(QLatin1Char(';'));
        }
        modReport::RemoveReportDictEntry(report->ReportID);
        return groups;
    }

};

} // namespace

TEST_F(ReportSubSortsAheadTest, EveryGroupReadAheadIsTheOneTheReportsOwnConnectionGathers)
{
    AddProjects();
    for (const char* subSort : {"Date", "Billing Category", "Timekeeper"}) {
        SCOPED_TRACE(subSort);
        const QStringList inTurn = Gathered(QString::fromLatin1(subSort), false);
        const QStringList ahead = Gathered(QString::fromLatin1(subSort), true);
        // Headings, groups and the projects' closing groups of all fourteen.
        ASSERT_GT(inTurn.size(), 3 * 14);
        ASSERT_EQ(ahead.size(), inTurn.size());
        for (qsizetype i = 0; i < inTurn.size(); ++i)
            EXPECT_EQ(ahead.at(i).toStdString(), inTurn.at(i).toStdString()) << "group " << i;
    }
}

// A firm's many projects are more values than the lanes read at once: those
// after the values read are read on the lanes while the report's own thread
// gathers the ones before them, and every group is still the one the report
// gathers in turn.
TEST_F(ReportSubSortsAheadTest, ValuesReadBehindTheGatheringAreTheOnesGatheredInTurn)
{
    AddManyProjects();
    for (const char* subSort : {"Date", "Billing Category", "Timekeeper"}) {
        SCOPED_TRACE(subSort);
        const QStringList inTurn = Gathered(QString::fromLatin1(subSort), false, kManyProjects);
        const QStringList ahead = Gathered(QString::fromLatin1(subSort), true, kManyProjects);
        ASSERT_GT(inTurn.size(), 2 * kManyProjects);
        ASSERT_EQ(ahead.size(), inTurn.size());
        for (qsizetype i = 0; i < inTurn.size(); ++i)
            EXPECT_EQ(ahead.at(i).toStdString(), inTurn.at(i).toStdString()) << "group " << i;
    }
}

// A value's groups share its client, whose details each group shows as the
// client list holds them (its code, company, contact and address), gathered
// in turn or read ahead, and as the list holds them now: a client changed
// since the last report shows its new details in the next.
TEST_F(ReportSubSortsAheadTest, EveryGroupShowsItsClientsDetailsAsTheClientListHoldsThem)
{
    AddProjects();
    int pass = 0;
    for (const bool ahead : {false, true, true, false}) {
        SCOPED_TRACE(ahead ? "read ahead" : "in turn");
        ++pass;
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Company = 'Company ' || cl_Name || ' ' || ?, "
                            "cl_Contact = 'Contact ' || cl_ID, cl_Address1 = cl_ID || ' Main Street'"),
             {pass});
        ReportControl::SetReadsSubSortsAhead(ahead);
        const std::shared_ptr<ReportControl> report = Opened(QStringLiteral("Date"));
        GatherRest(*report);
        int checked = 0;
        for (const auto& group : report->ShownGroups()) {
            if (group->JobID < 20 || group->DataArr().isEmpty())
                continue;
            const int clientID = (group->JobID - 20) % 2 ? acme : baker;
            const QString name = clientID == acme ? QStringLiteral("Acme") : QStringLiteral("Baker");
            EXPECT_EQ(group->client, name);
            EXPECT_EQ(group->ClientCode, QStringLiteral("C-%1").arg(clientID));
            EXPECT_EQ(group->company, QStringLiteral("Company %1 %2").arg(name).arg(pass));
            EXPECT_EQ(group->Contact, QStringLiteral("Contact %1").arg(clientID));
            EXPECT_TRUE(group->Address.contains(QStringLiteral("%1 Main Street").arg(clientID))) << group->Address.toStdString();
            ++checked;
        }
        // Every day of every project has a group.
        EXPECT_GT(checked, 3 * 14);
        modReport::RemoveReportDictEntry(report->ReportID);
    }
}

// A report looks each client up once, not once a group, but a client
// changed between two of its stretches, by the report's own connection or
// by another program's, shows its new details in every group gathered
// after the change.
TEST_F(ReportSubSortsAheadTest, AClientChangedBetweenStretchesShowsItsNewDetailsInTheGroupsAfter)
{
    AddProjects();
    const QString change = QStringLiteral("UPDATE ClientTable SET cl_Company = 'Company ' || cl_Name || ' ' || %1, "
                                          "cl_Contact = 'Contact %1'");
    int pass = 0;
    for (const bool otherProgram : {false, true}) {
        SCOPED_TRACE(otherProgram ? "changed by another program" : "changed here");
        for (const bool ahead : {false, true}) {
            SCOPED_TRACE(ahead ? "read ahead" : "in turn");
            const int before = ++pass;
            Exec(change.arg(before));
            ReportControl::SetReadsSubSortsAhead(ahead);
            const std::shared_ptr<ReportControl> report = Opened(QStringLiteral("Date"));
            ASSERT_TRUE(report->GatheringPending());
            report->GatherMore(ReportControl::FirstGatherRows());
            ASSERT_TRUE(report->GatheringPending());
            const qsizetype gatheredBefore = report->ShownGroups().size();
            const int after = ++pass;
            if (otherProgram) {
                OBDataBase other(db->FilePath());
                ASSERT_TRUE(other.Connect(false));
                ASSERT_TRUE(other.Execute(change.arg(after)));
            } else {
                Exec(change.arg(after));
            }
            GatherRest(*report);
            int old = 0;
            int changed = 0;
            const ReportGroups groups = report->ShownGroups();
            for (qsizetype i = 0; i < groups.size(); ++i) {
                const auto& group = groups.at(i);
                if (group->JobID < 20 || group->DataArr().isEmpty())
                    continue;
                const int kept = i < gatheredBefore ? before : after;
                (i < gatheredBefore ? old : changed) += 1;
                EXPECT_EQ(group->company, QStringLiteral("Company %1 %2").arg(group->client).arg(kept)) << "group " << i;
                EXPECT_EQ(group->Contact, QStringLiteral("Contact %1").arg(kept)) << "group " << i;
            }
            EXPECT_GT(old, 0);
            EXPECT_GT(changed, 14);
            modReport::RemoveReportDictEntry(report->ReportID);
        }
    }
}

// Values read ahead stand for the entries as they were: once an entry
// changes between two stretches, by the report's own connection or by
// another program's, the values still to come are read again, and the
// changed project's total is that of its entries now.
TEST_F(ReportSubSortsAheadTest, AValueReadAheadIsReadAgainOnceTheEntriesChange)
{
    AddProjects();
    constexpr int kLast = 33;
    const QString change = QStringLiteral(
        "UPDATE DataEntryTable SET de_Charges = de_Charges + 1000, de_EntryTotal = de_EntryTotal + 1000 "
        "WHERE de_ID = (SELECT MAX(de_ID) FROM DataEntryTable WHERE de_JobID = %1)")
                               .arg(kLast);
    for (const bool otherProgram : {false, true}) {
        SCOPED_TRACE(otherProgram ? "changed by another program" : "changed here");
        const std::shared_ptr<ReportControl> report = Opened(QStringLiteral("Date"));
        ASSERT_TRUE(report->GatheringPending());
        report->GatherMore(ReportControl::FirstGatherRows());
        ASSERT_TRUE(report->GatheringPending());
        for (const auto& group : report->ShownGroups())
            ASSERT_NE(group->JobID, kLast) << "the last project is gathered in the first stretch";
        if (otherProgram) {
            OBDataBase other(db->FilePath());
            ASSERT_TRUE(other.Connect(false));
            ASSERT_TRUE(other.Execute(change));
        } else {
            Exec(change);
        }
        GatherRest(*report);

        const auto summed = db->DBSelect(
            QStringLiteral("SELECT SUM(de_Charges) FROM DataEntryTable WHERE de_JobID = ?"), {kLast});
        ASSERT_TRUE(summed && !summed->AtEnd());
        std::shared_ptr<ReportData> closing;
        for (const auto& group : report->ShownGroups()) {
            if (group->JobID == kLast && group->SuppressBodyField)
                closing = group;
        }
        ASSERT_NE(closing, nullptr);
        ASSERT_NE(closing->Subtotals(), nullptr);
        EXPECT_EQ(QString::number(closing->Subtotals()->Net, 'f', 2).toStdString(),
                  QString::number(summed->FieldAt(0).toDouble(), 'f', 2).toStdString());
        modReport::RemoveReportDictEntry(report->ReportID);
    }
}
