#pragma once

#include <string>

#include "engine/core/Component.h"

namespace titan {

class TweenArgs;

// Up to three tweens (move, rotate, scale) started on an object every time it is shown: the pop
// of a panel, the sway of a title, a button that breathes.
class ItweeEffectGenerator : public Component {
    TITAN_COMPONENT(ItweeEffectGenerator, Component)

public:
    static void Bind(ClassBinder<ItweeEffectGenerator>& b);

    // Slot types.
    static constexpr int kNone = 0;
    static constexpr int kMove = 1;
    static constexpr int kRotate = 2;
    static constexpr int kScale = 3;

    Ref<GameObject> target;  // null: this object
    int effectType1 = kNone;
    int effectType2 = kNone;
    int effectType3 = kNone;
    float movePosition_x = 0.0f;
    float movePosition_y = 0.0f;
    float movePosition_z = 0.0f;
    float scaleVector_x = 1.0f;
    float scaleVector_y = 1.0f;
    float scaleVector_z = 1.0f;
    std::string angle = "z";  // the rotation key handed to the tweens ("x", "y", "z", "rotation")
    float angleRotaion = 0.0f;
    float speed = 0.0f;
    float time_ = 1.0f;
    float delay = 0.0f;
    int looptype = 0;
    int easeType = 0;
    bool isLocal = false;

    void OnEnable() override;

    // The parameter table of one slot. The first slot runs on unscaled time, so a pop-up on a
    // paused screen still opens.
    TweenArgs ArgsFor(int effectType, bool firstSlot) const;

private:
    void StartSlot(GameObject* object, int effectType, bool firstSlot);
    Sequence PlaySoundAfterDelay();
};

}  // namespace titan
