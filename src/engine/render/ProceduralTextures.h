#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/VectorTypes.h"

namespace titan {

class Texture2D;

// Textures drawn in code, so the city needs no image files. Each is deterministic for its
// arguments (they use their own hash, not the game's random generator) and tiles seamlessly.
class ProceduralTextures {
public:
    // A facade: `columns` x `rows` windows on a wall; about `litFraction` of them lit.
    static std::shared_ptr<Texture2D> Windows(int size, const Color& wall, const Color& window,
                                              int columns = 4, int rows = 8, float litFraction = 0.3f,
                                              uint32_t seed = 1);
    // One lane of asphalt with a dashed centre line and solid edge lines, running along v.
    static std::shared_ptr<Texture2D> Road(int size, const Color& asphalt, const Color& marking);
    // Armour plates: panels with darker seams and rivets.
    static std::shared_ptr<Texture2D> Skin(int size, const Color& base, const Color& accent, int panels = 4);
    // Ripples between a deep and a shallow colour.
    static std::shared_ptr<Texture2D> Water(int size, const Color& deep, const Color& shallow);
    static std::shared_ptr<Texture2D> Checker(int size, const Color& a, const Color& b, int cells = 8);
    // Smooth value noise between two colours; `scale` is the number of noise cells across.
    static std::shared_ptr<Texture2D> Noise(int size, const Color& a, const Color& b, int scale = 8,
                                            uint32_t seed = 1);
    // A round spot fading to transparent: the default particle.
    static std::shared_ptr<Texture2D> SoftDot(int size = 64);

private:
    static float Hash(uint32_t x, uint32_t y, uint32_t seed);
    static float ValueNoise(float x, float y, int period, uint32_t seed);
};

}  // namespace titan
