/*
 * Fills textures pixel by pixel on the CPU. Each generator clamps its size, makes a square
 * texture, then works out one colour per pixel and hands it to SetPixel. Where a pattern needs
 * variation it comes from Hash, taken per pixel or per cell, or from ValueNoise, which smooths
 * hashes over a wrapping lattice. Cell counts are raised to at least one before use.
 */
#include "engine/render/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Types.h"
#include "engine/render/Texture2D.h"

namespace titan {

namespace {
constexpr float kTau = 6.28318530718f;

// Keeps the loops and divisions valid: 0 or -5 becomes 4, and 5000 becomes 2048.
int ClampSize(int size) {
    return std::clamp(size, 4, 2048);
}

std::shared_ptr<Texture2D> Make(int size, const char* name) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = name;
    return t;
}
}  // namespace

// Scrambles a lattice point into a value from 0 to 1, both ends included. Unsigned multiplication
// may wrap freely, and the 24 bits kept fit a float exactly.
float ProceduralTextures::Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

// Blends the hashes at the four corners around the point. The period must be positive; corners
// wrap at it, so one full period joins up at its edges.
float ProceduralTextures::ValueNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0;
    const float fy = y - y0;
    auto at = [&](int xi, int yi) {
        // The % operator keeps the sign, hence the second step: with period 8, xi = -1 gives -1,
        // then 7.
        const int px = ((xi % period) + period) % period;
        const int py = ((yi % period) + period) % period;
        return Hash(static_cast<uint32_t>(px), static_cast<uint32_t>(py), seed);
    };
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = glm::mix(at(x0, y0), at(x0 + 1, y0), sx);
    const float bottom = glm::mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return glm::mix(top, bottom, sy);
}

std::shared_ptr<Texture2D> ProceduralTextures::Windows(int size, const Color& wall, const Color& window,
                                                       int columns, int rows, float litFraction,
                                                       uint32_t seed) {
    size = ClampSize(size);
    columns = std::max(1, columns);
    rows = std::max(1, rows);
    auto t = Make(size, "Windows");
    const float cellW = static_cast<float>(size) / columns;
    const float cellH = static_cast<float>(size) / rows;
    const Color dark = window * Color(0.25f, 0.28f, 0.35f, 1.0f);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // With size 256 and 4 columns a cell is 64 wide, so x = 70 falls in column 1 at u =
            // 0.094, on the wall beside the glass.
            const int cx = static_cast<int>(x / cellW);
            const int cy = static_cast<int>(y / cellH);
            const float u = (x - cx * cellW) / cellW;
            const float v = (y - cy * cellH) / cellH;
            const bool glass = u > 0.2f && u < 0.8f && v > 0.25f && v < 0.8f;
            Color c = wall * (0.92f + 0.08f * Hash(x, y, seed));
            if (glass) {
                // Hashing the cell instead of the pixel gives a whole window one state; the
                // shifted seed separates that choice from the wall grain.
                const bool lit = Hash(cx, cy, seed + 7) < litFraction;
                c = lit ? window : dark;
                c *= 0.9f + 0.1f * v;  // a little gradient reads as glass
            }
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Road(int size, const Color& asphalt, const Color& marking) {
    size = ClampSize(size);
    auto t = Make(size, "Road");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size;
            const float v = (y + 0.5f) / size;
            Color c = asphalt * (0.85f + 0.15f * Hash(x, y, 3));
            const bool edge = (u > 0.04f && u < 0.07f) || (u > 0.93f && u < 0.96f);
            // Four whole dash cycles fit in v, so the dashes continue across the repeat. At size
            // 256 the line covers x = 124 to 131.
            const bool centre = std::abs(u - 0.5f) < 0.015f && std::fmod(v * 4.0f, 1.0f) < 0.5f;
            if (edge || centre) c = marking;
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Skin(int size, const Color& base, const Color& accent,
                                                    int panels) {
    size = ClampSize(size);
    panels = std::max(1, panels);
    auto t = Make(size, "Skin");
    const float cell = static_cast<float>(size) / panels;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = std::fmod(x / cell, 1.0f);
            const float v = std::fmod(y / cell, 1.0f);
            const int px = static_cast<int>(x / cell);
            const int py = static_cast<int>(y / cell);
            Color c = (Hash(px, py, 11) < 0.25f ? accent : base) * (0.9f + 0.1f * Hash(px, py, 5));
            // Distance to the nearest panel edge as a share of the cell; a 64-pixel cell darkens
            // pixels 0, 1 and 63.
            const float seam = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v));
            if (seam < 0.03f) c *= 0.45f;
            // Folding u and v about the middle lets one test draw four rivets, one near each
            // corner, with a radius of about 0.0245.
            const float rx = std::min(u, 1.0f - u) - 0.09f;
            const float ry = std::min(v, 1.0f - v) - 0.09f;
            if (rx * rx + ry * ry < 0.0006f) c *= 1.35f;
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Water(int size, const Color& deep, const Color& shallow) {
    size = ClampSize(size);
    auto t = Make(size, "Water");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float u = static_cast<float>(x) / size;
            const float v = static_cast<float>(y) / size;
            // Whole-number wave counts along u and v make both sines repeat at the texture edge;
            // their sum stays within 0 to 1.
            float w = 0.5f + 0.25f * std::sin(kTau * (u * 3.0f + v * 2.0f)) +
                      0.25f * std::sin(kTau * (u * -2.0f + v * 5.0f));
            w = glm::mix(w, ValueNoise(u * 8.0f, v * 8.0f, 8, 17), 0.4f);
            Color c = glm::mix(deep, shallow, std::clamp(w, 0.0f, 1.0f));
            c.a = glm::mix(deep.a, shallow.a, std::clamp(w, 0.0f, 1.0f));
            t->SetPixel(x, y, c);
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Checker(int size, const Color& a, const Color& b, int cells) {
    size = ClampSize(size);
    cells = std::max(1, cells);
    auto t = Make(size, "Checker");
    t->filterMode = FilterMode::Point;
    // Integer division finds the cell: at size 64 with 8 cells, x = 8, y = 0 gives 1 + 0, which is
    // odd, so b.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            t->SetPixel(x, y, ((x * cells / size + y * cells / size) % 2) ? b : a);
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::Noise(int size, const Color& a, const Color& b, int scale,
                                                     uint32_t seed) {
    size = ClampSize(size);
    scale = std::max(1, scale);
    auto t = Make(size, "Noise");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float fx = static_cast<float>(x) * scale / size;
            const float fy = static_cast<float>(y) * scale / size;
            // The weights add up to 1, so n stays within 0 to 1. Doubling the period along with
            // the frequency keeps the finer layer wrapping at the same edge.
            float n = 0.65f * ValueNoise(fx, fy, scale, seed) +
                      0.35f * ValueNoise(fx * 2, fy * 2, scale * 2, seed + 1);
            t->SetPixel(x, y, glm::mix(a, b, n));
        }
    }
    return t;
}

std::shared_ptr<Texture2D> ProceduralTextures::SoftDot(int size) {
    size = ClampSize(size);
    auto t = Make(size, "SoftDot");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / size * 2.0f - 1.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Squaring steepens the falloff: halfway out alpha is 0.25. White even where
            // transparent, so filtering brings in no dark fringe.
            t->SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, a * a));
        }
    }
    return t;
}

}  // namespace titan
