/*
 * Tests TStrSplitter, which cuts a text at each non-overlapping, case-sensitive occurrence of a
 * delimiter. Indexing gives an empty QString outside 0..Count-1, AssignTo replaces a string list,
 * and AppendTo extends one.
 */
#include "vxlib/support/StrSplitter.h"

#include <gtest/gtest.h>

struct SplitCase {
    QString text;
    QString delimiter;
    QStringList parts;
};

TEST(TStrSplitterTest, Cases)
{
    const SplitCase cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"abc", "x", {"abc"}},
        {"a,,,b", ",,", {"a", ",b"}},         // hits do not overlap
        {",a,", ",", {"", "a", ""}},
        {"aXbxc", "x", {"aXb", "c"}},         // case-sensitive
        {"abc", "", {"abc"}},                 // an empty delimiter never hits
        {"", ",", {""}},
        {"a<>b<>c", "<>", {"a", "b", "c"}},
    };
    for (const auto &c : cases) {
        const TStrSplitter s(c.text, c.delimiter);
        ASSERT_EQ(s.Count(), c.parts.size()) << c.text.toStdString();
        for (int i = 0; i < s.Count(); ++i)
            EXPECT_EQ(s[i], c.parts[i]) << c.text.toStdString() << " part " << i;
        EXPECT_EQ(s[-1], QString());
        EXPECT_EQ(s[s.Count()], QString());
        QStringList lines{"old"};
        s.AssignTo(lines);
        EXPECT_EQ(lines, c.parts);
    }
}

TEST(TStrSplitterTest, AppendKeepsLinesAndExecuteStartsAfresh)
{
    TStrSplitter s;
    EXPECT_EQ(s.Count(), 0);
    // Execute discards the earlier result, so only x remains.
    s.Execute("1;2", ";");
    s.Execute("x", ";");
    EXPECT_EQ(s.Count(), 1);
    EXPECT_EQ(s[0], "x");
    EXPECT_EQ(s[1], QString());
    QStringList lines{"old"};
    TStrSplitter("a;b", ";").AppendTo(lines);
    EXPECT_EQ(lines, (QStringList{"old", "a", "b"}));
}
