#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "kits/shooter/HitInfo.h"

namespace titan::test {

// Keeps every "OnHit" record its object receives.
class HitRecorder : public Component {
    TITAN_COMPONENT(HitRecorder, Component)

public:
    static void Bind(ClassBinder<HitRecorder>& b);
    void OnHit(HitInfo hit) { hits.push_back(hit); }
    std::vector<HitInfo> hits;
};

}  // namespace titan::test
