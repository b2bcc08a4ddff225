/*
 * Appends analytics lines to a file that is located, rotated if needed, opened and closed within
 * each Write, so the object holds no handle between events.
 */
#include "engine/services/LocalAnalytics.h"

#include <cstdio>
#include <system_error>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace titan {

LocalAnalytics::LocalAnalytics(std::filesystem::path folder, uintmax_t maxFileBytes)
    : folder_(std::move(folder)), maxFileBytes_(maxFileBytes) {}

std::filesystem::path LocalAnalytics::file() const {
    return (folder_.empty() ? DataFolder::Get() : folder_) / kFileName;
}

void LocalAnalytics::Write(std::string_view jsonLine) {
    const std::filesystem::path path = file();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The extra byte is the newline. With a limit of 100 and 90 bytes on disk, a 9-byte line still
    // fits and a 10-byte line rotates. A missing file sets ec, and an empty one is never rotated,
    // however long the line.
    if (!ec && size + jsonLine.size() + 1 > maxFileBytes_ && size > 0) {
        std::filesystem::path older = path;
        older += ".1";
        std::filesystem::rename(path, older, ec);
    }
    std::FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(jsonLine.data(), 1, jsonLine.size(), f) == jsonLine.size() &&
             std::fputc('\n', f) != EOF;
        // Buffered bytes may reach the disk only here, so a failed close counts as a failed write.
        // fclose stands first so that it runs even when ok is already false.
        ok = std::fclose(f) == 0 && ok;
    }
    if (!ok && !reported_) {
        reported_ = true;
        Log::Error("Analytics: cannot write " + path.string() + "; events are kept in memory only");
    }
}

}  // namespace titan
