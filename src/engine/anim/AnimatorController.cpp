/*
 * Fills the parameter, state and transition tables by appending, and turns state names into
 * indices into the state table. The parameter calls return the controller so they can be chained,
 * while AddState and AddTransition return the stored element. That reference lasts only until the
 * next append to the same table, which may move the elements.
 */
#include "engine/anim/AnimatorController.h"

namespace titan {

AnimatorController& AnimatorController::Float(std::string name, float value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Float, value, 0, false});
    return *this;
}

AnimatorController& AnimatorController::Int(std::string name, int value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Int, 0.0f, value, false});
    return *this;
}

AnimatorController& AnimatorController::Bool(std::string name, bool value) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Bool, 0.0f, 0, value});
    return *this;
}

AnimatorController& AnimatorController::Trigger(std::string name) {
    parameters_.push_back({std::move(name), AnimatorParameterType::Trigger, 0.0f, 0, false});
    return *this;
}

AnimatorState& AnimatorController::AddState(AnimatorState state) {
    states_.push_back(std::move(state));
    return states_.back();
}

AnimatorTransition& AnimatorController::AddTransition(AnimatorTransition transition) {
    transitions_.push_back(std::move(transition));
    return transitions_.back();
}

int AnimatorController::FindState(std::string_view name) const {
    // With the default layer name, "Base Layer.Active" loses 11 characters and is looked up as
    // "Active".
    if (name.size() > layerName.size() + 1 && name.substr(0, layerName.size()) == layerName &&
        name[layerName.size()] == '.')
        name.remove_prefix(layerName.size() + 1);
    // With duplicate names the state added first wins.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states_.empty()) return -1;
    // An unknown defaultState falls back to state 0, the same as an empty one.
    const int named = defaultState.empty() ? -1 : FindState(defaultState);
    return named >= 0 ? named : 0;
}

}  // namespace titan
