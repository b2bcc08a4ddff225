#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace titan {

class AudioClip;

// The game's clips by name, registered by content at start-up. An unknown name gives null (and one
// warning), so a missing sound is skipped rather than fatal.
class AudioClips {
public:
    static void Register(std::shared_ptr<AudioClip> clip);  // replaces a clip of the same name
    static std::shared_ptr<AudioClip> Get(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string_view> Names();
    static void Clear();
};

}  // namespace titan
