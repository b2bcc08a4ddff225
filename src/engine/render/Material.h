#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/VectorTypes.h"

namespace titan {

class Texture2D;

// How a surface is drawn. Shared between renderers through shared_ptr; an effect that must touch
// one object only takes its own copy with Instantiate() first.
//
// Named properties the default shader reads (missing ones take the value in brackets):
//   "_Color" (white) tint, also color()       "_EmissionColor" (black) added light
//   "_Flash", "_DamageColor" (alpha 0) the surface blends towards this colour by its alpha
//   "_Fade", "_Visibility" (1) multiply alpha  "_Burn", "_BurnLevel" (0) char the surface, 0..1
class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name(std::move(name)) {}
    static std::shared_ptr<Material> Create(const Color& color, std::shared_ptr<Texture2D> texture = nullptr);

    std::shared_ptr<Material> Instantiate() const;  // named "<name> (Instance)"

    Color color() const { return GetColor("_Color", Color(1.0f)); }
    void SetColor(const Color& color) { SetColor("_Color", color); }

    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    void SetColor(std::string_view property, const Color& value);
    Color GetColor(std::string_view property, const Color& fallback = Color(0.0f)) const;
    bool HasProperty(std::string_view property) const;

    // True when anything can make it see-through: it is then drawn after the opaque scene, back
    // to front.
    bool IsTransparent() const;

    std::string name = "Material";
    std::shared_ptr<Texture2D> mainTexture;
    Vector2 mainTextureOffset{0.0f};
    Vector2 mainTextureScale{1.0f};
    bool unlit = false;  // ignore the light and ambient: full colour
    bool doubleSided = false;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace titan
