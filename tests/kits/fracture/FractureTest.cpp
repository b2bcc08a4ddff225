/*
 * Breaks objects into rigid pieces and follows the effect from the burst through the fade to its
 * removal. Object counts taken before the explosion are compared with those at the end, so a
 * leftover piece or root shows up. The cases cover a target that is only switched off, one that is
 * destroyed, and one with no mesh to break.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "kits/KitFixture.h"
#include "kits/fracture/Fracture.h"

namespace titan::test {
namespace {

class FractureTest : public KitFixture {
protected:
    GameObject* Statue() {
        GameObject* statue = Create("Statue");
        statue->transform()->SetPosition({0, 3, 0});
        GameObject* body = Create("Body", statue);
        body->transform()->SetLocalScale({2, 4, 2});
        auto* r = body->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Builtin(PrimitiveType::Cube);
        r->SetMaterial(material);
        return statue;
    }
    // Held by the fixture as well, so a test can still inspect it after the statue has been
    // broken.
    std::shared_ptr<Material> material = Material::Create(Color(0.8f, 0.2f, 0.2f, 1.0f));
};

TEST_F(FractureTest, PiecesFlyApartFadeAndLeaveNothingBehind) {
    Box("Ground", {0, -0.5f, 0}, {100, 1, 100});
    GameObject* statue = Statue();
    Frames(1);
    // The count includes the statue, which the default settings switch off but do not destroy, so
    // the same number is expected at the end.
    const size_t before = scene().objectCount();

    Fracture::Settings settings;
    settings.lifetime = 1.0f;
    settings.fadeTime = 0.5f;
    // The Ref turns false once the root is destroyed, which is how the end of the effect is
    // detected.
    Ref<GameObject> root = Fracture::Explode(*statue, settings);
    ASSERT_TRUE(root);
    EXPECT_FALSE(statue->activeSelf());
    auto pieces = root->GetComponentsInChildren<Rigidbody>();
    ASSERT_EQ(pieces.size(), 8u);
    float spreadAtStart = 0.0f;
    for (Rigidbody* p : pieces)
        spreadAtStart += glm::length(p->transform()->position() - Vector3(0, 3, 0));
    Seconds(0.4f);
    float spread = 0.0f;
    for (Rigidbody* p : pieces)
        spread += glm::length(p->transform()->position() - Vector3(0, 3, 0));
    // The sums cover eight pieces, so 8 more in total means over one unit of extra distance per
    // piece on average.
    EXPECT_GT(spread, spreadAtStart + 8.0f) << "the pieces fly apart";
    EXPECT_FLOAT_EQ(material->GetFloat("_Fade", 1.0f), 1.0f) << "the statue's own material is untouched";

    // Now 1.25 s have passed: the lifetime of 1 s is over and the 0.5 s fade is about half done,
    // so the fade lies strictly between 0 and 1.
    Seconds(0.85f);
    ASSERT_TRUE(root);
    auto* effect = root->GetComponent<Fracture>();
    EXPECT_GT(effect->fade(), 0.0f);
    EXPECT_LT(effect->fade(), 1.0f);
    EXPECT_FLOAT_EQ(effect->fadeMaterials[0]->GetFloat("_Fade"), effect->fade());

    // This reaches 1.75 s, past the end of the fade at 1.5 s.
    Seconds(0.5f);
    EXPECT_FALSE(root);
    EXPECT_EQ(scene().objectCount(), before) << "only the switched-off statue remains";
}

TEST_F(FractureTest, DestroyedTargetAndBigObjectsStayWithinThePieceBudget) {
    GameObject* statue = Statue();
    // Twenty spheres and the statue's own cube make 21 meshes. Eight pieces each would be 168, far
    // over the budget of 30, so each mesh stays whole.
    for (int i = 0; i < 20; ++i) {
        GameObject* extra = Create("Extra", statue);
        extra->AddComponent<MeshRenderer>()->mesh = Mesh::Builtin(PrimitiveType::Sphere);
    }
    Frames(1);
    const size_t before = scene().objectCount();
    Fracture::Settings settings;
    settings.destroyTarget = true;
    settings.maxPieces = 30;
    Ref<GameObject> root = Fracture::Explode(*statue, settings);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetComponentsInChildren<Rigidbody>().size(), 21u)
        << "one piece a mesh when cuts would overflow";
    Seconds(settings.lifetime + settings.fadeTime + 0.2f);
    EXPECT_FALSE(root);
    // The 22 are the statue, its body and the twenty extras.
    EXPECT_EQ(scene().objectCount(), before - 22) << "the statue and its parts are gone too";
}

TEST_F(FractureTest, NothingToBreakGivesNoEffect) {
    GameObject* empty = Create("Empty");
    Frames(1);
    const size_t before = scene().objectCount();
    // The target must stay active too: a failed explosion may not hide it.
    EXPECT_EQ(Fracture::Explode(*empty), nullptr);
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_EQ(scene().objectCount(), before);
}

}  // namespace
}  // namespace titan::test
