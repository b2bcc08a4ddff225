/*
 * Stores a material's named floats and colours in two maps, filled as properties are first set.
 * Reading a missing name returns the caller's fallback and adds nothing.
 */
#include "engine/render/Material.h"

namespace titan {

std::shared_ptr<Material> Material::Create(const Color& color, std::shared_ptr<Texture2D> texture) {
    auto m = std::make_shared<Material>();
    m->SetColor(color);
    m->mainTexture = std::move(texture);
    return m;
}

std::shared_ptr<Material> Material::Instantiate() const {
    // Property values are copied, so edits to the copy stay its own; the texture is still shared
    // through its pointer.
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

void Material::SetFloat(std::string_view property, float value) {
    // The map's transparent comparison looks up a string_view directly, so a std::string is built
    // only for a new name.
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    auto it = colors_.find(property);
    if (it == colors_.end())
        colors_.emplace(std::string(property), value);
    else
        it->second = value;
}

Color Material::GetColor(std::string_view property, const Color& fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.find(property) != floats_.end() || colors_.find(property) != colors_.end();
}

bool Material::IsTransparent() const {
    // The margin absorbs rounding: alpha 0.9995 still counts as opaque. Missing properties read as
    // 1.
    return color().a < 0.999f || GetFloat("_Fade", 1.0f) < 0.999f || GetFloat("_Visibility", 1.0f) < 0.999f;
}

}  // namespace titan
