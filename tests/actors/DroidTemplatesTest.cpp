/*
 * Checks that the droid kinds in the game's data table build with the values the table gives them,
 * and that a faulty table is refused with a precise message. The data goes from
 * DroidTable::LoadGame through DroidTemplates::Register into named templates; the test
 * instantiates them and follows further names to the wreck, the shot and the blast. The table must
 * therefore be loaded and registered before a droid is instantiated. Two tests stand apart: one
 * sets off a blast between a player and a droid, the other breaks copies of the table one field at
 * a time.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>
#include <string>

#include "DroidFixture.h"
#include "actors/AISight.h"
#include "actors/GatlingWeaponAI.h"
#include "actors/HealthBarCreeper.h"
#include "actors/ProjectileTargetable.h"
#include "actors/ProjectileWeaponAI.h"
#include "content/actors/DroidBlast.h"
#include "content/actors/DroidTable.h"
#include "content/actors/DroidTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/DataFile.h"
#include "engine/physics/SphereCollider.h"
#include "world/WorldTags.h"

namespace titan::test {
namespace {

// Collects the names of the root and its descendants. Equal names collapse into one entry, so a
// count over the result is a count of distinct names.
std::set<std::string> Names(GameObject* root) {
    std::set<std::string> out;
    for (Transform* t : root->GetComponentsInChildren<Transform>(true))
        out.insert(t->gameObject()->name());
    return out;
}

class DroidTemplatesTest : public DroidFixture, public ::testing::WithParamInterface<int> {};

// Every kind builds whole from the game's own table: body, health and wreck, senses, weapon and
// shot, bar, brain and switch.
TEST_P(DroidTemplatesTest, EveryKindCarriesItsPieces) {
    DroidTable::Loaded loaded = DroidTable::LoadGame();
    // A failed load leaves table empty and the reason in error, so this has to come before the
    // table is dereferenced.
    ASSERT_TRUE(loaded.table) << loaded.error;
    DroidTemplates::Register(*loaded.table);
    // One index covers both dimensions: with three strengths to a family, 5 gives family 5 / 3 = 1
    // and strength 5 % 3 + 1 = 3. Families count from 0, strengths from 1.
    const int family = GetParam() / DroidTable::kStrengthCount;
    const int strength = GetParam() % DroidTable::kStrengthCount + 1;
    const DroidTable::Kind& tune = loaded.table->For(family, strength);
    GameObject* droid =
        scene().Instantiate(DroidTemplates::NameOf(family, strength), {0, 0, 30}, kIdentityRotation);
    ASSERT_NE(droid, nullptr);
    EXPECT_TRUE(droid->CompareTag(WorldTags::kDroidEnemy));
    EXPECT_NE(droid->GetComponent<Rigidbody>(), nullptr);
    EXPECT_NE(droid->GetComponent<BoxCollider>(), nullptr);

    auto* health = droid->GetComponent<DroidHealth>();
    ASSERT_NE(health, nullptr);
    EXPECT_EQ(health->maxHealth, tune.health);
    EXPECT_EQ(health->health, tune.health);
    EXPECT_EQ(health->regenerateSpeed, tune.regenerateSpeed);
    // debris holds a template name, not an object; instantiating it shows that the name leads to a
    // registered template.
    GameObject* wreck = scene().Instantiate(health->debris, {0, 0, -30}, kIdentityRotation);
    ASSERT_NE(wreck, nullptr) << health->debris;
    EXPECT_NE(wreck->GetComponent<DroidDestroyer>(), nullptr);
    // The wreck takes the droid's pose part by part: its model carries the droid's part names.
    const std::set<std::string> droidParts = Names(droid);
    int matched = 0;
    for (const std::string& part : Names(wreck))
        matched += droidParts.count(part) ? 1 : 0;
    // At least 16 distinct names must be shared. A part renamed on one side only loses its
    // counterpart and lowers the count.
    EXPECT_GT(matched, 15);

    Transform* brain = droid->transform()->Find(DroidTemplates::kBrain);
    ASSERT_NE(brain, nullptr);
    auto* sight = brain->gameObject()->GetComponent<AISight>();
    ASSERT_NE(sight, nullptr);
    // Checked before the dereference below. The sight has to hang under the droid so that it moves
    // and turns with it.
    ASSERT_TRUE(sight->sight);
    EXPECT_TRUE(sight->sight->IsChildOf(*droid->transform()));
    EXPECT_EQ(sight->rangeMax, tune.sightRange);
    EXPECT_NE(brain->gameObject()->GetComponent<Animator>(), nullptr);
    auto* spot = brain->gameObject()->GetComponent<SphereCollider>();
    ASSERT_NE(spot, nullptr);
    EXPECT_TRUE(spot->isTrigger());
    // An asleep droid hangs under its activator (the brain swaps them while the player is away).
    Transform* activator = droid->transform()->Find(DroidTemplates::kActivator);
    // The parent is considered only when no child was found. A droid with neither leaves activator
    // null for the assertion below.
    if (Transform* parent = droid->transform()->parent();
        !activator && parent && parent->gameObject()->name() == DroidTemplates::kActivator)
        activator = parent;
    ASSERT_NE(activator, nullptr);
    ASSERT_NE(activator->gameObject()->GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(activator->gameObject()->GetComponent<SphereCollider>()->isTrigger());

    // The table's damage ends up in different places: on the gun itself for a gatling, but for a
    // launcher on the blast, reached through the template names in projectile and explosion.
    if (tune.weapon == DroidTable::Weapon::Gatling) {
        auto* gun = droid->GetComponent<GatlingWeaponAI>();
        ASSERT_NE(gun, nullptr);
        EXPECT_FALSE(gun->barrels.empty());
        EXPECT_EQ(gun->damagePerShot, tune.damage);
        EXPECT_EQ(gun->cooldown, tune.cooldown);
    } else {
        auto* launcher = droid->GetComponent<ProjectileWeaponAI>();
        ASSERT_NE(launcher, nullptr);
        EXPECT_FALSE(launcher->spawnPositions.empty());
        GameObject* shot = scene().Instantiate(launcher->projectile, {5, 0, 0}, kIdentityRotation);
        // Each ASSERT along this chain guards the step after it; without them a missing shot,
        // homing part or blast would be a null dereference.
        ASSERT_NE(shot, nullptr) << launcher->projectile;
        auto* homing = shot->GetComponent<ProjectileTargetable>();
        ASSERT_NE(homing, nullptr);
        GameObject* blast = scene().Instantiate(homing->explosion, {-50, 0, 0}, kIdentityRotation);
        ASSERT_NE(blast, nullptr) << homing->explosion;
        ASSERT_NE(blast->GetComponent<DroidBlast>(), nullptr);
        EXPECT_EQ(blast->GetComponent<DroidBlast>()->damage, tune.damage);
    }
    auto* bar = droid->GetComponentInChildren<HealthBarCreeper>(true);
    ASSERT_NE(bar, nullptr);
    // The bar must point at this very droid, not at another one built from the same template.
    EXPECT_EQ(bar->Target.get(), droid);

    // The family's moving parts.
    const char* parts[][3] = {{"Head", "Head/Dome", "Head/ArmL"},
                              {"Rotor0", "Rotor3", "Core"},
                              {"LeftWheel", "RightWheel", "Head/Sensor"}};
    // parts is indexed by family, so its rows follow the table's family order. A further family
    // needs a row of its own, or the index runs past the end.
    for (const char* part : parts[family])
        EXPECT_NE(droid->transform()->Find(part), nullptr) << part;
}

// Range leaves out its upper end, so the indices run from 0 to kKindCount - 1.
INSTANTIATE_TEST_SUITE_P(AllKinds, DroidTemplatesTest, ::testing::Range(0, DroidTable::kKindCount),
                         [](const auto& info) {
                             // Splits the index as the test body does. The literal 3 has to equal
                             // kStrengthCount, or a test would carry the name of a different kind
                             // from the one it builds.
                             return DroidTemplates::NameOf(info.param / 3, info.param % 3 + 1);
                         });

// A launcher's blast hurts the player's health once and leaves droids alone.
TEST_F(DroidFixture, ALauncherBlastHurtsThePlayerOnceAndNoDroid) {
    Controllers();
    GameObject* player = Create("Player");
    player->SetTag("Player");
    player->transform()->SetPosition({1, 0, 0});
    player->AddComponent<BoxCollider>()->SetSize({1, 2, 1});
    // A second collider on the same object: the blast meets the player twice, yet may hurt it
    // once.
    player->AddComponent<SphereCollider>()->SetRadius(1.2f);
    auto* playerHealth = player->AddComponent<Health>();
    // As far from the blast as the player, 1 m, and well within the radius of 3 m, so distance
    // cannot be what spares the droid.
    Droid d = MakeDroid({-1, 0, 0});
    Frames(1);
    GameObject* blastObject = Create("Blast");
    auto* blast = blastObject->AddComponent<DroidBlast>();
    blast->damage = 20.0f;
    blast->radius = 3.0f;
    Frames(2);
    // 20 damage takes 5, a quarter, off the 100; counting both colliders would leave 90.
    EXPECT_FLOAT_EQ(playerHealth->health, 95.0f);
    EXPECT_FLOAT_EQ(d.health->health, 100.0f);
}

TEST(DroidTableTest, FaultsNameTheFileTheKindAndTheField) {
    DroidTable::Loaded game = DroidTable::LoadGame();
    ASSERT_TRUE(game.table) << game.error;
    // Starts from the game's own table, just shown to load, so the value changed in a row is the
    // only fault in it.
    nlohmann::json doc = nlohmann::json::parse(DataFile::Read(DroidTable::DefaultFile(), 1 << 20).text);
    // The place in the list fixes the kind: index 1 is strength 1 % 3 + 1 = 2 of the first family,
    // so another family there is a fault. Other rows break a lower limit, such as speed 0 where
    // 0.5 is the least, or a relation between two fields.
    const struct {
        const char* path;
        nlohmann::json value;
        std::string message;
    } cases[] = {
        {"/kinds/1/family", "hover", "d.json: kinds[1]: must be family \"turret\" strength 2 here"},
        {"/kinds/0/weapon", "laser", "d.json: kinds[0]: weapon must be \"gatling\" or \"launcher\""},
        {"/kinds/0/speed", 3, "d.json: kinds[0]: speed is not allowed here"},
        {"/kinds/4/speed", 0, "d.json: kinds[4]: speed must be a number from 0.5"},
        {"/kinds/4/activeRadius", 20, "d.json: kinds[4]: activeRadius must be larger than spotRadius"},
        {"/kinds/5/color", nlohmann::json::array({1, 2, 0}),
         "d.json: kinds[5]: color values must be numbers from 0 to 1"},
        {"/kinds/6/armour", 3, "d.json: kinds[6]: unknown field"},
        {"/kinds/7/health", 0, "d.json: kinds[7]: health must be a number from 1"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each row, so that faults do not pile up and the message belongs to this
        // one.
        nlohmann::json broken = doc;
        // With a JSON pointer, operator[] overwrites an existing field or adds a missing one,
        // which is how armour gets into the document.
        broken[nlohmann::json::json_pointer(c.path)] = c.value;
        DroidTable::Loaded loaded = DroidTable::Parse(broken.dump(), "d.json");
        EXPECT_FALSE(loaded.table) << c.path;
        // rfind from position 0 can match only at the start, so this is a prefix test; the parser
        // may say more after it.
        EXPECT_EQ(loaded.error.rfind(c.message, 0), 0u) << loaded.error;
    }
    nlohmann::json short_ = doc;
    // Drops the last of the nine kinds, leaving a list that is too short but has no other fault.
    short_["kinds"].erase(8);
    EXPECT_EQ(DroidTable::Parse(short_.dump(), "d.json")
                  .error.rfind("d.json: kinds must list the 9 droid kinds", 0),
              0u);
}

}  // namespace
}  // namespace titan::test
