#pragma once

#include <string>
#include <vector>

#include "actors/WeaponAI.h"

namespace titan {

// A droid's launcher: shows the muzzle, then sends a pooled projectile from the next spawn point.
class ProjectileWeaponAI : public WeaponAI {
    TITAN_COMPONENT(ProjectileWeaponAI, WeaponAI)

public:
    static void Bind(ClassBinder<ProjectileWeaponAI>& b);

    static constexpr int kProjectilePool = 10;

    float projectileDelay = 0.3f;
    std::string projectile;  // template
    Ref<GameObject> muzzle;
    std::vector<Ref<Transform>> spawnPositions;
    int next = 0;

    ProjectileWeaponAI();
    void Start() override;
    void OnDestroy() override;

    const std::vector<Ref<GameObject>>& pool() const { return pool_; }

protected:
    Sequence Firing() override;

private:
    Transform* SpawnPosition() const;
    GameObject* TakeFromPool() const;

    std::vector<Ref<GameObject>> pool_;
};

}  // namespace titan
