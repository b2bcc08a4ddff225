#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace titan {

// The won screen's three stars, lit one after another in real time: the won screen stops game time.
class EpicVictoryStarshandler : public Component {
    TITAN_COMPONENT(EpicVictoryStarshandler, Component)

public:
    static void Bind(ClassBinder<EpicVictoryStarshandler>& b);

    std::vector<Ref<GameObject>> stars;
    float timedelay = 0.4f;

    void Awake() override;

private:
    Sequence LightStars();
};

}  // namespace titan
