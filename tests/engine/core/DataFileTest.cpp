/*
 * Checks that DataFile reads only regular files within a size limit, and that a refusal carries
 * the path and a reason. Each test writes its files into a temporary folder that is made afresh
 * and removed afterwards. Read and Check must agree on the error text.
 */
#include "engine/core/DataFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace titan {
namespace {

namespace fs = std::filesystem;

class DataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time apart; remove_all clears
        // what a crashed run with the same id left behind.
        folder = fs::temp_directory_path() / ("titan-datafile-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& text) {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    fs::path folder;
};

TEST_F(DataFileTest, AnythingButASmallRegularFileIsRefusedNamingIt) {
    const fs::path pipe = folder / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);  // opening it would wait for a writer forever
    // Links are followed before the kind of file is judged: this one counts as a device, and the
    // dangling one below as missing.
    fs::create_symlink("/dev/zero", folder / "zero");
    fs::create_symlink(folder / "gone", folder / "dangling");
    fs::create_directory(folder / "dir");
    struct Case {
        fs::path file;
        std::string message;
    };
    // The limit is 100 bytes, so the 101-byte file is over by the smallest possible amount; the
    // next test reads exactly 100.
    const Case cases[] = {
        {folder / "zero", "is not a regular file (a device)"},
        {pipe, "is not a regular file (a pipe)"},
        {folder / "dir", "is not a regular file (a folder)"},
        {folder / "missing", "is missing"},
        {folder / "dangling", "is missing"},
        {Write("big", std::string(101, 'x')), "is too large (101 bytes, at most 100)"},
    };
    for (const Case& c : cases) {
        DataFile::Result r = DataFile::Read(c.file, 100);
        EXPECT_FALSE(r) << c.file;
        EXPECT_EQ(r.error, c.file.string() + ": " + c.message);
        EXPECT_TRUE(r.text.empty());
        EXPECT_EQ(DataFile::Check(c.file, 100), r.error);
    }
}

TEST_F(DataFileTest, ReadsAFileUpToTheLimitWhole) {
    // Binary-safe: the NUL stays.
    DataFile::Result r = DataFile::Read(Write("ok", std::string(99, 'a') + std::string(1, '\0')), 100);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.text, std::string(99, 'a') + std::string(1, '\0'));
    DataFile::Result empty = DataFile::Read(Write("empty", ""), 100);
    ASSERT_TRUE(empty) << empty.error;
    EXPECT_EQ(empty.text, "");
    fs::create_symlink(folder / "ok", folder / "link");
    EXPECT_TRUE(DataFile::Read(folder / "link", 100)) << "a link to a regular file is that file";
}

TEST_F(DataFileTest, AFileThatCannotBeOpenedSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their mode";
    const fs::path file = Write("locked", "{}");
    // TearDown can still delete the file, because removal depends on the folder's permissions and
    // not on the file's.
    fs::permissions(file, fs::perms::none);
    DataFile::Result r = DataFile::Read(file);
    EXPECT_EQ(r.error, file.string() + ": cannot be read: Permission denied");
}

}  // namespace
}  // namespace titan
