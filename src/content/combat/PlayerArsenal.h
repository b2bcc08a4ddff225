#pragma once

namespace titan {

class GameObject;

// The player robot's weapons as the level plays them: weapon-screen weapons 1 to 3 in firearm
// slots 1 to 3 (the switch rules bring out only those), weapon 4 kept in slot 4, the blade in
// slot 7 and the fists in bare hands; each firearm with its own gun sound; the game's input hooks
// beside the kit's; the bullet and missile templates of the player's side.
class PlayerArsenal {
public:
    static constexpr const char* kBulletTemplate = "PlayerBullet";
    static constexpr const char* kMissileTemplate = "PlayerMissile";
    static constexpr const char* kMissileBurstTemplate = "PlayerMissileBurst";

    // Registers the templates and the gun sounds (again after ObjectTemplates::Clear).
    static void Register();
    // Arms a robot built by PlayerRobotTemplate. Call before its first frame.
    static void Arm(GameObject* robot);
    // The gun-sound clip of a weapon-screen index (0 to 4).
    static const char* SoundOf(int weaponIndex);
};

}  // namespace titan
