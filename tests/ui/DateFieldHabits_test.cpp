// Every date field reads what was typed whole: a date written year, month
// and day reads as one in any locale, and a text that is no date is refused
// with a message quoting it and a date in the user's form, with the focus
// back in the field. Keys are never dropped. One table over every kind of
// date field the windows are built from.
#include "core/PinnedLocale.h"
#include "core/UtilitiesDates.h"
#include "support/ScriptedPrompter.h"
#include "ui/CalendarBtn.h"
#include "ui/DateEntryCC.h"
#include "ui/DateEntryRules.h"
#include "ui/DateFieldAids.h"
#include "ui/DateFieldMemory.h"
#include "ui/DateFieldTeller.h"
#include "ui/NoCREditField.h"
#include "ui/NumberFieldHint.h"
#include "ui/OKCancelCC.h"
#include "ui/StartEndDateCC.h"
#include "ui/TextControl.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The kinds of date field: a field and the control it is left for, how its
// date is read back afterwards, and whether it is judged when left (else at
// the panel's OK).
struct Kind {
    const char* name;
    std::function<void(QWidget& window, QWidget*& field, QWidget*& next, std::function<QDate()>& read,
                       std::function<void()>& finish)>
        build;
};

// A one-line field a window watches itself, as the invoice setup's fields
// are: keys pass through the shared teller of keys.
class WatchedField : public QObject {
public:
    // tell: the teller also tells of a bad date when the field is left
    // (a field alone; the aids tell for a pair themselves).
    WatchedField(QLineEdit* field, bool tell) : QObject(field)
    {
        field->installEventFilter(this);
        if (tell)
            DateFieldTeller::Watch(field);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        DateFieldTeller::TellKey(static_cast<QWidget*>(watched), event);
        return false;
    }
};

const Kind kKinds[] = {
    {"a pair of fields with their aids (report, QuickReport, QuickInvoice and invoice setup)",
     [](QWidget& window, QWidget*& field, QWidget*& next, std::function<QDate()>& read,
        std::function<void()>& finish) {
         auto* from = new QLineEdit(&window);
         auto* to = new QLineEdit(&window);
         auto* calendar = new CalendarBtn(&window);
         auto* plus = new QPushButton(&window);
         auto* minus = new QPushButton(&window);
         new DateFieldAids(QStringLiteral("Test"), from, to, calendar, plus, minus,
                           [] { return QDate(2026, 6, 1); }, &window);
         new WatchedField(to, false);
         window.layout()->addWidget(from);
         window.layout()->addWidget(to);
         field = to;
         next = from;
         read = [to] {
             QDate date;
             return DateFieldMemory::Read(to, date) ? date : QDate();
         };
         finish = [to] { QTest::keyClick(to, Qt::Key_Tab); };
     }},
    {"a field watched alone (invoice date, LEDES invoice date, entry editor, invoice list)",
     [](QWidget& window, QWidget*& field, QWidget*& next, std::function<QDate()>& read,
        std::function<void()>& finish) {
         auto* date = new QLineEdit(&window);
         auto* other = new QLineEdit(&window);
         new WatchedField(date, true);
         window.layout()->addWidget(date);
         window.layout()->addWidget(other);
         field = date;
         next = other;
         read = [date] {
             QDate value;
             return Utilities::validDate(date->text(), value, 0) ? value : QDate();
         };
         finish = [date] { QTest::keyClick(date, Qt::Key_Tab); };
     }},
    {"the start and end control (data viewer setup)",
     [](QWidget& window, QWidget*& field, QWidget*& next, std::function<QDate()>& read,
        std::function<void()>& finish) {
         auto* panel = new StartEndDateCC(&window);
         window.layout()->addWidget(panel);
         field = panel->dFld(1);
         next = panel->dFld(0);
         read = [panel] { return panel->EndDate(); };
         finish = [panel] { QTest::keyClick(panel->dFld(1), Qt::Key_Tab); };
     }},
    {"the date prompt's panel (payment and other asked dates)",
     [](QWidget& window, QWidget*& field, QWidget*& next, std::function<QDate()>& read,
        std::function<void()>& finish) {
         auto* panel = new DateEntryCC(&window);
         window.layout()->addWidget(panel);
         auto result = std::make_shared<QDate>();
         QObject::connect(panel, &DateEntryCC::CloseMe, &window, [result](const QDate& date) { *result = date; });
         field = panel->ef();
         next = nullptr;
         read = [result] { return *result; };
         finish = [panel] { panel->btns()->OKBtn()->click(); };
     }},
};

class DateFieldHabits : public testing::TestWithParam<const char*> {};

TEST_P(DateFieldHabits, EveryDateFieldReadsYearMonthDayOrRefusesWhatWasTypedAndGivesTheFocusBack)
{
    const PinnedLocale pinned(GetParam());
    Utilities::ForgetDateFieldOrder();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        ScriptedPrompter::Scope prompter;
        QDialog window;
        window.setLayout(new QVBoxLayout);
        QWidget* field = nullptr;
        QWidget* next = nullptr;
        std::function<QDate()> read;
        std::function<void()> finish;
        kind.build(window, field, next, read, finish);
        window.show();
        QApplication::setActiveWindow(&window);

        // Typed year first: every key stays and the date reads.
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        QTest::keyClicks(field, QStringLiteral("2026-12-31"));
        QApplication::processEvents();
        EXPECT_EQ(TextControl::Text(field), QStringLiteral("2026-12-31"));
        EXPECT_EQ(prompter->Beeps(), 0);
        finish();
        QApplication::processEvents();
        EXPECT_EQ(read(), QDate(2026, 12, 31));
        EXPECT_TRUE(prompter->Messages().isEmpty()) << prompter->Messages().join(QLatin1Char('|')).toStdString();

        // A text that is no date: the letter is kept and told, the text is
        // refused as typed with a date in the user's form, and the focus is
        // back in the field.
        if (next)
            next->setFocus(Qt::OtherFocusReason);
        field->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        TextControl::SelectAll(field);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, QStringLiteral("12/31x"));
        EXPECT_EQ(TextControl::Text(field), QStringLiteral("12/31x"));
        EXPECT_EQ(prompter->Beeps(), 1);
        EXPECT_EQ(NumberFieldHint::Shown(field), DateEntryRules::Takes());
        finish();
        QApplication::processEvents();
        ASSERT_EQ(prompter->Messages().size(), 1);
        EXPECT_EQ(prompter->Messages().first(),
                  QStringLiteral("\u201C12/31x\u201D is not a date. Please type a date such as %1.")
                      .arg(Utilities::ShortDateText(QDate(2024, 1, 31))));
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(TextControl::Text(field), QStringLiteral("12/31x"));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DateFieldHabits, testing::Values("C", "de_DE", "fr_FR"));

} // namespace
