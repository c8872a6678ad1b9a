/*
 * Exercises TIntegerList, a list of ints, through its parsing, formatting, searching, editing and
 * sorting methods. Each test builds lists through listOf and compares them via ToString, which
 * joins values with commas and gives an empty string for an empty list. Several tests depend on
 * the Sorted flag: SetSorted(true) and Sort set it, the changing calls tested here clear it, and
 * NextFreeValue refuses to run without it. A bad index raises EListError and leaves the list as it
 * was, while a missing sort raises EVxError.
 */
#include "vxlib/support/VxList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace {

// Values go in through Add, which clears the Sorted flag, so the result is never flagged sorted
// even when the values ascend.
TIntegerList listOf(const std::vector<int> &values)
{
    TIntegerList l;
    for (int v : values)
        l.Add(v);
    return l;
}

// Seeds the list with 99 before parsing; since no expected result below contains 99, each case
// also checks that FromString drops the earlier contents.
QString fromString(const QString &s, int def, bool ignore)
{
    TIntegerList l = listOf({99});
    l.FromString(s, def, ignore);
    return l.ToString();
}

} // namespace

TEST(TIntegerListTest, FromStringCases)
{
    struct Case {
        QString text;
        int def;
        bool ignore;
        QString expected;
    };
    // def is appended for each illegal piece unless ignore is set. Trace of the first case: 1
    // stays, 3-5 expands to 3,4,5, and x is illegal and becomes the default 0; with ignore true
    // the x is dropped instead.
    const Case cases[] = {
        {"1,3-5,x", 0, false, "1,3,4,5,0"},
        {"1,3-5,x", 0, true, "1,3,4,5"},
        {"4,-1,7", 0, true, "4,7"},            // "-1" is split at its minus and illegal
        {"4,-1,7", 8, false, "4,8,7"},
        {"", 0, false, ""},
        {"1,", 0, false, "1"},                 // the piece after the last comma only when not empty
        {",1", 9, false, "9,1"},               // an empty piece before a comma is illegal
        {",", 9, false, "9"},
        {"5-3", 0, false, ""},                 // a falling range appends nothing, yet is legal
        {"2-2", 0, false, "2"},
        {"3--1", 0, false, ""},                // the second part is -1
        {"1 ,2", 7, false, "7,2"},             // no spaces
        {" 1", 7, false, "7"},
        {"+3", 0, false, "3"},
        {"1-x", 6, false, "6"},
        {"2147483647", 0, false, "2147483647"},
        {"2147483648", 0, false, "0"},         // beyond 32 bits
        {"2147483646-2147483647", 0, false, "2147483646,2147483647"},
        {"0x10,$10", 5, false, "5,5"},
        {"1٣", 5, false, "5"},                 // only ASCII digits
    };
    for (const auto &c : cases)
        EXPECT_EQ(fromString(c.text, c.def, c.ignore), c.expected) << c.text.toStdString();
}

TEST(TIntegerListTest, FromStringRangesAreBounded)
{
    TIntegerList l;
    // The range holds far more than MaxFromStringValues numbers, so it counts as one illegal piece
    // and only the default -1 remains.
    l.FromString("0-2147483647", -1, false);
    EXPECT_EQ(l.ToString(), "-1");
    // Exactly the bound is still accepted: 1 to MaxFromStringValues yields that many values.
    l.FromString(QStringLiteral("1-%1").arg(TIntegerList::MaxFromStringValues), -1, false);
    EXPECT_EQ(l.Count(), TIntegerList::MaxFromStringValues);
    // The bound counts all ranges of the text together, not each alone;
    // single values and defaults do not count.
    l.FromString(QStringLiteral("x,1-%1,5,1-1,1-2").arg(TIntegerList::MaxFromStringValues - 1), -1, false);
    // Trace: x gives -1, the first range gives Max-1 values, 5 gives one, 1-1 gives the last
    // allowed value, and 1-2 would pass the bound and yields -1. That makes 1+(Max-1)+1+1+1 =
    // Max+3, with 1 second to last and -1 last.
    EXPECT_EQ(l.Count(), TIntegerList::MaxFromStringValues + 3); // x, 5 and the refused 1-2
    EXPECT_EQ(l.GetValue(0), -1);
    EXPECT_EQ(l.GetValue(l.Count() - 2), 1);
    EXPECT_EQ(l.GetValue(l.Count() - 1), -1);
}

TEST(TIntegerListTest, ToStringAndFromStringList)
{
    EXPECT_EQ(listOf({4, -1, 7}).ToString(), "4,-1,7");
    EXPECT_EQ(TIntegerList().ToString(), "");
    TIntegerList l = listOf({1});
    // Unlike FromString, FromStringList appends to the existing 1 and parses each string whole: x,
    // the empty string and the trailing space in "4 " each give the default 0.
    l.FromStringList({"2", "-3", "x", "", "4 "}, 0, false);
    EXPECT_EQ(l.ToString(), "1,2,-3,0,0,0");
    // With ignore set the illegal y is skipped, so only 5 is appended.
    l.FromStringList({"5", "y"}, 0, true);
    EXPECT_EQ(l.ToString(), "1,2,-3,0,0,0,5");
}

TEST(TIntegerListTest, RangeConstructorAndEquals)
{
    // Both bounds are inclusive, a falling pair gives an empty list, and the values are not
    // flagged sorted even though they ascend.
    EXPECT_EQ(TIntegerList(3, 6).ToString(), "3,4,5,6");
    EXPECT_EQ(TIntegerList(5, 3).Count(), 0);
    EXPECT_FALSE(TIntegerList(3, 6).Sorted());
    EXPECT_EQ(TIntegerList(INT_MAX - 1, INT_MAX).Count(), 2);

    TIntegerList a = listOf({1, 2}), b = listOf({1, 3}), empty1, empty2;
    // Equals compares values in order; it is true for the list itself and false for nullptr and
    // for a TInteger that is not a list.
    EXPECT_FALSE(a.Equals(&b));
    EXPECT_TRUE(empty1.Equals(&empty2));
    EXPECT_TRUE(a.Equals(&a));
    EXPECT_FALSE(a.Equals(nullptr));
    const TInteger notAList(1);
    EXPECT_FALSE(empty1.Equals(&notAList));
}

TEST(TIntegerListTest, AssignTakesValuesAndFlagOnlyFromLists)
{
    TIntegerList src = listOf({3, 1, 2});
    src.Sort();
    TIntegerList dst = listOf({9});
    // Assign replaces dst's 9 and copies both the values and the Sorted flag from the other list.
    dst.Assign(src);
    EXPECT_EQ(dst.ToString(), "1,2,3");
    EXPECT_TRUE(dst.Sorted());
    dst.Assign(TInteger(5)); // ignored
    EXPECT_EQ(dst.ToString(), "1,2,3");
}

TEST(TIntegerListTest, SetValueAddGrowsWithZeros)
{
    TIntegerList l = listOf({1, 2});
    // Index 5 lies past the end of two values, so slots 2..4 fill with zeros, 9 goes at 5, and
    // false reports that the list had to grow. True means an existing slot was overwritten, and
    // index -1 appends.
    EXPECT_FALSE(l.SetValueAdd(5, 9));
    EXPECT_EQ(l.ToString(), "1,2,0,0,0,9");
    EXPECT_TRUE(l.SetValueAdd(0, 7));
    EXPECT_EQ(l.ToString(), "7,2,0,0,0,9");
    EXPECT_FALSE(l.SetValueAdd(-1, 4));
    EXPECT_EQ(l.ToString(), "7,2,0,0,0,9,4");

    TIntegerList counts;
    // IncValue grows the empty list to three zeros and returns the incremented value, so index 2
    // counts 1, then 2.
    EXPECT_EQ(counts.IncValue(2), 1);
    EXPECT_EQ(counts.IncValue(2), 2);
    EXPECT_EQ(counts.ToString(), "0,0,2");
}

TEST(TIntegerListTest, AccessAndSearch)
{
    TIntegerList l = listOf({5, 7, 5, 9, 5});
    int v = -1;
    // For index 5 in a list of five, the out-parameter form returns false, the plain form throws
    // EListError and GetValueDef returns the given default.
    EXPECT_FALSE(l.GetValue(5, v));
    EXPECT_TRUE(l.GetValue(1, v));
    EXPECT_EQ(v, 7);
    EXPECT_EQ(l.GetValueDef(-1, 42), 42);
    EXPECT_THROW(l.GetValue(5), EListError);
    EXPECT_FALSE(l.SetValue(5, 1));

    // The start index is exclusive: from 3 the next 5 is at 4, and after 4 nothing remains, giving
    // -1.
    EXPECT_EQ(l.IndexOf(5), 0);
    EXPECT_EQ(l.IndexOf(5, 3), 4);
    EXPECT_EQ(l.IndexOf(5, 4), -1);
    int last = 0;
    // CountValue returns the number of occurrences and sets last to the final one's index, or to
    // -1 when there is none.
    EXPECT_EQ(l.CountValue(5, last), 3);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(l.CountValue(6, last), 0);
    EXPECT_EQ(last, -1);
    // AddUniqueValue returns -1 without adding when the value is present, else the index of the
    // appended value.
    EXPECT_EQ(l.AddUniqueValue(7), -1);
    EXPECT_EQ(l.AddUniqueValue(8), 5);

    int x = 0;
    EXPECT_TRUE(l.MinValue(x));
    EXPECT_EQ(x, 5);
    EXPECT_TRUE(l.MaxValue(x));
    EXPECT_EQ(x, 9);
    // NextValue gives the smallest value above the given one, not the first in list order: in
    // 5,7,5,9,5,8 the answer above 7 is 8, and above 9 there is nothing.
    EXPECT_TRUE(l.NextValue(7, x));
    EXPECT_EQ(x, 8);
    EXPECT_FALSE(l.NextValue(9, x));
    // On an empty list MaxValueDef falls back to its default and MinValue returns false.
    EXPECT_EQ(TIntegerList().MaxValueDef(-3), -3);
    EXPECT_FALSE(TIntegerList().MinValue(x));
}

TEST(TIntegerListTest, RemovalAndReordering)
{
    TIntegerList l = listOf({1, 2, 3, 2});
    // DeleteValue removes only the first occurrence of 2, and returns false when the value is
    // absent.
    EXPECT_TRUE(l.DeleteValue(2));
    EXPECT_EQ(l.ToString(), "1,3,2");
    EXPECT_FALSE(l.DeleteValue(7));
    // Move(0,2) takes 1 out and reinserts it at index 2: 1,3,2 becomes 3,2,1.
    l.Move(0, 2);
    EXPECT_EQ(l.ToString(), "3,2,1");
    l.Exchange(0, 2);
    EXPECT_EQ(l.ToString(), "1,2,3");
    // Insert accepts Count as its index and appends 4; removing index 0 then leaves 2,3,4.
    l.Insert(3, 4);
    l.Delete(0);
    EXPECT_EQ(l.ToString(), "2,3,4");
    // Each out-of-range index throws before changing anything, as the final check shows.
    EXPECT_THROW(l.Delete(3), EListError);
    EXPECT_THROW(l.Insert(5, 0), EListError);
    EXPECT_THROW(l.Exchange(0, 3), EListError);
    EXPECT_THROW(l.Move(3, 0), EListError);
    EXPECT_EQ(l.ToString(), "2,3,4");
}

TEST(TIntegerListTest, SortedFlag)
{
    TIntegerList l = listOf({3, 1, 2});
    // SetSorted(true) sorts the values as well as setting the flag.
    l.SetSorted(true);
    EXPECT_EQ(l.ToString(), "1,2,3");
    EXPECT_TRUE(l.Sorted());
    // Each changing operation clears the flag; deleting keeps it.
    l.Delete(0);
    EXPECT_TRUE(l.Sorted());
    const std::function<void(TIntegerList &)> changes[] = {
        [](TIntegerList &x) { x.Add(0); },
        [](TIntegerList &x) { x.Insert(0, 9); },
        [](TIntegerList &x) { x.SetValue(0, 9); },
        [](TIntegerList &x) { x.Exchange(0, 1); },
        [](TIntegerList &x) { x.Move(0, 1); },
        [](TIntegerList &x) { x.IncValue(0); },
    };
    // Each change starts from a freshly sorted list, so one lambda cannot rely on a flag that an
    // earlier lambda cleared.
    for (const auto &change : changes) {
        l.Sort();
        change(l);
        EXPECT_FALSE(l.Sorted());
    }
    l.SetSorted(false);
    EXPECT_FALSE(l.Sorted());
}

TEST(TIntegerListTest, NextFreeValue)
{
    TIntegerList l = listOf({1, 2, 2, 3, 5});
    int next = -1;
    // On the unsorted list NextFreeValue throws instead of answering.
    EXPECT_THROW(l.NextFreeValue(0, next), EVxError);
    l.Sort();
    // The search starts above start and skips taken values. From 0, the values 1, 2 and 3 are
    // taken, so 4 is free; duplicates of 2 do not matter. Below the smallest value the next number
    // is free at once, so -7 gives -6.
    const std::pair<int, int> cases[] = {{0, 4}, {3, 4}, {5, 6}, {-7, -6}, {1, 4}};
    for (const auto &[start, expected] : cases) {
        ASSERT_TRUE(l.NextFreeValue(start, next)) << start;
        EXPECT_EQ(next, expected) << start;
    }
    next = 77;
    // Nothing lies above INT_MAX, so the call returns false and next keeps 77.
    EXPECT_FALSE(l.NextFreeValue(INT_MAX, next));
    EXPECT_EQ(next, 77);

    TIntegerList empty;
    empty.Sort();
    // An empty sorted list has nothing taken, so 10 gives 11.
    EXPECT_TRUE(empty.NextFreeValue(10, next));
    EXPECT_EQ(next, 11);

    // Everything above Start taken: no free value, and no wrap to negatives.
    TIntegerList top(INT_MAX - 1, INT_MAX);
    top.Sort();
    EXPECT_FALSE(top.NextFreeValue(INT_MAX - 2, next));
    // next still holds 11 from the previous call, so a failing search does not write it.
    EXPECT_EQ(next, 11);
    try {
        TIntegerList unsorted = listOf({2, 1});
        unsorted.NextFreeValue(0, next);
        FAIL();
    } catch (const EVxError &e) {
        EXPECT_EQ(e.message(), "TIntegerList must be sorted.");
    }
}

TEST(TIntegerListTest, ConnectedNumbers)
{
    // Each run of values rising by exactly one, in list order, becomes "first-last (count)", and a
    // lone value becomes just its number; a duplicate breaks a run.
    const std::pair<std::vector<int>, QStringList> cases[] = {
        {{1, 2, 3, 7, 9, 10}, {"1-3 (3)", "7", "9-10 (2)"}},
        {{}, {}},
        {{4}, {"4"}},
        {{3, 2, 1}, {"3", "2", "1"}},                       // runs in list order
        {{1, 2, 2, 3}, {"1-2 (2)", "2-3 (2)"}},
        {{-1, 0, 1}, {"-1-1 (3)"}},
        {{INT_MAX, INT_MIN}, {"2147483647", "-2147483648"}}, // no wrap-around run
    };
    for (const auto &[values, lines] : cases) {
        // The "old" line shows that GetConnectedNumbers clears its target before filling it.
        QStringList out{"old"};
        listOf(values).GetConnectedNumbers(out);
        EXPECT_EQ(out, lines) << listOf(values).ToString().toStdString();
    }
}

TEST(TIntegerListTest, MissingNumbers)
{
    const TIntegerList l = listOf({7, 3, 5});
    TIntegerList dest = listOf({42});
    // With both flags set, the bounds come from the list's minimum and maximum. For 7,3,5 that is
    // 3..7, so 4 and 6 are missing; with given bounds 1..8 the result is 1,2,4,6,8. dest's 42 is
    // replaced.
    EXPECT_TRUE(l.FindMissingNumbers(0, 0, true, true, dest));
    EXPECT_EQ(dest.ToString(), "4,6");
    EXPECT_TRUE(l.FindMissingNumbers(1, 8, false, false, dest));
    EXPECT_EQ(dest.ToString(), "1,2,4,6,8");
    // When nothing in 5..5 is missing the call returns false and still empties dest.
    EXPECT_FALSE(l.FindMissingNumbers(5, 5, false, false, dest));
    EXPECT_EQ(dest.Count(), 0);
    // An empty list keeps First and Last as given.
    EXPECT_TRUE(TIntegerList().FindMissingNumbers(1, 2, true, true, dest));
    EXPECT_EQ(dest.ToString(), "1,2");
    // The list itself may be the destination.
    TIntegerList self = listOf({1, 4});
    // For 1,4 the bounds 1..4 give 2,3, written back into the list itself.
    EXPECT_TRUE(self.FindMissingNumbers(0, 0, true, true, self));
    EXPECT_EQ(self.ToString(), "2,3");

    int n = 0;
    EXPECT_TRUE(l.GetFirstMissingNumber(0, 0, true, true, n));
    EXPECT_EQ(n, 4);
    // With First 3 given and Last taken from the maximum 7, the first gap is 4.
    EXPECT_TRUE(l.GetFirstMissingNumber(3, 0, false, true, n));
    EXPECT_EQ(n, 4);
    // The result is false when no number is missing, and also when First lies above Last.
    EXPECT_FALSE(listOf({1, 2}).GetFirstMissingNumber(1, 2, false, false, n));
    EXPECT_FALSE(l.GetFirstMissingNumber(INT_MAX, INT_MAX - 1, false, false, n));
}

TEST(TIntegerListTest, RandomUniqueTakesEveryValueOnce)
{
    TIntegerList l(1, 20);
    QList<int> taken;
    int v;
    // Each handed-out value leaves the list, so the loop stops once it is empty; sorting the
    // collected values then shows each of 1..20 came exactly once.
    while (l.GetValueRandomUnique(v))
        taken.append(v);
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, TIntegerList(1, 20).Values());
    EXPECT_EQ(l.Count(), 0);
}
