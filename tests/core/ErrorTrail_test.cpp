/*
 * Checks the history that Trail builds while a failure passes outwards: each level adds its label
 * and a newline, and the ErrorException that arrives at the top still holds the failure first
 * caught. ErrorType turns that held failure into a name, with an empty string where it has none. A
 * call that succeeds just returns its value through Trail.
 */
#include "core/ErrorException.h"
#include "core/Trail.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace {

void innermost() { Trail("C.Inner", [] { throw std::runtime_error("boom"); }); }
void middle() { Trail("B.Middle", [] { innermost(); }); }
void outer() { Trail("A.Outer", [] { middle(); }); }

// Throws at level 3, so a start at level 1 passes through three Trail calls and leaves three equal
// lines; repeated labels are not merged.
int recurse(int level)
{
    return Trail("R.Recurse", [&] {
        if (level == 3)
            throw NilObjectException();
        return recurse(level + 1);
    });
}

} // namespace

TEST(ErrorTrail, ThreeMethodsGiveThreeLinesInnermostFirst)
{
    try {
        outer();
        FAIL() << "no failure raised";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.Where(), QStringLiteral("C.Inner\nB.Middle\nA.Outer\n"));
        EXPECT_EQ(e.CaughtMessage(), QStringLiteral("boom"));
        // The failure first caught is kept, whatever it passed through.
        EXPECT_THROW(std::rethrow_exception(e.type()), std::runtime_error);
    }
}

TEST(ErrorTrail, RecursionAddsOneLinePerLevel)
{
    try {
        recurse(1);
        FAIL();
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.Where(), QStringLiteral("R.Recurse\nR.Recurse\nR.Recurse\n"));
        EXPECT_EQ(e.ErrorType(), QStringLiteral("NilObjectException"));
    }
}

TEST(ErrorTrail, ValuesPassThroughUntouched)
{
    EXPECT_EQ(Trail("X.Value", [] { return 42; }), 42);
}

TEST(ErrorTrail, ErrorTypeNames)
{
    struct Case {
        std::exception_ptr caught;
        const char* expected;
    };
    // A null pointer and the plain RuntimeException have no name. Standard exceptions map to the
    // program's kinds, as std::out_of_range does to OutOfBoundsException.
    const Case cases[] = {
        {nullptr, ""},
        {std::make_exception_ptr(RuntimeException()), ""},
        {std::make_exception_ptr(TypeMismatchException()), "TypeMismatch"},
        {std::make_exception_ptr(XmlDomException()), "XMLDomException"},
        {std::make_exception_ptr(XmlException()), "XMLException"},
        {std::make_exception_ptr(StackOverflowException()), "StackOverflow"},
        {std::make_exception_ptr(std::bad_alloc()), "OutOfMemoryException"},
        {std::make_exception_ptr(std::out_of_range("x")), "OutOfBoundsException"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorException(c.caught, QStringLiteral("L")).ErrorType(), QString::fromUtf8(c.expected));
}

TEST(ErrorTrail, EmptyLabelAddsAnEmptyLine)
{
    // The constructor's label gets its newline at once, so adding an empty label gives a second
    // newline rather than nothing.
    ErrorException e(nullptr, QStringLiteral("First"));
    e.AddToHistory(QString());
    EXPECT_EQ(e.Where(), QStringLiteral("First\n\n"));
}
