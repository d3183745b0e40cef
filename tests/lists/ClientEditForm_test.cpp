// The client and markup editor's decisions over a real data file: what the
// fields show, the records OK builds, the close checks and "Get address".
#include "ListsTestFile.h"

#include "core/PinnedLocale.h"
#include "core/Prefs.h"
#include "core/PrefsIndex.h"
#include "lists/ClientEditForm.h"


using F = ClientEditForm::Field;

namespace {

class ClientEditFormTest : public ListsTestFile {
protected:
    ClientEditFormTest()
    {
        acme = save(QStringLiteral("Acme"), QStringLiteral("AC"));
        beta = save(QStringLiteral("beta"), QStringLiteral("B1"));
        MarkupItem rush(QStringLiteral("Rush"), 10);
        EXPECT_TRUE(rush.Save());
        rushID = rush.GetID();
    }

    int save(const QString& name, const QString& code) const
    {
        ClientListing client(db, name, code);
        EXPECT_TRUE(client.Save());
        return client.GetID();
    }

    std::shared_ptr<ClientListing> stored(int id)
    {
        return std::dynamic_pointer_cast<ClientListing>(files.FindItemByID(ListKind::Clients, id));
    }

    static constexpr ClientEditForm::Rows kAllRows{true, true, true};
    int acme = 0;
    int beta = 0;
    int rushID = 0;
};

} // namespace

TEST_F(ClientEditFormTest, StoredClientComesBackAsOpenedWithWhatTheEditorDoesNotShow)
{
    Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 1250.5, cl_Exclude = 1, cl_ExtrnRef = 'EXT-7', "
                        "cl_Calendar = 'Work', cl_Contact = 'Jane Roe', cl_Company = '' WHERE cl_ID = ?"),
         {beta});
    const auto client = stored(beta);
    ASSERT_NE(client, nullptr);
    // Whatever the money display, the rate field reads back what it shows.
    for (const auto& [cents, grouping] : {std::pair{false, false}, {true, true}, {false, true}}) {
        SCOPED_TRACE(QStringLiteral("cents %1 grouping %2").arg(cents).arg(grouping).toStdString());
        Prefs::BoolPrefs(Prefs::kShowCents) = cents;
        Prefs::BoolPrefs(Prefs::kThousandsSeparator) = grouping;
        const ClientEditForm form(client.get(), QStringLiteral("ignored"), kAllRows);
        const ClientEditForm::Texts shown = form.Opening();
        EXPECT_EQ(shown[F::Name], QStringLiteral("beta"));
        EXPECT_EQ(shown[F::Company], QStringLiteral("beta")); // an empty company shows the name
        EXPECT_EQ(shown.rate, QStringLiteral("1250.50"));
        const auto result = form.BuildClient(shown);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetID(), beta);
        EXPECT_EQ(result->BillRate, 1250.5);
        EXPECT_TRUE(result->Exclude);
        EXPECT_EQ(result->ExternalReference, QStringLiteral("EXT-7"));
        // The calendar row offers nothing to choose: the stored one stays.
        EXPECT_EQ(result->iCalCalendar, QStringLiteral("Work"));
        EXPECT_EQ(result->Contact, QStringLiteral("Jane Roe"));
        EXPECT_EQ(result->Company, QStringLiteral("beta"));
        EXPECT_EQ(ClientEditForm::CloseProblem(*result), QString());
    }
    EXPECT_EQ(client->Company, QString()); // the record handed in is untouched
}

TEST_F(ClientEditFormTest, ResultTakesTheFieldsTrimmedAndHiddenRowsKeepTheirValues)
{
    Exec(QStringLiteral("UPDATE ClientTable SET cl_BillRate = 90 WHERE cl_ID = ?"), {acme});
    const auto client = stored(acme);
    const ClientEditForm form(client.get(), {}, ClientEditForm::Rows{});
    ClientEditForm::Texts t = form.Opening();
    EXPECT_EQ(t.rate, QString()); // rate row hidden: nothing shown
    for (int i = 0; i < F::kFieldCount; ++i)
        t.fields.at(i) = QStringLiteral("  v%1  ").arg(i);
    t[F::Company] = QStringLiteral("   ");
    t.rate = QStringLiteral("12");
    t.calendar = QStringLiteral("Home");
    const auto result = form.BuildClient(t);
    EXPECT_EQ(result->Name(), QStringLiteral("v0"));
    EXPECT_EQ(result->Code, QStringLiteral("v1")); // read although its row is hidden
    EXPECT_EQ(result->Company, QStringLiteral("v0"));
    EXPECT_EQ(result->Contact, QStringLiteral("v2"));
    EXPECT_EQ(result->Address2, QStringLiteral("v5"));
    EXPECT_EQ(result->Zip, QStringLiteral("v8"));
    EXPECT_EQ(result->Email, QStringLiteral("v11"));
    EXPECT_EQ(result->BillRate, 90);
    EXPECT_EQ(result->iCalCalendar, QString());
    EXPECT_EQ(form.BuildMarkup(t), nullptr);
}

TEST_F(ClientEditFormTest, NewClientStartsFromTheNameGiven)
{
    const ClientEditForm form(nullptr, QStringLiteral("Gamma"), kAllRows);
    EXPECT_EQ(form.Title(), QStringLiteral("Client Info"));
    ClientEditForm::Texts t = form.Opening();
    EXPECT_EQ(t[F::Name], QStringLiteral("Gamma"));
    EXPECT_EQ(t.rate, QStringLiteral("0.00"));
    t[F::Code] = QStringLiteral("G1");
    t.rate = QStringLiteral("1,250.75");
    const auto result = form.BuildClient(t);
    EXPECT_EQ(result->GetID(), 0);
    EXPECT_FALSE(result->Exclude);
    EXPECT_EQ(result->Company, QStringLiteral("Gamma"));
    EXPECT_EQ(result->BillRate, 1250.75);
}

TEST_F(ClientEditFormTest, MarkupComesBackWithItsIdAndHiddenFlag)
{
    struct Case {
        double percent;
        const char* shown;
    } cases[] = {{10, "10.0"}, {12.25, "12.25"}, {0.5, ".5"}, {-0.5, "-.5"}, {150, "150.0"}};
    for (const Case& c : cases) {
        MarkupItem item(QStringLiteral("Rush"), c.percent);
        item.AssignID(rushID);
        item.Exclude = true;
        const ClientEditForm form(&item, QStringLiteral("ignored"));
        EXPECT_EQ(form.Title(), QStringLiteral("Edit Markup Entry"));
        const ClientEditForm::Texts t = form.Opening();
        EXPECT_EQ(t[F::Code], QString::fromLatin1(c.shown));
        const auto result = form.BuildMarkup(t);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->GetID(), rushID);
        EXPECT_TRUE(result->Exclude);
        EXPECT_EQ(result->Percent, c.percent);
        EXPECT_EQ(ClientEditForm::CloseProblem(*result), QString());
    }
    const ClientEditForm fresh(nullptr, QStringLiteral("Late fee"));
    EXPECT_EQ(fresh.Title(), QStringLiteral("New Markup Item"));
    ClientEditForm::Texts t = fresh.Opening();
    EXPECT_EQ(t[F::Name], QStringLiteral("Late fee"));
    EXPECT_EQ(t[F::Code], QString());
    EXPECT_FALSE(fresh.CanPressOK(t));
    t[F::Code] = QStringLiteral("5");
    EXPECT_TRUE(fresh.CanPressOK(t));
    const auto result = fresh.BuildMarkup(t);
    EXPECT_EQ(result->GetID(), 0);
    EXPECT_EQ(result->Percent, 5);
    EXPECT_EQ(fresh.BuildClient(t), nullptr);
}

TEST_F(ClientEditFormTest, ANamePastedWithACombiningAccentIsTheNameTypedWithItsLetter)
{
    save(QStringLiteral("Chlo\u00E9 Martin"), QStringLiteral("CM"));
    const ClientEditForm form(nullptr, {}, ClientEditForm::Rows{});
    ClientEditForm::Texts t = form.Opening();
    for (const QString& name : {QStringLiteral("Chloe\u0301 Martin"), QStringLiteral("CHLOE\u0301 MARTIN")}) {
        t[F::Name] = name;
        t[F::Code] = QStringLiteral("CM2");
        EXPECT_EQ(ClientEditForm::CloseProblem(*form.BuildClient(t)),
                  QStringLiteral("You already have a client listing for \"") + name + QLatin1Char('"'));
    }
}

TEST_F(ClientEditFormTest, CloseChecksCompareTrimmedNamesIgnoringCase)
{
    struct Case {
        bool requireCodes;
        int id;
        const char* name;
        const char* code;
        QString told;
    } cases[] = {
        {false, 0, "   ", "X", QStringLiteral("You must enter a client name.")},
        {false, 0, " acme ", "X", QStringLiteral("You already have a client listing for \"acme\"")},
        {false, beta, "ACME", "B1", QStringLiteral("You already have a client listing for \"ACME\"")},
        {false, beta, " BETA ", "B1", {}}, // its own name
        {false, 0, "Gamma", "ac", {}},     // codes neither required nor compared
        {true, 0, "Gamma", " ", QStringLiteral("You must enter a client code.")},
        {true, 0, "Gamma", " ac ", QStringLiteral("You already have a client listing using \"ac\" for its client code.")},
        {true, beta, "beta", "b1", {}}, // its own code
        {true, 0, "O'Brien", "OB", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::BoolPrefs(Prefs::kRequireClientCodes) = c.requireCodes;
        const auto opened = c.id ? stored(c.id) : nullptr;
        const ClientEditForm form(opened.get(), {}, ClientEditForm::Rows{});
        ClientEditForm::Texts t = form.Opening();
        t[F::Name] = QString::fromLatin1(c.name);
        t[F::Code] = QString::fromLatin1(c.code);
        EXPECT_EQ(ClientEditForm::CloseProblem(*form.BuildClient(t)), c.told);
    }
    struct MarkupCase {
        int id;
        const char* name;
        QString told;
    } markups[] = {
        {0, " ", QStringLiteral("You must enter a name.")},
        {0, "rush ", QStringLiteral("You already have a markup listing for \"rush\"")},
        {rushID, "RUSH", {}},
    };
    for (const MarkupCase& c : markups) {
        MarkupItem item(QStringLiteral("Rush"), 10);
        item.AssignID(c.id);
        const ClientEditForm form(c.id ? &item : nullptr, {});
        ClientEditForm::Texts t = form.Opening();
        t[F::Name] = QString::fromLatin1(c.name);
        t[F::Code] = QStringLiteral("10");
        EXPECT_EQ(ClientEditForm::CloseProblem(*form.BuildMarkup(t)), c.told) << c.name;
    }
}

TEST_F(ClientEditFormTest, OKNeedsTheNameAndEachShownCodeAndRate)
{
    struct Case {
        ClientEditForm::Rows rows;
        const char* name;
        const char* code;
        const char* rate;
        bool ok;
    } cases[] = {
        {{}, "A", "", "", true},
        {{}, "", "C", "1", false},
        {{}, " ", "", "", true}, // a blank counts
        {{true, false, false}, "A", "", "", false},
        {{true, false, false}, "A", "C", "", true},
        {{false, true, false}, "A", "", "", false},
        {{true, true, false}, "A", "C", "1", true},
    };
    for (const Case& c : cases) {
        const ClientEditForm form(nullptr, {}, c.rows);
        ClientEditForm::Texts t;
        t[F::Name] = QString::fromLatin1(c.name);
        t[F::Code] = QString::fromLatin1(c.code);
        t.rate = QString::fromLatin1(c.rate);
        EXPECT_EQ(form.CanPressOK(t), c.ok) << c.name << "|" << c.code << "|" << c.rate;
    }
}

TEST_F(ClientEditFormTest, AShownRateIsReadWholeOrRefused)
{
    PinnedLocale locale("en_US");
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    const ClientEditForm form(nullptr, QStringLiteral("Zeta"), kAllRows);
    ClientEditForm::Texts t = form.Opening();
    t[F::Code] = QStringLiteral("Z");
    t.rate = QStringLiteral("12x5.5");
    EXPECT_TRUE(form.RateProblem(t).startsWith(QStringLiteral("\u201C12x5.5\u201D is not an amount.")));
    t.rate = QStringLiteral("$1,250.75");
    EXPECT_EQ(form.RateProblem(t), QString());
    EXPECT_DOUBLE_EQ(form.BuildClient(t)->BillRate, 1250.75);
    // A hidden rate row has no rate to refuse.
    const ClientEditForm hidden(nullptr, QStringLiteral("Zeta"), ClientEditForm::Rows{true, false, true});
    t.rate = QStringLiteral("abc");
    EXPECT_EQ(hidden.RateProblem(t), QString());
}

TEST_F(ClientEditFormTest, GetAddressFillsTheContactAndOnlyEmptyNameCodeAndRate)
{
    ClientListing picked(db, QStringLiteral("Roe Holdings"), QStringLiteral("RH"));
    picked.BillRate = 75;
    picked.Contact = QStringLiteral("Jane Roe");
    picked.Address1 = QStringLiteral("1 Main St");
    picked.City = QStringLiteral("Köln");
    picked.Telephone = QStringLiteral("555");
    picked.Email = QStringLiteral("jane@roe.example");

    const ClientEditForm form(stored(beta).get(), {}, kAllRows);
    ClientEditForm::Texts filled = form.Opening();
    filled[F::Address2] = QStringLiteral("old line");
    form.TakeAddress(filled, picked);
    EXPECT_EQ(filled[F::Name], QStringLiteral("beta"));
    EXPECT_EQ(filled[F::Code], QStringLiteral("B1"));
    EXPECT_EQ(filled.rate, QStringLiteral("0.00"));
    EXPECT_EQ(filled[F::Contact], QStringLiteral("Jane Roe"));
    EXPECT_EQ(filled[F::Company], QStringLiteral("Roe Holdings")); // no company: the name
    EXPECT_EQ(filled[F::Address2], QString());
    EXPECT_EQ(filled[F::City], QStringLiteral("Köln"));
    EXPECT_EQ(filled[F::Email], QStringLiteral("jane@roe.example"));

    ClientEditForm::Texts empty;
    empty[F::Code] = QStringLiteral("  ");
    form.TakeAddress(empty, picked);
    EXPECT_EQ(empty[F::Name], QStringLiteral("Roe Holdings"));
    EXPECT_EQ(empty[F::Code], QStringLiteral("RH"));
    EXPECT_EQ(empty.rate, QStringLiteral("75.00"));
}
