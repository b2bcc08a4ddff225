#pragma once

#include <memory>
#include <vector>

#include "engine/core/VectorTypes.h"

namespace titan {

class Material;
class Scene;
class Transform;

// The droid bodies, put together from primitive shapes under the droid's root: a turret on a
// braced base with a turning head and its guns, a hover drone with four rotors and a glowing core,
// and a wheeled droid on two big wheels with a sensor head. The same build dressed in burnt
// materials is the wreck, so that its parts carry the droid's names and take over its pose.
class DroidModel {
public:
    enum Family { kTurret = 0, kHover = 1, kWheeler = 2 };

    struct Palette {
        std::shared_ptr<Material> body;
        std::shared_ptr<Material> dark;
        std::shared_ptr<Material> glow;
    };

    struct Built {
        Transform* head = nullptr;  // turns towards the player (turret); the body otherwise
        Transform* eye = nullptr;   // the sight
        std::vector<Transform*> muzzles;
        Transform* leftWheel = nullptr;
        Transform* rightWheel = nullptr;
        std::vector<Transform*> rotors;
        Transform* core = nullptr;  // the hover drone's glow
        Vector3 size{1.0f};         // the body box
        Vector3 center{0.0f};
        float top = 1.0f;  // where the health bar floats
    };

    static Built Build(Scene& scene, Transform* root, Family family, float scale, bool launcher,
                       const Palette& p);
};

}  // namespace titan
