/*
 * Holds the GLSL text for two programs, one for lit instanced meshes and one for world-space
 * quads. Both fragment shaders splice in the same fog function, which follows the same formulas as
 * RenderSettings::FogVisibility, so a change to one needs the other. Attribute locations and
 * uniform names here must match what Renderer binds and sets.
 */
#include "engine/render/RenderShaders.h"

namespace titan {

// Shared by both fragment shaders.
#define TITAN_FOG_GLSL                                                                            \
    "uniform vec3 uEye;\n"                                                                        \
    "uniform vec4 uFogColor;\n"                                                                   \
    "uniform vec4 uFog; // x mode (-1 off, 0 linear, 1 exp, 2 exp2), y start, z end, w density\n" \
    "float FogVisibility(vec3 world) {\n"                                                         \
    "    if (uFog.x < 0.0) return 1.0;\n"                                                         \
    "    float d = length(world - uEye);\n"                                                       \
    "    if (uFog.x < 0.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);\n"  \
    "    if (uFog.x < 1.5) return clamp(exp(-uFog.w * d), 0.0, 1.0);\n"                           \
    "    return clamp(exp(-(uFog.w * d) * (uFog.w * d)), 0.0, 1.0);\n"                            \
    "}\n"

// The text starts with #version because GLSL allows only comments and white space before it. The
// mat4 attribute takes four locations, 4 to 7, one per column. uTexST carries the scale in xy and
// the offset in zw.
const char* const RenderShaders::kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform vec4 uTexST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aModel) * aNormal;
    vUV = aUV * uTexST.xy + uTexST.zw;
    vColor = aColor;
    gl_Position = uViewProj * world;
}
)";

// The order of the mixes matters: burn goes over the lit colour, flash covers the burn, emission
// is added on top, and fog comes last so that it hides them all. The burn glow peaks at uBurn =
// 0.5 with a factor of 0.3 and is zero at both ends. Back faces flip their normal, so double-sided
// surfaces are lit on both sides.
const char* const RenderShaders::kLitFragment = "#version 330 core\n" TITAN_FOG_GLSL R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFlash;
uniform vec3 uEmission;
uniform float uFade;
uniform float uBurn;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUV) * uColor * vColor;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float lambert = max(dot(n, -uLightDirection), 0.0);
    vec3 rgb = uUnlit == 1 ? base.rgb : base.rgb * (uAmbient + uLightColor * lambert);
    // Burning chars the surface and glows at the halfway mark.
    rgb = mix(rgb, vec3(0.05, 0.04, 0.035), uBurn) + vec3(1.0, 0.35, 0.05) * (uBurn * (1.0 - uBurn) * 1.2);
    rgb = mix(rgb, uFlash.rgb, clamp(uFlash.a, 0.0, 1.0)) + uEmission;
    rgb = mix(uFogColor.rgb, rgb, FogVisibility(vWorld));
    fragColor = vec4(rgb, base.a * uFade);
}
)";

// Positions arrive in world space, so there is no model matrix.
const char* const RenderShaders::kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec2 vUV;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUV = aUV;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Fog changes the colour but leaves alpha alone, so transparent texels stay transparent in thick
// fog.
const char* const RenderShaders::kBillboardFragment = "#version 330 core\n" TITAN_FOG_GLSL R"(
in vec3 vWorld;
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUV) * vColor * uColor;
    fragColor = vec4(mix(uFogColor.rgb, c.rgb, FogVisibility(vWorld)), c.a);
}
)";

}  // namespace titan
