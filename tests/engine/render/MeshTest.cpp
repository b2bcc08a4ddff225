/*
 * Checks built-in shapes, hand-made meshes, materials and textures through the data they hold,
 * without opening a window. One parameterised test runs for each built-in shape and compares its
 * winding, normals and bounds with what is expected. The remaining tests build small objects and
 * check which input is kept, which is dropped and what a copy shares with its source.
 */
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Types.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/Texture2D.h"

namespace titan::test {
namespace {

// The extents are half sizes measured from the centre: a cube one unit wide has 0.5, the capsule
// is 2 units tall and the plane is 10 by 10.
struct PrimitiveCase {
    PrimitiveType type;
    Vector3 extents;
};

class BuiltinMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Every triangle must face outwards (clockwise fronts, cross product along the normal) or
// back-face culling eats the visible side.
TEST_P(BuiltinMeshTest, FacesOutwardWithExpectedSize) {
    const auto mesh = Mesh::Builtin(GetParam().type);
    // Without this check an empty mesh would pass, as the loop below would never run.
    ASSERT_GT(mesh->triangleCount(), 0u);
    const auto& v = mesh->vertices();
    const auto& n = mesh->normals();
    // The loop uses vertex indices to read normals, so there must be one normal per vertex.
    ASSERT_EQ(n.size(), v.size());
    ASSERT_EQ(mesh->uvs().size(), v.size());
    const auto& tri = mesh->GetTriangles(0);
    for (size_t i = 0; i < tri.size(); i += 3) {
        // The cross product is left unnormalised because just its sign matters. A triangle with no
        // area gives a zero vector and fails the strict comparison below, so collapsed triangles
        // are caught as well.
        const Vector3 face = glm::cross(v[tri[i + 1]] - v[tri[i]], v[tri[i + 2]] - v[tri[i]]);
        const Vector3 centre = (v[tri[i]] + v[tri[i + 1]] + v[tri[i + 2]]) / 3.0f;
        ASSERT_GT(glm::dot(face, n[tri[i]] + n[tri[i + 1]] + n[tri[i + 2]]), 0.0f) << "triangle " << i / 3;
        // Closed shapes: fronts point away from the middle.
        if (GetParam().type != PrimitiveType::Plane && GetParam().type != PrimitiveType::Quad) {
            // This works because the closed shapes are convex and centred on the origin, and the
            // small negative limit absorbs rounding. The plane and the quad pass through the
            // origin, where the dot product would say nothing.
            ASSERT_GE(glm::dot(face, centre), -1e-6f) << "triangle " << i / 3;
        }
    }
    EXPECT_NEAR(glm::distance(mesh->bounds().extents, GetParam().extents), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(mesh->bounds().center), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(All, BuiltinMeshTest,
                         ::testing::Values(PrimitiveCase{PrimitiveType::Cube, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Sphere, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Capsule, {0.5f, 1.0f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Cylinder, {0.5f, 1.0f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Cone, {0.5f, 0.5f, 0.5f}},
                                           PrimitiveCase{PrimitiveType::Plane, {5.0f, 0.0f, 5.0f}},
                                           PrimitiveCase{PrimitiveType::Quad, {0.5f, 0.5f, 0.0f}}));

// Back is -Z, the direction from the quad towards a camera that looks along +Z.
TEST(MeshTest, QuadFacesACameraLookingAlongForward) {
    const auto quad = Mesh::Builtin(PrimitiveType::Quad);
    for (const Vector3& n : quad->normals())
        EXPECT_EQ(n, Vec3::back);
}

TEST(MeshTest, GeneratedMeshKeepsSubmeshesAndDropsBadIndices) {
    Log::Clear();
    Mesh m;
    m.name = "Sign";
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}});
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({2, 1, 3, 0, 1, 9}, 1);  // the second triangle points past the vertices
    EXPECT_EQ(m.subMeshCount(), 2);
    // Four vertices allow indices 0 to 3, so the 9 discards its whole triangle while the valid one
    // before it stays. The log names the mesh so the source can be found.
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{2, 1, 3}));
    EXPECT_TRUE(Log::Contains("Sign"));
    // Asking for a submesh that does not exist gives an empty list.
    EXPECT_TRUE(m.GetTriangles(7).empty());
    EXPECT_EQ(m.triangleCount(), 2u);
    m.RecalculateNormals();
    // For triangle 0, 1, 2 the edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0,
    // -1), which is back.
    EXPECT_NEAR(glm::dot(m.normals()[0], Vec3::back), 1.0f, 1e-5f);
    EXPECT_EQ(m.bounds().extents, Vector3(0.5f, 0.5f, 0.0f));
    const uint64_t before = m.version();
    // Setting empty colours on a mesh that had none still counts as an edit.
    m.SetColors({});
    EXPECT_GT(m.version(), before) << "edits must reach the graphics card";
}

TEST(MaterialTest, NamedPropertiesInstancesAndTransparency) {
    auto shared = Material::Create(Color(1, 0, 0, 1));
    // An unset name reads as 0 unless the caller passes its own default.
    EXPECT_EQ(shared->GetFloat("_Burn"), 0.0f);
    EXPECT_EQ(shared->GetFloat("_Fade", 1.0f), 1.0f);
    EXPECT_FALSE(shared->IsTransparent());
    // Both values are set before Instantiate, so the copy must carry them over.
    shared->SetFloat("_BurnLevel", 0.25f);
    shared->SetColor("_DamageColor", Color(1, 1, 1, 0.5f));

    auto own = shared->Instantiate();
    // A _Visibility below 1 makes the material transparent although its main colour is still
    // opaque. The alpha of 0.5 in _DamageColor has no such effect, as shared stays opaque.
    own->SetFloat("_Visibility", 0.5f);
    EXPECT_TRUE(own->IsTransparent());
    EXPECT_FALSE(shared->IsTransparent()) << "an instance is a copy";
    EXPECT_EQ(own->GetFloat("_BurnLevel"), 0.25f);
    EXPECT_EQ(own->GetColor("_DamageColor").a, 0.5f);
    EXPECT_EQ(own->name, "Material (Instance)");
    own->SetColor(Color(1, 0, 0, 0.2f));
    EXPECT_TRUE(own->IsTransparent());
}

TEST(TextureTest, PixelsRoundTripAndProceduralTexturesAreRepeatable) {
    Texture2D t(4, 2);
    // (3, 1) is the last pixel of a 4 by 2 texture. Channels of 0 and 1 survive storage in bytes
    // exactly, so the colours can be compared for equality.
    t.SetPixel(3, 1, Color(1, 0, 0, 1));
    t.SetPixel(9, 9, Color(0, 1, 0, 1));  // ignored
    EXPECT_EQ(t.GetPixel(3, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(-1, 0), Color(0.0f));
    Texture2D shortBuffer(2, 2, std::vector<uint8_t>{1, 2, 3});
    // Three bytes are too few for 2 x 2 pixels of four bytes, so the buffer is brought to the full
    // 16.
    EXPECT_EQ(shortBuffer.pixels().size(), 16u);

    const Color wall(0.5f, 0.5f, 0.5f, 1), glass(1, 0.9f, 0.5f, 1);
    const auto a = ProceduralTextures::Windows(64, wall, glass, 4, 8, 0.5f, 3);
    const auto b = ProceduralTextures::Windows(64, wall, glass, 4, 8, 0.5f, 3);
    // Equal arguments must give equal bytes, so the result may not depend on state left by an
    // earlier call.
    EXPECT_EQ(a->pixels(), b->pixels());
    const auto made = {ProceduralTextures::Road(32, Color(0.2f), Color(1)),
                       ProceduralTextures::Skin(32, Color(0.4f), Color(0.8f)),
                       ProceduralTextures::Water(32, Color(0, 0, 0.5f, 1), Color(0, 0.5f, 1, 1)),
                       ProceduralTextures::Checker(32, Color(0), Color(1)),
                       ProceduralTextures::Noise(32, Color(0), Color(1))};
    for (const auto& tex : made) {
        EXPECT_EQ(tex->width(), 32);
        // Not a flat colour.
        EXPECT_NE(tex->GetPixel(0, 0), tex->GetPixel(16, 5)) << tex->name;
    }
}

}  // namespace
}  // namespace titan::test
