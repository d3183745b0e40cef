// The project editor's decisions without its window: the fields of a
// project, the project OK builds, job numbers and the close checks, over a
// real data file.
#include "ListsTestFile.h"

#include "core/AppConstants.h"
#include "core/HoursAndMoney.h"
#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "lists/ProjEditForm.h"

namespace {

// Acme starts with Audit, Old and Tax, Beta with Plan, and ID 2 is free. The expected refusals in
// the close checks depend on exactly these names, job numbers and owners.
class ProjEditFormTest : public ListsTestFile {
protected:
    ProjEditFormTest()
    {
        acme = AddClient(QStringLiteral("Acme"));
        beta = AddClient(QStringLiteral("Beta"));
        AddProject(1, acme, QStringLiteral("J1"), QStringLiteral("Audit"));
        AddProject(3, beta, QStringLiteral("J3"), QStringLiteral("Plan"));
        AddProject(4, acme, QStringLiteral("J4"), QStringLiteral("Old"), true);
        AddProject(5, acme, QStringLiteral("J5"), QStringLiteral("Tax"));
    }

    // The stored project of the id, read as the application reads it.
    std::shared_ptr<ProjectListing> Stored(int id) const
    {
        // Gives null when the ID is not found or the item is of another type; the tests use the
        // result without checking it.
        return std::dynamic_pointer_cast<ProjectListing>(
            QMDFiles::Instance()->FindItemByID(ListKind::Projects, id));
    }

    int acme = 0;
    int beta = 0;
};

} // namespace

TEST_F(ProjEditFormTest, UntouchedStoredProjectComesBackWithEveryValue)
{
    // Mode 2 makes the project's own rate count. The two settings after it would alter how money
    // is displayed, yet the editor's text must come out as "1250.50" and "1500", without a
    // separator and with the cents kept.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    Prefs::BoolPrefs(Prefs::kShowCents) = false;
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    for (const bool archived : {false, true}) {
        // Built in memory with ID 7 and never saved here, so what the result holds can only come
        // from this object by way of the form.
        ProjectListing stored(db, 7, acme, QStringLiteral("Review"), QStringLiteral("J7"),
                              QStringLiteral("/no/such/Launcher.app"), QStringLiteral("custom"), 1500, 1250.5);
        stored.Exclude = true;
        stored.ExternalReference = QStringLiteral("EXT-9");
        stored.LastDate = 40123;
        // The outer blanks and the line break are there on purpose: these two texts must survive a
        // load and a build unchanged, unlike the name, which is trimmed.
        stored.PONum = QStringLiteral(" PO 1 ");
        stored.Description = QStringLiteral(" line one\nline two ");
        stored.Archive(archived);

        // The name passed in serves new projects only; with a stored project the form loads
        // "Review" instead.
        ProjEditForm form(&stored, acme, QStringLiteral("ignored"));
        const ProjEditFields fields = form.Load();
        EXPECT_EQ(fields.name, QStringLiteral("Review"));
        EXPECT_EQ(fields.rate, QStringLiteral("1250.50"));
        EXPECT_EQ(fields.estimate, QStringLiteral("1500"));
        EXPECT_TRUE(form.OKEnabled(fields));

        // Nothing is edited between Load and MakeResult. A value that gets lost on the way would
        // be wiped from the project whenever a user opens the editor and just presses OK.
        const auto result = form.MakeResult(fields);
        EXPECT_EQ(result->GetID(), 7);
        EXPECT_EQ(result->client, acme);
        EXPECT_EQ(result->Name(), QStringLiteral("Review"));
        EXPECT_EQ(result->JobNum(), QStringLiteral("J7"));
        EXPECT_DOUBLE_EQ(result->ProjBillRate, 1250.5);
        EXPECT_DOUBLE_EQ(result->Estimate(), 1500);
        EXPECT_EQ(result->customData, QStringLiteral("custom"));
        EXPECT_EQ(result->PONum, QStringLiteral(" PO 1 "));
        EXPECT_EQ(result->Description, QStringLiteral(" line one\nline two "));
        EXPECT_EQ(result->Launcher(), QStringLiteral("/no/such/Launcher.app"));
        EXPECT_TRUE(result->Exclude);
        EXPECT_EQ(result->ExternalReference, QStringLiteral("EXT-9"));
        EXPECT_DOUBLE_EQ(result->LastDate, 40123);
        EXPECT_EQ(result->Archive(), archived);
        // The project must not be reported as a duplicate of itself.
        EXPECT_TRUE(form.CloseProblem(*result).isEmpty());
    }
}

TEST_F(ProjEditFormTest, FieldsBecomeTheProject)
{
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    // A null listing means a new project, and here the third argument does fill the name field.
    ProjEditForm form(nullptr, acme, QStringLiteral("Draft"));
    ProjEditFields fields = form.Load();
    EXPECT_EQ(fields.name, QStringLiteral("Draft"));
    EXPECT_FALSE(form.OKEnabled(fields)) << "no job number, no rate";
    fields.name = QStringLiteral("  Survey ");
    fields.jobNum = QStringLiteral(" J9 ");
    // A rate of "0" is an entry and lets OK through, whereas the empty rate above held it back.
    fields.rate = QStringLiteral("0");
    fields.estimate = QStringLiteral(" 1200 ");
    fields.custom = QStringLiteral(" c ");
    fields.poNum = QStringLiteral(" p ");
    fields.description = QStringLiteral(" d ");
    EXPECT_TRUE(form.OKEnabled(fields));
    EXPECT_TRUE(form.SetLaunchItem(QStringLiteral("/Apps/Editor.app")).isEmpty());

    const auto result = form.MakeResult(fields);
    // The result carries the placeholder ID until it is saved; only then can Stored find it under
    // a real one.
    EXPECT_EQ(result->GetID(), ProjectListing::kNewProjectID);
    EXPECT_EQ(result->client, acme);
    EXPECT_EQ(result->Name(), QStringLiteral("Survey"));
    EXPECT_EQ(result->JobNum(), QStringLiteral("J9"));
    EXPECT_DOUBLE_EQ(result->ProjBillRate, 0);
    EXPECT_DOUBLE_EQ(result->Estimate(), 1200);
    // The custom text loses its outer blanks, while the PO number and the description below keep
    // theirs.
    EXPECT_EQ(result->customData, QStringLiteral("c"));
    EXPECT_EQ(result->PONum, QStringLiteral(" p "));
    EXPECT_EQ(result->Description, QStringLiteral(" d "));
    EXPECT_EQ(result->Launcher(), QStringLiteral("/Apps/Editor.app"));
    EXPECT_FALSE(result->Exclude);
    EXPECT_TRUE(form.CloseProblem(*result).isEmpty());
    ASSERT_TRUE(result->Save());
    EXPECT_EQ(Stored(result->GetID())->Name(), QStringLiteral("Survey"));

    // A stored rate typed over with 0 is 0; None drops the launch item.
    ProjectListing rated(db, 8, acme, QStringLiteral("Rated"), QStringLiteral("J8"), QStringLiteral("/a"), {}, 0, 80);
    // The stored rate is 80 and the launch item "/a", so a result that still shows either one
    // would mean the edit was not taken over.
    ProjEditForm edit(&rated, acme, {});
    fields = edit.Load();
    EXPECT_EQ(fields.rate, QStringLiteral("80.00"));
    fields.rate = QStringLiteral("0");
    EXPECT_TRUE(edit.SetLaunchItem({}).isEmpty());
    const auto zero = edit.MakeResult(fields);
    EXPECT_DOUBLE_EQ(zero->ProjBillRate, 0);
    EXPECT_TRUE(zero->Launcher().isEmpty());

    // Without rates by project the rate field counts for nothing.
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 1;
    // In mode 1 an empty rate neither blocks OK nor overwrites the stored value: the result keeps
    // 80, not the 0 typed before. Otherwise saving in this mode would erase the rate.
    fields.rate.clear();
    EXPECT_TRUE(edit.OKEnabled(fields));
    EXPECT_DOUBLE_EQ(edit.MakeResult(fields)->ProjBillRate, 80);
}

TEST_F(ProjEditFormTest, RateAndEstimateAreReadWholeOrRefused)
{
    // The grouping comma and the decimal point of "1,234.5" depend on the locale, so it is pinned
    // before any amount is read.
    PinnedLocale locale("en_US");
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    ProjEditForm form(nullptr, acme, QStringLiteral("Survey"));
    ProjEditFields fields = form.Load();
    fields.jobNum = QStringLiteral("J9");
    // Holds digits that a lenient reader could pick out as 25 or 0.5. The form has to refuse the
    // whole text and quote it back.
    fields.rate = QStringLiteral("abc25x0.5");
    fields.estimate = QStringLiteral("1,234.5");
    EXPECT_TRUE(form.AmountProblem(fields).startsWith(QStringLiteral("\u201C" "abc25x0.5\u201D is not an amount.")));
    // The currency symbol set above is accepted in front of the amount, so "$0.25" reads as 0.25.
    fields.rate = QStringLiteral("$0.25");
    EXPECT_EQ(form.AmountProblem(fields), QString());
    const auto result = form.MakeResult(fields);
    EXPECT_DOUBLE_EQ(result->ProjBillRate, 0.25);
    EXPECT_DOUBLE_EQ(result->Estimate(), 1234.5);
    // Decimals appear only when there is a fraction: 1234.5 gives "1234.50", but 1500 gives
    // "1500".
    EXPECT_EQ(ProjEditForm::FormatWhole(result->Estimate()), QStringLiteral("1234.50"));
    EXPECT_EQ(ProjEditForm::FormatWhole(1500), QStringLiteral("1500"));
    fields.estimate = QStringLiteral("12x5");
    // The rate is valid by now, so the problem has to name the estimate, letting the user know
    // which field to correct.
    EXPECT_TRUE(form.AmountProblem(fields).contains(QStringLiteral("estimate")));
}

TEST_F(ProjEditFormTest, AutomaticJobNumberIsDrawnOnceForANewProjectOnly)
{
    Prefs::BytePrefs(Prefs::kJobNumbering) = 1;
    // The last number is 41 and the next, 42, is taken by the project added below, so the draw has
    // to skip to 43.
    Prefs::DoublePrefs(Prefs::kLastJobNumber) = 41;
    AddProject(9, beta, QStringLiteral("42"), QStringLiteral("Taken"));

    ProjEditForm form(nullptr, acme, QStringLiteral("Audit"));
    ProjEditFields fields = form.Load();
    EXPECT_TRUE(form.OKEnabled(fields)) << "no job number to type";
    EXPECT_FALSE(form.Rows().jobNumber);
    // The first build draws 43 and is then refused for its name. The form must hold on to that
    // number, or each further attempt would use up another one.
    const auto refused = form.MakeResult(fields);
    EXPECT_EQ(refused->JobNum(), QStringLiteral("43"));
    EXPECT_FALSE(form.CloseProblem(*refused).isEmpty()) << "Audit is taken";
    fields.name = QStringLiteral("Audit 2");
    EXPECT_EQ(form.MakeResult(fields)->JobNum(), QStringLiteral("43"));
    // Two builds have moved the counter once, from 41 to 43.
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 43);

    // A stored project keeps its number, shown read-only, and draws none.
    const auto stored = Stored(5);
    ProjEditForm edit(stored.get(), acme, {});
    EXPECT_TRUE(edit.Rows().jobNumber);
    EXPECT_TRUE(edit.Rows().jobNumberReadOnly);
    fields = edit.Load();
    // Text in the read-only field must have no effect: the result keeps J5 and the counter stays
    // at 43.
    fields.jobNum = QStringLiteral("typed");
    EXPECT_EQ(edit.MakeResult(fields)->JobNum(), QStringLiteral("J5"));
    EXPECT_DOUBLE_EQ(Prefs::DoublePrefs(Prefs::kLastJobNumber), 43);
}

TEST_F(ProjEditFormTest, CloseChecks)
{
    // Names are compared within one client, so "Audit" is free for Beta but not for Acme. Job
    // numbers are compared across clients, so " j1 " is refused for Beta although Acme owns J1.
    // The messages quote the trimmed text in the case it was typed, with the full stop inside the
    // quotation marks.
    struct Case {
        int storedID; // 0: a new project
        const char* name;
        const char* jobNum;
        int client;   // 0: acme, 1: beta
        bool legal;
        const char* problem;
    } cases[] = {
        {0, "", "J9", 0, false, "You must provide a project name."},
        {0, "   ", "J9", 0, true, "You must provide a matter name."},
        {0, "New", "", 0, false, "You must assign a job number."},
        {0, " audit ", "J9", 0, false, "You already have a project listing named \"audit.\""},
        {0, "Audit", "J9", 1, false, ""},
        {0, "New", " j1 ", 1, false, "You already have a project listing with a job number of \"j1.\""},
        {0, "New", "J4", 0, false, "You already have a project listing with a job number of \"J4.\""},
        {1, "Audit", "J1", 0, false, ""},
        {1, "Audit", "J3", 0, false, "You already have a project listing with a job number of \"J3.\""},
        {5, "AUDIT", "J5", 0, true, "You already have a matter listing named \"AUDIT.\""},
        {3, "Audit", "J3", 1, false, ""},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that the wording of one case cannot carry over into the next.
        Prefs::BoolPrefs(Prefs::kLegalTerms) = c.legal;
        const auto stored = c.storedID ? Stored(c.storedID) : nullptr;
        ProjEditForm form(stored.get(), c.client ? beta : acme, {});
        ProjEditFields fields = form.Load();
        // Only the name and job number are replaced after Load; the other fields keep what the
        // form gave them.
        fields.name = QString::fromLatin1(c.name);
        fields.jobNum = QString::fromLatin1(c.jobNum);
        // The checks see the built project and not the raw fields, which is why a name of three
        // blanks counts as missing.
        const auto result = form.MakeResult(fields);
        EXPECT_EQ(form.CloseProblem(*result), QString::fromLatin1(c.problem))
            << c.storedID << " " << c.name << " " << c.jobNum;
    }
}

TEST_F(ProjEditFormTest, RowsFollowThePreferences)
{
    Prefs::BoolPrefs(Prefs::kPromptForEstimate) = true;
    Prefs::BoolPrefs(Prefs::kPromptForPONumber) = true;
    Prefs::StringPrefs(Prefs::kPONumberTerm) = QStringLiteral("PO #");
    // The prompt for this field is not switched on here, so the row stays hidden although its
    // label is already filled in.
    Prefs::StringPrefs(Prefs::kUserFieldPrompt) = QStringLiteral("Matter type");
    ProjEditForm form(nullptr, acme, {});
    const ProjEditRows rows = form.Rows();
    EXPECT_TRUE(rows.jobNumber);
    EXPECT_FALSE(rows.jobNumberReadOnly);
    EXPECT_FALSE(rows.rate);
    EXPECT_TRUE(rows.estimate);
    EXPECT_TRUE(rows.poNumber);
    EXPECT_FALSE(rows.custom);
    EXPECT_EQ(rows.poLabel, QStringLiteral("PO #"));
    EXPECT_EQ(rows.customLabel, QStringLiteral("Matter type"));
    EXPECT_EQ(form.ClientName(), QStringLiteral("Acme"));
    // An unknown client ID gives an empty name rather than a failure.
    EXPECT_EQ(ProjEditForm(nullptr, 999, {}).ClientName(), QString());
}

TEST_F(ProjEditFormTest, LaunchItemNamesUpTo31Characters)
{
    ProjectListing stored(db, 7, acme, QStringLiteral("Review"), QStringLiteral("J7"), QStringLiteral("/kept"), {}, 0,
                          0);
    ProjEditForm form(&stored, acme, {});
    // Only the last part of the path counts: 31 characters pass and 32 do not, although "/docs/"
    // makes both paths longer.
    const QString ok = QStringLiteral("/docs/") + QString(31, QLatin1Char('a'));
    const QString tooLong = QStringLiteral("/docs/") + QString(32, QLatin1Char('b'));
    EXPECT_EQ(form.SetLaunchItem(tooLong),
              AppConstants::kApplicationName() +
                  QStringLiteral(" cannot save references for files with names longer than 31 characters. Please "
                                 "try again with a shorter file name."));
    // A refused path leaves the previous launch item in place.
    EXPECT_EQ(form.LaunchItem(), QStringLiteral("/kept"));
    EXPECT_TRUE(form.SetLaunchItem(ok).isEmpty());
    EXPECT_EQ(form.MakeResult(form.Load())->Launcher(), ok);
}

TEST_F(ProjEditFormTest, TextRules)
{
    Prefs::BoolPrefs(Prefs::kThousandsSeparator) = true;
    Prefs::BoolPrefs(Prefs::kShowCents) = false;
    EXPECT_EQ(ProjEditForm::FormatAmount(1500), QStringLiteral("1500.00"));
    // Halves round away from zero. The double nearest to -2.005 lies slightly closer to zero, so
    // plain two-decimal printing would give "-2.00".
    EXPECT_EQ(ProjEditForm::FormatAmount(-2.005), QStringLiteral("-2.01"));
    // What FormatAmount writes, ReadAmount must read back, or leaving and saving a field would
    // change its value.
    EXPECT_EQ(ProjEditForm::ReadAmount(ProjEditForm::FormatAmount(125.5)), std::optional<double>(125.5));
    // Empty text reads as 0; a missing value is kept for text that is no amount.
    EXPECT_EQ(ProjEditForm::ReadAmount(QString()), std::optional<double>(0));

    // A "\r\n" pair counts as one break and yields one blank, not two.
    EXPECT_EQ(ProjEditForm::OneLineDrop(QStringLiteral("a\r\nb\nc\rd")), QStringLiteral("a b c d"));
    EXPECT_EQ(ProjEditForm::OneLineDrop(QString(255, QLatin1Char('x')))->size(), 255);
    // At 256 characters the drop is turned down as a whole, with no value returned, rather than
    // cut to 255.
    EXPECT_FALSE(ProjEditForm::OneLineDrop(QString(256, QLatin1Char('x'))));

    // Only digits are taken, so a point, a minus sign and a letter each fail; empty text passes.
    for (const auto& [text, takes] : {std::pair{"1500", true}, {"", true}, {"12.5", false}, {"-5", false},
                                      {"1a", false}})
        EXPECT_EQ(ProjEditForm::EstimateTakes(QString::fromLatin1(text)), takes) << text;

    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    // The replaced word keeps its case: "Project" becomes "Matter", while "project" within the
    // longer label becomes "matter".
    EXPECT_EQ(ProjEditForm::LabelText(QStringLiteral("Project name:"), 1), QStringLiteral("Matter name:"));
    EXPECT_EQ(ProjEditForm::LabelText(QStringLiteral("File to launch when starting timer for this project"), 0),
              QStringLiteral("File to launch when starting timer for this matter"));
    EXPECT_EQ(ProjEditForm::Title(), QStringLiteral("Matter info"));
    Prefs::BoolPrefs(Prefs::kLegalTerms) = false;
    // Without legal terms the label comes back unchanged.
    EXPECT_EQ(ProjEditForm::LabelText(QStringLiteral("Job number:"), 0), QStringLiteral("Job number:"));
}
