#include "engine/core/RecordList.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace titan {
namespace {

// A long run adds far more than the cap: the list stays at its cap, newest last, in order.
TEST(RecordListTest, KeepsTheNewestUpToItsCap) {
    RecordList<int> list(3);
    for (int i = 1; i <= 10; ++i)
        list.Add(i);
    EXPECT_EQ(list.entries(), (std::vector<int>{8, 9, 10}));
    EXPECT_EQ(list.written(), 10u);
    EXPECT_EQ(list.Add(11), 11);
    EXPECT_EQ(list.entries(), (std::vector<int>{9, 10, 11}));

    list.Clear();
    EXPECT_TRUE(list.entries().empty());
    EXPECT_EQ(list.written(), 11u);  // a reader's mark stays meaningful across a clear
}

// A reader notes written() and later asks where the entries since then begin, also once the
// entries it saw, and some it did not, have been dropped.
TEST(RecordListTest, FirstSinceFindsTheEntriesAddedAfterAMark) {
    struct Case {
        int before, after;
        size_t first;  // index of the first entry added after the mark
    } cases[] = {
        {0, 0, 0}, {2, 0, 2}, {2, 1, 2}, {4, 0, 4}, {4, 2, 2}, {4, 4, 0}, {4, 9, 0}, {9, 1, 3},
    };
    for (const Case& c : cases) {
        RecordList<int> list(4);
        for (int i = 0; i < c.before; ++i)
            list.Add(i);
        const uint64_t mark = list.written();
        for (int i = 0; i < c.after; ++i)
            list.Add(100 + i);
        const size_t first = list.FirstSince(mark);
        EXPECT_EQ(first, c.first) << c.before << " before, " << c.after << " after";
        for (size_t i = first; i < list.entries().size(); ++i)
            EXPECT_GE(list.entries()[i], 100);
    }
}

TEST(RecordListTest, TheLogKeepsItsNewestLines) {
    Log::Clear();
    Log::SetEcho(false);
    const uint64_t start = Log::Written();
    for (size_t i = 0; i < Log::kMaxLines * 3; ++i)
        Log::Info("line " + std::to_string(i));
    Log::SetEcho(true);
    ASSERT_EQ(Log::Lines().size(), Log::kMaxLines);
    EXPECT_EQ(Log::Lines().back().text, "line " + std::to_string(Log::kMaxLines * 3 - 1));
    EXPECT_EQ(Log::Lines().front().text, "line " + std::to_string(Log::kMaxLines * 2));
    EXPECT_EQ(Log::Written() - start, Log::kMaxLines * 3);
    EXPECT_FALSE(Log::Contains("line 0"));
    Log::Clear();
}

}  // namespace
}  // namespace titan
