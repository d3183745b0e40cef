// The retainer entry: its chain of questions and the entry it stores in a
// real data file.
#include "ListsTestFile.h"

#include "app/RetainerEntry.h"
#include "core/PinnedLocale.h"
#include "core/UtilitiesDates.h"
#include "data/EntryType.h"
#include "ui/AskerSheet.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/QtPrompter.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sqlite3.h>

namespace {

class RetainerEntryTest : public ListsTestFile {
protected:
    RetainerEntryTest()
    {
        const int client = AddClient(QStringLiteral("Acme"));
        AddProject(12, client, QStringLiteral("1001"), QStringLiteral("Audit"));
        clientID = client;
        const int retainer = AddCategory(QStringLiteral("Retainer"), EntryType::Retainer);
        const int keeper = AddUser(QStringLiteral("Kim Lee"));
        answers.project = std::dynamic_pointer_cast<ProjectListing>(files.FindItemByID(ListKind::Projects, 12));
        answers.category =
            std::dynamic_pointer_cast<CategoryListing>(files.FindItemByID(ListKind::Categories, retainer));
        answers.timekeeper = files.FindUser(keeper);
        answers.amount = QStringLiteral("1250.50");
        answers.date = QDate(2024, 3, 15);
        userID = keeper;
        categoryID = retainer;
    }

    // The questions answering from answers, noting each question asked;
    // the question numbered `cancelAt` is cancelled.
    RetainerEntry::Questions questions(int cancelAt)
    {
        RetainerEntry::Questions q;
        auto ask = [this, cancelAt](int number) {
            asked << number;
            return number != cancelAt;
        };
        q.project = [=, this] { return ask(1) ? answers.project : nullptr; };
        q.category = [=, this] { return ask(2) ? answers.category : nullptr; };
        q.amount = [=, this] { return ask(3) ? answers.amount : QString(); };
        q.date = [=, this] { return ask(4) ? answers.date : QDate(); };
        q.note = [=, this] { return ask(5) ? answers.note : QString(); };
        q.timekeeper = [=, this] { return ask(6) ? answers.timekeeper : nullptr; };
        return q;
    }

    // The entry's note as the data file on disk holds it, read through a
    // connection of its own.
    [[nodiscard]] QString StoredNote(qint64 id) const
    {
        QString note = QStringLiteral("(no row)");
        sqlite3* reader = nullptr;
        if (sqlite3_open_v2(db->FilePath().toUtf8().constData(), &reader, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(reader, "SELECT de_Note FROM DataEntryTable WHERE de_ID = ?", -1, &query,
                                   nullptr) == SQLITE_OK) {
                sqlite3_bind_int64(query, 1, id);
                if (sqlite3_step(query) == SQLITE_ROW)
                    note = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            }
            sqlite3_finalize(query);
        }
        sqlite3_close(reader);
        return note;
    }

    RetainerEntry::Answers answers;
    QList<int> asked;
    int clientID = 0;
    int userID = 0;
    int categoryID = 0;
};

} // namespace

TEST_F(RetainerEntryTest, AnUnansweredQuestionEndsTheChainSilently)
{
    struct Case {
        int cancelAt;
        bool answered;
        QList<int> asked;
    };
    const Case cases[] = {
        {1, false, {1}},
        {2, false, {1, 2}},
        {3, false, {1, 2, 3}},
        {4, false, {1, 2, 3, 4}},
        {5, true, {1, 2, 3, 4, 5, 6}}, // an empty note goes on
        {6, false, {1, 2, 3, 4, 5, 6}},
        {0, true, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        asked.clear();
        RetainerEntry::Answers got;
        EXPECT_EQ(RetainerEntry::Ask(questions(c.cancelAt), got), c.answered) << c.cancelAt;
        EXPECT_EQ(asked, c.asked) << c.cancelAt;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), 0);
    EXPECT_TRUE(prompter->Log().empty());
}

TEST_F(RetainerEntryTest, StoresOneRetainerEntryOfTheProjectAndItsClient)
{
    PinnedLocale locale("de_DE");
    answers.amount = QStringLiteral("1250,50");
    struct Case {
        QString note;
        QString stored;
    };
    // A note left empty is stored empty, as the entry editor stores one.
    const Case cases[] = {{QStringLiteral("Paid by cheque"), QStringLiteral("Paid by cheque")},
                          {QString(), QString()},
                          {QStringLiteral("   "), QString()}};
    for (const Case& c : cases) {
        answers.note = c.note;
        ASSERT_TRUE(RetainerEntry::Save(answers));
        const auto rs = db->DBSelect(
            QStringLiteral("SELECT de_ID, de_Category, de_Type, de_JobID, de_Client, de_Charges, de_EntryDate, de_Note, "
                           "de_Timekeeper FROM DataEntryTable ORDER BY de_ID DESC LIMIT 1"),
            {});
        ASSERT_TRUE(rs && !rs->AtEnd());
        EXPECT_EQ(rs->Field(QStringLiteral("de_Category")).toInt(), categoryID);
        EXPECT_EQ(rs->Field(QStringLiteral("de_Type")).toInt(), -4);
        EXPECT_EQ(rs->Field(QStringLiteral("de_JobID")).toInt(), 12);
        EXPECT_EQ(rs->Field(QStringLiteral("de_Client")).toInt(), clientID);
        EXPECT_DOUBLE_EQ(rs->Field(QStringLiteral("de_Charges")).toDouble(), 1250.5);
        EXPECT_EQ(rs->Field(QStringLiteral("de_EntryDate")).toInt(), Utilities::DateInteger(QDate(2024, 3, 15)));
        EXPECT_EQ(rs->Field(QStringLiteral("de_Note")).toString(), c.stored);
        EXPECT_EQ(StoredNote(rs->Field(QStringLiteral("de_ID")).toLongLong()), c.stored);
        EXPECT_EQ(rs->Field(QStringLiteral("de_Timekeeper")).toInt(), userID);
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), 3);
    EXPECT_TRUE(prompter->Log().empty()) << "a stored entry is not announced";
}

TEST_F(RetainerEntryTest, AnAmountIsReadWholeOrRefused)
{
    PinnedLocale locale("en_US");
    Prefs::StringPrefs(Prefs::kCurrencySymbol) = QStringLiteral("$");
    for (const char* text : {"abc25x0.5", "12x5.5", "1,25.0"}) {
        answers.amount = QString::fromLatin1(text);
        EXPECT_FALSE(RetainerEntry::Save(answers)) << text;
        const QStringList told = prompter->Messages();
        EXPECT_TRUE(!told.isEmpty() && told.last().contains(QString::fromLatin1(text))) << text;
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), 0);
    answers.amount = QStringLiteral("$1,250.50");
    ASSERT_TRUE(RetainerEntry::Save(answers));
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("SELECT de_Charges FROM DataEntryTable")).toDouble(), 1250.5);
}

TEST_F(RetainerEntryTest, AFailedSaveIsToldWithoutABeep)
{
    ASSERT_TRUE(db->Execute(QStringLiteral("DROP TABLE DataEntryTable"), {}));
    EXPECT_FALSE(RetainerEntry::Save(answers));
    EXPECT_TRUE(ToldDataWriteFailure(QStringLiteral("There was a problem saving the retainer entry."),
                                     QStringLiteral("Nothing was saved.")));
    EXPECT_EQ(prompter->Beeps(), 0);
}

// Add Retainer Entry asks the amount in the program's number field: what
// the clerk types reaches the reading whole, so a stray key is refused with
// the message, never dropped to make another amount.
TEST_F(RetainerEntryTest, TheAmountTypedIntoThePromptIsReadAsTyped)
{
    PinnedLocale locale("en_US");
    const struct {
        const char* typed;
        std::optional<double> stored; // none: refused
    } cases[] = {{"5,000.00x", std::nullopt}, {"5,000.00", 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        PromptRequest request;
        request.prompt = QStringLiteral("Retainer amount");
        request.filter = QStringLiteral("0123456789-.");
        request.numTest = true;
        QTimer::singleShot(0, [&] {
            AskerSheet* sheet = AskerSheet::Shared();
            QTest::keyClicks(sheet->NumberFld(), QString::fromLatin1(c.typed));
            QTest::mouseClick(sheet->OKButton(), Qt::LeftButton);
        });
        answers.amount = QtPrompter().Ask(request);
        EXPECT_EQ(answers.amount, QString::fromLatin1(c.typed));
        const int before = Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt();
        EXPECT_EQ(RetainerEntry::Save(answers), c.stored.has_value());
        if (c.stored) {
            EXPECT_DOUBLE_EQ(
                Value(QStringLiteral("SELECT de_Charges FROM DataEntryTable ORDER BY de_ID DESC LIMIT 1")).toDouble(),
                *c.stored);
        } else {
            EXPECT_EQ(prompter->Messages().value(0),
                      QStringLiteral("\u201C5,000.00x\u201D is not an amount. Please type the retainer amount as a "
                                     "number, such as 1,234.50."));
            EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), before);
        }
    }
}
