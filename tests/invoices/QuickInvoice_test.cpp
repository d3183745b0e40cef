#include "invoices/QuickInvoice.h"

#include "InvoiceItemsFixture.h"
#include "core/PrefsIndex.h"
#include "invoices/QuickInvoiceSettings.h"
#include "reports/engine/modReport.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The data file of Acme (project 7, job 1007) and Baker (project 9, job
// 2001), an empty invoice file, a "Report Templates" folder of the test's
// own and a fixed today.
class QuickInvoiceTest : public InvoiceItemsFixture {
protected:
    QuickInvoiceTest()
    {
        templates = folders.DataFile(QStringLiteral("Report Templates"));
        EXPECT_TRUE(QDir().mkpath(templates));
        services.Today = [this] { return today; };
        services.TemplateFolder = [this] { return templates; };
        m_count = modReport::Count();
    }
    ~QuickInvoiceTest() override { EXPECT_EQ(modReport::Count(), m_count) << "an invoice left in the registry"; }

    // A settings file holding the text.
    [[nodiscard]] QString SettingsFile(const QByteArray& xml, const QString& name = QStringLiteral("Q.xml")) const
    {
        const QString file = folders.DataFile(name);
        EXPECT_TRUE(TempFolders::WriteAll(file, xml));
        return file;
    }

    // A run started on the text, with time and unmarked entries unless the
    // text says otherwise.
    std::unique_ptr<QuickInvoice> Started(const QByteArray& xml = "<Settings checks=\"1001\"/>")
    {
        auto run = std::make_unique<QuickInvoice>(services);
        EXPECT_EQ(run->Start(SettingsFile(xml)), QuickInvoice::StartFailure::None);
        return run;
    }

    // Acme with its project chosen.
    static void ChooseAcmeAudit(QuickInvoice& run, int acmeID)
    {
        run.SetClient(acmeID);
        run.LoadProjects(QStringLiteral("Acme"), {{Alpha, QStringLiteral("1007")}});
    }

    QString templates;
    QDate today{2008, 2, 1};
    QuickInvoice::Services services = QuickInvoice::Services::Defaults();

private:
    int m_count = 0;
};

} // namespace

// Each attribute reaches its invoice property by the reading the settings
// file gives it; the first element counts whatever its name.
TEST_F(QuickInvoiceTest, SettingsReachTheInvoice)
{
    struct Case {
        const char* xml;
        bool time, expenses, marked, pageBreaks, summarize, omitProjectTotals;
        const char* layout;
    } cases[] = {
        {"<Settings checks=\"10\"/>", true, false, false, false, false, false, ""},
        {"<Settings checks=\"011111111\" PageBreaks=\"2\" Summarize=\"2\"/>", false, true, true, true, false, false, ""},
        {"<Settings PageBreaks=\"0\" Summarize=\"1\" OmitProjectTotatls=\"1\"/>", false, false, false, false, true,
         true, ""},
        {"<Settings OmitProjectTotals=\"0\" OmitProjectTotatls=\"1\"/>", false, false, false, false, false, false, ""},
        {"<QuickInvoice checks=\"001\" Layout=\"Monthly\"/>", false, false, true, false, false, false, "Monthly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        const auto run = Started(c.xml);
        const auto invoice = run->GetInvoice();
        ASSERT_TRUE(invoice);
        EXPECT_EQ(invoice->IncludeTime, c.time);
        EXPECT_EQ(invoice->IncludeExpenses, c.expenses);
        EXPECT_EQ(invoice->IncludeMarked, c.marked);
        EXPECT_EQ(invoice->PageBreaksAfterSubtotals, c.pageBreaks);
        EXPECT_EQ(invoice->Summarize, c.summarize);
        EXPECT_EQ(invoice->InvoiceOptions()->OmitProjectTotals, c.omitProjectTotals);
        EXPECT_EQ(run->Layout(), QString::fromLatin1(c.layout));
    }
    EXPECT_TRUE(prompter->Messages().isEmpty());
}

// What the invoice setup window saves, a QuickInvoice gives the next
// invoice: every option, the template's own kept from overriding them.
TEST_F(QuickInvoiceTest, ASavedSetupIsReplayedWhole)
{
    QuickInvoiceSettings saved;
    saved.Checks = QStringLiteral("100111");
    saved.Title = QStringLiteral("Statement");
    saved.SortBy = QStringLiteral("Timekeeper");
    saved.Descriptions = 2;
    saved.ShowJobPO = 3;
    saved.JobNumPosition = 1;
    saved.HasInvoiceOptions = true;
    saved.IncludeClient = true;
    saved.OmitInvNumber = true;
    saved.AmountDueLocation = 2;
    saved.HeaderOnFirstPageOnly = true;
    saved.IncludeRetainerActivity = true;
    saved.BackgroundFirstPageOnly = true;
    saved.SubsortSubtotal = true;
    ASSERT_TRUE(saved.Save(folders.DataFile(QStringLiteral("Saved.xml"))));
    QuickInvoice run(services);
    ASSERT_EQ(run.Start(folders.DataFile(QStringLiteral("Saved.xml"))), QuickInvoice::StartFailure::None);
    const auto invoice = run.GetInvoice();
    ASSERT_TRUE(invoice);
    EXPECT_TRUE(invoice->IncludeTime && !invoice->IncludeExpenses && !invoice->IncludeMarked);
    EXPECT_TRUE(invoice->IncludeUnmarked && invoice->IncludeRetainers && invoice->IncludeAppliedToRetainer);
    EXPECT_EQ(invoice->Title(), QStringLiteral("Statement"));
    EXPECT_EQ(invoice->SubSortCol, QStringLiteral("Timekeeper"));
    EXPECT_EQ(invoice->DescriptionsSetting, 2);
    EXPECT_EQ(invoice->JobPODisplaySetting, 3);
    EXPECT_EQ(invoice->POJobPositionSetting, 1);
    EXPECT_TRUE(invoice->SubtotalOnSubsort);
    EXPECT_FALSE(invoice->ShowTimeExpenseSubtotals);
    EXPECT_TRUE(invoice->DisplayClientInProjectNames);
    EXPECT_TRUE(invoice->InvoiceOptions()->OmitInvoiceNumber);
    EXPECT_FALSE(invoice->InvoiceOptions()->OmitInvoiceDate);
    EXPECT_EQ(invoice->AmountDueLocation(), 2);
    EXPECT_TRUE(invoice->Page.HeaderOnFirstPageOnly);
    EXPECT_TRUE(invoice->IncludeRetainerActivity);
    EXPECT_TRUE(invoice->Page.BackgroundOnFirstPageOnly);
    EXPECT_EQ(invoice->LayoutUpdates.value(InvoiceSetup::kAmountDueKey), QVariant(2));
    EXPECT_EQ(invoice->LayoutUpdates.value(InvoiceSetup::kOmitNumberKey), QVariant(true));
}

// A setting that cannot be read is told and files nothing; the export kind
// is back as it was.
TEST_F(QuickInvoiceTest, UnreadableSettingsFileNothing)
{
    Prefs::BytePrefs(Prefs::kReportExportFormat) = 2;
    struct Case {
        QString file;
        QuickInvoice::StartFailure failure;
        int beeps;
    } cases[] = {
        {folders.DataFile(QStringLiteral("Gone.xml")), QuickInvoice::StartFailure::Missing, 1},
        {SettingsFile("<Settings checks=", QStringLiteral("Broken.xml")), QuickInvoice::StartFailure::NotXml, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        const int beeps = prompter->Beeps();
        QuickInvoice run(services);
        EXPECT_EQ(run.Start(c.file), c.failure);
        EXPECT_EQ(run.GetInvoice(), nullptr);
        EXPECT_EQ(prompter->Messages().last(),
                  QStringLiteral("There is a problem reading the settings for this QuickInvoice"));
        EXPECT_EQ(prompter->Beeps() - beeps, c.beeps);
        EXPECT_EQ(Prefs::BytePrefs(Prefs::kReportExportFormat), 2);
    }
    // Reading a document without an element tells nothing itself.
    const auto run = Started();
    const auto before = prompter->Messages().size();
    EXPECT_FALSE(run->ReadSettings(QDomDocument()));
    EXPECT_EQ(prompter->Messages().size(), before);
}

// The number follows the one chosen project's job number when asked, else
// the invoice file's next number; the description names the client and
// the rows' job numbers; a project gone from the data file is not chosen.
TEST_F(QuickInvoiceTest, ChosenProjectsProposeNumberAndDescription)
{
    AddProject(21, acme, QStringLiteral("00123"), QStringLiteral("Tax"));
    AddProject(22, acme, QStringLiteral("12-A"), QStringLiteral("Wills"));
    AddProject(23, acme, QString(), QStringLiteral("Misc"));
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, "
                                                 "ind_JobID, ind_GridNum) VALUES (1, 1500, 7, 1)")));
    using P = QuickInvoice::SelectedProject;
    struct Case {
        bool jobNumber;
        QList<P> selected;
        std::optional<QString> number;
        QString description;
        QList<int> ids;
    } cases[] = {
        {true, {{21, QStringLiteral("00123")}}, QStringLiteral("123"), QStringLiteral("Acme\u201400123"), {21}},
        {true, {{22, QStringLiteral("12-A")}}, std::nullopt, QStringLiteral("Acme\u201412-A"), {22}},
        {true, {{21, QStringLiteral("00123")}, {22, QStringLiteral("12-A")}}, QStringLiteral("1501"), QStringLiteral("Acme\u201400123/12-A"), {21, 22}},
        {false, {{21, QStringLiteral("00123")}}, QStringLiteral("1501"), QStringLiteral("Acme\u201400123"), {21}},
        {false, {{23, QStringLiteral("")}, {22, QStringLiteral("12-A")}}, QStringLiteral("1501"), QStringLiteral("Acme\u2014/12-A"), {23, 22}},
        {false, {}, std::nullopt, QStringLiteral("Acme"), {}},
        {false, {{99, QStringLiteral("9")}}, std::nullopt, QStringLiteral("Acme\u20149"), {}}, // no such project
    };
    const auto run = Started();
    run->SetClient(acme);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description.toStdString());
        Prefs::BoolPrefs(Prefs::kInvoiceNumberFromJobNumber) = c.jobNumber;
        const QuickInvoice::Proposal proposal = run->LoadProjects(QStringLiteral("Acme"), c.selected);
        EXPECT_EQ(proposal.number, c.number);
        EXPECT_EQ(proposal.description, c.description);
        // As plain vectors: Qt compares two empty lists through a null pointer.
        EXPECT_EQ(std::vector<int>(run->ProjIDArr().begin(), run->ProjIDArr().end()),
                  std::vector<int>(c.ids.begin(), c.ids.end()));
    }
    // A job number already used as an invoice number is not proposed.
    Prefs::BoolPrefs(Prefs::kInvoiceNumberFromJobNumber) = true;
    AddProject(24, acme, QStringLiteral("1500"), QStringLiteral("Old"));
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceTable (in_Date, in_Number, in_Client, "
                                                 "in_Balance, in_HeaderHeight, in_FooterHeight, in_FieldInfo, "
                                                 "in_ColumnInfo) VALUES (38000, 1500, 1, 0, 72, 36, '', '')")));
    EXPECT_EQ(run->LoadProjects(QStringLiteral("Acme"), {{24, QStringLiteral("1500")}}).number, std::nullopt);
    // A client gone from the data file has no projects to choose.
    run->SetClient(999);
    EXPECT_TRUE(run->LoadProjects(QStringLiteral("Acme"), {{21, QStringLiteral("00123")}}).number == std::nullopt);
    EXPECT_TRUE(run->ProjIDArr().isEmpty());
}

// Projects are the chosen client's own, found by its id: two clients of one
// name keep theirs apart, and archived projects are never offered.
TEST_F(QuickInvoiceTest, ProjectsAreListedByClientID)
{
    const int otherAcme = AddClient(QStringLiteral("ACME")); // one name, as names are compared
    AddProject(31, otherAcme, QStringLiteral("3001"), QStringLiteral("Branch"));
    AddProject(32, acme, QStringLiteral("1032"), QStringLiteral("Old audit"), true);
    const auto names = [](int client) {
        QStringList texts;
        for (const auto& row : QuickInvoice::ProjectsOfClient(client))
            texts << row.Text();
        return texts;
    };
    EXPECT_EQ(names(acme), QStringList{QStringLiteral("Audit - 1007")});
    EXPECT_EQ(names(otherAcme), QStringList{QStringLiteral("Branch - 3001")});
    EXPECT_EQ(QuickInvoice::Clients().size(), 3);
}

// The billing period proposed by the preference, on the run's clock.
TEST_F(QuickInvoiceTest, DefaultDatesFollowThePreference)
{
    AddProject(41, baker, QStringLiteral("4001"), QStringLiteral("Empty"));
    Add({.project = Beta, .day = Utilities::DateInteger(QDate(2007, 5, 20)), .hours = 1, .net = 10.0});
    Add({.project = Beta, .day = Utilities::DateInteger(QDate(2007, 3, 2)), .hours = 1, .net = 10.0});
    using P = InvoiceSetup::Period;
    struct Case {
        int choice;
        int weekStart;
        QDate today;
        QList<QuickInvoice::SelectedProject> projects;
        P expected;
    } cases[] = {
        {1, 0, QDate(2025, 1, 15), {}, {QDate(2024, 12, 1), QDate(2024, 12, 31)}},
        {2, 1, QDate(2025, 1, 19), {}, {QDate(2025, 1, 13), QDate(2025, 1, 19)}}, // a Sunday, weeks from Monday
        {4, 0, QDate(2025, 1, 15), {{41, QStringLiteral("4001")}}, {QDate(2025, 1, 15), QDate(2025, 1, 15)}},
        {4, 0, QDate(2025, 1, 15), {}, {QDate(2025, 1, 15), QDate(2025, 1, 15)}},
        {4, 0, QDate(2025, 1, 15), {{Beta, QStringLiteral("2001")}, {41, QStringLiteral("4001")}}, {QDate(2007, 3, 2), QDate(2007, 5, 20)}},
        {9, 0, QDate(2025, 1, 15), {}, {QDate(2025, 1, 15), QDate(2025, 1, 15)}},
    };
    const auto run = Started();
    run->SetClient(baker);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        Prefs::BytePrefs(Prefs::kInvoiceDefaultPeriod) = c.choice;
        Prefs::BytePrefs(Prefs::kInvoiceWeekStart) = c.weekStart;
        today = c.today;
        EXPECT_EQ(run->LoadProjects(QStringLiteral("Baker"), c.projects).datesAgain, c.choice == 4);
        EXPECT_EQ(run->DefaultDates(), c.expected);
    }
}

TEST_F(QuickInvoiceTest, OkWaitsForBothDatesTheNumberAndAProject)
{
    struct Case {
        const char *from, *to, *number;
        int projects;
        bool ok;
    } cases[] = {
        {"1/1/2008", "1/31/2008", "1001", 1, true}, {"", "1/31/2008", "1001", 1, false},
        {"1/1/2008", "", "1001", 1, false},         {"1/1/2008", "1/31/2008", "", 1, false},
        {"1/1/2008", "1/31/2008", "1001", 0, false}, {"soon", "later", "0", 2, true}, // read only at OK
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuickInvoice::OkEnabled(QString::fromLatin1(c.from), QString::fromLatin1(c.to),
                                          QString::fromLatin1(c.number), c.projects),
                  c.ok)
            << c.from << "|" << c.to << "|" << c.number << "|" << c.projects;
}

// OK makes the invoice of the chosen projects, period, number and
// description, dated today, and leaves it to its window.
TEST_F(QuickInvoiceTest, OkMakesTheInvoiceOfTheChoices)
{
    Add({.project = Alpha, .day = kDay, .hours = 2, .net = 300.0});
    Add({.project = Alpha, .day = kDay + 40, .hours = 1, .net = 150.0}); // after the period
    double id = 0;
    {
        const auto run = Started("<Settings checks=\"1001\" Layout=\"Default\"/>");
        ChooseAcmeAudit(*run, acme);
        id = run->RptID();
        EXPECT_EQ(run->MakeInvoice(QStringLiteral("1/1/2008"), QStringLiteral("1/31/2008"), QStringLiteral("1001"),
                                   QStringLiteral("January work")),
                  QuickInvoice::Outcome::Made);
        EXPECT_EQ(run->GetInvoice(), nullptr) << "the window owns it now";
    }
    const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(id));
    ASSERT_TRUE(invoice) << prompter->Messages().join(u'|').toStdString();
    EXPECT_EQ(presenter->opened, 1);
    EXPECT_EQ(invoice->InvoiceNum, 1001);
    EXPECT_EQ(invoice->InvoiceDateNum, Utilities::DateInteger(today));
    EXPECT_EQ(invoice->GetDescription(), QStringLiteral("January work"));
    EXPECT_EQ(invoice->GetInvoiceClient(), QStringLiteral("Acme"));
    EXPECT_EQ(invoice->JobIDs(), QList<int>{Alpha});
    EXPECT_EQ(invoice->FirstDate, Utilities::DateInteger(QDate(2008, 1, 1)));
    EXPECT_EQ(invoice->LastDate, Utilities::DateInteger(QDate(2008, 1, 31)));
    EXPECT_TRUE(invoice->TemplateFile.isEmpty());
    ASSERT_TRUE(invoice->ReportTotals);
    EXPECT_EQ(Cents(invoice->ReportTotals->Net), 30000) << "only the entry of the period";
    modReport::RemoveReportDictEntry(id);

    // An emptied description becomes the client's name.
    {
        const auto run = Started();
        ChooseAcmeAudit(*run, acme);
        id = run->RptID();
        EXPECT_EQ(run->MakeInvoice(QStringLiteral("2/1/2008"), QStringLiteral("3/31/2008"), QStringLiteral("1002"),
                                   QString()),
                  QuickInvoice::Outcome::Made);
    }
    const auto second = std::dynamic_pointer_cast<Invoice>(modReport::Find(id));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetDescription(), QStringLiteral("Acme"));
    modReport::RemoveReportDictEntry(id);

    // A From date after the To date passes the checks; such a period holds
    // nothing to bill.
    const auto run = Started();
    ChooseAcmeAudit(*run, acme);
    EXPECT_EQ(run->MakeInvoice(QStringLiteral("3/31/2008"), QStringLiteral("2/1/2008"), QStringLiteral("1003"),
                               QString()),
              QuickInvoice::Outcome::Made);
    for (const QString& message : prompter->Messages())
        EXPECT_FALSE(message.contains(QStringLiteral("valid"))) << message.toStdString();
    EXPECT_EQ(presenter->opened, 2);
    EXPECT_EQ(run->GetInvoice(), nullptr);
}

// A layout is a template file of the template folder itself; a missing
// one, or a name that leads elsewhere, asks whether to go on with the
// default layout: Yes makes the invoice, No makes nothing.
TEST_F(QuickInvoiceTest, AMissingLayoutAsksForTheDefaultOne)
{
    Add({.project = Alpha, .day = kDay, .hours = 2, .net = 300.0});
    ASSERT_TRUE(TempFolders::WriteAll(templates + QStringLiteral("/Monthly.xml"), "<ReportTemplate/>"));
    ASSERT_TRUE(TempFolders::WriteAll(folders.DataFile(QStringLiteral("Outside.xml")), "<ReportTemplate/>"));
    ASSERT_TRUE(QFile::link(folders.DataFile(QStringLiteral("Outside.xml")), templates + QStringLiteral("/Link.xml")));
    struct Case {
        const char* layout;
        bool asked;
        bool yes;
        bool templateUsed;
    } cases[] = {
        {"Monthly", false, false, true},  {"default", false, false, false}, {"Gone", true, true, false},
        {"Gone", true, false, false},     {"../Outside", true, true, false}, {"Link", true, false, false},
    };
    int number = 1001;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto asked = prompter->Log().size();
        if (c.asked)
            prompter->AnswerBool(c.yes);
        const auto run = Started(QByteArray("<Settings checks=\"1001\" Layout=\"") + c.layout + "\"/>");
        ChooseAcmeAudit(*run, acme);
        const int id = run->RptID();
        const auto outcome = run->MakeInvoice(QStringLiteral("1/1/2008"), QStringLiteral("1/31/2008"),
                                              QString::number(number++), QString());
        const bool made = !c.asked || c.yes;
        EXPECT_EQ(outcome, made ? QuickInvoice::Outcome::Made : QuickInvoice::Outcome::Ended);
        ASSERT_EQ(prompter->Log().size() - asked, c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(prompter->Log().back().message, QStringLiteral("Warning"));
        }
        const auto invoice = std::dynamic_pointer_cast<Invoice>(modReport::Find(id));
        ASSERT_EQ(invoice != nullptr, made);
        if (invoice) {
            EXPECT_EQ(invoice->TemplateFile.isEmpty(), !c.templateUsed);
            modReport::RemoveReportDictEntry(id);
        }
    }
}

// Every way OK ends without an invoice leaves the registry as it was; a
// date, a number or a client that is wrong brings the dialog back with the
// invoice still there.
TEST_F(QuickInvoiceTest, OkWithoutAnInvoiceLeavesNothingBehind)
{
    Add({.project = Alpha, .day = kDay, .hours = 2, .net = 300.0});
    ASSERT_TRUE(invoices->Execute(QStringLiteral("INSERT INTO InvoiceDataTable (ind_EntryID, ind_InvoiceNum, "
                                                 "ind_JobID, ind_GridNum) VALUES (1, 1500, 7, 1)")));
    const QString used = QStringLiteral("You have entries in your invoice database with the invoice number 1500. "
                                        "Please enter a different invoice number.");
    const QString whole = QStringLiteral("The invoice number must be a whole number from 1 to 2147483647.");
    struct Case {
        const char* from;
        const char* number;
        QuickInvoice::Outcome outcome;
        QString told;
    } cases[] = {
        {"1/1/2008", "1500", QuickInvoice::Outcome::NumberAgain, used},
        {"1/1/2008", "0", QuickInvoice::Outcome::NumberAgain, whole},
        {"1/1/2008", "-7", QuickInvoice::Outcome::NumberAgain, whole},
        {"2/30/2008", "1001", QuickInvoice::Outcome::ShowAgain, QStringLiteral("Please enter a valid \"from\" date.")},
        // Nothing of the period to bill: the invoice says so itself.
        {"1/1/2008", "1001", QuickInvoice::Outcome::Made, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto run = Started(c.outcome == QuickInvoice::Outcome::Made ? "<Settings checks=\"01\"/>"
                                                                          : "<Settings checks=\"1001\"/>");
        ChooseAcmeAudit(*run, acme);
        EXPECT_EQ(run->MakeInvoice(QString::fromLatin1(c.from), QStringLiteral("1/31/2008"),
                                   QString::fromLatin1(c.number), QString()),
                  c.outcome);
        if (!c.told.isEmpty()) {
            EXPECT_EQ(prompter->Messages().last(), c.told);
        }
        EXPECT_EQ(run->GetInvoice() != nullptr, c.outcome == QuickInvoice::Outcome::ShowAgain ||
                                                    c.outcome == QuickInvoice::Outcome::NumberAgain);
    }
    EXPECT_EQ(presenter->opened, 0);

    // The client deleted meanwhile: told, and the user may choose another.
    {
        const auto run = Started();
        const int gone = AddClient(QStringLiteral("Gone"));
        run->SetClient(gone);
        Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = ?"), {gone});
        EXPECT_EQ(run->MakeInvoice(QStringLiteral("1/1/2008"), QStringLiteral("1/31/2008"), QStringLiteral("1001"),
                                   QString()),
                  QuickInvoice::Outcome::ShowAgain);
        EXPECT_TRUE(prompter->Messages().last().contains(QStringLiteral("can no longer be found")));
        EXPECT_TRUE(run->GetInvoice());
    }
    // The invoice gone from the registry: told, nothing made.
    {
        const auto run = Started();
        ChooseAcmeAudit(*run, acme);
        modReport::RemoveReportDictEntry(run->RptID());
        EXPECT_EQ(run->MakeInvoice(QStringLiteral("1/1/2008"), QStringLiteral("1/31/2008"), QStringLiteral("1001"),
                                   QString()),
                  QuickInvoice::Outcome::Ended);
        EXPECT_EQ(prompter->Messages().last(), QStringLiteral("There is a problem generating the invoice."));
    }
    // Cancel, and a run that simply ends.
    {
        const auto run = Started();
        run->Cancel();
        EXPECT_EQ(run->GetInvoice(), nullptr);
        const auto another = Started();
        EXPECT_TRUE(another->GetInvoice());
    }
    EXPECT_EQ(presenter->opened, 0);
}
