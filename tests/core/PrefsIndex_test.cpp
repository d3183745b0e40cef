/*
 * Checks the typed handles that name entries of the preference arrays. The static assertions stop
 * the build when two handles in one list share an index or when types mix too freely; the tests
 * then compare the indices with the array bounds at run time. The last test is the only one that
 * writes to the arrays, and it resets them before and after so that no value reaches another test.
 */
#include "core/Prefs.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Two names for one slot would make two settings overwrite each other; the
// lists hold every handle but the deliberate aliases.
static_assert(Prefs::FirstSharedIndex(Prefs::kAllBytePrefs) == -1);
static_assert(Prefs::FirstSharedIndex(Prefs::kAllBoolPrefs) == -1);
static_assert(Prefs::FirstSharedIndex(Prefs::kAllShortPrefs) == -1);
static_assert(Prefs::FirstSharedIndex(Prefs::kAllDoublePrefs) == -1);
static_assert(Prefs::FirstSharedIndex(Prefs::kAllStringPrefs) == -1);
static_assert(Prefs::FirstSharedIndex(Prefs::kAllShowFldPrefs) == -1);

// A handle reaches its own array only.
static_assert(!std::is_invocable_v<int& (*)(Prefs::BytePref), Prefs::ShortPref>);
// A plain number does not become a handle by itself, so a bare index cannot slip in where a handle
// is asked for.
static_assert(!std::is_convertible_v<int, Prefs::BoolPref>);

template <typename Handle, std::size_t N>
void expectInside(const std::array<Handle, N>& handles, int max, const char* array)
{
    for (const Handle& handle : handles) {
        EXPECT_GE(handle.index, 0) << array;
        EXPECT_LE(handle.index, max) << array;
    }
}

TEST(PrefsIndexTest, FindsASharedIndex)
{
    // The two 4s are not neighbours, so the search has to compare more than adjacent handles. The
    // answer is the shared index itself; -1 means no repeat.
    constexpr std::array<Prefs::BoolPref, 3> shared{{{4}, {9}, {4}}};
    static_assert(Prefs::FirstSharedIndex(shared) == 4);
}

TEST(PrefsIndexTest, EveryHandleIsInsideItsArray)
{
    expectInside(Prefs::kAllBytePrefs, Prefs::kBytePrefsMax, "BytePrefs");
    expectInside(Prefs::kAllBoolPrefs, Prefs::kBoolPrefsMax, "BoolPrefs");
    expectInside(Prefs::kAllShortPrefs, Prefs::kShortPrefsMax, "ShortPrefs");
    expectInside(Prefs::kAllDoublePrefs, Prefs::kDoublePrefsMax, "DoublePrefs");
    expectInside(Prefs::kAllStringPrefs, Prefs::kStringPrefsMax, "StringPrefs");
    expectInside(Prefs::kAllShowFldPrefs, Prefs::kShowFldPrefsMax, "ShowFldPrefs");
    // The colours after the first are reached by number and not through the list, so the highest
    // one is checked here by itself.
    EXPECT_LE(Prefs::ChartColor(Prefs::kChartColorCount - 1).index, Prefs::kDoublePrefsMax);
}

TEST(PrefsIndexTest, NoDoubleFallsAmongTheChartColours)
{
    const int first = Prefs::kFirstChartColor.index;
    for (const Prefs::DoublePref handle : Prefs::kAllDoublePrefs) {
        // A handle equal to first names the run itself. One from first + 1 to first +
        // kChartColorCount - 1 would share its entry with a colour.
        if (handle.index != first) {
            EXPECT_FALSE(handle.index > first && handle.index < first + Prefs::kChartColorCount) << handle.index;
        }
    }
}

TEST(PrefsIndexTest, AHandleAndItsNumberReachTheSameEntry)
{
    Prefs::ResetArrays();
    Prefs::BytePrefs(Prefs::kStandardRateMode) = 2;
    EXPECT_EQ(Prefs::BytePrefs(Prefs::kStandardRateMode.index), 2);
    Prefs::ResetArrays();
}

} // namespace
