#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace titan {

// Reads a whole file the game did not write itself (level tables, drive scripts). Anything but a
// regular file within the size limit is refused with one message naming the file, e.g.
//     data/levels/soldiers.json: is not a regular file (a device)
// so a link to /dev/zero, a folder, a pipe or a huge file is a message, never a hang or an
// allocation failure.
class DataFile {
public:
    static constexpr size_t kDefaultMaxBytes = 4u << 20;

    struct Result {
        std::string text;
        std::string error;  // empty when the text was read
        explicit operator bool() const { return error.empty(); }
    };

    static Result Read(const std::filesystem::path& file, size_t maxBytes = kDefaultMaxBytes);
    // The same checks without reading: empty when the file would be read.
    static std::string Check(const std::filesystem::path& file, size_t maxBytes = kDefaultMaxBytes);
};

}  // namespace titan
