/*
 * Keeps one list of weapon ids across scene loads. The first component to awake becomes Instance,
 * and callers add to the list and query it through that reference.
 */
#include "frontend/DataHolderScript.h"

#include <algorithm>

#include "engine/core/ClassBinder.h"
#include "engine/core/ClassWideReset.h"
#include "engine/core/GameObject.h"

namespace titan {

TITAN_DEFINE_COMPONENT(DataHolderScript)

namespace {
[[maybe_unused]] const bool kResetRegistered =
    (ClassWideReset::Register([] { DataHolderScript::Instance = nullptr; }), true);
}  // namespace

void DataHolderScript::Bind(ClassBinder<DataHolderScript>& b) {
    b.StaticField("Instance", &DataHolderScript::Instance)
        .Field("weaonHolder", &DataHolderScript::weaonHolder);
}

void DataHolderScript::Awake() {
    if (Instance && Instance.get() != this) {
        // Returning before the assignment keeps Instance, and the ids already collected, on the
        // first holder.
        Destroy(gameObject());
        return;
    }
    Instance = this;
    GameObject::DontDestroyOnLoad(gameObject());
}

bool DataHolderScript::AddWeapon(int weaponId) {
    // Repeated calls with the same id leave a single entry, so callers may add again freely.
    if (HasWeapon(weaponId)) return false;
    weaonHolder.push_back(weaponId);
    return true;
}

bool DataHolderScript::HasWeapon(int weaponId) const {
    return std::find(weaonHolder.begin(), weaonHolder.end(), weaponId) != weaonHolder.end();
}

}  // namespace titan
