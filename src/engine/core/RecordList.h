#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace titan {

// What the engine keeps of past events (log lines, analytics events, plays, advert requests) for
// tests and the automation driver: the newest `cap` entries only, so a game left running for
// hours keeps a flat footprint. `written` counts every entry ever added, so a reader that noted
// it earlier can tell how many of the kept entries came since.
template <class T>
class RecordList {
public:
    explicit RecordList(size_t cap) : cap_(cap > 0 ? cap : 1) {}

    T& Add(T entry) {
        if (entries_.size() >= cap_)
            entries_.erase(entries_.begin(), entries_.begin() + (entries_.size() - cap_ + 1));
        entries_.push_back(std::move(entry));
        ++written_;
        return entries_.back();
    }
    void Clear() { entries_.clear(); }

    const std::vector<T>& entries() const { return entries_; }
    uint64_t written() const { return written_; }

    // The index of the first kept entry added after `written()` read `mark`.
    size_t FirstSince(uint64_t mark) const {
        const uint64_t fresh = written_ >= mark ? written_ - mark : written_;
        return fresh >= entries_.size() ? 0 : entries_.size() - static_cast<size_t>(fresh);
    }

private:
    size_t cap_;
    std::vector<T> entries_;
    uint64_t written_ = 0;
};

}  // namespace titan
