#pragma once

#include <string>
#include <string_view>

namespace titan {

// A snapshot of the state an animator is playing. normalizedTime counts loops (2.5 is halfway
// through the third).
struct AnimatorStateInfo {
    std::string name{};
    std::string fullPath{};  // "Base Layer.Active"
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 1.0f;
    bool loop = false;

    bool IsName(std::string_view n) const { return !name.empty() && (n == name || n == fullPath); }
};

}  // namespace titan
