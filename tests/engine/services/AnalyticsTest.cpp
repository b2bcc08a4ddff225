/*
 * These tests send events through Analytics and read back both the copy kept in memory and the
 * analytics.jsonl file written in a temporary folder. They cover awkward text, a folder that
 * cannot be made and a file that reaches its size limit. Each test works in its own folder, which
 * is removed again afterwards.
 */
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "ServicesFixture.h"
#include "engine/services/LocalAnalytics.h"

namespace titan {
namespace {

class AnalyticsTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        folder = std::filesystem::temp_directory_path() /
                 ("titan-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        // This only clears leftovers. The folder stays absent, so the service has to create it,
        // and one test can put a plain file at this path.
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        ServicesFixture::TearDown();
    }
    // Parsing throws on a broken line, so a returned list also shows that each line is whole JSON.
    // A file that cannot be opened gives an empty list.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& dir) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            out.push_back(nlohmann::json::parse(line));  // throws if invalid
        return out;
    }
    std::filesystem::path folder;
};

TEST_F(AnalyticsTest, ProgressionEventsAreValidJsonLinesAndKeptInMemory) {
    Analytics::SetFolder(folder / "nested");  // created on the first event
    Analytics::ProgressionEvent(ProgressionStatus::Start, "Mode1", "Level3");
    Analytics::ProgressionEvent(ProgressionStatus::Fail, "Mode1", "Level3");
    // The quote and newline must be escaped and the byte 0xff is never valid UTF-8. A raw newline
    // would split this event over two lines and fail the parse.
    Analytics::ProgressionEvent("Complete", "quote \" and newline \n and bad \xff byte");

    const auto lines = Lines(folder / "nested");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "progression");
    EXPECT_EQ(lines[0]["status"], "Start");
    EXPECT_EQ(lines[0]["progression"], "Mode1:Level3");
    EXPECT_EQ(lines[1]["status"], "Fail");
    EXPECT_TRUE(lines[2]["time"].is_string());

    EXPECT_EQ(Analytics::Events().size(), 3u);
    EXPECT_TRUE(Analytics::Contains("Level3"));
    // The text in memory joins status and progression with a space, while the file keeps them in
    // separate fields.
    EXPECT_TRUE(Analytics::Contains("Fail Mode1:Level3"));
    EXPECT_FALSE(Analytics::Contains("Level4"));
}

TEST_F(AnalyticsTest, AnUnwritableFolderIsReportedOnceAndEventsStillCount) {
    // A plain file at the folder's path makes creating the directory fail whatever rights the user
    // running the test has.
    std::ofstream(folder.string()) << "a file where the folder should be";
    Analytics::SetFolder(folder);
    Analytics::ProgressionEvent(ProgressionStatus::Complete, "Level1");
    Analytics::ProgressionEvent(ProgressionStatus::Complete, "Level2");
    int errors = 0;
    for (const auto& line : Log::Lines())
        errors += line.text.find("Analytics: cannot write") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Analytics::Contains("Level2"));
    std::filesystem::remove(folder);
}

// Every level played adds lines: the file is turned over when full, keeping one older file.
TEST_F(AnalyticsTest, AFullFileIsTurnedOverKeepingOneOlderFile) {
    constexpr uintmax_t kLimit = 1000;
    Analytics::Install(std::make_unique<LocalAnalytics>(folder, kLimit));
    for (int i = 0; i < 100; ++i)
        Analytics::DesignEvent("kill " + std::to_string(i));

    const std::filesystem::path older = folder / "analytics.jsonl.1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(folder / "analytics.jsonl"), kLimit);
    EXPECT_LE(std::filesystem::file_size(older), kLimit);
    // Two entries are the current file and the ".1" file; a third would mean that older files pile
    // up.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    const auto lines = Lines(folder);  // whole lines only
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["name"], "kill 99");
    std::ifstream in(older);
    std::string last;
    for (std::string line; std::getline(in, line);)
        last = line;
    // This shows that no event is lost at the turnover. If the current file holds 8 lines they are
    // kill 92 to kill 99, so the older file must end with 99 - 8 = 91.
    EXPECT_EQ(nlohmann::json::parse(last)["name"],
              "kill " + std::to_string(99 - static_cast<int>(lines.size())));
}

}  // namespace
}  // namespace titan
