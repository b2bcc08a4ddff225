/*
 * One test fills three service records far beyond their limits and checks that each stays at its
 * cap with the newest entry last. A table gives each record its own way to add, count and check
 * entries, and one loop runs them all.
 */
#include <functional>
#include <string>

#include "ServicesFixture.h"
#include "engine/services/AnalyticsService.h"

namespace titan {
namespace {

// Drops the output so that thousands of events write no file. The events kept in memory belong to
// Analytics itself, so they can still be counted.
class DiscardAnalytics : public AnalyticsService {
public:
    void Write(std::string_view) override {}
};

using ServiceRecordsTest = test::ServicesFixture;

// What the services remember for tests and the driver must not grow with a long run: each record
// stays at its cap, the newest last.
TEST_F(ServiceRecordsTest, LongRunsKeepOnlyTheNewestRecords) {
    Analytics::Install(std::make_unique<DiscardAnalytics>());
    // The total is compared as a difference, so it need not start at zero.
    const uint64_t madeBefore = Advertising::RequestsMade();
    struct Case {
        const char* name;
        size_t cap;
        std::function<void(int)> add;
        std::function<size_t()> size;
        std::function<bool(int)> lastIs;
    } cases[] = {
        {"analytics", Analytics::kMaxEvents,
         [](int i) { Analytics::DesignEvent("kill " + std::to_string(i)); },
         [] { return Analytics::Events().size(); },
         [](int i) { return Analytics::Events().back().text == "kill " + std::to_string(i); }},
        {"advert requests", Advertising::kMaxRequests, [](int i) { Advertising::ShowBanner(i); },
         [] { return Advertising::Requests().size(); },
         [](int i) { return Advertising::Requests().back().placement == i; }},
        {"opened addresses", Application::kMaxOpenedUrls,
         [](int i) { Application::OpenURL("https://example.com/" + std::to_string(i)); },
         [] { return Application::OpenedUrls().size(); },
         [](int i) {
             return Application::OpenedUrls().back() == "https://example.com/" + std::to_string(i);
         }},
    };
    for (const Case& c : cases) {
        // The extra 7 ends the run away from a multiple of the cap. With a cap of 100 there are
        // 307 additions; a record emptied whenever it filled up would end with 7 entries, not 100.
        const int total = static_cast<int>(c.cap) * 3 + 7;
        for (int i = 0; i < total; ++i)
            c.add(i);
        EXPECT_EQ(c.size(), c.cap) << c.name;
        EXPECT_TRUE(c.lastIs(total - 1)) << c.name;
    }
    EXPECT_FALSE(Analytics::Contains("kill 0"));
    // Numbering starts at 0, so the last of cap * 3 + 7 events is cap * 3 + 6.
    EXPECT_TRUE(Analytics::Contains("kill " + std::to_string(Analytics::kMaxEvents * 3 + 6)));
    // The running total also counts requests that have already left the capped list.
    EXPECT_EQ(Advertising::RequestsMade() - madeBefore, Advertising::kMaxRequests * 3 + 7);
}

}  // namespace
}  // namespace titan
