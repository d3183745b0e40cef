// The entry editor's quantity field over a real data file, in every hours
// display and number form: what an entry shows is what it stores, so an OK
// after a change elsewhere leaves its hours and money exactly as they were.
// The stored row is read back through SQLite itself, not the program's
// record classes.
#include "EntryEditTestFile.h"

#include "data/EntryType.h"
#include "entries/EntryEditDlg.h"
#include "ui/NoteEditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/NumsOnlyEditField.h"
#include "ui/OKCancelCC.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

#include <cmath>

namespace {

struct StoredMoney {
    double hours = -1;
    double charges = -1;
    double total = -1;
    double writeoff = -1;
    QString note;
};

class EntryEditHoursTest : public EntryEditTestFile {
protected:
    // The entry's row as the data file holds it.
    [[nodiscard]] StoredMoney ReadBack(int id) const
    {
        StoredMoney stored;
        sqlite3* file = nullptr;
        const QByteArray path = QFile::encodeName(db->FilePath());
        if (sqlite3_open_v2(path.constData(), &file, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << path.constData();
            sqlite3_close(file);
            return stored;
        }
        sqlite3_stmt* statement = nullptr;
        const char* sql =
            "SELECT de_Hours, de_Charges, de_EntryTotal, de_Note, de_WriteoffAmount FROM DataEntryTable WHERE de_ID = ?";
        if (sqlite3_prepare_v2(file, sql, -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_int(statement, 1, id);
            if (sqlite3_step(statement) == SQLITE_ROW) {
                stored.hours = sqlite3_column_double(statement, 0);
                stored.charges = sqlite3_column_double(statement, 1);
                stored.total = sqlite3_column_double(statement, 2);
                stored.note = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3)));
                stored.writeoff = sqlite3_column_double(statement, 4);
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(file);
        return stored;
    }
};

// Values of the time entry preference: the two the preferences window
// offers, and a stray value an old or damaged preferences file may hold.
enum HoursDisplay : quint8 { Decimal = 0, HoursAndMinutes = 1, Stray = 7 };

} // namespace

TEST_F(EntryEditHoursTest, EveryQuantityShowsAndKeepsItsStoredValueInEveryDisplay)
{
    // An increment that 0.2 hours does not fall on: loading must not round.
    Prefs::BytePrefs(Prefs::kBillingIncrement) = 15;
    Prefs::BoolPrefs(Prefs::kShowCents) = true;

    struct Kind {
        const char* name;
        Stored stored;
        // The text shown, in the decimal display and in hours and minutes,
        // in English; German writes a decimal comma.
        const char* decimal;
        const char* clock;
    } kinds[] = {
        {"time", {.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75}, "1.50", "1:30"},
        {"time off the increment", {.category = research, .hours = 0.2, .rate = 50, .charges = 10, .total = 10},
         "0.20", "0:12"},
        {"time of many hours", {.category = research, .hours = 130.75, .rate = 50, .charges = 6537.5, .total = 6537.5},
         "130.75", "130:45"},
        {"units", {.category = mileage, .type = EntryType::Expense, .hours = 12.5, .rate = 0.5, .charges = 6.25, .total = 6.25}, "12.5",
         "12.5"},
        {"amount", {.category = fees, .type = EntryType::Expense, .charges = 69.4, .total = 69.4}, "69.40", "69.40"},
        {"retainer", {.category = retainer, .type = EntryType::Retainer, .charges = 500, .total = 500}, "500.00", "500.00"},
    };
    for (const char* localeName : {"en_US", "de_DE"}) {
        const PinnedLocale pinned(localeName);
        for (const HoursDisplay display : {Decimal, HoursAndMinutes, Stray}) {
            Prefs::BytePrefs(Prefs::kHoursDisplay) = display;
            for (const Kind& kind : kinds) {
                SCOPED_TRACE(testing::Message() << localeName << ", display " << int(display) << ", " << kind.name);
                const int id = Store(kind.stored);
                const StoredMoney before = ReadBack(id);

                EntryEditDlg dialog(*Load(id));
                dialog.show();
                QString shown = QString::fromLatin1(display == Decimal ? kind.decimal : kind.clock);
                if (QString::fromLatin1(localeName) == QLatin1String("de_DE"))
                    shown.replace(QLatin1Char('.'), QLatin1Char(','));
                EXPECT_EQ(dialog.HrsFld()->Text(), shown);

                // Passing through the quantity field changes nothing.
                dialog.HrsFld()->setFocus();
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(dialog.HrsFld(), &out);
                EXPECT_EQ(dialog.HrsFld()->Text(), shown);

                QTest::keyClicks(dialog.NoteFld(), QStringLiteral(" again"));
                ASSERT_TRUE(dialog.btns()->OKBtn()->isEnabled());
                QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
                ASSERT_NE(dialog.Result(), nullptr) << prompter->Messages().join(QLatin1Char('|')).toStdString();
                ASSERT_TRUE(dialog.TakeResult()->Save());

                const StoredMoney after = ReadBack(id);
                EXPECT_EQ(after.note, QStringLiteral("Drafted the memo again"));
                EXPECT_EQ(after.hours, before.hours);
                EXPECT_EQ(after.charges, before.charges);
                EXPECT_EQ(after.total, before.total);
            }
        }
    }
}

TEST_F(EntryEditHoursTest, HoursAndMinutesSurviveAChoiceOfAnotherKindOfCategory)
{
    Prefs::BytePrefs(Prefs::kHoursDisplay) = HoursAndMinutes;
    const int id = Store({.category = research, .hours = 1.5, .rate = 50, .charges = 75, .total = 75});
    EntryEditDlg dialog(*Load(id));
    dialog.show();
    ASSERT_EQ(dialog.HrsFld()->Text(), QStringLiteral("1:30"));

    // Units take no time separator: the time goes over as the number it is.
    dialog.CategoryPop()->setCurrentIndex(dialog.CategoryPop()->findData(mileage));
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Units:"));
    EXPECT_EQ(dialog.HrsFld()->Text(), QStringLiteral("1.50"));
    dialog.CategoryPop()->setCurrentIndex(dialog.CategoryPop()->findData(research));
    EXPECT_EQ(dialog.HoursLabel()->text(), QStringLiteral("Hours:"));

    QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
    ASSERT_NE(dialog.Result(), nullptr);
    ASSERT_TRUE(dialog.TakeResult()->Save());
    const StoredMoney after = ReadBack(id);
    EXPECT_EQ(after.hours, 1.5);
    EXPECT_EQ(after.charges, 75);
    EXPECT_EQ(after.total, 75);
}

// Hours and minutes typed into the field: a time with its sign in front is
// taken whole (a correction of -1:30 takes an hour and a half off), one
// with a sign inside it or a third part is refused with a message, the
// editor staying open and the stored entry as it was.
TEST_F(EntryEditHoursTest, TypedTimesAreTakenWholeOrRefusedWithAMessage)
{
    Prefs::BytePrefs(Prefs::kHoursDisplay) = HoursAndMinutes;
    const QString refused = QStringLiteral("Can't interpret the hours entered. Type a time as hours and minutes, such "
                                           "as 1:30, with a minus sign only in front of it (-1:30).");
    const struct {
        const char* typed;
        std::optional<double> hours; // none: refused
    } cases[] = {
        {"-1:30", -1.5}, {"-0:48", -0.8}, {"2:30", 2.5},
        {"1:-30", std::nullopt}, {"1-:30", std::nullopt}, {"1:30:15", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const int id = Store({.category = research, .hours = 1, .rate = 50, .charges = 50, .total = 50});
        EntryEditDlg dialog(*Load(id));
        dialog.show();
        dialog.HrsFld()->setFocus();
        dialog.HrsFld()->selectAll();
        QTest::keyClicks(dialog.HrsFld(), QString::fromLatin1(c.typed));
        ASSERT_EQ(dialog.HrsFld()->Text(), QString::fromLatin1(c.typed));
        const size_t asked = prompter->Log().size();
        // A total below zero is asked about first.
        const bool negative = c.hours && *c.hours < 0;
        if (negative)
            prompter->AnswerBool(true);
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        const StoredMoney stored = ReadBack(id);
        if (c.hours) {
            ASSERT_EQ(prompter->Log().size(), asked + (negative ? 1 : 0));
            ASSERT_NE(dialog.Result(), nullptr) << prompter->Messages().join(QLatin1Char('|')).toStdString();
            ASSERT_TRUE(dialog.TakeResult()->Save());
            const StoredMoney after = ReadBack(id);
            EXPECT_EQ(after.hours, *c.hours);
            EXPECT_EQ(after.charges, *c.hours * 50);
            EXPECT_EQ(after.total, *c.hours * 50);
        } else {
            EXPECT_EQ(dialog.Result(), nullptr);
            EXPECT_TRUE(dialog.isVisible());
            ASSERT_EQ(prompter->Log().size(), asked + 1);
            EXPECT_EQ(prompter->Log().back().message, refused);
            EXPECT_EQ(dialog.HrsFld()->Text(), QString::fromLatin1(c.typed));
            EXPECT_EQ(stored.hours, 1);
            EXPECT_EQ(stored.charges, 50);
        }
    }
}

// Every number field of the editor as a clerk types into it, in both hours
// displays, in the C locale and in German: the whole text is read as the
// number it is, or it is refused when the field is left (its message by the
// field) and at OK (the message, the editor staying open, nothing stored).
// No key is dropped on the way. Texts are written here in the C form and
// typed with the German decimal comma and group point.
TEST_F(EntryEditHoursTest, EveryTypedNumberIsStoredAsTypedOrRefusedInEveryDisplayAndLocale)
{
    enum Field { Hours, Charges, Writeoff };
    const std::optional<double> refused;
    const struct Row {
        Field field;
        const char* typed;
        std::optional<double> hours; // none: refused
        double charges = 0;
        double writeoff = 0;
    } rows[] = {
        {Hours, "1:30", 1.5, 75},
        {Hours, "-1:30", -1.5, -75},
        {Hours, "2:", 2, 100},
        {Hours, ":48", 0.8, 40},
        {Hours, "1.5", 1.5, 75},
        {Hours, "130", 130, 6500},
        {Hours, "1,000", 1000, 50000},
        {Hours, "1:30:45", refused},
        {Hours, "1e3", refused},
        {Hours, "1:abc", refused},
        {Hours, "1:3x", refused},
        {Hours, "1.5:30", refused},
        {Hours, "1:90", 2.5, 125},
        {Hours, "0:90", 1.5, 75},
        {Hours, "1:3.5", refused},
        {Hours, "1:-30", refused},
        {Hours, "1.5h", refused},
        {Charges, "400.00", 0, 400},
        {Charges, "5,000.00", 0, 5000},
        {Charges, "4oo.00", refused},
        {Charges, "5,000.00x", refused},
        {Charges, "1e3", refused},
        {Writeoff, "1.50", 1, 50, 1.5},
        {Writeoff, "1.5x0", refused},
        {Writeoff, "1:30", refused},
    };
    const auto german = [](QString text) {
        for (QChar& c : text) {
            if (c == QLatin1Char('.'))
                c = QLatin1Char(',');
            else if (c == QLatin1Char(','))
                c = QLatin1Char('.');
        }
        return text;
    };
    for (const char* localeName : {"C", "de_DE"}) {
        const PinnedLocale pinned(localeName);
        const bool de = localeName[0] == 'd';
        for (const HoursDisplay display : {Decimal, HoursAndMinutes}) {
            Prefs::BytePrefs(Prefs::kHoursDisplay) = display;
            for (const Row& row : rows) {
                const QString typed = de ? german(QString::fromLatin1(row.typed)) : QString::fromLatin1(row.typed);
                SCOPED_TRACE(testing::Message() << localeName << ", display " << int(display) << ", "
                                                << (row.field == Hours ? "hours" : row.field == Charges ? "charges" : "writeoff")
                                                << " \"" << typed.toStdString() << '"');
                const int id = row.field == Charges
                    ? Store({.category = fees, .type = EntryType::Expense, .charges = 38, .total = 38})
                    : Store({.category = research, .hours = 1, .rate = 50, .charges = 50, .total = 50});
                const StoredMoney before = ReadBack(id);

                EntryEditDlg dialog(*Load(id));
                dialog.show();
                NumsOnlyEditField* field = row.field == Writeoff ? dialog.WriteoffFld() : dialog.HrsFld();
                field->setFocus();
                field->selectAll();
                QTest::keyClicks(field, typed);
                EXPECT_EQ(field->Text(), typed);
                // Left for the next field.
                QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                QApplication::sendEvent(field, &out);
                const QString toldOnLeaving = NumberFieldHint::Shown(field);

                const size_t asked = prompter->Log().size();
                // A total below zero is asked about, and stored on Yes.
                const bool negative = row.hours && row.charges - row.writeoff < 0;
                if (negative)
                    prompter->AnswerBool(true);
                QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
                if (!row.hours) {
                    EXPECT_EQ(dialog.Result(), nullptr);
                    EXPECT_TRUE(dialog.isVisible());
                    ASSERT_EQ(prompter->Log().size(), asked + 1);
                    const QString message = prompter->Log().back().message;
                    const char* opening = row.field == Hours     ? "Can't interpret the hours entered."
                                          : row.field == Charges ? "Can't interpret the charges entered."
                                                                 : "Can't interpret the writeoff entered.";
                    EXPECT_TRUE(message.startsWith(QLatin1String(opening))) << message.toStdString();
                    EXPECT_EQ(toldOnLeaving, message);
                    EXPECT_EQ(field->Text(), typed);
                    const StoredMoney after = ReadBack(id);
                    EXPECT_EQ(after.hours, before.hours);
                    EXPECT_EQ(after.charges, before.charges);
                    EXPECT_EQ(after.writeoff, before.writeoff);
                    continue;
                }
                EXPECT_EQ(toldOnLeaving, QString());
                EXPECT_EQ(prompter->Log().size(), asked + (negative ? 1 : 0));
                ASSERT_NE(dialog.Result(), nullptr) << prompter->Messages().join(QLatin1Char('|')).toStdString();
                ASSERT_TRUE(dialog.TakeResult()->Save());
                const StoredMoney after = ReadBack(id);
                EXPECT_DOUBLE_EQ(after.hours, *row.hours);
                EXPECT_DOUBLE_EQ(after.charges, row.charges);
                EXPECT_DOUBLE_EQ(after.writeoff, row.writeoff);
            }
        }
    }
}

// Hours typed as hours and minutes with no billing increment: 1:20 is
// eighty minutes, and the entry shows, stores and charges that one figure
// (4/3 hours at 250.00 are 333.33), in both hours displays; reopened, it
// shows as it was left.
TEST_F(EntryEditHoursTest, TypedHoursAreShownStoredAndChargedAsOneFigure)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    const int counsel = AddCategory(QStringLiteral("Counsel"), EntryType::Activity, 250);
    const struct {
        const char* typed;
        int minutes;
        const char* clock;
        const char* decimal;
        double charges;
    } cases[] = {
        {"1:20", 80, "1:20", "1.33", 333.33},
        {"0:90", 90, "1:30", "1.50", 375},
        {"1:90", 150, "2:30", "2.50", 625},
        {"0:07", 7, "0:07", "0.12", 29.17},
    };
    for (const int increment : {0, 1}) {
        Prefs::BytePrefs(Prefs::kBillingIncrement) = increment;
        for (const HoursDisplay display : {HoursAndMinutes, Decimal}) {
            Prefs::BytePrefs(Prefs::kHoursDisplay) = display;
            for (const auto& c : cases) {
                SCOPED_TRACE(testing::Message() << c.typed << ", increment " << increment << ", display "
                                                << int(display));
                const int id = Store({.category = counsel, .hours = 1, .rate = 250, .charges = 250, .total = 250});
                const QString shown = QString::fromLatin1(display == Decimal ? c.decimal : c.clock);
                {
                    EntryEditDlg dialog(*Load(id));
                    dialog.show();
                    dialog.HrsFld()->setFocus();
                    dialog.HrsFld()->selectAll();
                    QTest::keyClicks(dialog.HrsFld(), QString::fromLatin1(c.typed));
                    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
                    QApplication::sendEvent(dialog.HrsFld(), &out);
                    EXPECT_EQ(dialog.HrsFld()->Text(), shown);
                    QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
                    ASSERT_NE(dialog.Result(), nullptr) << prompter->Messages().join(QLatin1Char('|')).toStdString();
                    ASSERT_TRUE(dialog.TakeResult()->Save());
                }
                const StoredMoney stored = ReadBack(id);
                // Stored as the minutes it bills, charged for them and for
                // nothing else: the hours at the rate are the charges.
                EXPECT_EQ(stored.hours, c.minutes / 60.0);
                EXPECT_EQ(stored.hours * 60, c.minutes);
                EXPECT_DOUBLE_EQ(stored.charges, c.charges);
                EXPECT_DOUBLE_EQ(stored.total, c.charges);
                EXPECT_DOUBLE_EQ(std::round(stored.hours * 250 * 100) / 100, stored.charges);

                EntryEditDlg reopened(*Load(id));
                reopened.show();
                EXPECT_EQ(reopened.HrsFld()->Text(), shown);
            }
        }
    }
}

// A write-off larger than the charges would store a total below zero: OK
// asks first. No keeps the editor open with the edits and stores nothing;
// Yes stores it. A total below zero already stored is not asked about
// again when something else changes; a write-off of the whole charges
// (a total of 0) asks nothing.
TEST_F(EntryEditHoursTest, ATotalBelowZeroIsAskedAboutBeforeItIsStored)
{
    Prefs::BoolPrefs(Prefs::kShowCents) = true;
    const QString question = QStringLiteral("This entry will have a negative total of -125.00: its write-off of 500.00 "
                                            "is larger than its charges of 375.00. Are you sure you want to proceed?");
    const int id = Store({.category = research, .hours = 7.5, .rate = 50, .charges = 375, .total = 375});
    {
        EntryEditDlg dialog(*Load(id));
        dialog.show();
        dialog.WriteoffFld()->setFocus();
        dialog.WriteoffFld()->selectAll();
        QTest::keyClicks(dialog.WriteoffFld(), QStringLiteral("500"));

        prompter->AnswerBool(false);
        size_t asked = prompter->Log().size();
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        ASSERT_EQ(prompter->Log().size(), asked + 1);
        EXPECT_EQ(prompter->Log().back().kind, QStringLiteral("MessageConfirm"));
        EXPECT_EQ(prompter->Log().back().message, QStringLiteral("Proceed"));
        EXPECT_EQ(prompter->Log().back().explanation, question);
        EXPECT_EQ(prompter->Beeps(), 1);
        EXPECT_EQ(dialog.Result(), nullptr);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.WriteoffFld()->Text(), QStringLiteral("500"));
        StoredMoney stored = ReadBack(id);
        EXPECT_EQ(stored.writeoff, 0);
        EXPECT_EQ(stored.total, 375);

        prompter->AnswerBool(true);
        asked = prompter->Log().size();
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        ASSERT_EQ(prompter->Log().size(), asked + 1);
        EXPECT_EQ(prompter->Log().back().explanation, question);
        ASSERT_NE(dialog.Result(), nullptr);
        ASSERT_TRUE(dialog.TakeResult()->Save());
        stored = ReadBack(id);
        EXPECT_EQ(stored.writeoff, 500);
        EXPECT_EQ(stored.charges, 375);
        EXPECT_EQ(stored.total, -125);
    }
    {
        // The stored total below zero, with only the note changed.
        EntryEditDlg dialog(*Load(id));
        dialog.show();
        QTest::keyClicks(dialog.NoteFld(), QStringLiteral(" again"));
        const size_t asked = prompter->Log().size();
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        EXPECT_EQ(prompter->Log().size(), asked);
        ASSERT_NE(dialog.Result(), nullptr);
        ASSERT_TRUE(dialog.TakeResult()->Save());
        EXPECT_EQ(ReadBack(id).total, -125);
    }
    {
        const int whole = Store({.category = research, .hours = 7.5, .rate = 50, .charges = 375, .total = 375});
        EntryEditDlg dialog(*Load(whole));
        dialog.show();
        dialog.WriteoffFld()->setFocus();
        dialog.WriteoffFld()->selectAll();
        QTest::keyClicks(dialog.WriteoffFld(), QStringLiteral("375"));
        const size_t asked = prompter->Log().size();
        QTest::mouseClick(dialog.btns()->OKBtn(), Qt::LeftButton);
        EXPECT_EQ(prompter->Log().size(), asked);
        ASSERT_NE(dialog.Result(), nullptr);
        ASSERT_TRUE(dialog.TakeResult()->Save());
        EXPECT_EQ(ReadBack(whole).total, 0);
    }
}
