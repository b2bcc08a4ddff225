/*
 * Checks how driver script text becomes numbered argument lists. SplitLine is tried on single
 * lines, Parse on whole texts and Load on paths. SplitLine reports failure through its return
 * value and an error string, whereas Parse and Load hand back a script whose error() is set and
 * begins with the file name. A caller therefore has to look at error() before using lines().
 */
#include "app/DriverScript.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <utility>

namespace titan {
namespace {

// A # opens a comment only where a new argument could begin, so Enemy#2.health stays whole while
// the text after "3 #" is dropped. Quotes group characters without ending the argument: x a"b c"d
// gives the two arguments x and ab cd.
TEST(DriverScriptTest, SplitsArgumentsOnBlanksQuotesAndComments) {
    struct Case {
        const char* line;
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"# a comment", {}},
        {"wait 1", {"wait", "1"}},
        {"  expect\tA.b   3  ", {"expect", "A.b", "3"}},
        {"expect A.b 3 # trailing comment", {"expect", "A.b", "3"}},
        {"expect Enemy#2.health 5", {"expect", "Enemy#2.health", "5"}},
        {"expect-text A.b \"Level 3\"", {"expect-text", "A.b", "Level 3"}},
        {"type A.b \"say \\\"hi\\\"\"", {"type", "A.b", "say \"hi\""}},
        {"type A.b \"back\\\\slash\"", {"type", "A.b", "back\\slash"}},
        {"type A.b \"a\\nb\"", {"type", "A.b", "a\\nb"}},  // other escapes stay as written
        {"store-string k \"\"", {"store-string", "k", ""}},
        {"store-string k \"# not a comment\"", {"store-string", "k", "# not a comment"}},
        {"x a\"b c\"d", {"x", "ab cd"}},
        {"line\r", {"line"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args;
        std::string error;
        EXPECT_TRUE(DriverScript::SplitLine(c.line, args, error)) << c.line;
        EXPECT_EQ(args, c.args) << c.line;
    }
}

TEST(DriverScriptTest, UnterminatedQuoteIsAnError) {
    // In the second line the backslash escapes the last quote, which becomes part of the text and
    // leaves the argument open.
    for (const char* line : {"say \"open", "say \"ends in escape\\\""}) {
        std::vector<std::string> args;
        std::string error;
        EXPECT_FALSE(DriverScript::SplitLine(line, args, error)) << line;
        EXPECT_EQ(error, "unterminated quote");
    }
}

TEST(DriverScriptTest, KeepsLineNumbersAcrossBlankAndCommentLines) {
    DriverScript s =
        DriverScript::Parse("# header\n\nwait 1\n  # indented comment\r\nframes 2\nprint A.b", "t.drive");
    ASSERT_FALSE(s.error());
    ASSERT_EQ(s.lines().size(), 3u);
    EXPECT_EQ(s.lines()[0].number, 3);
    EXPECT_EQ(s.lines()[1].number, 5);
    EXPECT_EQ(s.lines()[1].args, (std::vector<std::string>{"frames", "2"}));
    EXPECT_EQ(s.lines()[2].number, 6);
}

TEST(DriverScriptTest, ParseAndLoadErrorsNameTheFileAndLine) {
    DriverScript bad = DriverScript::Parse("wait 1\nexpect-text A.b \"oops\n", "t.drive");
    ASSERT_TRUE(bad.error());
    EXPECT_EQ(*bad.error(), "t.drive:2: unterminated quote");

    DriverScript missing = DriverScript::Load("/nonexistent/dir/none.drive");
    ASSERT_TRUE(missing.error());
    EXPECT_EQ(*missing.error(), "/nonexistent/dir/none.drive: is missing");
}

TEST(DriverScriptTest, OnlyARegularFileWithinTheLimitIsRead) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("titan-drive-files-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "dir.drive");
    // /dev/zero never reaches an end, so the kind of file has to be checked before reading. The
    // message shows that the link is followed to its target.
    fs::create_symlink("/dev/zero", folder / "zero.drive");
    std::ofstream(folder / "big.drive") << "wait 1\n";
    // Growing the file by resizing puts it exactly one byte over the limit without writing that
    // much data.
    fs::resize_file(folder / "big.drive", DriverScript::kMaxFileBytes + 1);
    const std::pair<std::string, std::string> cases[] = {
        {"dir.drive", "is not a regular file (a folder)"},
        {"zero.drive", "is not a regular file (a device)"},
        {"big.drive", "is too large (" + std::to_string(DriverScript::kMaxFileBytes + 1) +
                          " bytes, at most " + std::to_string(DriverScript::kMaxFileBytes) + ")"},
    };
    for (const auto& [file, message] : cases) {
        DriverScript script = DriverScript::Load((folder / file).string());
        ASSERT_TRUE(script.error()) << file;
        EXPECT_EQ(*script.error(), (folder / file).string() + ": " + message);
        EXPECT_TRUE(script.lines().empty());
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace titan
