#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

// On a round fired: a brief flash where it leaves the barrel, so the one shot at sees who is
// shooting.
class ShotFlash : public Component {
    TITAN_COMPONENT(ShotFlash, Component)

public:
    static void Bind(ClassBinder<ShotFlash>& b);

    std::string flash;  // object template of the flash

    void Start() override;
};

}  // namespace titan
