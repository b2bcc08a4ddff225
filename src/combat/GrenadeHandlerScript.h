#pragma once

#include "engine/core/Component.h"

namespace titan {

class Text;

// The level's grenade count and its HUD text; grants (pickups, the rewarded video) add to it, a
// throw takes one. At 0 the grenade button opens the offer screen instead of taking a grenade.
class GrenadeHandlerScript : public Component {
    TITAN_COMPONENT(GrenadeHandlerScript, Component)

public:
    static void Bind(ClassBinder<GrenadeHandlerScript>& b);

    static inline Ref<GrenadeHandlerScript> Instance;

    Ref<Text> grenadeCounterText;
    int grenadeCount = 2;
    Ref<GameObject> rewardedVideoScreen;

    void Awake() override;

    void ReductingGrenadeCount();
    bool OnGrenadeThrow() const { return grenadeCount != 0; }
    // A grant: adds and shows the new count.
    void AddGrenades(int count);
    // The number the counter text shows (the count itself when there is no text or it reads oddly).
    int ShownCount() const;
    void ShowCount();
};

}  // namespace titan
