#pragma once

namespace titan {

class Button;
class GameObject;
class GrenadeHandlerScript;
class HoldButton;
class RewardedAdsHandler;
class Scene;
class Text;

// The level HUD's combat pieces: the grenade button with its counter, the weapon-switch button
// and the rewarded-video grenade offer. Arms the robot first when it has not been armed. A second
// build finds the pieces already there and adds nothing; a missing HUD or robot is logged and
// its pieces are skipped.
class CombatHud {
public:
    static constexpr const char* kGrenadeInput = "Grenade";
    static constexpr const char* kGrenadeButtonName = "Grenade";
    static constexpr const char* kCounterName = "GrenadeCounter";
    static constexpr const char* kHandlerName = "GrenadeHandler";
    static constexpr const char* kSwitchName = "btnSwitchWeapon";
    static constexpr const char* kOfferName = "RewardedGrenade";
    // The touch-controls group the buttons join when the HUD has one, so they hide with it.
    static constexpr const char* kControlsName = "robotControl";

    static constexpr const char* kOfferTitle = "OUT OF GRENADES";
    static constexpr const char* kOfferText = "Watch a short video for 2 grenades";
    static constexpr const char* kNoVideoText = "No video is available right now";

    struct Pieces {
        HoldButton* grenadeButton = nullptr;
        Text* grenadeCounter = nullptr;
        GrenadeHandlerScript* grenades = nullptr;
        Button* switchButton = nullptr;
        GameObject* offer = nullptr;
        RewardedAdsHandler* ads = nullptr;
        Button* watchButton = nullptr;
        Button* closeButton = nullptr;
        GameObject* alert = nullptr;
    };

    static Pieces Build(Scene& scene, GameObject* hudCanvas, GameObject* robot);
};

}  // namespace titan
