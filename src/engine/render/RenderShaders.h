#pragma once

namespace titan {

// The renderer's GLSL 330 core sources.
struct RenderShaders {
    // Instanced meshes: lambert with one directional light, ambient, texture with offset and
    // scale, tint, flash, emission, burn, fade and distance fog.
    static const char* const kLitVertex;
    static const char* const kLitFragment;
    // Camera-facing quads of lines and particles: texture times vertex colour, fogged.
    static const char* const kBillboardVertex;
    static const char* const kBillboardFragment;
};

}  // namespace titan
