/*
 * Shows a date in a text control, reads it back, types over it and empties it, to pin down when
 * the field's kept date counts and when its text does. The same steps run over a QLineEdit and a
 * SelectAllEditField. Their order matters: the typing must follow a shown date, or there would be
 * no kept date to lose.
 */
#include "DateTestLocale.h"
#include "core/UtilitiesDates.h"
#include "ui/DateFieldMemory.h"
#include "ui/SelectAllEditField.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each kind of text control a date field is built from.
template <typename Field>
void checkField(Field& field)
{
    // Two year digits cannot tell 1946 from 2046, so a date this old tests that the year comes
    // from the kept date.
    const QDate old = QDate::currentDate().addYears(-80);
    DateFieldMemory::Show(&field, old);
    QDate read;
    ASSERT_TRUE(DateFieldMemory::Read(&field, read));
    EXPECT_EQ(read, old);
    EXPECT_EQ(DateFieldMemory::Kept(&field), old);
    QDate back;
    ASSERT_TRUE(Utilities::validDate(DateFieldMemory::ReadableText(&field), back, 0));
    EXPECT_EQ(back, old);

    // Typed over, the text counts, read by the rule for typed years.
    field.setFocus();
    field.selectAll();
    QTest::keyClicks(&field, QStringLiteral("3/16/27"));
    EXPECT_EQ(DateFieldMemory::Kept(&field), std::nullopt);
    ASSERT_TRUE(DateFieldMemory::Read(&field, read));
    QDate typed;
    ASSERT_TRUE(Utilities::validDate(QStringLiteral("3/16/27"), typed, 0));
    EXPECT_EQ(read, typed);
    EXPECT_EQ(DateFieldMemory::ReadableText(&field), QStringLiteral("3/16/27"));

    // For a null date Read still succeeds but gives an invalid date, so its result alone does not
    // mean there is a date.
    DateFieldMemory::Show(&field, QDate());
    ASSERT_TRUE(DateFieldMemory::Read(&field, read));
    EXPECT_FALSE(read.isValid());
    EXPECT_EQ(DateFieldMemory::ReadableText(&field), QString());
}

} // namespace

TEST(DateFieldMemory, AFieldKeepsItsDateUntilItsTextChanges)
{
    UsDateLocale locale;
    QLineEdit line;
    line.show();
    checkField(line);
    SelectAllEditField own(nullptr, false);
    own.show();
    checkField(own);
}
