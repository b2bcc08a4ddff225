/*
 * Supplies what weapons share: who owns them, where they aim and which transforms belong to the
 * owner.
 */
#include "kits/shooter/Weapon.h"

#include "engine/core/ClassBinder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace titan {

TITAN_DEFINE_COMPONENT(Weapon)

void Weapon::Bind(ClassBinder<Weapon>& b) {
    b.Field("slot", &Weapon::slot).Field("owner", &Weapon::owner).Op("Attack", &Weapon::Attack);
}

GameObject* Weapon::ownerObject() const {
    // Without an explicit owner, the root of the weapon's hierarchy is taken.
    if (GameObject* o = owner.get()) return o;
    return transform()->root()->gameObject();
}

Ray Weapon::AimRay() const {
    const Transform* from = aim.get() ? aim.get() : transform();
    return Ray{from->position(), from->forward()};
}

// The owner's transform itself counts as well as its descendants; a null transform gives false.
bool Weapon::IsOwnPart(const Transform* t) const {
    const GameObject* o = ownerObject();
    return t && o && (t == o->transform() || t->IsChildOf(*o->transform()));
}

}  // namespace titan
