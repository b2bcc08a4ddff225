/*
 * Fires shots limited by ammunition, fire interval and reloading. TryFire spends a round, sets the
 * time of the next shot and calls Shoot, which aims by ray and either delivers the hit at once or
 * hands it to a projectile. Reload only starts the wait; Update ends it and fills the magazine.
 * Both waits are stored as absolute times and compared with Time::time().
 */
#include "kits/shooter/Gun.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTemplates.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kits/shooter/Projectile.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Gun)

void Gun::Bind(ClassBinder<Gun>& b) {
    b.Field("damage", &Gun::damage)
        .Field("fireRate", &Gun::fireRate)
        .Field("magazineSize", &Gun::magazineSize)
        .Field("rounds", &Gun::rounds)
        .Field("reloadTime", &Gun::reloadTime)
        .Field("range", &Gun::range)
        .Field("automatic", &Gun::automatic)
        .Field("projectileTemplate", &Gun::projectileTemplate)
        .ReadOnly("reloading", &Gun::reloading)
        .Op("TryFire", &Gun::TryFire)
        .Op("Reload", &Gun::Reload);
}

bool Gun::CanFire() const {
    return !reloading_ && rounds > 0 && Time::time() >= nextFireTime_ && isActiveAndEnabled();
}

bool Gun::TryFire() {
    // Pulling the trigger on an empty gun starts a reload; the check below then refuses the shot.
    if (rounds <= 0 && !reloading_) Reload();
    if (!CanFire()) return false;
    --rounds;
    if (onRoundHook) onRoundHook(*this);
    // The default 8 shots a second gives 0.125 s. A rate of zero or less sets no interval, leaving
    // one shot per call.
    nextFireTime_ = Time::time() + (fireRate > 0.0f ? 1.0f / fireRate : 0.0f);
    Shoot();
    // The last round starts the reload by itself, without another pull of the trigger.
    if (rounds <= 0) Reload();
    return true;
}

// The rounds still loaded stay counted during the wait, but CanFire refuses them until it is over.
bool Gun::Reload() {
    if (reloading_ || rounds >= magazineSize) return false;
    reloading_ = true;
    reloadDone_ = Time::time() + reloadTime;
    return true;
}

void Gun::Update() {
    if (reloading_ && Time::time() >= reloadDone_) {
        reloading_ = false;
        rounds = magazineSize;
    }
}

void Gun::Shoot() {
    Ray ray = AimRay();
    RaycastHit struck;
    bool hasHit = false;
    for (const RaycastHit& h : Physics::RaycastAll(ray.origin, ray.direction, range, hitMask)) {
        // The aim ray can pass through the shooter, so own parts are skipped. The first other hit
        // is taken, which relies on nearest-first results.
        if (IsOwnPart(h.collider->transform())) continue;
        struck = h;
        hasHit = true;
        break;
    }
    // On a miss the target stays null; the record is still filled, because a projectile flies
    // either way.
    HitInfo hit;
    if (hasHit) {
        hit.position = struck.point;
        hit.normal = struck.normal;
        hit.target = struck.collider->gameObject();
    }
    hit.damage = damage;
    hit.attacker = ownerObject();
    hit.kind = HitKind::Bullet;
    hit.reactionDelay = reactionDelay;

    Projectile* projectile = nullptr;
    if (!projectileTemplate.empty() && ObjectTemplates::Has(projectileTemplate)) {
        const Transform* from = muzzle.get() ? muzzle.get() : transform();
        // A miss sends the projectile to the end of the range.
        Vector3 end = hasHit ? struck.point : ray.GetPoint(range);
        Vector3 start = from->position();
        // Faces from the muzzle to the aimed point, not along the aim ray, so the shot meets the
        // crosshair line where it strikes.
        Quaternion facing = Mathf::LookRotation(Mathf::Normalized(end - start));
        if (GameObject* shot = gameObject()->scene()->Instantiate(projectileTemplate, start, facing)) {
            projectile = shot->GetComponent<Projectile>();
            if (!projectile) projectile = shot->AddComponent<Projectile>();
            // Changed only once a projectile exists; if none could be made, the shot stays an
            // instant bullet hit.
            hit.kind = HitKind::Projectile;
            projectile->Launch(hit, hasHit, end, projectileSpeed);
        }
    }
    if (projectile) {
        // With a projectile in flight the hit is not delivered here, or the target would be struck
        // twice.
        if (hasHit && onProjectileShotHook) onProjectileShotHook(*this, struck);
    } else if (hasHit) {
        DeliverHit(hit);
    }
}

}  // namespace titan
