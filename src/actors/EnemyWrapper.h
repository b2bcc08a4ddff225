#pragma once

#include "engine/core/Component.h"

namespace titan {

// Clears away enemies built on the shooter kit's character: once its health is gone, its death
// sound source is switched on and the object is removed five seconds later.
class EnemyWrapper : public Component {
    TITAN_COMPONENT(EnemyWrapper, Component)

public:
    static void Bind(ClassBinder<EnemyWrapper>& b);

    static constexpr float kRemoveDelay = 5.0f;

    void Update() override;
    void DestoryEnemy();
};

}  // namespace titan
