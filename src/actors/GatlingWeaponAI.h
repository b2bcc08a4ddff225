#pragma once

#include <string>
#include <vector>

#include "actors/WeaponAI.h"
#include "engine/physics/RaycastHit.h"

namespace titan {

class Light;
class ParticleSystem;

// A droid's rapid-fire gun: every barrel casts one ray per shot and hurts the health it strikes.
class GatlingWeaponAI : public WeaponAI {
    TITAN_COMPONENT(GatlingWeaponAI, WeaponAI)

public:
    static void Bind(ClassBinder<GatlingWeaponAI>& b);

    static constexpr int kHitParticlePool = 20;

    struct Barrel {
        Ref<Transform> barrel;
        Ref<GameObject> muzzle;
        Ref<GameObject> smokeEffect;
        std::vector<Ref<ParticleSystem>> muzzleParticles;
        RaycastHit hit;  // the last shot's; its pointers hold for that frame only
    };

    float damagePerShot = 1.0f;
    float offset = 0.01f;      // spread
    std::string hitParticles;  // template
    Ref<Light> fireLight;
    std::vector<Barrel> barrels;

    GatlingWeaponAI();
    void Start() override;
    void OnDestroy() override;

    int hitParticlesPooled() const { return static_cast<int>(pool_.size()); }

protected:
    Sequence Firing() override;

private:
    void Shoot(Barrel& barrel);
    static void StopBarrel(Barrel& barrel);
    void ShowHitParticle(const RaycastHit& at);

    std::vector<Ref<GameObject>> pool_;
    size_t nextParticle_ = 0;
};

}  // namespace titan
