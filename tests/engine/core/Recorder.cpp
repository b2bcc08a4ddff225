/*
 * Exposes the recorder's fields and operations by name, and keeps and filters the callback
 * journal.
 */
#include "Recorder.h"

namespace titan::test {

TITAN_DEFINE_COMPONENT(Recorder)

void Recorder::Bind(ClassBinder<Recorder>& b) {
    b.Field("label", &Recorder::label)
        .Field("hits", &Recorder::hits)
        .Op("Hit", &Recorder::Hit)
        .Op("Damage", &Recorder::Damage)
        .Op("Say", &Recorder::Say);
}

std::vector<std::string>& Recorder::Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> Filter(const std::vector<std::string>& journal,
                                std::initializer_list<const char*> keep) {
    std::vector<std::string> out;
    for (const auto& entry : journal) {
        // The callback name follows the first colon. Without one, find returns npos, and npos + 1
        // wraps to 0, so the whole entry is compared.
        std::string what = entry.substr(entry.find(':') + 1);
        for (const char* k : keep)
            if (what == k) out.push_back(entry);
    }
    return out;
}

}  // namespace titan::test
