/*
 * Keeps one process-wide table of clips by name, plus the set of names already reported as
 * missing. Lookups share ownership of the clip, so one that is replaced or cleared lives on while
 * a caller holds it.
 */
#include "engine/audio/AudioClips.h"

#include <map>
#include <set>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace titan {
namespace {
struct Library {
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::set<std::string, std::less<>> warned;
};
// Built on first use, so it does not depend on the initialisation order of other statics.
Library& Lib() {
    static Library lib;
    return lib;
}
}  // namespace

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (!clip) return;
    std::string name = clip->name();
    Lib().clips[std::move(name)] = std::move(clip);
}

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    auto& lib = Lib();
    if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
    // The insert succeeds only the first time, which limits the warning to one per name until
    // Clear.
    if (lib.warned.insert(std::string(name)).second)
        Log::Warning("Audio: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

bool AudioClips::Has(std::string_view name) {
    return Lib().clips.contains(name);
}

// The views point into the map's keys and dangle after Clear.
std::vector<std::string_view> AudioClips::Names() {
    std::vector<std::string_view> out;
    for (auto& [name, clip] : Lib().clips)
        out.push_back(name);
    return out;
}

void AudioClips::Clear() {
    Lib().clips.clear();
    Lib().warned.clear();
}

}  // namespace titan
