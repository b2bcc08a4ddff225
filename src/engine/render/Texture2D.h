#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VectorTypes.h"
#include "engine/render/GpuResource.h"

namespace titan {

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Repeat, Clamp };

// An RGBA8 image, rows from the bottom up as texture coordinates run. Edits take effect on
// screen after Apply().
class Texture2D {
public:
    Texture2D(int width, int height, const Color& fill = Color(1.0f));
    // `rgba` must hold width * height * 4 bytes; a short buffer is padded with white.
    Texture2D(int width, int height, std::vector<uint8_t> rgba);

    static std::shared_ptr<Texture2D> White();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

    // Out-of-range coordinates are ignored (set) or read as transparent black (get).
    void SetPixel(int x, int y, const Color& color);
    Color GetPixel(int x, int y) const;
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

    mutable std::unique_ptr<GpuResource> gpu;

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

}  // namespace titan
