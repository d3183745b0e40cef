// The retainer entry: its chain of questions and the entry it stores in a
// real data file.
#include "ListsTestFile.h"

#include "app/RetainerEntry.h"
#include "core/PinnedLocale.h"
#include "core/TypedNumber.h"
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
// the clerk types reaches the reading whole. A text that is no amount is
// refused by the prompt itself at Return, with its message, and the prompt
// stays on the text as typed; the date is not asked until the amount reads.
TEST_F(RetainerEntryTest, TheAmountPromptKeepsAnAmountThatDoesNotReadUntilItIsMended)
{
    PinnedLocale locale("en_US");
    const struct {
        const char* typed;
        bool mend;                    // Backspace and Return again; else Cancel
        std::optional<double> stored; // none: nothing saved
    } cases[] = {{"5,000.00x", true, 5000}, {"5,000.00x", false, std::nullopt}, {"5,000.00", false, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const qsizetype toldBefore = prompter->Messages().size();
        const QString typed = QString::fromLatin1(c.typed);
        bool stayed = false;
        QString kept;
        QStringList toldAtReturn;
        RetainerEntry::Questions q = questions(0);
        q.amount = [&] {
            asked << 3;
            PromptRequest request;
            request.prompt = QStringLiteral("Retainer amount");
            request.filter = QStringLiteral("0123456789-.");
            request.numTest = true;
            QTimer::singleShot(0, [&] {
                AskerSheet* sheet = AskerSheet::Shared();
                QTest::keyClicks(sheet->NumberFld(), typed);
                QTest::keyClick(sheet->NumberFld(), Qt::Key_Return);
                stayed = sheet->isVisible();
                kept = sheet->NumberFld()->Text();
                toldAtReturn = prompter->Messages().mid(toldBefore);
                if (!stayed)
                    return;
                EXPECT_EQ(sheet->NumberFld()->textCursor().selectedText(), typed) << "the text is selected for mending";
                if (c.mend) {
                    QTest::keyClick(sheet->NumberFld(), Qt::Key_End);
                    QTest::keyClick(sheet->NumberFld(), Qt::Key_Backspace);
                    QTest::keyClick(sheet->NumberFld(), Qt::Key_Return);
                } else {
                    QTest::mouseClick(sheet->CancelButton(), Qt::LeftButton);
                }
            });
            return QtPrompter().Ask(request);
        };
        asked.clear();
        RetainerEntry::Answers got;
        const bool answered = RetainerEntry::Ask(q, got);
        const bool bad = typed.contains(QLatin1Char('x'));
        EXPECT_EQ(stayed, bad);
        EXPECT_EQ(kept, typed);
        if (bad) {
            EXPECT_EQ(toldAtReturn, QStringList{TypedNumber::Refusal(typed, true)});
        } else {
            EXPECT_TRUE(toldAtReturn.isEmpty());
        }
        EXPECT_EQ(answered, c.stored.has_value());
        EXPECT_EQ(asked.contains(4), c.stored.has_value()) << "the date is asked only after an amount that reads";
        const int before = Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt();
        if (answered) {
            ASSERT_TRUE(RetainerEntry::Save(got));
            EXPECT_DOUBLE_EQ(
                Value(QStringLiteral("SELECT de_Charges FROM DataEntryTable ORDER BY de_ID DESC LIMIT 1")).toDouble(),
                *c.stored);
        }
        EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), before + (answered ? 1 : 0));
    }
}

// With no retainer category to choose, the task asks nothing and tells the
// clerk how to make one; a retainer category with a name lets it go on.
TEST_F(RetainerEntryTest, WithoutARetainerCategoryTheTaskSaysHowToMakeOne)
{
    struct Case {
        const char* sql; // run on the fixture's file first
        bool found;
    };
    const Case cases[] = {
        {"SELECT 1", true},
        {"UPDATE BillCatTable SET bc_Name = '  ' WHERE bc_Type = -4", false},
        {"DELETE FROM BillCatTable WHERE bc_Type = -4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(db->Execute(QString::fromLatin1(c.sql), {}));
        const qsizetype toldBefore = prompter->Messages().size();
        asked.clear();
        RetainerEntry::Questions q = questions(0);
        q.retainerCategory = [this] { return RetainerEntry::HasRetainerCategory(db); };
        RetainerEntry::Answers got;
        EXPECT_EQ(RetainerEntry::Ask(q, got), c.found);
        EXPECT_EQ(asked.isEmpty(), !c.found);
        if (c.found) {
            EXPECT_EQ(prompter->Messages().size(), toldBefore);
        } else {
            EXPECT_EQ(prompter->Messages().mid(toldBefore), QStringList{RetainerEntry::NoRetainerCategoryText()});
            EXPECT_TRUE(RetainerEntry::NoRetainerCategoryText().contains(QStringLiteral("\u201CRetainer\u201D")));
        }
    }
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM DataEntryTable")).toInt(), 0);
}
