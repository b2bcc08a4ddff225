#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace titan {

// The one holder that lives through every scene change: the weapons the player owns, as the
// level's weapon switching reads them. A second holder made by a later scene removes itself.
class DataHolderScript : public Component {
    TITAN_COMPONENT(DataHolderScript, Component)

public:
    static void Bind(ClassBinder<DataHolderScript>& b);

    static inline Ref<DataHolderScript> Instance;
    std::vector<int> weaonHolder;  // weapon ids, each at most once

    void Awake() override;

    // Adds the id unless the list has it already; whether it was added.
    bool AddWeapon(int weaponId);
    bool HasWeapon(int weaponId) const;
};

}  // namespace titan
