#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Types.h"
#include "engine/core/Value.h"

namespace titan {

class AnimatorController;
class Transform;
struct AnimatorState;
struct AnimatorTransition;

// Plays an AnimatorController on its object. The AnimationSystem advances it once a frame after
// Update and the sequences: transitions are taken, time moves on (events fire once for every
// time playback passes them, loops and long frames included), the pose is applied and root
// motion is handed to OnAnimatorMove.
//
// Root motion: every frame, deltaPosition (world space) and deltaRotation hold this frame's motion
// and every enabled component of the object gets OnAnimatorMove. A component that reads either of
// them inside OnAnimatorMove takes the motion over; otherwise, with applyRootMotion, the animator
// moves the transform itself.
//
// The automation driver reaches parameters by name through GetParameterValue / SetParameterValue.
class Animator : public Component {
    TITAN_COMPONENT(Animator, Component)

public:
    Animator();
    ~Animator() override;
    static void Bind(ClassBinder<Animator>& b);

    float speed = 1.0f;
    bool applyRootMotion = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Any kind by name: triggers read as bool and are set by true, reset by false.
    Value GetParameterValue(const std::string& name) const;
    bool SetParameterValue(const std::string& name, const Value& value);

    // Unknown states log once and change nothing.
    void Play(const std::string& stateName);
    void CrossFade(const std::string& stateName, float duration);
    AnimatorStateInfo GetCurrentStateInfo() const;
    AnimatorStateInfo GetNextStateInfo() const;  // empty unless cross-fading
    bool IsInTransition() const { return next_ >= 0; }
    std::string currentStateName() const { return GetCurrentStateInfo().fullPath; }

    const Vector3& deltaPosition() const;
    const Quaternion& deltaRotation() const;

    // Called by the AnimationSystem.
    void Advance(float deltaTime);

protected:
    void Awake() override;

private:
    struct Param {
        int type = 0;  // AnimatorParameterType
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };

    Param* FindParam(const std::string& name, int type) const;  // logs once when missing or of another kind
    void Warn(const std::string& name, const char* what) const;
    const AnimatorState* State(int index) const;
    AnimatorStateInfo StateInfo(int index, float time) const;
    void Enter(int state, float duration);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void Take(const AnimatorTransition& t);
    const AnimatorTransition* ReadyTransition() const;
    const AnimatorTransition* NextExitTransition(float& stateSecondsUntil) const;
    bool Run(float deltaTime);  // false when an event changed the state or switched the animator off
    bool FireEvents(const AnimatorState& state, float from, float to);
    void ApplyPose();
    void ApplyRootMotion(float deltaTime);

    std::shared_ptr<const AnimatorController> controller_;
    mutable std::unordered_map<std::string, Param> params_;
    mutable std::unordered_set<std::string> warned_;
    int current_ = -1;
    float time_ = 0.0f;  // seconds of state time since the state was entered
    int next_ = -1;      // cross-fade target
    float nextTime_ = 0.0f;
    float fade_ = 0.0f;  // seconds of fade done
    float fadeDuration_ = 0.0f;
    std::vector<std::pair<Ref<Transform>, std::pair<Vector3, Quaternion>>>
        fadeBase_;    // rest pose of the fade
    int serial_ = 0;  // bumped on every state change
    Vector3 deltaPosition_{0.0f};
    Quaternion deltaRotation_ = kIdentityRotation;
    mutable bool deltaRead_ = false;
};

}  // namespace titan
