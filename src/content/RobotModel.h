#pragma once

#include <memory>

#include "engine/core/VectorTypes.h"

namespace titan {

class GameObject;
class Material;
class Scene;
class Texture2D;
class Transform;

// The three player robots, built from primitives: the menu shows them on the robot panel and the
// level dresses the player in the same skins. About 3.6 m tall, standing on its root's origin and
// facing +Z.
class RobotModel {
public:
    static constexpr int kSkinCount = 3;

    // skinIndex outside 0..2 reads as 0.
    static GameObject* Build(Scene& scene, int skinIndex, Transform* parent);

    // The armour texture of a skin, and its two body materials: slot 0 the textured plates,
    // slot 1 the trim.
    static std::shared_ptr<Texture2D> SkinTexture(int skinIndex);
    static std::shared_ptr<Material> PlateMaterial(int skinIndex);
    static std::shared_ptr<Material> TrimMaterial(int skinIndex);

    struct Skin {
        const char* name;
        Color plate;
        Color accent;
        Color trim;
        Color visor;
    };
    static const Skin& SkinOf(int skinIndex);
};

}  // namespace titan
