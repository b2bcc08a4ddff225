#include <gtest/gtest.h>

#include "DroidFixture.h"
#include "actors/DroidDestroyer.h"
#include "engine/core/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace titan::test {
namespace {

// The wreck takes the droid's place part by part, burns, fades and goes.
TEST_F(DroidFixture, WreckTakesOverTheDroidAndBurnsOut) {
    Controllers();
    Frames(1);
    Droid d = MakeDroid({4, 0, 12});
    d.object->transform()->SetRotation(Mathf::Euler(0, 90, 0));
    Transform* head = d.object->transform()->Find("Head");
    head->SetLocalPosition({0, 2, 0});
    Frames(1);
    const Vector3 headAt = head->position();
    d.health->ApplyDamage();
    d.health->ApplyDamage();
    ASSERT_EQ(Wrecks(), 1);
    GameObject* wreck = GameObject::Find(std::string(kWreck) + "(Clone)");
    ASSERT_NE(wreck, nullptr);
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_FALSE(d.object->activeSelf());
    EXPECT_NEAR(glm::length(wreck->transform()->Find("Head")->position() - headAt), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(wreck->transform()->position() - Vector3(4, 0, 12)), 0.0f, 1e-4f);
    auto* destroyer = wreck->GetComponent<DroidDestroyer>();
    destroyer->destructionSpeed = 1.0f;
    auto* mesh = wreck->AddComponent<MeshRenderer>();
    mesh->SetMaterial(Material::Create(Color(1.0f)));
    destroyer->burnMaterial = Material::Create(Color(0.2f, 0.2f, 0.2f, 1.0f));
    // 1 s before burning, 1 s of burn, 4 s of fade, 1 s before it goes.
    Seconds(6.5f);
    EXPECT_EQ(Wrecks(), 1);
    Seconds(1.0f);
    EXPECT_EQ(Wrecks(), 0);
}

}  // namespace
}  // namespace titan::test
