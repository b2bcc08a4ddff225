#pragma once

#include <string>

#include "content/UiPlace.h"

namespace titan {

class GameObject;
class SceneBuild;

// "ProfileEditScene": the pilot's name, the avatar pictures and Create / Close.
class ProfileScene {
public:
    static constexpr int kAvatarCount = 6;

    static void Build(SceneBuild& build);

    // Avatar picture `index` (0..kAvatarCount-1, wrapped): a robot pilot's head drawn from rounded
    // panels, scaled to the place's width. Every screen that shows "Pictureid" draws it with this.
    static GameObject* Avatar(GameObject* parent, const std::string& name, int index, const UiPlace& place);
};

}  // namespace titan
