#pragma once

#include "engine/core/Component.h"

namespace titan {

// Marks a head volume and names the body it belongs to; no behaviour of its own.
class Head_Shot : public Component {
    TITAN_COMPONENT(Head_Shot, Component)

public:
    static void Bind(ClassBinder<Head_Shot>& b);

    Ref<GameObject> Parent;
};

}  // namespace titan
