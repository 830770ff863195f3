// Line differences and three-way line merges, as text merges do them.
#include "versioning/line_diff.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace versioning;
using ::testing::ElementsAre;

// Builds Lines from literals through the iterator-range constructor, which makes a string of each
// pointer, so the texts need no conversion at the call.
Lines lines(std::initializer_list<const char*> texts) {
    return Lines(texts.begin(), texts.end());
}

TEST(LineDiff, ShowsEachChangeWithItsContext) {
    const Lines a = lines({"@Guard", "#end", ":touch", "Hello!", "#end", ":shot", "Ouch", "#end"});
    Lines b = a;
    b[3] = "Hello there!";
    EXPECT_THAT(unifiedDiff(a, b, 1),
                ElementsAre("@@ -3,3 +3,3 @@", " :touch", "-Hello!", "+Hello there!", " #end"));
    // With no line in common and no context, one hunk replaces the whole text: the eight removed
    // lines come first, then the added one.
    EXPECT_THAT(unifiedDiff(a, lines({"New"}), 0),
                ElementsAre("@@ -1,8 +1,1 @@", "-@Guard", "-#end", "-:touch", "-Hello!", "-#end",
                            "-:shot", "-Ouch", "-#end", "+New"));
    // An empty side is given as start 0 and count 0, while a side with lines counts from 1.
    EXPECT_THAT(unifiedDiff({}, lines({"a"})), ElementsAre("@@ -0,0 +1,1 @@", "+a"));
    EXPECT_TRUE(unifiedDiff(a, a).empty());
}

TEST(LineDiff, ChangesFarApartAreHunksOfTheirOwn) {
    Lines a;
    for (int i = 1; i <= 20; ++i) a.push_back("line " + std::to_string(i));
    Lines b = a;
    b[1] = "second";
    b[17] = "eighteenth";
    const Lines diff = unifiedDiff(a, b, 2);
    EXPECT_EQ(std::count_if(diff.begin(), diff.end(),
                            [](const std::string& line) { return line.starts_with("@@"); }),
              2);
    EXPECT_THAT(diff, ::testing::Contains("@@ -16,5 +16,5 @@"));
}

TEST(LineDiff, SharedLinesAreALongestRunOfLinesInOrder) {
    const Lines a = lines({"a", "b", "c", "a", "b", "b", "a"});
    const Lines b = lines({"c", "b", "a", "b", "a", "c"});
    const auto shared = sharedLines(a, b);
    // These texts have several longest common runs of length 4, such as "c b b a" and "b a b a",
    // so the length and the order are checked and not one chosen run.
    EXPECT_EQ(shared.size(), 4u);
    for (size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(a[shared[i].first], b[shared[i].second]);
        // Both indexes must rise strictly: a line paired twice, or two pairs that cross, would
        // break a diff that walks the pairs in order.
        if (i > 0) {
            EXPECT_GT(shared[i].first, shared[i - 1].first);
            EXPECT_GT(shared[i].second, shared[i - 1].second);
        }
    }
}

TEST(LineMerge, TakesEachSidesChangeAndStopsWhereBothChangedOneStretch) {
    const Lines base = lines({"@Guard", "#end", ":touch", "Hello!", "#end"});
    const struct {
        const char* name;
        Lines ours;
        Lines theirs;
        Lines merged;  // empty: a conflict
    } cases[] = {
        {"different lines", lines({"@Guard", "#cycle 1", "#end", ":touch", "Hello!", "#end"}),
         lines({"@Guard", "#end", ":touch", "Hello there!", "#end"}),
         lines({"@Guard", "#cycle 1", "#end", ":touch", "Hello there!", "#end"})},
        {"the same change on both", lines({"@Guard", "#end", ":touch", "Hi!", "#end"}),
         lines({"@Guard", "#end", ":touch", "Hi!", "#end"}),
         lines({"@Guard", "#end", ":touch", "Hi!", "#end"})},
        {"one side only", base, lines({"@Guard", "#end"}), lines({"@Guard", "#end"})},
        {"lines added at the end by both, alike",
         lines({"@Guard", "#end", ":touch", "Hello!", "#end", ":x"}),
         lines({"@Guard", "#end", ":touch", "Hello!", "#end", ":x"}),
         lines({"@Guard", "#end", ":touch", "Hello!", "#end", ":x"})},
        {"one line changed both ways",
         lines({"@Guard", "#end", ":touch", "Hi!", "#end"}),
         lines({"@Guard", "#end", ":touch", "Bye!", "#end"}),
         {}},
        {"lines added at the end by both, differently",
         lines({"@Guard", "#end", ":touch", "Hello!", "#end", ":a"}),
         lines({"@Guard", "#end", ":touch", "Hello!", "#end", ":b"}),
         {}},
    };
    for (const auto& c : cases) {
        const LineMerge merge = mergeLines(base, c.ours, c.theirs);
        // A conflict leaves the merged lines empty, even though the rest of the text could be
        // merged, so a caller must look at the conflicts before it uses the lines.
        if (c.merged.empty()) {
            ASSERT_EQ(merge.conflicts.size(), 1u) << c.name;
            EXPECT_TRUE(merge.lines.empty()) << c.name;
        } else {
            EXPECT_TRUE(merge.conflicts.empty()) << c.name;
            EXPECT_EQ(merge.lines, c.merged) << c.name;
        }
    }
    const LineMerge conflict = mergeLines(base, lines({"@Guard", "#end", ":touch", "Hi!", "#end"}),
                                          lines({"@Guard", "#end", ":touch", "Bye!", "#end"}));
    ASSERT_EQ(conflict.conflicts.size(), 1u);
    EXPECT_EQ(conflict.conflicts[0].baseLine, 3u);
    EXPECT_THAT(conflict.conflicts[0].base, ElementsAre("Hello!"));
    EXPECT_THAT(conflict.conflicts[0].ours, ElementsAre("Hi!"));
    EXPECT_THAT(conflict.conflicts[0].theirs, ElementsAre("Bye!"));
}

TEST(LineDiff, TextsFarApartStillDiffAndMergeWhole) {
    Lines a;
    Lines b;
    for (int i = 0; i < 3000; ++i) {
        a.push_back("a" + std::to_string(i));
        b.push_back("b" + std::to_string(i));
    }
    const Lines diff = unifiedDiff(a, b, 0);
    // One header, 3000 removed lines and 3000 added ones, as "a0" and its like never equal a "b"
    // line.
    ASSERT_EQ(diff.size(), 6001u);
    EXPECT_EQ(diff[0], "@@ -1,3000 +1,3000 @@");
    // Their side is the base itself, so the merge must take all 3000 changed lines from ours
    // without a conflict.
    EXPECT_EQ(mergeLines(a, b, a).lines, b);
}

}  // namespace
