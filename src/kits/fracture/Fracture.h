#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace titan {

class Material;

// A scene object blown into boxes that fly apart under physics, fade and are removed. The whole
// effect hangs below one root object carrying this component; at the end the root goes too, so
// nothing is left behind.
class Fracture : public Component {
    TITAN_COMPONENT(Fracture, Component)

public:
    static void Bind(ClassBinder<Fracture>& b);

    struct Settings {
        int cuts = 2;           // pieces per axis of each mesh
        int maxPieces = 60;     // over the whole object; big objects get coarser pieces
        float force = 9.0f;     // outward speed, m/s
        float lift = 5.0f;      // extra upward speed, m/s
        float spin = 6.0f;      // radians a second at most
        float lifetime = 2.5f;  // before the fade starts
        float fadeTime = 1.0f;
        float pieceMass = 2.0f;
        bool destroyTarget = false;  // else the object is switched off
    };

    // Breaks `target` (every MeshRenderer below it) and returns the effect's root, or null when
    // the target has nothing to break.
    static GameObject* Explode(GameObject& target, const Settings& settings);
    static GameObject* Explode(GameObject& target) { return Explode(target, Settings{}); }

    float lifetime = 2.5f;
    float fadeTime = 1.0f;
    std::vector<std::shared_ptr<Material>> fadeMaterials;  // the pieces' own copies
    float fade() const { return fade_; }

    void Start() override;

private:
    Sequence Run();
    float fade_ = 1.0f;
};

}  // namespace titan
