#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace titan {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Empty when `st` describes a file we may read whole.
std::string Refusal(const struct stat& st, size_t maxBytes) {
    if (!S_ISREG(st.st_mode)) return "is not a regular file (" + KindOf(st.st_mode) + ")";
    const auto size = static_cast<unsigned long long>(st.st_size);
    if (size > maxBytes)
        return "is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(maxBytes) + ")";
    return {};
}

std::string Unreadable(int error) {
    if (error == ENOENT || error == ENOTDIR) return "is missing";
    return std::string("cannot be read: ") + std::strerror(error);
}

}  // namespace

std::string DataFile::Check(const std::filesystem::path& file, size_t maxBytes) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return file.string() + ": " + Unreadable(errno);
    if (std::string why = Refusal(st, maxBytes); !why.empty()) return file.string() + ": " + why;
    return {};
}

DataFile::Result DataFile::Read(const std::filesystem::path& file, size_t maxBytes) {
    Result out;
    const std::string label = file.string();
    // Checked before opening, since opening a pipe for reading waits for a writer.
    if (std::string why = Check(file, maxBytes); !why.empty()) {
        out.error = why;
        return out;
    }
    // Non-blocking, and checked again on the open file: it may have been swapped since.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        out.error = label + ": " + Unreadable(errno);
        return out;
    }
    struct stat st {};
    std::string why = ::fstat(fd, &st) != 0 ? Unreadable(errno) : Refusal(st, maxBytes);
    if (why.empty()) {
        // Read to the end, but never past one byte over the limit: a file that grew since the
        // check is refused, not swallowed.
        std::string text(std::min(static_cast<size_t>(st.st_size), maxBytes) + 1, '\0');
        size_t got = 0;
        while (got <= maxBytes) {
            if (got == text.size()) text.resize(std::min(text.size() * 2, maxBytes + 1));
            const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = Unreadable(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (why.empty() && got > maxBytes)
            why = "is too large (more than " + std::to_string(maxBytes) + " bytes)";
        text.resize(got);
        if (why.empty()) out.text = std::move(text);
    }
    ::close(fd);
    if (!why.empty()) out.error = label + ": " + why;
    return out;
}

}  // namespace titan
