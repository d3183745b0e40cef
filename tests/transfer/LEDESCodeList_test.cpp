// The code pages' logic over a real data file: which records are listed,
// which codes are refused, when OK may be pressed, and a save that lands
// whole or not at all.
#include "support/FileRows.h"
#include "TransferTestFile.h"

#include "core/PrefsIndex.h"
#include "data/LEDESRoleAnswers.h"
#include "transfer/LEDESCodeList.h"

#include <sqlite3.h>

#include <memory>

namespace {

class LEDESCodeListTest : public TransferTestFile {
protected:
    using Kind = LEDESCodeList::Kind;
    using Outcome = LEDESCodeList::Outcome;

    // A list of the records the query gives.
    std::unique_ptr<LEDESCodeList> ListOf(Kind kind, bool ledes, const QString& sql)
    {
        auto list = std::make_unique<LEDESCodeList>(kind, ledes, db);
        rows = db->DBSelect(sql);
        EXPECT_TRUE(rows) << sql.toStdString();
        list->Fill(rows.get());
        return list;
    }

    std::unique_ptr<LEDESCodeList> ClientsWithoutCodes()
    {
        return ListOf(Kind::Clients, true,
                      QStringLiteral("SELECT cl_Name, cl_ID, cl_Code FROM ClientTable "
                                     "WHERE cl_Code IS NULL OR cl_Code = '' ORDER BY cl_ID"));
    }

    int AddClientWithCode(const QString& name, const QString& code) const
    {
        const int id = AddClient(name);
        Exec(QStringLiteral("UPDATE ClientTable SET cl_Code = ? WHERE cl_ID = ?"), {code, id});
        return id;
    }

    QString ClientCode(int id) const
    {
        return Value(QStringLiteral("SELECT cl_Code FROM ClientTable WHERE cl_ID = ?"), {id}).toString();
    }

    std::unique_ptr<RecordSet> rows;
};

TEST_F(LEDESCodeListTest, FillListsNamedRecordsInOrderReadingColumnsByAnyCase)
{
    // Column names as another query might spell them; a NULL code and a
    // record without a name.
    const RecordSet records({QStringLiteral("US_NAME"), QStringLiteral("Us_Id"), QStringLiteral("us_extrnref"),
                             QStringLiteral("US_LEDESROLE")},
                            {{QStringLiteral("Ann Smith"), 7, QVariant(), QVariant()},
                             {QString(), 8, QStringLiteral("X1"), QStringLiteral("PT")},
                             {QStringLiteral("Bob Jones"), 3, QStringLiteral(" B1 "), QStringLiteral("AS")}});
    LEDESCodeList list(Kind::Timekeepers, true, db);

    list.Fill(&records);

    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(list.ColumnCount(), 3);
    EXPECT_EQ(list.ID(0), 7);
    EXPECT_EQ(list.Name(0), QStringLiteral("Ann Smith"));
    EXPECT_EQ(list.Code(0), QString());
    EXPECT_EQ(list.ID(1), 3);
    EXPECT_EQ(list.Code(1), QStringLiteral("B1"));
    EXPECT_EQ(list.ItemArr().Cell(2, 3), QStringLiteral("AS"));
    EXPECT_FALSE(list.RowComplete(0));
    EXPECT_TRUE(list.RowComplete(1));

    // The AccountEdge export asks for no classification.
    LEDESCodeList accountEdge(Kind::Timekeepers, false, db);
    accountEdge.Fill(&records);
    EXPECT_EQ(accountEdge.ColumnCount(), 2);
    EXPECT_EQ(accountEdge.Classification(1), QString());
    EXPECT_TRUE(accountEdge.RowComplete(1));
}

TEST_F(LEDESCodeListTest, CodesInUseInTheListOrOutsideItAreRefused)
{
    AddClient(QStringLiteral("Acme"));
    AddClient(QStringLiteral("Baker"));
    AddClientWithCode(QStringLiteral("Carter"), QStringLiteral(" ZZ9 "));
    const QString inUse = QStringLiteral("You are already using the code \"%1\" for another client. Please enter a "
                                         "unique code for this client.");
    struct Case {
        int row;
        const char* typed;
        Outcome outcome;
        const char* kept;
        QString alert;
    };
    // Row 0 holds "ab12" before each case.
    const Case cases[] = {
        {1, " AB12 ", Outcome::Refused, "", inUse.arg(QStringLiteral("AB12"))},
        {1, "zz9", Outcome::Refused, "", inUse.arg(QStringLiteral("zz9"))},
        {0, "AB12", Outcome::Stored, "AB12", {}},
        {0, " zz9", Outcome::Refused, "", inUse.arg(QStringLiteral("zz9"))},
        {1, "  new1 ", Outcome::Stored, "new1", {}},
        {1, "   ", Outcome::Emptied, "", {}},
        {0, "", Outcome::Emptied, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto list = ClientsWithoutCodes();
        ASSERT_EQ(list->RowCount(), 2);
        ASSERT_EQ(list->LeaveCode(0, QStringLiteral("ab12")), Outcome::Stored);
        const size_t asked = prompter->Log().size();
        const int beeps = prompter->Beeps();

        EXPECT_EQ(list->LeaveCode(c.row, QString::fromLatin1(c.typed)), c.outcome);

        EXPECT_EQ(list->Code(c.row), QString::fromLatin1(c.kept));
        EXPECT_EQ(list->Code(1 - c.row), c.row == 1 ? QStringLiteral("ab12") : QString());
        if (c.alert.isEmpty()) {
            EXPECT_EQ(prompter->Log().size(), asked);
        } else {
            ASSERT_EQ(prompter->Log().size(), asked + 1);
            EXPECT_EQ(prompter->Log().back().message, c.alert);
            EXPECT_EQ(prompter->Beeps(), beeps + 1);
        }
    }
}

TEST_F(LEDESCodeListTest, JobNumbersFollowTheProgramsJobNumberRule)
{
    const int acme = AddClient(QStringLiteral("Acme"));
    const int baker = AddClient(QStringLiteral("Baker"));
    AddProject(1, acme, QString(), QStringLiteral("Audit"));
    AddProject(2, baker, QString(), QStringLiteral("Review"));
    AddProject(3, acme, QStringLiteral("J-7"), QStringLiteral("Merger"));
    AddProject(4, baker, QStringLiteral("ARC1"), QStringLiteral("Old case"), true);
    struct Case {
        bool perClient;
        int row;
        const char* typed;
        Outcome outcome;
    };
    const Case cases[] = {
        {false, 1, "j-7", Outcome::Refused},   // another client's project outside the list
        {true, 1, "j-7", Outcome::Stored},   // fine within Baker
        {true, 0, "j-7", Outcome::Refused},    // Acme already uses it
        {true, 1, "arc1", Outcome::Refused},   // archived projects keep theirs
        {false, 0, "arc1", Outcome::Refused},
        {false, 1, "k1", Outcome::Refused},    // row 0 holds K1
        {true, 1, "k1", Outcome::Stored},    // row 0 is Acme's
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.perClient ? " per client" : " file-wide"));
        Prefs::BoolPrefs(Prefs::kJobNumbersPerClient) = c.perClient;
        auto list = ListOf(Kind::Projects, true,
                           QStringLiteral("SELECT pr_Name, pr_ID, pr_JobNum FROM ProjectTable WHERE TRIM(pr_JobNum) = '' "
                                          "ORDER BY pr_ID"));
        ASSERT_EQ(list->RowCount(), 2);
        if (c.row == 1) {
            ASSERT_EQ(list->LeaveCode(0, QStringLiteral("K1")), Outcome::Stored);
        }

        EXPECT_EQ(list->LeaveCode(c.row, QString::fromLatin1(c.typed)), c.outcome);
    }
    Prefs::BoolPrefs(Prefs::kLegalTerms) = true;
    auto list = ListOf(Kind::Projects, true, QStringLiteral("SELECT pr_Name, pr_ID, pr_JobNum FROM ProjectTable "
                                                            "WHERE pr_ID = 1"));
    EXPECT_EQ(list->LeaveCode(0, QStringLiteral("J-7")), Outcome::Refused);
    EXPECT_EQ(prompter->Log().back().message,
              QStringLiteral("You are already using the code \"J-7\" for another matter. Please enter a unique code "
                             "for this matter."));
}

TEST_F(LEDESCodeListTest, OKFollowsTheRowsShown)
{
    Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef) VALUES (1, 'Ann', ''), (2, 'Bob', '')"));
    auto list = ListOf(Kind::Timekeepers, true,
                       QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef, us_LEDESRole FROM UserTable ORDER BY us_ID"));
    EXPECT_FALSE(list->OKEnabled());

    list->LeaveCode(0, QStringLiteral("A1"));
    list->LeaveCode(1, QStringLiteral("B1"));
    EXPECT_FALSE(list->OKEnabled()) << "classifications still missing";
    EXPECT_FALSE(list->PickClassification(0, QStringLiteral("XX")));
    EXPECT_FALSE(list->PickClassification(0, QStringLiteral("PT"))) << "only revised codes are offered";
    EXPECT_TRUE(list->PickClassification(0, QStringLiteral("PARTNR")));
    EXPECT_TRUE(list->PickClassification(1, QStringLiteral("CLKSEC")));
    EXPECT_TRUE(list->OKEnabled());

    // A refused code leaves its row without one, and OK with it.
    EXPECT_EQ(list->LeaveCode(1, QStringLiteral("a1")), Outcome::Refused);
    EXPECT_FALSE(list->OKEnabled());
    list->LeaveCode(1, QStringLiteral("B2"));
    EXPECT_TRUE(list->OKEnabled());
    list->LeaveCode(0, QStringLiteral(" "));
    EXPECT_FALSE(list->OKEnabled());
}

TEST_F(LEDESCodeListTest, SaveStoresTheTrimmedCodesAndPassesOverDeletedRecords)
{
    const int acme = AddClient(QStringLiteral("Acme"));
    const int baker = AddClient(QStringLiteral("Baker"));
    const int carter = AddClient(QStringLiteral("Carter"));
    auto list = ClientsWithoutCodes();
    list->LeaveCode(0, QStringLiteral(" AC1 "));
    list->LeaveCode(1, QStringLiteral("BK1"));
    list->LeaveCode(2, QStringLiteral("CT1"));
    Exec(QStringLiteral("DELETE FROM ClientTable WHERE cl_ID = ?"), {baker});

    EXPECT_TRUE(list->Save());

    EXPECT_EQ(ClientCode(acme), QStringLiteral("AC1"));
    EXPECT_EQ(ClientCode(carter), QStringLiteral("CT1"));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ClientTable")), 2);
    EXPECT_TRUE(prompter->Messages().isEmpty());
    EXPECT_FALSE(db->InTransaction());
}

TEST_F(LEDESCodeListTest, AFailedSaveChangesNothingAndIsTold)
{
    const char* breakers[] = {
        "CREATE TRIGGER refuse BEFORE UPDATE ON ClientTable WHEN NEW.cl_Name = 'Baker' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END",
        "DROP TABLE ClientTable",
    };
    for (const char* breaker : breakers) {
        SCOPED_TRACE(breaker);
        Exec(QStringLiteral("DROP TRIGGER IF EXISTS refuse"));
        Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ClientTable (cl_ID Integer PRIMARY KEY, cl_Name Text NOT "
                            "NULL, cl_Code Text)"));
        Exec(QStringLiteral("DELETE FROM ClientTable"));
        const int acme = AddClient(QStringLiteral("Acme"));
        AddClient(QStringLiteral("Baker"));
        auto list = ClientsWithoutCodes();
        list->LeaveCode(0, QStringLiteral("AC1"));
        list->LeaveCode(1, QStringLiteral("BK1"));
        Exec(QString::fromLatin1(breaker));
        const int told = static_cast<int>(prompter->Messages().size());

        EXPECT_FALSE(list->Save());

        ASSERT_EQ(prompter->Messages().size(), told + 1);
        const QString message = prompter->Messages().back();
        EXPECT_TRUE(message.startsWith(QStringLiteral("The codes could not be saved. The data file \"") + db->FilePath() +
                                       QStringLiteral("\" could not be written")))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral(" None of them was changed. Please try again.")))
            << message.toStdString();
        EXPECT_FALSE(db->InTransaction());
        if (db->TableExists(QStringLiteral("ClientTable"))) {
            EXPECT_EQ(ClientCode(acme), QString()) << "the first row was rolled back";
        }
    }
}

// The LEDES list stores a classification picked where none (or no LEDES
// code) was stored; over a stored code it keeps the pick as the form's
// answer and leaves the stored code as it was.
TEST_F(LEDESCodeListTest, TimekeeperSaveWritesTheClassificationOnlyForLEDES)
{
    struct Case {
        bool ledes;
        const char* stored;
        const char* storedAfter;
        const char* answer; // kept for the revised form; empty: none
    } cases[] = {
        {true, "OC", "OC", "OC|LGLAST"},
        {true, "", "LGLAST", ""},
        {true, "CLERK", "LGLAST", ""},
        {false, "OC", "OC", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ledes ? "LEDES " : "AccountEdge ") + c.stored);
        Exec(QStringLiteral("DELETE FROM UserTable"));
        if (db->TableExists(QStringLiteral("LEDESRoleAnswerTable")))
            Exec(QStringLiteral("DELETE FROM LEDESRoleAnswerTable"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) "
                            "VALUES (1, 'Ann', '', ?)"),
             {QString::fromLatin1(c.stored)});
        auto list = ListOf(Kind::Timekeepers, c.ledes,
                           QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef, us_LEDESRole FROM UserTable"));
        list->LeaveCode(0, QStringLiteral("T1 "));
        list->PickClassification(0, QStringLiteral("LGLAST"));
        ASSERT_TRUE(list->OKEnabled());

        ASSERT_TRUE(list->Save());

        EXPECT_EQ(Value(QStringLiteral("SELECT us_ExtrnRef FROM UserTable")).toString(), QStringLiteral("T1"));
        EXPECT_EQ(Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable")).toString(),
                  QString::fromLatin1(c.storedAfter));
        const QVariant answer =
            db->TableExists(QStringLiteral("LEDESRoleAnswerTable"))
                ? Value(QStringLiteral("SELECT la_Stored || '|' || la_Code FROM LEDESRoleAnswerTable WHERE la_User "
                                       "= 1 AND la_Form = 0"))
                : QVariant();
        EXPECT_EQ(answer.toString(), QString::fromLatin1(c.answer));
    }
}

TEST_F(LEDESCodeListTest, AStoredClassificationTheFileCannotCarryWaitsForOneOfTheFormsCodes)
{
    using Form = LEDESClassification::Form;
    struct Case {
        Form form;
        const char* stored;
        const char* held; // empty: the row waits for a pick
    } cases[] = {
        {Form::Revised, "PARTNR", "PARTNR"},
        {Form::Revised, "PT", "PT"}, // goes out as PARTNR
        {Form::Revised, " la ", "la"},
        {Form::Revised, "OT", ""},   // clerk or secretary, or another non-billing user
        {Form::Revised, "SECRET", ""},
        {Form::Revised, "XX", ""},
        {Form::Original, "PT", "PT"},
        {Form::Original, "OT", "OT"},
        {Form::Original, "NBOTHR", "NBOTHR"}, // goes out as OT
        {Form::Original, "PARALG", ""},       // no original code
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.form == Form::Revised ? " revised" : " original"));
        const RecordSet records({QStringLiteral("us_ID"), QStringLiteral("us_Name"), QStringLiteral("us_ExtrnRef"),
                                 QStringLiteral("us_LEDESRole")},
                                {{1, QStringLiteral("Ann"), QStringLiteral("A1"), QString::fromLatin1(c.stored)}});
        LEDESCodeList list(Kind::Timekeepers, true, db, c.form);
        list.Fill(&records);
        EXPECT_EQ(list.Classification(0), QString::fromLatin1(c.held));
        EXPECT_EQ(list.OKEnabled(), *c.held != 0);
    }
    // What is offered is the form's own list.
    LEDESCodeList revised(Kind::Timekeepers, true, db, Form::Revised);
    EXPECT_EQ(revised.Classifications().size(), 51);
    EXPECT_FALSE(revised.Classifications().contains(QStringLiteral("OT")));
    LEDESCodeList original(Kind::Timekeepers, true, db, Form::Original);
    EXPECT_EQ(original.Classifications(), (QStringList{QStringLiteral("PT"), QStringLiteral("AS"),
                                                       QStringLiteral("OC"), QStringLiteral("LA"),
                                                       QStringLiteral("OT")}));
}

// The answers kept in the data file on disk, read through a connection of
// the engine's own: "user|form|stored|code", in that order.
QStringList StoredAnswers(const QString& path)
{
    return FileRows(path, QStringLiteral("SELECT la_User || '|' || la_Form || '|' || la_Stored || '|' || la_Code FROM "
                                         "LEDESRoleAnswerTable ORDER BY la_User, la_Form, la_Stored"));
}

// A classification picked for a file of revised codes over an answer kept
// before: another pick replaces the answer, and a pick that comes back to
// what the stored code sends removes it, so the stored code counts again.
// An answer for the other form stays.
TEST_F(LEDESCodeListTest, APickBackToTheStoredCodeRemovesTheAnswerKeptBefore)
{
    using Form = LEDESClassification::Form;
    struct Case {
        const char* stored;
        const char* earlier; // the answer kept for the revised form
        const char* picked;
        QStringList answers; // after the save
    } cases[] = {
        {"OC", "LGLAST", "OFCOUN", {QStringLiteral("1|1|OC|LA")}},         // OC goes out as OFCOUN
        {"PARTNR", "ASSOC", "PARTNR", {QStringLiteral("1|1|PARTNR|LA")}},
        {"OC", "LGLAST", "ASSOC", {QStringLiteral("1|0|OC|ASSOC"), QStringLiteral("1|1|OC|LA")}},
        {"OT", "CLKSEC", "NBOTHR", {QStringLiteral("1|0|OT|NBOTHR"), QStringLiteral("1|1|OT|LA")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " picked " + c.picked);
        Exec(QStringLiteral("DELETE FROM UserTable"));
        if (db->TableExists(QStringLiteral("LEDESRoleAnswerTable")))
            Exec(QStringLiteral("DELETE FROM LEDESRoleAnswerTable"));
        Exec(QStringLiteral("INSERT INTO UserTable (us_ID, us_Name, us_ExtrnRef, us_LEDESRole) VALUES (1, 'Ann', "
                            "'T1', ?)"),
             {QString::fromLatin1(c.stored)});
        for (const auto& [form, code] : {std::pair{Form::Revised, QString::fromLatin1(c.earlier)},
                                         std::pair{Form::Original, QStringLiteral("LA")}}) {
            ASSERT_TRUE(LEDESRoleAnswers::Keep(db, 1, QString::fromLatin1(c.stored), form, code, "test"));
        }
        auto list = std::make_unique<LEDESCodeList>(Kind::Timekeepers, true, db, Form::Revised);
        rows = db->DBSelect(QStringLiteral("SELECT us_ID, us_Name, us_ExtrnRef, us_LEDESRole, %1 AS %2 FROM UserTable")
                                .arg(LEDESRoleAnswers::RoleExpression(db, Form::Revised, {}),
                                     QLatin1String(LEDESCodeList::kRoleForForm)));
        ASSERT_TRUE(rows);
        list->Fill(rows.get());
        ASSERT_EQ(list->Classification(0), QString::fromLatin1(c.earlier));
        ASSERT_TRUE(list->PickClassification(0, QString::fromLatin1(c.picked)));

        ASSERT_TRUE(list->Save());

        EXPECT_EQ(StoredAnswers(db->FilePath()).join(QLatin1Char('\n')).toStdString(),
                  c.answers.join(QLatin1Char('\n')).toStdString());
        EXPECT_EQ(Value(QStringLiteral("SELECT us_LEDESRole FROM UserTable")).toString(),
                  QString::fromLatin1(c.stored));
    }
}

} // namespace
