#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/anim/AnimatorParameter.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatorTransition.h"

namespace titan {

// States, transitions and parameters of one kind of character, defined once in content and shared
// (std::shared_ptr) by every animator that plays it. The first state added is the entry state
// unless defaultState names another.
class AnimatorController {
public:
    std::string layerName = "Base Layer";
    std::string defaultState;

    AnimatorController& Float(std::string name, float value = 0.0f);
    AnimatorController& Int(std::string name, int value = 0);
    AnimatorController& Bool(std::string name, bool value = false);
    AnimatorController& Trigger(std::string name);
    AnimatorState& AddState(AnimatorState state);
    AnimatorTransition& AddTransition(AnimatorTransition transition);

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int FindState(std::string_view name) const;  // by name or full path; -1 when missing
    int defaultStateIndex() const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace titan
